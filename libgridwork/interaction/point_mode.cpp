// Point mode (point_mode.h). Both editors of the editing window always get
// the same change: the one being edited first, then its partner.
#include "interaction/point_mode.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "display/paint/selection_highlight.h"
#include "display/paint/window_clearing.h"
#include "formula/compiler/ref_parse.h"
#include "formula/compiler/ref_text.h"
#include "interaction/edit_line/edit_session.h"
#include "interaction/edit_line/edit_text.h"
#include "interaction/edit_line/in_cell_editor.h"
#include "interaction/key_bindings.h"
#include "model/current_window.h"
#include "model/range_arith.h"
#include "model/ss_context.h"
#include "model/window_record.h"

namespace gridwork {

namespace {

// Turns cells picked during a formula edit into reference text in the editors. SSHandlePointMode
// orders the corners, makes the editing window current and hands the range to pick, which inserts
// a reference or replaces the previous one. ctx->pointMode carries the state between picks:
// inserted and insertPos must describe the text now in the editors, because the next pick selects
// exactly that span to replace it. updatePointModeInfo starts afresh at the cursor,
// pointModeForDot opens a range for the next pick to extend, and PointOff ends the mode and
// returns to the cell where the edit began.
bool isFormula(const SSEditLineRec* r) { return r->text[0] == '+' || r->text[0] == '='; }

// The character before the cursor, the first one at position 0.
char before(const SSEditLineRec* r, int position) {
  // In a formula position 0 yields '=' or '+', so the callers' tests accept a reference there.
  return position > 0 ? r->text[position - 1] : r->text[0];
}

// The checks for '\0' are needed because strchr also finds the terminator of its string. After
// "=SUM(" a reference may follow, after "=A1" it may not.
bool referenceMayFollow(const SSContext* ctx, char c) {
  if (c != '\0' && c == ctx->argSeparator) return true;
  return c != '\0' && std::strchr("(*+-/<=>^#&", c) != nullptr;
}

// Text too long for the buffer is cut, leaving room for the terminator.
void copyInserted(SSPointMode& p, const std::string& text) {
  const size_t n = std::min(text.size(), sizeof p.inserted - 1);
  std::memcpy(p.inserted, text.data(), n);
  p.inserted[n] = '\0';
}

void loadBoth(SSContext* ctx, SSEditLineRec* q, SSEditLineRec* partner, const char* text) {
  LoadEditLine(ctx, q, text);
  if (partner) LoadEditLine(ctx, partner, text);
}

// Returns 1 when a reference went into the editors, else 0, even if a closing bracket was added.
int pick(SSContext* ctx, const SSRange& n) {
  SSPointMode& p = ctx->pointMode;
  SSEditLineRec* q = EditingEditor(ctx);
  if (!q || !isFormula(q)) return 0;
  SSEditLineRec* partner = EditPartner(ctx, q);
  const bool range =
      n.firstRow != n.lastRow || n.firstColumn != n.lastColumn || n.firstSheet != n.lastSheet;
  const SSCoord cell{n.firstRow, n.firstColumn, n.firstSheet};
  // The partner takes over the text first, since the cursor and selection offsets below are
  // computed once and applied to both.
  if (partner) ssCopyEditStrToOther(ctx, q, partner);
  // Marked text is replaced whatever character precedes it, so this case comes before the operator
  // test.
  if (q->marked) {
    const std::string ref = range ? getrngstr(ctx, n) : getstrcord(ctx, cell);
    p.range = n;
    copyInserted(p, ref);
    p.insertPos = q->markStart;
    loadBoth(ctx, q, partner, ref.c_str());
    SetPointOn(ctx);
    return 1;
  }
  const char k = before(q, q->cursor);
  if (p.on) {
    char text[kPointTextMax] = {};
    // The old range and inserted text are inputs here, so both are overwritten only afterwards.
    // The range is then parsed back from the new text, because a dot extension can make it wider
    // than the pick.
    ssGetPointRangeStr(ctx, text, sizeof text, &n, &p.range, p.inserted);
    PrsArea(ctx, text, &p.range);
    const auto length = static_cast<int32_t>(std::strlen(p.inserted));
    if (length > 0) {
      // The end is inclusive: "B12" inserted at 5 covers 5 to 7.
      const int32_t end = p.insertPos + length - 1;
      q->cursor = static_cast<int16_t>(end);
      if (partner) partner->cursor = static_cast<int16_t>(end);
      SelectEditLineText(ctx, q, p.insertPos, end);
      if (partner) SelectEditLineText(ctx, partner, p.insertPos, end);
    } else {
      // With nothing inserted yet there is no span to select, so the text goes in at the
      // remembered position.
      q->cursor = static_cast<int16_t>(p.insertPos);
      if (partner) partner->cursor = static_cast<int16_t>(p.insertPos);
    }
    copyInserted(p, text);
    loadBoth(ctx, q, partner, text);
    return 1;
  }
  if (referenceMayFollow(ctx, k)) {
    const std::string ref = range ? getrngstr(ctx, n) : getstrcord(ctx, cell);
    copyInserted(p, ref);
    p.insertPos = q->cursor;
    p.range = n;
    loadBoth(ctx, q, partner, ref.c_str());
    SetPointOn(ctx);
    return 1;
  }
  // In "=SUM(A1" with the cursor at the end, no reference may follow the 1, so the pick closes the
  // bracket instead.
  if (k != ')' && canClose(ctx, q->text)) loadBoth(ctx, q, partner, ")");
  return 0;
}

}  // namespace

int ssPointModeOn(SSContext* ctx) { return ctx->pointMode.on != 0 ? 1 : 0; }

// True for exactly one '(' and no ')' in the whole text, wherever the cursor is; "((A1" gives 0.
int canClose(SSContext*, const char* text) {
  int open = 0;
  for (const char* c = text; *c; ++c) {
    if (*c == ')') return 0;
    if (*c == '(') ++open;
  }
  return open == 1 ? 1 : 0;
}

// Range, inserted text and position are left to the caller. Leaving text cursor mode matters to
// updatePointModeInfo, which does nothing while that mode is set.
void SetPointOn(SSContext* ctx) {
  SSPointMode& p = ctx->pointMode;
  p.on = 1;
  p.staleHighlight = 0;
  if (ctx->curWin) p.cell = ctx->curWin->currentCell;
  ctx->edit.textCursorMode = 0;
}

// The redraw happens only if the mode was on, but the flags and the remembered cell are reset in
// either case.
void SetPointOff(SSContext* ctx) {
  SSPointMode& p = ctx->pointMode;
  if (p.on) {
    KillAndDispEditCellCursor(ctx, 1, nullptr);
    DspMarked(ctx);
    SetFlag(ctx, ctxflag::kDisplayWanted);
  }
  p.on = 0;
  p.dotExtension = 0;
  if (ctx->curWin) p.cell = ctx->curWin->currentCell;
}

void updatePointModeInfo(SSContext* ctx) {
  if (ctx->edit.textCursorMode) return;
  SSPointMode& p = ctx->pointMode;
  if (p.staleHighlight) {
    if (p.shown) {
      p.shown = 0;
      DspMarked(ctx);
    }
    p.staleHighlight = 0;
  }
  SSEditLineRec* r = EditingEditor(ctx);
  if (!r || !isFormula(r)) return;
  const char k = before(r, r->cursor);
  if (p.shown) {
    p.shown = 0;
    DspMarked(ctx);
  }
  KillAndDispEditCellCursor(ctx, 1, nullptr);
  // Forgetting the old text makes the next pick insert at the cursor instead of replacing an
  // earlier reference.
  p.inserted[0] = '\0';
  if (!referenceMayFollow(ctx, k)) {
    SetPointOff(ctx);
    return;
  }
  p.insertPos = r->cursor;
  SetPointOn(ctx);
  CoordToRng(ctx, &ctx->curWin->currentCell, &p.range);
}

int ShouldSSBeInPointMode(SSContext*, SSEditLineRec* r) {
  if (!r || !isFormula(r)) return 0;
  // With marked text the character before the mark counts, as a pick would replace the mark.
  const char k = before(r, r->marked ? r->markStart : r->cursor);
  return k != '\0' && std::strchr("#$&(*+-/<=>^", k) != nullptr ? 1 : 0;
}

int SSHandlePointMode(SSContext* ctx, int sheet, int32_t startRow, int startColumn, int32_t endRow,
                      int endColumn, int endSheet) {
  if (!EditIsOpen(ctx->edit)) return 0;
  const int saved = ctx->curWinNum;
  ctx->pointMode.window = saved;
  // SetPointOn takes its cell from the current window, so the editing window must be current
  // during the pick; the caller's window is restored afterwards.
  SSSetCurWin(ctx, ctx->edit.winIndex);
  // A negative end sheet means a pick on one sheet. The corners may come in either order: rows 9
  // to 3 become 3 to 9.
  const int last = endSheet < 0 ? sheet : endSheet;
  const SSRange n{std::min(startRow, endRow),
                  std::max(startRow, endRow),
                  static_cast<int16_t>(std::min(startColumn, endColumn)),
                  static_cast<int16_t>(std::min(sheet, last)),
                  static_cast<int16_t>(std::max(startColumn, endColumn)),
                  static_cast<int16_t>(std::max(sheet, last))};
  const int result = pick(ctx, n);
  SSSetCurWin(ctx, saved);
  return result;
}

void ssGetPointRangeStr(SSContext* ctx, char* out, int size, const SSRange* n, const SSRange* o,
                        const char* text) {
  const auto room = static_cast<size_t>(size);
  const bool range =
      n->firstRow != n->lastRow || n->firstColumn != n->lastColumn || n->firstSheet != n->lastSheet;
  if (range) {
    getfullrngstr(ctx, out, room, *n);
    return;
  }
  const bool wasRange = o->firstRow != o->lastRow || o->firstColumn != o->lastColumn;
  // After a dot a single cell extends from the old first corner: B2..B2 and a pick of D5 give
  // B2..D5, and a further pick of C4 gives B2..C4. Both ends take the sheet of the new pick.
  if ((wasRange || std::strchr(text, '.') != nullptr) && ctx->pointMode.dotExtension) {
    const SSRange span{std::min(n->firstRow, o->firstRow),       std::max(n->firstRow, o->firstRow),
                       std::min(n->firstColumn, o->firstColumn), n->firstSheet,
                       std::max(n->firstColumn, o->firstColumn), n->firstSheet};
    getfullrngstr(ctx, out, room, span);
    return;
  }
  getfullstrcord(ctx, out, room, SSCoord{n->firstRow, n->firstColumn, n->firstSheet});
}

int pointModeForDot(SSContext* ctx) {
  SSPointMode& p = ctx->pointMode;
  if (!p.on) return 0;
  const SSRange& r = p.range;
  if (r.firstRow != r.lastRow || r.firstColumn != r.lastColumn || r.firstSheet != r.lastSheet)
    return 0;
  // A reference that already holds a dot is refused, so a second dot adds nothing.
  if (p.inserted[0] == '\0' || std::strchr(p.inserted, '.') != nullptr) return 0;
  SSEditLineRec* q = EditingEditor(ctx);
  if (!q) return 0;
  const std::string tail = ".." + getstrcord(ctx, SSCoord{r.firstRow, r.firstColumn, r.firstSheet});
  // "B2" becomes "B2..B2". Only the tail is loaded into the editors, but the whole text is
  // remembered so that the next pick replaces all of it.
  copyInserted(p, std::string(p.inserted) + tail);
  loadBoth(ctx, q, EditPartner(ctx, q), tail.c_str());
  p.dotExtension = 1;
  return 1;
}

void PointOff(SSContext* ctx) {
  if (!EditIsOpen(ctx->edit) || !ctx->pointMode.on) return;
  SSWindowRec* w = ctx->curWin;
  SetFlag(ctx, ctxflag::kExtendMode, false);
  // The cell is restored before SetPointOff, which copies the current cell into the point mode
  // state.
  w->currentCell = w->editStartCell;
  SetPointOff(ctx);
  // The window is cleared and drawn again only if its top left cell differs from the one at the
  // start of the edit.
  if (w->topLeft.row != w->editStartTopLeft.row ||
      w->topLeft.column != w->editStartTopLeft.column) {
    w->topLeft.row = w->editStartTopLeft.row;
    w->topLeft.column = w->editStartTopLeft.column;
    ClearScreenAndDraw(ctx);
    SetWinFlag(w, SSWinFlag::kEditTextChanged);
  }
  SetWinFlag(w, SSWinFlag::kEditLineRefresh, false);
}

}  // namespace gridwork
