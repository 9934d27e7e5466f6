// Services of the neighbouring subsystems that the commands call and that
// are not in the tree yet. Each has its least body here until its own
// folder provides it (the folder is named with each); the behaviour given is
// all the commands rely on.
#pragma once

#include <cstdint>

#include "model/cell.h"

namespace gridwork {

struct SSContext;

// interaction/ (windows): makes window index current for the code that follows.
void SSSetCurWin(SSContext* ctx, int index);
// interaction/: closes window index (never window 0).
void SSRemoveWindow(SSContext* ctx, int index);
// interaction/: asks the main loop to repaint (the flag honoured later).
void SSRepost(SSContext* ctx, int flag);
// interaction/: accepts an open edit line; 0 when the text is refused.
int AutoClose(SSContext* ctx);
// interaction/: ends editing without storing.
void EditOff(SSContext* ctx);
// interaction/: one pass of the main loop's display update and clean-up.
void ssMainLoop(SSContext* ctx);

// model/ (cell entry): enters a text at the current window's current cell as
// typed input; 0 when the entry was refused.
int LoadCell(SSContext* ctx, const char* text);
// interaction/: enters text at the cell of the reference text through
// LoadCell; the cursor stays unless goTo; 0, or 20580 for a bad reference.
int SSMoxDoPutCell(SSContext* ctx, const char* cellText, const char* text, int noGoTo, int unused);

// restructure/ (undo journal): opens and closes a command's undo record.
void UndoStart(SSContext* ctx, int kind);
void UndoEnd(SSContext* ctx);
// restructure/: blanks the range (kind 997 keeps formats); 0 when refused.
int RangeDelete(SSContext* ctx, const SSRange* range, int kind, int flag);
// restructure/: non-zero when a cell of the range is protected.
int ssRangeProtected(SSContext* ctx, const SSRange* range);
// restructure/: hands the clipboard over before the document changes.
void SSExitClipboard(SSContext* ctx);
// formula/ (array formulas): non-zero when an array formula's output
// overlaps the range without lying wholly inside it.
int RangeContainsArrayOutput(SSContext* ctx, const SSRange* range);
// display/ (sheet lock): non-zero when the sheet is locked.
int ssCheckSheetLocked(SSContext* ctx, int sheet);

// model/ (start-up): 0 when the path is a readable sheet document or does
// not exist (a new one), else a message number; kind 203 for a sheet.
int SSOpenDoc(SSContext* ctx, const char* path, int* kind);
// model/: loads the document at the context's path as start-up does.
int SSinit(SSContext* ctx, int a, int b);
// model/: prepares a save of the document (the memory copy).
int SaveMem(SSContext* ctx, int flag);
// model/: shuts the context down at the end of the task.
void SSShutDown(SSContext* ctx);

}  // namespace gridwork
