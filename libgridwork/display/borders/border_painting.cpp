// Borders of a block of screen cells (border_painting.h). Every edge of the
// block is decided first, against the partner that lies inside the block
// (callers that change one cell pass it with its left and upper
// neighbours), then each edge is drawn once by the position that owns it:
// a position with a border record draws its left and top edges, and its
// right and bottom ones where the neighbour has none or lies outside.
#include "display/borders/border_painting.h"

#include <X11/Xlib.h>

#include <algorithm>
#include <vector>

#include "display/paint/drawing_contexts.h"
#include "display/paint/grid_painting.h"
#include "display/screen_arrays.h"
#include "host/x11.h"
#include "model/attr_accessors.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/formats/attr_desc.h"
#include "model/formats/cell_formats.h"
#include "model/formats/colour_table.h"
#include "model/sheet_cells.h"
#include "model/ss_context.h"
#include "model/units.h"
#include "model/window_record.h"

namespace gridwork {
namespace {

// Turns the border records of a block of screen cells into drawn lines. DspCellBorders has
// ssScreenBlock clip the block and find its pixel corner, loads the border index of each position,
// and settles each shared edge with GetOneFromTwo before anything is drawn. The settled edges are
// kept in one Edges value, because the joins of a line depend on the edges around both its ends.
// The indexes come from the current window's scrCellBorderDex, which ssRefreshBorderDex must have
// filled; ssScreenBlock calls it only while the area-cleared flag is set.
struct Sides {
  SSBorderWord top = 0, bottom = 0, left = 0, right = 0;
};

// A record holds four bytes for each side, in the order top, bottom, left, right, with the kind at
// byte 0 and the colour at byte 2; the left side, number 2, is read from bytes 8 and 10. Kind 0
// gives the word 0 whatever its colour, so that a test against 0 means no border.
SSBorderWord SideWord(const SSBorderRec* r, int side) {
  const uint8_t kind = r->sides[4 * side];
  return kind == 0 ? 0 : MakeBorderWord(kind, r->sides[4 * side + 2]);
}

// An index that is not positive or lies beyond the pool gives four empty sides, so stale or
// missing indexes draw nothing.
Sides ReadSides(SSContext* ctx, int dex) {
  if (dex <= 0 || dex >= ctx->attrPools.borders.count) return {};
  const SSBorderRec* r = BorderRecAt(ctx->attrPools, static_cast<uint16_t>(dex));
  return {SideWord(r, 0), SideWord(r, 1), SideWord(r, 2), SideWord(r, 3)};
}

int Width(SSContext* ctx, SSBorderWord w) { return getBorderThickness(ctx, getBstyle(w)); }
bool Wide(SSContext* ctx, SSBorderWord w) { return Width(ctx, w) == 2 || Width(ctx, w) == 3; }

// Two empty sides skip the colour lookups. On a tie the partner's word is the one returned.
SSBorderWord Decide(SSContext* ctx, SSBorderWord own, SSBorderWord partner) {
  if (own == 0 && partner == 0) return 0;
  return GetOneFromTwo(ctx, own, partner);
}

// The decided edges of a block: V[i][j] left of block column j in block row
// i (j up to the column count), H[i][j] above block row i (i up to the row
// count); the grid lines x[j] and y[i].
struct Edges {
  // Rows of v have one entry more than there are columns: with three columns, V(1, 3) is element 1
  // * 4 + 3 = 7, while H(1, 2) is element 1 * 3 + 2 = 5.
  int rows, cols;
  std::vector<SSBorderWord> v, h;
  std::vector<int32_t> x, y;
  std::vector<int16_t> dex;
  std::vector<Sides> sides;
  // Positions outside the block read as 0, so the joins at its rim find no crossing edge and need
  // no tests of their own.
  SSBorderWord V(int i, int j) const {
    return i >= 0 && i < rows && j >= 0 && j <= cols ? v[static_cast<size_t>(i * (cols + 1) + j)]
                                                     : 0;
  }
  SSBorderWord H(int i, int j) const {
    return i >= 0 && i <= rows && j >= 0 && j < cols ? h[static_cast<size_t>(i * cols + j)] : 0;
  }
  // A position outside counts as one without a border record, which makes the last column and row
  // of the block draw their right and bottom edges themselves.
  int Dex(int i, int j) const {
    return i >= 0 && i < rows && j >= 0 && j < cols ? dex[static_cast<size_t>(i * cols + j)] : 0;
  }
  // Not range checked, unlike the accessors above: i and j must lie inside the block.
  const Sides& S(int i, int j) const { return sides[static_cast<size_t>(i * cols + j)]; }
};

void DrawEdgeV(SSContext* ctx, const Edges& e, int i, int j, int32_t top, int32_t bottom) {
  const SSBorderWord word = e.V(i, j);
  if (IsDblBorder(word)) {
    // Each end lists the crossing edge on the left, the one on the right and the edge that
    // continues the line, first for the top end and then for the bottom. The caller's top and
    // bottom serve single lines only; a double line starts from the bare grid lines and makes its
    // own joins.
    const SSDoubleEnds ends{e.H(i, j - 1),     e.H(i, j),     e.V(i - 1, j),
                            e.H(i + 1, j - 1), e.H(i + 1, j), e.V(i + 1, j)};
    DrawVSplLine(ctx, word, ends, e.x[static_cast<size_t>(j)], e.y[static_cast<size_t>(i)],
                 e.y[static_cast<size_t>(i + 1)]);
    return;
  }
  SSDrawVertLine(ctx, e.x[static_cast<size_t>(j)], top, bottom, Width(ctx, word), word);
}

void DrawEdgeH(SSContext* ctx, const Edges& e, int i, int j, int32_t left, int32_t right) {
  const SSBorderWord word = e.H(i, j);
  if (IsDblBorder(word)) {
    // Here the crossing edges are the vertical ones above and below the line, first at its left
    // end and then at its right.
    const SSDoubleEnds ends{e.V(i - 1, j),     e.V(i, j),     e.H(i, j - 1),
                            e.V(i - 1, j + 1), e.V(i, j + 1), e.H(i, j + 1)};
    DrawHSplLine(ctx, word, ends, e.y[static_cast<size_t>(i)], e.x[static_cast<size_t>(j)],
                 e.x[static_cast<size_t>(j + 1)]);
    return;
  }
  SSDrawHorzLine(ctx, left, right, e.y[static_cast<size_t>(i)], Width(ctx, word), word);
}

}  // namespace

// Ranks the kinds for an edge that two cells claim. From strongest to weakest the order is 5, 3,
// 2, 4, 1, and any other kind, none included, ranks 0.
int getBprec(int kind) {
  switch (kind) {
    case 1:
      return 1;
    case 2:
      return 3;
    case 3:
      return 4;
    case 4:
      return 2;
    case 5:
      return 5;
    default:
      return 0;
  }
}

// Each channel is what its ink and the black leave of 255, and not below 0; the brightest channel
// counts. With c 100, m 0, y 200 and k 50 the channels are 105, 205 and 5, so the result is 205. A
// null entry counts as 0.
int SSBrightnessFromColor(SSContext*, const SSColorEntry* colour) {
  if (!colour) return 0;
  const auto channel = [&](int ink) {
    const int sum = ink + colour->k;
    return sum > 255 ? 0 : 255 - sum;
  };
  return std::max({channel(colour->c), channel(colour->m), channel(colour->y)});
}

// Equal kinds are settled by colour, the brighter one winning; different kinds by rank, so kind 3
// beats kind 2 by 4 to 3. Both tests are strict, so b wins a tie and the order of the arguments
// matters.
SSBorderWord GetOneFromTwo(SSContext* ctx, SSBorderWord a, SSBorderWord b) {
  if (getBstyle(a) == getBstyle(b)) {
    const int ba = SSBrightnessFromColor(ctx, SSGetColorFromIndex(ctx, getBColor(a)));
    const int bb = SSBrightnessFromColor(ctx, SSGetColorFromIndex(ctx, getBColor(b)));
    return ba > bb ? a : b;
  }
  return getBprec(getBstyle(a)) > getBprec(getBstyle(b)) ? a : b;
}

// Compares kind and colour only; thickness plays no part. The result is one of the two pointers
// given, and b when both make the same word.
const SSBorderLine* GetOneFromTwoBorders(SSContext* ctx, const SSBorderLine* a,
                                         const SSBorderLine* b) {
  const SSBorderWord wa = MakeBorderWord(a->kind, a->colour);
  const SSBorderWord wb = MakeBorderWord(b->kind, b->colour);
  return GetOneFromTwo(ctx, wa, wb) == wa && wa != wb ? a : b;
}

// Tells whether text spilling over from a neighbour leaves an edge free. Side 0 is the right edge,
// any other value the left. A spill shows either in this position's own mark or in that of the
// neighbour across the edge, so both are tested. An id of 0 allows the edge without looking at the
// neighbours.
int CanDrawBorder(SSContext* ctx, int scrRow, int scrCol, int side) {
  const SSWindowRec* w = ctx->curWin;
  const int32_t* ids = w->scrCellId + scrRow * w->numScrCols;
  const int32_t own = ids[scrCol];
  if (own == 0) return 1;
  if (side == 0) {
    if (own == kSpillFromRight || own == kSpillBoth) return 0;
    if (scrCol + 1 < w->numScrCols) {
      const int32_t next = ids[scrCol + 1];
      if (next == kSpillFromLeft || next == kSpillBoth) return 0;
    }
    return 1;
  }
  if (own == kSpillFromLeft || own == kSpillBoth) return 0;
  if (scrCol > 0) {
    const int32_t prev = ids[scrCol - 1];
    if (prev == kSpillFromRight || prev == kSpillBoth) return 0;
  }
  return 1;
}

// For widths other than 1 to 3 the result is not written, so the caller must have set it
// beforehand.
void AdjStartPos(SSContext*, int32_t position, int width, int32_t* result, int delta) {
  if (width == 1)
    *result = position;
  else if (width == 2 || width == 3)
    *result = position + delta;
}

// A stored cell gives its own border index. For an empty position the index comes from the
// attributes that apply there, so borders also show where no cell exists. Screen positions without
// a sheet row or column give 0.
uint16_t ssScreenBorderDex(SSContext* ctx, int scrRow, int scrCol) {
  const SSWindowRec* w = ctx->curWin;
  const int row = w->scrRowSheetRow[scrRow], column = w->scrColSheetCol[scrCol];
  if (row < 0 || column < 0) return 0;
  const int sheet = w->currentCell.sheet;
  if (const uint32_t id = GetCell(ctx, column, row, sheet))
    return SS_GET_CELL_BRDR_DEX_CID(ctx, id);
  const SSCoord at{row, static_cast<int16_t>(column), static_cast<int16_t>(sheet)};
  const int attr = getAttrDexForEmptyCell(ctx, &at, 0);
  return attr > 0 ? ssBorderDexFor(ctx, static_cast<uint16_t>(attr)) : 0;
}

// Expects a block already clipped to the screen, as nothing is checked here.
void ssRefreshBorderDex(SSContext* ctx, int firstRow, int firstCol, int rowCount, int colCount) {
  SSWindowRec* w = ctx->curWin;
  const int sheet = w->currentCell.sheet;
  SSRowColTable* columns = ssRowColTable(ctx, sheet, 0);
  const bool anyColumns = columns && columns->count > 0;
  for (int r = firstRow; r < firstRow + rowCount; ++r) {
    int16_t* dex = w->scrCellBorderDex + r * w->numScrCols;
    const int row = w->scrRowSheetRow[r];
    // With no row array, no column formats and no format for the row, no position can have a
    // border, so the row is zeroed without looking up each cell.
    if (row >= 0 && ssScreenRowArray(ctx, r) == 0 && !anyColumns &&
        !ssGetRowColFormat(ctx, sheet, row, 1)) {
      std::fill(dex + firstCol, dex + firstCol + colCount, int16_t{0});
      continue;
    }
    for (int c = firstCol; c < firstCol + colCount; ++c)
      dex[c] = static_cast<int16_t>(ssScreenBorderDex(ctx, r, c));
  }
}

bool ssScreenBlock(SSContext* ctx, int firstRow, int firstCol, int rowCount, int colCount,
                   const uint8_t* colWidths, const uint16_t* rowHeights, SSScreenBlock* out) {
  const SSWindowRec* w = ctx->curWin;
  if (!w || !w->scrCellBorderDex || !colWidths || !rowHeights) return false;
  // Clipping at the start also shortens the count: first row -2 with 5 rows becomes row 0 with 3.
  if (firstRow < 0) rowCount += firstRow, firstRow = 0;
  if (firstCol < 0) colCount += firstCol, firstCol = 0;
  rowCount = std::min(rowCount, w->numScrRows - firstRow);
  colCount = std::min(colCount, w->numScrCols - firstCol);
  if (rowCount <= 0 || colCount <= 0) return false;
  if (TestFlag(ctx, ctxflag::kAreaCleared))
    ssRefreshBorderDex(ctx, firstRow, firstCol, rowCount, colCount);
  const SSScreenUnits& u = ctx->units;
  *out = SSScreenBlock{firstRow, firstCol, rowCount, colCount, w->gridLeft - 1, w->gridTop - 1};
  // The corner is the grid line left of and above the block, one pixel before the grid itself when
  // the block starts at 0. Widths and heights are indexed by screen position and not from the
  // block's start. Ten characters of 7 pixels with a gap of 1 move x by 71.
  for (int c = 0; c < firstCol; ++c) out->x += colWidths[c] * u.charWidthPx + u.colGapPx;
  for (int r = 0; r < firstRow; ++r) out->y += SSypointtopix(ctx, rowHeights[r]) + u.rowGapPx;
  return true;
}

void DspCellBorders(SSContext* ctx, int firstRow, int firstCol, int rowCount, int colCount,
                    const uint8_t* colWidths, const uint16_t* rowHeights, int spillCheck) {
  SSScreenBlock block{};
  if (!ssScreenBlock(ctx, firstRow, firstCol, rowCount, colCount, colWidths, rowHeights, &block))
    return;
  SSWindowRec* w = ctx->curWin;
  firstRow = block.firstRow, firstCol = block.firstCol;
  rowCount = block.rowCount, colCount = block.colCount;
  Edges e{rowCount, colCount, {}, {}, {}, {}, {}, {}};
  e.dex.resize(static_cast<size_t>(rowCount * colCount));
  bool any = false;
  for (int i = 0; i < rowCount; ++i)
    for (int j = 0; j < colCount; ++j) {
      const int16_t d = w->scrCellBorderDex[(firstRow + i) * w->numScrCols + firstCol + j];
      e.dex[static_cast<size_t>(i * colCount + j)] = d;
      any = any || d != 0;
    }
  // Leaves before any pixel or colour work when no position has a border record.
  if (!any) return;
  const SSScreenUnits& u = ctx->units;
  e.x.resize(static_cast<size_t>(colCount + 1));
  e.y.resize(static_cast<size_t>(rowCount + 1));
  int32_t x = block.x, y = block.y;
  // There is one grid line more than there are columns, since the last one closes the block on the
  // right.
  for (int j = 0; j <= colCount; ++j) {
    e.x[static_cast<size_t>(j)] = x;
    if (j < colCount) x += colWidths[firstCol + j] * u.charWidthPx + u.colGapPx;
  }
  for (int i = 0; i <= rowCount; ++i) {
    e.y[static_cast<size_t>(i)] = y;
    if (i < rowCount) y += SSypointtopix(ctx, rowHeights[firstRow + i]) + u.rowGapPx;
  }
  e.sides.resize(e.dex.size());
  for (size_t k = 0; k < e.dex.size(); ++k) e.sides[k] = ReadSides(ctx, e.dex[k]);
  e.v.assign(static_cast<size_t>(rowCount * (colCount + 1)), 0);
  e.h.assign(static_cast<size_t>((rowCount + 1) * colCount), 0);
  for (int i = 0; i < rowCount; ++i)
    for (int j = 0; j <= colCount; ++j) {
      // The left side of this position competes with the right side of its left neighbour. At the
      // rim one of the two is missing and counts as 0.
      const SSBorderWord own = j < colCount ? e.S(i, j).left : 0;
      const SSBorderWord partner = j > 0 ? e.S(i, j - 1).right : 0;
      SSBorderWord edge = Decide(ctx, own, partner);
      // Only vertical edges are tested, because text spills sideways. The last grid line has no
      // position to its right, so it is tested as the right edge of the last column.
      if (edge && spillCheck) {
        const bool allowed = j < colCount ? CanDrawBorder(ctx, firstRow + i, firstCol + j, 1)
                                          : CanDrawBorder(ctx, firstRow + i, firstCol + j - 1, 0);
        if (!allowed) edge = 0;
      }
      e.v[static_cast<size_t>(i * (colCount + 1) + j)] = edge;
    }
  for (int i = 0; i <= rowCount; ++i)
    for (int j = 0; j < colCount; ++j) {
      const SSBorderWord own = i < rowCount ? e.S(i, j).top : 0;
      const SSBorderWord partner = i > 0 ? e.S(i - 1, j).bottom : 0;
      e.h[static_cast<size_t>(i * colCount + j)] = Decide(ctx, own, partner);
    }
  for (int i = 0; i < rowCount; ++i) {
    for (int j = 0; j < colCount; ++j) {
      if (e.Dex(i, j) == 0) continue;
      const int32_t x0 = e.x[static_cast<size_t>(j)], x1 = e.x[static_cast<size_t>(j + 1)];
      const int32_t y0 = e.y[static_cast<size_t>(i)], y1 = e.y[static_cast<size_t>(i + 1)];
      // A line of 2 pixels covers y - 1 and y, one of 3 covers y - 1 to y + 1. So the start moves
      // back a pixel for either width, but the end moves on only for a width of 3, which fills the
      // corners.
      if (e.V(i, j))
        DrawEdgeV(ctx, e, i, j, y0 - (Wide(ctx, e.H(i, j - 1)) ? 1 : 0),
                  y1 + (Width(ctx, e.H(i + 1, j - 1)) == 3 ? 1 : 0));
      if (e.H(i, j)) {
        // The left end may meet a vertical edge above the line and another below it; the wider one
        // decides.
        const int wider = std::max(Width(ctx, e.V(i, j)), Width(ctx, e.V(i - 1, j)));
        DrawEdgeH(ctx, e, i, j, x0 - (wider == 2 || wider == 3 ? 1 : 0),
                  x1 + (Width(ctx, e.V(i - 1, j + 1)) == 3 ? 1 : 0));
      }
      // A right neighbour with a record draws this edge as its own left one, so it is drawn here
      // only when there is no such neighbour.
      if (e.Dex(i, j + 1) == 0 && e.V(i, j + 1))
        DrawEdgeV(ctx, e, i, j + 1, y0 - (Wide(ctx, e.H(i, j)) ? 1 : 0), y1);
      if (e.Dex(i + 1, j) == 0 && e.H(i + 1, j)) {
        const bool longer = e.S(i, j).right != 0 && Width(ctx, e.H(i + 1, j)) == 3;
        DrawEdgeH(ctx, e, i + 1, j, x0 - (Wide(ctx, e.V(i, j)) ? 1 : 0), x1 + (longer ? 1 : 0));
      }
    }
  }
}

}  // namespace gridwork
