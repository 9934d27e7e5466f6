// Bitmap records of metafiles. See mf_pictures.h.
//
//   WMF StretchDIBits  p7 height, p8 width, p9 y, p10 x of the destination; header at p11
//   WMF StretchBlt_3x  p6 height, p7 width, p8 y, p9 x; header at p10
//   EMF STRETCHDIBITS  p4 x, p5 y, p16 width, p17 height; header at p18
//   EMF STRETCHBLT     p4 x, p5 y, p6 width, p7 height; header at p25; drawn only with a source
//                      size (p23, p24)
// The image is made at the destination's corner and stretched onto the destination. The source
// rectangle and the raster operation are not used.
#include <algorithm>
#include <cstdlib>

#include "graphics/colours/colormap.h"
#include "graphics/colours/quantise.h"
#include "graphics/cvt_file_rec.h"
#include "graphics/ge_state.h"
#include "graphics/images/image_things.h"
#include "graphics/shape_paths.h"
#include "pictures/bmp_rows.h"
#include "pictures/emf_reader.h"
#include "pictures/mf_dib.h"
#include "pictures/mf_pictures.h"
#include "pictures/picture_codes.h"
#include "pictures/wmf_reader.h"

namespace slideconv {

namespace {

constexpr int kShortestBitmapRecord = 32;  // words
constexpr int kWmfDefaultDpi = 150;
constexpr int kEmfDefaultDpi = 96;

// The map-0 index of a palette colour: the reader's table entry, else the colour itself, found or
// added in map 0 (a bitmap's palette colours are not among the records' colours).
int paletteIndex(const MfContext* s, GEstate* ge, CvtFileRec* rec, std::int32_t colour) {
  const int at = s->colours.find(colour);
  if (at >= 0) return s->colours.entries()[static_cast<std::size_t>(at)].index;
  return NoDupLoadRGBCmapEntry(ge, rec, 0, 0, colour & 0xFF, (colour >> 8) & 0xFF,
                               (colour >> 16) & 0xFF, 0);
}

// Makes the image of the bitmap at the position (mils before the origin offset) and fills it.
Thing* bitmapImage(MfContext* s, GEstate* ge, CvtFileRec* rec, const MfDib& dib, GEpoint position,
                   const std::vector<std::int32_t>& palette, const std::vector<std::uint8_t>& data,
                   int defaultDpi) {
  if (!dibUsable(dib)) return nullptr;
  dibResolution(dib, defaultDpi, &rec->res_x, &rec->res_y);
  rec->image_rows = std::abs(dib.height);
  rec->image_columns = dib.width;
  rec->image_depth = dibDepth(dib);
  Thing* t = CvtImage(ge, rec, position.x, position.y);
  if (!t) return nullptr;
  t->attrs.thickness = 0;
  GEimage* im = imageData(t);
  if (palette.size() == 2) {
    t->attrs.tagWord |= 0x8 | 0x4;
    t->attrs.fillBack = paletteIndex(s, ge, rec, palette[1]);
    t->attrs.fillFore = paletteIndex(s, ge, rec, palette[0]);
  } else if (dib.bits < 24 && !palette.empty()) {
    im->cmap = MfAddColorMap(ge, rec, static_cast<int>(palette.size()), palette.data());
  }
  BmpLoadImageData(ge, rec, im->pixels, im->row_bytes, data.data(), data.size(), dib.width,
                   dib.height, dib.bits, dib.compression);
  if (im->depth == 24) image_24_to_8(ge, rec, t, 0);
  return t;
}

// Stretches the image onto the destination: its outline from the corner (origin offset added)
// over the destination's size in mils.
void stretch(GEstate* ge, Thing* t, GEpoint corner, int width, int height) {
  GEimage* im = imageData(t);
  if (!im || !im->outline.points || im->outline.point_count < 5) return;
  const int x1 = corner.x + ge->origin_x, y1 = corner.y + ge->origin_y;
  boxFrame({x1, y1, x1 + std::abs(width), y1 + std::abs(height)}, im->outline.points);
}

int wmfImage(MfState* s, GEstate* ge, CvtFileRec* rec, const MfRecord& r, int first) {
  if (r.size < kShortestBitmapRecord) return MfErrorFunc(ge, kMfShortBitmap);
  const MfDib dib = wmfDib(r, first + 4);
  const GEpoint corner = mfMapped(s, r.p(first + 3), r.p(first + 2));
  const std::vector<std::int32_t> palette = wmfPalette(r, dib.paletteAt, dibColours(dib));
  const std::vector<std::uint8_t> data = wmfBytes(r, wmfDataStart(r, dib), dibDataSize(dib));
  Thing* t = bitmapImage(s, ge, rec, dib, corner, palette, data, kWmfDefaultDpi);
  if (!t) return 0;
  stretch(ge, t, corner, xgemils(s, r.p(first + 1)), ygemils(s, r.p(first)));
  if (rec->image_depth == 24) rec->image_depth = 8;
  return 0;
}

int emfImage(EMfState* s, GEstate* ge, CvtFileRec* rec, const EMfRecord& r, int header,
             std::int32_t width, std::int32_t height) {
  const MfDib dib = emfDib(r, header);
  // The destination's corners on the page; a flipped mapping turns which one is the top.
  const std::int64_t x = r.p(4), y = r.p(5);
  const GEpoint a{emfxgemils(s, x), emfygemils(s, y)};
  const GEpoint b{emfxgemils(s, x + width), emfygemils(s, y + height)};
  const GEpoint corner{std::min(a.x, b.x), std::min(a.y, b.y)};
  const std::vector<std::int32_t> palette = emfPalette(r, dib.paletteAt, dibColours(dib));
  const std::vector<std::uint8_t> data = emfBytes(r, emfDataStart(r, dib), dibDataSize(dib));
  if (Thing* t = bitmapImage(s, ge, rec, dib, corner, palette, data, kEmfDefaultDpi))
    stretch(ge, t, corner, b.x - a.x, b.y - a.y);
  return 0;
}

}  // namespace

int MfDIImage(MfState* s, GEstate* ge, CvtFileRec* rec, const MfRecord& r) {
  return wmfImage(s, ge, rec, r, 7);
}

int MfNewDIImage(MfState* s, GEstate* ge, CvtFileRec* rec, const MfRecord& r) {
  return wmfImage(s, ge, rec, r, 6);
}

int EMfDIImage(EMfState* s, GEstate* ge, CvtFileRec* rec, const EMfRecord& r) {
  return emfImage(s, ge, rec, r, 18, r.p(16), r.p(17));
}

int EMfNewDIImage(EMfState* s, GEstate* ge, CvtFileRec* rec, const EMfRecord& r) {
  if (r.p(23) == 0 && r.p(24) == 0) return 0;
  return emfImage(s, ge, rec, r, 25, r.p(6), r.p(7));
}

}  // namespace slideconv
