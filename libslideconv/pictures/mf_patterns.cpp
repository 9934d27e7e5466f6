// Pattern brushes of metafiles. See mf_pictures.h.
//
// A pattern brush becomes a named fill of the document, "Fill %d" with the new number of fills,
// and a pattern-brush object holding the fill's index. Its rows are kept from the top, every
// pixel of each: a 1-bit pattern as bits (set bits drawn in the brush's foreground colour), others
// as indices of a colour map of its own, a pattern of more than 8 bits quantised to 8.
//   WMF CreatePatternBrush_3x: p0 style, p1 colour usage, header at p2. A 1-bit pattern is drawn
//       in the background colour (set bits) and the text colour.
//   EMF pattern brushes: p1 colour usage (patterns of palette colours only), header at p6; a
//       1-bit pattern in its palette's entries 1 (set bits) and 0.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "graphics/colours/colormap.h"
#include "graphics/colours/quantise.h"
#include "graphics/cvt_file_rec.h"
#include "graphics/filter_runtime.h"
#include "graphics/ge_state.h"
#include "graphics/images/image_pixels.h"
#include "graphics/model_alloc.h"
#include "graphics/text/tx_strings.h"
#include "pictures/bmp_rows.h"
#include "pictures/mf_colours.h"
#include "pictures/mf_dib.h"
#include "pictures/mf_pictures.h"

namespace slideconv {

namespace {

// The pattern's rows from the top as the fill keeps them; false when the pattern cannot be kept.
bool patternPixels(GEstate* ge, CvtFileRec* rec, const MfDib& dib,
                   const std::vector<std::uint8_t>& data, std::vector<std::uint8_t>* pixels,
                   std::int32_t* cmap, const std::vector<std::int32_t>& palette) {
  const int rows = std::abs(dib.height);
  if (dib.bits == 1) {
    const int rowBytes = image::monoRowBytes(dib.width);
    pixels->assign(std::size_t(rowBytes) * rows, 0);
    BmpLoadImageData(ge, rec, pixels->data(), rowBytes, data.data(), data.size(), dib.width,
                     dib.height, dib.bits, dib.compression);
    // The loader inverts bits for images; a pattern keeps them as they are.
    for (std::uint8_t& b : *pixels) b = static_cast<std::uint8_t>(~b);
    *cmap = 0;
    return true;
  }
  const int rowBytes = image::byteRowBytes(dib.width);
  pixels->assign(std::size_t(rowBytes) * rows, 0);
  if (dib.bits <= 8) {
    BmpLoadImageData(ge, rec, pixels->data(), rowBytes, data.data(), data.size(), dib.width,
                     dib.height, dib.bits, dib.compression);
    *cmap = MfAddColorMap(ge, rec, static_cast<int>(palette.size()), palette.data());
    return true;
  }
  std::vector<std::uint8_t> rgb(std::size_t(3) * dib.width * rows);
  BmpLoadImageData(ge, rec, rgb.data(), 3 * dib.width, data.data(), data.size(), dib.width,
                   dib.height, dib.bits, dib.compression);
  std::uint8_t red[256], green[256], blue[256], clear[256];
  int count = 0;
  if (Conv24to8(ge, rec, rgb.data(), pixels->data(), dib.width, rows, 256, rec->quant_mode, red,
                green, blue, clear, &count, 1, 0))
    return false;
  *cmap = NewCmapperfromRGB(ge, rec, red, green, blue, count, 1, clear);
  return true;
}

// Appends the named fill of the pattern; its index, or -1 when it cannot be made.
int addNamedFill(GEstate* ge, CvtFileRec* rec, const MfDib& dib,
                 const std::vector<std::uint8_t>& data, const std::vector<std::int32_t>& palette) {
  if (!dibUsable(dib)) return -1;
  // The decoding's own rows (a byte a pixel, and three more for the deep ones being reduced)
  // count against the model's budget beside the fill they become.
  const BudgetHold hold(std::int64_t{dib.width} * std::abs(dib.height) * (dib.bits > 8 ? 4 : 1));
  const std::int64_t area = std::int64_t{dib.width} * std::abs(dib.height);
  if (!hold.ok() || !modelWorkTake(area * (dib.bits > 8 ? kWorkPerReducedPixel : kWorkPerPixel)))
    return -1;
  std::vector<std::uint8_t> pixels;
  std::int32_t cmap = 0;
  if (!patternPixels(ge, rec, dib, data, &pixels, &cmap, palette)) return -1;
  GEfill* fills = model::resizeArray(ge, ge->fills, std::int64_t{ge->fill_count} + 1);
  if (!fills) return -1;
  ge->fills = fills;
  GEfill& f = fills[ge->fill_count++];
  f = GEfill{};
  char name[32];
  std::snprintf(name, sizeof name, "Fill %d", ge->fill_count);
  f.name_length = static_cast<std::int32_t>(std::strlen(name));
  f.name = model::zeroedArray<TXStr>(ge, f.name_length + 1);
  if (f.name) gStrToTXStr(name, f.name, f.name_length);
  f.rows = std::abs(dib.height);
  f.width = dib.width;
  f.cmap = cmap;
  f.pixels =
      model::resizeArray<std::uint8_t>(ge, nullptr, static_cast<std::int64_t>(pixels.size()));
  if (f.pixels) std::memcpy(f.pixels, pixels.data(), pixels.size());
  return ge->fill_count - 1;
}

void hollowBrush(MfObject* object) {
  object->kind = MfObjectKind::BRUSH;
  object->style = 1;
  object->colour = 0;
  object->hatch = 0;
}

}  // namespace

void MfDIPattern(MfState* s, GEstate* ge, CvtFileRec* rec, const MfRecord& r, MfObject* object) {
  const MfDib dib = wmfDib(r, 2);
  const std::vector<std::int32_t> palette = wmfPalette(r, dib.paletteAt, dibColours(dib));
  const std::vector<std::uint8_t> data = wmfBytes(r, wmfDataStart(r, dib), dibDataSize(dib));
  const int fill = addNamedFill(ge, rec, dib, data, palette);
  if (fill < 0) return hollowBrush(object);
  object->kind = MfObjectKind::PATTERN_BRUSH;
  object->hatch = fill;
  if (dib.bits == 1) {
    object->colour = s->current().bkColour;
    object->background = s->current().textColour;
  }
}

int EMfDIPattern(EMfState*, GEstate* ge, CvtFileRec* rec, const EMfRecord& r, MfObject* object,
                 int) {
  if (r.p(1) != 0) return 0;
  const MfDib dib = emfDib(r, 6);
  const std::vector<std::int32_t> palette = emfPalette(r, dib.paletteAt, dibColours(dib));
  const std::vector<std::uint8_t> data = emfBytes(r, emfDataStart(r, dib), dibDataSize(dib));
  const int fill = addNamedFill(ge, rec, dib, data, palette);
  if (fill < 0) return 0;
  object->kind = MfObjectKind::PATTERN_BRUSH;
  object->hatch = fill;
  if (dib.bits == 1 && palette.size() >= 2) {
    object->background = palette[0];
    object->colour = palette[1];
  }
  return 1;
}

}  // namespace slideconv
