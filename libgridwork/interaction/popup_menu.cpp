// The sheet's popup menu (built for the host's menu service when the user
// asks for it), the document path of the calling task's sheet, and the
// cell store of the macro commands that put a text into a referenced cell.
#include "interaction/popup_menu.h"

#include <cstring>
#include <string>
#include <vector>

#include "display/sheet_locks.h"
#include "formula/compiler/ref_parse.h"
#include "formula/typed_input.h"
#include "host/memory.h"
#include "host/menus.h"
#include "host/tasks.h"
#include "host/texts.h"
#include "interaction/goto_moves.h"
#include "model/doc_globals.h"
#include "model/doc_names.h"
#include "model/instance_registry.h"
#include "model/selection_marks.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "model/zarray.h"
#include "restructure/transfers.h"

namespace gridwork {
namespace {

// Builds the popup menu in two steps and hosts two unrelated entry points. ssPopupItems chooses
// label and macro pairs from the clip state and the marks; SSSetRmInfo turns them into four
// parallel arrays for xmSetRmInfo, with each string duplicated by ProcessCopy, which gives null
// when its allocation fails. Both exports find their sheet through the top process of the calling
// one. SSMoxDoPutCell shares none of this: it lends the window's current cell to LoadCell for one
// entry.
char* ProcessCopy(const char* text) {
  const size_t n = std::strlen(text) + 1;
  auto* copy = static_cast<char*>(TrueMalloc(n));
  if (copy) std::memcpy(copy, text, n);
  return copy;
}

}  // namespace

std::vector<SSPopupItem> ssPopupItems(SSContext* ctx) {
  // The items point at string literals, so they stay valid after the vector is gone.
  std::vector<SSPopupItem> items = {
      {"Cut", "SS_MOVE_DLG@"}, {"Copy", "SS_COPY_DLG@"}, {"Paste", "SS_PASTE_ALL_DLG@"}};
  // At most one of the two entries is added, and both run the same macro. The menu thus has five
  // to eight items: three, none or one here, two more, and none or two for the selection.
  if (ssPasteSpecialAllowed(ctx))
    items.push_back({"Paste Special...", "SS_PASTE_SPECIAL_DLG@"});
  else if (!ctx->docGlobals || ctx->docGlobals->clipState != copymode::kCut)
    items.push_back({"Paste Values Only", "SS_PASTE_SPECIAL_DLG@"});
  items.push_back({"Numbers... ", "SS_NUMBERS_DLG@"});
  items.push_back({"Character Settings... ", "SS_TYPESTYLE_SELECTED@"});
  // With no mark or several, no insert or delete pair is offered.
  if (InfoMarks(ctx, 0) == 1) {
    switch (MarkType(ctx, 0)) {
      case 3:
        items.push_back({"Insert Rows...", "SS_INSERT_ROWS_DLG@"});
        items.push_back({"Delete Rows...", "SS_DELETE_ROWS_DLG@"});
        break;
      case 2:
        items.push_back({"Insert Columns...", "SS_INSERT_COLS_DLG@"});
        items.push_back({"Delete Columns...", "SS_DELETE_COLS_DLG@"});
        break;
      case 1:
        items.push_back({"Insert Cells...", "SS_INSERT_CELLS_DLG@"});
        items.push_back({"Delete Cells...", "SS_DELETE_CELLS_DLG@"});
        break;
      default:
        break;
    }
  }
  return items;
}

int SSMoxDoPutCell(SSContext* ctx, const char* cellText, const char* text, int stay,
                   int /*unused*/) {
  SSRange r{};
  // The reference is parsed before anything moves, so a failure leaves the cursor and the cells as
  // they were. A missing window gives the same 20580.
  if (!ctx->curWin || PrsCell(ctx, cellText, &r) == 0) return 20580;
  if (stay == 0) GotoPlace(ctx, r.firstRow, r.firstColumn, r.firstSheet, 0);
  // Saved after the optional GotoPlace, so restoring it later does not undo that move.
  const SSCoord saved = ctx->curWin->currentCell;
  // LoadCell takes no cell argument, so the target is made the current cell while it runs.
  ctx->curWin->currentCell = SSCoord{r.firstRow, r.firstColumn, r.firstSheet};
  LoadCell(ctx, text);
  AddBackToEmpt(ctx);
  ctx->curWin->currentCell = saved;
  return 0;
}

}  // namespace gridwork

using namespace gridwork;

extern "C" int SSSetRmInfo(void* menu) {
  SSContext* ctx = ::WqGetSSTaskInfo(DezoTopPidFromPid(DezoMyPid()));
  if (!ctx || !ctx->curWin) return 0;
  WqSetMeAsActiveTask();
  // The lock test comes before any allocation, and its non-zero result goes back unchanged.
  if (const int locked = isSheetLocked(ctx, ctx->curWin->currentCell.sheet)) return locked;
  const std::vector<SSPopupItem> items = ssPopupItems(ctx);
  const size_t n = items.size();
  // The four arrays run in parallel: index i describes the same item in each. The count is at
  // least five, so no size is zero.
  auto** labels = static_cast<char**>(TrueMalloc(n * sizeof(char*)));
  auto** macros = static_cast<char**>(TrueMalloc(n * sizeof(char*)));
  auto* zeros = static_cast<int32_t*>(TrueMalloc(n * sizeof(int32_t)));
  auto* enabled = static_cast<int32_t*>(TrueMalloc(n * sizeof(int32_t)));
  // One failed array gives up the whole menu.
  if (!labels || !macros || !zeros || !enabled) {
    TrueFree(labels), TrueFree(macros), TrueFree(zeros), TrueFree(enabled);
    return 0;
  }
  for (size_t i = 0; i < n; ++i) {
    // Only the label goes through XLT; the macro name is passed on as it stands.
    labels[i] = ProcessCopy(XLT(items[i].label));
    macros[i] = ProcessCopy(items[i].macro);
    zeros[i] = 0;
    enabled[i] = 1;
  }
  WqSetMeAsActiveTask();
  ctx->ui.macroLaunchWin = ctx->curWin->hostWindow;
  // Arrays and strings leave with this call and are not freed here afterwards.
  return xmSetRmInfo(menu, static_cast<int32_t>(n), labels, macros, zeros, enabled);
}

extern "C" const char* GetSSPathname(void) {
  SSContext* ctx = ::WqGetSSTaskInfo(DezoTopPidFromPid(DezoMyPid()));
  // The caller gets the pointer ssDocText returns, not a copy made here. Unlike SSSetRmInfo, this
  // needs no current window.
  return ctx ? ssDocText(ctx, textbuf::kFullPath) : nullptr;
}
