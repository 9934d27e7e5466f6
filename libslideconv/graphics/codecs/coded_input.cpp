// Character input of the text coders. See coded_input.h.
#include "graphics/codecs/coded_input.h"

#include "graphics/cvt_read_abort.h"

namespace slideconv {

int NextInputChar(GEstate* ge, CvtFileRec* rec) {
  if (!rec->get_char) throw CvtReadAbort(kCvtReadEnd);  // no input attached
  return rec->get_char(ge, rec);
}

int NextCodedChar(GEstate* ge, CvtFileRec* rec) {
  int c;
  do c = NextInputChar(ge, rec);
  while (IsCodedSpace(c));
  return c;
}

}  // namespace slideconv
