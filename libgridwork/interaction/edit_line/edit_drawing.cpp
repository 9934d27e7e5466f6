// Drawing inside an editor (edit_drawing.h).
#include "interaction/edit_line/edit_drawing.h"

#include <algorithm>
#include <cstring>

#include "display/paint/drawing_contexts.h"
#include "host/host_text.h"
#include "host/x11.h"
#include "interaction/edit_line/edit_layout.h"
#include "interaction/edit_line/edit_x.h"
#include "model/ss_context.h"
#include "runtime/font_metrics.h"
#include "runtime/x_text.h"

namespace gridwork {
namespace {

// The x just right of the character's ink or advance, whichever is larger.
int CharRight(SSContext* ctx, SSEditLineRec* r, int c) {
  int x = 0, y = 0;
  XYFromEditPos(ctx, r, c, &x, &y);
  XFontStruct* f = EditFont(r);
  const auto ch = static_cast<unsigned char>(r->text[c]);
  int width = EditTextWidth(r, c, 1);
  // Slanted glyphs can reach past their advance: with x 40, advance 7 and right bearing 9 the
  // result is 49, not 47. Clearing or inverting by the advance alone would leave a strip of ink
  // behind.
  if (f && f->per_char)
    if (const XCharStruct* cs = getCharStruct(ch, f)) width = std::max<int>(width, cs->rbearing);
  return x + width;
}

// The last character of the line holding the position, -1 for an empty line.
int LastOfLine(SSEditLineRec* r, int line) {
  int start = 0;
  for (int i = 0; i < line; ++i) start += r->charsPerLine[i];
  return r->charsPerLine[line] > 0 ? start + r->charsPerLine[line] - 1 : -1;
}

// Three pixels wide, from x to x + 2. EraseTextCursor draws the same shape in the background
// colour, so a change of shape here serves both.
void IBeam(SSEditLineRec* r, int x, int y) {
  XDrawLine(Dpy, r->window, r->gc, x + 1, y, x + 1, y + r->lineHeight);
  XDrawLine(Dpy, r->window, r->gc, x, y, x + 2, y);
  XDrawLine(Dpy, r->window, r->gc, x, y + r->lineHeight - 1, x + 2, y + r->lineHeight - 1);
}

}  // namespace

void display_editline(SSContext* ctx, SSEditLineRec* r, int x, int y, int width, int height) {
  if (!EditDrawable(r) || !Dpy || !r->gc) return;
  // The last column touched is x + width - 1; when that lies left of the margin there is no text
  // to redraw.
  if (x + width - 1 < r->leftMargin) return;
  // The sizes are unsigned in an XRectangle, so a negative one would wrap to a huge rectangle if
  // it were not raised to 0.
  XRectangle clip{static_cast<short>(x), static_cast<short>(y),
                  static_cast<unsigned short>(std::max(width, 0)),
                  static_cast<unsigned short>(std::max(height, 0))};
  // The text below is drawn from its first exposed character to its end, and marks are inverted
  // over their whole span. The clip confines this gc to the exposed rectangle; inverting a mark a
  // second time outside it would switch the mark off there.
  XSetClipRectangles(Dpy, r->gc, 0, 0, &clip, 1, Unsorted);
  edit_clear_block(ctx, r, x, y, width, height);
  // Moved to the margin only after the clearing, so that the margin itself is cleared too.
  x = std::max(x, r->leftMargin);
  const int first = EditPosFromXY(ctx, r, x, y);
  int px = 0, py = 0;
  XYFromEditPos(ctx, r, first, &px, &py);
  display_wtext(ctx, r, r->text + first, px, py, -1);
  if (EditIsOpen(ctx->edit)) {
    // The order matters: the text goes first, then the inversion over it, then the cursor. The
    // cursor is drawn directly because DrawTextCursor would first erase the one recorded as drawn.
    if (r->marked) highlight_text(ctx, r, r->markStart, r->markEnd, 0);
    if (r->cursorDrawn) IBeam(r, r->cursorX, r->cursorY);
  }
  DrawVirtualWindowBorder(ctx, r);
  // The gc outlives this call, so the clip must go or later drawing would be cut to this
  // rectangle.
  XSetClipMask(Dpy, r->gc, None);
}

void display_editstr(SSContext* ctx, SSEditLineRec* r, const char* text) {
  display_wtext(ctx, r, text, r->leftMargin, r->topMargin, -1);
}

void ssDisplayEditLineWText(SSContext*, SSEditLineRec*, const char*, int, int) {}

void display_wtext(SSContext* ctx, SSEditLineRec* r, const char* text, int x, int y, int lines) {
  if (!EditDrawable(r)) return;
  if (r->flags & editflag::kSuppressed) {
    ssDisplayEditLineWText(ctx, r, text, x, lines);
    return;
  }
  if (lines < 0) lines = r->lineCount;
  int length = static_cast<int>(strnlen(text, kEditTextBytes));
  int cut = 0;
  // The first line may start anywhere, so its room runs from x to rightLimit inclusive: x 50 and
  // limit 200 give 151 pixels. Continuation lines start at the left margin and use the full line
  // width.
  int n = NumCharsInWidth(ctx, r, text, length, r->rightLimit - x + 1, &cut);
  SSDrawEditLineText(ctx, r, x, y, text, n);
  // Ends at the line limit, at the end of the text, or when not even one character fits, since no
  // progress is possible then.
  for (int drawn = 1; drawn < lines && n < length && n > 0; ++drawn) {
    text += n;
    length -= n;
    y += r->lineHeight;
    n = NumCharsInWidth(ctx, r, text, length, FullLineWidth(r), &cut);
    SSDrawEditLineText(ctx, r, r->leftMargin, y, text, n);
  }
}

void SSDrawEditLineText(SSContext*, SSEditLineRec* r, int x, int y, const char* text, int count) {
  if (!Dpy || !r->gc || count <= 0) return;
  XFontStruct* f = EditFont(r);
  // The caller passes the top of the line, while X draws text from its baseline, so the ascent is
  // added.
  const int base = y + (f ? f->ascent : 0);
  // The edit line draws plain text in the gc's current foreground; the in-cell editor goes on to
  // apply its text colour and underline.
  if (!EditInCell(r)) {
    wqDrawString(Dpy, r->window, r->gc, f, x, base, text, count);
    return;
  }
  XSetForeground(Dpy, r->gc, r->textColour);
  wqDrawString(Dpy, r->window, r->gc, f, x, base, text, count);
  const int style =
      static_cast<int>((r->flags & editflag::kUnderlineMask) >> editflag::kUnderlineShift);
  // The last pixel column is included: x 10 and width 30 end at 39.
  const int right = x + WQTextWidth(f, text, count) - 1;
  if (style == 1) XDrawLine(Dpy, r->window, r->gc, x, base + 1, right, base + 1);
  if (style == 2) {
    XDrawLine(Dpy, r->window, r->gc, x, base, right, base);
    XDrawLine(Dpy, r->window, r->gc, x, base + 2, right, base + 2);
  }
  // The cursor and the border use this gc without setting a colour, so the normal foreground must
  // be restored.
  XSetForeground(Dpy, r->gc, SSFgPixel);
}

void DrawVirtualWindowBorder(SSContext*, SSEditLineRec* r) {
  if (EditInCell(r) || !Dpy || !r->gc) return;
  // A single line gets just its left edge; a taller editor gets the left edge and the bottom as
  // one connected line.
  if (r->lineCount <= 1) {
    XDrawLine(Dpy, r->window, r->gc, 0, 0, 0, r->lineHeight - 1);
    return;
  }
  XPoint p[3] = {{0, 0},
                 {0, static_cast<short>(r->windowHeight - 1)},
                 {static_cast<short>(r->windowWidth), static_cast<short>(r->windowHeight - 1)}};
  XDrawLines(Dpy, r->window, r->gc, p, 3, CoordModeOrigin);
}

// Widths come from the text and line counts still in the record, so this must run before the
// change is stored; afterwards the old ink could no longer be measured.
void clear_editline_for_write(SSContext* ctx, SSEditLineRec* r, int position, int lines) {
  if (!EditDrawable(r)) return;
  int x = 0, y = 0;
  XYFromEditPos(ctx, r, position, &x, &y);
  XFontStruct* f = EditFont(r);
  if (position > 0 && f && f->per_char) {
    const auto before = static_cast<unsigned char>(r->text[position - 1]);
    if (const XCharStruct* cs = getCharStruct(before, f); cs && cs->lbearing < 0) x += cs->lbearing;
  }
  const int line = GetLineFromPos(ctx, r, position);
  const int count = std::min(std::max(lines, 1), kEditLinesMax);
  for (int l = line; l < count; ++l) {
    const int last = l < r->lineCount ? LastOfLine(r, l) : -1;
    const int left = l == line ? x : r->leftMargin;
    // A line without characters gets a right edge equal to its left, so its block has no width.
    const int right = last >= 0 ? CharRight(ctx, r, last) : left;
    edit_clear_block(ctx, r, left, l * r->lineHeight + r->topMargin, right - left, r->lineHeight);
  }
}

void DrawTextCursor(SSContext* ctx, SSEditLineRec* r, int x, int y) {
  if (!EditDrawable(r) || !Dpy || !r->gc) return;
  // Erasing first keeps at most one cursor on screen. The position recorded below is what the next
  // erase draws over.
  if (r->cursorDrawn) EraseTextCursor(ctx, r);
  IBeam(r, x, y);
  r->cursorDrawn = 1;
  r->cursorX = x;
  r->cursorY = y;
}

int getAdjChars(SSContext* ctx, SSEditLineRec* r, int position, int* first) {
  *first = position;
  if (position < 0) return -1;
  if (position == 0) return 0;
  const int length = EditTextLength(r);
  // Past the end there is no character to the right, so only the last one is redrawn.
  if (position >= length) {
    *first = length - 1;
    return 1;
  }
  const int line = r->lineHeight > 0 ? (r->cursorY - r->topMargin) / r->lineHeight : 0;
  int start = 0;
  for (int i = 0; i < line && i < kEditLinesMax; ++i) start += r->charsPerLine[i];
  if (position == start) return 1;
  (void)ctx;
  *first = position - 1;
  return 2;
}

// The cursor is painted over in the background colour, which also damages the neighbouring glyphs,
// so those are drawn again afterwards. The characters are found from r->cursor; it must still be
// the position at which the cursor was drawn, so erase before moving it.
void EraseTextCursor(SSContext* ctx, SSEditLineRec* r) {
  if (!EditDrawable(r) || !r->cursorDrawn || !Dpy || !r->gc) return;
  int first = 0;
  const int count = getAdjChars(ctx, r, r->cursor, &first);
  if (count < 0) return;
  XSetForeground(Dpy, r->gc, SSBgPixel);
  IBeam(r, r->cursorX, r->cursorY);
  XSetForeground(Dpy, r->gc, SSFgPixel);
  if (count > 0) {
    int x = 0, y = 0;
    XYFromEditPos(ctx, r, first, &x, &y);
    SSDrawEditLineText(ctx, r, x, y, r->text + first, count);
  }
  r->cursorDrawn = 0;
}

// Only the drawn place changes; r->cursor is left to the caller.
void DrawEditCursorGivenPos(SSContext* ctx, SSEditLineRec* r, int position) {
  if (!EditDrawable(r)) return;
  int x = 0, y = 0;
  XYFromEditPos(ctx, r, position, &x, &y);
  DrawTextCursor(ctx, r, x, y);
}

void highlight_text(SSContext* ctx, SSEditLineRec* r, int a, int b, int underline) {
  if (!EditDrawable(r)) return;
  const int length = EditTextLength(r);
  // The ends may come in either order: 7 and 3 give 3 to 7, and a text of 5 characters cuts that
  // to 3 to 4. An empty text makes hi -1, and the next test returns.
  int lo = std::max(std::min(a, b), 0), hi = std::min(std::max(a, b), length - 1);
  if (lo > hi) return;
  const int firstLine = GetLineFromPos(ctx, r, lo), lastLine = GetLineFromPos(ctx, r, hi);
  for (int l = firstLine; l <= lastLine; ++l) {
    // Only the first line can start in mid-text; later lines are covered from the left margin, and
    // lines before the last run to their own end.
    int x0 = r->leftMargin, y0 = 0;
    if (l == firstLine) XYFromEditPos(ctx, r, lo, &x0, &y0);
    const int endChar = l == lastLine ? hi : LastOfLine(r, l);
    if (endChar < 0) continue;
    const int x1 = CharRight(ctx, r, endChar);
    const int y = l * r->lineHeight + r->topMargin;
    if (underline)
      ss_underline_region(r->window, r->gc, x0, y, x1 - x0, r->lineHeight);
    else
      ss_highlight_region(ctx, r->window, r->gc, x0, y, x1 - x0, r->lineHeight);
  }
}

void ss_underline_region(unsigned long window, void* gc, int x, int y, int width, int height) {
  if (!Dpy || !window || !gc) return;
  // Drawn one row above the bottom row: y 0 and height 15 put the line at 13.
  XDrawLine(Dpy, window, static_cast<GC>(gc), x, y + height - 2, x + width - 1, y + height - 2);
}

}  // namespace gridwork
