// The quantiser's entry points and its exact check. See quantise.h.
//
// The exact check keeps the colours as 24-bit keys in a sorted array. With the transparency flag
// it reads the current IMAGE's mask, a colour taking the transparency of its last pixel; that
// needs the image to be the picture being quantised (rows of 3 x width bytes, a mask of its size),
// and any other current thing is read without transparency.
#include "graphics/colours/quantise.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "graphics/colours/colormap.h"
#include "graphics/colours/quantise_state.h"
#include "graphics/cvt_file_rec.h"
#include "graphics/ge_state.h"
#include "graphics/images/image_pixels.h"
#include "graphics/model_alloc.h"

namespace slideconv {

namespace {

using quant::QuantState;

// Reduces a 24-bit picture to palette indices, exactly if it can. Conv24to8 fills a QuantState,
// lets QuickCheck collect the distinct colours, and goes on to one of three approximate methods
// only when there are too many; whichever runs leaves its palette and the final num_colors in that
// state, from which the results are copied out. image_24_to_8 wraps this for an IMAGE: it makes
// the image current, so that its mask can be found, and swaps the pixel buffers around the call.
constexpr std::uint8_t bytMask[8] = {128, 64, 32, 16, 8, 4, 2, 1};

// Red is in the top bits, so sorting the keys orders the palette by red, then green, then blue.
std::uint32_t keyAt(const std::uint8_t* p) {
  return std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2];
}

// The image whose mask gives the transparency, or null.
const GEimage* maskedPicture(const CvtFileRec* rec, const QuantState& q) {
  const GEimage* im = imageData(rec->current_thing);
  if (!im || !im->mask || im->row_bytes != 3 * q.WIDE || im->rows < q.HIGH ||
      im->mask_row_bytes * 8 < q.WIDE)
    return nullptr;
  return im;
}

enum class Exact { FITS, TOO_MANY, LOST };

Exact QuickCheck(const CvtFileRec* rec, QuantState& q, int colours, int transparencyFlag) {
  const std::size_t limit = static_cast<std::size_t>(std::min(colours, 256));
  std::vector<std::uint32_t> keys;
  std::vector<std::uint8_t> trans;
  keys.reserve(limit);
  auto insert = [&](std::uint32_t key, std::uint8_t t) {
    const auto at = std::lower_bound(keys.begin(), keys.end(), key);
    if (at != keys.end() && *at == key) return true;
    // A full table still accepts colours it already holds; only a new one ends the check.
    if (keys.size() == limit) return false;
    // trans goes first because at is needed for its position, and inserting into keys invalidates
    // at. Both arrays must stay in step, index for index.
    trans.insert(trans.begin() + (at - keys.begin()), t);
    keys.insert(at, key);
    return true;
  };
  const GEimage* im = transparencyFlag ? maskedPicture(rec, q) : nullptr;
  if (im) {
    // insert keeps the transparency given with a colour's first insertion, so scanning backwards
    // makes the picture's last pixel of that colour decide.
    for (int y = q.HIGH - 1; y >= 0; --y)
      for (int x = q.WIDE - 1; x >= 0; --x) {
        const bool clear =
            !(im->mask[std::int64_t{y} * im->mask_row_bytes + x / 8] & bytMask[x % 8]);
        // The colours come from q.pic24, not im->pixels, which image_24_to_8 has already pointed
        // at the index buffer.
        if (!insert(keyAt(q.pic24 + std::int64_t{y} * im->row_bytes + 3 * x), clear ? 1 : 0))
          return Exact::TOO_MANY;
      }
  } else {
    for (int y = 0; y < q.HIGH; ++y)
      for (int x = 0; x < q.WIDE; ++x)
        if (!insert(keyAt(q.inRow(y) + 3 * x), 0)) return Exact::TOO_MANY;
  }
  // A later insertion can shift earlier keys, so indices are final only once all pixels have been
  // seen; hence a second pass. Up to here nothing has been written to the output, which leaves it
  // untouched for the other methods after TOO_MANY.
  for (int y = 0; y < q.HIGH; ++y) {
    const std::uint8_t* in = q.inRow(y);
    std::uint8_t* out = q.outRow(y);
    for (int x = 0; x < q.WIDE; ++x) {
      const std::uint32_t key = keyAt(in + 3 * x);
      const auto at = std::lower_bound(keys.begin(), keys.end(), key);
      if (at == keys.end() || *at != key) {
        std::fprintf(stderr, "QuickCheck:\timpossible situation!\n");
        return Exact::LOST;
      }
      out[x] = static_cast<std::uint8_t>(at - keys.begin());
    }
  }
  for (std::size_t i = 0; i < keys.size(); ++i) {
    q.finalRed[i] = static_cast<std::uint8_t>(keys[i] >> 16);
    q.finalGreen[i] = static_cast<std::uint8_t>(keys[i] >> 8);
    q.finalBlue[i] = static_cast<std::uint8_t>(keys[i]);
    if (transparencyFlag) q.finalTrans[i] = trans[i];
  }
  q.num_colors = static_cast<int>(keys.size());
  return Exact::FITS;
}

}  // namespace

int Conv24to8(GEstate*, CvtFileRec* rec, const std::uint8_t* input, std::uint8_t* output, int width,
              int height, int colours, int mode, std::uint8_t* red, std::uint8_t* green,
              std::uint8_t* blue, std::uint8_t* transparency, int* count, int alignFlag,
              int transparencyFlag) {
  if (!input || !output || width < 0 || height < 0) return 1;
  if (colours < 1) colours = 255;
  colours = std::min(colours, 256);  // the palette arrays hold 256 entries
  QuantState q;
  q.pic24 = input;
  q.wqpic = output;
  q.WIDE = width;
  q.HIGH = height;
  q.num_colors = colours;
  q.alignFlag = alignFlag;
  switch (QuickCheck(rec, q, colours, transparencyFlag)) {
    case Exact::FITS:
      break;
    case Exact::LOST:
      return 1;
    case Exact::TOO_MANY: {
      const int failed = mode == 0   ? quant::Quick24to8(q)
                         : mode == 2 ? quant::ppmquant(q)
                                     : quant::Slow24to8(q);
      if (failed) return 1;
      break;
    }
  }
  // num_colors may differ from the request: the exact check sets the number found, 0 for an empty
  // picture, and the quick method sets 256. The caller's arrays therefore need 256 entries even
  // when fewer colours were asked for.
  const std::size_t n = static_cast<std::size_t>(q.num_colors);
  std::memcpy(red, q.finalRed, n);
  std::memcpy(green, q.finalGreen, n);
  std::memcpy(blue, q.finalBlue, n);
  std::memcpy(transparency, q.finalTrans, n);
  *count = q.num_colors;
  return 0;
}

int image_24_to_8(GEstate* ge, CvtFileRec* rec, Thing* t, int transparencyFlag) {
  GEimage* im = imageData(t);
  if (!im || im->depth != 24 || !im->pixels) return 1;
  rec->current_thing = t;
  rec->image_columns = im->width;
  rec->image_rows = im->rows;
  const int rowBytes = image::byteRowBytes(im->width);
  auto* indices = model::zeroedArray<std::uint8_t>(ge, std::int64_t{rowBytes} * im->rows);
  if (!indices) return 1;
  // The old buffer stays alive as the input of the conversion and is put back if that fails; it is
  // freed only at the end.
  std::uint8_t* rgb = im->pixels;
  im->pixels = indices;
  std::uint8_t r[256], g[256], b[256], tr[256];
  int count = 0;
  if (Conv24to8(ge, rec, rgb, indices, im->width, im->rows, 256, rec->quant_mode, r, g, b, tr,
                &count, 1, transparencyFlag)) {
    im->pixels = rgb;
    gfree(ge, indices);
    return 1;
  }
  im->cmap = NewCmapperfromRGB(ge, rec, r, g, b, count, 1, tr);
  // Changed only after the conversion, since maskedPicture compares row_bytes with three times the
  // width and would otherwise ignore the mask.
  im->row_bytes = rowBytes;
  im->depth = 8;
  gfree(ge, rgb);
  return 0;
}

}  // namespace slideconv
