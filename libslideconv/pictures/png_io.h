// PNG pictures in and out, over libpng. The readers turn a PNG, held in memory or in the file
// named in the record, into an IMAGE on the current page: 1-bit (set bits drawn in the image's
// foreground colour "Black" of map 0), 8-bit (indices into a colour map of the image's own) or
// 24-bit (red, green, blue). The writer encodes an IMAGE as an interlaced PNG.
//
// An image made before a decoding error stays in the model with the rows decoded so far.
// Buffers handed out are the caller's, freed with gfree. Result codes: 25606 not opened or not
// written, 25608 not a PNG or damaged, 25609 no memory.
#pragma once

#include <cstdint>

namespace slideconv {

struct GEstate;
struct CvtFileRec;
struct Thing;

// The presentation entry: a PNG in memory read under the presentation reader contract (a 24-bit
// result becomes 8-bit; with place the image takes the record's placement rectangle).
int pngReadFromBufferForPPT(GEstate* ge, CvtFileRec* rec, const std::uint8_t* data,
                            std::int32_t length, std::int32_t place);
int pngReadFromBuffer(GEstate* ge, CvtFileRec* rec, const std::uint8_t* data, std::int32_t length,
                      std::int32_t place);
// The PNG file named in the record, read as it is: no depth reduction, no placement.
int pngRead(GEstate* ge, CvtFileRec* rec);
// The decoder both read entries share: attaches the record's input to the data.
int png_process_buffer(GEstate* ge, CvtFileRec* rec, const std::uint8_t* data, std::int32_t length);

// Encodes the IMAGE as PNG into a new buffer (*buffer, *length).
int pngWriteToBuffer(GEstate* ge, CvtFileRec* rec, Thing* image, std::uint8_t** buffer,
                     std::int32_t* length);
// Writes the record's current image to the file named in the record; the file is replaced only
// once the whole picture is written.
int pngWrite(GEstate* ge, CvtFileRec* rec);

}  // namespace slideconv
