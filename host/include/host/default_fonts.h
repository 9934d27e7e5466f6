// The host's default font families and the mapping of a document's typeface
// names to the families of the font map (no Xlib here: the records of many
// modules' files name them).
#pragma once

#include "host/api.h"

extern "C" {

// The host's default sans-serif family ("Helvetica").
HOST_API extern const char* const WqDefaultSansSerifFont;

// Modes of MapFontFamily.
#define WQ_MAP_FAMILY_CASE 0   // only the spelling of a known family
#define WQ_MAP_FAMILY_SUITE 2  // the suite's family: an alias of the map followed once

// The name of the font map's family for `family` (compared ignoring case),
// in the map's spelling; in mode WQ_MAP_FAMILY_SUITE a family that the map
// gives as an alias for another ("AliasFor") maps to that one. A name the
// map does not know, and every name while the font runtime is not started,
// stays as given. Copied into `out` (`size` bytes, cut to fit, always
// terminated); returns out.
HOST_API char* MapFontFamily(const char* family, int mode, char* out, int size);

}  // extern "C"
