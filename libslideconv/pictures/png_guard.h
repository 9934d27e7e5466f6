// libpng calls under recovery points. libpng reports an error (and the read callback reports
// input that runs out) by jumping back to the recovery point of the call in progress. Each
// function here sets its own and makes one libpng call (or a fixed run of set-up calls), so a jump
// passes over libpng's C frames and the callback alone, never over a frame with C++ objects, and
// the error comes back as false.
#pragma once

#include <png.h>

namespace slideconv::png {

// The transformations a decoder asks of libpng before it reads rows.
struct Setup {
  bool composite = false;   // alpha composited over black
  bool strip16 = false;     // 16-bit samples cut to their high byte
  bool unpack = false;      // pixels below 8 bits one to a byte
  bool expandGrey = false;  // grey below 8 bits scaled to 8 bits
  bool invertMono = false;  // grey samples inverted
};

bool readInfo(png_structp png, png_infop info);
// Sets the transformations and interlace handling and updates the info; *passes gets the number
// of interlace passes.
bool configure(png_structp png, png_infop info, const Setup& setup, int* passes);
bool readRows(png_structp png, png_bytepp rows, png_uint_32 count);
bool readEnd(png_structp png, png_infop info);

// Writer side: the header and palette are set up by the caller's data, then written.
struct Header {
  png_uint_32 width = 0, height = 0;
  int bitDepth = 8;
  int colourType = PNG_COLOR_TYPE_RGB;
  const png_color* palette = nullptr;
  int paletteSize = 0;
  const png_byte* alphas = nullptr;  // tRNS of the palette
  int alphaCount = 0;
};
bool writeHeader(png_structp png, png_infop info, const Header& header, int* passes);
bool writeRow(png_structp png, png_const_bytep row);
bool writeEnd(png_structp png, png_infop info);

}  // namespace slideconv::png
