// The document the picture fuzz targets read into: a graphics state with one page and one
// conversion record whose placement rectangle is set, freed whole at the end. The input is
// copied into a block of its own size, so that any read past it is caught.
#pragma once

#include <cstdint>
#include <vector>

#include "graphics/cvt_file_rec.h"
#include "graphics/cvt_paint.h"
#include "graphics/ge_state.h"
#include "graphics/graphics_doc.h"
#include "graphics/pages.h"

namespace slideconv::fuzzing {

struct PictureDoc : GraphicsDoc {
  PictureDoc(const std::uint8_t* data, std::size_t size) : bytes(data, data + size) {
    cvtAppendPage(ge, rec, &ge->def_attrs);
    const std::int32_t placement[4] = {100, 200, 2100, 1700};
    for (int i = 0; i < 4; ++i) rec->placement[i] = placement[i];
  }

  std::int32_t length() const { return static_cast<std::int32_t>(bytes.size()); }

  std::vector<std::uint8_t> bytes;
};

}  // namespace slideconv::fuzzing
