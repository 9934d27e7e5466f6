// The manual page-break commands: the list of a view's breaks (1021), set
// from a list of whole rows and columns (1146), cleared (1147), selected
// (1200), the show-page-breaks option toggled (1066); and 1112, which does
// nothing (formula listings go through the print command). A view's breaks
// are whole-row breaks kept as the row, whole-column ones as the one's
// complement of the column. Setting and clearing change every view that
// follows page breaks, and close the undo step before them: they cannot be
// undone.
#include <string>

#include "commands/command_table.h"
#include "formula/command_prompt.h"
#include "formula/compiler/ref_parse.h"
#include "formula/compiler/ref_text.h"
#include "host/macro_values.h"
#include "host/texts.h"
#include "interaction/dialog_pokes.h"
#include "interaction/page_breaks.h"
#include "interaction/selection_special.h"
#include "model/doc_globals.h"
#include "model/java_client/java_notes.h"
#include "model/messages/macro_errors.h"
#include "model/messages/message_numbers.h"
#include "model/ss_context.h"
#include "model/undo/undo_journal.h"
#include "model/view_record.h"
#include "model/window_flags.h"
#include "model/window_record.h"
#include "model/zarray.h"
#include "views/named_views.h"
#include "views/view_spans.h"

namespace gridwork {
namespace {

constexpr size_t kListMax = 2000;
constexpr int kBreaksVariable = 14;  // the Java client's "view has no manual breaks"

bool BreaksShown(const SSContext* ctx) {
  return (ctx->docGlobals->options & docopt::kShowPageBreaks) != 0;
}

void EmptyUndo(SSContext* ctx) {
  UndoStart(ctx, 0);
  UndoEnd(ctx);
}

int32_t BreakCount(SSContext* ctx, const SSView* view) {
  return view && view->pageBreaks != 0 ? zSizeArray(ctx, static_cast<uint32_t>(view->pageBreaks))
                                       : 0;
}

// Every window that shows the current window's view is drawn afresh.
void RedrawViewWindows(SSContext* ctx) {
  const int32_t view = ctx->curWin ? ctx->curWin->view : 0;
  for (int i = 0; i < ctx->winCount; ++i)
    if (ctx->windows[i].view == view) SetWinFlag(&ctx->windows[i], SSWinFlag::kFullRepaint);
}

std::string TextOf(MoxData value) {
  if (value != 0 && WqIsArray(value)) value = WqArrayElement(value, 0);
  return value != 0 && WqIsString(value) ? WqStrPtrFromDataPtr(value) : "";
}

// The view a name selects (with an optional sheet prefix), the current
// window's without one.
const SSView* NamedView(SSContext* ctx, MoxData argument) {
  if (argument == 0 || !WqIsString(argument)) return ssCurViewPtr(ctx);
  const std::string text = WqStrPtrFromDataPtr(argument);
  int length = 0;
  int16_t sheet = ctx->curWin ? ctx->curWin->currentCell.sheet : 0;
  if (!IsPlatePrefix(ctx, text.c_str(), &length, &sheet)) length = 0;
  const int index = GetView(ctx, text.c_str() + length, sheet);
  const SSView* view = index < 0 ? nullptr : ssViewOf(ctx, ssViewIdAt(ctx, index, false));
  if (!view) SSMoxAbort(ctx, kMsgMacroFailed, text.c_str(), XLT("Unknow view name"));
  return view;
}

MoxData SSMoxPageBreakList(SSContext* ctx, MoxData argument) {
  const SSView* view = NamedView(ctx, argument);
  std::string list;
  const int32_t count = BreakCount(ctx, view);
  for (int32_t i = 0; i < count; ++i) {
    const int32_t v = zReadArray(ctx, static_cast<uint32_t>(view->pageBreaks), nullptr, i, nullptr);
    const std::string item =
        v >= 0 ? getrowstr(ctx, v, kRowPlain) : getcolstr(ctx, static_cast<int16_t>(-v - 1));
    const size_t added = item.size() + (list.empty() ? 0 : 1);
    if (list.size() + added > kListMax) break;
    if (!list.empty()) list += ',';
    list += item;
  }
  return WqAddStrToArray(WqMakeArray(0), 0, list.c_str());
}

void SSMoxSetPageBrks(SSContext* ctx, MoxData argument) {
  const std::string text = TextOf(argument);
  const int kind = static_cast<int>(SSPromptKind::kSpans);
  if (const int32_t msg = VfyPrompt(ctx, kind, text.c_str(), 0); msg != 0)
    SSMoxAbort(ctx, msg, text.c_str(), nullptr);
  SSRange range{};
  SetRstPageBrks(ctx, 1, &range, kPageBrkClear);
  int position = 0;
  while (ReadPrompt(ctx, kind, text.c_str(), &range, &position) == kPromptItem)
    SetRstPageBrks(ctx, 2, &range, kPageBrkSet);
  SetRstPageBrks(ctx, 3, &range, kPageBrkSet);
  if (BreaksShown(ctx)) {
    SetFlag(ctx, ctxflag::kPageBreaksChanged);
    SetFlag(ctx, ctxflag::kDisplayWanted);
    RedrawViewWindows(ctx);
  }
  if (ssInJavaMode(ctx))
    SSJVSetVariable(ctx, kBreaksVariable, BreakCount(ctx, ssCurViewPtr(ctx)) == 0 ? 1 : 0);
  EmptyUndo(ctx);
}

void SSMoxClearPageBrks(SSContext* ctx) {
  const SSRange none{};
  SetRstPageBrks(ctx, 1, &none, kPageBrkClear);
  if (BreaksShown(ctx)) {
    SSGetPageBreaks(ctx, 1, 1, 0, 0);
    SSJVUpdatePageBreaks(ctx);
    RedrawViewWindows(ctx);
    SetFlag(ctx, ctxflag::kDisplayWanted);
  }
  if (ssInJavaMode(ctx)) SSJVSetVariable(ctx, kBreaksVariable, 0);
  EmptyUndo(ctx);
}

void SSMoxSelectPageBrks(SSContext* ctx) {
  MarkPageBrk(ctx);
  ssPokeMarks(ctx);
}

void SSMoxPageBreaksToggle(SSContext* ctx) {
  ctx->docGlobals->options ^= docopt::kShowPageBreaks;
  SetFlag(ctx, ctxflag::kPageBreaksChanged);
  if (ctx->curWin) ctx->curWin->pageOfCurrentCell[0] = ctx->curWin->pageOfCurrentCell[1] = -1;
  for (int i = 0; i < ctx->winCount; ++i) SetWinFlag(&ctx->windows[i], SSWinFlag::kFullRepaint);
  SetFlag(ctx, ctxflag::kDisplayWanted);
  EmptyUndo(ctx);
}

}  // namespace

namespace cmdentry {

MoxData SSMoxPageBreakList(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  return gridwork::SSMoxPageBreakList(ctx, args[1]);
}
MoxData SSMoxSetPageBrks(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  gridwork::SSMoxSetPageBrks(ctx, args[1]);
  return 0;
}
MoxData SSMoxClearPageBrks(SSContext* ctx, int32_t, const SSMoxArgs&) {
  gridwork::SSMoxClearPageBrks(ctx);
  return 0;
}
MoxData SSMoxSelectPageBrks(SSContext* ctx, int32_t, const SSMoxArgs&) {
  gridwork::SSMoxSelectPageBrks(ctx);
  return 0;
}
MoxData SSMoxPageBreaksToggle(SSContext* ctx, int32_t, const SSMoxArgs&) {
  gridwork::SSMoxPageBreaksToggle(ctx);
  return 0;
}
MoxData SSMoxPrintFormulas(SSContext*, int32_t, const SSMoxArgs&) { return 0; }

}  // namespace cmdentry
}  // namespace gridwork
