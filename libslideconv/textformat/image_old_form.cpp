// Image segments in the old version-1.1 form: the outline as bare points, the EPS block, the
// size, and the pixels as BIT6 text, an 8-bit image's as indices of the fixed 125-colour map
// (five levels of red, green and blue; 124 for transparent) from a copy, other depths RUN packed
// as they are; no mask. Version-1 files read back get that 125-colour map.
#include <cstdio>
#include <vector>

#include "graphics/codecs/char_output.h"
#include "graphics/colours/colormap.h"
#include "graphics/colours/colormap_builtin.h"
#include "graphics/cvt_file_rec.h"
#include "graphics/ge_state.h"
#include "graphics/images/image_pixels.h"
#include "runtime/colour_bits.h"
#include "textformat/coded_data.h"
#include "textformat/image_rows.h"
#include "textformat/keywords.h"
#include "textformat/read_guards.h"
#include "textformat/text_writer.h"

namespace slideconv {

using namespace grtext;

namespace {

constexpr int kTransparent125 = 124;
constexpr int kLevels[5] = {0, 65, 123, 197, 255};

}  // namespace

void mlMapTo125(GEstate* ge, CvtFileRec*, Thing* source, Thing* destination) {
  const GEimage* src = imageData(source);
  GEimage* dst = imageData(destination);
  if (!src || !dst || !src->pixels || !dst->pixels) return;
  image::PixelColours colours;
  image::pixelColours(ge, src->cmap, &colours);
  std::uint8_t table[256];
  WqSet125PixVal(nullptr, 0, 0, 0, 0, 16, 1);
  for (int i = 0; i < 256; ++i) {
    const image::Rgb& c = colours.rgb[i];
    if (colours.transparent[i])
      table[i] = kTransparent125;
    else
      WqSet125PixVal(&table[i], 0, c.r, c.g, c.b, 16, 0);
  }
  const std::int64_t n = std::int64_t{src->rows} * src->row_bytes;
  for (std::int64_t i = 0; i < n; ++i) dst->pixels[i] = table[src->pixels[i]];
}

void mlOutImage21(GEstate* ge, CvtFileRec* rec, Thing* image) {
  const GEimage* im = imageData(image);
  if (!im) return;
  cprintf(ge, rec, " %s ", kwText(Kw::OUTLINE));
  mlOutPnts(ge, rec, &im->outline, 0);
  outEps(ge, rec, *im);
  cprintf(ge, rec, " %s 1 %s %d %s %d %s %d\n", kwText(Kw::FORMAT), kwText(Kw::WIDTH), im->width,
          kwText(Kw::HEIGHT), im->rows, kwText(Kw::DEPTH), im->depth);
  const bool indexed = im->depth == 8;
  cprintf(ge, rec, " %s %s %s %s", kwText(Kw::COMPRESSION), indexed ? "RAW" : "RUN",
          kwText(Kw::ENCODING), "BIT6");
  cprintf(ge, rec, "\n %s ", kwText(Kw::DATA));
  const CvtByteEncoder out = encoderFor(CvtEncoding::BIT6);
  if (indexed && im->pixels) {
    // The image keeps its own pixels; the indices go out from a copy.
    std::vector<std::uint8_t> mapped(std::size_t(im->rows) * std::size_t(im->row_bytes));
    Thing copy = *image;
    GEimage copyData = *im;
    copyData.pixels = mapped.data();
    copy.data = &copyData;
    mlMapTo125(ge, rec, image, &copy);
    WriteRAW(ge, rec, 7, im->rows, im->row_bytes, mapped.data(), out, 0);
  } else {
    writeRows(ge, rec, indexed ? CvtCompression::RAW : CvtCompression::RUN, 7, im->rows,
              im->row_bytes, im->pixels, out);
  }
  cprintf(ge, rec, "\n\n");
}

void mlOldStyleImgCmap(GEstate* ge, CvtFileRec* rec) {
  const int before = ge->colormaps.count;
  if (MakeNewCmap(ge, rec) == before) throw CvtReadAbort(kCvtReadEnd);
  char name[16];
  for (int i = 0; i < 125; ++i) {
    std::snprintf(name, sizeof name, "color%03d", i);
    LoadRGBCmapEntry(ge, rec, before, 0, kLevels[i / 25], kLevels[(i / 5) % 5], kLevels[i % 5], 0,
                     name);
  }
}

void mlCmap256(GEstate* ge, CvtFileRec* rec) {
  const int before = ge->colormaps.count;
  if (MakeNewCmap(ge, rec) == before) return;  // no memory: no map, nothing marked
  mlLoadWqImDefCmap(ge, rec, before);
  rec->flags |= kCvtColormapsRead;
}

}  // namespace slideconv
