// Drawing inside an editor record: areas and runs of text, the edit line's
// border, clearing before a change, the I-beam text cursor and marked spans
// (inverted, so that inverting a span twice restores it). Every routine
// returns at once for a record that is not drawable.
#pragma once

namespace gridwork {

struct SSContext;
struct SSEditLineRec;

// Redraws the rectangle (an expose, or a whole redraw).
void display_editline(SSContext* ctx, SSEditLineRec* r, int x, int y, int width, int height);
// Draws the text from the left and top margins.
void display_editstr(SSContext* ctx, SSEditLineRec* r, const char* text);
// Draws text from (x, y) over at most `lines` lines (-1: the line count).
void display_wtext(SSContext* ctx, SSEditLineRec* r, const char* text, int x, int y, int lines);
// Drawing while text drawing is suppressed: nothing.
void ssDisplayEditLineWText(SSContext* ctx, SSEditLineRec* r, const char* text, int x, int lines);
void SSDrawEditLineText(SSContext* ctx, SSEditLineRec* r, int x, int y, const char* text,
                        int count);
void DrawVirtualWindowBorder(SSContext* ctx, SSEditLineRec* r);
// Clears what a change at the position will redraw, over `lines` lines.
void clear_editline_for_write(SSContext* ctx, SSEditLineRec* r, int position, int lines);
void DrawTextCursor(SSContext* ctx, SSEditLineRec* r, int x, int y);
void EraseTextCursor(SSContext* ctx, SSEditLineRec* r);
void DrawEditCursorGivenPos(SSContext* ctx, SSEditLineRec* r, int position);
// The characters next to the position that erasing the cursor redraws: the
// count (0 none, -1 skip erasing) and the first one's index.
int getAdjChars(SSContext* ctx, SSEditLineRec* r, int position, int* first);
// Inverts the span between a and b, inclusive, line by line.
void highlight_text(SSContext* ctx, SSEditLineRec* r, int a, int b, int underline);
void ss_underline_region(unsigned long window, void* gc, int x, int y, int width, int height);

}  // namespace gridwork
