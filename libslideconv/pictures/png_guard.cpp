// libpng calls under recovery points. See png_guard.h. Nothing in these frames needs destroying,
// and nothing they change after setjmp is read after a jump.
#include "pictures/png_guard.h"

#include <csetjmp>

namespace slideconv::png {

bool readInfo(png_structp png, png_infop info) {
  // setjmp answers 0 when set and non-zero after a jump; a point left by an earlier call would
  // lead into a frame that has already returned.
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_info(png, info);
  return true;
}

bool configure(png_structp png, png_infop info, const Setup& setup, int* passes) {
  if (setjmp(png_jmpbuf(png))) return false;
  if (setup.composite) {
    // All-zero samples are black at any bit depth, so no expansion is asked for.
    png_color_16 black{};
    png_set_background_fixed(png, &black, PNG_BACKGROUND_GAMMA_SCREEN, 0, PNG_FP_1);
  }
  if (setup.strip16) png_set_strip_16(png);
  if (setup.unpack) png_set_packing(png);
  if (setup.expandGrey) png_set_expand_gray_1_2_4_to_8(png);
  if (setup.invertMono) png_set_invert_mono(png);
  *passes = png_set_interlace_handling(png);
  // Must follow the requests above: png_get_rowbytes then answers for transformed rows, so 10 RGB
  // pixels of 16 bits drop from 60 bytes to 30 with strip16.
  png_read_update_info(png, info);
  return true;
}

bool readRows(png_structp png, png_bytepp rows, png_uint_32 count) {
  if (setjmp(png_jmpbuf(png))) return false;
  // One call is one pass; later passes need the same buffers, since each fills in only its own
  // pixels.
  png_read_rows(png, rows, nullptr, count);
  return true;
}

bool readEnd(png_structp png, png_infop info) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_end(png, info);
  return true;
}

bool writeHeader(png_structp png, png_infop info, const Header& h, int* passes) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_compression_level(png, 1);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  // Set before the palette, whose size libpng checks against the colour type.
  png_set_IHDR(png, info, h.width, h.height, h.bitDepth, h.colourType, PNG_INTERLACE_ADAM7,
               PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
  if (h.palette) png_set_PLTE(png, info, h.palette, h.paletteSize);
  if (h.alphas && h.alphaCount > 0) png_set_tRNS(png, info, h.alphas, h.alphaCount, nullptr);
  png_write_info(png, info);
  *passes = png_set_interlace_handling(png);
  return true;
}

bool writeRow(png_structp png, png_const_bytep row) {
  if (setjmp(png_jmpbuf(png))) return false;
  // Each pass takes every full-width row again: 10 rows in 7 passes make 70 calls.
  png_write_row(png, row);
  return true;
}

bool writeEnd(png_structp png, png_infop info) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_write_end(png, info);
  return true;
}

}  // namespace slideconv::png
