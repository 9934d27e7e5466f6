// The strip across the top of a sheet window and the header windows below
// and beside it: creating and destroying the edit line's text window and
// the header windows, laying the strip out after a size change, switching
// the edit line, the headers and the sheet-tab strip, and switching the two
// editors on and off.
//
// The grid top is the strip height + the column-header height, or the strip
// height + 1 without header windows; the strip height is the edit line's
// line height while it is enabled, else 0.
#pragma once

namespace gridwork {

struct SSContext;
struct SSEditLineRec;
struct SSWindowRec;

// Creates the edit line's text window at (x, y) in parent, then the
// in-cell editor's window.
void SSCreateEditWindow(SSContext* ctx, unsigned long parent, int x, int y);
// Creates and maps the column-header window at (0, top) and the row-header
// window below it, as children of parent.
void SSCreateRowColWin(SSContext* ctx, unsigned long parent, int ignored, int top);
// Destroys the editor's window and the window's header windows and the
// pointer shape; with freeGCs also the drawing contexts.
int SSFreeEditLine(SSContext* ctx, SSEditLineRec* editor, int freeGCs);
// Shows or hides the edit line (before/after), the headers and the tab
// strip of window w; with relayout the window is laid out again when
// anything changed.
void ssReBuildMainWindow(SSContext* ctx, SSWindowRec* w, int editBefore, int editAfter,
                         int headersBefore, int headersAfter, int tabsBefore, int tabsAfter,
                         int relayout);
// Lays an editor out again for the window's width; for the edit line also
// the strip: colHdrTop and gridTop, and the header windows' places.
void GorchEditLine(SSContext* ctx, SSEditLineRec* editor);
// Switches the edit line and the in-cell editor on or off.
void ssSetEditMappedInfo(SSContext* ctx, int editLineOn, int inCellOn);
// Takes a switched-off editor off the screen.
void ssUnMappedEditLine(SSContext* ctx, SSEditLineRec* r);
// The in-cell record's drawing-suppressed flag: set when the in-cell
// editor is off and request is non-zero.
void ssSetEditLineMode(SSContext* ctx, int editLineOn, int inCellOn, int request);
// Records the cursor's line as the display line of a suppressed record.
void ssSetEditDispLines(SSContext* ctx, SSEditLineRec* r);
// Moves, resizes, maps or unmaps the in-cell editor to follow the open
// cell; 1 when anything changed.
int ssRepositionEditWindow(SSContext* ctx, SSWindowRec* w);

}  // namespace gridwork
