// The stand-alone graphic: an empty graphics document prepared as the presentation filter
// prepares its own (landscape page), with a conversion record of defaults and one of output, for
// building a chart document outside an import. The handle and its state block stay allocated
// after bgDestroyGraphic, which frees the document and both records.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "charts/chart_library.h"
#include "convert/conversion_setup.h"
#include "graphics/cvt_file_rec.h"
#include "graphics/disposal.h"
#include "graphics/ge_state.h"

namespace slideconv {
namespace {

constexpr const char* kSystemDir = "/wq/wqexec/dwqdata";
constexpr std::uint32_t kFlags2Graphic = 0x800;

}  // namespace

CvtFileRec* bgmlInit(bgGraphic* graphic) {
  CvtFileRec* rec = pptmlInit(graphic->ge);
  if (rec->display_name == nullptr) {
    rec->display_name = std::getenv("DISPLAY");
    if (rec->display_name == nullptr)
      std::fputs("Before running this product, you must set\nyour environment DISPLAY variable.\n",
                 stderr);
  }
  rec->flags2 |= kFlags2Graphic;
  rec->flags3 = 0;
  rec->image_depth = 8;
  return rec;
}

void bgSetDefaultsOnCVT(GEstate* ge, CvtFileRec* rec) {
  pptSetDefaultsOnCVT(ge, rec, rec->system_dir ? rec->system_dir : kSystemDir, rec->display_name);
  if (rec->temp_dir == nullptr) rec->temp_dir = "/tmp";
}

bgGraphic* bgCreateGraphic() {
  auto* graphic = static_cast<bgGraphic*>(std::calloc(1, sizeof(bgGraphic)));
  if (graphic == nullptr) throw std::bad_alloc();
  graphic->ge = pptResetGEstate();
  graphic->defaults = bgmlInit(graphic);
  bgSetDefaultsOnCVT(graphic->ge, graphic->defaults);
  graphic->output = bgmlInit(graphic);
  bgSetDefaultsOnCVT(graphic->ge, graphic->output);
  return graphic;
}

void bgDestroyGraphic(bgGraphic* graphic) {
  if (graphic == nullptr) return;
  const auto release = [graphic](CvtFileRec*& rec) {
    if (rec == nullptr) return;
    mlCleanupCvt(graphic->ge, rec);
    std::free(rec);
    rec = nullptr;
  };
  release(graphic->defaults);
  release(graphic->output);
  clearGE(graphic->ge);
}

}  // namespace slideconv
