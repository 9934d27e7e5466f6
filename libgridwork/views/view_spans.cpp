// The current view, visibility, titles and revealing (view_spans.h).
#include "views/view_spans.h"

#include <cstring>
#include <vector>

#include "model/doc_globals.h"
#include "model/fault_hook.h"
#include "model/object_heap.h"
#include "model/ss_context.h"
#include "model/view_record.h"
#include "model/window_record.h"
#include "model/zarray.h"

namespace gridwork {
namespace {

// Answers which rows and columns a view shows, and changes that set. The spans sit inside the view
// object as int32 pairs, rows first, so a change copies both kinds out with SpansOf, edits one
// list and writes both back through StoreSpans, which resizes the object. Views are therefore
// named by id across a change, since a pointer may not survive it. RvlRows and RvlCols lead to
// RvlGen, which builds the new list, and then to vfy_hdrvl, which joins neighbours.
struct Span {
  int32_t first, last;
};

// Id 0 and an id that names no valid object both give null, which the callers here treat as having
// no view.
SSView* ViewAt(SSContext* ctx, uint32_t id) {
  return id != 0 && IsValidObj(ctx, id) ? static_cast<SSView*>(ObjPtr(ctx, id)) : nullptr;
}

// The count is in pairs, not in integers, and both ends of a pair belong to the span.
int InSpans(const int32_t* spans, int count, int32_t n) {
  for (int i = 0; i < count; ++i)
    if (spans[2 * i] <= n && n <= spans[2 * i + 1]) return 1;
  return 0;
}

// The limit of 10 matches the capacity of the title lists, so a larger count does not read past
// it.
int InTitles(const uint16_t* titles, int count, int32_t n) {
  for (int i = 0; i < count && i < 10; ++i)
    if (titles[i] == n) return 1;
  return 0;
}

// Writes the row and column spans back, resizing the view; false when it
// could not grow.
bool StoreSpans(SSContext* ctx, uint32_t id, const std::vector<Span>& rows,
                const std::vector<Span>& columns) {
  // Two row spans and one column span need three pairs, 24 bytes, after the SSView part.
  const int32_t size =
      static_cast<int32_t>(sizeof(SSView) + (rows.size() + columns.size()) * sizeof(Span));
  if (objResize(ctx, id, size) != 0) return false;
  // The resize may have moved the object, so the pointer is looked up only now.
  SSView* v = ViewAt(ctx, id);
  int32_t* out = ViewSpans(v);
  for (const Span& s : rows) *out++ = s.first, *out++ = s.last;
  for (const Span& s : columns) *out++ = s.first, *out++ = s.last;
  // The row count also locates the column pairs, so it has to match what was just written.
  v->rowSpanCount = static_cast<int16_t>(rows.size());
  v->colSpanCount = static_cast<int16_t>(columns.size());
  return true;
}

std::vector<Span> SpansOf(SSView* v, int kind) {
  // Column pairs follow the row pairs: with 2 row spans they begin at integer 4.
  const int32_t* s = ViewSpans(v) + (kind ? 2 * v->rowSpanCount : 0);
  const int n = kind ? v->colSpanCount : v->rowSpanCount;
  std::vector<Span> out(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) out[static_cast<size_t>(i)] = {s[2 * i], s[2 * i + 1]};
  return out;
}

}  // namespace

uint32_t ssGetCurView(SSContext* ctx) {
  if (ctx->macro.overrideView != 0) return static_cast<uint32_t>(ctx->macro.overrideView);
  return ctx->curWin ? static_cast<uint32_t>(ctx->curWin->view) : 0;
}

SSView* ssCurViewPtr(SSContext* ctx) { return ViewAt(ctx, ssGetCurView(ctx)); }

std::vector<uint32_t> ssDocViewIds(SSContext* ctx) {
  const SSDocGlobals* g = ctx->docGlobals;
  const auto list = g ? static_cast<uint32_t>(g->handles[handle::kViews]) : 0;
  std::vector<uint32_t> ids;
  // A missing globals record or list leaves the result empty, and entries that are not valid views
  // are skipped.
  for (int32_t i = 0; list != 0 && i < zSizeArray(ctx, list); ++i)
    if (const auto id = static_cast<uint32_t>(zReadArray(ctx, list, nullptr, i, nullptr));
        ViewAt(ctx, id))
      ids.push_back(id);
  return ids;
}

std::vector<SSView*> ssDocViews(SSContext* ctx) {
  std::vector<SSView*> views;
  for (uint32_t id : ssDocViewIds(ctx)) views.push_back(ViewAt(ctx, id));
  return views;
}

SSView* ssWindowViewPtr(SSContext* ctx) {
  return ctx->curWin ? ViewAt(ctx, static_cast<uint32_t>(ctx->curWin->view)) : nullptr;
}

int RowVisible(SSContext*, int32_t row, const SSView* view) {
  if (!view) return 0;
  return InSpans(ViewSpans(const_cast<SSView*>(view)), view->rowSpanCount, row);
}

int ColVisible(SSContext*, int32_t column, const SSView* view) {
  if (!view) return 0;
  return InSpans(ViewSpans(const_cast<SSView*>(view)) + 2 * view->rowSpanCount, view->colSpanCount,
                 column);
}

int CellVisible(SSContext* ctx, const SSCoord* cell) {
  const SSView* v = ssCurViewPtr(ctx);
  return RowVisible(ctx, cell->row, v) && ColVisible(ctx, cell->column, v);
}

int IsTitleRow(SSContext*, int32_t row, const SSView* view) {
  return view ? InTitles(view->titleRows, view->titleRowCount, row) : 0;
}

int IsTitleCol(SSContext*, int32_t column, const SSView* view) {
  return view ? InTitles(view->titleCols, view->titleColCount, column) : 0;
}

// 3..5 and 5..9 share 5 and give 1; 3..4 and 5..9 only touch and give 0, which is why joining
// neighbours is left to vfy_hdrvl.
int Xsects(int32_t a1, int32_t a2, int32_t b1, int32_t b2) { return a1 <= b2 && b1 <= a2; }

void del_pair(SSContext* ctx, uint32_t viewId, int index, int kind) {
  SSView* v = ViewAt(ctx, viewId);
  if (!v) return;
  // Both kinds are copied because dropping a row pair shifts the column pairs in the object.
  std::vector<Span> rows = SpansOf(v, 0), columns = SpansOf(v, 1);
  std::vector<Span>& mine = kind ? columns : rows;
  if (index < 0 || static_cast<size_t>(index) >= mine.size()) return;
  mine.erase(mine.begin() + index);
  StoreSpans(ctx, viewId, rows, columns);
}

void vfy_hdrvl(SSContext* ctx, uint32_t viewId, int kind) {
  SSView* v = ViewAt(ctx, viewId);
  if (!v) return;
  std::vector<Span> rows = SpansOf(v, 0), columns = SpansOf(v, 1);
  std::vector<Span>& mine = kind ? columns : rows;
  if (mine.size() <= 1) return;
  // With -2 a first span starting at 0 passes the test below, as 0 > -1.
  int16_t previousLast = -2;
  for (size_t i = 0; i < mine.size();) {
    // Expects spans sorted by first. After a span ending at 4, one starting at 6 stays apart
    // because row 5 is hidden between them, while one starting at 5 is joined.
    if (mine[i].first > previousLast + 1) {
      previousLast = static_cast<int16_t>(mine[i].last);
      ++i;
      continue;
    }
    // It touches or overlaps the span before: that one takes its end.
    if (mine[i].last != -1 && i > 0) {
      previousLast = static_cast<int16_t>(mine[i].last);
      mine[i - 1].last = mine[i].last;
    }
    // The index stays put, since the next span has moved into this place.
    mine.erase(mine.begin() + static_cast<std::ptrdiff_t>(i));
  }
  StoreSpans(ctx, viewId, rows, columns);
}

void RvlGen(SSContext* ctx, int32_t first, int32_t last, int kind) {
  SetFlag(ctx, ctxflag::kScrollThumbsStale);
  const uint32_t id = ssGetCurView(ctx);
  SSView* v = ViewAt(ctx, id);
  if (!v) return;
  const std::vector<Span> other = SpansOf(v, kind ? 0 : 1);
  const std::vector<Span> old = SpansOf(v, kind);
  std::vector<Span> made;
  int merged = 0;
  for (size_t i = 0; i < old.size();) {
    const Span& s = old[i];
    // The new span goes before the first one lying wholly after it, and i does not advance, so the
    // old span is copied on the next round.
    if (last < s.first && merged == 0) {
      made.push_back({first, last});
      ++merged;
    } else if (Xsects(first, last, s.first, s.last)) {
      // Takes the union with each old span it meets, so one reveal over two spans makes two
      // overlapping entries for vfy_hdrvl to join.
      made.push_back({first < s.first ? first : s.first, last > s.last ? last : s.last});
      ++merged;
      ++i;
    } else {
      made.push_back(s);
      ++i;
    }
  }
  // Nothing met or followed the new span, so it goes at the end.
  if (merged == 0) made.push_back({first, last});
  if (!StoreSpans(ctx, id, kind ? other : made, kind ? made : other)) return;
  // Revealing 5..7 between {0,4} and {8,10} has stored three touching spans; this turns them into
  // {0,10}.
  vfy_hdrvl(ctx, id, kind);
}

void RvlRows(SSContext* ctx, int32_t first, int32_t last) {
  if (first < 0 || last > kMaxViewRow || last < first) SS_FAULT(ctx);
  RvlGen(ctx, first, last, 0);
}

void RvlCols(SSContext* ctx, int32_t first, int32_t last) {
  if (first < 0 || last > kMaxViewColumn || last < first) SS_FAULT(ctx);
  RvlGen(ctx, first, last, 1);
}

}  // namespace gridwork
