// Finishing font map records: completion from the file's default and the hard
// default, the check, and entering a record into "FontRecords" and its family.
#pragma once

#include "runtime/font_records.h"

namespace wqrt::fonts {

enum class LoadResult { kLoaded, kDropped, kNoMemory };

// Record end of a block: completes `record` (with the file's default when there
// is one), checks and loads it. The record stays the caller's.
LoadResult FinishRecord(FontRecord& record, const FontRecord* fileDefault);
// End of the file: the default record (or the hard default alone) completed,
// checked and loaded as "wqDefaultFontRecord" of "wqDefaultFontFamily".
LoadResult FinishDefaultRecord(FontRecord* fileDefault);

}  // namespace wqrt::fonts
