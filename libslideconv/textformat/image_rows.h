// The pixel and mask data of image segments: the row writers of each compression over a byte
// coder, the EPS block, and the readers that decode data into an image's buffers.
#pragma once

#include <cstdint>

#include "graphics/codecs/byte_coder.h"
#include "graphics/cvt_file_rec.h"
#include "graphics/thing.h"

namespace slideconv {

struct GEstate;

// Row writers: rows x rowBytes bytes (zeros for null) through the encoder from the column on.
int WriteRAW(GEstate* ge, CvtFileRec* rec, int column, int rows, int rowBytes,
             const std::uint8_t* bytes, CvtByteEncoder out, int unused);
int WriteRUN(GEstate* ge, CvtFileRec* rec, int column, int rows, int rowBytes,
             const std::uint8_t* bytes, CvtByteEncoder out, int unused);

// The version-1.1 body and its 125-colour pixels (image_old_form.cpp).
void mlOutImage21(GEstate* ge, CvtFileRec* rec, Thing* image);
void mlMapTo125(GEstate* ge, CvtFileRec* rec, Thing* source, Thing* destination);
// Appends the 125-colour map of version-1 images.
void mlOldStyleImgCmap(GEstate* ge, CvtFileRec* rec);
// Appends a map of the 256 default image colours and marks colour maps present.
void mlCmap256(GEstate* ge, CvtFileRec* rec);

// Reading (image_reader.cpp): 0 or error 28.
int checkImg(GEstate* ge, CvtFileRec* rec, Thing* image, int* status);
void mlInImgData(GEstate* ge, CvtFileRec* rec, Thing* image, int* status);
void mlInImgMask(GEstate* ge, Thing* image, CvtFileRec* rec);
// Decodes the record's compression and encoding into dest, rows of rowBytes; 1 when an LZW
// stream fails.
int mlInGetData(GEstate* ge, CvtFileRec* rec, Thing* image, std::uint8_t* dest, int rowBytes);

namespace grtext {
void outEps(GEstate* ge, CvtFileRec* rec, const GEimage& image);
void writeRows(GEstate* ge, CvtFileRec* rec, CvtCompression compression, int column, int rows,
               int rowBytes, const std::uint8_t* bytes, CvtByteEncoder out);
}  // namespace grtext

}  // namespace slideconv
