// What the sheet model and the display tell the Java thin client: changed
// cells, grown extents and changed row and column formats.
#pragma once

namespace gridwork {

struct SSContext;

// Notes a changed cell for the Java client in every window of the document.
void JavaNoteCell(SSContext* ctx, int column, int row, int plate);
// Empty hook: returns at once.
void SSJavaNotifyResize(SSContext* ctx, int column, int row, int plate);
// 1 when the current window serves a Java thin client.
int ssInJavaMode(SSContext* ctx);
// Tells the Java client that a row (isRow 1) or column format changed to
// the attribute index (-1: removed).
void SSJVUpdateRowColFormat(SSContext* ctx, int sheet, int isRow, int number, int attr);

}  // namespace gridwork
