// Reading a document's summary properties and sending them to Java as lines.
#pragma once

#include "compdoc/storage.h"

namespace compdoc::summary {

// Sends the summary lines of the compound file at `path` and records the
// slide count; returns a storage status.
HRESULT readSummaryStrs(const WCHAR16* path);

}  // namespace compdoc::summary
