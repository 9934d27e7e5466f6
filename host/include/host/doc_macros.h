// The host's document-macro setting for the modules: whether a macro that a
// document names (a hook, an object's start or button macro, an "@macro"
// cell) may start. The setting "docMacros" says "ask" (the default: a yes/no
// box naming the document and the macro, once per document and macro in a
// run; without a display never, traced), "always" or "never". A name that is
// no macro name, or one the host answers itself, never starts.
#pragma once

#include "host/api.h"

extern "C" {

// Non-zero when the macro may start.
HOST_API int WqDocumentMacroAllowed(const char* macro, const char* document);

}  // extern "C"
