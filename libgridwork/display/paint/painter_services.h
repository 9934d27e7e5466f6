// Small services of the painters of the current window: the host clip and
// the drawing-context clip, rectangle intersection, the damage rectangle of
// the row being painted, the text colour of a cell, clearing one cell's box
// with its shading and borders, erasing text that spilled over a position,
// the inner area of a cell, text reversal and the screen cell under a pixel.
// Rectangles are {x, y, width, height} in pixels.
#pragma once

#include <cstdint>

namespace gridwork {

struct SSContext;
struct SSPaintCell;
struct SSRect;

// Hands a clip rectangle to the host for its window (mode 0 sets it before
// drawing, 1 removes it after); the values are narrowed to 16 bits.
void SSSetAppClip(int hostWindow, const SSRect* rect, int mode);
// Clips the main context and the host to rect (first narrowed to
// restrictRect while the restrict flag is set; rect changes in place).
void SSSetClip(SSContext* ctx, SSRect* rect);
// Back to restrictRect while the restrict flag is set, else no clip.
void SSResetClip(SSContext* ctx);
// The intersection of a and b: out may be a or b. Width and height are the
// far edges' minimum less the near edges' maximum, 0 when they do not meet;
// returns the height.
int32_t SSGetIntSectRect(SSContext* ctx, const SSRect* a, const SSRect* b, SSRect* out);
// Adds a rectangle to the damage of the row being painted.
void SSSetDamRect(SSContext* ctx, int32_t x, int32_t y, int32_t width, int32_t height);
// The text colour index of a cell, the document's default for id 0.
int getColor(SSContext* ctx, uint32_t cellId);
// Clears a cell's box before its text is drawn: its shading or the
// background, and, when its border record differs from the one drawn
// there, the grid lines and the borders of the cell and its left and upper
// neighbours.
void clear_cell_area(SSContext* ctx, uint32_t cellId, int scrRow, int scrCol, int32_t x, int32_t y,
                     int32_t width, int32_t height);
// Erases text that spilled over the record's position and redraws what lay
// under it; firstCol and endCol bound the painted run.
void clear_bleedover_cell(SSContext* ctx, const SSPaintCell* cell, int firstCol, int endCol);
// The inner area of a position's box {x, y, width, height}: inside its
// grid gaps unless a 3-pixel border lies there; grow takes in the gap on the
// right and below where no 2- or 3-pixel border does.
void get_cell_area(SSContext* ctx, int scrRow, int scrCol, int32_t x, int32_t y, int16_t out[4],
                   int grow);
// Copies the text reversed, byte by byte. 0.
int SSReverseString(SSContext* ctx, const char* text, char* out);
int SSReverseString16(SSContext* ctx, const char* text, char* out);
// rect moved up and left by the dotted-pattern offsets of its y and x and
// grown by them: a = {x', y', width', y offset}, b = {x', y, height, x
// offset}; returns y'.
int32_t GetNewClipRect(SSContext* ctx, const SSRect* rect, SSRect* a, SSRect* b);
// The screen row and column under a pixel: -1 above gridTop or left of
// gridLeft, the last row or column beyond the last one.
void XYtoCoordinate(SSContext* ctx, int32_t x, int32_t y, int16_t* row, int16_t* col);
// The pixel boxes of the screen layout: X[c], Y[r] of the box's corner and
// the grid line left of column c, above row r.
int32_t ScrColX(SSContext* ctx, int c);
int32_t ScrRowY(SSContext* ctx, int r);
int32_t ScrRowPixelHeight(SSContext* ctx, int r);
int32_t ScrColPixelWidth(SSContext* ctx, int c);

}  // namespace gridwork
