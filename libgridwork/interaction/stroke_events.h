// Pointer strokes on the grid: one press, motion and release of a button.
// SSHandleXEventForStroke decides when a stroke begins (a press in a header
// strip or on an object at once, a press on a cell with its first motion)
// and feeds SSStrokeEvent, the state machine that runs the drag modes or
// builds a selection (or, while a cell is open, a reference for point
// mode), scrolling one row or column per step while the pointer is outside
// the grid. A press and release on one cell is not a stroke but a pick.
#pragma once

#include "model/messages/message_numbers.h"
#include "state/cell.h"

namespace gridwork {

struct SSContext;
struct SSMarkCornerInfo;
struct SSStrokeState;

// 1 when a press started an object stroke, else 0.
int SSHandleXEventForStroke(SSContext* ctx, const void* xEvent, SSStrokeState* stroke);
// One step of the state machine at (x, y) for the event.
int SSStrokeEvent(SSContext* ctx, int x, int y, SSStrokeState* stroke, const void* xEvent);
// While a cell is open: bell kMsgNotWhileEditing and 1; else 0.
int EditCheck(SSContext* ctx);
// The range spanned by the point and the anchor (the mark's cell when info
// names a mark); a start row (column) of -1 takes the rows (columns) to
// the last.
void extendMarkWithStrokePoint(SSContext* ctx, const SSCoord* point, const SSMarkCornerInfo* info,
                               const SSCoord* anchor, SSRange* out);
// Selects the whole sheet (the current cell with SSSelectCornerButtonOff).
void SSSelectEntireGrid(SSContext* ctx);
// Extends or shrinks the last mark towards the point.
void ExtendShrinkSelection(SSContext* ctx, const SSCoord* point, SSStrokeState* stroke);
// Replaces the last stroke range by the range of two corners; 1 when it
// changed.
int SetZmarking(SSContext* ctx, int column1, int row1, int sheet1, int column2, int row2,
                int sheet2, int keep, SSStrokeState* stroke);
// The scroll step of an object drag at (x, y); 1 when the grid scrolled,
// with the shift of the outline in *dx, *dy.
int ssCheckUpdateScrollForObject(SSContext* ctx, SSStrokeState* stroke, int x, int y, int* dx,
                                 int* dy);
// Writes the range into the marks at the position (-1 appends).
void ssPutMarkAt(SSContext* ctx, int position, const SSRange* range);

namespace strokes {
// Applies the corner rule of SSSelectCornerButtonOff to the stroke's
// corners (column, row, sheet triples).
void ApplyCornerRule(SSContext* ctx, int32_t* from, int32_t* to);
// The first scrollable cell of the current window.
SSCoord FirstScrollableCell(SSContext* ctx);
// Steps 4 to 7 of a motion: the pointer leaving, coming back and scroll
// steps. Returns false where the event is done.
enum class ScrollResult { kDone, kGoOn, kDoneNoRedraw };
ScrollResult ScrollPart(SSContext* ctx, SSStrokeState* stroke, int x, int y, int region,
                        const void* xEvent, bool objectDrag, bool* stepped);
}  // namespace strokes

}  // namespace gridwork
