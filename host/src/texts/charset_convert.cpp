// Conversion of texts between a file's character set and the suite's own.
// The stand-in's files are written in the suite's single-byte character set,
// so both directions leave the text as it is.
#include "host/texts.h"

extern "C" {

HOST_API int ut_convert(char* text, int direction) {
  (void)direction;
  return text != nullptr ? 0 : -1;
}

}  // extern "C"
