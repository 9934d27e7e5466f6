// Paragraphs and bullets of model text. A paragraph runs from a newline to the next; its bullet is
// measured and drawn by the model on the text runtime's request (wqtBulletSize and wqtBulletDraw
// are the size and draw functions of every bullet the model makes), as a one-character text
// object in the bullet's font and relative size.
#pragma once

#include <cstdint>

#include "runtime/text_layout.h"
#include "runtime/wq_text.h"

namespace slideconv {

struct GEstate;
struct GEattrs;

// The paragraph around a position; start 0 and end -1 for a text without layout or characters.
void grGetParagraphIndices(GEstate* ge, WqText* text, int position, int* start, int* end);
int grGetNumberofBullets(GEstate* ge, WqText* text, int start, int end);
int grGetNumOfParagraphs(GEstate* ge, WqText* text, int position, int limit, int levelLimit,
                         int* end);
// The template's body text attributes of outline level 1 to 4 (level 0 for any other), or null.
GEattrs* grGetTabAttr(GEstate* ge, int level);

// Whether a paragraph's bullet is drawn is the text runtime's (display asks it too).
using ::wqtNeedBullet;
void wqtBulletSize(TxIndent* indent, std::int32_t* x, std::int32_t* y, std::int32_t* width,
                   std::int32_t* height);
void wqtBulletDraw(TxIndent* indent, TxFill* fill, std::int32_t* position, int colour, int pixel);

// A measured text object of the characters anchored with its bounder's top-left at position;
// null, or the measuring error (the object then destroyed).
char* geCreateBullet(GEstate* ge, const GEpoint* position, const TXStr* chars, int count,
                     const GEattrs* attrs, WqText* text, int pixel);
// x1, y1, x2, y2 of the characters measured at position; zero when they cannot be measured.
void geSizeString(GEstate* ge, const GEpoint* position, const TXStr* chars, int count,
                  const GEattrs* attrs, std::int32_t* rect, WqText* text, int pixel);
void geDrawBulletString(GEstate* ge, TxBullet* bullet, const GEpoint* position,
                        const GEattrs* attrs, int pixel);

}  // namespace slideconv
