// JPEG pictures in and out, over libjpeg. The reader turns a JPEG held in memory (or in the file
// named in the record) into an 8-bit IMAGE on the current page with a colour map of its own:
// greyscale pictures keep their 256 grey levels, colour pictures are quantised by libjpeg to at
// most 256 colours (two passes with Floyd-Steinberg dithering; four-ink pictures in one pass, their
// palette kept as inks). The writer encodes an 8-bit image with a colour map as a JPEG file.
//
// A picture cut short ends as if complete (libjpeg is given an end-of-image marker); the caller's
// bytes are never written. libjpeg's errors become 25608 and the process goes on.
#pragma once

#include <cstdint>

#include "pictures/jpeg_guard.h"

namespace slideconv {

struct GEstate;
struct CvtFileRec;

// The presentation entry: the presentation reader contract around jpegReadFromBuffer.
int jpegReadFromBufferForPPT(GEstate* ge, CvtFileRec* rec, const std::uint8_t* data,
                             std::int32_t length, std::int32_t place);
// 0, 25608 (not a JPEG, damaged) or 25609 (no memory for the image).
int jpegReadFromBuffer(GEstate* ge, CvtFileRec* rec, const std::uint8_t* data, std::int32_t length);
// The JPEG file named in the record, read as it is. 25606 when it cannot be opened.
int jpegRead(GEstate* ge, CvtFileRec* rec);

// Installs the memory source over the data (libjpeg's own memory source, which ends a picture cut
// short with an end-of-image marker of its own storage); false on a libjpeg error.
bool jpeg_stdio_src(j_decompress_ptr d, const std::uint8_t* data, std::int32_t length);
// Chooses quantisation, computes the output size and sets the record's rows, columns and depth.
bool jinit_write_mg(j_decompress_ptr d, GEstate* ge, CvtFileRec* rec);
// The next byte of the source, 0 when none is left.
int jpeg_getc(j_decompress_ptr d);
// Copies a comment segment to the standard error stream, control bytes escaped. Not installed.
boolean COM_handler(j_decompress_ptr d);

// Writes the last object of the current page, an 8-bit image with a colour map, as a JPEG file
// of that quality (0 to 100) named in the record, which is replaced only once it is written
// whole. 0; 1 when the file cannot be opened or written; 25608 for anything but such an image.
int jpegWrite(GEstate* ge, CvtFileRec* rec, std::int32_t quality);
// Encodes the record's current image to the record's open stream; 0, or 1 when writing failed.
int jpego_convert(GEstate* ge, CvtFileRec* rec, std::int32_t quality);

}  // namespace slideconv
