// The cell editing session: while no cell is open (idle) the edit line
// shows the current cell's address and entry text; opening a cell starts
// editing, during which both editors of the window hold the same text;
// accepting stores the text through LoadCell under the undo journal (undo
// kind 1), cancelling throws it away. A text that LoadCell refuses keeps the
// cell open with the text cursor at the error.
#pragma once

#include <cstdint>

#include "host/macro_values.h"

namespace gridwork {

struct SSContext;
struct SSEditLineRec;

// Opens the current cell (inCell 1: the request comes from the in-cell
// editor); 1 opened, 0 refused.
int EditOn(SSContext* ctx, int inCell);
// Ends editing without storing.
void EditOff(SSContext* ctx);
// Accepts the editor's text: 0 the store failed (still open), 1 stored, 2
// nothing to store.
int AutoClose(SSContext* ctx, SSEditLineRec* r);
// Shows the current cell in the address box and, while idle, in the edit line.
void PostFrd(SSContext* ctx, int force);
// Puts an 8-bit text into the editor (replacing its marked span).
void LoadEditLine(SSContext* ctx, SSEditLineRec* r, const char* text);
// The Java client's edit-line command: the cell [row, column, sheet] (0
// none), the text and the marked span [start, end).
void SSJVSetEditLine(SSContext* ctx, MoxData cell, const char* text, int32_t start, int32_t end);
// Opens the current cell with the text cursor at the end of the text.
void SplEditOn(SSContext* ctx, SSEditLineRec* r);
// Key handler: opens the current cell; 0.
int OpClKey(SSContext* ctx, int32_t argument);
// Routes a logical key of an open edit; 1 handled, 0 not.
int HandleEditKeys(SSContext* ctx, SSEditLineRec* r, int32_t code);
// 1 when an editor may take the X event (it belongs to the editing window
// or no cell is open), else 0.
int CheckEditModeSanity(SSContext* ctx, const void* xEvent);
// The editor's text, trimmed at the start, in the host's static buffer.
char* SSGetEditLineStr(SSContext* ctx, SSEditLineRec* r);
// Moves the text cursor one character back; 0.
int SSBackSpaceEditLine(SSContext* ctx, SSEditLineRec* r);
// Redraws an editor's whole text area.
void RegenEditLine(SSContext* ctx, SSEditLineRec* r);
// The editor of the open edit of the current window (the in-cell editor
// while it holds the edit, else the edit line); null without a window.
SSEditLineRec* EditingEditor(SSContext* ctx);
// The other editor of the record's window.
SSEditLineRec* EditPartner(SSContext* ctx, SSEditLineRec* r);
// The strip's part of a window's X events: an event of the edit line's or
// the in-cell editor's window, or of the button area of the main window,
// goes to the editor or the buttons; 1 when taken. The message loop hands
// each X event of a sheet window here first.
int ssEditStripXEvent(SSContext* ctx, const void* xEvent, int hasText, const char* text);

}  // namespace gridwork
