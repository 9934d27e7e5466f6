// Range lists: the references of a text read one after another into ranges
// clamped to the sheet, and the clamps themselves.
//
// A range list and its array are task blocks of the context's owner and
// belong to the caller (ssFreeRngList).
#pragma once

#include <cstdint>

#include "state/cell.h"

namespace gridwork {

struct SSContext;

struct SSRangeList {
  int32_t count;
  SSRange* ranges;
};

// Reads the references of the text one after another; the first that does
// not parse ends the list. Each range is clamped by ssVfyRange.
SSRangeList* ssConRngStr(SSContext* ctx, const char* text);
void ssFreeRngList(SSContext* ctx, SSRangeList* list);
// Start column, row and sheet below 0 (the whole-row and whole-column
// markers) become 0; the ends are untouched.
void ssVfyRange(SSContext* ctx, SSRange* range);
// Every bound becomes at most the document's last used column, row, sheet.
void ssVfyRangeBounds(SSContext* ctx, SSRange* range);

}  // namespace gridwork
