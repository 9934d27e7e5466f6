// Text drawing of the rasteriser. Least bodies until the rasteriser lands: the foreground pixel is
// the text runtime's own (the display globals'), and nothing is drawn.
#include "pictures/raster_text.h"

#include "runtime/raster_services.h"

namespace slideconv {

unsigned long WqGetForegroundPixel() { return wqtGetRasterServices()->getForegroundPixel(); }

char* geDispTx(GEstate*, WqText*) { return nullptr; }

}  // namespace slideconv
