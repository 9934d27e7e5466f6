// The native file reader's internals, for the tests and the fuzz target:
// loading a document from bytes held in memory.
#pragma once

#include <string_view>

#include "state/cell.h"

namespace gridwork {

struct SSContext;

// Loads the bytes as a native file (the work of LoadWimbel after the input
// is in memory); same result codes.
int ssLoadDumpText(SSContext* ctx, std::string_view text, int valuesOnly);

// 1 when the style is the date style (8), or the default (255) while the
// sheet default's number style is the date style.
int ssLoadStyleIsDate(SSContext* ctx, int style);

}  // namespace gridwork
