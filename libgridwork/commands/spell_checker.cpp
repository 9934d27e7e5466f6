// The spelling checker's walk over a sheet's text cells (1314). The caller
// names the cell to start from on each call, so nothing is kept between
// calls: looking for the next, previous or current text leaves the window's
// current cell where it was; writing a corrected text stores it as text
// (never parsed, so a word that reads like a number stays a word); showing
// a cell makes it current and scrolls it into view.
#include <cstdio>
#include <string>

#include "commands/command_table.h"
#include "display/paint/display_pass.h"
#include "display/sheet_locks.h"
#include "formula/compiler/ref_parse.h"
#include "formula/compiler/ref_text.h"
#include "host/macro_values.h"
#include "host/tasks.h"
#include "host/texts.h"
#include "interaction/goto_moves.h"
#include "interaction/key_bindings.h"
#include "interaction/message_loop.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/messages/macro_errors.h"
#include "model/shared_strings.h"
#include "model/sheet_cells.h"
#include "model/ss_context.h"
#include "model/window_record.h"

namespace gridwork {
namespace {

enum SpellOperation { kNext = 1, kPrevious = 2, kUpdate = 3, kCurrent = 4, kShow = 5 };

constexpr int kTextBytes = 1025;  // what ssSpellGotoText writes at most

// Makes a cell current for the length of an operation and the saved one
// current again at its end, on every path.
class CurrentCellSwap {
 public:
  CurrentCellSwap(SSContext* ctx, SSCoord cell) : window_(ctx->curWin) {
    saved_ = window_->currentCell;
    window_->currentCell = cell;
  }
  ~CurrentCellSwap() { window_->currentCell = saved_; }
  CurrentCellSwap(const CurrentCellSwap&) = delete;
  CurrentCellSwap& operator=(const CurrentCellSwap&) = delete;
  SSCoord saved() const { return saved_; }

 private:
  SSWindowRec* window_;
  SSCoord saved_;
};

[[noreturn]] void SpellFailure(SSContext* ctx, const char* what) {
  SSMoxAbort(ctx, 1, XLT("Spell Checker:"), XLT(what));
}

}  // namespace

// Operations 1, 2 and 4 (direction 1, -1, 0): [text or "END", reference of
// the cell it was found in, or of the window's current cell].
MoxData SSSpellGetLabel(SSContext* ctx, SSCoord start, int direction) {
  const CurrentCellSwap swap(ctx, start);
  char text[kTextBytes] = {};
  if (ssSpellGotoText(ctx, text, direction) == 0) {
    ctx->curWin->currentCell = swap.saved();
    std::snprintf(text, sizeof text, "%s", "END");
  }
  MoxData out = WqMakeArray(2);
  out = WqAddStrToArray(out, 0, text);
  return WqAddStrToArray(out, 1, getstrcord(ctx, ctx->curWin->currentCell).c_str());
}
MoxData SSSpellGetNextLabel(SSContext* ctx, SSCoord start) {
  return SSSpellGetLabel(ctx, start, 1);
}
MoxData SSSpellGetPrevLabel(SSContext* ctx, SSCoord start) {
  return SSSpellGetLabel(ctx, start, -1);
}
MoxData SSSpellGetCurLabel(SSContext* ctx, SSCoord start) { return SSSpellGetLabel(ctx, start, 0); }

// Operation 3: the corrected text into the cell, as a text cell. A locked
// sheet or a protected cell refuses it, and the cell stays as it was.
MoxData SSSpellUpdtCell(SSContext* ctx, SSCoord cell, const char* text) {
  const CurrentCellSwap swap(ctx, cell);
  const SSRange range{cell.row, cell.row, cell.column, cell.sheet, cell.column, cell.sheet};
  if (ssCheckRngForSheetLock(ctx, &range)) ssMoxThrowSheetLockError(ctx, cell.sheet);
  if (IsProtected(ctx, &cell)) SpellFailure(ctx, "Cell is protected");
  const uint32_t shared = mkshared(ctx, text);
  if (PutCell(ctx, kPutCheckLimit, &cell, Kind(SSCellKind::kText), 0.0,
              static_cast<int32_t>(shared), 0, 1) == 0)
    SpellFailure(ctx, "Cell update failed");
  SetFlag(ctx, ctxflag::kDisplayWanted);
  if (WqSSFuncCallCounter(DezoMyPid()) == 0) {
    SetWinFlag(ctx->curWin, SSWinFlag::kFullRepaint);
    if (!TestFlag(ctx, ctxflag::kDisplayDisabled)) SSUpdateDisplay(ctx);
    SSRepost(ctx, 1);
  }
  return WqMakeStrData(-1, text);
}

// Operation 5: the cell becomes current and comes into view; its reference.
MoxData SSSpellUpdtScreen(SSContext* ctx, SSCoord cell) {
  ctx->curWin->currentCell = cell;
  CheckGoto(ctx, -9999);
  SSRepost(ctx, 1);
  return WqMakeStrData(-1, getstrcord(ctx, cell).c_str());
}

// 1314: [operation, reference of the starting cell, new text (3)].
MoxData SSMoxSpellCheckerUtil(SSContext* ctx, MoxData args) {
  const int32_t operation = WqIntFromArray(args, 0);
  if (operation < kNext || operation > kShow || ctx->curWin == nullptr) return 0;
  const std::string reference = WqStrPtrFromArray(args, 1);
  SSRange r{};
  if (PrsCell(ctx, reference.c_str(), &r) == 0)
    SSMoxAbort(ctx, 1, XLT("Invalid cell string passed"), nullptr);
  const SSCoord start{r.firstRow, r.firstColumn, r.firstSheet};
  switch (operation) {
    case kNext:
      return SSSpellGetNextLabel(ctx, start);
    case kPrevious:
      return SSSpellGetPrevLabel(ctx, start);
    case kCurrent:
      return SSSpellGetCurLabel(ctx, start);
    case kUpdate: {
      const std::string text = WqStrPtrFromArray(args, 2);
      return SSSpellUpdtCell(ctx, start, text.c_str());
    }
    default:
      return SSSpellUpdtScreen(ctx, start);
  }
}

namespace cmdentry {
MoxData SSMoxSpellCheckerUtil(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  return gridwork::SSMoxSpellCheckerUtil(ctx, args[1]);
}
}  // namespace cmdentry

}  // namespace gridwork
