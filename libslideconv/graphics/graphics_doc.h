// One graphics document outside a conversion: a zeroed, reset graphics state with one zeroed
// conversion record made ready by mlInit, both freed with everything they hold when it ends.
// The front ends, benchmarks and fuzz targets that read, draw or write a document on their own
// hold one; the presentation filter sets its state and record up itself.
#pragma once

#include <cstdlib>
#include <new>

#include "graphics/cvt_file_rec.h"
#include "graphics/disposal.h"
#include "graphics/ge_state.h"

namespace slideconv {

class GraphicsDoc {
 public:
  GraphicsDoc()
      : ge(static_cast<GEstate*>(std::calloc(1, sizeof(GEstate)))),
        rec(static_cast<CvtFileRec*>(std::calloc(1, sizeof(CvtFileRec)))) {
    if (ge == nullptr || rec == nullptr) {
      std::free(rec);
      std::free(ge);
      throw std::bad_alloc();
    }
    ResetGEstate(ge);
    mlInit(ge, rec);
  }
  ~GraphicsDoc() {
    clearGE(ge);
    mlCleanupCvt(ge, rec);
    std::free(rec);
    std::free(ge);
  }
  GraphicsDoc(const GraphicsDoc&) = delete;
  GraphicsDoc& operator=(const GraphicsDoc&) = delete;

  GEstate* const ge;
  CvtFileRec* const rec;
};

}  // namespace slideconv
