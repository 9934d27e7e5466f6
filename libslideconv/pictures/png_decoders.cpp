// The PNG decoders. See png_decoders.h.
//
// Rows are decoded straight into the image wherever libpng's rows have the image's layout; a
// scratch copy is made only where pixels are unpacked (4 bits) or mapped to a colour map (RGB with
// a suggested palette). Every interlace pass reads every row into the same buffers, so libpng
// assembles an interlaced picture in place.
#include <cstdio>
#include <unordered_map>
#include <vector>

#include "graphics/colours/colormap.h"
#include "graphics/cvt_file_rec.h"
#include "graphics/ge_state.h"
#include "graphics/images/image_things.h"
#include "pictures/picture_codes.h"
#include "pictures/png_decoders.h"
#include "pictures/png_guard.h"
#include "runtime/colour_bits.h"

namespace slideconv {

namespace {

constexpr int kMapMost = 256;

int bitDepthOf(png_structp png, png_infop info) { return png_get_bit_depth(png, info); }
bool isGrey(png_structp png, png_infop info) {
  return !(png_get_color_type(png, info) & PNG_COLOR_MASK_COLOR);
}

// The image of the record's size at this depth, or null.
GEimage* makeImage(GEstate* ge, CvtFileRec* rec, int depth) {
  if (!CvtImageThing(ge, rec, depth, 0, 0)) return nullptr;
  return imageData(rec->current_thing);
}

std::vector<png_bytep> rowsOf(std::uint8_t* pixels, png_uint_32 height, std::size_t rowBytes) {
  std::vector<png_bytep> rows(height);
  for (png_uint_32 y = 0; y < height; ++y) rows[y] = pixels + y * rowBytes;
  return rows;
}

bool readPasses(png_structp png, std::vector<png_bytep>& rows, int passes) {
  for (int p = 0; p < passes; ++p)
    if (!png::readRows(png, rows.data(), static_cast<png_uint_32>(rows.size()))) return false;
  return true;
}

// Decodes every pass straight into the image's rows, which must hold libpng's rows.
int readIntoImage(png_structp png, png_infop info, GEimage* im, int passes) {
  if (png_get_rowbytes(png, info) > static_cast<png_size_t>(im->row_bytes)) return kPicBadData;
  std::vector<png_bytep> rows = rowsOf(im->pixels, im->rows, im->row_bytes);
  return readPasses(png, rows, passes) ? 0 : kPicBadData;
}

void entryName(char* buf, std::size_t size, int i) { std::snprintf(buf, size, "Color%d", i); }

// The palette's entries in order, transparent where the transparency chunk's alpha is 0.
void loadPalette(GEstate* ge, CvtFileRec* rec, int map, png_structp png, png_infop info,
                 bool withAlphas) {
  png_colorp palette = nullptr;
  int count = 0;
  if (!png_get_PLTE(png, info, &palette, &count)) return;
  png_bytep alphas = nullptr;
  int alphaCount = 0;
  if (withAlphas) png_get_tRNS(png, info, &alphas, &alphaCount, nullptr);
  char name[16];
  for (int i = 0; i < count && i < kMapMost; ++i) {
    entryName(name, sizeof name, i);
    const bool clear = alphas && i < alphaCount && alphas[i] == 0;
    LoadRGBCmapEntry(ge, rec, map, 0, palette[i].red, palette[i].green, palette[i].blue, clear,
                     name);
  }
}

// 256 grey steps, entry i the grey i. The grey of a transparency chunk (pictures of 8 bits or
// fewer, scaled to 8 bits) is a transparent entry.
void loadGreys(GEstate* ge, CvtFileRec* rec, int map, png_structp png, png_infop info) {
  int clearGrey = -1;
  png_color_16p colour = nullptr;
  const int bits = bitDepthOf(png, info);
  if (bits <= 8 && png_get_tRNS(png, info, nullptr, nullptr, &colour) && colour)
    clearGrey = colour->gray * 255 / ((1 << bits) - 1);
  char name[16];
  for (int i = 0; i < kMapMost; ++i) {
    entryName(name, sizeof name, i);
    LoadRGBCmapEntry(ge, rec, map, 0, i, i, i, i == clearGrey, name);
  }
}

void loadMap(GEstate* ge, CvtFileRec* rec, GEimage* im, png_structp png, png_infop info) {
  if (isGrey(png, info))
    loadGreys(ge, rec, im->cmap, png, info);
  else
    loadPalette(ge, rec, im->cmap, png, info, true);
}

// Keeps every index inside the image's map (0 for one beyond it) and clears the mask bit of
// pixels whose entry is transparent.
void settleIndices(GEstate* ge, GEimage* im) {
  if (im->cmap < 0 || im->cmap >= ge->colormaps.count) return;
  const GEcolormap& map = ge->colormaps.maps[im->cmap];
  bool clear[kMapMost] = {};
  bool anyClear = false;
  for (int i = 0; i < map.count && i < kMapMost; ++i)
    anyClear |= clear[i] = map.entries[i].transparent;
  if (map.count >= kMapMost && !anyClear) return;
  for (int y = 0; y < im->rows; ++y) {
    std::uint8_t* row = im->pixels + std::size_t(y) * im->row_bytes;
    std::uint8_t* mask = im->mask ? im->mask + std::size_t(y) * im->mask_row_bytes : nullptr;
    for (int x = 0; x < im->width; ++x) {
      if (row[x] >= map.count) row[x] = 0;
      if (mask && clear[row[x]]) mask[x >> 3] &= static_cast<std::uint8_t>(~(0x80 >> (x & 7)));
    }
  }
}

// Maps the decoded RGB rows to the image's map: an equal opaque entry, else a new one while the
// map has room, else entry 0.
void mapToPalette(GEstate* ge, GEimage* im, const std::vector<std::uint8_t>& rgb,
                  std::size_t rowBytes) {
  std::unordered_map<std::uint32_t, std::uint8_t> known;
  for (int y = 0; y < im->rows; ++y) {
    const std::uint8_t* in = rgb.data() + std::size_t(y) * rowBytes;
    std::uint8_t* out = im->pixels + std::size_t(y) * im->row_bytes;
    for (int x = 0; x < im->width; ++x, in += 3) {
      const std::uint32_t key = in[0] | (in[1] << 8) | (std::uint32_t{in[2]} << 16);
      auto found = known.find(key);
      if (found == known.end()) {
        unsigned char c, m, ye, k;
        rgb2cmyk(in[0], in[1], in[2], &c, &m, &ye, &k, 0);
        int index = -1;
        if (!geCheckForColorMatch(ge, im->cmap, nullptr, 0, 0, c, m, ye, k, &index)) {
          index = ge->colormaps.maps[im->cmap].count < kMapMost
                      ? mlLoadCmapEntry(ge, im->cmap, nullptr, 0, c, m, ye, k, 0)
                      : 0;
          if (index < 0) index = 0;
        }
        found = known.emplace(key, static_cast<std::uint8_t>(index)).first;
      }
      out[x] = found->second;
    }
  }
}

}  // namespace

int doHandleRGBImage(GEstate* ge, CvtFileRec* rec, png_structp png, png_infop info) {
  const int bits = bitDepthOf(png, info);
  png::Setup setup;
  setup.composite = true;
  setup.strip16 = bits == 16;
  int passes = 1;
  if (!png::configure(png, info, setup, &passes)) return kPicBadData;
  if (bits != 8 || !png_get_valid(png, info, PNG_INFO_PLTE)) {
    GEimage* im = makeImage(ge, rec, 24);
    return im ? readIntoImage(png, info, im, passes) : kPicNoMemory;
  }
  GEimage* im = makeImage(ge, rec, 8);
  if (!im) return kPicNoMemory;
  loadPalette(ge, rec, im->cmap, png, info, false);
  const std::size_t rowBytes = png_get_rowbytes(png, info);
  if (rowBytes < std::size_t(3) * im->width) return kPicBadData;
  std::vector<std::uint8_t> rgb(rowBytes * im->rows);
  std::vector<png_bytep> rows = rowsOf(rgb.data(), im->rows, rowBytes);
  const bool read = readPasses(png, rows, passes);
  mapToPalette(ge, im, rgb, rowBytes);
  return read ? 0 : kPicBadData;
}

int doHandle8DeepImage(GEstate* ge, CvtFileRec* rec, png_structp png, png_infop info) {
  const int bits = bitDepthOf(png, info);
  const bool grey = isGrey(png, info);
  png::Setup setup;
  setup.unpack = bits < 8;
  setup.strip16 = bits == 16;
  setup.expandGrey = grey && bits < 8;
  // Grey with alpha: the alpha composited over black, as for RGB.
  setup.composite = png_get_color_type(png, info) == PNG_COLOR_TYPE_GRAY_ALPHA;
  int passes = 1;
  if (!png::configure(png, info, setup, &passes)) return kPicBadData;
  GEimage* im = makeImage(ge, rec, 8);
  if (!im) return kPicNoMemory;
  loadMap(ge, rec, im, png, info);
  const int result = readIntoImage(png, info, im, passes);
  settleIndices(ge, im);
  return result;
}

int doHandle4DeepImage(GEstate* ge, CvtFileRec* rec, png_structp png, png_infop info) {
  const bool grey = isGrey(png, info);
  int passes = 1;
  if (!png::configure(png, info, png::Setup{}, &passes)) return kPicBadData;
  GEimage* im = makeImage(ge, rec, 8);
  if (!im) return kPicNoMemory;
  loadMap(ge, rec, im, png, info);
  const std::size_t packed = png_get_rowbytes(png, info);
  if (packed < (std::size_t(im->width) + 1) / 2) return kPicBadData;
  std::vector<std::uint8_t> scratch(packed * im->rows);
  std::vector<png_bytep> rows = rowsOf(scratch.data(), im->rows, packed);
  const bool read = readPasses(png, rows, passes);
  const int scale = grey ? 17 : 1;
  for (int y = 0; y < im->rows; ++y) {
    const std::uint8_t* in = scratch.data() + std::size_t(y) * packed;
    std::uint8_t* out = im->pixels + std::size_t(y) * im->row_bytes;
    for (int x = 0; x < im->width; ++x)
      out[x] = static_cast<std::uint8_t>(scale * ((x & 1) ? in[x >> 1] & 15 : in[x >> 1] >> 4));
  }
  settleIndices(ge, im);
  return read ? 0 : kPicBadData;
}

int doHandle1DeepImage(GEstate* ge, CvtFileRec* rec, png_structp png, png_infop info) {
  const bool grey = isGrey(png, info);
  png::Setup setup;
  setup.invertMono = grey;
  int passes = 1;
  if (!png::configure(png, info, setup, &passes)) return kPicBadData;
  GEimage* im = makeImage(ge, rec, 1);
  if (!im) return kPicNoMemory;
  rec->current_thing->attrs.fillFore = NoDupLoadCmapEntry(ge, rec, 0, 0, 0, 0, 255, 0, "Black");
  const int result = readIntoImage(png, info, im, passes);
  png_colorp palette = nullptr;
  int count = 0;
  if (!grey && png_get_PLTE(png, info, &palette, &count) && count > 0 && !palette[0].red &&
      !palette[0].green && !palette[0].blue) {
    const std::size_t bytes = std::size_t(im->rows) * im->row_bytes;
    for (std::size_t i = 0; i < bytes; ++i)
      im->pixels[i] = static_cast<std::uint8_t>(~im->pixels[i]);
  }
  return result;
}

}  // namespace slideconv
