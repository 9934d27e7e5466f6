// The selection highlight (selection_highlight.h). A redisplay records, for
// each position a mark reaches, the gaps it will show (the scratch byte:
// the left gap when the left neighbour is in the same range, the top gap
// when the upper one is, and the corner above-left, claimed by the left
// field, when both are); then one sweep over the regions inverts, through
// the block merger, exactly the pieces that differ from what is drawn.
#include "display/paint/selection_highlight.h"

#include <utility>
#include <vector>

#include "display/paint/cell_cursor.h"
#include "display/paint/drawing_contexts.h"
#include "display/paint/grid_headers.h"
#include "display/screen_regions.h"
#include "formula/compiler/ref_text.h"
#include "host/widgets.h"
#include "model/doc_globals.h"
#include "model/preferences.h"
#include "model/selection_marks.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "model/zarray.h"
#include "objects/object_screen.h"

namespace gridwork {
namespace {

using namespace hilite;

// Marks a pending block as holding nothing. EmptyBlock tests x alone, so a real rectangle must
// never start at this x.
constexpr int32_t kEmptyBlock = -999;

// The pixel pieces of a field: the left gap, the corner, the top gap.
enum Piece : int { kLg = 1, kCorner = 2, kTg = 4 };

// Turns a region's gap fields into separate pixel pieces, so that two states can be compared with
// an exclusive or. The corner counts once, whether the left or the top field claims it.
int Pieces(uint8_t fields) {
  int p = 0;
  if (fields & kLeftGap) p |= kLg;
  if ((fields & kLeftField) == kLeftCorner || (fields & kTopField) == kTopCorner) p |= kCorner;
  if (fields & kTopGap) p |= kTg;
  return p;
}

// The corner always travels with the left toggle, and TopToggle carries the top gap alone, so
// DspMarked never asks for the corner twice.
int LeftToggle(int pieces) {
  return ((pieces & kLg) ? kToggleLeftGap : 0) | ((pieces & kCorner) ? kToggleCorner : 0);
}
int TopToggle(int pieces) { return (pieces & kTg) ? kToggleTopGap : 0; }

// The interior box x, y, w, h without its gaps, and the column and row gaps cg and rg. The left
// gap therefore starts at x - cg and the top gap at y - rg.
struct Geometry {
  int32_t x, y, w, h, cg, rg;
};

Geometry PieceBox(SSContext* ctx, int c, int r) {
  int32_t x = 0, width = 0, y = 0, height = 0;
  CoordToXY(ctx, r, c, &x, &width, &y, &height);
  const SSScreenUnits& u = ctx->units;
  // CoordToXY gives a box that includes the grid line. A box at x 99 with width 64 and a gap of 1
  // has its interior at x 100 with width 63.
  return {x + 1, y + 1, width - u.colGapPx, height - u.rowGapPx, u.colGapPx, u.rowGapPx};
}

bool EmptyBlock(const SSRect* b) { return b->x == kEmptyBlock; }
void Empty(SSRect* b) { *b = SSRect{kEmptyBlock, kEmptyBlock, kEmptyBlock, kEmptyBlock}; }
void Invert(SSContext* ctx, const SSRect& r) { highlight_block(ctx, r.x, r.width, r.y, r.height); }

// Gathers copies of the selected ranges, where selection 0 means none, and adds the point mode's
// range when it is shown in the current window.
std::vector<SSRange> Marks(SSContext* ctx, const SSWindowRec* w) {
  std::vector<SSRange> marks;
  if (w->selection != 0) {
    const auto id = static_cast<uint32_t>(w->selection);
    const int32_t n = zSizeArray(ctx, id);
    for (int32_t i = 0; i < n; ++i) {
      SSRange r{};
      zReadArray(ctx, id, nullptr, i, &r);
      marks.push_back(r);
    }
  }
  const SSPointMode& p = ctx->pointMode;
  if (p.shown && p.window == ctx->curWinNum) marks.push_back(p.range);
  return marks;
}

}  // namespace

int ColInRng(SSContext*, int column, const SSRange* range) {
  return range->firstColumn <= column && column <= range->lastColumn ? 1 : 0;
}
int RowInRng(SSContext*, int32_t row, const SSRange* range) {
  return range->firstRow <= row && row <= range->lastRow ? 1 : 0;
}
int firstColInRng(SSContext*, int column, const SSRange* range) {
  // Column 0 also counts as first: nothing to its left could continue the range, so its left gap
  // stays plain. firstRowInRng treats row 0 alike.
  return column == range->firstColumn || column == 0 ? 1 : 0;
}
int firstRowInRng(SSContext*, int32_t row, const SSRange* range) {
  return row == range->firstRow || row == 0 ? 1 : 0;
}

// Takes x, width, y, height, whereas hlt_block takes x, y, width, height. Swapped arguments would
// still compile.
void highlight_block(SSContext* ctx, int32_t x, int32_t width, int32_t y, int32_t height) {
  SSHighLightArea(ctx, x, y, width, height);
}

int merge_highlight_blocks(SSContext*, const SSRect* a, const SSRect* b, SSRect* result) {
  // Joins only when b sits directly below a with the same x and width: {10, 20, 50, 5} and {10,
  // 25, 50, 8} become {10, 20, 50, 13}.
  if (b->y < a->y || b->x != a->x || b->width != a->width || a->y + a->height != b->y) return 0;
  *result = SSRect{a->x, a->y, a->width, a->height + b->height};
  return 1;
}

// b collects the current strip from left to right, and a holds the strips already joined above it.
// Two cells {10, 20, 50, 17} and {60, 20, 50, 17} make b 100 wide; when a third row starts, an
// equal second strip has been added to a, whose height is then 34. Inverting is delayed, so
// flush_highlight has to follow the last call.
void hlt_block(SSContext* ctx, int32_t x, int32_t y, int32_t width, int32_t height) {
  SSRect*& a = ctx->screen.hiliteA;
  SSRect*& b = ctx->screen.hiliteB;
  for (;;) {
    if (EmptyBlock(b)) {
      *b = SSRect{x, y, width, height};
      return;
    }
    if (x == b->x + b->width && y == b->y && height == b->height) {
      b->width += width;
      return;
    }
    if (!EmptyBlock(a) && b->x == a->x && b->width == a->width && a->y + a->height == b->y) {
      a->height += b->height;
    } else {
      // The strips do not line up, so a is finished and inverted, and b takes its place. The swap
      // exchanges the pointers in the context itself. b is then emptied, and the next pass stores
      // the new rectangle there.
      if (!EmptyBlock(a)) Invert(ctx, *a);
      std::swap(a, b);
    }
    Empty(b);
  }
}

void flush_highlight(SSContext* ctx) {
  SSRect* a = ctx->screen.hiliteA;
  SSRect* b = ctx->screen.hiliteB;
  SSRect joined{};
  if (!EmptyBlock(a) && !EmptyBlock(b) && merge_highlight_blocks(ctx, a, b, &joined)) {
    Invert(ctx, joined);
  } else {
    if (!EmptyBlock(a)) Invert(ctx, *a);
    if (!EmptyBlock(b)) Invert(ctx, *b);
  }
  // Both are emptied after drawing; a block left behind would be inverted a second time, and that
  // would undo it.
  Empty(a);
  Empty(b);
}

// Inverts the requested pieces of one position in as few rectangles as possible. The rectangles
// must not overlap, because a pixel inverted twice returns to its former look.
void spl_hlt_block(SSContext* ctx, int scrCol, int scrRow, int interior, int leftToggle,
                   int topToggle, int) {
  const Geometry g = PieceBox(ctx, scrCol, scrRow);
  const bool lg = (leftToggle & kToggleLeftGap) != 0;
  const bool corner = (leftToggle & kToggleCorner) != 0 || topToggle == kToggleTopCorner;
  const bool tg = (topToggle & kToggleTopGap) != 0;
  auto add = [&](int32_t x, int32_t y, int32_t w, int32_t h) { hlt_block(ctx, x, y, w, h); };
  if (interior) {
    if (lg && tg && corner) {
      // All pieces form one rectangle: an interior {100, 50, 63, 17} with gaps of 1 becomes {99,
      // 49, 64, 18}.
      add(g.x - g.cg, g.y - g.rg, g.w + g.cg, g.h + g.rg);
    } else if (lg) {
      if (corner) add(g.x - g.cg, g.y - g.rg, g.cg, g.rg);
      if (tg) add(g.x, g.y - g.rg, g.w, g.rg);
      add(g.x - g.cg, g.y, g.w + g.cg, g.h);
    } else {
      if (corner) add(g.x - g.cg, g.y - g.rg, g.cg, g.rg);
      add(g.x, tg ? g.y - g.rg : g.y, g.w, tg ? g.h + g.rg : g.h);
    }
    return;
  }
  // The interior already looks right, so only gaps change. A corner next to the left gap is joined
  // to that strip; alone it is a small rectangle of its own.
  if (lg)
    add(g.x - g.cg, corner ? g.y - g.rg : g.y, g.cg, corner ? g.h + g.rg : g.h);
  else if (corner)
    add(g.x - g.cg, g.y - g.rg, g.cg, g.rg);
  if (tg) add(g.x, g.y - g.rg, g.w, g.rg);
}

// Notes what one mark wants at a position without inverting any cell; DspMarked compares and draws
// afterwards. Called once for each mark that reaches the position, it adds the gaps of overlapping
// marks together.
void check_highlight(SSContext* ctx, int scrCol, int scrRow, int firstCol, int firstRow,
                     uint8_t* scratch) {
  SSWindowRec* w = ctx->curWin;
  const int c = scrCol, r = scrRow;
  const bool header = c == -1 || r == -1;
  if (!header && (c < w->titleColsOnScr || r < w->titleRowsOnScr)) return;
  const int id = ScreenCordToRgnId(ctx, c, r);
  uint8_t& s = w->rgnHilite[id];
  uint8_t& n = scratch[id];
  const bool touched = (s & kTouched) != 0;
  // The scratch byte starts fresh on the first touch in a redisplay, and later marks add to it.
  if (!touched) n = 0;
  if (header) {
    // Header buttons are drawn pressed at once, but only if they were not already; they have no
    // gaps to compare.
    if (s == 0) draw_button(ctx, c, r, 1);
    s |= kInterior | kTouched;
    return;
  }
  // Pending says that the interior is wanted but not yet inverted. An interior already on screen
  // keeps only kInterior and is left alone by the sweep.
  if (!(s & kInterior)) s |= kInterior | kInteriorPending;
  // The left gap belongs to the range only if the left neighbour does too. The first column after
  // the title columns is excluded, since the gap there separates the titles from the scrolled
  // part.
  const bool leftBelongs = firstCol == 0 && !(w->titleColsOnScr != 0 && c == w->titleColsOnScr);
  const bool noHeaders = WinFlag(w, SSWinFlag::kHeadersHidden);
  const bool topBelongs =
      firstRow == 0 && !((w->titleRowsOnScr != 0 || noHeaders) && r == w->titleRowsOnScr);
  uint8_t left = n & kLeftField, top = n & kTopField;
  // A corner claimed by an earlier mark is kept, even if this mark would claim the left gap alone.
  if (leftBelongs) left = topBelongs || left == kLeftCorner ? kLeftCorner : kLeftGap;
  if (topBelongs) top = kTopGap;
  n = static_cast<uint8_t>((n & 0x0F) | left | top);
  s |= kTouched;
}

// Runs in two passes: the marks first set kTouched and the wanted gaps, then the sweep over all
// regions inverts the differences and drops the touch bits. The region bytes have to match the
// pixels on entry, as only differences are drawn.
void DspMarked(SSContext* ctx) {
  SSWindowRec* w = ctx->curWin;
  if (!w || !w->rgnHilite || !w->scrRowSheetRow || w->regionCount <= 0) return;
  std::vector<uint8_t> scratch(static_cast<size_t>(w->regionCount), 0);
  const int sheet = w->currentCell.sheet;
  std::vector<int> columns;
  for (const SSRange& range : Marks(ctx, w)) {
    if (sheet < range.firstSheet || sheet > range.lastSheet) continue;
    columns.clear();
    // First column -1 includes the row header, which is handled as column -1 alongside the visible
    // columns of the range.
    if (range.firstColumn == -1) columns.push_back(-1);
    for (int c = 0; c < w->numScrCols; ++c)
      if (ColInRng(ctx, w->scrColSheetCol[c], &range)) columns.push_back(c);
    if (range.firstRow == -1)
      for (int c : columns) check_highlight(ctx, c, -1, 0, 0, scratch.data());
    for (int r = 0; r < w->numScrRows; ++r) {
      const int32_t row = w->scrRowSheetRow[r];
      if (!RowInRng(ctx, row, &range)) continue;
      const int fr = firstRowInRng(ctx, row, &range);
      for (int c : columns) {
        const int fc = c >= 0 ? firstColInRng(ctx, w->scrColSheetCol[c], &range) : 0;
        check_highlight(ctx, c, r, fc, fr, scratch.data());
      }
    }
  }
  bool cursorDown = false;
  // The cursor comes off before its region is inverted and returns only after flush_highlight, so
  // the delayed inversions do not fall on it.
  auto cursorAside = [&](int id) {
    if (id == w->cursorRgn) {
      UnDrawOpen(ctx, 1);
      cursorDown = true;
    }
  };
  for (int id = 0; id < w->regionCount; ++id) {
    uint8_t& s = w->rgnHilite[id];
    if (s == 0) continue;
    int c = 0, r = 0;
    RgnToCoord(ctx, id, &c, &r);
    const bool header = c == -1 || r == -1;
    // Highlighted before but reached by no mark now: the pieces recorded in the byte are inverted
    // back. Positions beyond the present rows and columns are not drawn, only cleared.
    if (!(s & kTouched)) {
      cursorAside(id);
      if (c < w->numScrCols && r < w->numScrRows) {
        if (header) {
          draw_button(ctx, c, r, 0);
        } else {
          const int p = Pieces(s);
          spl_hlt_block(ctx, c, r, s & kInterior, LeftToggle(p), TopToggle(p), id);
        }
      }
      s = 0;
      continue;
    }
    if (header) {
      s &= static_cast<uint8_t>(~kTouched);
      continue;
    }
    const uint8_t next = scratch[static_cast<size_t>(id)] & (kLeftField | kTopField);
    // Only pieces that changed survive the exclusive or: drawn left and top gaps (5) against
    // wanted left, corner and top (7) leave 2, the corner alone.
    const int diff = Pieces(s) ^ Pieces(next);
    const int interior = s & kInteriorPending;
    if (diff != 0 || interior) {
      cursorAside(id);
      spl_hlt_block(ctx, c, r, interior, LeftToggle(diff), TopToggle(diff), id);
    }
    // Stores what is now on screen, without the touched and pending bits, as the starting point
    // for the next redisplay.
    s = static_cast<uint8_t>(kInterior | next);
  }
  flush_highlight(ctx);
  if (cursorDown) DrawOpen(ctx);
  if (SSdragCopyPaste && ctx->screen.objectHandle != 1 && ctx->screen.objectHandle != 11)
    SSInitRangeObj(ctx);
  SetWinFlag(w, SSWinFlag::kMarksRedisplay, false);
}

// Nothing restores the marks here, so the selection itself is gone afterwards, unlike in
// RedrawPartScreen.
void RmvLiftMarks(SSContext* ctx) {
  MarksKill(ctx);
  DspMarked(ctx);
}

// Takes the highlight off one position immediately, without the block merger, by inverting its
// drawn pieces again. Gaps on its right and lower edges belong to the neighbours' bytes, so those
// bytes are changed along with the pixels. The redisplay flag lets DspMarked put the pieces back.
void highlight_it(SSContext* ctx, int scrCol, int scrRow, int) {
  SSWindowRec* w = ctx->curWin;
  if (!w || !w->rgnHilite) return;
  SetWinFlag(w, SSWinFlag::kMarksRedisplay);
  const Geometry g = PieceBox(ctx, scrCol, scrRow);
  // A row of regions has one more entry than the visible columns, for the row header, so id +
  // across is the position directly below.
  const int across = w->numScrCols + 1;
  const int id = ScreenCordToRgnId(ctx, scrCol, scrRow);
  uint8_t& s = w->rgnHilite[id];
  const bool hasRight = scrCol < w->numScrCols - 1;
  const bool hasLower = scrRow < w->numScrRows - 1;
  uint8_t* right = hasRight ? &w->rgnHilite[id + 1] : nullptr;
  uint8_t* lower = hasLower ? &w->rgnHilite[id + across] : nullptr;
  uint8_t* lowerRight = hasRight && hasLower ? &w->rgnHilite[id + across + 1] : nullptr;
  const uint8_t ownTop = s & kTopField, ownLeft = s & kLeftField;
  // Read before the lower neighbour's top field is cleared, because the strips further down still
  // depend on it.
  const bool lowerTop = lower && (*lower & kTopField) != 0;
  SSRect interior{g.x, g.y, g.w, g.h};
  if (ownTop) {
    interior.y -= g.rg;
    interior.height += g.rg;
    // A corner claimed only by the top field is inverted by itself; when there is a left field,
    // the strip below takes care of it.
    if (ownTop == kTopCorner && !ownLeft) Invert(ctx, SSRect{g.x - g.cg, g.y - g.rg, g.cg, g.rg});
  }
  if (lowerTop) {
    interior.height += g.rg;
    *lower &= static_cast<uint8_t>(~kTopField);
  }
  if (s & kInterior) Invert(ctx, interior);
  if (ownLeft) {
    SSRect strip{g.x - g.cg, g.y, g.cg, g.h};
    if (ownLeft == kLeftCorner) strip.y -= g.rg, strip.height += g.rg;
    // The strip also covers the corner under this position, so the lower neighbour keeps just its
    // left gap. Its byte would otherwise still claim a corner that is no longer inverted.
    if (lowerTop && (*lower & kLeftField) == kLeftCorner) {
      strip.height += g.rg;
      *lower = static_cast<uint8_t>((*lower & ~kLeftField) | kLeftGap);
    }
    Invert(ctx, strip);
  }
  // The gap on the right is recorded in the right neighbour's byte; it gets the same treatment,
  // including the corners above and below it.
  if (right && (*right & kLeftField)) {
    SSRect strip{g.x + g.w, g.y, g.cg, g.h};
    if ((*right & kLeftField) == kLeftCorner) strip.y -= g.rg, strip.height += g.rg;
    if (lowerTop && lowerRight && (*lowerRight & kLeftField) == kLeftCorner) {
      strip.height += g.rg;
      *lowerRight = static_cast<uint8_t>((*lowerRight & ~kLeftField) | kLeftGap);
    }
    *right &= static_cast<uint8_t>(~kLeftField);
    Invert(ctx, strip);
  }
  s &= static_cast<uint8_t>(~(kInterior | kTopField | kLeftField));
}

// Draws a row or column header button, or the corner button with no text when both indexes are -1.
// It returns quietly when headers are hidden or the window has no host.
void draw_button(SSContext* ctx, int scrCol, int scrRow, int pressed) {
  SSWindowRec* w = ctx->curWin;
  if (!w || WinFlag(w, SSWinFlag::kHeadersHidden) || w->hostWindow < 1) return;
  int32_t x = 0, width = 0, y = 0, height = 0;
  CoordToXY(ctx, scrRow, scrCol, &x, &width, &y, &height);
  std::string text;
  Drawable drawable = 0;
  if (scrCol == -1 && scrRow != -1) {
    text = getrowstr(ctx, w->scrRowSheetRow[scrRow], 2);
    drawable = w->rowHdr.window;
    // The box is in sheet window coordinates while the button is drawn in the header's own window,
    // so y is made relative to that window.
    y -= w->rowHdr.y;
  } else {
    if (scrCol >= 0) text = getcolstr(ctx, w->scrColSheetCol[scrCol]);
    drawable = w->colHdr.window;
    y -= w->colHdr.y;
  }
  if (!drawable) return;
  // The zoom is a percentage, 100 without document globals, and the result is cut to whole points:
  // size 10 at zoom 75 gives 7.
  const int32_t zoom = ctx->docGlobals ? ctx->docGlobals->zoom : 100;
  const int size = static_cast<int>(ssHeaderPointSize(ctx) * (zoom / 100.0));
  const int flat = TestFlag(ctx, ctxflag::kHeaderButtonStyle) ? 0 : 1;
  SSDrawWorkAreaButton(ctx, drawable, size, 0, x, y, width, height, nullptr, pressed, 1,
                       text.c_str(), flat, 0, nullptr);
}

}  // namespace gridwork
