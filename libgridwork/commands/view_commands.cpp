// View commands of macros (view_commands.h).
//
// Hiding, revealing and titles act on the view named by argument 1 through
// the context's override view, so that the views code (which works on the
// current view) changes that view and not the window's own. Every change
// ends with an empty undo step: what came before can no longer be undone
// over a changed view.
#include "commands/view_commands.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "commands/command_table.h"
#include "display/paint/selection_highlight.h"
#include "display/tabs/sheet_tabs.h"
#include "display/window_sizing.h"
#include "formula/command_prompt.h"
#include "formula/compiler/ref_parse.h"
#include "formula/compiler/ref_text.h"
#include "formula/compiler/vocabulary.h"
#include "formula/names/named_ranges.h"
#include "host/texts.h"
#include "interaction/dialog_pokes.h"
#include "interaction/edit_line/edit_session.h"
#include "interaction/page_breaks.h"
#include "interaction/point_mode.h"
#include "model/current_window.h"
#include "model/doc_globals.h"
#include "model/messages/macro_errors.h"
#include "model/messages/message_numbers.h"
#include "model/selection_marks.h"
#include "model/ss_context.h"
#include "model/undo/undo_journal.h"
#include "model/view_record.h"
#include "model/window_flags.h"
#include "model/window_record.h"
#include "model/zarray.h"
#include "objects/object_geometry.h"
#include "objects/object_screen.h"
#include "state/edit_state.h"
#include "views/doc_position_cache.h"
#include "views/named_views.h"
#include "views/view_names.h"
#include "views/view_spans.h"

namespace gridwork {

namespace {

// Carries out the macro commands that save, load, delete, list and describe views, and that
// restrict, hide, reveal or title their rows and columns. A command turns its macro values into
// text, checks that text and finds the view's id before it changes anything, so a bad argument
// aborts early. The changing commands then mark cached positions stale, call the views code, and
// flag windows for a repaint that the display does later. Ids, not pointers, carry a view from
// step to step, and the pointer is looked up again after calls that may change the views.
constexpr size_t kListTextMax = 1025;
constexpr size_t kTitlesTextMax = 512;
constexpr int kSpans = static_cast<int>(SSPromptKind::kSpans);

// Gives an empty text for a missing value or one that is not a string. A longer text is cut to max
// characters, and callers check and use the same cut text.
std::string textOf(MoxData value, size_t max = kListTextMax) {
  if (value == 0 || !WqIsString(value)) return {};
  const char* s = WqStrPtrFromDataPtr(value);
  return s ? std::string(s).substr(0, max) : std::string();
}

// Arguments that are not an array count as element 0, so a macro may pass a lone text where a list
// is expected; any other index then gives an empty text.
std::string elementText(MoxData args, int i, size_t max = kListTextMax) {
  return WqIsArray(args) ? textOf(WqArrayElement(args, i), max) : textOf(i == 0 ? args : 0, max);
}

void emptyUndo(SSContext* ctx) {
  UndoStart(ctx, SSUndoKind::kNone);
  UndoEnd(ctx);
}

bool pageBreaksShown(SSContext* ctx) {
  return ctx->docGlobals != nullptr && (ctx->docGlobals->options & docopt::kShowPageBreaks) != 0;
}

// More than one window can show the same view, so the search does not stop at the first match.
void repaintWindowsShowing(SSContext* ctx, uint32_t viewId) {
  for (int i = 0; i < ctx->winCount; ++i)
    if (static_cast<uint32_t>(ctx->windows[i].view) == viewId)
      SetWinFlag(&ctx->windows[i], SSWinFlag::kFullRepaint);
}

void pokeViewDialogs(SSContext* ctx) {
  ssPokeDialogs(ctx, 10306, ctx->textBufs[textbuf::kFullPath]);
  ssPokeDialogs(ctx, 10309, "");
}

// Splits a view text into its sheet (0 without a prefix) and name.
std::string splitView(SSContext* ctx, const std::string& text, int16_t* sheet) {
  int length = 0;
  *sheet = 0;
  // Both outputs are reset on failure, so nothing IsPlatePrefix may have written is used. With no
  // prefix the whole text is the name; with a prefix length of 2, a text of 7 characters gives its
  // last 5 as the name.
  if (!IsPlatePrefix(ctx, text.c_str(), &length, sheet)) {
    *sheet = 0;
    length = 0;
  }
  return text.substr(static_cast<size_t>(length));
}

// The view of argument 1 of hide, reveal and titles: the current window's
// for an empty text, else the named one or the abort.
uint32_t viewOfArgument(SSContext* ctx, const std::string& text) {
  // Callers resolve the view before they set the override view, so this abort cannot leave an
  // override behind.
  const uint32_t id = ssGetViewIDFromName(ctx, text.c_str());
  if (id == 0) SSMoxAbort(ctx, kMsgMacroFailed, text.c_str(), XLT("Unknow view name"));
  return id;
}

// The view's blocks damaged for each rows or columns item of the text.
void touchItems(SSContext* ctx, SSView* view, const std::string& text) {
  int position = 0;
  for (;;) {
    SSRange r{};
    // ReadPrompt moves position on past each item; the loop ends at the first answer that is not
    // an item. The callers have run the text through checkSpans already.
    if (ReadPrompt(ctx, kSpans, text.c_str(), &r, &position) != kPromptItem) break;
    ssTouchDocPositionFlags(ctx, view, &r);
  }
}

void touchWholeSheet(SSContext* ctx, SSView* view) {
  // Covers row 0 to kMaxViewRow and column 0 to kMaxViewColumn, on the view's own sheet only.
  SSRange all{0,
              kMaxViewRow,
              0,
              static_cast<int16_t>(view->sheet),
              kMaxViewColumn,
              static_cast<int16_t>(view->sheet)};
  ssTouchDocPositionFlags(ctx, view, &all);
}

void checkSpans(SSContext* ctx, const std::string& text) {
  // The result is itself the message number to abort with, and 0 means the text is well formed.
  if (const int32_t msg = VfyPrompt(ctx, kSpans, text.c_str(), 0); msg != 0)
    SSMoxAbort(ctx, msg, text.c_str(), nullptr);
}

void clearSelection(SSContext* ctx) {
  MarksKill(ctx);
  DspMarked(ctx);
}

// Marks the view's positions for recomputing, over the whole sheet or the
// items of the text.
void touchView(SSContext* ctx, uint32_t viewId, const std::string* items) {
  SSView* v = ssViewOf(ctx, viewId);
  if (!v) return;
  if (items)
    touchItems(ctx, v, *items);
  else
    touchWholeSheet(ctx, v);
  // Looked up again by id, since the touch calls work on the view and the earlier pointer may no
  // longer hold.
  if ((v = ssViewOf(ctx, viewId))) v->cacheFlags |= kViewObjsStale;
}

// The common end of commands that change which rows and columns a view shows. With breaks set,
// page breaks are marked as changed, but only if the document displays them.
void finishRestrict(SSContext* ctx, uint32_t viewId, bool breaks) {
  if (breaks && pageBreaksShown(ctx)) SetFlag(ctx, ctxflag::kPageBreaksChanged);
  repaintWindowsShowing(ctx, viewId);
  SetFlag(ctx, ctxflag::kDisplayWanted);
  emptyUndo(ctx);
}

int16_t currentSheet(SSContext* ctx) {
  // Without a current window the sheet is 0.
  return ctx->curWin != nullptr ? ctx->curWin->currentCell.sheet : 0;
}

uint32_t currentViewId(SSContext* ctx) {
  return ctx->curWin != nullptr ? static_cast<uint32_t>(ctx->curWin->view) : 0;
}

// The text that names a view in lists and answers: prefix and name.
std::string viewText(SSContext* ctx, const SSView* view) {
  return xgetviewstr(ctx, view, true, false);
}

// The array takes the element over as element i.
MoxData put(MoxData array, int32_t i, MoxData element) { return WqWriteArray(array, i, element); }

MoxData intPair(int32_t a, int32_t b) {
  MoxData p = WqMakeArray(2);
  // Each call's result is taken as the array for the next step, as in the other array builders
  // here.
  p = WqAddIntToArray(p, 0, a);
  return WqAddIntToArray(p, 1, b);
}

}  // namespace

// Returns 0 for an unknown view. GetView answers with a position, negative when nothing matches,
// and ssViewIdAt turns that position into the id.
uint32_t ssGetViewIDFromName(SSContext* ctx, const char* text) {
  if (text == nullptr || *text == '\0') return currentViewId(ctx);
  int16_t sheet = 0;
  const std::string name = splitView(ctx, text, &sheet);
  const int i = GetView(ctx, name.c_str(), sheet);
  return i < 0 ? 0 : ssViewIdAt(ctx, i, false);
}

SSView* ssGetViewPFromName(SSContext* ctx, const char* text) {
  const uint32_t id = ssGetViewIDFromName(ctx, text);
  return id != 0 ? ssViewOf(ctx, id) : nullptr;
}

// With namedOnly set, main views are left out. When no view remains the result is 0, not an empty
// array.
MoxData ssMoxGetViewNames(SSContext* ctx, int namedOnly) {
  std::vector<std::string> texts;
  std::vector<SSViewName> entries;
  for (const SSView* v : ssDocViews(ctx)) {
    if (namedOnly && isMainView(ctx, v)) continue;
    texts.push_back(viewText(ctx, v));
    entries.push_back(SSViewName{v->sheet, nullptr});
  }
  if (texts.empty()) return 0;
  // The pointers are taken only once texts has stopped growing: a growing vector moves its
  // strings, and a short string's characters move with it, which would leave earlier pointers
  // dangling. Sorting then moves the entries alone, while texts stays in place until the list is
  // built.
  for (size_t i = 0; i < texts.size(); ++i) entries[i].text = texts[i].data();
  std::sort(entries.begin(), entries.end(),
            [](const SSViewName& a, const SSViewName& b) { return viewPlateStrComp(&a, &b) < 0; });
  MoxData list = WqMakeArray(static_cast<int32_t>(entries.size()));
  for (size_t i = 0; i < entries.size(); ++i)
    list = WqAddStrToArray(list, static_cast<int32_t>(i), entries[i].text);
  return list;
}

// Works on the current view. HideTitles follows the two reveals because they cover every row and
// column, title rows and columns included.
void RevealAll(SSContext* ctx) {
  RvlRows(ctx, 0, kMaxViewRow);
  RvlCols(ctx, 0, kMaxViewColumn);
  HideTitles(ctx);
  if (pageBreaksShown(ctx)) SSGetPageBreaks(ctx, 1, 1, 0, 0);
  ssSetAllObjsReFormat(ctx);
  SSResetViewWinDocLoc(ctx);
  SetFlag(ctx, ctxflag::kViewNamesChanged);
}

int plateEnclosed(SSContext*, int first, int last, int sheet) {
  // Both ends count: with first 2 and last 4, sheets 2 and 4 are inside and 5 is not; a first
  // above last encloses nothing.
  return first <= sheet && sheet <= last ? 1 : 0;
}

MoxData SSMoxListViews(SSContext* ctx) { return ssMoxGetViewNames(ctx, 0); }
// Main views are dropped from this list, unlike the one of SSMoxListViews.
MoxData SSMoxGetDelViewNames(SSContext* ctx) { return ssMoxGetViewNames(ctx, 1); }

MoxData SSMoxGetCurView(SSContext* ctx) {
  const SSView* v = ssViewOf(ctx, currentViewId(ctx));
  // An empty text stands for no view.
  return WqMakeStrData(-1, v ? viewText(ctx, v).c_str() : "");
}

void SSMoxSaveView(SSContext* ctx, MoxData args) {
  const std::string name = elementText(args, 0);
  if (name.empty() || !VfyVName(ctx, name.c_str()))
    SSMoxAbort(ctx, kMsgBadViewName, name.c_str(), nullptr);
  // An element that is missing counts as 1, so a macro that passes only a name saves with all
  // three flags on; a flag is off only when its element is given with the value 0.
  auto flag = [&](int i) {
    const MoxData e = WqIsArray(args) ? WqArrayElement(args, i) : 0;
    return e != 0 ? WqIntFromDataPtr(e) : 1;
  };
  // The name is cut to kNameMax after the full text has passed VfyVName.
  SaveView(ctx, flag(1), flag(2), name.substr(0, kNameMax).c_str(), flag(3), currentSheet(ctx));
  pokeViewDialogs(ctx);
  emptyUndo(ctx);
}

void SSMoxLoadView(SSContext* ctx, MoxData args) {
  const std::string text = elementText(args, 0);
  const std::string all = AllStr ? AllStr : "All";
  // Compared without regard to case, so "ALL" and "all" match "All". The sizes are compared first
  // because std::equal reads as many characters from the second text as the first one has.
  if (text.size() == all.size() &&
      std::equal(text.begin(), text.end(), all.begin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) ==
               std::tolower(static_cast<unsigned char>(b));
      })) {
    RevealAll(ctx);
    return;
  }
  int16_t sheet = 0;
  const std::string name = splitView(ctx, text, &sheet);
  // An open edit has to close before the view under it changes. If AutoClose answers 0 the load is
  // given up and the current view stays. In point mode the edit is left open and the load goes on.
  if (ctx->curWin && EditIsOpen(ctx->edit) && !ssPointModeOn(ctx) &&
      AutoClose(ctx, EditingEditor(ctx)) == 0) {
    SSPlatesDisplayIsOutOfDate(ctx, -1);
    return;
  }
  if (!LoadView(ctx, name.c_str(), sheet)) return;
  if (pageBreaksShown(ctx)) SetFlag(ctx, ctxflag::kPageBreaksChanged);
  SetWinFlag(ctx->curWin, SSWinFlag::kSheetStripRedraw);
  SetWinFlag(ctx->curWin, SSWinFlag::kFullRepaint);
  SetFlag(ctx, ctxflag::kDisplayWanted);
  pokeViewDialogs(ctx);
  emptyUndo(ctx);
}

void SSMoxDeleteView(SSContext* ctx, MoxData args) {
  // A missing argument is ignored, whereas a text that is present but empty reaches the abort
  // below.
  if (WqIsArray(args) ? WqArrayElement(args, 0) == 0 : args == 0) return;
  const std::string text = elementText(args, 0);
  std::string name;
  // A name without a colon is looked for on the current sheet; elsewhere in these commands
  // splitView gives sheet 0 for such a name.
  int16_t sheet = currentSheet(ctx);
  if (text.find(':') != std::string::npos) {
    if (!PrsViewPlate(ctx, text.c_str(), &name, &sheet))
      SSMoxAbort(ctx, kMsgBadViewName, name.c_str(), nullptr);
  } else {
    name = text;
  }
  if (name.empty()) SSMoxAbort(ctx, kMsgMacroFailed, nullptr, XLT("Cannot delete this view"));
  const int i = GetView(ctx, name.c_str(), sheet);
  // Fetched before DelView, because afterwards the name no longer leads to the view and the
  // windows showing it could not be found.
  const uint32_t id = i < 0 ? 0 : ssViewIdAt(ctx, i, false);
  DelView(ctx, name.c_str(), sheet);  // an unknown name reports itself
  if (id == 0) return;
  for (int k = 0; k < ctx->winCount; ++k) {
    // LoadView acts on the current window, so each window is made current in turn. One that showed
    // the deleted view has its id cleared, then loads the view with the empty name on the sheet of
    // its current cell. SSResetCurWin ends the switching after the loop.
    SSSetCurWin(ctx, k);
    SSWindowRec* w = ctx->curWin;
    if (static_cast<uint32_t>(w->view) != id) continue;
    w->view = 0;
    LoadView(ctx, "", w->currentCell.sheet);
    SetWinFlag(w, SSWinFlag::kFullRepaint);
  }
  SSResetCurWin(ctx);
  SSPlatesDisplayIsOutOfDate(ctx, -1);
  pokeViewDialogs(ctx);
  emptyUndo(ctx);
}

void SSMoxViewSelectedRowCol(SSContext* ctx, MoxData args) {
  const std::string text = elementText(args, 0);
  checkSpans(ctx, text);
  const uint32_t id = currentViewId(ctx);
  // The whole sheet is touched, not just the listed items, because a restricted view also changes
  // the rows and columns outside the list.
  touchView(ctx, id, nullptr);
  clearSelection(ctx);
  // A result of 0 is raised as a macro error, so the repaint and the empty undo step are reached
  // only after a success.
  if (!ViewSelect(ctx, text.c_str())) ssThrowMoxError(ctx);
  finishRestrict(ctx, id, true);
}

void SSMoxViewRange(SSContext* ctx, MoxData args) {
  const std::string text = elementText(args, 0);
  const uint32_t id = currentViewId(ctx);
  touchView(ctx, id, nullptr);
  clearSelection(ctx);
  // ViewAnyRanges takes an array, so the text is wrapped in one of a single element. This function
  // owns it and frees it before testing the result, since raising the error would skip the free.
  MoxData copy = WqAddStrToArray(WqMakeArray(1), 0, text.c_str());
  const int done = ViewAnyRanges(ctx, copy);
  WqFreeData(copy);
  if (!done) ssThrowMoxError(ctx);
  ssSetAllObjsReFormat(ctx);
  finishRestrict(ctx, id, false);
}

void SSMoxViewAll(SSContext* ctx) {
  const uint32_t id = currentViewId(ctx);
  // Touched before the reveal and over the whole sheet, as any hidden row or column may come back.
  touchView(ctx, id, nullptr);
  RevealAll(ctx);
  emptyUndo(ctx);
  repaintWindowsShowing(ctx, id);
  SetFlag(ctx, ctxflag::kDisplayWanted);
}

void SSMoxHideRowCol(SSContext* ctx, MoxData view, MoxData list) {
  const std::string text = textOf(list);
  checkSpans(ctx, text);
  const uint32_t id = viewOfArgument(ctx, textOf(view));
  // Only the listed items are touched here, since hiding alters no others.
  touchView(ctx, id, &text);
  clearSelection(ctx);
  // Set for the call to HideSome alone. Left non-zero, it would send later commands to this view
  // instead of the window's own.
  ctx->macro.overrideView = static_cast<int32_t>(id);
  HideSome(ctx, text.c_str());
  ctx->macro.overrideView = 0;
  SetFlag(ctx, ctxflag::kViewNamesChanged);
  finishRestrict(ctx, id, true);
}

void SSMoxUnHideRowCol(SSContext* ctx, MoxData view, MoxData list) {
  const std::string text = textOf(list);
  checkSpans(ctx, text);
  const uint32_t id = viewOfArgument(ctx, textOf(view));
  touchView(ctx, id, &text);
  ctx->macro.overrideView = static_cast<int32_t>(id);
  RvlSome(ctx, text.c_str(), 0);
  // Follows the reveal, which may have uncovered title rows or columns, and stays inside the
  // override so that it acts on the same view.
  HideTitles(ctx);
  ctx->macro.overrideView = 0;
  GorchWindow(ctx);
  SetFlag(ctx, ctxflag::kViewNamesChanged);
  finishRestrict(ctx, id, true);
}

// Replaces the view's titles: the old ones are revealed and dropped, then each item of the list is
// set as a title. An empty list therefore just removes them, which is why it skips the check.
void SSMoxSetTitles(SSContext* ctx, MoxData view, MoxData list) {
  const std::string text = textOf(list, kTitlesTextMax);
  if (!text.empty()) checkSpans(ctx, text);
  SetFlag(ctx, ctxflag::kViewNamesChanged);
  const uint32_t id = viewOfArgument(ctx, textOf(view));
  ctx->macro.overrideView = static_cast<int32_t>(id);
  SSView* v = ssViewOf(ctx, id);
  v->cacheFlags |= kViewObjsStale;
  // Copied before the counts are cleared and the reveals run, as both work on the view being read.
  // At most 10 rows and 10 columns are taken.
  const std::vector<uint16_t> rows(v->titleRows,
                                   v->titleRows + std::min<int>(v->titleRowCount, 10));
  const std::vector<uint16_t> cols(v->titleCols,
                                   v->titleCols + std::min<int>(v->titleColCount, 10));
  if (ctx->curWin) {
    // With old title rows 3 and 4 and no title columns, the top row becomes 3 and the left column
    // stays.
    if (!rows.empty()) ctx->curWin->topLeft.row = rows.front();
    if (!cols.empty()) ctx->curWin->topLeft.column = static_cast<int16_t>(cols.front());
  }
  for (const uint16_t c : cols) RvlCols(ctx, c, c);
  for (const uint16_t r : rows) RvlRows(ctx, r, r);
  // Cleared after the old titles are revealed and before new ones are set, so that the new list
  // starts from none.
  if ((v = ssViewOf(ctx, id))) v->titleRowCount = v->titleColCount = 0;
  int position = 0;
  for (SSRange r{};
       !text.empty() && ReadPrompt(ctx, kSpans, text.c_str(), &r, &position) == kPromptItem;)
    SetRstTitles(ctx, &r, 1);
  ctx->macro.overrideView = 0;
  // Done here because finishRestrict is called with breaks off.
  if (pageBreaksShown(ctx)) SetFlag(ctx, ctxflag::kPageBreaksChanged);
  ssSetAllObjsReFormat(ctx);
  finishRestrict(ctx, id, false);
}

MoxData SSMoxTitleList(SSContext* ctx, MoxData view) {
  const uint32_t id = viewOfArgument(ctx, textOf(view));
  return WqMakeStrData(-1, SSUpdateTitles(ctx, ssViewOf(ctx, id)).c_str());
}

// Lists rows before columns, joined by commas: two title rows and one title column give three
// items. No view, or a view without titles, gives an empty text.
std::string SSUpdateTitles(SSContext* ctx, const SSView* view) {
  std::string text;
  if (!view) return text;
  const auto sheet = static_cast<int16_t>(view->sheet);
  for (int i = 0; i < std::min<int>(view->titleRowCount, 10); ++i)
    text += getfullrowstr(ctx, view->titleRows[i], sheet) + ",";
  for (int i = 0; i < std::min<int>(view->titleColCount, 10); ++i)
    text += getfullcolstr(ctx, static_cast<int16_t>(view->titleCols[i]), sheet) + ",";
  // Drops the comma after the last item; the test matters because pop_back on an empty string is
  // undefined.
  if (!text.empty()) text.pop_back();
  return text;
}

// The answer has nine elements: sheet, default column width, default row height, title rows, title
// columns, row and height pairs, column and width pairs, row spans, column spans. A macro reads
// them by position, so their order must stay.
MoxData SSMoxGetViewInfo(SSContext* ctx, MoxData view) {
  const std::string text = textOf(view);
  SSView* v = ssGetViewPFromName(ctx, text.c_str());
  if (!v) SSMoxAbort(ctx, kMsgMacroFailed, text.c_str(), XLT("Unknown view name"));
  MoxData info = WqMakeArray(9);
  info = WqAddIntToArray(info, 0, v->sheet);
  info = WqAddIntToArray(info, 1, v->defColWidth);
  info = WqAddIntToArray(info, 2, v->defRowHeight);
  auto numbers = [](const uint16_t* values, int count) {
    MoxData a = WqMakeArray(count);
    for (int i = 0; i < count; ++i) a = WqAddIntToArray(a, i, values[i]);
    return a;
  };
  info = put(info, 3, numbers(v->titleRows, std::min<int>(v->titleRowCount, 10)));
  info = put(info, 4, numbers(v->titleCols, std::min<int>(v->titleColCount, 10)));
  const auto list = static_cast<uint32_t>(v->rowHeights);
  // A list id of 0 means that no row heights are stored, and element 5 is then an empty array.
  const int32_t n = list != 0 ? zSizeArray(ctx, list) : 0;
  MoxData heights = WqMakeArray(n);
  for (int32_t i = 0; i < n; ++i) {
    SSRowHeight e{};
    zReadArray(ctx, list, nullptr, i, &e);
    heights = put(heights, i, intPair(e.row, e.height));
  }
  info = put(info, 5, heights);
  int32_t own = 0;
  // The widths are counted first because the array is made at its final size. 255 marks a column
  // without a width of its own; with widths set only for columns 1 and 4, own is 2 and the pairs
  // start with 1 and 4.
  for (int c = 0; c < 702; ++c) own += v->colWidths[c] != 255;
  MoxData widths = WqMakeArray(own);
  int32_t k = 0;
  for (int c = 0; c < 702; ++c)
    if (v->colWidths[c] != 255) widths = put(widths, k++, intPair(c, v->colWidths[c]));
  info = put(info, 6, widths);
  const int32_t* spans = ViewSpans(v);
  for (int kind = 0; kind < 2; ++kind) {
    const int count = kind == 0 ? v->rowSpanCount : v->colSpanCount;
    // Row and column spans share one block of int pairs, rows first. With 3 row spans the column
    // spans start at index 6, so the second of them is at 8 and 9.
    const int32_t* s = spans + (kind == 0 ? 0 : 2 * v->rowSpanCount);
    MoxData a = WqMakeArray(count);
    for (int i = 0; i < count; ++i) a = put(a, i, intPair(s[2 * i], s[2 * i + 1]));
    // Kind 0 fills element 7 and kind 1 element 8.
    info = put(info, 7 + kind, a);
  }
  return info;
}

int32_t SSMoxViewHidden(SSContext* ctx, const char* view) {
  const SSView* v = ssGetViewPFromName(ctx, view);
  if (!v) SSMoxAbort(ctx, kMsgMacroFailed, view, XLT("Unknown view name"));
  // Answers -1 for hidden and 0 for shown; an empty or null name asks about the current window's
  // view.
  return (v->viewFlags & kViewHiddenFromTabs) != 0 ? -1 : 0;
}

void SSMoxHideView(SSContext* ctx, const char* view, int hide) {
  SSView* v = ssGetViewPFromName(ctx, view);
  if (!v) SSMoxAbort(ctx, kMsgMacroFailed, view, XLT("Unknown view name"));
  // Both sides are reduced to true or false, so any non-zero hide counts as hiding, and a view
  // already in the wanted state changes nothing.
  if (((v->viewFlags & kViewHiddenFromTabs) != 0) == (hide != 0)) return;
  int shown = 0;
  for (const SSView* each : ssDocViews(ctx))
    if ((each->viewFlags & kViewHiddenFromTabs) == 0) ++shown;
  // A view to be hidden is still shown at this point, so a count of 1 means it is the last one.
  // With two shown, the first hide passes and the second aborts.
  if (shown == 1 && hide)
    SSMoxAbort(ctx, kMsgMacroFailed, view, XLT("Attemp to hide all views ignored"));
  if (hide)
    v->viewFlags |= kViewHiddenFromTabs;
  else
    v->viewFlags &= ~kViewHiddenFromTabs;
  SSPlatesDisplayIsOutOfDate(ctx, -1);
  SetFlag(ctx, ctxflag::kDisplayWanted);
}

namespace cmdentry {
// The entries read their arguments from args[1] on.
MoxData SSMoxListViews(SSContext* ctx, int32_t, const SSMoxArgs&) {
  return gridwork::SSMoxListViews(ctx);
}
MoxData SSMoxGetDelViewNames(SSContext* ctx, int32_t, const SSMoxArgs&) {
  return gridwork::SSMoxGetDelViewNames(ctx);
}
MoxData SSMoxGetCurView(SSContext* ctx, int32_t, const SSMoxArgs&) {
  return gridwork::SSMoxGetCurView(ctx);
}
// Commands without an answer return 0 to the macro.
MoxData SSMoxSaveView(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  gridwork::SSMoxSaveView(ctx, args[1]);
  return 0;
}
MoxData SSMoxLoadView(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  gridwork::SSMoxLoadView(ctx, args[1]);
  return 0;
}
MoxData SSMoxDeleteView(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  gridwork::SSMoxDeleteView(ctx, args[1]);
  return 0;
}
MoxData SSMoxViewSelectedRowCol(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  gridwork::SSMoxViewSelectedRowCol(ctx, args[1]);
  return 0;
}
MoxData SSMoxViewRange(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  gridwork::SSMoxViewRange(ctx, args[1]);
  return 0;
}
MoxData SSMoxViewAll(SSContext* ctx, int32_t, const SSMoxArgs&) {
  gridwork::SSMoxViewAll(ctx);
  return 0;
}
MoxData SSMoxHideRowCol(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  gridwork::SSMoxHideRowCol(ctx, args[1], args[2]);
  return 0;
}
MoxData SSMoxUnHideRowCol(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  gridwork::SSMoxUnHideRowCol(ctx, args[1], args[2]);
  return 0;
}
MoxData SSMoxSetTitles(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  gridwork::SSMoxSetTitles(ctx, args[1], args[2]);
  return 0;
}
MoxData SSMoxTitleList(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  return gridwork::SSMoxTitleList(ctx, args[1]);
}
}  // namespace cmdentry

}  // namespace gridwork
