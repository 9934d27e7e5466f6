// The host's default font families (no Xlib here: the records of many
// modules' files name them).
#pragma once

#include "host/api.h"

extern "C" {

// The host's default sans-serif family ("Helvetica").
HOST_API extern const char* const WqDefaultSansSerifFont;

}  // extern "C"
