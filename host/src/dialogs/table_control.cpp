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

int RowHeight(XFontStruct* font) { return font->ascent + font->descent + 4; }

int32_t RowCount(const Control& c) { return static_cast<int32_t>(c.rows.size()); }

int32_t Current(const Control& c) {
  return static_cast<int32_t>(std::strtol(c.value.c_str(), nullptr, 10));
}

int TextWidth(XFontStruct* font, const std::string& s) {
  return XTextWidth(font, s.data(), static_cast<int>(s.size()));
}

// Each column's width: its widest text, the last one taking what is left.
std::vector<int> ColumnWidths(const Control& c, XFontStruct* font, int width) {
  size_t columns = c.strings.size();
  for (const auto& row : c.rows) columns = std::max(columns, row.size());
  std::vector<int> widths(std::max<size_t>(columns, 1), 0);
  for (size_t k = 0; k < c.strings.size(); ++k)
    widths[k] = TextWidth(font, c.strings[k]) + 2 * kCellPad;
  for (const auto& row : c.rows)
    for (size_t k = 0; k < row.size(); ++k)
      widths[k] = std::max(widths[k], TextWidth(font, row[k]) + 2 * kCellPad);
  int used = 0;
  for (size_t k = 0; k + 1 < widths.size(); ++k) used += widths[k];
  widths.back() = std::max(widths.back(), width - used);
  return widths;
}

}  // namespace

int TableHeight(XFontStruct* font) { return (kTableRows + 1) * RowHeight(font) + 2 * kPad; }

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
  if (c.multiSelect) c.selections = kept;
  return true;
}

int32_t TableRowAt(const Control& c, XFontStruct* font, const XRectangle& r, int y) {
  const int from = y - r.y - kPad - RowHeight(font);  // below the titles
  if (from < 0) return -1;
  const int32_t row = c.topRow + from / RowHeight(font);
  return row < RowCount(c) && from / RowHeight(font) < kTableRows ? row : -1;
}

void PaintTable(Display* d, ::Window w, GC gc, XFontStruct* font, const Control& c,
                const XRectangle& r, int valueX, unsigned long ink, unsigned long paper) {
  const int x = r.x + valueX;
  const int width = r.width - valueX;
  const int height = RowHeight(font);
  XDrawRectangle(d, w, gc, x, r.y, static_cast<unsigned>(width), r.height - 2u);
  const std::vector<int> widths = ColumnWidths(c, font, width);
  const std::vector<int32_t> selected = TableSelections(c);
  auto cells = [&](const std::vector<std::string>& texts, int y, bool inverted) {
    if (inverted) {
      XFillRectangle(d, w, gc, x + 1, y, static_cast<unsigned>(width - 2),
                     static_cast<unsigned>(height));
      XSetForeground(d, gc, paper);
    }
    int cx = x;
    for (size_t k = 0; k < texts.size() && k < widths.size(); ++k) {
      XRectangle clip{static_cast<short>(cx + 1), static_cast<short>(y),
                      static_cast<unsigned short>(std::max(1, widths[k] - 2)),
                      static_cast<unsigned short>(height)};
      XSetClipRectangles(d, gc, 0, 0, &clip, 1, Unsorted);
      XDrawString(d, w, gc, cx + kCellPad, y + 2 + font->ascent, texts[k].data(),
                  static_cast<int>(texts[k].size()));
      XSetClipMask(d, gc, None);
      cx += widths[k];
    }
    if (inverted) XSetForeground(d, gc, ink);
  };
  const int top = r.y + kPad;
  cells(c.strings, top, false);
  XDrawLine(d, w, gc, x, top + height, x + width - 1, top + height);
  for (int i = 0; i < kTableRows && c.topRow + i < RowCount(c); ++i) {
    const int32_t row = c.topRow + i;
    const int y = top + (i + 1) * height;
    const bool inverted = std::find(selected.begin(), selected.end(), row) != selected.end();
    cells(c.rows[static_cast<size_t>(row)], y, inverted);
    // Where the keys are, when it need not be a selected row.
    if (c.multiSelect && row == Current(c)) {
      XSetForeground(d, gc, inverted ? paper : ink);
      XDrawRectangle(d, w, gc, x + 2, y + 1, static_cast<unsigned>(width - 5),
                     static_cast<unsigned>(height - 3));
      XSetForeground(d, gc, ink);
    }
    if (!c.hideHorizontalGrid) XDrawLine(d, w, gc, x, y + height, x + width - 1, y + height);
  }
  if (!c.hideVerticalGrid) {
    int cx = x;
    for (size_t k = 0; k + 1 < widths.size(); ++k) {
      cx += widths[k];
      if (cx < x + width) XDrawLine(d, w, gc, cx, top, cx, r.y + r.height - 3);
    }
  }
}

}  // namespace host::dialogs
