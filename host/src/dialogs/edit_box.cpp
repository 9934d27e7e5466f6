// The multi-line edit box: editing at the cursor and the drawing of the
// rows around it. Offsets are bytes of the text (the dialog font is a
// Latin-1 core font, one byte a character).
#include "edit_box.h"

#include <X11/keysym.h>

#include <algorithm>
#include <vector>

namespace host::dialogs {
namespace {

constexpr int kPad = 4;

// The 2 pixels added keep neighbouring rows apart. EditBoxHeight and PaintEditBox both measure
// with this, so the reserved height and the drawn rows agree.
int RowHeight(XFontStruct* font) { return font->ascent + font->descent + 2; }

struct Line {
  size_t from, to;  // [from, to) without the line break
};

// There is at least one line, even for an empty text, so callers may index the result without a
// check. "ab\n" gives [0,2) and [3,3): a trailing break opens an empty last line.
std::vector<Line> Lines(const std::string& text) {
  std::vector<Line> lines;
  size_t from = 0;
  for (;;) {
    const size_t end = text.find('\n', from);
    lines.push_back({from, end == std::string::npos ? text.size() : end});
    if (end == std::string::npos) return lines;
    from = end + 1;
  }
}

// The end of a line counts as part of it, so a cursor just before a break stays on that row. In
// "ab\ncd" offset 2 is row 0 and offset 3 is row 1.
size_t LineOf(const std::vector<Line>& lines, size_t at) {
  for (size_t i = 0; i < lines.size(); ++i)
    if (at <= lines[i].to) return i;
  return lines.size() - 1;
}

// Moving the cursor also drops the selection, so no stale range outlives an edit.
void Set(Control& c, size_t at) {
  c.cursor = static_cast<int32_t>(at);
  c.selStart = c.selEnd = c.cursor;
}

// Removes the selection, if any; true when there was one.
bool CutSelection(Control& c) {
  // Both ends are clamped to the text before the erase; an empty or reversed range counts as no
  // selection.
  const size_t from =
      std::min<size_t>(static_cast<size_t>(std::max(0, c.selStart)), c.value.size());
  const size_t to = std::min<size_t>(static_cast<size_t>(std::max(0, c.selEnd)), c.value.size());
  if (from >= to) return false;
  c.value.erase(from, to - from);
  Set(c, from);
  return true;
}

}  // namespace

int EditBoxHeight(XFontStruct* font) { return kEditBoxRows * RowHeight(font) + 2 * kPad; }

size_t EditCursor(const Control& c) {
  // A negative cursor stands for the end of the text.
  if (c.cursor < 0) return c.value.size();
  return std::min(static_cast<size_t>(c.cursor), c.value.size());
}

EditKey EditBoxKey(Control& c, KeySym sym, const char* text, int length) {
  // These places describe the text before the key. CutSelection makes them stale, so a branch that
  // goes on after a cut asks EditCursor again.
  const size_t at = EditCursor(c);
  const std::vector<Line> lines = Lines(c.value);
  const size_t row = LineOf(lines, at);
  const size_t column = at - lines[row].from;
  switch (sym) {
    case XK_Return:
    case XK_KP_Enter:
      CutSelection(c);
      c.value.insert(EditCursor(c), 1, '\n');
      Set(c, EditCursor(c) + 1);
      return EditKey::kChanged;
    case XK_BackSpace:
      if (CutSelection(c)) return EditKey::kChanged;
      // Nothing to delete, but the key still counts as taken.
      if (at == 0) return EditKey::kMoved;
      c.value.erase(at - 1, 1);
      Set(c, at - 1);
      return EditKey::kChanged;
    case XK_Delete:
    case XK_KP_Delete:
      if (CutSelection(c)) return EditKey::kChanged;
      if (at >= c.value.size()) return EditKey::kMoved;
      c.value.erase(at, 1);
      Set(c, at);
      return EditKey::kChanged;
    case XK_Left:
    case XK_KP_Left:
      Set(c, at > 0 ? at - 1 : 0);
      return EditKey::kMoved;
    case XK_Right:
    case XK_KP_Right:
      Set(c, std::min(at + 1, c.value.size()));
      return EditKey::kMoved;
    case XK_Up:
    case XK_KP_Up:
    case XK_Down:
    case XK_KP_Down: {
      const bool up = sym == XK_Up || sym == XK_KP_Up;
      if (up ? row == 0 : row + 1 >= lines.size()) return EditKey::kMoved;
      const Line& to = lines[up ? row - 1 : row + 1];
      // The column is kept where the target line is long enough, else the cursor stops at its end:
      // from column 5 to a line of 3 characters it lands at column 3.
      Set(c, to.from + std::min(column, to.to - to.from));
      return EditKey::kMoved;
    }
    case XK_Home:
    case XK_KP_Home:
      Set(c, lines[row].from);
      return EditKey::kMoved;
    case XK_End:
    case XK_KP_End:
      Set(c, lines[row].to);
      return EditKey::kMoved;
    default:
      break;
  }
  // The cast lets Latin-1 letters from 0x80 up pass where char is signed; control characters go
  // back to the caller.
  if (length <= 0 || static_cast<unsigned char>(text[0]) < 0x20 || text[0] == 0x7f)
    return EditKey::kNotMine;
  CutSelection(c);
  const size_t here = EditCursor(c);
  c.value.insert(here, text, static_cast<size_t>(length));
  Set(c, here + static_cast<size_t>(length));
  return EditKey::kChanged;
}

void PaintEditBox(Display* d, ::Window w, GC gc, XFontStruct* font, const Control& c,
                  const XRectangle& r, int valueX, bool focused, unsigned long ink,
                  unsigned long paper) {
  const int x = r.x + valueX;
  const int width = r.width - valueX;
  XDrawRectangle(d, w, gc, x, r.y, static_cast<unsigned>(width), r.height - 2u);
  const std::vector<Line> lines = Lines(c.value);
  const size_t at = EditCursor(c);
  const size_t row = LineOf(lines, at);
  // The first row shown keeps the cursor's row in view.
  const size_t top = row >= kEditBoxRows ? row - kEditBoxRows + 1 : 0;
  XRectangle clip{static_cast<short>(x + 1), static_cast<short>(r.y + 1),
                  static_cast<unsigned short>(std::max(1, width - 2)),
                  static_cast<unsigned short>(std::max(1, r.height - 4))};
  // Long or sideways-scrolled lines are drawn whole, so the clip is what keeps them inside the
  // frame.
  XSetClipRectangles(d, gc, 0, 0, &clip, 1, Unsorted);
  const size_t selFrom = static_cast<size_t>(std::max(0, c.selStart));
  const size_t selTo = static_cast<size_t>(std::max(0, c.selEnd));
  const int height = RowHeight(font);
  for (size_t i = top; i < lines.size() && i < top + kEditBoxRows; ++i) {
    const Line& l = lines[i];
    const int y = r.y + kPad + static_cast<int>(i - top) * height;
    const std::string s = c.value.substr(l.from, l.to - l.from);
    // Scrolled sideways: the line starts at its first character shown.
    const int left =
        x + 6 -
        XTextWidth(font, s.data(),
                   static_cast<int>(std::min(s.size(), static_cast<size_t>(c.firstColumn))));
    XDrawString(d, w, gc, left, y + font->ascent, s.data(), static_cast<int>(s.size()));
    // The selected part of the row, drawn in the paper's colour on ink.
    const size_t from = std::max(selFrom, l.from), to = std::min(selTo, l.to);
    // A selection over several rows is cut to each one: 2 to 7 in "abc\ndefg" inverts "c", then
    // "def". The break itself shows nothing.
    if (from < to) {
      const int sx = left + XTextWidth(font, s.data(), static_cast<int>(from - l.from));
      XSetForeground(d, gc, paper);
      XSetBackground(d, gc, ink);
      XDrawImageString(d, w, gc, sx, y + font->ascent, s.data() + (from - l.from),
                       static_cast<int>(to - from));
      // The next row and the cursor use the same GC, so its colours must be put back.
      XSetForeground(d, gc, ink);
      XSetBackground(d, gc, paper);
    }
    if (focused && i == row) {
      const int cx = left + XTextWidth(font, s.data(), static_cast<int>(at - l.from));
      XDrawLine(d, w, gc, cx, y, cx, y + height - 1);
    }
  }
  // Without this, the caller's later drawing with this GC would stay clipped to the box.
  XSetClipMask(d, gc, None);
}

}  // namespace host::dialogs
