// Bitmaps, pattern brushes and texts inside metafiles. Bitmap records become IMAGE Things made
// from their device-independent bitmap (decoded by the BMP reader's row loaders); pattern brushes
// become named bitmap fills of the document and pattern-brush objects; text records become text
// objects with the selected font, the text colour and the text alignment.
#pragma once

#include <cstdint>

#include "pictures/mf_state.h"

namespace slideconv {

struct GEstate;
struct CvtFileRec;

// WMF StretchDIBits and StretchBlt_3x: 0, or 25667 for a record shorter than 32 words.
int MfDIImage(MfState* s, GEstate* ge, CvtFileRec* rec, const MfRecord& r);
int MfNewDIImage(MfState* s, GEstate* ge, CvtFileRec* rec, const MfRecord& r);
// EMF EMR_STRETCHDIBITS and EMR_STRETCHBLT.
int EMfDIImage(EMfState* s, GEstate* ge, CvtFileRec* rec, const EMfRecord& r);
int EMfNewDIImage(EMfState* s, GEstate* ge, CvtFileRec* rec, const EMfRecord& r);

// WMF CreatePatternBrush_3x: a named fill "Fill %d" and the object as its pattern brush.
void MfDIPattern(MfState* s, GEstate* ge, CvtFileRec* rec, const MfRecord& r, MfObject* object);
// EMF pattern brushes: 1 when the fill was made, 0 when the record's colours are not a palette.
int EMfDIPattern(EMfState* s, GEstate* ge, CvtFileRec* rec, const EMfRecord& r, MfObject* object,
                 int mono);

// A text at (x, y) logical units; 0 when a text object was made, 1 when there was nothing to draw.
int MfDrawText(MfState* s, GEstate* ge, CvtFileRec* rec, std::int64_t x, std::int64_t y, int count,
               const char* text);
int EMfDrawText(EMfState* s, GEstate* ge, CvtFileRec* rec, std::int64_t x, std::int64_t y,
                std::int64_t width, std::int64_t height, int count, const char* text);
// WMF TextOut, ExtTextOut and DrawText; EMF EMR_EXTTEXTOUTA and EMR_EXTTEXTOUTW. A record that
// draws nothing gives 0.
int wmfTextOut(MfState* s, GEstate* ge, CvtFileRec* rec, const MfRecord& r);
int wmfExtTextOut(MfState* s, GEstate* ge, CvtFileRec* rec, const MfRecord& r);
int wmfDrawText(MfState* s, GEstate* ge, CvtFileRec* rec, const MfRecord& r);
int EMfDoText(EMfState* s, GEstate* ge, CvtFileRec* rec, const EMfRecord& r);

// The nearest of the sizes 6, 8, 10, 12, 14, 18, 24 and 36 (a tie to the smaller).
int MfGetXfontSize(int size);

}  // namespace slideconv
