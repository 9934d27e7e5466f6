// The range of the cell being calculated, the display pass on demand and
// the kept macro object.
#include <algorithm>
#include <cstring>

#include "commands/command_table.h"
#include "commands/support_services.h"
#include "formula/arrays/array_formulas.h"
#include "formula/command_prompt.h"
#include "formula/eval/calc_stack.h"
#include "host/interpreter.h"
#include "host/memory.h"
#include "host/tasks.h"
#include "interaction/message_loop.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/instance_registry.h"
#include "model/messages/macro_errors.h"
#include "model/ss_context.h"
#include "model/zarray.h"
#include "state/macro_state.h"

namespace gridwork {

// Answers which cells are being calculated, runs a display pass on request and keeps one macro
// object between commands. The state lives in the context: the calculation stack's current cell,
// the document's display flags and the two kept object words. Command entries pass their arguments
// on to the functions of the same name, while the exported range call first finds the sheet of the
// current task.
void ssCalcGetCellRange(SSContext* ctx, int32_t* startColumn, int32_t* startRow,
                        int32_t* startSheet, int32_t* endColumn, int32_t* endRow,
                        int32_t* endSheet) {
  const SSCalcCurrent& current = ctx->calcStack.current;
  if (current.cellId == 0) return;
  const SSCoord at = current.addr;
  // The two rows come first: a cell at row 4, column 2, sheet 0 gives {4, 4, 2, 0, 2, 0}.
  SSRange range{at.row, at.row, at.column, at.sheet, at.column, at.sheet};
  const SSCell* cell = CellPtr(ctx, static_cast<uint32_t>(current.cellId));
  SSRange arrayRange{};
  if (cell != nullptr && cell->arrayForm != 0 && ctx->docGlobals != nullptr &&
      ssReadArrayEntry(ctx, cell->arrayForm, &arrayRange))
    range = arrayRange;
  *startColumn = range.firstColumn;
  *startRow = range.firstRow;
  *startSheet = range.firstSheet;
  *endColumn = range.lastColumn;
  *endRow = range.lastRow;
  *endSheet = range.lastSheet;
}

void DoRedisplay(SSContext* ctx) {
  // A request made from inside a pass must not start a second ssMainLoop, so it only leaves a
  // flag.
  if (DocFlag(ctx, docflag::kDisplayRunning) || DocFlag(ctx, docflag::kLoading)) {
    SetDocFlag(ctx, docflag::kRedisplayPending);
    return;
  }
  SetDocFlag(ctx, docflag::kDisplayRunning);
  // The destructor drops the running flag even when an exception leaves ssMainLoop; a flag left
  // set would turn each later request into a pending one.
  struct Clear {
    SSContext* ctx;
    ~Clear() { SetDocFlag(ctx, docflag::kDisplayRunning, false); }
  } clear{ctx};
  ssMainLoop(ctx);
}

MoxData SSMoxSetMoxObj(SSContext* ctx, MoxData value) {
  const int32_t* words = MoxObjPtr(value);
  if (words == nullptr) {
    ctx->macro.moxObjSet = 0;
    return 0;
  }
  // The two words are copied, so value itself is not kept.
  ctx->macro.moxObj[0] = words[0];
  ctx->macro.moxObj[1] = words[1];
  ctx->macro.moxObjSet = 1;
  return 0;
}

MoxData SSMoxGetMoxObj(SSContext* ctx) {
  // Nothing kept yet: there is no object to give.
  if (ctx->macro.moxObjSet == 0) return 0;
  // The words go in swapped, second before first.
  return WqTaskCreateMoxObject(THIMpid, ctx->macro.moxObj[1], ctx->macro.moxObj[0], 0);
}

namespace cmdentry {
MoxData DoRedisplay(SSContext* ctx, int32_t, const SSMoxArgs&) {
  gridwork::DoRedisplay(ctx);
  return 0;
}
MoxData SSMoxSetMoxObj(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  return gridwork::SSMoxSetMoxObj(ctx, args[1]);
}
MoxData SSMoxGetMoxObj(SSContext* ctx, int32_t, const SSMoxArgs&) {
  return gridwork::SSMoxGetMoxObj(ctx);
}
}  // namespace cmdentry

}  // namespace gridwork

extern "C" int MoxSSCalcGetCellRange(gridwork::SSContext* ctx, int32_t* startColumn,
                                     int32_t* startRow, int32_t* startSheet, int32_t* endColumn,
                                     int32_t* endRow, int32_t* endSheet) {
  const TaskId task = THIMpid;
  // The bounds are tested first because task indexes TaskInfo.
  if (task <= 0 || task >= WQ_MAX_TASKS || TaskInfo[task].in_use == 0 ||
      TaskInfo[task].app_type != WQ_APP_SPREADSHEET)
    return 0;
  if (ctx == nullptr) ctx = WqGetSSTaskInfo(DezoTopPidFromPid(task));
  if (ctx == nullptr) return 0;
  gridwork::ssCalcGetCellRange(ctx, startColumn, startRow, startSheet, endColumn, endRow, endSheet);
  // 1 says only that a sheet was found; with no cell in calculation the six outputs keep the
  // caller's values.
  return 1;
}
