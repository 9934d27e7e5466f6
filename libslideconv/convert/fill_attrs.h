// Fills, lines, patterns and gradients: the current attribute block of the building record
// computed from a 97 shape's properties or a 95 shape's single-object attributes, the fill of
// a page background, the document's named gradient and fill tables with their unique names,
// and the standard pattern names of fill pictures. Fill and line pairs are (value, style):
// (1000, 5) solid, (v, 5) a shade of v per mille, (n, 0) built-in hatch n, (0, 0) none, (i, 1)
// named fill i, (i, 6) named gradient i, (0, 2) and (0, 4) plain gradients.
#pragma once

#include <cstdint>

#include "graphics/ge_lists.h"

namespace slideconv {

struct GEstate;
struct CvtFileRec;

void ppt_set_current_attrs(GEstate* ge, CvtFileRec* rec);
void ppt_set_fill_type(GEstate* ge, CvtFileRec* rec, int* value, int* style);
void ppt_set_fill_color(GEstate* ge, CvtFileRec* rec, int* fore, int* back);
// The fill value of the shape's gradient; its style in `style`.
int ppt_apply_gradient_fill(GEstate* ge, CvtFileRec* rec, int* style);
int ppt_needs_custom_gradient(GEstate* ge, CvtFileRec* rec, const GEgradient* g);
// The last entry equal to the gradient's type, offsets and angle, or -1.
int getGradientFillIndexFromGE(GEstate* ge, const GEgradient* g);
// Appends the gradient (its name copied); answers its index.
int addGradientFillToGE(GEstate* ge, const GEgradient* g);
// The table entry of a gradient, added with a unique name when none is equal; -1 without memory.
int pptGradientEntry(GEstate* ge, GEgradient g);
int pptGetUniqueFillName(GEstate* ge, GEfill* fill);
int pptGetUniqueGradName(GEstate* ge, GEgradient* g);
// The colour-map index of a 32-bit colour of the 97 properties (bit 27: a scheme index).
int ppt_get_color97(GEstate* ge, CvtFileRec* rec, std::uint32_t value);

void ppt_set_current_attrs95(GEstate* ge, CvtFileRec* rec);
void setFillPatternType95(GEstate* ge, CvtFileRec* rec, int pattern);

// The name of a picture (or fill picture) of a shape.
int doConvertBlipName(GEstate* ge, CvtFileRec* rec, const char* name);

}  // namespace slideconv
