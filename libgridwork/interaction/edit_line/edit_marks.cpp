// The text cursor, marked spans, words and brackets of an editor
// (edit_text.h).
#include <algorithm>
#include <cstring>
#include <string>

#include "display/paint/drawing_contexts.h"
#include "host/x11.h"
#include "interaction/edit_line/edit_buttons.h"
#include "interaction/edit_line/edit_drawing.h"
#include "interaction/edit_line/edit_layout.h"
#include "interaction/edit_line/edit_session.h"
#include "interaction/edit_line/edit_text.h"
#include "interaction/edit_line/in_cell_editor.h"
#include "model/preferences.h"
#include "model/ss_context.h"
#include "model/window_record.h"

namespace gridwork {
namespace {

// Moves the text cursor, keeps the marked span and finds words and matching brackets. A mark is
// stored with both ends inclusive, while the cursor and the drag ends are positions between
// characters, hence the many - 1 steps. The same highlight_text call shows a mark and takes it
// away, so a span must be highlighted once to appear and once more to vanish. Word and bracket
// searches depend on whether the text begins as a formula.
bool IsFormula(const SSEditLineRec* r) { return r->text[0] == '+' || r->text[0] == '='; }

}  // namespace

void ssEditLineBegEndOfLine(SSContext* ctx, SSEditLineRec* r, int key) {
  if (!EditDrawable(r)) return;
  const int length = EditTextLength(r);
  // Every key but End counts as Home. With SSPrefixText on, Home stops behind the first character;
  // the limit below keeps that inside an empty text.
  int at = key == editkey::kEnd ? length : (SSPrefixText != 0 ? 1 : 0);
  at = std::min(at, length);
  EraseTextCursor(ctx, r);
  r->cursor = static_cast<int16_t>(at);
  DrawEditCursorGivenPos(ctx, r, at);
  if (ctx->curWin) SetWinFlag(ctx->curWin, SSWinFlag::kEditTextChanged);
}

int HandleArrowKeys(SSContext* ctx, SSEditLineRec* r, int key) {
  const int length = EditTextLength(r);
  if (key == editkey::kRight && r->cursor < length) {
    EraseTextCursor(ctx, r);
    ++r->cursor;
  } else if (key == editkey::kLeft && r->cursor > 0) {
    EraseTextCursor(ctx, r);
    --r->cursor;
  }
  // At either end of the text nothing moves and nothing is erased, but the cursor is still drawn.
  DrawEditCursorGivenPos(ctx, r, r->cursor);
  return r->cursor;
}

int SetCursorpos(SSContext* ctx, SSEditLineRec* r, int x, int y) {
  return SetCursorAtIndex(ctx, r, EditPosFromXY(ctx, r, x, y));
}

int SetCursorAtIndex(SSContext* ctx, SSEditLineRec* r, int index) {
  index = std::clamp(index, 0, EditTextLength(r));
  // Both editors show the same entry, so the cursor moves in each; the limit is taken per record
  // in case their texts differ in length.
  for (SSEditLineRec* e : {r, EditPartner(ctx, r)}) {
    if (!e) continue;
    EraseTextCursor(ctx, e);
    e->cursor = static_cast<int16_t>(std::min(index, EditTextLength(e)));
    DrawEditCursorGivenPos(ctx, e, e->cursor);
  }
  return index;
}

void EditLineOff(SSContext* ctx, SSEditLineRec* r) {
  // The erase comes first, while the record still holds the position at which the cursor was
  // drawn.
  EraseTextCursor(ctx, r);
  r->cursor = 0;
  r->cursorX = r->cursorY = 0;
  r->text[0] = '\0';
  if (EditInCell(r))
    SSInCellEditDown(ctx);
  else
    ClearEditButtonArea(ctx);
  ClearEditLineMarks(ctx, r, 1);
  ctx->edit.textCursorMode = 0;
}

void ClearEditLine(SSContext* ctx, SSEditLineRec* r) {
  if (!EditDrawable(r)) return;
  // The bottom pixel row is left as it is here, while ClearEditText clears down to the last row.
  edit_clear_block(ctx, r, r->leftMargin, r->topMargin, r->windowWidth,
                   r->windowHeight - r->topMargin - 1);
  // The flag is dropped without highlight_text: the pixels are already cleared, and a second
  // highlight would draw on the empty area.
  r->marked = 0;
  if (!EditInCell(r)) ClearEditButtonArea(ctx);
}

void ClearEditText(SSContext* ctx, SSEditLineRec* r) {
  edit_clear_block(ctx, r, r->leftMargin, r->topMargin, r->windowWidth,
                   r->windowHeight - r->topMargin);
  r->marked = 0;
}

void mark_editline_text(SSContext* ctx, SSEditLineRec* r, int position) {
  if (!EditDrawable(r)) return;
  position = std::min(position, EditTextLength(r));
  if (position == r->dragEnd) return;
  const int lo = std::min(position, r->dragEnd), hi = std::max(position, r->dragEnd);
  // Only the span between the old and the new drag end changes. With the anchor at 4, a drag to 7
  // marks 4 to 6; going on to 2 highlights 2 to 6, which removes 4 to 6 and adds 2 to 3, the new
  // mark.
  highlight_text(ctx, r, lo, hi - 1, 0);
  r->dragEnd = position;
  if (position > r->dragAnchor) {
    r->marked = 1, r->markStart = r->dragAnchor, r->markEnd = position - 1;
  } else if (position < r->dragAnchor) {
    r->marked = 1, r->markStart = position, r->markEnd = r->dragAnchor - 1;
  } else {
    r->marked = 0;
  }
}

void ClearEditLineMarks(SSContext* ctx, SSEditLineRec* r, int noDraw) {
  if (!EditDrawable(r) || !r->marked) return;
  r->marked = 0;
  // Callers that clear or redraw the area themselves pass noDraw, so that the highlight is not
  // applied to pixels that are about to go.
  if (!noDraw) highlight_text(ctx, r, r->markStart, r->markEnd, 0);
}

int DisplayEditLineMarks(SSContext* ctx, SSEditLineRec* r) {
  if (!r->marked) return 0;
  highlight_text(ctx, r, r->markStart, r->markEnd, 0);
  return 1;
}

void SelectEditLineText(SSContext* ctx, SSEditLineRec* r, int start, int end) {
  EraseTextCursor(ctx, r);
  // The old mark goes first, since a new span that overlaps it would switch the shared part off.
  ClearEditLineMarks(ctx, r, 0);
  highlight_text(ctx, r, start, end, 0);
  r->marked = 1;
  r->markStart = std::min(start, end);
  r->markEnd = std::max(start, end);
}

int get_bound_ptrs(SSContext*, const char* text, int length, int* start, int* end, int position,
                   const char* delimiters) {
  // strchr also finds the terminator, so a zero character in the text counts as a delimiter.
  auto delim = [&](int i) { return std::strchr(delimiters, text[i]) != nullptr; };
  // In "SUM(A1+B2)" position 5 runs forward to the "+" at 6 and back to the "(" at 3, which gives
  // 4 to 5, "A1". A position on a delimiter gives a start after its end, and so 0.
  int e = position;
  while (e < length && !delim(e)) ++e;
  int s = position;
  while (s >= 0 && !delim(s)) --s;
  *start = s + 1;
  *end = e - 1;
  return *start <= *end ? 1 : 0;
}

int ssEditLineGetWord(SSContext* ctx, SSEditLineRec* r, int position, int* start, int* end) {
  if (!EditDrawable(r)) return 0;
  const int length = EditTextLength(r);
  if (position < 0 || position >= length) return 0;
  std::string delimiters = " ";
  if (IsFormula(r)) {
    delimiters = std::string("(") + (ctx->argSeparator ? ctx->argSeparator : ',') + "+=*-/^#)<>";
    const char at = r->text[position];
    // A full stop splits words unless the click was on a digit or the stop itself: in "=3.14" a
    // click on the 1 takes "3.14", but in "=A1.B2" a click on the A takes "A1".
    if (at != '.' && (at < '0' || at > '9')) delimiters += '.';
  }
  if (std::strchr(delimiters.c_str(), r->text[position])) return 0;
  return get_bound_ptrs(ctx, r->text, length, start, end, position, delimiters.c_str());
}

int HandleEditLineDoubleClick(SSContext* ctx, SSEditLineRec* r, int x, int y) {
  if (!EditDrawable(r)) return 0;
  int start = 0, end = 0;
  if (!ssEditLineGetWord(ctx, r, EditPosFromXY(ctx, r, x, y), &start, &end)) return 0;
  SelectEditLineText(ctx, r, start, end);
  return 1;
}

int getMatchingBrackets(SSContext*, SSEditLineRec* r, char bracket, char partner, int direction) {
  const int length = EditTextLength(r);
  int depth = 0;
  // The bracket in question stands just before the cursor, so the search starts right after it or
  // right before it. In "=(A+(B))" with the cursor at 2, the inner pair at 4 and 6 raises and
  // lowers depth, and the partner is found at 7.
  int i = direction > 0 ? std::max<int>(r->cursor, 1) : r->cursor - 2;
  for (; i >= 0 && i<length; i += direction> 0 ? 1 : -1) {
    if (r->text[i] == bracket) {
      ++depth;
    } else if (r->text[i] == partner) {
      if (depth == 0) return i;
      --depth;
    }
  }
  return -1;
}

int ssEditLineShowBrackets(SSContext* ctx, SSEditLineRec* r) {
  if (!IsFormula(r)) return 0;
  static constexpr char kOpen[] = "([{", kClose[] = ")]}";
  const char c = r->cursor > 0 ? r->text[r->cursor - 1] : r->text[0];
  int match = -1;
  // The test of c matters because strchr would match a zero character at the end of the bracket
  // list.
  if (const char* o = std::strchr(kOpen, c); o && c)
    match = getMatchingBrackets(ctx, r, c, kClose[o - kOpen], 1);
  else if (const char* cl = std::strchr(kClose, c); cl && c)
    match = getMatchingBrackets(ctx, r, c, kOpen[cl - kClose], -1);
  if (match < 0) return 0;
  SetCursorAtIndex(ctx, r, match + 1);
  WqSync();
  return 0;
}

}  // namespace gridwork
