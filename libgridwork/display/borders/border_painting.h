// Cell borders in the sheet window: which of two touching borders is shown,
// the single, dashed and double line primitives, and the borders of a block
// of screen cells, each shared edge decided once.
//
// A border side reduced to 16 bits (SSBorderWord) has its line kind in the
// low byte and its colour index in the high byte (253 the window's default
// foreground). Line kinds: 0 none, 1, 2 and 3 solid of that many pixels, 4
// dashed one pixel, 5 double (two one-pixel lines with the grid line pixel
// between them in the background); precedence 1, 3, 4, 2 and 5, every other
// kind 0. Every side lies on a grid line, the middle pixel of the 3-pixel
// gap; a line of width w covers w pixels starting w / 2 before it.
#pragma once

#include <cstdint>

namespace gridwork {

struct SSContext;
struct SSBorderLine;
struct SSColorEntry;

using SSBorderWord = uint16_t;

inline SSBorderWord MakeBorderWord(int kind, int colour) {
  return static_cast<SSBorderWord>((kind & 0xFF) | (colour & 0xFF) << 8);
}
inline int getBstyle(SSBorderWord w) { return w & 0xFF; }
inline int getBColor(SSBorderWord w) { return w >> 8; }
int getBprec(int kind);
inline int IsDblBorder(SSBorderWord w) { return getBstyle(w) == 5 ? 1 : 0; }
inline int IsDashedBorder(SSBorderWord w) { return getBstyle(w) == 4 ? 1 : 0; }

// The winner: of the same kind the brighter colour, the second on equal
// brightness; otherwise the higher precedence, the second when equal.
SSBorderWord GetOneFromTwo(SSContext* ctx, SSBorderWord a, SSBorderWord b);
const SSBorderLine* GetOneFromTwoBorders(SSContext* ctx, const SSBorderLine* a,
                                         const SSBorderLine* b);
// 0..255: the largest of red, green and blue of the entry's inks; 0 without
// an entry.
int SSBrightnessFromColor(SSContext* ctx, const SSColorEntry* colour);
// side 0 the right edge, 1 the left: 0 when text runs across it there.
int CanDrawBorder(SSContext* ctx, int scrRow, int scrCol, int side);
// position for width 1, position + delta for widths 2 and 3.
void AdjStartPos(SSContext* ctx, int32_t position, int width, int32_t* result, int delta);

// A line `width` pixels wide in the word's colour, dashed (phase from its
// start) for kind 4.
void SSDrawHorzLine(SSContext* ctx, int32_t x1, int32_t x2, int32_t y, int width,
                    SSBorderWord word);
void SSDrawVertLine(SSContext* ctx, int32_t x, int32_t y1, int32_t y2, int width,
                    SSBorderWord word);
// A one-pixel line in SSBgPixel (the foreground goes back to SSFgPixel).
void DrawSplLine(SSContext* ctx, int32_t x1, int32_t y1, int32_t x2, int32_t y2);

// The edges that meet a double line at its ends: the edge continuing it and
// the crossing edges on either side, at its first end (top, left) and at
// its second (bottom, right). For a vertical line "before" is its left
// side, for a horizontal one its upper side.
struct SSDoubleEnds {
  SSBorderWord firstBefore, firstAfter, firstOn;
  SSBorderWord secondBefore, secondAfter, secondOn;
};
// A double line on grid column x from the grid line y0 above the row to y1
// below it, and on grid row y from x0 to x1.
void DrawVSplLine(SSContext* ctx, SSBorderWord word, const SSDoubleEnds& ends, int32_t x,
                  int32_t y0, int32_t y1);
void DrawHSplLine(SSContext* ctx, SSBorderWord word, const SSDoubleEnds& ends, int32_t y,
                  int32_t x0, int32_t x1);

// The borders of a block of screen cells, clamped to the screen. With
// spillCheck a vertical edge is left out where text runs across it.
void DspCellBorders(SSContext* ctx, int firstRow, int firstCol, int rowCount, int colCount,
                    const uint8_t* colWidths, const uint16_t* rowHeights, int spillCheck);
// A block of screen cells clamped to the screen, with the grid lines left
// of its first column and above its first row.
struct SSScreenBlock {
  int firstRow, firstCol, rowCount, colCount;
  int32_t x, y;
};
// Clamps the block; false when nothing of it is on screen. While the area
// is cleared, the block's scrCellBorderDex is refreshed first.
bool ssScreenBlock(SSContext* ctx, int firstRow, int firstCol, int rowCount, int colCount,
                   const uint8_t* colWidths, const uint16_t* rowHeights, SSScreenBlock* out);
// Refreshes scrCellBorderDex of the block from the cells and, for empty
// positions, from the row and column formats.
void ssRefreshBorderDex(SSContext* ctx, int firstRow, int firstCol, int rowCount, int colCount);
// The border index a screen position shows now.
uint16_t ssScreenBorderDex(SSContext* ctx, int scrRow, int scrCol);

}  // namespace gridwork
