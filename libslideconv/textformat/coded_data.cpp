// Coded binary data of the graphics text format. See coded_data.h.
#include "textformat/coded_data.h"

#include "graphics/codecs/bit6_coder.h"
#include "graphics/codecs/hex_coder.h"
#include "textformat/lexer.h"

namespace slideconv::grtext {

// Chooses the coder for an encoding, with BIT6 for whatever is not HEX, and decodes a row with a
// bounded store; a SurplusReport passed to several rows reports only once.
CvtByteEncoder encoderFor(CvtEncoding encoding) {
  return encoding == CvtEncoding::HEX ? mailOutHex : mailOutBit6;
}

CvtByteDecoder decoderFor(CvtEncoding encoding) {
  return encoding == CvtEncoding::HEX ? mailInHex : mailInBit6;
}

void SurplusReport::note(GEstate* ge, CvtFileRec* rec) {
  if (reported_) return;
  reported_ = true;
  mlInError(ge, rec, 0);
}

std::int64_t readCodedRow(GEstate* ge, CvtFileRec* rec, CvtByteDecoder decode, std::uint8_t* dest,
                          std::int64_t length, SurplusReport& surplus) {
  std::int64_t n = 0;
  // With length 4 and 6 bytes decoded, four are stored, the fifth is noted, the sixth dropped, and
  // 6 is returned.
  for (int b = decode(ge, rec); b >= 0; b = decode(ge, rec), ++n) {
    if (n < length)
      dest[n] = static_cast<std::uint8_t>(b);
    else if (n == length)
      surplus.note(ge, rec);
  }
  return n;
}

}  // namespace slideconv::grtext
