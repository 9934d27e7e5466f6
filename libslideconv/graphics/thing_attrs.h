// Exchange of a Thing's attribute block with GEpathattr, the drawing attributes of one path as the
// rasteriser and the metafile readers use them: resolved palette entries, fill and line patterns
// or gradients, shadow, line style and the drawing mode. A GEpathattr only refers to the document's
// fills and maps (it owns nothing); entry names are the palette's. The record is declared in the
// runtime (runtime/ge_records.h), where it is also the fill record of a text run.
#pragma once

#include <cstdint>

#include "graphics/colours/colormap.h"
#include "graphics/ge_attrs.h"
#include "graphics/thing.h"
#include "runtime/ge_records.h"

namespace slideconv {

struct GEstate;

using ::GEpathattr;
using ::GEpathfill;
using ::kPathAreaFilled;
using ::kPathBlackAndWhite;
using ::kPathFillGradient;
using ::kPathLineFilled;
using ::kPathLineGradient;

void gsetPathAttrFromAttr(GEstate* ge, const GEattrs* attrs, GEpathattr* out);
int gextractAttrFromPathAttr(GEstate* ge, const GEpathattr* in, GEattrs* attrs);

}  // namespace slideconv
