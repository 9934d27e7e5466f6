// BIT6 encoder and decoder. See bit6_coder.h.
#include "graphics/codecs/bit6_coder.h"

#include "graphics/codecs/char_output.h"
#include "graphics/codecs/coded_input.h"

namespace slideconv {

// The phase counts the bits left over from earlier bytes, and the pending byte holds them
// high-aligned in six bits. Bytes 77, 97, 110 give values 19, 22, 5 and 46, written "CF5^"; the
// third byte writes two characters and empties the carry. Ending after 77 alone writes "C@.",
// where '@' carries the two leftover bits.
int mailOutBit6(GEstate* ge, int value, int column, CvtFileRec* rec) {
  int carried = rec->bit6_phase;
  if (carried != 2 && carried != 4) carried = 0;  // a decoder's phase 0 or a stray value
  int pending = rec->bit6_out_byte;
  int written = 0;
  if (value >= 0) {
    carried += 2;
    cputc(ge, rec, '0' + (pending | ((value >> carried) & 63)));
    pending = (value << (6 - carried)) & 63;
    written = 1;
    if (carried >= 6) {
      cputc(ge, rec, '0' + pending);
      carried = 0;
      pending = 0;
      written = 2;
    }
  } else {
    if (carried != 0) {
      cputc(ge, rec, '0' + pending);
      carried = 0;
      pending = 0;
      written = 1;
    }
    if (written == 0 && column == 0) cputc(ge, rec, ' ');
    cputc(ge, rec, '.');
    ++written;
  }
  rec->bit6_phase = carried;
  rec->bit6_out_byte = uint8_t(pending);
  return written;
}

int mailInBit6(GEstate* ge, CvtFileRec* rec) {
  int c = NextCodedChar(ge, rec);
  if (c == '.') {
    // Resetting the phase is enough, because phase 0 overwrites the carried byte before it is read
    // again.
    rec->bit6_phase = 0;
    return -1;
  }
  int v = (c - '0') & 63;
  int byte;
  // The phase is the number of bits held at the top of bit6_in_byte. "CF5^" decodes as 19 << 2 |
  // 22 >> 4 = 77 with 96 carried, then 96 | 5 >> 2 = 97 with 64 carried, then 64 | 46 = 110.
  switch (rec->bit6_phase) {
    case 4:
      byte = rec->bit6_in_byte | (v >> 2);
      rec->bit6_in_byte = uint8_t(v << 6);
      rec->bit6_phase = 2;
      break;
    case 2:
      byte = rec->bit6_in_byte | v;
      rec->bit6_in_byte = 0;
      rec->bit6_phase = 0;
      break;
    default: {
      int w = NextCodedChar(ge, rec);
      if (w == '.') {  // the group's bits are dropped
        rec->bit6_phase = 0;
        return -1;
      }
      w = (w - '0') & 63;
      byte = (v << 2) | (w >> 4);
      rec->bit6_in_byte = uint8_t(w << 4);
      rec->bit6_phase = 4;
      break;
    }
  }
  return byte & 255;
}

}  // namespace slideconv
