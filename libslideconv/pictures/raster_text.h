// Text in the rasteriser: a text box laid out and drawn by the text runtime on the rasteriser's
// display, each drawn piece handed back as a one-plane X image (digitizeFillText) and painted into
// the bitmap through the text's fill; and the rasteriser's side of what model text asks of it.
#pragma once

#include "graphics/text/raster_hooks.h"
#include "runtime/wq_text.h"

struct _XImage;

namespace slideconv {

struct GEstate;
struct CvtFileRec;
struct Thing;

// The rasteriser's bodies of what model text asks of it (graphics/text/raster_hooks.h).
namespace raster {
unsigned long WqGetForegroundPixel();
char* geDispTx(GEstate* ge, WqText* text);
}  // namespace raster
// 0, or 1 when the text runtime reported an error.
int digitizeTextboxPart(GEstate* ge, Thing* thing, CvtFileRec* rec, int pass);
void digitizeInitTextBounder(GEstate* ge, CvtFileRec* rec, Thing* thing, WqText* text, int zoomX,
                             int zoomY);
// Paints the pixels the image covers at bitmap pixel (x, y) with the fill; nothing outside a text
// box's display or past the bitmap.
void digitizeFillText(CvtFileRec* rec, struct _XImage* image, int x, int y, int height, int width,
                      GEpathattr* fill);

}  // namespace slideconv
