// What the sheet model tells the Java thin client: changed cells and grown
// extents.
#pragma once

namespace gridwork {

struct SSContext;

// Notes a changed cell for the Java client in every window of the document.
void JavaNoteCell(SSContext* ctx, int column, int row, int plate);
// Empty hook: returns at once.
void SSJavaNotifyResize(SSContext* ctx, int column, int row, int plate);

}  // namespace gridwork
