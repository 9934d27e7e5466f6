// The document the picture fuzz targets read into: a graphics state with one page and one
// conversion record whose placement rectangle is set, freed whole at the end. The input is
// copied into a block of its own size, so that any read past it is caught.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "graphics/cvt_file_rec.h"
#include "graphics/cvt_paint.h"
#include "graphics/disposal.h"
#include "graphics/ge_state.h"
#include "graphics/pages.h"

namespace slideconv::fuzzing {

struct PictureDoc {
  PictureDoc(const std::uint8_t* data, std::size_t size) : bytes(data, data + size) {
    ge = static_cast<GEstate*>(std::calloc(1, sizeof(GEstate)));
    rec = static_cast<CvtFileRec*>(std::calloc(1, sizeof(CvtFileRec)));
    ResetGEstate(ge);
    mlInit(ge, rec);
    cvtAppendPage(ge, rec, &ge->def_attrs);
    const std::int32_t placement[4] = {100, 200, 2100, 1700};
    for (int i = 0; i < 4; ++i) rec->placement[i] = placement[i];
  }
  ~PictureDoc() {
    clearGE(ge);
    mlCleanupCvt(ge, rec);
    std::free(rec);
    std::free(ge);
  }
  PictureDoc(const PictureDoc&) = delete;
  PictureDoc& operator=(const PictureDoc&) = delete;

  std::int32_t length() const { return static_cast<std::int32_t>(bytes.size()); }

  std::vector<std::uint8_t> bytes;
  GEstate* ge;
  CvtFileRec* rec;
};

}  // namespace slideconv::fuzzing
