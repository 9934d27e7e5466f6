// What the sheet model and the display tell the Java thin client: changed
// cells, grown extents, changed row and column formats, variables and the
// window's life. The notices themselves are built by the Java bridge
// (commands/java/, installed through java_hooks.h); the model only notes and asks.
#pragma once

#include <cstdint>

#include "state/cell.h"

namespace gridwork {

struct SSContext;
struct SSWindowRec;

// Notes a changed cell for the Java client of one window, or of every window
// of the document; nothing unless the task serves a client, and nothing for
// a cell outside columns 0-701, rows 0-32,766 or sheets 0-255.
void SSJVWinNoteCell(SSContext* ctx, SSWindowRec* w, int column, int row, int sheet);
void JavaNoteCell(SSContext* ctx, int column, int row, int plate);
// Cell-iterator callbacks: note the cell in every window, or in the current
// one.
int JavaActionNoter(SSContext* ctx, uint32_t id, SSCoord* at, void* data);
int SSJVWinActionNoter(SSContext* ctx, uint32_t id, SSCoord* at, void* data);
// Empty hook: returns at once.
void SSJavaNotifyResize(SSContext* ctx, int column, int row, int plate);
// 1 when the sheet serves a Java thin client: the task's Java flag and the
// current window's client are both set.
int ssInJavaMode(SSContext* ctx);
// The Java client learns of a new window (its title, menu-bar state and size
// in mils), of a closed one and of a changed variable.
void SSJavaNotifyNewSSTask(SSContext* ctx, const char* title, int showState, int width, int height);
void SSJVCloseWindow(SSContext* ctx);
void SSJVSetVariable(SSContext* ctx, int variable, int value);
// Tells the Java client the document's undo kind, and whether it has names
// and external-link names.
void SSJVSetUndoType(SSContext* ctx);
void SSJVUpdateNameFlags(SSContext* ctx);
// Tells the Java client that the chart object of that name must be drawn
// again.
void JavaNotifyChartObsolete(SSContext* ctx, const char* name);
// Sends the current view's page breaks to the Java client.
void SSJVUpdatePageBreaks(SSContext* ctx);
// Sends the current window's pending cells, pools and objects to its Java
// client: the milliseconds until it wants to run again (0 at once, 10 later),
// -1 when nothing is pending.
int32_t SSJVFlush(SSContext* ctx, int allSheets);
// Tells the Java client that a row (isRow 1) or column format changed to
// the attribute index (-1: removed).
void SSJVUpdateRowColFormat(SSContext* ctx, int sheet, int isRow, int number, int attr);

}  // namespace gridwork
