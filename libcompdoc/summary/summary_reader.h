// Reading a document's summary properties and sending them to Java as lines:
// the SummaryInformation set, the DocumentSummaryInformation set and its
// user-defined section, one line a property (label padded to 36 characters,
// then the value), with the slide count recorded for the filters.
#pragma once

#include <string>
#include <vector>

#include "compdoc/storage.h"

namespace compdoc::summary {

// Sends the summary lines of the compound file at `path` (or the lines that
// say why there are none) and its code page to Java.
void readSummaryStrs(const WCHAR16* path);

// The lines of the storage's property sets (those made before a failure stay)
// and the code page of the last set read (0 when none gives one); a status.
HRESULT wqReadDocPropertySets(IStorage* storage, std::vector<std::string>* lines, int* codePage);

}  // namespace compdoc::summary
