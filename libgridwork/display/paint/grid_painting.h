// Grid painting of the current window: the whole window after it was
// opened or resized (PaintAll), the screen rows that changed since the last
// pass (RedispAll), a block on demand (RedispPartScreen). The unit is one
// screen row (DisplayLine); each position is repainted only when its cell
// differs from the one painted there (scrCellId), is changed, or the
// repaint is forced. Text spills into empty neighbours (text_overflow.h).
//
// Pixel layout: the box of screen row r and column c has its top left
// corner at X[c] = gridLeft + 1 + the widths (colGapPx + width x
// charWidthPx) of the columns before c and Y[r] = gridTop + 1 + the heights
// (pixels + rowGapPx) of the rows before r; it is width x charWidthPx wide
// and the row's pixels high, the grid gaps outside it.
//
// scrCellId values: 0 nothing painted, 2 covered by text from the left, 3
// from the right, 4 from both sides, 5 and above the cell painted there.
#pragma once

#include <cstdint>

namespace gridwork {

struct SSContext;
struct SSRect;
struct SSView;

inline constexpr int32_t kSpillFromLeft = 2;
inline constexpr int32_t kSpillFromRight = 3;
inline constexpr int32_t kSpillBoth = 4;
inline bool IsSpillMarker(int32_t id) { return id >= kSpillFromLeft && id <= kSpillBoth; }

// The control record of one pass.
struct SSPaintPass {
  int32_t calcObsolete;   // rows holding an obsolete cell are painted, the cell computed
  int32_t interruptible;  // stop after a row while input is pending
  int32_t areaCleared;    // per row: the area is clear, boxes are not cleared again
};

// One position of a painted row, as the line painter hands it to the
// empty-position and overflow handlers.
struct SSPaintCell {
  int32_t scrRow;
  uint32_t rowArrayId;  // the row's cell array, 0 when the row has no cells
  SSView* view;
  int32_t scrCol;
  int32_t cacheIndex;  // into scrCellId and scrCellBorderDex
  int32_t region;
  int32_t x, y;       // top left of the box
  uint32_t font;      // the font word of the text being drawn
  int32_t spillKind;  // 0 runs right, 1 centred, 2 runs left
  uint32_t cellId;    // 0 when none
  int32_t previous;   // scrCellId at the start of the pass
  int32_t colour;
};

// Full repaint: rebuilds the screen arrays, fits the window and asks the
// next display pass to clear and paint it. 0, or the rebuild's failure.
int PaintAll(SSContext* ctx);
// One pass over the current window: 1 when complete, 0 when interrupted.
int RedispAll(SSContext* ctx, SSPaintPass* pass);
// Repaints a block of screen rows and columns, every position forced. 1.
int RedispPartScreen(SSContext* ctx, int firstRow, int rowCount, int firstCol, int colCount);
// Paints one screen row over columns firstCol.. (cacheBase = scrRow x
// numScrCols; y the row's box top).
void DisplayLine(SSContext* ctx, SSView* view, int scrRow, uint32_t rowArrayId, int cacheBase,
                 int firstCol, int colCount, int force, int y, SSPaintPass* pass);
// An empty or formatted empty position: shows text spilling in or clears
// what an earlier spill left. *kind becomes 201 when spilled text is drawn
// and text then holds the source's text.
void HandleNullCell(SSContext* ctx, SSPaintCell* cell, char* text, int* kind, uint32_t* font,
                    int* spillRight, int isFirst, int isLast, int endCol, int inTitleCols,
                    int force, int changed);
// 1 when a cell shown in the first count screen columns of the row is obsolete.
int ssRowHasObsCells(SSContext* ctx, uint32_t rowArrayId, const int16_t* columns, int count);
// Resets the cell's changed bit for the current window unless a second
// copy of its title row or column is still to be painted. 0.
int ResetChangedFlag(SSContext* ctx, int scrRow, int scrCol, uint32_t cellId, SSView* view,
                     int changed);
// {0, 0, 32000, 32000}.
void SSResetClipRect(SSContext* ctx, SSRect* rect);
// Fills the cell's inner area with its shading; inset: one pixel narrower and
// lower.
void ShadeCell(SSContext* ctx, int scrRow, int scrCol, int x, int y, uint32_t cellId, int inset);

// The cell at a sheet column of a row array, 0 when none.
uint32_t ssRowCell(SSContext* ctx, uint32_t rowArrayId, int column);
// The row array of a sheet row of the window's sheet, 0 when the row has no cells.
uint32_t ssScreenRowArray(SSContext* ctx, int scrRow);

}  // namespace gridwork
