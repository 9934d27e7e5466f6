// 24-bit pictures for the imaging tests: binary PPM files of the committed fixtures (made by
// fixtures/make_pictures.sh) read into memory, and 24-bit IMAGE things filled row by row as the
// picture readers fill them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "graphics/cvt_file_rec.h"
#include "graphics/images/image_things.h"
#include "model_fixture.h"

namespace slideconv::testing {

struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;  // rows of 3 x width bytes
};

inline std::string fixturePath(const std::string& name) {
  return std::string(GW_SOURCE_DIR) + "/tests/libslideconv/graphics/fixtures/" + name;
}

inline std::string fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A P6 file with maxval 255 and single newlines after the header fields, as the fixtures are.
inline Picture readPpm(const std::string& name) {
  const std::string bytes = fileBytes(fixturePath(name));
  std::istringstream head(bytes);
  std::string magic;
  Picture p;
  int maxval = 0;
  head >> magic >> p.width >> p.height >> maxval;
  head.get();
  EXPECT_EQ(magic, "P6");
  EXPECT_EQ(maxval, 255);
  const std::size_t at = static_cast<std::size_t>(head.tellg());
  p.rgb.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.end());
  EXPECT_EQ(p.rgb.size(), std::size_t(3) * p.width * p.height);
  return p;
}

// A 24-bit IMAGE of the picture on the document's current page, filled row by row.
inline Thing* rgbImage(ModelDoc& doc, const Picture& p) {
  doc.rec->image_columns = p.width;
  doc.rec->image_rows = p.height;
  if (!CvtImageThing(doc.ge, doc.rec, 24, 0, 0)) return nullptr;
  Thing* t = doc.rec->current_thing;
  doc.rec->scan_length = 3 * p.width;
  int size = 3 * p.width * p.height;
  for (int y = 0; y < p.height; ++y)
    EXPECT_EQ(cvtWriteScanline(doc.ge, doc.rec, p.rgb.data() + std::size_t(3) * p.width * y, y + 1,
                               &size),
              0);
  return t;
}

}  // namespace slideconv::testing
