// Views for the Java client: the view description of one view, the view
// information of the document (command 3001, which also sets every sheet's
// client extents), the client's display range and its panes (3016) and the
// window size the client asks for.
#include <algorithm>
#include <string>
#include <vector>

#include "commands/java/java_bridge.h"
#include "commands/view_commands.h"
#include "display/scroll_bars.h"
#include "display/sheet_locks.h"
#include "formula/compiler/ref_parse.h"
#include "host/interpreter.h"
#include "host/java_fonts.h"
#include "host/texts.h"
#include "interaction/command_status.h"
#include "interaction/host_windows.h"
#include "interaction/scroll_steps.h"
#include "model/attr_accessors.h"
#include "model/doc_globals.h"
#include "model/formats/typeface_table.h"
#include "model/java_client/java_client_rec.h"
#include "model/java_client/java_notes.h"
#include "model/messages/macro_errors.h"
#include "model/messages/message_numbers.h"
#include "model/plate_record.h"
#include "model/print_profile.h"
#include "model/shared_strings.h"
#include "model/ss_context.h"
#include "model/units.h"
#include "model/used_bounds.h"
#include "model/view_record.h"
#include "model/window_record.h"
#include "model/zarray.h"
#include "restructure/transfers.h"
#include "views/view_spans.h"

namespace gridwork {
namespace {

// Describes a document's views to the Java client as arrays with fixed positions, and applies the
// display range and window size the client sends back. SSJavaGetViewInfo first sets each sheet's
// client extents and stores the window's position in its view, then calls JavaGetOneViewInfo for
// every view name, which cuts spans and page breaks at those extents. Row heights and column
// widths are keyed by display position, not by sheet row or column. SSJVMoxSetDispRange goes the
// other way: it turns a range text into panes kept in the window's client record, then resizes and
// scrolls the window to match.
constexpr int kClientExtraColumns = 52;
constexpr int kClientExtraRows = 200;

// Collects integers into an array that is made on the first Add. Take hands over an empty array
// when nothing was added, so an item filled from it holds an array even for an empty list.
struct Flat {
  MoxData a = 0;
  int32_t n = 0;
  void Add(int32_t v) {
    if (a == 0) a = WqMakeArray(0);
    // The write returns the array to use from now on, so the handle must be replaced each time;
    // the same holds for every array built below.
    a = WqAddIntToArray(a, n++, v);
  }
  void Pair(int32_t x, int32_t y) {
    Add(x);
    Add(y);
  }
  MoxData Take() { return a != 0 ? a : WqMakeArray(0); }
};

// Gives the client room beyond the used cells: a sheet with last column 10 and last row 30 gets
// extents 62 and 230. Near the sheet's end the caps apply, so last column 680 gives 701, not 732.
void SetClientExtents(SSContext* ctx) {
  // Has to run first, since the last column and row read below are taken from the bounds.
  ComputeBounds(ctx);
  SSDocGlobals* g = ctx->docGlobals;
  for (int s = 0; s < g->sheetCount; ++s) {
    SSPlateRec& p = g->sheets[s];
    p.clientColumns = static_cast<uint16_t>(std::min(p.lastColumn + kClientExtraColumns, 701));
    p.clientRows = static_cast<uint16_t>(std::min(p.lastRow + kClientExtraRows, 32766));
  }
}

// The spans of one kind, the last one cut at the extent; empty spans go.
std::vector<std::pair<int32_t, int32_t>> Spans(SSView* v, bool rows, int32_t extent) {
  std::vector<std::pair<int32_t, int32_t>> out;
  // Row spans and column spans share one list of first and last pairs, rows in front. With 2 row
  // spans the column spans start at element 4.
  const int32_t* s = ViewSpans(v) + (rows ? 0 : 2 * v->rowSpanCount);
  const int count = rows ? v->rowSpanCount : v->colSpanCount;
  for (int i = 0; i < count; ++i) {
    const int32_t first = s[2 * i];
    // Every span is cut, not just the last. One that starts beyond the extent ends up with last
    // below first and is dropped.
    const int32_t last = std::min(s[2 * i + 1], extent);
    if (first <= last) out.emplace_back(first, last);
  }
  return out;
}

// The display index of a row or column: titles first, then the spans; -1
// when it is not shown.
int32_t DisplayIndex(int32_t n, const uint16_t* titles, int titleCount,
                     const std::vector<std::pair<int32_t, int32_t>>& spans) {
  for (int i = 0; i < titleCount; ++i)
    if (titles[i] == n) return i;
  int32_t base = titleCount;
  for (const auto& [first, last] : spans) {
    if (n >= first && n <= last) return base + (n - first);
    base += last - first + 1;
  }
  return -1;
}

// Counts the positions DisplayIndex can hand out: the example there gives 1 + 5 + 6 = 12. The
// spans must be the same cut ones, or the count and the indexes disagree.
int32_t Displayed(int titleCount, const std::vector<std::pair<int32_t, int32_t>>& spans) {
  int32_t n = titleCount;
  for (const auto& [first, last] : spans) n += last - first + 1;
  return n;
}

// Number and attribute pairs in bucket order, so the numbers need not ascend.
MoxData Formats(const SSRowColTable& table) {
  Flat f;
  for (int b = 0; b < kRowColFormatBuckets; ++b)
    if (const SSRowColBucket* bucket = table.buckets[b])
      for (int i = 0; i < bucket->count; ++i)
        f.Pair(bucket->entries[i].number, bucket->entries[i].attr);
  return f.Take();
}

std::string ViewName(SSContext* ctx, const SSView* view) {
  std::string name =
      view != nullptr && view->name != 0 ? SharedText(ctx, static_cast<uint32_t>(view->name)) : "";
  // Stored names can end in a colon, which the client does not see; JavaGetOneViewInfo puts it
  // back for its lookup.
  if (!name.empty() && name.back() == ':') name.pop_back();
  return name;
}

int32_t SysVar(const char* name) { return WqIntFromDataPtr(MoxGetSysVar(name)); }
// Asks only whether the variable has data, not what the data says, so callers can tell an unset
// variable from one that overrides a window's flag.
bool SysVarSet(const char* name) { return MoxGetSysVar(name) != 0; }

}  // namespace

// Builds the 19 items that describe one view. The order of the items is the contract with the
// client, so a new item must not shift the others.
MoxData JavaGetOneViewInfo(SSContext* ctx, const char* viewName) {
  std::string name = viewName != nullptr ? viewName : "";
  if (name.find(':') == std::string::npos) name += ':';
  SSView* v = ssGetViewPFromName(ctx, name.c_str());
  // The code below reads v without a further test, so it relies on the abort not returning.
  if (v == nullptr) SSMoxAbort(ctx, kMsgMacroFailed, name.c_str(), XLT("Unknown view name"));
  const SSDocGlobals* g = ctx->docGlobals;
  int32_t rowExtent = kMaxViewRow;
  int32_t colExtent = kMaxViewColumn;
  const SSPlateRec* plate =
      v->sheet >= 0 && v->sheet < g->sheetCount ? &g->sheets[v->sheet] : nullptr;
  // Zero client columns mean that SetClientExtents has not been run for this sheet; the view's own
  // maximum then stays as the limit.
  if (plate != nullptr && plate->clientColumns != 0) {
    rowExtent = plate->clientRows;
    colExtent = plate->clientColumns;
  }
  // At most ten titles of each kind are read, here and in SSJVMoxSetDispRange.
  const int titleRows = std::min<int>(v->titleRowCount, 10);
  const int titleCols = std::min<int>(v->titleColCount, 10);
  const auto rowSpans = Spans(v, true, rowExtent);
  const auto colSpans = Spans(v, false, colExtent);
  MoxData a = WqMakeArray(19);
  a = WqAddIntToArray(a, 0, v->sheet);
  a = WqAddIntToArray(a, 1, v->defColWidth);
  a = WqAddIntToArray(a, 2, v->defRowHeight);
  Flat tr;
  for (int i = 0; i < titleRows; ++i) tr.Add(v->titleRows[i]);
  a = WqWriteArray(a, 3, tr.Take());
  Flat tc;
  for (int i = 0; i < titleCols; ++i) tc.Add(v->titleCols[i]);
  a = WqWriteArray(a, 4, tc.Take());
  Flat heights;
  if (const auto list = static_cast<uint32_t>(v->rowHeights); list != 0)
    for (int32_t i = 0; i < zSizeArray(ctx, list); ++i) {
      SSRowHeight e{};
      zReadArray(ctx, list, nullptr, i, &e);
      // Heights of rows that the view does not show are left out, since they have no display
      // position.
      const int32_t at = DisplayIndex(e.row, v->titleRows, titleRows, rowSpans);
      if (at >= 0) heights.Pair(at, e.height);
    }
  a = WqWriteArray(a, 5, heights.Take());
  Flat widths;
  for (int c = 0; c <= kMaxViewColumn; ++c) {
    // A width of 255 stands for no width of the column's own; item 1 carries the default.
    if (v->colWidths[c] == 255) continue;
    const int32_t at = DisplayIndex(c, v->titleCols, titleCols, colSpans);
    if (at >= 0) widths.Pair(at, v->colWidths[c]);
  }
  a = WqWriteArray(a, 6, widths.Take());
  Flat rs;
  for (const auto& [first, last] : rowSpans) rs.Pair(first, last);
  a = WqWriteArray(a, 7, rs.Take());
  Flat cs;
  for (const auto& [first, last] : colSpans) cs.Pair(first, last);
  a = WqWriteArray(a, 8, cs.Take());
  a = WqAddIntToArray(a, 9, Displayed(titleRows, rowSpans));
  a = WqAddIntToArray(a, 10, Displayed(titleCols, colSpans));
  a = WqAddIntToArray(a, 11, v->sheet);
  // Items 12 and 13 are written only when the document shows page breaks.
  if ((g->options & docopt::kShowPageBreaks) != 0) {
    Flat rb;
    // The loop ends at the first break at or beyond the extent, so the breaks must ascend for all
    // those inside it to be sent. The column loop works the same way.
    for (int i = 0; i < v->rowPageBreakCount && v->rowPageBreaks[i] < rowExtent; ++i)
      rb.Add(v->rowPageBreaks[i]);
    a = WqWriteArray(a, 12, rb.Take());
    Flat cb;
    for (int i = 0; i < v->colPageBreakCount && v->colPageBreaks[i] < colExtent; ++i)
      cb.Add(v->colPageBreaks[i]);
    a = WqWriteArray(a, 13, cb.Take());
  }
  a = WqAddIntToArray(a, 14, v->topLeft.column);
  a = WqAddIntToArray(a, 15, v->topLeft.row);
  // A view whose sheet number is out of range has no plate, and items 16 and 17 are then not
  // written.
  if (plate != nullptr) {
    a = WqWriteArray(a, 16, Formats(plate->rowFormats));
    a = WqWriteArray(a, 17, Formats(plate->colFormats));
  }
  a = WqAddIntToArray(a, 18, isSheetLocked(ctx, v->sheet) ? 1 : 0);
  return a;
}

MoxData SSJavaGetViewInfo(SSContext* ctx) {
  // Must come before the views are described, because JavaGetOneViewInfo cuts its spans at the
  // extents set here.
  SetClientExtents(ctx);
  SSWindowRec* w = ctx->curWin;
  SSView* view = ssWindowViewPtr(ctx);
  if (w != nullptr && view != nullptr) {
    // The window holds the live position. It is copied into the view before the loop below, so
    // that items 14 and 15 of that view report where the window is now.
    view->topLeft = w->topLeft;
    view->openCell = w->currentCell;
  }
  const SSDocGlobals* g = ctx->docGlobals;
  const SSScreenUnits& u = ctx->units;
  MoxData a = WqMakeArray(33);
  a = WqAddStrToArray(a, 0, ViewName(ctx, view).c_str());
  MoxData names = WqMakeArray(0);
  MoxData views = WqMakeArray(0);
  for (int32_t i = 0; i < ctx->viewNameCount; ++i) {
    const char* text = ctx->viewNames[i].text != nullptr ? ctx->viewNames[i].text : "";
    names = WqAddStrToArray(names, i, text);
    views = WqWriteArray(views, i, JavaGetOneViewInfo(ctx, text));
  }
  a = WqWriteArray(a, 1, names);
  a = WqWriteArray(a, 2, views);
  // The default column width in pixels: 9 characters of 7 pixels with a gap of 5 give 68.
  a = WqAddIntToArray(a, 3, ctx->docColWidth * u.charWidthPx + u.colGapPx);
  a = WqAddIntToArray(a, 4, SysVar("KVX_NO_EXPRESSLINE$"));
  const int headersHidden = w != nullptr && WinFlag(w, SSWinFlag::kHeadersHidden) ? 1 : 0;
  const int tabsHidden = w != nullptr && WinFlag(w, SSWinFlag::kTabsHidden) ? 1 : 0;
  // Data in the system variable wins over the window's own header flag; the row list and the plate
  // tabs below follow the same rule.
  a = WqAddIntToArray(a, 5,
                      SysVarSet("KVX_NO_COL_LIST$") ? SysVar("KVX_NO_COL_LIST$") : headersHidden);
  a = WqAddIntToArray(a, 6,
                      SysVarSet("KVX_NO_ROW_LIST$") ? SysVar("KVX_NO_ROW_LIST$") : headersHidden);
  a = WqAddIntToArray(a, 7,
                      SysVarSet("KVX_NO_PLATE_TABS$") ? SysVar("KVX_NO_PLATE_TABS$") : tabsHidden);
  a = WqAddIntToArray(a, 8, SysVar("KVX_NO_MENUBAR$"));
  const bool editShown = w != nullptr && (EditLineOf(w)->flags & kEditorShown) != 0;
  // Says hidden, not shown: 0 only when the window's edit line is shown and the variable does not
  // suppress it, otherwise 1, also without a window.
  a = WqAddIntToArray(a, 9, editShown && SysVar("KVX_NO_EDITAREA$") == 0 ? 0 : 1);
  a = WqAddIntToArray(a, 10, SysVar("KVX_NO_HSCROLL$"));
  a = WqAddIntToArray(a, 11, SysVar("KVX_NO_VSCROLL$"));
  a = WqAddIntToArray(a, 12, ctx->defAttrDex);
  const int breaks = (g->options & docopt::kShowPageBreaks) != 0 ? 1 : 0;
  const int fit = (g->pageSetup.printFlags & pageflag::kFitToPages) != 0 ? 2 : 0;
  // Two bits in one number: 1 for shown page breaks, 2 for fit to pages, 3 for both.
  a = WqAddIntToArray(a, 13, breaks | fit);
  a = WqAddIntToArray(a, 14, (g->options & docopt::kViewFormulas) != 0 ? 1 : 0);
  a = WqAddIntToArray(a, 15, ssHasNames(ctx, 1) ? 1 : 0);
  // Tells whether the current view has any breaks at all, even when the document does not show
  // them.
  a = WqAddIntToArray(
      a, 16, view != nullptr && view->rowPageBreakCount + view->colPageBreakCount > 0 ? 1 : 0);
  a = WqAddStrToArray(
      a, 17, JVGetMappedFontName(SSGetFontNameFromIndex(ctx, &g->faceTable, SS_GET_DEF_FACE(ctx))));
  a = WqAddIntToArray(a, 18, w != nullptr ? EditLineOf(w)->fontSize : 0);
  a = WqAddIntToArray(a, 19, g->zoom);
  a = WqAddIntToArray(a, 20, ssHasNames(ctx, 2) ? 1 : 0);
  a = WqAddIntToArray(a, 21, SSJVGetColor(ctx, SS_GET_COLOR_DEX(ctx, ctx->defAttrDex)));
  a = WqAddIntToArray(a, 22, g->undoKind);
  // Keeps the undo kind just reported in the client record.
  if (w != nullptr && w->javaClient != nullptr) w->javaClient->lastUndoKind = g->undoKind;
  // 0 when the clip state is 2, 1 when a paste is possible, 2 when paste special is allowed as
  // well.
  a = WqAddIntToArray(a, 23, g->clipState == 2 ? 0 : 1 + (ssPasteSpecialAllowed(ctx) ? 1 : 0));
  // The name the host sets: "xoff$", the window id, "$".
  const std::string xoff = "xoff$" + std::to_string(w != nullptr ? w->hostWindow : 0) + "$";
  a = WqAddIntToArray(a, 24, SysVarSet(xoff.c_str()) ? 0 : 1);
  a = WqAddIntToArray(a, 25, 0);
  const char* feeds[] = {"triarch_installed$", "tib_installed$", "mips_installed$",
                         "bloom_installed$", "telerate_installed$"};
  for (int i = 0; i < 5; ++i) a = WqAddIntToArray(a, 27 + i, SysVarSet(feeds[i]) ? 1 : 0);
  a = WqAddIntToArray(a, 32, (g->options & docopt::kNoAutoStartRtInsert) != 0 ? 1 : 0);
  return a;
}

// Takes the size of the grid alone in pixels, adds the left and top offsets and converts to the
// unit of desc: with gridLeft 40 a request for 600 makes the window 640 pixels wide.
void SSJVRedefWindow(SSContext* ctx, int width, int height) {
  SSWindowRec* w = ctx->curWin;
  if (w == nullptr) return;
  w->desc.width = SSxpixtomil(ctx, width + w->gridLeft);
  w->desc.height = SSypixtomil(ctx, height + w->gridTop);
  SSRedefWindow(ctx);
}

// With title rows 0 and 1, title column 0 and a range of rows 5 to 20 and columns 3 to 8, the
// panes are the corner, the title column beside rows 5 to 20, the title rows above columns 3 to 8,
// and the range itself. Without titles only the last is left.
void SSJVMoxSetDispRange(SSContext* ctx, const char* text, int width, int height) {
  SSWindowRec* w = ctx->curWin;
  if (text == nullptr || w == nullptr) return;
  SSRange range{};
  // A text that does not parse leaves panes, size and position as they are.
  if (PrsArea(ctx, text, &range) == 0) return;
  SSJavaClientRec* rec = w->javaClient != nullptr ? w->javaClient : JavaCreateTaskInfo(ctx, w);
  if (rec == nullptr) return;
  const SSView* view = ssWindowViewPtr(ctx);
  std::vector<SSRange> panes;
  // All panes lie on the range's first sheet, even when the text names several.
  const auto sheet = range.firstSheet;
  if (view != nullptr) {
    const int nr = std::min<int>(view->titleRowCount, 10);
    const int nc = std::min<int>(view->titleColCount, 10);
    // Titles need not be in order, so a pane runs from the smallest to the largest. With no titles
    // one entry is still scanned, but its result is not used.
    const auto [r1, r2] = std::minmax_element(view->titleRows, view->titleRows + std::max(nr, 1));
    const auto [c1, c2] = std::minmax_element(view->titleCols, view->titleCols + std::max(nc, 1));
    const auto make = [sheet](int32_t fr, int32_t lr, int fc, int lc) {
      return SSRange{fr, lr, static_cast<int16_t>(fc), sheet, static_cast<int16_t>(lc), sheet};
    };
    if (nr > 0 && nc > 0) panes.push_back(make(*r1, *r2, *c1, *c2));
    if (nc > 0) panes.push_back(make(range.firstRow, range.lastRow, *c1, *c2));
    if (nr > 0) panes.push_back(make(*r1, *r2, range.firstColumn, range.lastColumn));
  }
  panes.push_back(
      SSRange{range.firstRow, range.lastRow, range.firstColumn, sheet, range.lastColumn, sheet});
  // The array is replaced only when the number of panes changes; otherwise it is overwritten in
  // place. It belongs to the owner task, so it is freed and allocated under that task.
  if (rec->paneCount != static_cast<int32_t>(panes.size())) {
    TaskFree(OwnerTask(ctx), rec->panes);
    rec->panes = static_cast<SSRange*>(TaskCalloc(OwnerTask(ctx), panes.size(), sizeof(SSRange)));
    // If the allocation fails the count becomes 0 and the copy below does nothing, so the count
    // never exceeds what the array holds.
    rec->paneCount = rec->panes != nullptr ? static_cast<int32_t>(panes.size()) : 0;
  }
  std::copy(panes.begin(), panes.begin() + rec->paneCount, rec->panes);
  // The client's size is one more than the stored one: a stored width of 799 matches a request for
  // 800, and the window is then not redefined.
  if (width != w->widthPx + 1 || height != w->heightPx + 1) SSJVRedefWindow(ctx, width, height);
  // Each direction scrolls only when the window's corner differs from the start of the range.
  if (w->topLeft.column != range.firstColumn)
    ScrollColumns(ctx, ScrollCount(ctx, range.firstColumn, w->topLeft.column, 1));
  if (w->topLeft.row != range.firstRow)
    ScrollRows(ctx, ScrollCount(ctx, range.firstRow, w->topLeft.row, 0));
  // Comes last, when panes, size and position are all in place.
  SSJVFlush(ctx, 0);
}

}  // namespace gridwork
