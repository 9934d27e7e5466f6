// The hooks of libslideconv's lower floors, installed from its top floor at load: the chart
// roads of the conversion get the reader's bodies, model text gets the rasteriser's. An import
// does not start while a slot is empty (wqppt_main names it).
#include "filter/wiring.h"

#include "graphics/text/raster_hooks.h"
#include "pictures/raster_text.h"
#include "records/chart_storage.h"

namespace slideconv {

void WireHooks() {
  pptChartRoadHooks() = {
      .handleChart97 = &reading::ppt_handle_chart97,
      .readBookStream97 = &reading::ppt_read_book_stream97,
      .handleChartObject = &reading::ppt_handle_chart_object,
  };
  geRasterHooks() = {
      .foregroundPixel = &raster::WqGetForegroundPixel,
      .dispTx = &raster::geDispTx,
  };
}

namespace {

[[maybe_unused]] const bool wired = (WireHooks(), true);

// A slot added to a record must be added below too: the sizes stop the build until it is.
template <typename Hooks>
constexpr bool Slots(size_t n) {
  return sizeof(Hooks) == n * sizeof(void (*)());
}
static_assert(Slots<pptChartRoads>(3) && Slots<GERasterHooks>(2));

struct Slot {
  const char* name;
  bool set;
};

}  // namespace

const char* UnwiredHook() {
  const pptChartRoads& roads = pptChartRoadHooks();
  const GERasterHooks& raster = geRasterHooks();
  const Slot slots[] = {
      {"pptChartRoads.handleChart97", roads.handleChart97 != nullptr},
      {"pptChartRoads.readBookStream97", roads.readBookStream97 != nullptr},
      {"pptChartRoads.handleChartObject", roads.handleChartObject != nullptr},
      {"GERasterHooks.foregroundPixel", raster.foregroundPixel != nullptr},
      {"GERasterHooks.dispTx", raster.dispTx != nullptr},
  };
  for (const Slot& s : slots)
    if (!s.set) return s.name;
  return nullptr;
}

}  // namespace slideconv
