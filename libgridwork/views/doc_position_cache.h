// The document plane of a view and its position cache. A view lays its rows
// and columns edge to edge in screen pixels at the current zoom: its title
// rows (columns) first, then every other visible row (column); hidden ones
// take no room. The cache keeps cumulative extents per block of 72 rows
// (words 0-461) and per block of 20 columns (words 462-511); bit 31 of a
// word marks its block damaged, the other bits keep the last total. Damage
// is only marked; the totals are brought up to date before positions are
// read (ssUpdateRowColDocPosition). The cache and the view's object
// rectangles belong to the view.
#pragma once

#include <cstdint>

#include "state/cell.h"

namespace gridwork {

struct SSContext;
struct SSView;

inline constexpr int kDocRowBlocks = 462;
inline constexpr int kDocColBlocks = 50;
inline constexpr int kDocRowsPerBlock = 72;
inline constexpr int kDocColsPerBlock = 20;
inline constexpr int kDocCacheWords = kDocRowBlocks + kDocColBlocks;
inline constexpr uint32_t kDocDamaged = 0x80000000u;

// Where an object sits in a view's document plane: its own copy of the
// object's name (the key) and its rectangle in pixels.
struct SSViewObjPos {
  char* name;
  int32_t x, y, width, height;
};

// The view's cache words, null when it has none.
int32_t* ssDocCache(SSView* view);

int32_t ssGetDocRowIndex(SSContext* ctx, int32_t row);
int32_t ssGetDocColIndex(SSContext* ctx, int32_t column);
int ssDocRowDamaged(SSContext* ctx, SSView* view, int32_t block);
int ssDocColDamaged(SSContext* ctx, SSView* view, int32_t block);
void ssSetDocRowDamaged(SSContext* ctx, SSView* view, int32_t block);
void ssSetDocColDamaged(SSContext* ctx, SSView* view, int32_t block);
void ssClearDocRowDamaged(SSContext* ctx, SSView* view, int32_t block);
void ssClearDocColDamaged(SSContext* ctx, SSView* view, int32_t block);
// Damages the blocks of the range (a start row or column of -1 reads as 0,
// also in the caller's range).
void ssTouchDocPositionFlags(SSContext* ctx, SSView* view, SSRange* range);
void ssTouchDocPosForAllViews(SSContext* ctx);

// The visible non-title rows (columns) of the first n of a block, in pixels.
int32_t recalcRowElementHeight(SSContext* ctx, SSView* view, int32_t block, int32_t n);
int32_t recalcColElementWidth(SSContext* ctx, SSView* view, int32_t block, int32_t n);
void ssInitDocRowHeight(SSContext* ctx, SSView* view);
void ssInitDocColWidth(SSContext* ctx, SSView* view);
void ssRecalcDocRowHeight(SSContext* ctx, SSView* view);
void ssRecalcDocColWidth(SSContext* ctx, SSView* view);
void ssUpdateRowColDocPosition(SSContext* ctx, SSView* view);

// Sizes: visible ones 0 when hidden; unzoomed ones without the visibility test.
int32_t ssGetSplRowHeight(SSContext* ctx, SSView* view, int32_t row);
int32_t ssGetSplColWidth(SSContext* ctx, SSView* view, int32_t column);
int32_t ssGetSplNonZoomRowHeight(SSContext* ctx, SSView* view, int32_t row);
int32_t ssGetSplNonZoomColWidth(SSContext* ctx, SSView* view, int32_t column);
int quickVisible(SSContext* ctx, const int32_t* spans, int count, int32_t n);

// Visible row heights of a view read row after row: the spans and the
// height list are each searched once and then followed, so summing the rows
// of a block costs a few operations per row instead of a span test and a
// binary search for each.
class RowHeightWalk {
 public:
  RowHeightWalk(SSContext* ctx, SSView* view, int32_t first);
  // The next row's height as ssGetSplRowHeight gives it (0 when hidden).
  int32_t Next();
  // The row Next gives next.
  int32_t row() const { return row_; }

 private:
  SSContext* ctx_;
  int32_t row_;
  const int32_t* spans_ = nullptr;
  int spanCount_ = 0;
  int span_ = 0;
  uint32_t heights_ = 0;
  int32_t heightCount_ = 0;
  int32_t height_ = 0;
  int32_t defaultPoints_ = 0;
  int32_t defaultPixels_ = 0;
};

// The title band and positions in the document plane.
int32_t ssGetTitleRowHeight(SSContext* ctx, SSView* view);
int32_t ssGetTitleColWidth(SSContext* ctx, SSView* view);
int32_t ssGetTitleRowPos(SSContext* ctx, SSView* view, int32_t row);
int32_t ssGetTitleColPos(SSContext* ctx, SSView* view, int32_t column);
int32_t ssConvertRowToLoc(SSContext* ctx, SSView* view, int32_t row);
int32_t ssConvertColToLoc(SSContext* ctx, SSView* view, int32_t column);
void ssDocPosToRowCol(SSContext* ctx, SSView* view, int32_t x, int32_t y, int32_t* row,
                      int32_t* column, double* xFraction, double* yFraction);
void ssTitlePosToRow(SSContext* ctx, SSView* view, int32_t y, int32_t* row, double* fraction);
void ssTitlePosToCol(SSContext* ctx, SSView* view, int32_t x, int32_t* column, double* fraction);
// Visible rows (columns) from the smaller of a and b to the larger.
int32_t ssGetNumOfRows(SSContext* ctx, SSView* view, int32_t a, int32_t b);
int32_t ssGetNumOfCols(SSContext* ctx, SSView* view, int32_t a, int32_t b);
// The spans of the current view that hold the row and the column, with their
// indexes; for a row or column in no span, the span and index come back -1.
void getPairInfo(SSContext* ctx, int32_t row, int32_t column, int32_t rowSpan[2],
                 int32_t colSpan[2], int32_t* rowIndex, int32_t* colIndex);

// The view's rectangle of an object by the object's name; with add an entry
// is appended when there is none. Null when none (or memory ran out).
SSViewObjPos* ssObjGetViewDocPosEntry(SSContext* ctx, SSView* view, const char* name, int add);
SSViewObjPos* ssObjDoAddDocPosToView(SSContext* ctx, const char* name, SSView* view,
                                     SSViewObjPos* entry, int32_t x, int32_t y, int32_t width,
                                     int32_t height);
// In every view of the sheet: removes the object's entry, or renames it.
void ssObjRemoveObjFromAllViews(SSContext* ctx, const char* name, int sheet);
void ssObjChangeNameInAllViews(SSContext* ctx, const char* name, int sheet, const char* newName);

}  // namespace gridwork
