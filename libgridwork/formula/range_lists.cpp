// Range lists read from reference texts, and the range clamps.
#include "formula/range_lists.h"

#include <algorithm>
#include <cstring>

#include "formula/command_prompt.h"
#include "host/memory.h"
#include "model/doc_globals.h"
#include "model/instance_registry.h"
#include "model/ss_context.h"

namespace gridwork {

// Turns a reference text into an allocated list of ranges and limits range bounds. ssConRngStr
// reads one reference at a time, raises negative starts to 0 and grows the array by one. Only that
// lower clamp is applied while reading; a caller that wants ranges within the used area calls
// ssVfyRangeBounds itself.
SSRangeList* ssConRngStr(SSContext* ctx, const char* text) {
  const TaskId owner = OwnerTask(ctx);
  auto* list = static_cast<SSRangeList*>(TaskAlloc(owner, sizeof(SSRangeList)));
  if (list == nullptr) return nullptr;
  list->count = 0;
  list->ranges = nullptr;
  // A null text gives an empty list, so a null result means only that the list block could not be
  // allocated.
  if (text == nullptr) return list;
  int position = 0;
  const int length = static_cast<int>(std::strlen(text));
  while (position < length && text[position] != '\0') {
    SSRange range{};
    // The loop never moves the position itself; its progress depends on this call.
    if (ReadPrompt(ctx, 0, text, &range, &position) != kPromptItem) break;
    ssVfyRange(ctx, &range);
    auto* grown = static_cast<SSRange*>(
        TaskRealloc(owner, list->ranges, sizeof(SSRange) * static_cast<size_t>(list->count + 1)));
    // The list still points at its old array, so the ranges read so far are kept.
    if (grown == nullptr) break;
    list->ranges = grown;
    list->ranges[list->count++] = range;
  }
  return list;
}

void ssFreeRngList(SSContext* ctx, SSRangeList* list) {
  if (list == nullptr) return;
  TaskFree(OwnerTask(ctx), list->ranges);
  TaskFree(OwnerTask(ctx), list);
}

void ssVfyRange(SSContext* /*ctx*/, SSRange* range) {
  range->firstColumn = std::max<int16_t>(range->firstColumn, 0);
  range->firstRow = std::max<int32_t>(range->firstRow, 0);
  range->firstSheet = std::max<int16_t>(range->firstSheet, 0);
}

// A range wholly beyond the end collapses onto it: rows 50 to 80 with a last row of 40 become 40
// to 40.
void ssVfyRangeBounds(SSContext* ctx, SSRange* range) {
  const SSDocGlobals* g = ctx->docGlobals;
  if (g == nullptr) return;
  range->firstColumn = std::min(range->firstColumn, g->lastColumn);
  range->lastColumn = std::min(range->lastColumn, g->lastColumn);
  range->firstRow = std::min(range->firstRow, g->lastRow);
  range->lastRow = std::min(range->lastRow, g->lastRow);
  range->firstSheet = std::min(range->firstSheet, g->highestSheet);
  range->lastSheet = std::min(range->lastSheet, g->highestSheet);
}

}  // namespace gridwork
