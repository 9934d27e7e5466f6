// The go-to history, moves to a given cell and showing the target
// (goto_moves.h). The history is the document's array of 52-byte entries;
// the index names the entry last noted, and entries past it, left by going
// back, are overwritten as new moves are noted.
#include <algorithm>
#include <cstring>

#include "display/tabs/sheet_tabs.h"
#include "display/window_fit.h"
#include "formula/compiler/ref_text.h"
#include "interaction/dialog_pokes.h"
#include "interaction/goto_moves.h"
#include "interaction/scroll_steps.h"
#include "interaction/work_events.h"
#include "model/doc_globals.h"
#include "model/java_client/java_followups.h"
#include "model/java_client/java_notes.h"
#include "model/messages/message_numbers.h"
#include "model/messages/messages.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "model/zarray.h"
#include "views/named_views.h"
#include "views/view_spans.h"

namespace gridwork {
namespace {

// Records moves of the current cell, takes them back or repeats them, and brings the current cell
// into view. NoteGoto writes the entry after gotoPosition, GotoUndo restores that entry's starting
// cell and lowers the index, and GotoRedo repeats the entry at the index. GotoPlace and GotoScan
// note a move before making it. These share the window's currentCell, which CheckGoto then shows.
constexpr int32_t kDialogCurrentCell = 10301;

uint32_t History(SSContext* ctx) {
  return ctx->docGlobals ? static_cast<uint32_t>(ctx->docGlobals->handles[handle::kGotoHistory])
                         : 0;
}

// The target with each -1 replaced by the document's used bound.
SSCoord Resolve(SSContext* ctx, SSCoord c) {
  // The globals are used without a test: GotoPlace checks them first, and GotoRedo gets here only
  // with a non-zero history id, which needs them.
  const SSDocGlobals* g = ctx->docGlobals;
  if (c.row == -1) c.row = g->lastRow;
  if (c.column == -1) c.column = g->lastColumn;
  if (c.sheet == -1) c.sheet = g->highestSheet;
  return c;
}

void ShowIfOff(SSContext* ctx) {
  if (!CellOnScreen(ctx, &ctx->curWin->currentCell)) CheckGoto(ctx, -9999);
}

}  // namespace

// Must run before the current cell changes, as the entry takes its starting cell from there.
// Without a history array or a current window nothing is noted.
void NoteGoto(SSContext* ctx, int direction, int code, int32_t row, int16_t column, int16_t sheet) {
  const uint32_t id = History(ctx);
  if (id == 0 || !ctx->curWin) return;
  SSDocGlobals* g = ctx->docGlobals;
  int index = g->gotoPosition + 1;
  // With gotoPosition 19 the next index would be 20, so the oldest entry is taken out and the new
  // one goes to 19.
  if (index >= kGotoHistoryMax) {
    RmvElement(ctx, id, 0);
    index = kGotoHistoryMax - 1;
  }
  SSGotoEntry e{};
  e.from = ctx->curWin->currentCell;
  // The target is kept as given, -1 included, so a repeat resolves it against the used area of
  // that later moment. For scans it stays zero and is not read.
  if (code == gotocode::kPlace) e.target = SSCoord{row, column, sheet};
  e.direction = static_cast<uint8_t>(direction);
  e.code = static_cast<uint8_t>(code);
  // The entry keeps what fits of the search text; the text is always ended.
  const char* text = ctx->ui.searchText;
  const size_t n = strnlen(text, sizeof e.text - 1);
  std::memcpy(e.text, text, n);
  e.text[n] = '\0';
  zWriteArray(ctx, id, index, &e);
  g->gotoPosition = static_cast<int16_t>(index);
}

int GotoUndo(SSContext* ctx, int32_t) {
  const uint32_t id = History(ctx);
  if (!ctx->curWin || id == 0) return 0;
  SSDocGlobals* g = ctx->docGlobals;
  if (g->gotoPosition < 0) {
    bell(ctx);
    return 0;
  }
  SSGotoEntry e{};
  zReadArray(ctx, id, nullptr, g->gotoPosition, &e);
  // The entry itself stays in the array. With gotoPosition 2, undo restores entry 2's starting
  // cell and leaves the index at 1, and the next noted move overwrites entry 2.
  --g->gotoPosition;
  ctx->curWin->currentCell = e.from;
  ShowIfOff(ctx);
  return 0;
}

int GotoRedo(SSContext* ctx, int32_t) {
  const uint32_t id = History(ctx);
  if (!ctx->curWin || id == 0) return 0;
  SSDocGlobals* g = ctx->docGlobals;
  // An index of -1 refuses only when the array is empty too. After everything has been undone the
  // entries are still there, and entry 0 is repeated.
  if (g->gotoPosition < 0 && zSizeArray(ctx, id) == 0) {
    bellmsg(ctx, kMsgNoPreviousGoto);
    return 0;
  }
  SSGotoEntry e{};
  zReadArray(ctx, id, nullptr, std::max<int>(g->gotoPosition, 0), &e);
  // The text must be back before GotoScan runs, since a text scan reads it from ui.searchText and
  // notes it again.
  std::memcpy(ctx->ui.searchText, e.text, sizeof e.text);
  if (e.code == gotocode::kPlace)
    ctx->curWin->currentCell = Resolve(ctx, e.target);
  else if (GotoScan(ctx, e.direction, e.code) == 0)
    infomsg(ctx, kMsgNothingFound);
  ShowIfOff(ctx);
  return 0;
}

// Each refusal returns 1 before anything is noted or moved.
int GotoPlace(SSContext* ctx, int32_t row, int16_t column, int16_t sheet, int force) {
  SSWindowRec* w = ctx->curWin;
  if (!w || !ctx->docGlobals) return 1;
  const SSCoord target = Resolve(ctx, SSCoord{row, column, sheet});
  if (!force) {
    SSView* view = ssWindowViewPtr(ctx);
    if (!view) return 1;
    // Title rows and columns count as shown even when they lie outside the scrolled part.
    const bool rowShown = RowVisible(ctx, target.row, view) || IsTitleRow(ctx, target.row, view);
    const bool colShown =
        ColVisible(ctx, target.column, view) || IsTitleCol(ctx, target.column, view);
    if (!rowShown || !colShown) return 1;
  }
  NoteGoto(ctx, 0, gotocode::kPlace, row, column, sheet);
  const SSCoord kept = w->currentCell;
  w->currentCell = target;
  ShowIfOff(ctx);
  // Read again because showing the target can load another view, and CheckGoto likewise rereads
  // curWin after LoadView.
  w = ctx->curWin;
  // While edit.winNumber is set the target is only brought into view; the current cell goes back
  // to where it was and the dialogs are not told.
  if (ctx->edit.winNumber != 0) {
    w->currentCell = kept;
  } else {
    char text[256];
    getfullstrcord(ctx, text, sizeof text, w->currentCell);
    ssPokeDialogs(ctx, kDialogCurrentCell, text);
  }
  SetFlag(ctx, ctxflag::kDisplayWanted);
  return 0;
}

void CheckGoto(SSContext* ctx, int) {
  SSWindowRec* w = ctx->curWin;
  if (!w) return;
  if (w->currentCell.sheet != w->sheetShown) {
    // The cell is saved and written back because loading the view can change the window's current
    // cell.
    const SSCoord kept = w->currentCell;
    LoadView(ctx, "", kept.sheet);
    w = ctx->curWin;
    SSPlatesDisplayIsOutOfDate(ctx, w->hostWindow);
    w->currentCell = kept;
    if (ssInJavaMode(ctx)) SSJVSetCurview(ctx);
    SetFlag(ctx, ctxflag::kDisplayWanted);
    return;
  }
  if (CellOnScreen(ctx, &w->currentCell)) return;
  SetWinFlag(w, SSWinFlag::kFullRepaint);
  SetFlag(ctx, ctxflag::kDisplayWanted);
  SetTopLeft(ctx);
}

int SSMemBlockInfo(SSContext*) { return 0; }

}  // namespace gridwork
