// Least bodies (weak, so that the real service wins once it lands) of the neighbouring services in mox_neighbours.h: each does
// the smallest thing that keeps its callers correct, nothing more.
#include "commands/mox_neighbours.h"

#include <cstring>

#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/shared_strings.h"
#include "model/sheet_utils.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "formula/ref_parse.h"

namespace gridwork {

__attribute__((weak)) void SSSetCurWin(SSContext* ctx, int index) {
  if (ctx->windows == nullptr || index < 0 || index >= ctx->winCount) return;
  ctx->curWinIndex = static_cast<int16_t>(index);
  ctx->curWin = &ctx->windows[index];
}

__attribute__((weak)) void SSRemoveWindow(SSContext* /*ctx*/, int /*index*/) {}
__attribute__((weak)) void SSRepost(SSContext* /*ctx*/, int /*flag*/) {}
__attribute__((weak)) int AutoClose(SSContext* /*ctx*/) { return 1; }
__attribute__((weak)) void EditOff(SSContext* /*ctx*/) {}
__attribute__((weak)) void ssMainLoop(SSContext* /*ctx*/) {}

// LoadCell: model/typed_input.cpp.

__attribute__((weak)) int SSMoxDoPutCell(SSContext* ctx, const char* cellText, const char* text, int noGoTo,
                   int /*unused*/) {
  SSRange range{};
  if (ctx->curWin == nullptr || PrsArea(ctx, cellText, &range) == 0) return 20580;
  const SSCoord saved = ctx->curWin->currentCell;
  ctx->curWin->currentCell = SSCoord{range.firstRow, range.firstColumn, range.firstSheet};
  LoadCell(ctx, text);
  if (noGoTo != 0) ctx->curWin->currentCell = saved;
  return 0;
}

__attribute__((weak)) void UndoStart(SSContext* /*ctx*/, int /*kind*/) {}
__attribute__((weak)) void UndoEnd(SSContext* /*ctx*/) {}

__attribute__((weak)) int RangeDelete(SSContext* ctx, const SSRange* range, int kind, int /*flag*/) {
  for (int s = range->firstSheet; s <= range->lastSheet; ++s)
    for (int32_t r = range->firstRow; r <= range->lastRow; ++r)
      for (int c = range->firstColumn; c <= range->lastColumn; ++c) {
        if (GetCell(ctx, c, r, s) == 0) continue;
        const SSCoord at{r, static_cast<int16_t>(c), static_cast<int16_t>(s)};
        PutCell(ctx, kPutNoCheck, &at, kind, 0.0, 0, 0, 0);
      }
  return 1;
}

__attribute__((weak)) int ssRangeProtected(SSContext* /*ctx*/, const SSRange* /*range*/) { return 0; }
__attribute__((weak)) void SSExitClipboard(SSContext* /*ctx*/) {}
__attribute__((weak)) int RangeContainsArrayOutput(SSContext* /*ctx*/, const SSRange* /*range*/) { return 0; }
__attribute__((weak)) int ssCheckSheetLocked(SSContext* /*ctx*/, int /*sheet*/) { return 0; }

__attribute__((weak)) int SSOpenDoc(SSContext* /*ctx*/, const char* /*path*/, int* kind) {
  *kind = 203;
  return 0;
}
__attribute__((weak)) int SSinit(SSContext* /*ctx*/, int /*a*/, int /*b*/) { return 0; }
__attribute__((weak)) int SaveMem(SSContext* /*ctx*/, int /*flag*/) { return 0; }
__attribute__((weak)) void SSShutDown(SSContext* /*ctx*/) {}

}  // namespace gridwork
