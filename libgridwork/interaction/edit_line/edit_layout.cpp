// Line breaking and position mapping of an editor (edit_layout.h).
#include "interaction/edit_line/edit_layout.h"

#include <algorithm>

#include "display/paint/drawing_contexts.h"
#include "display/paint/text_extent.h"
#include "host/host_text.h"
#include "host/x11.h"
#include "interaction/edit_line/edit_x.h"
#include "model/ss_context.h"

namespace gridwork {

// Breaks an editor's text into lines by pixel width and maps between text positions and window
// coordinates. NumCharsInWidth does the measuring, UpdateLineInfo stores its counts in
// charsPerLine, and the position functions add these counts up to find where a line starts. The
// table and lineCount must therefore match the text and the limits before a position is mapped.
// ExpandShrinkEditLine resizes the window, records the new line count and then rebuilds the table.
int EditTextWidth(SSEditLineRec* r, int position, int count) {
  return count > 0 ? WQTextWidth(EditFont(r), r->text + position, count) : 0;
}

int NumCharsInWidth(SSContext* ctx, SSEditLineRec* r, const char* text, int length, int width,
                    int* cut) {
  *cut = 0;
  if (width <= 0) return 0;
  XFontStruct* font = EditFont(r);
  // Tens of characters are measured at once, then single ones. With 34 characters of 7 pixels and
  // a width of 100, the second ten reaches 140 and is taken back to 70; single steps reach 98
  // after the 14th character, the next would make 105, and the result is 14.
  const int whole = length / 10;
  int chunks = 0, sum = 0, last = 0;
  while (sum < width && chunks < whole) {
    int32_t ascent = 0, descent = 0;
    last = SSTxExtent16(ctx, font, text + 10 * chunks, 10, &ascent, &descent);
    sum += last;
    ++chunks;
  }
  if (sum == width) return 10 * chunks;
  // The loop stops as soon as the sum reaches the width, so only the last ten can have gone past
  // it.
  if (sum > width) sum -= last, --chunks;
  for (int i = 10 * chunks; i < length; ++i) {
    sum += WQTextWidth(font, text + i, 1);
    if (sum == width) return i + 1;
    if (sum > width) {
      *cut = 1;
      return i;
    }
  }
  *cut = 1;
  return length;
}

int UpdateLineInfo(SSContext* ctx, SSEditLineRec* r, int n) {
  n = std::clamp(n, 0, kEditLinesMax);
  const int length = EditTextLength(r);
  int at = 0, cut = 0;
  for (int i = 0; i < n; ++i) {
    // The last entry of the table takes all the remaining text, however wide. Lines after the end
    // of the text get 0.
    int count = i == kEditLinesMax - 1
                    ? length - at
                    : NumCharsInWidth(ctx, r, r->text + at, length - at, FullLineWidth(r), &cut);
    r->charsPerLine[i] = static_cast<int16_t>(count);
    at += count;
  }
  return n;
}

int getStrHeightInLines(SSContext* ctx, SSEditLineRec* r, const char* text, int whole) {
  char joined[2 * kEditTextBytes];
  int prior = 0;
  const char* s = text;
  int length = 0;
  if (whole) {
    while (s[length] != '\0' && length < 2 * kEditTextBytes - 1) ++length;
  } else {
    // The lines before the last shown one stay as they are.
    int start = 0;
    prior = std::clamp(r->lineCount, 1, kEditLinesMax) - 1;
    for (int i = 0; i < prior; ++i) start += r->charsPerLine[i];
    // The stored counts can add up to more than a text that has since become shorter; the lower
    // bound keeps the copy from getting a negative length.
    const int own = std::max(0, EditTextLength(r) - start);
    std::copy(r->text + start, r->text + start + own, joined);
    length = own;
    for (const char* p = text; *p && length < 2 * kEditTextBytes - 1; ++p) joined[length++] = *p;
    s = joined;
  }
  int lines = 0, at = 0, cut = 0;
  for (;;) {
    ++lines;
    const int rest = length - at;
    const int n = NumCharsInWidth(ctx, r, s + at, rest, FullLineWidth(r), &cut);
    // A count of 0 means that not even one character fits; without this exit the loop would never
    // advance.
    if (n >= rest || n == 0) break;
    at += n;
  }
  return std::min(prior + lines, kEditLinesMax);
}

void ExpandShrinkEditLine(SSContext* ctx, SSEditLineRec* r, int oldCount, int newCount,
                          int growing) {
  // More than one line gets two extra pixels at the bottom: with a line height of 18, three lines
  // need 56 pixels and one line needs 18.
  const int height = r->lineHeight * newCount + (newCount > 1 ? 2 : 0);
  if (Dpy && r->window && r->windowWidth > 0 && height > 0) {
    XResizeWindow(Dpy, r->window, static_cast<unsigned>(r->windowWidth),
                  static_cast<unsigned>(height));
    if (growing && newCount > 1) {
      // The strip cleared here held the bottom rule of the old size. For two lines of 18 it covers
      // rows 36 and 37, and the rule was at 37, where the third line now runs.
      edit_clear_block(ctx, r, 1, r->lineHeight * oldCount, r->windowWidth, 2);
    } else if (!growing && newCount > 1 && r->gc) {
      XDrawLine(Dpy, r->window, r->gc, 0, height - 1, r->windowWidth, height - 1);
    }
  }
  r->windowHeight = height;
  r->lineCount = newCount;
  UpdateLineInfo(ctx, r, newCount);
}

void ResetEditLineHeight(SSContext* ctx, SSEditLineRec* r) {
  if (r && r->lineCount != 1) ExpandShrinkEditLine(ctx, r, r->lineCount, 1, r->lineCount <= 0);
}

namespace {

// The line holding the position and where that line starts.
int LineOf(const SSEditLineRec* r, int position, int* start) {
  const int count = std::clamp(r->lineCount, 1, kEditLinesMax);
  int at = 0;
  for (int i = 0; i < count; ++i) {
    if (i == count - 1 || position < at + r->charsPerLine[i]) {
      *start = at;
      return i;
    }
    at += r->charsPerLine[i];
  }
  *start = 0;
  return 0;
}

}  // namespace

int GetLineFromPos(SSContext*, SSEditLineRec* r, int position) {
  int start = 0;
  return LineOf(r, position, &start);
}

void XYFromEditPos(SSContext*, SSEditLineRec* r, int position, int* x, int* y) {
  int start = 0;
  const int line = LineOf(r, position, &start);
  const int length = EditTextLength(r);
  // The upper bound is never below start, as std::clamp needs ordered bounds even when the counts
  // run past the text.
  position = std::clamp(position, start, std::max(start, length));
  *y = line * r->lineHeight + r->topMargin;
  *x = r->leftMargin + EditTextWidth(r, start, position - start);
}

int EditPosFromXY(SSContext* ctx, SSEditLineRec* r, int x, int y) {
  if (x < r->leftMargin) x = r->leftMargin;
  const int count = std::clamp(r->lineCount, 1, kEditLinesMax);
  // A line height of 0 would divide by zero below, so the pitch is at least 1.
  const unsigned pitch = r->lineHeight > 0 ? static_cast<unsigned>(r->lineHeight) : 1u;
  const int line = static_cast<int>(
      std::min(static_cast<unsigned>(y) / pitch, static_cast<unsigned>(count - 1)));
  int start = 0;
  for (int i = 0; i < line; ++i) start += r->charsPerLine[i];
  const int length = EditTextLength(r);
  start = std::min(start, length);
  int cut = 0;
  // x is at least the left margin by now, so the width passed is at least 1 pixel.
  const int n =
      NumCharsInWidth(ctx, r, r->text + start, length - start, x - r->leftMargin + 1, &cut);
  int position = start + n;
  if (n != 0 && cut != 0 && position < length) {
    const int before = r->leftMargin + EditTextWidth(r, start, n);
    const int after = r->leftMargin + EditTextWidth(r, start, n + 1);
    // The nearer side of the character under x wins: for one from 40 to 48, x = 44 stays before it
    // and x = 45 goes after it.
    if (x > (before + after) / 2) ++position;
  }
  if (n == 0) position = start;
  // A click past the end of a line that is not the last stays on that line.
  if (line < count - 1) position = std::min(position, start + r->charsPerLine[line]);
  return position;
}

}  // namespace gridwork
