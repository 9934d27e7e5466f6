// Column width, row height and grid commands of macros (width_commands.h).
#include "commands/width_commands.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "commands/command_table.h"
#include "display/column_widths.h"
#include "display/row_col_sizes.h"
#include "formula/command_prompt.h"
#include "formula/compiler/ref_parse.h"
#include "formula/range_lists.h"
#include "host/texts.h"
#include "host/x11.h"
#include "interaction/edit_line/edit_strip.h"
#include "model/doc_globals.h"
#include "model/java_client/java_notes.h"
#include "model/messages/macro_errors.h"
#include "model/messages/message_numbers.h"
#include "model/preferences.h"
#include "model/ss_context.h"
#include "model/undo/undo_journal.h"
#include "model/view_record.h"
#include "model/window_flags.h"
#include "model/window_record.h"
#include "objects/object_geometry.h"
#include "views/doc_position_cache.h"
#include "views/named_views.h"
#include "views/view_spans.h"

namespace gridwork {

namespace {

// Longest argument text, in bytes, that elementText hands on; anything beyond it is dropped
// without an error.
constexpr size_t kTextMax = 1025;
constexpr int kMinHeight = 6;
constexpr int kMaxHeight = 200;
constexpr int kDefaultHeight = 14;

// Gives an empty string when args is no array or the element is missing, not a string or without
// characters, so callers need no null tests of their own.
std::string elementText(MoxData args, int i) {
  const MoxData e = WqIsArray(args) ? WqArrayElement(args, i) : 0;
  if (e == 0 || !WqIsString(e)) return {};
  const char* s = WqStrPtrFromDataPtr(e);
  return s ? std::string(s).substr(0, kTextMax) : std::string();
}

// A bare value counts as element 0: for args holding just 12, index 0 gives 12 and index 1 gives
// 0. An absent element also reads as 0, so use elementPresent where the two must be told apart.
int32_t elementInt(MoxData args, int i) {
  const MoxData e = WqIsArray(args) ? WqArrayElement(args, i) : (i == 0 ? args : 0);
  return e != 0 ? WqIntFromDataPtr(e) : 0;
}

// Checks the index against the array size before fetching, so an argument left off the end counts
// as absent.
bool elementPresent(MoxData args, int i) {
  return WqIsArray(args) && i < WqArraySize(args) && WqArrayElement(args, i) != 0;
}

// Sixteen bytes hold the longest result, "-2147483648", with its terminator.
std::string decimal(int32_t n) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", n);
  return text;
}

// Opens and closes a journal with nothing in between; the commands call it after their changes are
// made, so those changes are not recorded in it.
void emptyUndo(SSContext* ctx) {
  UndoStart(ctx, SSUndoKind::kNone);
  UndoEnd(ctx);
}

// VfyPrompt gives 0 for a good text, else the number of the message to raise. Callers go on to use
// the text without a test, relying on SSMoxAbort not to return.
void checkText(SSContext* ctx, SSPromptKind kind, const std::string& text) {
  if (const int32_t msg = VfyPrompt(ctx, static_cast<int>(kind), text.c_str(), 0); msg != 0)
    SSMoxAbort(ctx, msg, text.c_str(), nullptr);
}

uint32_t currentViewId(SSContext* ctx) {
  return ctx->curWin != nullptr ? static_cast<uint32_t>(ctx->curWin->view) : 0;
}

void repaintAll(SSContext* ctx) {
  for (int i = 0; i < ctx->winCount; ++i) SetWinFlag(&ctx->windows[i], SSWinFlag::kFullRepaint);
}

// The columns (rows) of a reference after ssVfyRange; a whole-rows
// (whole-columns) reference spans every column (row).
void columnsOf(const SSRange& r, int* first, int* last) {
  *first = r.firstColumn;
  *last = r.lastColumn < 0 ? kMaxViewColumn : std::min<int>(r.lastColumn, kMaxViewColumn);
}
void rowsOf(const SSRange& r, int32_t* first, int32_t* last) {
  *first = r.firstRow;
  *last = r.lastRow < 0 ? kMaxViewRow : std::min(r.lastRow, kMaxViewRow);
}

// Rows of the sheets kept follow the widths when automatic row heights are on.
void resizeRowsAfterWidths(SSContext* ctx, int firstSheet, int lastSheet) {
  // Callers start with 255 and -1 and widen the span for each range read, so first > last means
  // that no range was read.
  if (!SSAutoResizeRows || firstSheet > lastSheet) return;
  const SSRange rows{
      0, kMaxViewRow, 0, static_cast<int16_t>(firstSheet), 0, static_cast<int16_t>(lastSheet)};
  AutoResizeRows(ctx, &rows);
  SetFlag(ctx, ctxflag::kRowHeightsChanged);
}

// Does nothing when there is no current window or its view id finds no view.
void touchCurrentView(SSContext* ctx, SSRange* last) {
  if (SSView* v = ssViewOf(ctx, currentViewId(ctx))) ssTouchDocPositionFlags(ctx, v, last);
}

// The view of a 1267 query's view text: the sheet's named (or default) view.
uint32_t namedView(SSContext* ctx, const std::string& text) {
  int length = 0;
  int16_t sheet = 0;
  // Without a sheet prefix both outputs are reset, so the whole text is taken as a name on sheet
  // 0.
  if (!IsPlatePrefix(ctx, text.c_str(), &length, &sheet)) length = 0, sheet = 0;
  const int i = GetView(ctx, text.c_str() + length, sheet);
  // A negative index means no view has that name; the next line needs a real index, so the command
  // has to end here.
  if (i < 0) SSMoxAbort(ctx, kMsgMacroFailed, text.c_str(), XLT("Unknow view name"));
  return ssViewIdAt(ctx, i, false);
}

// The size queries answer with a one-element array, even though the result is a single number.
MoxData one(int32_t value) { return WqAddIntToArray(WqMakeArray(1), 0, value); }

// The window flag records the hidden state, so every reader and writer here inverts it.
bool addressShown(const SSWindowRec* w) { return !WinFlag(w, SSWinFlag::kHeadersHidden); }

// The current window must exist; both callers test for it first.
void setAddressBox(SSContext* ctx, bool show) {
  SSWindowRec* w = ctx->curWin;
  // Read before the flag is changed, because the rebuild below is given both the old and the new
  // state.
  const int before = addressShown(w) ? 1 : 0;
  SetWinFlag(w, SSWinFlag::kHeadersHidden, !show);
  const int edit = TestFlag(ctx, ctxflag::kEditWindowShown) ? 1 : 0;
  ssReBuildMainWindow(ctx, w, edit, edit, before, show ? 1 : 0,
                      w->hostWindow > 0 ? WqWindowHasPlates(w->hostWindow) : 0,
                      WinFlag(w, SSWinFlag::kTabsHidden) ? 0 : 1, 1);
  if (ssInJavaMode(ctx)) {
    SSJVSetVariable(ctx, 3, show ? 1 : 0);
    SSJVSetVariable(ctx, 2, show ? 1 : 0);
  }
}

// Never gives 0: a preference of 0 becomes 1, otherwise SSMoxGridToggle could not turn the grid
// on.
int16_t preferredStyle(SSContext* ctx) {
  SSGetProfileInfo(ctx);
  return SSGridStyle != 0 ? SSGridStyle : 1;
}

}  // namespace

MoxData SSMoxGetColWidth(SSContext* ctx, MoxData args) {
  return one(
      SSGetColWidths(ctx, static_cast<int32_t>(currentViewId(ctx)), elementText(args, 0).c_str()));
}

MoxData SSMoxGetRowHeight(SSContext* ctx, MoxData args) {
  return one(SSGetRowHeights(ctx, static_cast<int32_t>(currentViewId(ctx)),
                             elementText(args, 0).c_str(), elementInt(args, 1) != 0));
}

MoxData SSMoxViewGetColWidth(SSContext* ctx, MoxData args) {
  const std::string text = elementText(args, 0);
  const uint32_t view = namedView(ctx, elementText(args, 1));
  return one(SSGetColWidths(ctx, static_cast<int32_t>(view), text.c_str()));
}

// The view text is element 2 here, not 1 as for widths, because element 1 holds the flag passed on
// to SSGetRowHeights.
MoxData SSMoxViewGetRowHeight(SSContext* ctx, MoxData args) {
  const std::string text = elementText(args, 0);
  const uint32_t view = namedView(ctx, elementText(args, 2));
  return one(
      SSGetRowHeights(ctx, static_cast<int32_t>(view), text.c_str(), elementInt(args, 1) != 0));
}

void SSMoxSetColWidth(SSContext* ctx, MoxData args) {
  const std::string text = elementText(args, 0);
  checkText(ctx, SSPromptKind::kArea, text);
  int32_t width = elementInt(args, 1);
  const bool bestFit = elementInt(args, 2) != 0;
  // 255 is kept as the reset value that SSMoxResetColWidths also writes, so an explicit width may
  // be at most 254. Best fit ignores the given number, so it is not checked then.
  if (!bestFit && width >= 255) SSMoxAbort(ctx, kMsgBadColWidth, decimal(width).c_str(), nullptr);
  // Zero, a negative number or a missing width resets the columns instead of failing.
  if (width <= 0) width = 255;
  SetFlag(ctx, ctxflag::kViewNamesChanged);
  // An empty sheet span that each range widens: ranges on sheets 2 to 3 and then on sheet 1 give 1
  // to 3.
  int firstSheet = 255, lastSheet = -1;
  SSRange r{};
  int position = 0;
  // The text may list several ranges; position carries the reading place from one call to the
  // next, and any result other than kPromptItem ends the loop.
  while (ReadPrompt(ctx, static_cast<int>(SSPromptKind::kArea), text.c_str(), &r, &position) ==
         kPromptItem) {
    ssVfyRange(ctx, &r);
    int first = 0, last = 0;
    columnsOf(r, &first, &last);
    // Best fit is worked out for each column on each sheet, so the same column can end up with
    // different widths on different sheets.
    for (int s = r.firstSheet; s <= r.lastSheet; ++s)
      for (int c = first; c <= last; ++c)
        SetColWidth(ctx, c, bestFit ? GetBestColWidth(ctx, c, s) : width, s);
    firstSheet = std::min<int>(firstSheet, r.firstSheet);
    lastSheet = std::max<int>(lastSheet, r.lastSheet);
  }
  SetFlag(ctx, ctxflag::kDisplayWanted);
  for (int i = 0; i < ctx->winCount; ++i) {
    const SSView* v = ssViewOf(ctx, static_cast<uint32_t>(ctx->windows[i].view));
    if (v && (v->viewFlags & kPropagateWidths))
      SetWinFlag(&ctx->windows[i], SSWinFlag::kFullRepaint);
  }
  // Has to follow the width loop, since the automatic row heights depend on the new widths.
  resizeRowsAfterWidths(ctx, firstSheet, lastSheet);
  SSResetViewWinDocLoc(ctx);
  touchCurrentView(ctx, &r);
  emptyUndo(ctx);
}

void SSMoxSetRowHeight(SSContext* ctx, MoxData args) {
  const std::string text = elementText(args, 0);
  checkText(ctx, SSPromptKind::kArea, text);
  int32_t height = elementInt(args, 1);
  // Replaced before the range check, so 0 or a missing height gives 14, while 5 and 201 are
  // refused and 6 and 200 accepted.
  if (height <= 0) height = kDefaultHeight;
  // With a true third argument each row gets its own standard height; the given height is then
  // neither checked nor used.
  const bool standard = elementPresent(args, 2) && WqBoolFromArray(args, 2) != 0;
  if (!standard && (height < kMinHeight || height > kMaxHeight)) {
    char message[128];
    std::snprintf(message, sizeof message, "%s %d %s %d", XLT2("ssmox.c-[1]", "Valid heights are "),
                  kMinHeight, XLT2("ssmox.c-[2]", "to"), kMaxHeight);
    SSMoxAbort(ctx, kMsgMacroFailed, decimal(height).c_str(), message);
  }
  SetFlag(ctx, ctxflag::kViewNamesChanged);
  SSRange r{};
  int position = 0;
  while (ReadPrompt(ctx, static_cast<int>(SSPromptKind::kArea), text.c_str(), &r, &position) ==
         kPromptItem) {
    // Taken from the range as read, before ssVfyRange receives it by pointer and can change the -1
    // that marks whole columns.
    const bool wholeColumns = r.firstRow == -1 || (r.firstRow == 0 && r.lastRow >= kMaxViewRow);
    ssVfyRange(ctx, &r);
    int32_t first = 0, last = 0;
    rowsOf(r, &first, &last);
    for (int s = r.firstSheet; s <= r.lastSheet; ++s) {
      // One call per sheet sets all rows, sparing a loop up to kMaxViewRow. Standard heights still
      // go row by row, because GetStandardHeight is asked for each row.
      if (wholeColumns && !standard) {
        ssChangeAllRowHeights(ctx, s, currentViewId(ctx), height);
        continue;
      }
      // The last argument tells a height that was asked for (1) from a standard one (0).
      for (int32_t row = first; row <= last; ++row)
        SetRowHeight(ctx, row, row, s, standard ? GetStandardHeight(ctx, row, s) : height,
                     standard ? 0 : 1);
    }
  }
  emptyUndo(ctx);
  touchCurrentView(ctx, &r);
  SetFlag(ctx, ctxflag::kDisplayWanted);
  for (int i = 0; i < ctx->winCount; ++i) SetWinFlag(&ctx->windows[i], SSWinFlag::kRefit);
}

void SSMoxResetColWidths(SSContext* ctx, MoxData args) {
  const std::string text = elementText(args, 0);
  checkText(ctx, SSPromptKind::kColumns, text);
  int firstSheet = 255, lastSheet = -1;
  SSRange r{};
  int position = 0;
  while (ReadPrompt(ctx, static_cast<int>(SSPromptKind::kColumns), text.c_str(), &r, &position) ==
         kPromptItem) {
    ssVfyRange(ctx, &r);
    int first = 0, last = 0;
    columnsOf(r, &first, &last);
    // Writes 255, the same value SSMoxSetColWidth uses for a width of 0 or less.
    for (int s = r.firstSheet; s <= r.lastSheet; ++s)
      for (int c = first; c <= last; ++c) SetColWidth(ctx, c, 255, s);
    firstSheet = std::min<int>(firstSheet, r.firstSheet);
    lastSheet = std::max<int>(lastSheet, r.lastSheet);
  }
  SetFlag(ctx, ctxflag::kDisplayWanted);
  const uint32_t view = currentViewId(ctx);
  for (int i = 0; i < ctx->winCount; ++i)
    if (static_cast<uint32_t>(ctx->windows[i].view) == view)
      SetWinFlag(&ctx->windows[i], SSWinFlag::kFullRepaint);
  resizeRowsAfterWidths(ctx, firstSheet, lastSheet);
  SSResetViewWinDocLoc(ctx);
  emptyUndo(ctx);
}

void SSMoxSetGlobalColWidth(SSContext* ctx, MoxData args) {
  const int32_t width = elementInt(args, 0);
  // Unlike SSMoxSetColWidth, 0 is refused here: the global width has no reset value.
  if (width < 1 || width > kMaxColWidth)
    SSMoxAbort(ctx, kMsgBadColWidth, decimal(width).c_str(), nullptr);
  GlblColWidth(ctx, width);
  repaintAll(ctx);
  SetFlag(ctx, ctxflag::kDisplayWanted);
}

void SSMoxSetGridLines(SSContext* ctx, MoxData args) {
  SSDocGlobals* g = ctx->docGlobals;
  SSGetProfileInfo(ctx);
  const int32_t mode = elementInt(args, 0);
  // Mode 2 takes the preferred style as it is, even 0, and repaints only on a change. Mode 1 turns
  // the grid on, any other mode off: with a preference of 3, mode 1 gives 3; with a preference of
  // 0 it gives 1.
  if (mode == 2) {
    if (g->gridStyle != SSGridStyle) {
      g->gridStyle = SSGridStyle;
      repaintAll(ctx);
    }
  } else {
    g->gridStyle = mode == 1 ? (SSGridStyle != 0 ? SSGridStyle : 1) : 0;
    repaintAll(ctx);
  }
  SetFlag(ctx, ctxflag::kDisplayWanted);
  if (ssInJavaMode(ctx)) SSJVSetVariable(ctx, 1, g->gridStyle);
}

void SSMoxGridToggle(SSContext* ctx) {
  SSDocGlobals* g = ctx->docGlobals;
  g->gridStyle = g->gridStyle != 0 ? 0 : preferredStyle(ctx);
  SetFlag(ctx, ctxflag::kViewNamesChanged);
  // In Java mode the client is told the new style and the command ends, without asking for a
  // display or repaint here.
  if (ssInJavaMode(ctx)) {
    SSJVSetVariable(ctx, 1, g->gridStyle);
    return;
  }
  SetFlag(ctx, ctxflag::kDisplayWanted);
  repaintAll(ctx);
}

void SSMoxGridAddrToggle(SSContext* ctx) {
  if (!ctx->curWin) return;
  setAddressBox(ctx, !addressShown(ctx->curWin));
  emptyUndo(ctx);
}

// Despite the name, a nonzero argument shows the headers and 0 hides them. When the window is
// already in that state nothing is rebuilt.
void SSMoxSetNoGridAddr(SSContext* ctx, MoxData args) {
  const bool show = elementInt(args, 0) != 0;
  if (!ctx->curWin || addressShown(ctx->curWin) == show) return;
  setAddressBox(ctx, show);
}

// The setting is a global, not part of the context, so it holds for every document;
// resizeRowsAfterWidths reads it after each width change.
void SSMoxSetAutoResizeRows(SSContext*, MoxData args) {
  SSAutoResizeRows = elementInt(args, 0) != 0 ? 1 : 0;
}
void SSMoxSetOpenCellForRanges(SSContext*, MoxData args) {
  SSUseOpenCellForRanges = elementInt(args, 0) != 0 ? 1 : 0;
}
// Keeps the number itself, cut to 16 bits, where the two settings above are reduced to 0 or 1.
void SSMoxSetChartNavigate(SSContext*, MoxData args) {
  chartNavigate = static_cast<int16_t>(elementInt(args, 0));
}

namespace cmdentry {
// Each wrapper has the name of the command it calls, so the call is qualified to reach the one in
// gridwork. The command's arguments are args[1].
#define GW_VALUE_ENTRY(name)                                     \
  MoxData name(SSContext* ctx, int32_t, const SSMoxArgs& args) { \
    return gridwork::name(ctx, args[1]);                         \
  }
// For commands without a result; 0 stands for no value.
#define GW_ARGS_ENTRY(name)                                      \
  MoxData name(SSContext* ctx, int32_t, const SSMoxArgs& args) { \
    gridwork::name(ctx, args[1]);                                \
    return 0;                                                    \
  }
#define GW_PLAIN_ENTRY(name)                                \
  MoxData name(SSContext* ctx, int32_t, const SSMoxArgs&) { \
    gridwork::name(ctx);                                    \
    return 0;                                               \
  }
GW_VALUE_ENTRY(SSMoxGetColWidth)
GW_VALUE_ENTRY(SSMoxGetRowHeight)
GW_ARGS_ENTRY(SSMoxSetColWidth)
GW_ARGS_ENTRY(SSMoxSetRowHeight)
GW_ARGS_ENTRY(SSMoxResetColWidths)
GW_ARGS_ENTRY(SSMoxSetGlobalColWidth)
GW_ARGS_ENTRY(SSMoxSetGridLines)
GW_PLAIN_ENTRY(SSMoxGridToggle)
GW_PLAIN_ENTRY(SSMoxGridAddrToggle)
GW_ARGS_ENTRY(SSMoxSetNoGridAddr)
GW_ARGS_ENTRY(SSMoxSetAutoResizeRows)
GW_ARGS_ENTRY(SSMoxSetOpenCellForRanges)
GW_ARGS_ENTRY(SSMoxSetChartNavigate)
#undef GW_VALUE_ENTRY
#undef GW_ARGS_ENTRY
#undef GW_PLAIN_ENTRY
}  // namespace cmdentry

}  // namespace gridwork
