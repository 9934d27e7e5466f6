// The picture reader tests' document and fixtures: a graphics document with one page, the
// committed pictures of fixtures/ (made by make_pictures.py and make_metafiles.py there) with
// their reference pixels, and the colour of an image's pixel as the model draws it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../graphics/model_fixture.h"
#include "graphics/cvt_file_rec.h"
#include "graphics/ge_state.h"
#include "graphics/images/image_pixels.h"

namespace slideconv::testing {

inline std::string picturePath(const std::string& name) {
  return std::string(GW_SOURCE_DIR) + "/tests/libslideconv/pictures/fixtures/" + name;
}

inline std::vector<std::uint8_t> pictureBytes(const std::string& name) {
  std::ifstream in(picturePath(name), std::ios::binary);
  EXPECT_TRUE(in.good()) << name;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A document with one page whose paint list receives the pictures.
class PictureDoc : public ModelDoc {
 public:
  PictureDoc() { page(); }

  // Names the file of the record (a fixture, or any path given whole).
  void usePath(const std::string& path) {
    std::snprintf(rec->path_buf, sizeof rec->path_buf, "%s", path.c_str());
    rec->path = rec->path_buf;
  }
  void useFixture(const std::string& name) { usePath(picturePath(name)); }

  int members() { return paintList()->count; }
  Thing* member(int i) { return paintList()->members[i]; }
  Thing* last() { return members() > 0 ? member(members() - 1) : nullptr; }
  GEimage* lastImage() { return imageData(last()); }

  const GEcolormap& map(int i) { return ge->colormaps.maps[i]; }
  image::Rgb entryColour(int mapIndex, int entry) {
    image::PixelColours c;
    image::pixelColours(ge, mapIndex, &c);
    return c.rgb[entry];
  }

  // The colour the model draws the pixel in: 24-bit as it is, 8-bit through the image's map,
  // 1-bit set bits in the image's foreground colour of map 0 and clear bits white.
  image::Rgb pixel(const Thing* t, int x, int y) {
    const GEimage* im = imageData(t);
    const std::uint8_t* row = im->pixels + std::size_t(y) * im->row_bytes;
    if (im->depth == 24) return {row[3 * x], row[3 * x + 1], row[3 * x + 2]};
    if (im->depth == 8) return entryColour(im->cmap, row[x]);
    const bool set = row[x / 8] & (0x80 >> (x % 8));
    return set ? entryColour(0, t->attrs.fillFore) : image::Rgb{255, 255, 255};
  }
  // Every pixel, three bytes each, rows from the top.
  std::vector<std::uint8_t> pixels(const Thing* t) {
    const GEimage* im = imageData(t);
    std::vector<std::uint8_t> out;
    for (int y = 0; y < im->rows; ++y)
      for (int x = 0; x < im->width; ++x) {
        const image::Rgb c = pixel(t, x, y);
        out.insert(out.end(), {c.r, c.g, c.b});
      }
    return out;
  }
  bool shows(const Thing* t, int x, int y) {
    const GEimage* im = imageData(t);
    return !im->mask || (im->mask[std::size_t(y) * im->mask_row_bytes + x / 8] & (0x80 >> (x % 8)));
  }
};

}  // namespace slideconv::testing
