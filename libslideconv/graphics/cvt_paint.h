// Model-building calls of importers: numbered parts made from the file record's attributes, the
// current page's paint list, strings of a text box, and putting bounds, arcs and image outlines in
// order. New Things join the current paint group, which owns them from then on.
#pragma once

#include "graphics/thing.h"

namespace slideconv {

struct GEstate;
struct CvtFileRec;

void CalcBounds(GEstate* ge, Thing* t);
void cvtAddToPaintList(GEstate* ge, Thing* t, int index);
int cvtRemoveFromPaintList(GEstate* ge, CvtFileRec* rec, int index);
Thing* CvtPartGenesis2(GEstate* ge, CvtFileRec* rec, ThingKind kind, const GEattrs* attrs);
Thing* CvtPrim(GEstate* ge, CvtFileRec* rec, ThingKind kind, int add);
Thing* CvtAddText(GEstate* ge, CvtFileRec* rec, Thing* textbox, const char* face, int pointSize,
                  int bold, int italic, int count, const char* text);
void ellFlip(GEstate* ge, int* start, int* end, int mirror);
void primFix(GEstate* ge, Thing* t, ThingKind kind);
void checkOlin(GEstate* ge, CvtFileRec* rec, Thing* image, const int* option);

}  // namespace slideconv
