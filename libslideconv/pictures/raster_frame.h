// The rasteriser's frame: one rendering of the current page into a CvtBitmap that becomes a new
// IMAGE on the page (digitizeDrawing), the sizing and clearing of the bitmap, the two passes over
// the page (back shadows first, then every thing with its local shadow), and the conversions
// between mils and raster pixels. The bitmap hangs from the conversion record only during one
// rendering; the document's zoom pair is changed only during it.
#pragma once

#include <climits>
#include <cstdint>

namespace slideconv {

struct GEstate;
struct CvtFileRec;
struct Thing;

// Result codes of the rasteriser.
inline constexpr int kRasterNothingToExport = 1;
inline constexpr int kRasterBadRequest = 25608;
inline constexpr int kRasterNoMemory = 25609;

int digitizeDrawing(GEstate* ge, CvtFileRec* rec);
int init_bmap(GEstate* ge, CvtFileRec* rec, Thing* root, const std::int32_t clip[4]);
int render_bmap(GEstate* ge, CvtFileRec* rec, Thing* root);
void free_bmap(GEstate* ge, CvtFileRec* rec);
int digitizePart(GEstate* ge, CvtFileRec* rec, Thing* thing, int pass);
int digitizeGroup(GEstate* ge, Thing* thing, CvtFileRec* rec, int pass);
// Mils to pixels at the resolutions of the record's bitmap (no origin subtracted); null outputs
// are skipped. Nothing happens without a bitmap.
void cvtConvMilsToPix(CvtFileRec* rec, int x, int y, int* px, int* py);
void cvtConvPixToMils(CvtFileRec* rec, int px, int py, int* x, int* y);

}  // namespace slideconv

namespace slideconv::raster {

// Largest buffer a bitmap or a fill map may take, in bytes.
inline constexpr std::int64_t kBufferCap = std::int64_t{1} << 30;

// A double truncated toward zero into an int, saturated at the ends (NaN gives 0).
inline int truncToInt(double v) {
  if (v != v) return 0;
  if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
  if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
  return static_cast<int>(v);
}

// trunc(res * mils / 1000 + 0.5): the rasteriser's mils to pixels.
inline int milsToPixels(int res, double mils) { return truncToInt(res * mils / 1000.0 + 0.5); }

// Bytes of a 1-bit row of `width` pixels in whole 16-bit words.
inline std::int64_t maskRowBytes(std::int64_t width) {
  return ((width + 15) >> 3) & ~std::int64_t{1};
}

}  // namespace slideconv::raster
