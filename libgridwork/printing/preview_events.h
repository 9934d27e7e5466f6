// What reaches the print preview's window: keys, buttons and motion,
// exposes and the scroll bars; the margin and column lines dragged.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>

namespace gridwork {

struct SSContext;

// A polyline in exclusive-or on the window: drawn twice, it is gone.
void SSPreviewDrawLine(SSContext* ctx, unsigned long window, int count, const XPoint* points);

// Drag kinds: 1 left, 2 right, 3 top, 4 bottom margin, 5 a row line, 6 a
// column line; 0 none. The drag state's bits: 0 a row line, 1 a column
// line, 2-5 the four margins, 6 a drag in progress.
namespace previewdrag {
inline constexpr uint32_t kRow = 1u << 0, kColumn = 1u << 1, kLeft = 1u << 2, kRight = 1u << 3,
                          kTop = 1u << 4, kBottom = 1u << 5, kDragging = 1u << 6;
}  // namespace previewdrag

// What a press at window pixel (x, y) grabs: the kind (its bit set, the
// drag line drawn), or -1.
int SSPreviewWhatDragged(SSContext* ctx, int32_t x, int32_t y);
int SSPreviewFindWhatIsDragged(const SSContext* ctx);
// The drag line follows the pointer within the kind's limits.
void SSPreviewUpdateDragging(SSContext* ctx, int kind, int32_t x, int32_t y);
// A finished drag: the margin or the column width changed, the preview
// formatted again.
void SSPreviewUpdate(SSContext* ctx);
void SSPreviewResetRowColMargin(SSContext* ctx);
// 1 and the entry's index when x lies on a column line (grid lines printed).
int IsAnyColDragged(SSContext* ctx, int32_t x, int32_t y, int* index);
int AllowColDragging(SSContext* ctx, int32_t x, int32_t left, int32_t right);
int32_t FindWidForColDragged(SSContext* ctx);
void SSPreviewColDisplayUpdate(SSContext* ctx, int32_t width);
void SSPreviewChangePointer(SSContext* ctx, int32_t x, int32_t y);

}  // namespace gridwork
