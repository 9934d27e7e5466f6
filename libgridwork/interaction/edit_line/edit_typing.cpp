// Typing, inserting and deleting in an editor (edit_text.h).
#include <algorithm>
#include <cstring>
#include <string>

#include "display/sheet_locks.h"
#include "interaction/edit_line/edit_drawing.h"
#include "interaction/edit_line/edit_layout.h"
#include "interaction/edit_line/edit_neighbours.h"
#include "interaction/edit_line/edit_session.h"
#include "interaction/edit_line/edit_text.h"
#include "interaction/edit_line/in_cell_editor.h"
#include "interaction/message_loop.h"
#include "interaction/point_mode.h"
#include "model/current_window.h"
#include "model/messages/messages.h"
#include "model/sheet_cells.h"
#include "model/ss_context.h"
#include "model/window_record.h"

namespace gridwork {
namespace {

// Changes the text of an editor record and repaints just the part that changed. HandleTyping
// checks whether the cell may be edited, opens it if needed and passes the text to type_a_str,
// while the deleting keys end in delete_str. Those two share one pattern: work out the new width
// and line count, erase the cursor, clear and redraw from just before the change, then grow or
// shrink the editor. Marked spans include their end position, so their length is end - start + 1.
void Edited(SSContext* ctx) {
  if (ctx->curWin) SetWinFlag(ctx->curWin, SSWinFlag::kEditTextChanged);
}

}  // namespace

void EmptyIdleEditor(SSContext* ctx, SSEditLineRec* r) {
  r->text[0] = '\0';
  r->cursor = 0;
  if (r->lineCount > 1) {
    // The shrink needs the old line count, so lineCount is not overwritten before this call.
    ExpandShrinkEditLine(ctx, r, r->lineCount, 1, 0);
    ClearEditLine(ctx, r);
  } else {
    ClearEditLine(ctx, r);
    r->lineCount = 1;
    UpdateLineInfo(ctx, r, 1);
  }
}

namespace {

void DeleteMarked(SSContext* ctx, SSEditLineRec* r) {
  // The span is copied first because ClearEditLineMarks drops it. Marks 2 to 4 delete three
  // characters, and the cursor stays at 2.
  const int start = r->markStart, end = r->markEnd;
  r->cursor = static_cast<int16_t>(start);
  ClearEditLineMarks(ctx, r, 1);
  delete_str(ctx, r, end - start + 1, start, 1);
}

}  // namespace

int HandleTyping(SSContext* ctx, SSEditLineRec* r, const char* text, int* refused) {
  *refused = 0;
  SSWindowRec* w = ctx->curWin;
  const SSCoord at = w->currentCell;
  if (isSheetLocked(ctx, at.sheet)) {
    *refused = 1;
    ssThrowSheetLockError(ctx, at.sheet);
    return 0;
  }
  // Protection is tested only when a cell would have to be opened. The sheet lock above is tested
  // for every typed text.
  if (!EditIsOpen(ctx->edit) && IsProtected(ctx, &at)) {
    *refused = 1;
    bellmsg(ctx, kMsgCellProtected);
    return 0;
  }
  // A dot may be taken by point mode; then nothing is inserted and the text stays as it is.
  if (text[0] == '.' && ssPointModeOn(ctx) && ModeIsEnglish(ctx) && pointModeForDot(ctx)) return 1;
  SetPointOff(ctx);
  if (!EditIsOpen(ctx->edit)) {
    // While idle the editor shows the cell's present text. Typing replaces a marked span if there
    // is one, otherwise the whole text.
    if (r->text[0] != '\0') {
      if (r->marked)
        DeleteMarked(ctx, r);
      else
        EmptyIdleEditor(ctx, r);
    }
    if (!EditOn(ctx, EditInCell(r) ? 1 : 0)) {
      *refused = 1;
      return 0;
    }
  } else if (r->marked) {
    // The edit may belong to another window than the current one. The deletion runs with the
    // editing window current, and the former one is restored before the typing goes on.
    const int current = ctx->curWinNum;
    const bool other = ctx->edit.winIndex != current;
    if (other) SSSetCurWin(ctx, ctx->edit.winIndex);
    DeleteMarked(ctx, r);
    if (other) SSSetCurWin(ctx, current);
  }
  type_a_str(ctx, r, text);
  updatePointModeInfo(ctx);
  Edited(ctx);
  return 0;
}

void type_a_str(SSContext* ctx, SSEditLineRec* r, const char* text) {
  const int n = static_cast<int>(strnlen(text, kEditTextBytes));
  const int length = EditTextLength(r);
  if (n == 0) return;
  // Text that does not fit is refused as a whole. With a limit of 100, a text of 95 takes 5 more
  // characters, but not 6.
  if (length + n > r->lengthLimit) {
    bellmsg(ctx, kMsgTextTooLong);
    return;
  }
  const int cursor = std::clamp<int>(r->cursor, 0, length);
  // The in-cell editor widens to the text as it will be.
  std::string next(r->text, static_cast<size_t>(length));
  next.insert(static_cast<size_t>(cursor), text, static_cast<size_t>(n));
  ssUpdateEditLineWidth(ctx, r, next.c_str(), r->rightLimit - r->leftMargin, 1);
  const int lines = getStrHeightInLines(ctx, r, text, 0);
  const int old = r->lineCount;
  EraseTextCursor(ctx, r);
  // Inside the text, drawing starts one character before the cursor; at the start or end, at the
  // cursor itself. With length 5, cursor 3 gives 2 and cursor 5 gives 5.
  const int from = cursor > 0 && cursor < length ? cursor - 1 : cursor;
  int x = 0, y = 0;
  XYFromEditPos(ctx, r, from, &x, &y);
  const int fromLine = GetLineFromPos(ctx, r, from);
  if (cursor < length) clear_editline_for_write(ctx, r, cursor, old);
  // The tail moves together with its terminating zero, and the ranges may overlap, hence memmove.
  // Inserting 2 characters at 1 in "abcd" moves 4 bytes from 1 to 3.
  std::memmove(r->text + cursor + n, r->text + cursor, static_cast<size_t>(length - cursor + 1));
  std::memcpy(r->text + cursor, text, static_cast<size_t>(n));
  // When the text gains lines, only those the editor already has are drawn here: growing from 1 to
  // 2 lines draws one. The editor is enlarged afterwards.
  const int drawLimit = lines > old ? std::max(1, old - fromLine) : -1;
  display_wtext(ctx, r, r->text + from, x, y, drawLimit < 0 ? lines - fromLine : drawLimit);
  r->cursor = static_cast<int16_t>(cursor + n);
  if (lines > old) {
    ExpandShrinkEditLine(ctx, r, old, lines, 1);
    // The cursor position is computed after the editor has grown, from its new layout.
    XYFromEditPos(ctx, r, r->cursor, &r->cursorX, &r->cursorY);
    r->cursorDrawn = 1;
  } else {
    r->lineCount = lines;
    UpdateLineInfo(ctx, r, lines);
    DrawEditCursorGivenPos(ctx, r, r->cursor);
  }
}

void replace_str(SSContext* ctx, SSEditLineRec* r, const char* text, int count) {
  // Deleting at the cursor leaves the cursor in place, so the new text goes in at the same spot.
  // The zero skips a redraw that the insertion would repeat.
  delete_str(ctx, r, count, r->cursor, 0);
  type_a_str(ctx, r, text);
}

void delete_str(SSContext* ctx, SSEditLineRec* r, int count, int position, int redraw) {
  const int length = EditTextLength(r);
  if (position < 0 || position >= length) return;
  // A count past the end is cut to what is there: position 8 of 10 with count 5 deletes 2.
  count = std::min(count, length - position);
  if (count <= 0) return;
  // The result is built aside because the clearing and measuring below still work on the old text
  // in the record.
  char result[kEditTextBytes];
  std::memcpy(result, r->text, static_cast<size_t>(position));
  std::memcpy(result + position, r->text + position + count,
              static_cast<size_t>(length - position - count + 1));
  ssUpdateEditLineWidth(ctx, r, result, r->rightLimit - r->leftMargin, 1);
  const int lines = std::max(1, getStrHeightInLines(ctx, r, result, 1));
  const int old = r->lineCount;
  EraseTextCursor(ctx, r);
  // A cursor inside the deleted span goes to its start, and one behind it moves back by count.
  // Deleting 2 at 3 takes cursor 4 to 3 and cursor 7 to 5.
  if (position < r->cursor)
    r->cursor = static_cast<int16_t>(r->cursor < position + count ? position : r->cursor - count);
  clear_editline_for_write(ctx, r, position, lines);
  const int from = position > 0 ? position - 1 : position;
  int x = 0, y = 0;
  XYFromEditPos(ctx, r, from, &x, &y);
  const int fromLine = GetLineFromPos(ctx, r, from);
  std::memcpy(r->text, result, sizeof result);
  // A shrinking editor draws its text before it is made smaller, and does so even when redraw is
  // 0.
  if (lines < old && old > 1) {
    display_wtext(ctx, r, r->text + from, x, y, std::max(1, lines - fromLine));
    ExpandShrinkEditLine(ctx, r, old, lines, 0);
  } else {
    if (redraw && r->text[from] != '\0')
      display_wtext(ctx, r, r->text + from, x, y, std::max(1, lines - fromLine));
    UpdateLineInfo(ctx, r, lines);
    r->lineCount = lines;
  }
  // The cursor is drawn again also after a shrink, which brings no expose.
  DrawEditCursorGivenPos(ctx, r, r->cursor);
}

void backspace_delete_str(SSContext* ctx, SSEditLineRec* r, int, int key) {
  if (r->marked) {
    DeleteMarked(ctx, r);
  } else if (key == editkey::kDeleteForward) {
    ClearEditLineMarks(ctx, r, 1);
    if (r->cursor < EditTextLength(r)) delete_str(ctx, r, 1, r->cursor, 1);
  } else if (key == editkey::kDeleteBackward) {
    ClearEditLineMarks(ctx, r, 1);
    if (r->cursor > 0) {
      // The cursor is erased while r->cursor still names its drawn position. After the decrement,
      // cursor and deletion start are equal, so delete_str does not move the cursor again.
      EraseTextCursor(ctx, r);
      --r->cursor;
      delete_str(ctx, r, 1, r->cursor, 1);
    }
  }
  updatePointModeInfo(ctx);
  Edited(ctx);
}

void ssEditLineDelWord(SSContext* ctx, SSEditLineRec* r) {
  int start = 0, end = 0;
  if (!ssEditLineGetWord(ctx, r, r->cursor, &start, &end)) return;
  ClearEditLineMarks(ctx, r, 0);
  // The word's end is inclusive: a word from 4 to 8 has 5 characters.
  delete_str(ctx, r, end - start + 1, start, 1);
  Edited(ctx);
}

void ssEditLineDelToEol(SSContext* ctx, SSEditLineRec* r, int key) {
  const int length = EditTextLength(r);
  // Any key but kDeleteToEnd deletes from the start up to the cursor. With cursor 4 in a text of
  // 10, one way removes 6 characters from 4, the other 4 from 0, which leaves the cursor at 0.
  const int start = key == editkey::kDeleteToEnd ? r->cursor : 0;
  const int count = key == editkey::kDeleteToEnd ? length - r->cursor : r->cursor;
  if (count <= 0) return;
  ClearEditLineMarks(ctx, r, 0);
  delete_str(ctx, r, count, start, 1);
  Edited(ctx);
}

}  // namespace gridwork
