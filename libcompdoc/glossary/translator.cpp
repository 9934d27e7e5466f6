// The translator without a glossary: no glossary can be loaded yet, so every
// text is its own translation.
#include "glossary/translator.h"

extern "C" const char* XLT(const char* text) { return text; }
