// The print preview's column-line and row-line lists: one entry per page
// column (row) of the page the preview draws, the sheet column (row) and the
// window position in pixels of the grid line at its right (bottom) edge. The
// page drawing makes room and fills the numbers (CountCols, CountRows), the
// grid fills the positions; the dragging of column lines reads them. Both
// lists are task blocks of the context's owner, rebuilt by every drawing of
// a page in the preview and left as they are while printing.
#pragma once

#include <cstdint>

namespace gridwork {

struct SSContext;

inline constexpr int kPreviewRowLines = 5;
inline constexpr int kPreviewColumnLines = 6;

// Frees the column-line list (kind 6) or row-line list (kind 5) and makes a
// zero-filled one of `count` entries; its count is 0 until it is filled.
// Another kind is a fault of the caller.
void SSPreviewRowColDragSpace(SSContext* ctx, int count, int kind);
// Entry i of a list: its number, and its window position. An index outside
// the room made is ignored.
void SSPreviewSetLineNumber(SSContext* ctx, int kind, int index, int32_t number);
void SSPreviewSetLinePosition(SSContext* ctx, int kind, int index, int32_t position);
// Frees both lists (when the preview ends).
void SSPreviewFreeLineLists(SSContext* ctx);

}  // namespace gridwork
