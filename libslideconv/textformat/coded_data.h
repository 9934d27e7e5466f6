// Binary data as the graphics text format carries it: bytes through the BIT6 or HEX coder, each
// block ended by the coder's '.'. Shared by the named fills and the image segments. A reader
// never stores past the buffer it fills: bytes beyond it are dropped, and the first such surplus
// of a block of data is reported (error 0).
#pragma once

#include <cstdint>

#include "graphics/codecs/byte_coder.h"
#include "graphics/cvt_file_rec.h"

namespace slideconv::grtext {

CvtByteEncoder encoderFor(CvtEncoding encoding);
CvtByteDecoder decoderFor(CvtEncoding encoding);

// Reports the first surplus of one block of data.
class SurplusReport {
 public:
  void note(GEstate* ge, CvtFileRec* rec);

 private:
  bool reported_ = false;
};

// Decodes bytes up to the coder's end into dest[0, length); answers the number decoded (more
// than length when there was a surplus, which is noted).
std::int64_t readCodedRow(GEstate* ge, CvtFileRec* rec, CvtByteDecoder decode, std::uint8_t* dest,
                          std::int64_t length, SurplusReport& surplus);

}  // namespace slideconv::grtext
