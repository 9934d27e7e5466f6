// Text services of the conversion: 8-bit/16-bit string widening and narrowing, the face table,
// menu font sizes, grey-pattern densities and the transparent colour of the palette.
#pragma once

#include "graphics/thing.h"

namespace slideconv {

struct GEstate;
struct CvtFileRec;

// Keyword ids of the colour keywords that SetToTransparent knows.
inline constexpr int kKwBACKGROUND_COLOR = 18;
inline constexpr int kKwBACK_COLOR = 19;
inline constexpr int kKwFOREGROUND_COLOR = 104;
inline constexpr int kKwFORE_COLOR = 105;
inline constexpr int kKwLINE_BACKGROUND_COLOR = 177;
inline constexpr int kKwLINE_BACK_COLOR = 178;
inline constexpr int kKwLINE_FOREGROUND_COLOR = 180;
inline constexpr int kKwLINE_FORE_COLOR = 181;

int CvtMbToWStr(GEstate* ge, const char* s, TXStr* dst);
int MultiToWideStr(GEstate* ge, const char* s, TXStr* dst);
void CvtWStrToMb(GEstate* ge, const TXStr* s, char* dst);
void WideToMultiStr(GEstate* ge, const TXStr* s, char* dst);
int CvtAddFont(GEstate* ge, CvtFileRec* rec, const char* face);
int CvtGetIndexToWqFonts(GEstate* ge, CvtFileRec* rec, const char* face);
int GetWqFontSize(GEstate* ge, int points);
int CvtGetPercentFill(GEstate* ge, int pattern);
int CvtGetPatnFromPercent(GEstate* ge, int density);
void SetToTransparent(GEstate* ge, CvtFileRec* rec, GEattrs* attrs, int keyword);

}  // namespace slideconv
