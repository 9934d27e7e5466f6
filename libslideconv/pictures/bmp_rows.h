// Pixel rows of device-independent bitmaps, shared by the BMP reader and the metafile bitmaps: the
// row readers by bit count and compression, run-length rows, and the process-wide bit-field masks.
// Rows are written from the bottom of the image up (bitmaps are stored bottom-up) unless the
// height is negative; no row gets more than the image's row bytes, and no source byte is read
// beyond the count given. Missing source bytes leave their pixels 0.
#pragma once

#include <cstddef>
#include <cstdint>

namespace slideconv {

struct GEstate;
struct CvtFileRec;

struct BmpColourMasks {
  std::uint32_t red, green, blue;
};
// The masks of the picture in progress; a 16-bit picture without its own has 5-5-5.
extern BmpColourMasks bmpMasks;
inline constexpr BmpColourMasks kBmpMasks555{0x7C00, 0x03E0, 0x001F};

// Source bytes of one stored row of an uncompressed bitmap.
std::int64_t bmpStride(std::int64_t width, int bits);
// Whether the bit count and compression store rows run-length encoded, and whether they store
// rows at all (other combinations leave the image blank).
bool bmpRunLength(int bits, std::uint32_t compression);
// Whether the compression may code pixels of that bit count: the run-length codings only the
// depths their runs are read at (a 32-bit run-length picture would hold no pixels, however
// many rows it claims).
bool bmpCodingFits(int bits, std::uint32_t compression);
bool bmpRowsPlain(int bits, std::uint32_t compression);

// One stored row of an uncompressed bitmap (stride bytes at src) into an image row.
void BmpLoadImageRow(std::uint8_t* dst, int rowBytes, const std::uint8_t* src, int width, int bits,
                     std::uint32_t compression);
// The image row that stored row r of a bitmap of that height fills (bottom-up unless negative).
std::uint8_t* bmpImageRow(std::uint8_t* pixels, int rowBytes, int height, int r);

// Decodes the pixel bytes into the image's pixels (rows of rowBytes): 1 bit inverted, so that
// colour-table entry 0 gives set bits; 4 and 8 bits one index a byte; 16, 24 and 32 bits red,
// green, blue.
void BmpLoadImageData(GEstate* ge, CvtFileRec* rec, std::uint8_t* pixels, int rowBytes,
                      const std::uint8_t* data, std::size_t count, int width, int height, int bits,
                      std::uint32_t compression);

// Where run-length decoding stands between rows.
struct RleCursor {
  int x = 0;         // first pixel of the next row, after a position jump
  int rowsOver = 0;  // rows a position jump passes over
  bool ended = false;
};
// Decodes one run-length row (mode 8 or 4) into dst of width pixels; answers the source bytes used.
int BmpGetScanLine8(std::uint8_t* dst, int width, const std::uint8_t* src, std::size_t left,
                    int mode, RleCursor* cursor);

// The position of the lowest set bit of the mask, 0 for an empty mask.
int get_shift_from_mask(std::uint32_t mask);
// A masked channel of a pixel scaled to 0..255 (0 for an empty mask).
int maskedChannel(std::uint32_t pixel, std::uint32_t mask);

}  // namespace slideconv
