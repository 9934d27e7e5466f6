// The hooks of libslideconv's lower floors, installed from its top floor at load: the chart
// roads of the conversion get the reader's bodies, model text gets the rasteriser's.
#include "graphics/text/raster_hooks.h"
#include "pictures/raster_text.h"
#include "records/chart_storage.h"

namespace slideconv {

namespace {

[[maybe_unused]] const bool wired = [] {
  pptChartRoadHooks() = {
      .handleChart97 = &reading::ppt_handle_chart97,
      .readBookStream97 = &reading::ppt_read_book_stream97,
      .handleChartObject = &reading::ppt_handle_chart_object,
  };
  geRasterHooks() = {
      .foregroundPixel = &raster::WqGetForegroundPixel,
      .dispTx = &raster::geDispTx,
  };
  return true;
}();

}  // namespace

}  // namespace slideconv
