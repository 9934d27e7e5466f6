// Typeface names as the Java thin client knows them. The client maps the
// suite's faces onto the few a Java runtime has; a sheet reports its default
// face through this name.
#pragma once

#include "host/api.h"

extern "C" {

// The client's name of the face: a text that lives as long as the process;
// "" for a null face.
HOST_API const char* JVGetMappedFontName(const char* face);

}  // extern "C"
