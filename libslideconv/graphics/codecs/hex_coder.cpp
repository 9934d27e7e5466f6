// HEX encoder and decoder. See hex_coder.h.
#include "graphics/codecs/hex_coder.h"

#include "graphics/codecs/char_output.h"
#include "graphics/codecs/coded_input.h"

namespace slideconv {

namespace {

// The extra 7 skips the characters between '9' and 'A': 10 gives 48 + 10 + 7 = 65, 'A'.
int HexDigit(int nibble) { return nibble < 10 ? '0' + nibble : '0' + nibble + 7; }

int DigitValue(int c) { return c > '9' ? c - 55 : c - '0'; }

}  // namespace

int mailOutHex(GEstate* ge, int value, int, CvtFileRec* rec) {
  if (rec->flags & kCvtRawBytes) {
    cputc(ge, rec, value & 255);
    return 1;
  }
  if (value < 0) {
    cputc(ge, rec, '.');
    return 1;
  }
  cputc(ge, rec, HexDigit((value >> 4) & 15));
  cputc(ge, rec, HexDigit(value & 15));
  return 2;
}

int mailInHex(GEstate* ge, CvtFileRec* rec) {
  // The mask turns a signed character from a memory reader into 0 to 255, so a raw 0xFF is not
  // mistaken for the end answer -1.
  if (rec->flags & kCvtRawBytes) return NextInputChar(ge, rec) & 255;
  int high = NextCodedChar(ge, rec);
  if (high == '.') return -1;
  int low = NextCodedChar(ge, rec);
  // "3C" gives 3 * 16 + 12 = 60.
  return (DigitValue(high) * 16 + DigitValue(low)) & 255;
}

}  // namespace slideconv
