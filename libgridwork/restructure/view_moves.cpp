// View adjustment. The reveal and hide steps for titles act on the current
// view, so each view is made the current one (the override view) while its
// own titles and spans are adjusted.
#include "restructure/view_moves.h"

#include <algorithm>
#include <vector>

#include "display/tabs/sheet_tabs.h"
#include "model/cell_kinds.h"
#include "model/current_window.h"
#include "model/doc_globals.h"
#include "model/row_table.h"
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

SSView* viewOf(SSContext* ctx, uint32_t id) {
  return IsValidObj(ctx, id) ? static_cast<SSView*>(ObjPtr(ctx, id)) : nullptr;
}

// Every view whose sheet lies in the range's sheets, last view first.
template <typename Fn>
void forViews(SSContext* ctx, const SSRange* range, Fn fn) {
  const auto list = static_cast<uint32_t>(ctx->docGlobals->handles[handle::kViews]);
  if (list == 0) return;
  for (int32_t i = zSizeArray(ctx, list) - 1; i >= 0; --i) {
    const auto id = static_cast<uint32_t>(zReadArray(ctx, list, nullptr, i, nullptr));
    SSView* v = viewOf(ctx, id);
    if (v == nullptr || v->sheet < range->firstSheet || v->sheet > range->lastSheet) continue;
    NoteView(ctx, v);
    fn(id);
  }
}

// Runs fn with the view as the current view.
template <typename Fn>
void asCurrent(SSContext* ctx, uint32_t viewId, Fn fn) {
  const int32_t saved = ctx->macro.overrideView;
  ctx->macro.overrideView = static_cast<int32_t>(viewId);
  fn();
  ctx->macro.overrideView = saved;
}

struct Titles {
  uint16_t* list;
  uint16_t* count;
};
Titles titlesOf(SSView* v, int isColumns) {
  return isColumns ? Titles{v->titleCols, &v->titleColCount}
                   : Titles{v->titleRows, &v->titleRowCount};
}

void reveal(SSContext* ctx, int isColumns, int32_t at) {
  if (isColumns)
    RvlCols(ctx, at, at);
  else
    RvlRows(ctx, at, at);
}
void hide(SSContext* ctx, int isColumns, int32_t at) {
  if (isColumns)
    HideCols(ctx, at, at);
  else
    HideRows(ctx, at, at);
}

std::vector<uint16_t> titleCopy(SSView* v, int isColumns) {
  const Titles t = titlesOf(v, isColumns);
  return std::vector<uint16_t>(t.list, t.list + std::min<int>(*t.count, 10));
}

void storeTitles(SSView* v, int isColumns, const std::vector<uint16_t>& titles) {
  const Titles t = titlesOf(v, isColumns);
  std::fill(t.list, t.list + 10, 0);
  std::copy(titles.begin(), titles.end(), t.list);
  *t.count = static_cast<uint16_t>(titles.size());
}

// The view's spans of one kind, in place in the record.
int32_t* spansOf(SSView* v, int isColumns, int* count) {
  *count = isColumns ? v->colSpanCount : v->rowSpanCount;
  return ViewSpans(v) + (isColumns ? 2 * v->rowSpanCount : 0);
}

// Own row heights: entries of deleted rows (or pushed past the last row)
// go, entries at or after `from` move by delta.
void shiftRowHeights(SSContext* ctx, SSView* v, int32_t dropFirst, int32_t dropLast, int32_t from,
                     int32_t delta) {
  const auto list = static_cast<uint32_t>(v->rowHeights);
  if (list == 0) return;
  for (int32_t i = zSizeArray(ctx, list) - 1; i >= 0; --i) {
    auto* e = static_cast<SSRowHeight*>(ReadArrayP(ctx, list, i));
    const int32_t row = e->row;
    if (row >= dropFirst && row <= dropLast) {
      RmvElement(ctx, list, i);
      continue;
    }
    if (row >= from) {
      if (row + delta > kMaxRows - 1) {
        RmvElement(ctx, list, i);
        continue;
      }
      e->row = static_cast<uint16_t>(row + delta);
    }
  }
  v->cacheFlags |= kViewRowPosDamaged;
}

void shiftRowBreaks(SSContext* ctx, SSView* v, int32_t first, int32_t n, bool deleted) {
  const auto list = static_cast<uint32_t>(v->pageBreaks);
  if (list == 0) return;
  std::vector<int32_t> kept;
  bool cut = false;
  for (int32_t i = 0; i < zSizeArray(ctx, list); ++i) {
    int32_t b = zReadArray(ctx, list, nullptr, i, nullptr);
    if (b >= 0) {
      if (deleted) {
        if (b >= first && b < first + n) continue;
        if (b >= first + n) b -= n;
      } else {
        if (cut) continue;
        if (b >= first) b += n;
        if (b >= kMaxRows) {
          cut = true;
          continue;
        }
      }
    }
    kept.push_back(b);
  }
  while (zSizeArray(ctx, list) > 0) RmvElement(ctx, list, zSizeArray(ctx, list) - 1);
  for (const int32_t b : kept) zWriteArray(ctx, list, -1, &b);
}

}  // namespace

void MvvDelGen(SSContext* ctx, uint32_t viewId, int32_t first, int32_t n, int isColumns) {
  SSView* v = viewOf(ctx, viewId);
  if (v == nullptr) return;
  const int32_t last = first + n - 1;
  const int32_t max = isColumns ? kMaxColumns - 1 : kMaxRows - 1;
  v->cacheFlags |= kViewObjsStale;
  asCurrent(ctx, viewId, [&] {
    for (const uint16_t t : titleCopy(v, isColumns))
      if (t > last) reveal(ctx, isColumns, t);
    v = viewOf(ctx, viewId);
    std::vector<uint16_t> titles;
    for (const uint16_t t : titleCopy(v, isColumns)) {
      if (t >= first && t <= last) continue;
      titles.push_back(static_cast<uint16_t>(t > last ? t - n : t));
    }
    storeTitles(v, isColumns, titles);
    int count = 0;
    int32_t* spans = spansOf(v, isColumns, &count);
    for (int i = 0; i < count; ++i) {
      int32_t& s = spans[2 * i];
      int32_t& e = spans[2 * i + 1];
      if (s < first) {
        if (e >= first && e <= last) {
          if (e < max) e = first - 1;
        } else if (e > last && e < max) {
          e -= n;
        }
      } else if (s <= last) {
        if (e <= last) {
          if (e >= max) {
            s = first - 1;
          } else {
            s = e = -1;
          }
        } else {
          s = first;
          if (e < max) e -= n;
        }
      } else {
        s -= n;
        if (e < max) e -= n;
      }
    }
    vfy_hdrvl(ctx, viewId, isColumns);
    for (const uint16_t t : titleCopy(viewOf(ctx, viewId), isColumns))
      if (t >= first) hide(ctx, isColumns, t);
  });
}

void MvvInsGen(SSContext* ctx, uint32_t viewId, int32_t first, int32_t n, int isColumns) {
  SSView* v = viewOf(ctx, viewId);
  if (v == nullptr) return;
  const int32_t max = isColumns ? kMaxColumns - 1 : kMaxRows - 1;
  v->cacheFlags |= kViewObjsStale;
  asCurrent(ctx, viewId, [&] {
    for (const uint16_t t : titleCopy(v, isColumns))
      if (t >= first) reveal(ctx, isColumns, t);
    v = viewOf(ctx, viewId);
    std::vector<uint16_t> titles;
    for (const uint16_t t : titleCopy(v, isColumns)) {
      const int32_t moved = t >= first ? t + n : t;
      if (moved <= max) titles.push_back(static_cast<uint16_t>(moved));
    }
    storeTitles(v, isColumns, titles);
    int count = 0;
    int32_t* spans = spansOf(v, isColumns, &count);
    for (int i = 0; i < count; ++i) {
      int32_t& s = spans[2 * i];
      int32_t& e = spans[2 * i + 1];
      if (s == first) {
        e = std::min(e + n, max);
      } else if (s > first) {
        s += n;
        e = std::min(e + n, max);
        if (s > max) s = e = -1;
      } else if (e >= first) {
        e = std::min(e + n, max);
      }
    }
    vfy_hdrvl(ctx, viewId, isColumns);
    for (const uint16_t t : titleCopy(viewOf(ctx, viewId), isColumns))
      if (t >= first) hide(ctx, isColumns, t);
  });
}

void MvvDelRows(SSContext* ctx, const SSRange* range, int32_t first, int32_t n) {
  forViews(ctx, range, [&](uint32_t id) {
    MvvDelGen(ctx, id, first, n, 0);
    SSView* v = viewOf(ctx, id);
    shiftRowBreaks(ctx, v, first, n, true);
    shiftRowHeights(ctx, v, first, first + n - 1, range->firstRow, -n);
  });
}

void MvvInsRows(SSContext* ctx, const SSRange* range, int32_t n) {
  forViews(ctx, range, [&](uint32_t id) {
    MvvInsGen(ctx, id, range->firstRow, n, 0);
    SSView* v = viewOf(ctx, id);
    shiftRowBreaks(ctx, v, range->firstRow, n, false);
    shiftRowHeights(ctx, v, 1, 0, range->firstRow, n);
  });
}

void MvvDelCols(SSContext* ctx, const SSRange* range, int32_t first, int32_t n) {
  forViews(ctx, range, [&](uint32_t id) {
    MvvDelGen(ctx, id, first, n, 1);
    SSView* v = viewOf(ctx, id);
    uint8_t* w = v->colWidths;
    std::copy(w + first + n, w + kMaxColumns, w + first);
    std::fill(w + kMaxColumns - n, w + kMaxColumns, uint8_t{255});
    v->cacheFlags |= kViewObjsStale | kViewColPosDamaged;
  });
}

void MvvInsCols(SSContext* ctx, const SSRange* range, int32_t n) {
  forViews(ctx, range, [&](uint32_t id) {
    MvvInsGen(ctx, id, range->firstColumn, n, 1);
    SSView* v = viewOf(ctx, id);
    uint8_t* w = v->colWidths;
    const int32_t first = range->firstColumn;
    std::copy_backward(w + first, w + kMaxColumns - n, w + kMaxColumns);
    std::fill(w + first, w + first + n, uint8_t{255});
    v->cacheFlags |= kViewObjsStale | kViewColPosDamaged;
  });
}

void MvFixViews(SSContext* ctx, const SSRange* range, int32_t n) {
  const SSMoveState& m = ctx->moves;
  if (ctx->docGlobals == nullptr || n <= 0) return;
  if (m.deleteCols)
    MvvDelCols(ctx, range, range->firstColumn - n, n);
  else if (m.deleteRows)
    MvvDelRows(ctx, range, range->firstRow - n, n);
  else if (m.insertCols)
    MvvInsCols(ctx, range, n);
  else if (m.insertRows)
    MvvInsRows(ctx, range, n);
}

void FixWinViews(SSContext* ctx, const SSRange* sheets, int inserted) {
  const SSDocGlobals* g = ctx->docGlobals;
  for (int w = 0; w < ctx->winCount; ++w) {
    SSSetCurWin(ctx, w);
    SSWindowRec* win = ctx->curWin;
    if (win == nullptr) continue;
    const int s = win->currentCell.sheet;
    auto show = [&](int sheet) {
      win->currentCell.sheet = static_cast<int16_t>(sheet);
      win->topLeft.sheet = static_cast<int16_t>(sheet);
      win->view = 0;
      LoadView(ctx, "", sheet);
    };
    if (s >= sheets->firstSheet && s <= sheets->lastSheet)
      show(inserted ? s : 0);
    else if (s > g->sheetCount - 1)
      show(0);
    else
      show(s);
    SetWinFlag(win, SSWinFlag::kFullRepaint);
    if (win->firstTab >= g->sheetCount) win->firstTab = 0;
  }
  SSResetCurWin(ctx);
  SSPlatesDisplayIsOutOfDate(ctx, -1);
}

}  // namespace gridwork
