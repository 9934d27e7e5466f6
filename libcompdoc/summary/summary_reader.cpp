// The summary reader before the property sets are read: it sends no lines.
// The storage layer already answers QueryInterface for the property-set
// interface with E_NOINTERFACE, which is where the property reading attaches.
#include "summary/summary_reader.h"

namespace compdoc::summary {

HRESULT readSummaryStrs(const WCHAR16*) { return S_OK; }

}  // namespace compdoc::summary
