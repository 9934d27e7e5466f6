// Hiding rows and columns of the current view, swapping what is hidden,
// and restricting a view to one block (view_spans.h).
//
// Hiding first reveals the range, so that it lies inside one span, and then
// cuts it out of that span; at least one row (column) outside the range
// must stay visible. The spans of the other kind never change.
#include <vector>

#include "formula/command_prompt.h"
#include "model/fault_hook.h"
#include "model/messages/message_numbers.h"
#include "model/messages/messages.h"
#include "model/object_heap.h"
#include "model/selection_marks.h"
#include "model/ss_context.h"
#include "model/view_record.h"
#include "model/window_record.h"
#include "views/view_spans.h"

namespace gridwork {

namespace {

constexpr int kMarkColumns = 2, kMarkRows = 3;  // TypeRange

// One hook serves all contexts; while it is null, changes go unreported.
SSSpansChangedHook spansChanged = nullptr;

void noteSpansChanged(SSContext* ctx, const SSRange* range, int columns) {
  if (spansChanged) spansChanged(ctx, range, columns);
}

// Throughout these helpers kind 0 means rows and any other value columns; the result is the last
// valid index, not a count.
int32_t kindEnd(int kind) { return kind ? kMaxViewColumn : kMaxViewRow; }

// Row pairs come first and column pairs follow, so the column part moves whenever the number of
// row spans changes: with 2 row spans it starts at element 4.
int32_t* spansOf(SSView* v, int kind) { return ViewSpans(v) + (kind ? 2 * v->rowSpanCount : 0); }
int spanCount(const SSView* v, int kind) { return kind ? v->colSpanCount : v->rowSpanCount; }

int visible(SSContext* ctx, int32_t n, const SSView* v, int kind) {
  return kind ? ColVisible(ctx, n, v) : RowVisible(ctx, n, v);
}

// Returns 1 when the range was hidden and 0 when it was not; callers use this to decide whether to
// report a change.
int HideGen(SSContext* ctx, int32_t first, int32_t last, int kind) {
  if (first < 0 || last > kindEnd(kind) || last < first) SS_FAULT(ctx);
  const uint32_t id = ssGetCurView(ctx);
  SSView* v = ssCurViewPtr(ctx);
  if (!v) return 0;
  bool other = false;
  // Looks for one visible line outside the range, first below it and then above, stopping at the
  // first found. This has to come before RvlGen, so that a refused request leaves the spans
  // untouched.
  for (int32_t n = first - 1; n >= 0 && !other; --n) other = visible(ctx, n, v, kind) != 0;
  for (int32_t n = last + 1; n <= kindEnd(kind) && !other; ++n)
    other = visible(ctx, n, v, kind) != 0;
  if (!other) {
    if (!TestFlag(ctx, ctxflag::kWindowless))
      bellmsg(ctx, kind ? kMsgHideAllColumns : kMsgHideAllRows);
    return 0;
  }
  RvlGen(ctx, first, last, kind);
  // RvlGen may have changed the span list, so the view pointer is taken again and the span pointer
  // and count are derived from it only now.
  v = ssCurViewPtr(ctx);
  int32_t* s = spansOf(v, kind);
  int at = spanCount(v, kind) - 1;
  for (; at >= 0; --at) {
    // Spans ascend, so once one ends before the range, no earlier span can contain it and the scan
    // gives up.
    if (s[2 * at + 1] < first) {
      at = -1;
      break;
    }
    if (s[2 * at + 1] >= last && s[2 * at] <= first) break;
  }
  if (at < 0) {
    SS_FAULT(ctx);
    return 0;
  }
  // Four cases follow: the range is the whole span, its head, its tail or its middle. For a span
  // 0-99, hiding 0-9 leaves 10-99, hiding 90-99 leaves 0-89, and hiding 10-19 leaves 0-9 and
  // 20-99.
  const int32_t spanFirst = s[2 * at], spanLast = s[2 * at + 1];
  if (spanFirst == first && spanLast == last) {
    del_pair(ctx, id, at, kind);
  } else if (spanFirst == first) {
    s[2 * at] = last + 1;
  } else if (spanLast == last) {
    s[2 * at + 1] = first - 1;
  } else {
    // The middle case first shortens the span to the part before the range, then has RvlGen add
    // the part after it as a span of its own. The old end was saved in spanLast because this line
    // overwrites it, and s is not used after the call.
    s[2 * at + 1] = first - 1;
    RvlGen(ctx, last + 1, spanLast, kind);
  }
  if (SSWindowRec* w = ctx->curWin) {
    // A window whose top left lies in the hidden range moves to the line just after it: hiding
    // rows 10-19 with row 12 on top puts row 20 there.
    if (kind == 0 && w->topLeft.row >= first && w->topLeft.row <= last) w->topLeft.row = last + 1;
    if (kind == 1 && w->topLeft.column >= first && w->topLeft.column <= last)
      w->topLeft.column = static_cast<int16_t>(last + 1);
  }
  vfy_hdrvl(ctx, id, kind);
  return 1;
}

// One list item after another, whole columns or whole rows.
void eachSpanItem(SSContext* ctx, const char* text, bool hide, bool select) {
  int position = 0;
  SSRange r{};
  // ReadPrompt carries position from item to item. Any result other than an item ends the loop,
  // and the items before it stay applied.
  while (ReadPrompt(ctx, int(SSPromptKind::kSpans), text, &r, &position) == kPromptItem) {
    if (hide)
      KillMark(ctx, &r);
    else if (select)
      PutMark(ctx, &r);
    const int type = TypeRange(ctx, &r);
    if (type == kMarkColumns) {
      // The comma expression makes revealing count as done, so the hook hears of each reveal but
      // of a hide only when HideGen accepted it. Ranges that are neither whole columns nor whole
      // rows change no spans.
      if (hide ? HideCols(ctx, r.firstColumn, r.lastColumn)
               : (RvlCols(ctx, r.firstColumn, r.lastColumn), 1))
        noteSpansChanged(ctx, &r, 1);
    } else if (type == kMarkRows) {
      if (hide ? HideRows(ctx, r.firstRow, r.lastRow) : (RvlRows(ctx, r.firstRow, r.lastRow), 1))
        noteSpansChanged(ctx, &r, 0);
    }
  }
}

void clearTitlesForRange(SSContext* ctx, SSView* v) {
  // While ranges are being printed the break propagation flag is kept; the title counts are
  // cleared either way.
  if (!TestFlag(ctx, ctxflag::kPrintingRanges)) v->viewFlags &= ~kPropagateBreaks;
  v->titleRowCount = 0;
  v->titleColCount = 0;
}

}  // namespace

void SetSpansChangedHook(SSSpansChangedHook hook) { spansChanged = hook; }
SSSpansChangedHook ssSpansChangedHook() { return spansChanged; }

int HideRows(SSContext* ctx, int32_t first, int32_t last) { return HideGen(ctx, first, last, 0); }
int HideCols(SSContext* ctx, int32_t first, int32_t last) { return HideGen(ctx, first, last, 1); }

int AnyHidden(SSContext* ctx, int kind) {
  SSView* v = ssCurViewPtr(ctx);
  if (!v) return 0;
  const int32_t* s = spansOf(v, kind);
  // Nothing is hidden exactly when a single span runs from 0 to the last index.
  return spanCount(v, kind) == 1 && s[0] == 0 && s[1] == kindEnd(kind) ? 0 : 1;
}

// The view needs at least one row span: the last bound is read at 2 x count - 1, which for a count
// of 0 would lie before the array.
void getViewRowBounds(const SSView* view, int32_t* first, int32_t* last) {
  const int32_t* s = ViewSpans(const_cast<SSView*>(view));
  *first = s[0];
  *last = s[2 * view->rowSpanCount - 1];
}

void getViewColBounds(const SSView* view, int32_t* first, int32_t* last) {
  const int32_t* s = ViewSpans(const_cast<SSView*>(view)) + 2 * view->rowSpanCount;
  *first = s[0];
  *last = s[2 * view->colSpanCount - 1];
}

void HideSome(SSContext* ctx, const char* text) { eachSpanItem(ctx, text, true, false); }
void RvlSome(SSContext* ctx, const char* text, int select) {
  eachSpanItem(ctx, text, false, select != 0);
}

// The copy remembers which spans were visible. After everything is revealed, hiding those spans
// leaves just the lines that were hidden before: visible 0-4 and 10-end becomes visible 5-9. If
// nothing was hidden, the one full span is refused by HideGen and all stays visible.
void HideReverse(SSContext* ctx, int kind) {
  const uint32_t copy = objCopy(ctx, ssGetCurView(ctx));
  if (copy == 0) return;
  RvlGen(ctx, 0, kindEnd(kind), kind);
  auto* saved = static_cast<SSView*>(ObjPtr(ctx, copy));
  const int n = spanCount(saved, kind);
  for (int i = 0; i < n; ++i) {
    // The copy's pointer is looked up afresh on each pass, since the hide calls in between work on
    // heap objects and can resize the current view.
    saved = static_cast<SSView*>(ObjPtr(ctx, copy));
    const int32_t* s = spansOf(saved, kind);
    const int32_t first = s[2 * i], last = s[2 * i + 1];
    if (kind)
      HideCols(ctx, first, last);
    else
      HideRows(ctx, first, last);
  }
  objFree(ctx, copy);
}

SSView* ViewRange(SSContext* ctx, const SSRange* range) {
  const uint32_t id = ssGetCurView(ctx);
  // The 16 bytes hold two {first, last} pairs of int32_t, one for rows and one for columns. A
  // nonzero result from objResize means failure, and the view is then left as it was.
  if (id == 0 || objResize(ctx, id, static_cast<int32_t>(sizeof(SSView) + 16)) != 0) return nullptr;
  SSView* v = ssCurViewPtr(ctx);
  clearTitlesForRange(ctx, v);
  v->rowSpanCount = 1;
  v->colSpanCount = 1;
  int32_t* s = ViewSpans(v);
  s[0] = range->firstRow;
  s[1] = range->lastRow;
  s[2] = range->firstColumn;
  s[3] = range->lastColumn;
  SetFlag(ctx, ctxflag::kScrollThumbsStale);
  return v;
}

// Unlike ViewRange, which overwrites the spans, this hides what surrounds the range, so lines
// already hidden inside it stay hidden. The tests skip sides where nothing lies outside the range.
void SplViewRange(SSContext* ctx, const SSRange* range) {
  SSView* v = ssCurViewPtr(ctx);
  if (!v) return;
  clearTitlesForRange(ctx, v);
  if (range->firstRow > 0) HideRows(ctx, 0, range->firstRow - 1);
  if (range->lastRow < kMaxViewRow) HideRows(ctx, range->lastRow + 1, kMaxViewRow);
  if (range->firstColumn > 0) HideCols(ctx, 0, range->firstColumn - 1);
  if (range->lastColumn < kMaxViewColumn) HideCols(ctx, range->lastColumn + 1, kMaxViewColumn);
}

}  // namespace gridwork
