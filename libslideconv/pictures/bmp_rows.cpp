// Pixel rows of device-independent bitmaps. See bmp_rows.h.
//
//   bits  compression  stored row                 image row
//   1     any          stride bytes               the bytes inverted
//   4     0, 3         stride bytes, high nibble  one index a byte
//   4     2            run-length (RLE4)          one index a byte
//   8     0, 3         stride bytes               the indices
//   8     1, 2         run-length (RLE8)          the indices
//   16    0, 3         little-endian pixels       red, green, blue through the masks
//   24    0, 3         blue, green, red           red, green, blue
//   32    0            blue, green, red, unused   red, green, blue
//   32    3            little-endian pixels       red, green, blue through the masks
// where stride = ((width x bits + 31) / 32) x 4.
#include "pictures/bmp_rows.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "graphics/filter_runtime.h"

namespace slideconv {

// Converts stored bitmap rows, plain or run-length encoded, into the image's own row layout.
// BmpLoadImageData takes a whole block of data and hands it to one of two loops, while
// BmpLoadImageRow converts a single plain row for callers that read as they go. Both loops place
// rows through bmpImageRow, which settles bottom-up or top-down order. The run-length loop carries
// an RleCursor from row to row, because a jump in the data can span several. bmpMasks is shared
// state: it must hold the current picture's masks before 16-bit or bit-field 32-bit rows are
// converted.
BmpColourMasks bmpMasks = kBmpMasks555;

namespace {

// Copies the shorter of the two row lengths, so neither row is overrun. Padding bits are inverted
// along with the pixels: 0x80 becomes 0x7F.
void bmap_read_1_bit(std::uint8_t* dst, int rowBytes, const std::uint8_t* src, int,
                     std::size_t stride, std::uint32_t) {
  const std::size_t n = std::min<std::size_t>(rowBytes, stride);
  for (std::size_t i = 0; i < n; ++i) dst[i] = static_cast<std::uint8_t>(~src[i]);
}

// The left pixel sits in the high nibble: at width 3 the bytes 0x12 0x30 give 1, 2, 3, and the
// last nibble is left unread.
void bmap_read_4_bit(std::uint8_t* dst, int, const std::uint8_t* src, int width, std::size_t,
                     std::uint32_t) {
  for (int x = 0; x < width; ++x) dst[x] = (x & 1) ? src[x >> 1] & 15 : src[x >> 1] >> 4;
}

// Copies width bytes, not the stride, so the padding stays out of the image row.
void bmap_read_8_bit(std::uint8_t* dst, int, const std::uint8_t* src, int width, std::size_t,
                     std::uint32_t) {
  std::memcpy(dst, src, std::size_t(width));
}

void bmap_read_16_bit(std::uint8_t* dst, int, const std::uint8_t* src, int width, std::size_t,
                      std::uint32_t) {
  const BmpColourMasks m = bmpMasks;
  for (int x = 0; x < width; ++x, src += 2, dst += 3) {
    const std::uint32_t pixel = src[0] | (std::uint32_t{src[1]} << 8);
    dst[0] = static_cast<std::uint8_t>(maskedChannel(pixel, m.red));
    dst[1] = static_cast<std::uint8_t>(maskedChannel(pixel, m.green));
    dst[2] = static_cast<std::uint8_t>(maskedChannel(pixel, m.blue));
  }
}

void bmap_read_24_bit(std::uint8_t* dst, int, const std::uint8_t* src, int width, std::size_t,
                      std::uint32_t) {
  for (int x = 0; x < width; ++x, src += 3, dst += 3) {
    dst[0] = src[2];
    dst[1] = src[1];
    dst[2] = src[0];
  }
}

void bmap_read_32_bit(std::uint8_t* dst, int, const std::uint8_t* src, int width, std::size_t,
                      std::uint32_t compression) {
  // With bit fields the masks decide where the channels lie; otherwise the order is fixed and the
  // fourth byte is skipped.
  if (compression == 3) {
    const BmpColourMasks m = bmpMasks;
    for (int x = 0; x < width; ++x, src += 4, dst += 3) {
      const std::uint32_t pixel = src[0] | (std::uint32_t{src[1]} << 8) |
                                  (std::uint32_t{src[2]} << 16) | (std::uint32_t{src[3]} << 24);
      dst[0] = static_cast<std::uint8_t>(maskedChannel(pixel, m.red));
      dst[1] = static_cast<std::uint8_t>(maskedChannel(pixel, m.green));
      dst[2] = static_cast<std::uint8_t>(maskedChannel(pixel, m.blue));
    }
    return;
  }
  for (int x = 0; x < width; ++x, src += 4, dst += 3) {
    dst[0] = src[2];
    dst[1] = src[1];
    dst[2] = src[0];
  }
}

using RowReader = void (*)(std::uint8_t*, int, const std::uint8_t*, int, std::size_t,
                           std::uint32_t);

// An unknown depth gives null, which both callers test before using the result.
RowReader plainReader(int bits) {
  switch (bits) {
    case 1:
      return bmap_read_1_bit;
    case 4:
      return bmap_read_4_bit;
    case 8:
      return bmap_read_8_bit;
    case 16:
      return bmap_read_16_bit;
    case 24:
      return bmap_read_24_bit;
    case 32:
      return bmap_read_32_bit;
    default:
      return nullptr;
  }
}

// Copes with data that stops early. At width 5 and 24 bits the stride is 16; 40 bytes then give
// two full rows and a third whose missing 8 bytes are taken as zero. Rows beyond the data keep
// what the image held.
void readPlainRows(std::uint8_t* pixels, int rowBytes, int height, const std::uint8_t* data,
                   std::size_t count, int width, int bits, std::uint32_t compression) {
  const std::size_t stride = static_cast<std::size_t>(bmpStride(width, bits));
  if (!plainReader(bits) || stride == 0) return;
  std::vector<std::uint8_t> partial;
  const int rows = height < 0 ? -height : height;
  for (int r = 0; r < rows; ++r) {
    const std::size_t at = std::size_t(r) * stride;
    if (at >= count) break;
    const std::uint8_t* src = data + at;
    if (count - at < stride) {
      partial.assign(stride, 0);
      std::memcpy(partial.data(), src, count - at);
      src = partial.data();
    }
    BmpLoadImageRow(bmpImageRow(pixels, rowBytes, height, r), rowBytes, src, width, bits,
                    compression);
  }
}

// Rows are decoded one after another, at moving by the bytes each one used. A jump down by 3 sets
// rowsOver to 2: two rows are passed over untouched, and the third is decoded from the column kept
// in the cursor.
void readRunLengthRows(std::uint8_t* pixels, int rowBytes, int height, const std::uint8_t* data,
                       std::size_t count, int width, int mode) {
  RleCursor cursor;
  std::size_t at = 0;
  const int rows = height < 0 ? -height : height;
  for (int r = 0; r < rows && !cursor.ended && at < count; ++r) {
    if (cursor.rowsOver > 0) {
      --cursor.rowsOver;
      continue;
    }
    std::uint8_t* row = bmpImageRow(pixels, rowBytes, height, r);
    int used = BmpGetScanLine8(row, width, data + at, count - at, mode, &cursor);
    at += used;
    // A lone end-of-line in a 4-bit picture: the row is decoded again.
    if (mode == 4 && used == 2 && !cursor.ended && cursor.rowsOver == 0 && at < count) {
      used = BmpGetScanLine8(row, width, data + at, count - at, mode, &cursor);
      at += used;
    }
  }
}

}  // namespace

// Rounds a row up to whole 4-byte units: 10 pixels at 4 bits are 40 bits, (40 + 31) / 32 = 2
// units, 8 bytes. The 64-bit width keeps the product from overflowing for large pictures.
std::int64_t bmpStride(std::int64_t width, int bits) { return (width * bits + 31) / 32 * 4; }

bool bmpRunLength(int bits, std::uint32_t compression) {
  return (bits == 4 && compression == 2) || (bits == 8 && (compression == 1 || compression == 2));
}

// Ties just the run-length values 1 and 2 to a depth; other compression values pass and must be
// limited by the caller.
bool bmpCodingFits(int bits, std::uint32_t compression) {
  return (compression != 1 && compression != 2) || bmpRunLength(bits, compression);
}

bool bmpRowsPlain(int bits, std::uint32_t compression) {
  if (bits == 1) return true;
  return (bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32) &&
         (compression == 0 || compression == 3);
}

// Does nothing for an unknown depth. src must hold a full stride, since the 1-bit reader may read
// into the padding.
void BmpLoadImageRow(std::uint8_t* dst, int rowBytes, const std::uint8_t* src, int width, int bits,
                     std::uint32_t compression) {
  if (const RowReader read = plainReader(bits))
    read(dst, rowBytes, src, width, static_cast<std::size_t>(bmpStride(width, bits)), compression);
}

// A positive height means the bottom row is stored first: at height 3, stored row 0 goes to image
// row 2. At height -3 it goes to row 0.
std::uint8_t* bmpImageRow(std::uint8_t* pixels, int rowBytes, int height, int r) {
  const int y = height < 0 ? r : height - 1 - r;
  return pixels + std::size_t(y) * rowBytes;
}

void BmpLoadImageData(GEstate*, CvtFileRec*, std::uint8_t* pixels, int rowBytes,
                      const std::uint8_t* data, std::size_t count, int width, int height, int bits,
                      std::uint32_t compression) {
  if (!pixels || !data || width <= 0 || height == 0) return;
  // Rows the work budget cannot pay for stay as they are (the refusal fails the read).
  if (!modelWorkTake(std::int64_t{width} * std::abs(std::int64_t{height}) * kWorkPerPixel)) return;
  if (bmpRunLength(bits, compression))
    readRunLengthRows(pixels, rowBytes, height, data, count, width, bits);
  else if (bmpRowsPlain(bits, compression))
    readPlainRows(pixels, rowBytes, height, data, count, width, bits, compression);
}

// Decodes up to the end of one row and returns the bytes used, so the caller knows where the next
// row starts. The start column comes from the cursor and is reset at once; a jump down sets it
// again for the row it lands on.
int BmpGetScanLine8(std::uint8_t* dst, int width, const std::uint8_t* src, std::size_t left,
                    int mode, RleCursor* cursor) {
  int x = cursor->x;
  cursor->x = 0;
  std::size_t i = 0;
  // Pixels outside the row are counted but not written, which keeps the write inside dst and lets
  // the check at the loop's end see the excess.
  const auto put = [&](std::uint8_t v) {
    if (x >= 0 && x < width) dst[x] = v;
    ++x;
  };
  while (i + 2 <= left) {
    const int n = src[i];
    const int v = src[i + 1];
    i += 2;
    if (n > 0) {
      // In 4-bit data a run alternates the two nibbles: count 5 with value 0x12 gives 1, 2, 1, 2,
      // 1.
      for (int k = 0; k < n; ++k) put(mode == 8 ? v : (k & 1) ? v & 15 : v >> 4);
    } else if (v == 0) {
      return static_cast<int>(i);
    } else if (v == 1) {
      cursor->ended = true;
      return static_cast<int>(i);
    } else if (v == 2) {
      // A jump cut off by the end of the data leaves the loop and so ends the picture.
      if (i + 2 > left) break;
      x += src[i];
      const int down = src[i + 1];
      i += 2;
      // A jump that moves sideways alone stays in this row and decoding goes on. One that moves
      // down ends the call, with the new column kept for the target row.
      if (down > 0) {
        cursor->x = x;
        cursor->rowsOver = down - 1;
        return static_cast<int>(i);
      }
    } else {
      // A literal group of v pixels: 5 pixels at 4 bits take 3 bytes and one of padding, 3 pixels
      // take 2 bytes and none. have limits the group to the bytes left.
      const std::size_t bytes = mode == 8 ? v : (v + 1) / 2;
      const std::size_t have = std::min(bytes, left - i);
      for (int k = 0; k < v; ++k) {
        const std::size_t b = mode == 8 ? k : k / 2;
        if (b >= have) break;
        put(mode == 8 ? src[i + b] : (k & 1) ? src[i + b] & 15 : src[i + b] >> 4);
      }
      i += have;
      // The group is padded to an even number of bytes.
      if (bytes & 1) i = std::min(i + 1, left);
    }
    // Tested with > and not >=, because a row filled exactly must go round once more to take in
    // its own end-of-row code.
    if (x > width) {
      // More pixels than the row holds end it; an end of row right after them is its own.
      if (i + 2 <= left && src[i] == 0 && src[i + 1] == 0) i += 2;
      return static_cast<int>(i);
    }
  }
  // Running out of data counts as the end of the picture, so the caller's loop stops.
  cursor->ended = true;
  return static_cast<int>(i);
}

// The position of the lowest set bit: 0x7C00 gives 10. Zero is answered first, as the loop would
// never find a bit in it.
int get_shift_from_mask(std::uint32_t mask) {
  if (mask == 0) return 0;
  int shift = 0;
  while (!(mask & 1)) {
    mask >>= 1;
    ++shift;
  }
  return shift;
}

// Scales a field of any width to 0..255. With mask 0x7C00 and pixel 0x4000 the shift is 10, top is
// 31 and the value 16, so 16 x 255 / 31 gives 131. An empty mask gives 0 and avoids dividing by
// zero; the 64-bit product leaves room for masks of up to 32 bits.
int maskedChannel(std::uint32_t pixel, std::uint32_t mask) {
  const int shift = get_shift_from_mask(mask);
  const std::uint32_t top = mask >> shift;
  if (top == 0) return 0;
  // The integer part of value / top x 255, exactly.
  return static_cast<int>(std::uint64_t{(pixel & mask) >> shift} * 255 / top);
}

}  // namespace slideconv
