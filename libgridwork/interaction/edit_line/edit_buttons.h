// The edit line's cancel and accept buttons and its address box, drawn in
// the window's main X window left of the edit line's text window. Buttons
// exist only while the edit line is enabled: every call answers 0 and draws
// nothing otherwise.
#pragma once

namespace gridwork {

struct SSContext;
struct SSEditLineRec;

// Draws both buttons released; 0.
int SSDrawButtons(SSContext* ctx);
// Press, release, motion and expose of the buttons (an XEvent); 1 when
// handled. A release cancels (button 0) or accepts (button 1).
int HandleEditButtonEvent(SSContext* ctx, const void* xEvent);
int HandleButtonObjEvent(SSContext* ctx, const void* xEvent);
// 1 on button 0, 2 on button 1, else 0.
int EditButtonArea(SSContext* ctx, int x, int y);
int ClearEditAddrArea(SSContext* ctx);
int ClearEditButtonArea(SSContext* ctx);
// Fills the two button colours on the first call of the process.
void SSInitButtonColors(SSContext* ctx);
// The address box: the text centred, then the separator line.
void display_cellstr(SSContext* ctx, SSEditLineRec* r, const char* text);
// A size being dragged, in the address box.
void display_rowcol_str(SSContext* ctx, const char* text);

}  // namespace gridwork
