// The printed places of a sheet's objects (print_objects.h).
#include "printing/print_objects.h"

#include <cmath>

#include "formula/compiler/ref_parse.h"
#include "model/ss_context.h"
#include "model/view_record.h"
#include "objects/object_lists.h"
#include "objects/sheet_object.h"
#include "printing/print_sizes.h"
#include "state/cell.h"
#include "views/named_views.h"
#include "views/view_spans.h"

namespace gridwork {
namespace {

// Gives the printable objects of a view's sheet the rectangle they take up on paper.
// FormatAllGraphicObjs walks the object list, has Extent measure the height and width between the
// anchor cells, finds the anchor's position by adding up what is visible before it, and writes the
// result into the object's printRect. Sizes come through one helper, so positions and extents
// agree. The view's spans and title lists are only read here and must be settled first.
int32_t Size(SSContext* ctx, int32_t k, bool isRow) {
  return isRow ? SSGetRowPixelHeight(ctx, k, nullptr) : SSGetColPixelWidth(ctx, k, nullptr);
}

// The printed size of an object in one direction from its start and end
// row (column) and the two fractions.
int32_t Extent(SSContext* ctx, const SSView* view, int32_t start, int32_t end, double startFrac,
               double endFrac, bool isRow) {
  auto title = [&](int32_t k) {
    return isRow ? IsTitleRow(ctx, k, view) != 0 : IsTitleCol(ctx, k, view) != 0;
  };
  auto visible = [&](int32_t k) {
    return isRow ? RowVisible(ctx, k, view) != 0 : ColVisible(ctx, k, view) != 0;
  };
  const int titles = isRow ? view->titleRowCount : view->titleColCount;
  const uint16_t* list = isRow ? view->titleRows : view->titleCols;
  const bool startTitle = title(start), endTitle = title(end);
  int64_t sum = 0;
  bool stretch = false;  // a visible-row stretch ends the sum
  int32_t from = start;
  // With both ends on titles only the listed titles between them count; body rows (columns) whose
  // numbers fall in between are left out.
  if (startTitle && endTitle) {
    for (int i = 0; i < titles && i < 10; ++i)
      if (list[i] >= start && list[i] <= end) sum += Size(ctx, list[i], isRow);
  } else {
    // An object that starts on a title and ends in the body covers the titles from its start on,
    // then the visible body from index 0 up to its end.
    if (startTitle) {
      for (int i = 0; i < titles && i < 10; ++i)
        if (list[i] >= start) sum += Size(ctx, list[i], isRow);
      from = 0;
    }
    for (int32_t k = from; k <= end; ++k)
      if (visible(k)) sum += Size(ctx, k, isRow);
    stretch = true;
  }
  // The part of the first row above the object comes off. With rows of 20, start 2, end 4 and
  // fractions 0.5 and 0.25: sum 60, top 10, bottom 60 - 20 + 5 = 45, result 45 - 10 + 1 = 36.
  const int32_t top = static_cast<int32_t>(std::trunc(Size(ctx, start, isRow) * startFrac));
  int64_t bottom = sum;
  // A hidden end row never entered the sum, so there is nothing of it to trim.
  if (stretch && visible(end)) {
    const int32_t h = Size(ctx, end, isRow);
    bottom = sum - h + static_cast<int32_t>(std::trunc(h * endFrac));
  }
  return static_cast<int32_t>(bottom - top + 1);
}

bool Printable(const SSObject* o) {
  return (o->flags & objflag::kPrint) && !(o->flags & (objflag::kHidden | objflag::kIncomplete));
}

}  // namespace

void SSCvtCellToPrtPos(SSContext* ctx, int32_t row, int32_t column, SSPrtPoint* out,
                       const SSView* view) {
  auto* v = const_cast<SSView*>(view);
  const int32_t* spans = ViewSpans(v);
  int64_t x = 0, y = 0;
  for (int s = 0; s < view->colSpanCount; ++s) {
    // Row and column spans share one array of inclusive first/last pairs, the columns after all
    // the rows. With columns of 10 and spans 0-1 and 4-6, column 5 lies at 30, and hidden column 3
    // at 20, where the next visible one begins.
    const int32_t* span = spans + 2 * (view->rowSpanCount + s);
    for (int32_t c = span[0]; c <= span[1] && c < column; ++c) x += Size(ctx, c, false);
  }
  for (int s = 0; s < view->rowSpanCount; ++s) {
    const int32_t* span = spans + 2 * s;
    for (int32_t r = span[0]; r <= span[1] && r < row; ++r) y += Size(ctx, r, true);
  }
  out->x = static_cast<int32_t>(x);
  out->y = static_cast<int32_t>(y);
}

int32_t GetRowColTitleLoc(SSContext* ctx, const SSView* view, int32_t n, int isRow) {
  const int titles = isRow ? view->titleRowCount : view->titleColCount;
  const uint16_t* list = isRow ? view->titleRows : view->titleCols;
  int32_t offset = 0;
  // The loop stops at the first entry not below n, so the title list has to be in ascending order.
  for (int i = 0; i < titles && i < 10 && list[i] < n; ++i)
    offset += Size(ctx, list[i], isRow != 0);
  return offset;
}

void SSGetObjPrtWidHyt(SSContext* ctx, const SSView* view, const SSRange* anchor, double topXOff,
                       double topYOff, double botXOff, double botYOff, int32_t* width,
                       int32_t* height) {
  *height = Extent(ctx, view, anchor->firstRow, anchor->lastRow, topYOff, botYOff, true);
  *width = Extent(ctx, view, anchor->firstColumn, anchor->lastColumn, topXOff, botXOff, false);
}

int FormatAllGraphicObjs(SSContext* ctx, SSView* view, const char* rangeText) {
  const bool ranged = rangeText && *rangeText;
  SSRange range{};
  // A single cell is tried only after the text fails as a range; when both fail, no object has
  // been touched yet.
  if (ranged && !PrsRange(ctx, rangeText, &range) && !PrsCell(ctx, rangeText, &range)) return 0;
  const int count = ssGetNumObjs(ctx, view->sheet);
  SSObject** objects = ssGetObjList(ctx, view->sheet);
  if (count == 0 || !objects) return 1;
  SSPrtPoint origin{};
  if (ranged) SSCvtCellToPrtPos(ctx, range.firstRow, range.firstColumn, &origin, view);
  for (int i = 0; i < count; ++i) {
    SSObject* o = objects[i];
    // Skipped objects keep whatever printRect they had before.
    if (!o || !Printable(o)) continue;
    const SSRange& a = o->anchor;
    SSGetObjPrtWidHyt(ctx, view, &a, o->topXOff, o->topYOff, o->botXOff, o->botYOff,
                      &o->printRect.width, &o->printRect.height);
    SSPrtPoint base{};
    SSCvtCellToPrtPos(ctx, a.firstRow, a.firstColumn, &base, view);
    // Without a range, an anchor on a title takes its offset from the title band instead of the
    // body; each direction is decided by itself.
    if (!ranged) {
      if (IsTitleRow(ctx, a.firstRow, view)) base.y = GetRowColTitleLoc(ctx, view, a.firstRow, 1);
      if (IsTitleCol(ctx, a.firstColumn, view))
        base.x = GetRowColTitleLoc(ctx, view, a.firstColumn, 0);
    }
    // The fraction is applied before truncation and the range's origin taken off after it: base
    // 30, width 20, fraction 0.5 and origin 10 give 40 - 10 = 30.
    o->printRect.x =
        static_cast<int32_t>(std::trunc(base.x + Size(ctx, a.firstColumn, false) * o->topXOff)) -
        origin.x;
    o->printRect.y =
        static_cast<int32_t>(std::trunc(base.y + Size(ctx, a.firstRow, true) * o->topYOff)) -
        origin.y;
  }
  return 1;
}

}  // namespace gridwork
