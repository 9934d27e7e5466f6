// Ordered and error-diffusion dithering. See dither.h.
#include "graphics/colours/dither.h"

#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <optional>
#include <random>
#include <vector>

#include "graphics/cvt_file_rec.h"
#include "graphics/ge_state.h"
#include "graphics/images/image_pixels.h"
#include "graphics/images/image_things.h"

namespace slideconv {

// Turns grey levels into black and white dots in two independent ways. cvtDither replaces each
// 8-bit pixel by a 4 x 4 block, going from the pixel's colour to a brightness level and from the
// level to a row of this table. FloydSteinbergDither keeps the picture's size and passes each
// pixel's rounding error on to its neighbours, starting from noise that FloydSteinbergSeed can
// fix.
const std::uint8_t DitherBits[17][4] = {
    {0xF, 0xF, 0xF, 0xF}, {0xE, 0xF, 0xF, 0xF}, {0xE, 0xF, 0xB, 0xF}, {0xA, 0xF, 0xB, 0xF},
    {0xA, 0xF, 0xA, 0xF}, {0xA, 0xD, 0xA, 0xF}, {0xA, 0xD, 0xA, 0x7}, {0xA, 0x5, 0xA, 0x7},
    {0xA, 0x5, 0xA, 0x5}, {0x8, 0x5, 0xA, 0x5}, {0x8, 0x5, 0x2, 0x5}, {0x0, 0x5, 0x2, 0x5},
    {0x0, 0x5, 0x0, 0x5}, {0x0, 0x4, 0x0, 0x5}, {0x0, 0x4, 0x0, 0x1}, {0x0, 0x0, 0x0, 0x1},
    {0x0, 0x0, 0x0, 0x0}};

namespace {

std::optional<std::uint32_t> fixedSeed;

}  // namespace

void FloydSteinbergSeed(std::uint32_t seed) { fixedSeed = seed; }

void cvtDither(GEstate* ge, CvtFileRec* rec) {
  const GEgroup* list = groupData(ge->paint_group);
  if (!list || list->count < 1) return;
  Thing* src = list->members[list->count - 1];
  const GEimage* si = imageData(src);
  if (!si || si->depth != 8 || !si->pixels) return;
  image::PixelColours colours;
  image::pixelColours(ge, si->cmap, &colours);
  int level[256];
  for (int i = 0; i < 256; ++i) {
    const image::Rgb& c = colours.rgb[i];
    // Sums 0 to 44 give level 0; white gives 765 / 45 = 17, which the limit brings back to 16, the
    // table's last row.
    level[i] = std::min(16, (c.r + c.g + c.b) / 45);
  }
  const int srcRowBytes = si->row_bytes, srcRows = si->rows;
  const std::uint8_t* pixels = si->pixels;
  rec->image_rows = 4 * srcRows;
  rec->image_columns = 4 * si->width;
  if (!CvtMakeThing(ge, rec, 1)) return;
  GEimage* di = imageData(rec->current_thing);
  const int outRowBytes = di->row_bytes;
  for (int y = 0; y < srcRows; ++y)
    for (int x = 0; x < srcRowBytes && x / 2 < outRowBytes; ++x) {
      // Two source pixels share an output byte, the even one in the high four bits: pixel 5 lands
      // in the low half of byte 2 of four successive rows. The OR below needs those bytes to start
      // at zero.
      const std::uint8_t* bits = DitherBits[level[pixels[std::int64_t{y} * srcRowBytes + x]]];
      for (int k = 0; k < 4; ++k)
        di->pixels[std::int64_t{4 * y + k} * outRowBytes + x / 2] |=
            static_cast<std::uint8_t>(x % 2 ? bits[k] : bits[k] << 4);
    }
}

void FloydSteinbergDither(const std::uint16_t* values, int columns, int rows, int padding,
                          std::uint8_t* out) {
  if (columns <= 0 || rows <= 0) return;
  // 17 columns take 4 bytes with padding 16, otherwise 3.
  const int rowBytes = padding == 16 ? ((columns + 15) / 8) & ~1 : (columns + 7) / 8;
  std::fill(out, out + std::int64_t{rows} * rowBytes, 0);
  // Pixel x sits at index x + 1, so the spare cell at each end takes the error pushed past the
  // edge without a test.
  std::vector<int> current(static_cast<std::size_t>(columns) + 2);
  std::vector<int> next(current.size(), 0);
  std::minstd_rand noise(fixedSeed ? *fixedSeed
                                   : static_cast<std::uint32_t>(std::time(nullptr)) ^
                                         static_cast<std::uint32_t>(getpid()));
  // Noise from -64 to 63, as if a row above had left these errors.
  for (int& e : current) e = 63 - static_cast<int>(noise() & 127);
  for (int y = 0; y < rows; ++y) {
    std::fill(next.begin(), next.end(), 0);
    const std::uint16_t* row = values + std::int64_t{y} * columns;
    std::uint8_t* outRow = out + std::int64_t{y} * rowBytes;
    const bool rightward = y % 2 == 0;
    const int step = rightward ? 1 : -1;
    for (int i = 0; i < columns; ++i) {
      const int x = rightward ? i : columns - 1 - i;
      const int v = row[x] + current[x + 1];
      int e;
      if (v <= 128) {
        outRow[x / 8] |= static_cast<std::uint8_t>(128 >> (x % 8));
        e = v;
      } else {
        e = v - 255;
      }
      // The shares 7, 3, 5 and 1 of 16 follow the direction of travel through step. An error of
      // 100 gives 43, 18, 31 and 6; the 2 lost to truncation are dropped.
      current[x + 1 + step] += 7 * e / 16;
      next[x + 1 - step] += 3 * e / 16;
      next[x + 1] += 5 * e / 16;
      next[x + 1 + step] += e / 16;
    }
    // The errors gathered for the row below become current; the old row is cleared at the top of
    // the loop.
    current.swap(next);
  }
}

}  // namespace slideconv
