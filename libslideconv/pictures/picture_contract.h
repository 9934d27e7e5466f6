// The calling contract the presentation conversion has with the PNG, JPEG and BMP readers: the
// record's file name is set aside while the picture is read from memory, a 24-bit result becomes
// 8-bit, and the image may be placed at the record's placement rectangle. Also the whole-file
// read of the file-level entries. The image a reader makes belongs to the current page's paint
// list; buffers handed out here are the caller's, freed with gfree.
#pragma once

#include <cstdint>

namespace slideconv {

struct GEstate;
struct CvtFileRec;
struct Thing;

// Decodes a picture held in memory into a new image; 0 or a result code.
using PictureDecoder = int (*)(GEstate* ge, CvtFileRec* rec, const std::uint8_t* data,
                               std::int32_t length);

// Runs the decoder with the record's file name set aside, then finishPresentationPicture.
int readPictureForPresentation(GEstate* ge, CvtFileRec* rec, PictureDecoder decode,
                               const std::uint8_t* data, std::int32_t length, int place);

// After a successful decode: reduces a 24-bit record's current image to 8 bits and, with place,
// gives it the outline of the placement rectangle moved by the drawing origin offset. Answers 0.
int finishPresentationPicture(GEstate* ge, CvtFileRec* rec, int place);

// Reads the whole file named in the record into a new block. 0, 25606 (not opened), 25608 (not
// measured or not read in full) or 25609 (no memory).
int readWholeFile(GEstate* ge, CvtFileRec* rec, std::uint8_t** data, std::int32_t* length);

// Runs a decoder over a buffer with the record's file name set aside; answers the decoder's result.
int decodeWithoutFileName(GEstate* ge, CvtFileRec* rec, PictureDecoder decode,
                          const std::uint8_t* data, std::int32_t length);

}  // namespace slideconv
