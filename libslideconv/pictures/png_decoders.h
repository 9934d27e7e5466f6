// The PNG reader's decoders, one per family of PNG variants, and its read callback. Each decoder
// asks libpng for its transformations, makes the image and reads every row of every interlace
// pass; 0 or a result code.
#pragma once

#include <png.h>

#include <cstdint>

namespace slideconv {

struct GEstate;
struct CvtFileRec;

// The io pointer libpng carries while a PNG is read from the record's memory input.
struct PngReadIo {
  GEstate* ge;
  CvtFileRec* rec;
};

// libpng's read callback: bytes of the record's memory input; input that runs out is a libpng
// error.
void png_read_data(png_structp png, png_bytep destination, png_size_t count);

// RGB and RGB with alpha.
int doHandleRGBImage(GEstate* ge, CvtFileRec* rec, png_structp png, png_infop info);
// Grey and palette pictures of 2, 8 and 16 bits, grey with alpha.
int doHandle8DeepImage(GEstate* ge, CvtFileRec* rec, png_structp png, png_infop info);
// Grey and palette pictures of 4 bits.
int doHandle4DeepImage(GEstate* ge, CvtFileRec* rec, png_structp png, png_infop info);
// Grey and palette pictures of 1 bit.
int doHandle1DeepImage(GEstate* ge, CvtFileRec* rec, png_structp png, png_infop info);

}  // namespace slideconv
