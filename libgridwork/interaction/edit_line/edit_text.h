// Editing inside an editor record: the X events of an editor's window,
// typing, inserting and deleting, the text cursor, marked spans, words and
// matching brackets. The two editors of a window always hold the same text:
// what changes one is copied to the other or done in both. Also the two
// routines that scroll the grid by copying pixels.
#pragma once

#include <cstdint>

#include "model/messages/message_numbers.h"

namespace gridwork {

struct SSContext;
struct SSEditLineRec;

// Logical key codes an open edit takes.
namespace editkey {
inline constexpr int kDeleteForward = 3;
inline constexpr int kDeleteBackward = 4;
inline constexpr int kDeleteWord = 5;
inline constexpr int kDeleteWord2 = 6;
inline constexpr int kDeleteToEnd = 7;
inline constexpr int kDeleteToStart = 8;
inline constexpr int kRight = 9;
inline constexpr int kLeft = 10;
inline constexpr int kEnd = 13;
inline constexpr int kHome = 14;
inline constexpr int kCancel = 43;
}  // namespace editkey

// An X event of the editor's window, or a key press with the host's
// translation into typed text (hasText non-zero). Result 0.
int HandleEditLineEvent(SSContext* ctx, SSEditLineRec* r, const void* xEvent, int hasText,
                        const char* text);
// A logical key of an open edit: the record when taken, else null.
SSEditLineRec* HandleEditLineKeyEvent(SSContext* ctx, SSEditLineRec* r, int32_t code);
// A click in the editor (an XButtonEvent).
void HandleEditLinePickEvent(SSContext* ctx, SSEditLineRec* r, const void* xButtonEvent);
// Typed text; 1 when point mode took it. *refused is 1 when it was refused.
int HandleTyping(SSContext* ctx, SSEditLineRec* r, const char* text, int* refused);
void type_a_str(SSContext* ctx, SSEditLineRec* r, const char* text);
void replace_str(SSContext* ctx, SSEditLineRec* r, const char* text, int count);
void delete_str(SSContext* ctx, SSEditLineRec* r, int count, int position, int redraw);
void backspace_delete_str(SSContext* ctx, SSEditLineRec* r, int count, int key);
void ssEditLineDelWord(SSContext* ctx, SSEditLineRec* r);
void ssEditLineDelToEol(SSContext* ctx, SSEditLineRec* r, int key);
void ssEditLineBegEndOfLine(SSContext* ctx, SSEditLineRec* r, int key);
int HandleArrowKeys(SSContext* ctx, SSEditLineRec* r, int key);
int SetCursorpos(SSContext* ctx, SSEditLineRec* r, int x, int y);
int SetCursorAtIndex(SSContext* ctx, SSEditLineRec* r, int index);
// Empties an idle editor that shows the current cell's text, back to one
// line, before a typed or loaded text replaces it.
void EmptyIdleEditor(SSContext* ctx, SSEditLineRec* r);
// Switches an editor off: cursor at 0, text empty, marks dropped.
void EditLineOff(SSContext* ctx, SSEditLineRec* r);
void ClearEditLine(SSContext* ctx, SSEditLineRec* r);
void ClearEditText(SSContext* ctx, SSEditLineRec* r);
// Extends the span of a drag to the position.
void mark_editline_text(SSContext* ctx, SSEditLineRec* r, int position);
// Drops the marked span, inverting it back unless noDraw.
void ClearEditLineMarks(SSContext* ctx, SSEditLineRec* r, int noDraw);
int DisplayEditLineMarks(SSContext* ctx, SSEditLineRec* r);
// Marks start..end (inclusive).
void SelectEditLineText(SSContext* ctx, SSEditLineRec* r, int start, int end);
int HandleEditLineDoubleClick(SSContext* ctx, SSEditLineRec* r, int x, int y);
int ssEditLineGetWord(SSContext* ctx, SSEditLineRec* r, int position, int* start, int* end);
int get_bound_ptrs(SSContext* ctx, const char* text, int length, int* start, int* end, int position,
                   const char* delimiters);
int ssEditLineShowBrackets(SSContext* ctx, SSEditLineRec* r);
int getMatchingBrackets(SSContext* ctx, SSEditLineRec* r, char bracket, char partner,
                        int direction);
// Scrolls the grid by copying pixels: n pixels, direction 1 or -1.
void SSLeftRightScroll(SSContext* ctx, int pixels, int direction);
void SSUpDownScroll(SSContext* ctx, int pixels, int direction);

}  // namespace gridwork
