// The view model that layout, scrolling and the view commands stand on: the
// current view, which rows and columns a view shows (its visible spans),
// its frozen titles, and revealing hidden rows and columns.
//
// A view's spans are {first, last} pairs, inclusive, sorted, neither
// overlapping nor touching, row spans first; there is at least one span of
// each kind. Revealing resizes the view object, so a pointer into a view is
// taken again after it.
#pragma once

#include <cstdint>
#include <vector>

#include "host/macro_values.h"
#include "state/cell.h"

namespace gridwork {

struct SSContext;
struct SSPlateRec;
struct SSView;

inline constexpr int32_t kMaxViewRow = 32766;
inline constexpr int32_t kMaxViewColumn = 701;

// The override view id of a running command when set, else the current
// window's view.
uint32_t ssGetCurView(SSContext* ctx);
// The live views of the document, in list order (every sheet's), by id and
// by pointer (a pointer stays valid until its view is resized).
std::vector<uint32_t> ssDocViewIds(SSContext* ctx);
std::vector<SSView*> ssDocViews(SSContext* ctx);
SSView* ssCurViewPtr(SSContext* ctx);
// The current window's own view, whatever view a running command acts on.
SSView* ssWindowViewPtr(SSContext* ctx);

// 1 when the row (column) lies in a span of the view; CellVisible tests a
// cell against the current view.
int RowVisible(SSContext* ctx, int32_t row, const SSView* view);
int ColVisible(SSContext* ctx, int32_t column, const SSView* view);
int CellVisible(SSContext* ctx, const SSCoord* cell);
// 1 when it is one of the view's title rows (columns).
int IsTitleRow(SSContext* ctx, int32_t row, const SSView* view);
int IsTitleCol(SSContext* ctx, int32_t column, const SSView* view);

// 1 when the closed intervals share a number.
int Xsects(int32_t a1, int32_t a2, int32_t b1, int32_t b2);
// Removes the index-th span of a kind (0 rows, 1 columns) and shrinks the view.
void del_pair(SSContext* ctx, uint32_t viewId, int index, int kind);
// Joins touching or overlapping spans of a kind.
void vfy_hdrvl(SSContext* ctx, uint32_t viewId, int kind);
// Reveals rows (columns) first..last in the current view.
void RvlGen(SSContext* ctx, int32_t first, int32_t last, int kind);
void RvlRows(SSContext* ctx, int32_t first, int32_t last);
void RvlCols(SSContext* ctx, int32_t first, int32_t last);
// 0 only when the current view shows every row (kind 0) or column (1).
int AnyHidden(SSContext* ctx, int kind);
// The first of the first span and the last of the last span of a kind.
void getViewRowBounds(const SSView* view, int32_t* first, int32_t* last);
void getViewColBounds(const SSView* view, int32_t* first, int32_t* last);

// Hides rows (columns) first..last in the current view; 0 when refused
// because nothing else would stay visible (bell 20564 or 20563, silent
// without a window). A window's top row (left column) inside moves past it.
int HideRows(SSContext* ctx, int32_t first, int32_t last);
int HideCols(SSContext* ctx, int32_t first, int32_t last);
// Hides (reveals) the whole rows and columns of a reference list; RvlSome
// selects each item when select is set. Each whole-column (columns 1) or
// whole-row (0) item goes to the spans-changed hook, which the sheet's
// objects install at load time to be laid out again.
void HideSome(SSContext* ctx, const char* list);
void RvlSome(SSContext* ctx, const char* list, int select);
using SSSpansChangedHook = void (*)(SSContext* ctx, const SSRange* range, int columns);
void SetSpansChangedHook(SSSpansChangedHook hook);
SSSpansChangedHook ssSpansChangedHook();
// Swaps the visible and hidden rows (kind 0) or columns (1).
void HideReverse(SSContext* ctx, int kind);
// The current view shows only the listed rows and columns; 1.
int ViewSelect(SSContext* ctx, const char* list);
// ViewSelect of any ranges (text [0]); 0 for an empty or unreadable text
// (pending macro error 20575 with the unread rest).
int ViewAnyRanges(SSContext* ctx, MoxData args);
// The current view shows exactly the block (ViewRange), or hides what lies
// outside it, keeping what was hidden (SplViewRange); both drop the titles.
SSView* ViewRange(SSContext* ctx, const SSRange* range);
void SplViewRange(SSContext* ctx, const SSRange* range);

// Frozen titles: a row (column -1 in the address) or a column of the current
// view; SetATitle keeps each list sorted and refuses an eleventh (bell 20550
// rows, 20549 columns) with 0.
int SetATitle(SSContext* ctx, const SSCoord* cell);
void RstATitle(SSContext* ctx, const SSCoord* cell);
// Sets (1, hiding each from the spans) or removes (0) titles over the range.
void SetRstTitles(SSContext* ctx, const SSRange* range, int set);
int IsCellInTitleArea(SSContext* ctx, const SSCoord* cell, const SSView* view);
// Hides the title rows and columns from the spans of the current view, or of
// the current view and then every view of the document.
void HideTitles(SSContext* ctx);
void SSHideTitlesAllViews(SSContext* ctx);

int isMainView(SSContext* ctx, const SSView* view);
// The sheet's record; null when the number is not below the sheet count.
SSPlateRec* getPlateObj(SSContext* ctx, int sheet);
// The texts (sheet prefix and name) of the document's views, or only the
// named ones, sorted by sheet and text, in task memory the caller owns with
// the texts; null with countOnly or when there is none. *count: how many.
char** getJustNamedViews(SSContext* ctx, int namedOnly, int32_t* count, int countOnly);

}  // namespace gridwork
