// Text longer than its cell: shown across the empty cells beside it, as a
// reader expects a label to run on (left-aligned text to the right,
// right-aligned to the left, centred to both sides), or broken into lines
// inside its own cell when it has the wrap attribute. Numbers never run
// over. The handlers keep the spill markers of scrCellId (2 covered from
// the left, 3 from the right, 4 from both) up to date, so later passes know
// which empty positions show someone else's text.
//
// Offsets are pixels of the text lying outside the position a handler is
// called for: left of its left edge for text running right, right of its
// right edge for text running left; a source drawing its own text passes 0.
// Forced repaints even where the markers say the text is there already.
#pragma once

#include <cstdint>

namespace gridwork {

struct SSContext;
struct SSPaintCell;
struct SSView;

// A source text is measured as its first 1,093 bytes and "..." at most.
inline constexpr int kBleedTextMax = 1093;
inline constexpr int kBleedTextSize = kBleedTextMax + 4;
// A neighbour search gives up at this many characters of column width.
inline constexpr int kBleedSearchWidth = 1096;

// For an empty position at a sheet column, the text spilling in from the
// left (direction 1) or right (0): the length of the remainder (0 when none)
// with the source's font word, offset, whole text (when whole is given),
// changed bit, spill kind (0 runs right, 1 centred, 2 runs left), colour and
// vertical alignment. titleFlag: the position is a title column.
int GetBleedOver(SSContext* ctx, char* remainder, int sheetColumn, uint32_t rowArrayId,
                 uint32_t* font, int32_t* offset, char* whole, int titleFlag, int direction,
                 int* changed, int* alignment, int* colour, int* valign);
// 1 when a source is found: its sheet column, the summed widths in
// characters and the visible columns walked, the source included.
int GetLRBleedOver(SSContext* ctx, int sheetColumn, SSView* view, int direction,
                   uint32_t rowArrayId, int* sourceColumn, int* width, int* count, int titleFlag);
// 1 when the column is visible: in a column span of the view (titleFlag 0)
// or one of its title columns.
int SSvisible(SSContext* ctx, int sheetColumn, int titleFlag, SSView* view);
// result = word with each zero field (face, size, bold, italic, underline)
// taken from fallback.
void merge_attrs(SSContext* ctx, const uint32_t* word, const uint32_t* fallback, uint32_t* result);

void HandleRightBleedOver(SSContext* ctx, SSPaintCell* cell, const char* text, int32_t offset,
                          int forced, int force, int valign);
void HandleLeftBleedOver(SSContext* ctx, SSPaintCell* cell, const char* text, int32_t offset,
                         int forced, int force, int endCol, int valign);
// 0 when nothing had to be drawn, else 1.
int HandleCenterBleedOver(SSContext* ctx, SSPaintCell* cell, const char* text, int32_t offset,
                          int forced, int force, int endCol, int valign);
// Draws a wrapped text inside its cell's box at x, y.
void HandleWrapText(SSContext* ctx, char* text, int scrRow, int scrCol, int32_t x, int32_t y,
                    int hAlign, uint32_t font, SSPaintCell* cell, uint32_t cellId, int valign);

}  // namespace gridwork
