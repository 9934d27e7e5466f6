// The borders of a page's cells (page_borders.h), edge by edge with one
// decision per shared edge. Walking the page row by row, a cell draws its
// left and top edges as the winner of its own line and its neighbour's; it
// leaves its right (bottom) edge to the next cell when that one has a
// border record, and draws it itself otherwise. Each line starts and ends
// where it joins the lines crossing it; two rows of edge memory hold what
// the row above and the cells to the left drew.
#include <algorithm>

#include "display/borders/border_painting.h"
#include "host/memory.h"
#include "model/attr_pool.h"
#include "model/sheet_cells.h"
#include "model/ss_context.h"
#include "printing/border_strokes.h"
#include "printing/page_borders.h"
#include "state/print_state.h"

namespace gridwork {
namespace {

// The lines a cell drew (or left to its neighbours), as its neighbours see
// them.
struct Edges {
  SSBorderWord left, top, right, bottom;
};

SSBorderWord Side(const SSBorderRec* r, int side) {
  if (!r) return 0;
  const uint8_t kind = r->sides[4 * side];
  return kind == 0 ? 0 : MakeBorderWord(kind, r->sides[4 * side + 2]);
}

int Thick(SSContext* ctx, SSBorderWord line) { return getBorderThickness(ctx, getBstyle(line)); }

// How far a line runs past its cell beside a perpendicular line of thickness t.
int32_t Extension(int t) { return t == 1 || t == 2 ? 3 : t == 3 ? 13 : 0; }

// A medium line lies 7 mils before its edge.
int32_t OnEdge(SSContext* ctx, int32_t at, SSBorderWord line) {
  return Thick(ctx, line) == 2 ? at - 7 : at;
}

int32_t Joined(SSContext* ctx, int32_t at, int thickness) {
  int32_t out = at;
  SSAdjStartPos(ctx, at, thickness, &out);
  return out;
}

// The two rows of edge memory, a task block for the call.
class EdgeRows {
 public:
  EdgeRows(SSContext* ctx, int columns) : ctx_(ctx), columns_(columns) {
    rows_ = static_cast<Edges*>(
        TaskCalloc(OwnerTask(ctx), 2 * static_cast<size_t>(std::max(columns, 1)), sizeof(Edges)));
  }
  ~EdgeRows() { TaskFree(OwnerTask(ctx_), rows_); }
  EdgeRows(const EdgeRows&) = delete;
  EdgeRows& operator=(const EdgeRows&) = delete;
  bool ok() const { return rows_ != nullptr; }
  Edges* above() { return rows_ + (current_ ? 0 : columns_); }
  Edges* current() { return rows_ + (current_ ? columns_ : 0); }
  void NextRow() {
    current_ = !current_;
    std::fill(current(), current() + columns_, Edges{});
  }

 private:
  SSContext* ctx_;
  int columns_;
  Edges* rows_ = nullptr;
  bool current_ = false;
};

}  // namespace

int SSCanDrawBorder(SSContext* ctx, int rowIndex, int columnIndex, int leftEdge) {
  const SSPrintState& p = ctx->print;
  if (!p.overflowMarks) return 1;
  const int columns = p.pageColumnCount;
  const auto mark = [&](int c) {
    return c < 0 || c >= columns ? 0 : p.overflowMarks[rowIndex * columns + c];
  };
  const int own = mark(columnIndex);
  if (leftEdge) {
    const int left = mark(columnIndex - 1);
    return own == 4 || own == 2 || left == 4 || left == 3 ? 0 : 1;
  }
  const int right = mark(columnIndex + 1);
  return own == 4 || own == 3 || right == 4 || right == 2 ? 0 : 1;
}

void SSDrawCellBorders(SSContext* ctx, int columnCount, int rowCount, const int16_t* columnWidths,
                       const int16_t* rowHeights, int32_t x0, int32_t y0) {
  const SSPrintState& p = ctx->print;
  // Without the index table or the edge memory the borders are left out of
  // the page.
  const SSPageBorderDex dex(ctx, 0, 0, rowCount, columnCount);
  EdgeRows memory(ctx, columnCount);
  if (!dex.ok() || !memory.ok()) return;
  const auto width = [&](int c) { return columnWidths[c] * p.digitWidth + p.columnPad; };
  int32_t y = y0;
  for (int r = 0; r < rowCount; ++r) {
    memory.NextRow();
    Edges* above = r > 0 ? memory.above() : nullptr;
    Edges* cur = memory.current();
    const int32_t h = rowHeights[r];
    SSBorderWord pendingRight = 0, previousTop = 0, previousBottom = 0;
    int32_t x = x0;
    for (int c = 0; c < columnCount; ++c) {
      const int32_t w = width(c);
      const SSBorderRec* rec = dex.record(r, c);
      const SSBorderWord aboveBottom = above ? above[c].bottom : 0;
      if (!rec && aboveBottom == 0) {
        // Nothing of this cell's edges is drawn here; neither is its top.
        x += w;
        previousTop = previousBottom = 0;
        continue;
      }
      const SSBorderWord ownTop = Side(rec, 0), ownBottom = Side(rec, 1);
      const SSBorderWord ownLeft = Side(rec, 2);
      SSBorderWord right = Side(rec, 3);
      const SSBorderWord aboveLeft = above ? above[c].left : 0;
      const SSBorderWord aboveRight = above ? above[c].right : 0;

      // Left edge.
      SSBorderWord left = 0;
      if (pendingRight || ownLeft) {
        left = GetOneFromTwo(ctx, ownLeft, pendingRight);
        if (!SSCanDrawBorder(ctx, r, c, 1)) {
          left = 0;
        } else if (IsDblBorder(left)) {
          SSDrawVSplBorders(ctx, left, aboveLeft, previousTop, previousBottom, ownTop, ownBottom, 0,
                            x, y, r, c);
        } else {
          const int32_t from = previousTop ? Joined(ctx, y, Thick(ctx, previousTop)) : y;
          SSDrawVertBorder(ctx, OnEdge(ctx, x, left), from, y + h, 10 * Thick(ctx, left), left);
        }
        if (rec) {
          cur[c].left = left;
          if (c > 0) cur[c - 1].right = left;
        }
      }
      const SSBorderWord joinLeft = rec ? left : 0;

      // Top edge.
      SSBorderWord top = 0;
      if (aboveBottom || ownTop) {
        top = GetOneFromTwo(ctx, aboveBottom, ownTop);
        if (IsDblBorder(top)) {
          SSDrawHSplBorders(ctx, top, aboveLeft, previousTop, joinLeft, aboveRight, 0, right, x, y,
                            r, c);
        } else {
          const int meets = std::max(Thick(ctx, joinLeft), Thick(ctx, aboveLeft));
          const int32_t from = meets ? Joined(ctx, x, meets) : x;
          SSDrawHorzBorder(ctx, from, x + w + Extension(Thick(ctx, aboveRight)),
                           OnEdge(ctx, y, top), 10 * Thick(ctx, top), top);
        }
        cur[c].top = top;
      }
      previousTop = top;

      // Right edge: the next cell's left edge decides it when that cell has
      // a record of its own.
      const bool nextHasRecord = c + 1 < columnCount && dex.at(r, c + 1) != 0;
      if (nextHasRecord || !right) {
        pendingRight = right;
      } else {
        const int32_t xr = x + w;
        if (!SSCanDrawBorder(ctx, r, c, 0)) {
          right = 0;
        } else if (IsDblBorder(right)) {
          SSDrawVSplBorders(ctx, right, aboveRight, top, ownBottom, 0, 0, 0, xr, y, r, c + 1);
        } else {
          SSDrawVertBorder(ctx, OnEdge(ctx, xr, right), Joined(ctx, y, Thick(ctx, top)), y + h,
                           10 * Thick(ctx, right), right);
        }
        pendingRight = 0;
      }

      // Bottom edge: the cell below decides it when it has a record.
      const bool belowHasRecord = r + 1 < rowCount && dex.at(r + 1, c) != 0;
      const SSBorderWord bottom = ownBottom;
      if (bottom && !belowHasRecord) {
        const int32_t yb = y + h;
        if (IsDblBorder(bottom)) {
          SSDrawHSplBorders(ctx, bottom, joinLeft, previousBottom, 0, right, 0, 0, x, yb, r, c);
        } else {
          SSDrawHorzBorder(ctx, Joined(ctx, x, Thick(ctx, joinLeft)),
                           x + w + Extension(Thick(ctx, right)), OnEdge(ctx, yb, bottom),
                           10 * Thick(ctx, bottom), bottom);
        }
      }
      previousBottom = bottom;
      cur[c].bottom = bottom;
      cur[c].right = right;
      x += w;
    }
    y += h;
  }
}

}  // namespace gridwork
