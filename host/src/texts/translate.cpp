// The translators XLT and XLT2. The stand-in carries no glossary, so every
// text translates to itself; the caller's text is returned, as a translator
// without an entry does.
#include "host/texts.h"

extern "C" {

HOST_API const char* XLT(const char* text) { return text; }

HOST_API const char* XLT2(const char* context, const char* text) { return text; }

}  // extern "C"
