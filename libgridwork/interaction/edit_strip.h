// The strip across the top of a sheet window and the header windows below
// and beside it: setting the editors up, laying the strip out after a size
// change, creating and destroying the header windows, and switching the
// edit line, the headers and the sheet-tab strip on and off.
//
// The edit line's own windows, fonts and text belong to the edit line; a
// window here shows its headers and tab strip under an edit line that has
// no window (strip height 0).
#pragma once

namespace gridwork {

struct SSContext;
struct SSLineEditor;
struct SSWindowRec;

// Sets both editor records of the current window up.
void InitEditLine(SSContext* ctx);
// Shrinks a grown editor back to one line.
void ResetEditLineHeight(SSContext* ctx, SSLineEditor* editor);
// Lays an editor out again for the window's width; for the edit line also
// the strip: colHdrTop and gridTop, and the header windows' places.
void GorchEditLine(SSContext* ctx, SSLineEditor* editor);
// Creates and maps the column-header window at (0, top) and the row-header
// window below it, as children of parent.
void SSCreateRowColWin(SSContext* ctx, unsigned long parent, int ignored, int top);
// Destroys the editor's window and the window's header windows; with
// freeGCs also the drawing contexts.
int SSFreeEditLine(SSContext* ctx, SSLineEditor* editor, int freeGCs);
// Moves the window's in-cell editor to the open cell's pixel place, or
// unmaps it when the open cell is off screen.
void ssRepositionEditWindow(SSContext* ctx, SSWindowRec* w);
// Shows or hides the edit line (before/after), the headers and the tab
// strip of window w; with relayout the window is laid out again when
// anything changed.
void ssReBuildMainWindow(SSContext* ctx, SSWindowRec* w, int editBefore, int editAfter,
                         int headersBefore, int headersAfter, int tabsBefore, int tabsAfter,
                         int relayout);

}  // namespace gridwork
