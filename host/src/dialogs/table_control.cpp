// The dialog table: its rows in view, the current row and the selection,
// and its drawing (titles, cells clipped to their columns, grid lines the
// macro did not hide, selected rows inverted).
#include "table_control.h"

#include <X11/keysym.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace host::dialogs {
namespace {

constexpr int kPad = 2;
constexpr int kCellPad = 4;

// The 4 extra pixels leave 2 above and 2 below the glyphs, which is why the text is drawn at y + 2
// + ascent.
int RowHeight(XFontStruct* font) { return font->ascent + font->descent + 4; }

int32_t RowCount(const Control& c) { return static_cast<int32_t>(c.rows.size()); }

// An empty or non-numeric value reads as row 0, and the number may lie past the rows, so callers
// clamp it or compare it with RowCount.
int32_t Current(const Control& c) {
  return static_cast<int32_t>(std::strtol(c.value.c_str(), nullptr, 10));
}

int TextWidth(XFontStruct* font, const std::string& s) {
  return XTextWidth(font, s.data(), static_cast<int>(s.size()));
}

constexpr int kMarkerCell = 20;
constexpr int kBorderGrip = 3;  // pixels either side of a border that grip it
// A dragged column stops at 8 pixels. Its two borders then stay 8 apart, so their 7-pixel grips do
// not overlap.
constexpr int kNarrowest = 8;

size_t ColumnCount(const Control& c) {
  size_t columns = c.strings.size();
  for (const auto& row : c.rows) columns = std::max(columns, row.size());
  // At least one column, even for an empty table, because ColumnWidths takes widths.back().
  return std::max<size_t>(columns, 1);
}

// Each column's width: the one the user gave it, else its widest text; the
// last one takes what is left.
std::vector<int> ColumnWidths(const Control& c, XFontStruct* font, int width) {
  std::vector<int> widths(ColumnCount(c), 0);
  for (size_t k = 0; k < c.strings.size(); ++k)
    widths[k] = TextWidth(font, c.strings[k]) + 2 * kCellPad;
  for (const auto& row : c.rows)
    for (size_t k = 0; k < row.size(); ++k)
      widths[k] = std::max(widths[k], TextWidth(font, row[k]) + 2 * kCellPad);
  // A stored width of 0 or less means none was given, so the measured one stands.
  for (size_t k = 0; k < widths.size() && k < c.columnWidths.size(); ++k)
    if (c.columnWidths[k] > 0) widths[k] = c.columnWidths[k];
  // Scrolled sideways (DB_CTRL_HSCROLL@): the columns before the first
  // shown take no room; the last is always shown.
  for (size_t k = 0; k + 1 < widths.size() && k < static_cast<size_t>(std::max(0, c.firstColumn));
       ++k)
    widths[k] = 0;
  int used = 0;
  for (size_t k = 0; k + 1 < widths.size(); ++k) used += widths[k];
  // With a width of 300 and columns of 60, 80 and 50, the last becomes 300 - 140 = 160. When the
  // others leave less than its own width, it keeps that width and the columns run past the table's
  // right edge.
  widths.back() = std::max(widths.back(), width - used);
  return widths;
}

}  // namespace

// The one row beyond kTableRows holds the titles.
int TableHeight(XFontStruct* font) { return (kTableRows + 1) * RowHeight(font) + 2 * kPad; }

int TableMarkerWidth(const Control& c) {
  // A negative markerWidth means unset. An explicit 0 leaves the marker column out even when there
  // are pictures for it.
  if (c.markerWidth >= 0) return c.markerWidth;
  return c.cornerPixmaps.empty() && c.markerPixmaps.empty() ? 0 : kMarkerCell;
}

// Gives the column whose right border lies under the pointer, or -1. Borders are gripped in the
// title row only, and valueX is the table's offset inside r. With left at 100 and widths of 60 and
// 80 before the last column, x = 158 falls within 3 pixels of 160 and gives column 0. The last
// column's right edge is not a border that can be dragged.
int32_t TableBorderAt(const Control& c, XFontStruct* font, const XRectangle& r, int valueX, int x,
                      int y) {
  if (y < r.y + kPad || y >= r.y + kPad + RowHeight(font)) return -1;
  const int left = r.x + valueX + TableMarkerWidth(c);
  const std::vector<int> widths = ColumnWidths(c, font, r.width - valueX - TableMarkerWidth(c));
  int cx = left;
  for (size_t k = 0; k + 1 < widths.size(); ++k) {
    // A column scrolled out of view has its border where the previous one ends; without this skip
    // it would be gripped in place of a column in view.
    if (widths[k] == 0) continue;
    cx += widths[k];
    if (x >= cx - kBorderGrip && x <= cx + kBorderGrip) return static_cast<int32_t>(k);
  }
  return -1;
}

int TableColumnWidth(const Control& c, XFontStruct* font, const XRectangle& r, int valueX,
                     int32_t column) {
  const std::vector<int> widths = ColumnWidths(c, font, r.width - valueX - TableMarkerWidth(c));
  return column >= 0 && static_cast<size_t>(column) < widths.size()
             ? widths[static_cast<size_t>(column)]
             : 0;
}

// Stores the present width of the columns in view along with the changed one, so those columns
// stop following their texts. From widths of 60, 80 and 160 in a table 300 wide, dragging column 0
// to 100 stores 100, 80 and 0, and the last then takes 120 if its texts fit. Dragging the last
// column has no effect, as its entry is reset.
void ResizeTableColumn(Control& c, XFontStruct* font, const XRectangle& r, int valueX,
                       int32_t column, int width) {
  std::vector<int> widths = ColumnWidths(c, font, r.width - valueX - TableMarkerWidth(c));
  if (column < 0 || static_cast<size_t>(column) >= widths.size()) return;
  widths[static_cast<size_t>(column)] = std::max(kNarrowest, width);
  widths.back() = 0;  // the last one takes what is left
  // The columns scrolled out of view keep what they had.
  for (size_t k = 0; k + 1 < widths.size() && k < static_cast<size_t>(std::max(0, c.firstColumn));
       ++k)
    widths[k] = k < c.columnWidths.size() ? c.columnWidths[k] : 0;
  c.columnWidths.assign(widths.begin(), widths.end());
}

// Edits the current cell in place and answers whether the key was used. The early return for an
// empty table also keeps the clamp below valid, since its upper bound would otherwise be -1.
bool TableTyped(Control& c, KeySym sym, const char* text, int length) {
  if (!c.editableCells || RowCount(c) == 0) return false;
  const int32_t columns = static_cast<int32_t>(ColumnCount(c));
  const int32_t row = std::clamp(Current(c), 0, RowCount(c) - 1);
  c.currentColumn = std::clamp(c.currentColumn, 0, columns - 1);
  if (sym == XK_Left || sym == XK_KP_Left || sym == XK_Right || sym == XK_KP_Right) {
    const int32_t by = sym == XK_Left || sym == XK_KP_Left ? -1 : 1;
    c.currentColumn = std::clamp(c.currentColumn + by, 0, columns - 1);
    return true;
  }
  std::vector<std::string>& cells = c.rows[static_cast<size_t>(row)];
  // A row may hold fewer cells than there are columns, so it is padded with empty ones before the
  // reference is taken.
  if (cells.size() <= static_cast<size_t>(c.currentColumn))
    cells.resize(static_cast<size_t>(c.currentColumn) + 1);
  std::string& cell = cells[static_cast<size_t>(c.currentColumn)];
  if (sym == XK_BackSpace) {
    if (!cell.empty()) cell.pop_back();
    return true;
  }
  // The cast lets bytes above 0x7f through; where char is signed they would compare as negative
  // and be dropped as control characters.
  if (length > 0 && static_cast<unsigned char>(text[0]) >= 0x20 && text[0] != 0x7f &&
      sym != XK_space) {
    cell.append(text, static_cast<size_t>(length));
    return true;
  }
  // Space adds or drops a row of several selections; else it is typed.
  if (sym == XK_space && !c.multiSelect) {
    cell.push_back(' ');
    return true;
  }
  return false;
}

// Rows that no longer exist are left out. The current row stands in only in a single-selection
// table with nothing stored: if what is stored is all out of range, the answer is empty.
std::vector<int32_t> TableSelections(const Control& c) {
  std::vector<int32_t> out;
  for (int32_t row : c.selections)
    if (row >= 0 && row < RowCount(c)) out.push_back(row);
  const int32_t current = Current(c);
  if (!c.multiSelect && out.empty() && c.selections.empty() && current >= 0 &&
      current < RowCount(c))
    out.push_back(current);
  return out;
}

// Makes the row current and the sole selection, and scrolls just far enough to show it. If
// kTableRows were 10, going from topRow 0 to row 12 would set topRow to 3, with row 12 at the
// bottom. In an empty table this stores row 0, which TableSelections filters out.
void ChooseTableRow(Control& c, int32_t row) {
  row = std::clamp(row, 0, std::max(0, RowCount(c) - 1));
  c.value = std::to_string(row);
  c.selections.assign(1, row);
  if (row < c.topRow) c.topRow = row;
  if (row >= c.topRow + kTableRows) c.topRow = row - kTableRows + 1;
}

void ToggleTableRow(Control& c, int32_t row) {
  if (row < 0 || row >= RowCount(c)) return;
  std::vector<int32_t> selected = TableSelections(c);
  if (auto it = std::find(selected.begin(), selected.end(), row); it != selected.end())
    selected.erase(it);
  else
    selected.push_back(row);
  // This replaces the selections with the one row, so the list is gathered before it and put back
  // after.
  ChooseTableRow(c, row);
  c.selections = selected;
}

bool TableKey(Control& c, KeySym sym) {
  if (RowCount(c) == 0) return false;
  const int32_t current = std::clamp(Current(c), 0, RowCount(c) - 1);
  if (c.multiSelect && sym == XK_space) {
    ToggleTableRow(c, current);
    return true;
  }
  // The target may run past either end; ChooseTableRow clamps it, and a key pressed at the edge
  // still counts as used.
  int32_t to = current;
  switch (sym) {
    case XK_Up:
    case XK_KP_Up:
      to = current - 1;
      break;
    case XK_Down:
    case XK_KP_Down:
      to = current + 1;
      break;
    case XK_Prior:
    case XK_KP_Prior:
      to = current - kTableRows;
      break;
    case XK_Next:
    case XK_KP_Next:
      to = current + kTableRows;
      break;
    case XK_Home:
    case XK_KP_Home:
      to = 0;
      break;
    case XK_End:
    case XK_KP_End:
      to = RowCount(c) - 1;
      break;
    default:
      return false;
  }
  const std::vector<int32_t> kept = c.selections;
  ChooseTableRow(c, to);
  // With several selections the arrows move only the current row, and Space changes what is
  // selected.
  if (c.multiSelect) c.selections = kept;
  return true;
}

int32_t TableRowAt(const Control& c, XFontStruct* font, const XRectangle& r, int y) {
  const int from = y - r.y - kPad - RowHeight(font);  // below the titles
  // Tested before dividing, because division truncates toward zero: -5 / 20 is 0 and would make
  // the titles count as the first row. With rows 20 high, 43 pixels below the titles gives topRow
  // + 2.
  if (from < 0) return -1;
  const int32_t row = c.topRow + from / RowHeight(font);
  return row < RowCount(c) && from / RowHeight(font) < kTableRows ? row : -1;
}

// Draws over a background that must already be clear, since only inverted rows are filled. The gc
// must arrive with ink as its foreground and with this font; it leaves with ink set and no clip
// mask, so a clip set by the caller is lost.
void PaintTable(Display* d, ::Window w, GC gc, XFontStruct* font, const Control& c,
                const XRectangle& r, int valueX, unsigned long ink, unsigned long paper,
                const PictureSource& picture) {
  const int marker = TableMarkerWidth(c);
  const int frameX = r.x + valueX;
  const int x = frameX + marker;
  const int width = r.width - valueX - marker;
  const int height = RowHeight(font);
  XDrawRectangle(d, w, gc, frameX, r.y, static_cast<unsigned>(width + marker), r.height - 2u);
  const std::vector<int> widths = ColumnWidths(c, font, width);
  // A marker picture centred in its cell of the marker column.
  auto mark = [&](const std::string& name, int y) {
    unsigned pw = 0, ph = 0;
    // A marker column of 2 pixels or less has no room inside its lines, and marker - 2 would wrap
    // around as an unsigned number.
    const Pixmap bitmap = name.empty() || marker <= 2 ? 0 : picture(name, &pw, &ph);
    if (!bitmap) return;
    const unsigned room = static_cast<unsigned>(marker - 2), rows = static_cast<unsigned>(height);
    // Plane 1 of the bitmap is painted in the gc's colours. A picture 10 wide in a 20-pixel column
    // has 18 of room and starts 4 pixels in; a larger one is cut at the right and bottom.
    XCopyPlane(d, bitmap, w, gc, 0, 0, std::min(pw, room), std::min(ph, rows),
               frameX + 1 + static_cast<int>(room - std::min(pw, room)) / 2,
               y + static_cast<int>(rows - std::min(ph, rows)) / 2, 1);
  };
  const std::vector<int32_t> selected = TableSelections(c);
  auto cells = [&](const std::vector<std::string>& texts, int y, bool inverted) {
    if (inverted) {
      XFillRectangle(d, w, gc, x + 1, y, static_cast<unsigned>(width - 2),
                     static_cast<unsigned>(height));
      XSetForeground(d, gc, paper);
    }
    int cx = x;
    for (size_t k = 0; k < texts.size() && k < widths.size(); ++k) {
      if (widths[k] == 0) continue;
      // One pixel is kept free on each side for the grid lines. The lower bound of 1 stops a very
      // narrow column from wrapping to a huge unsigned width.
      XRectangle clip{static_cast<short>(cx + 1), static_cast<short>(y),
                      static_cast<unsigned short>(std::max(1, widths[k] - 2)),
                      static_cast<unsigned short>(height)};
      XSetClipRectangles(d, gc, 0, 0, &clip, 1, Unsorted);
      XDrawString(d, w, gc, cx + kCellPad, y + 2 + font->ascent, texts[k].data(),
                  static_cast<int>(texts[k].size()));
      // The clip has to go before the next fill, line or marker, which would otherwise be cut to
      // this cell.
      XSetClipMask(d, gc, None);
      cx += widths[k];
    }
    if (inverted) XSetForeground(d, gc, ink);
  };
  const int top = r.y + kPad;
  cells(c.strings, top, false);
  if (!c.cornerPixmaps.empty()) mark(c.cornerPixmaps.front(), top);
  XDrawLine(d, w, gc, frameX, top + height, x + width - 1, top + height);
  if (marker > 0) XDrawLine(d, w, gc, x, r.y, x, r.y + r.height - 3);
  for (int i = 0; i < kTableRows && c.topRow + i < RowCount(c); ++i) {
    const int32_t row = c.topRow + i;
    // Row 0 of the view sits one row down, below the titles.
    const int y = top + (i + 1) * height;
    const bool inverted = std::find(selected.begin(), selected.end(), row) != selected.end();
    cells(c.rows[static_cast<size_t>(row)], y, inverted);
    if (static_cast<size_t>(row) < c.markerPixmaps.size())
      mark(c.markerPixmaps[static_cast<size_t>(row)], y);
    // The cell that typing goes into.
    if (c.editableCells && row == Current(c)) {
      int cx = x;
      for (int32_t k = 0; k < c.currentColumn && static_cast<size_t>(k) < widths.size(); ++k)
        cx += widths[static_cast<size_t>(k)];
      if (static_cast<size_t>(c.currentColumn) < widths.size()) {
        // On an inverted row the box needs the paper colour to show against the ink fill.
        XSetForeground(d, gc, inverted ? paper : ink);
        XDrawRectangle(d, w, gc, cx + 1, y + 1,
                       static_cast<unsigned>(widths[static_cast<size_t>(c.currentColumn)] - 3),
                       static_cast<unsigned>(height - 3));
        XSetForeground(d, gc, ink);
      }
    }
    // Where the keys are, when it need not be a selected row.
    if (c.multiSelect && row == Current(c)) {
      XSetForeground(d, gc, inverted ? paper : ink);
      XDrawRectangle(d, w, gc, x + 2, y + 1, static_cast<unsigned>(width - 5),
                     static_cast<unsigned>(height - 3));
      XSetForeground(d, gc, ink);
    }
    if (!c.hideHorizontalGrid) XDrawLine(d, w, gc, frameX, y + height, x + width - 1, y + height);
  }
  if (!c.hideVerticalGrid) {
    int cx = x;
    for (size_t k = 0; k + 1 < widths.size(); ++k) {
      cx += widths[k];
      // Columns wider than the table put borders beyond its frame, and those are not drawn.
      if (cx < x + width) XDrawLine(d, w, gc, cx, top, cx, r.y + r.height - 3);
    }
  }
}

}  // namespace host::dialogs
