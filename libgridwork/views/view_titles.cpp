// Frozen titles of a view (view_spans.h): the sorted lists of title rows
// and title columns, at most 10 each, and hiding them from the view's
// spans so that they never scroll and are never drawn twice.
#include "model/doc_globals.h"
#include "model/messages/message_numbers.h"
#include "model/messages/messages.h"
#include "model/object_heap.h"
#include "model/selection_marks.h"
#include "model/ss_context.h"
#include "model/view_record.h"
#include "model/window_record.h"
#include "model/zarray.h"
#include "views/view_spans.h"

namespace gridwork {

namespace {

// Keeps the title lists of the current view in ascending order and takes the titles out of its
// visible spans. SetRstTitles turns a range into single-row or single-column cells, records each
// with SetATitle and then hides it, or removes it with RstATitle. A column of -1 marks a row title
// throughout. Hiding can resize the view, so HideTitles looks the view up again on each round.
constexpr int kMaxTitles = 10;

}  // namespace

int SetATitle(SSContext* ctx, const SSCoord* cell) {
  SSView* v = ssCurViewPtr(ctx);
  if (!v) return 0;
  const bool row = cell->column == -1;
  uint16_t* list = row ? v->titleRows : v->titleCols;
  uint16_t& count = row ? v->titleRowCount : v->titleColCount;
  const auto n = static_cast<uint16_t>(row ? cell->row : cell->column);
  // Finds the sorted place: 7 going into 2, 5, 9 stops at index 2, and the 9 then moves up to
  // index 3.
  int at = 0;
  while (at < count && list[at] < n) ++at;
  // A title already in the list counts as success and is tested before the limit, so a full list
  // still accepts it.
  if (at < count && list[at] == n) return 1;
  if (count >= kMaxTitles) {
    bellmsg(ctx, row ? kMsgTooManyTitleRows : kMsgTooManyTitleColumns);
    return 0;
  }
  for (int i = count; i > at; --i) list[i] = list[i - 1];
  list[at] = n;
  ++count;
  return 1;
}

// Closes the gap so the order holds; a row or column that is not a title changes nothing. The
// spans are not touched here.
void RstATitle(SSContext* ctx, const SSCoord* cell) {
  SSView* v = ssCurViewPtr(ctx);
  if (!v) return;
  const bool row = cell->column == -1;
  uint16_t* list = row ? v->titleRows : v->titleCols;
  uint16_t& count = row ? v->titleRowCount : v->titleColCount;
  const auto n = static_cast<uint16_t>(row ? cell->row : cell->column);
  for (int i = 0; i < count; ++i) {
    if (list[i] != n) continue;
    for (int k = i + 1; k < count; ++k) list[k - 1] = list[k];
    --count;
    return;
  }
}

void SetRstTitles(SSContext* ctx, const SSRange* range, int set) {
  SetFlag(ctx, ctxflag::kScrollThumbsStale);
  KillMark(ctx, range);
  const bool rows = range->firstColumn == -1;
  const int32_t first = rows ? range->firstRow : range->firstColumn;
  const int32_t last = rows ? range->lastRow : range->lastColumn;
  for (int32_t n = first; n <= last; ++n) {
    const SSCoord cell = rows ? SSCoord{n, -1, 0} : SSCoord{0, static_cast<int16_t>(n), 0};
    if (!set) {
      RstATitle(ctx, &cell);
      continue;
    }
    // A refusal ends the loop, leaving the titles set so far in place and ringing the bell once
    // rather than for each remaining row or column.
    if (!SetATitle(ctx, &cell)) return;
    if (rows)
      HideRows(ctx, n, n);
    else
      HideCols(ctx, n, n);
  }
}

int IsCellInTitleArea(SSContext* ctx, const SSCoord* cell, const SSView* view) {
  return IsTitleCol(ctx, cell->column, view) || IsTitleRow(ctx, cell->row, view) ? 1 : 0;
}

void HideTitles(SSContext* ctx) {
  for (int i = 0;; ++i) {
    const SSView* v = ssCurViewPtr(ctx);
    if (!v || i >= v->titleRowCount) break;
    HideRows(ctx, v->titleRows[i], v->titleRows[i]);
  }
  for (int i = 0;; ++i) {
    const SSView* v = ssCurViewPtr(ctx);
    if (!v || i >= v->titleColCount) break;
    HideCols(ctx, v->titleCols[i], v->titleCols[i]);
  }
}

void SSHideTitlesAllViews(SSContext* ctx) {
  SSWindowRec* w = ctx->curWin;
  if (!w) return;
  const int32_t kept = w->view;
  HideTitles(ctx);
  for (uint32_t id : ssDocViewIds(ctx)) {  // by id: hiding resizes the views
    // HideTitles works on the view ssGetCurView returns, which is the window's own when no
    // override is set, so each view is put into the window in turn.
    w->view = static_cast<int32_t>(id);
    HideTitles(ctx);
  }
  // Puts back the view the window showed before the loop.
  w->view = kept;
}

}  // namespace gridwork
