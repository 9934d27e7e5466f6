// The table of a dialog (table_control.cpp): a control of kind "table"
// with column titles (its strings) and rows of cells, shown a few rows at a
// time below the titles. Its value is the current row; the rows selected
// are kept apart (a macro may select several). Up, Down, Home, End and the
// page keys move the current row, which becomes the one selected, and a
// click chooses the row under it. In a table of several selections
// (DB_CTRL_MULTI_SELECT@) the keys move the current row only, Space adds or
// drops it, and a click with Control adds or drops the row under it.
//
// A table may let the user drag a column's right border in its titles row
// (DB_TABLE_ALLOW_COLUMN_RESIZING@), and type into its cells
// (DB_TABLE_ALLOW_EDITING@): Left and Right then move the cell the keys
// are in along the current row (framed), typed characters go at its end
// and BackSpace takes its last one. A marker column at its left shows a
// picture for each row (DB_TABLE_MARKER_PIXMAPS@) below the corner's
// (DB_TABLE_CORNER_PIXMAPS@), X bitmaps of the dialog folder.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "dialog_model.h"

namespace host::dialogs {

// Rows a table shows below its titles.
inline constexpr int kTableRows = 6;

int TableHeight(XFontStruct* font);

// The rows selected: those the macro or the keys chose, else (one
// selection only) the current row when it is one of the table's; within
// the rows it has.
std::vector<int32_t> TableSelections(const Control& c);

// Makes the row current and the one selected, keeping it in view.
void ChooseTableRow(Control& c, int32_t row);

// A key pressed in the focused table: true when it moved the current row
// or changed the selection.
bool TableKey(Control& c, KeySym sym);

// Adds the row to the selection, or drops it when it is selected; it
// becomes the current row.
void ToggleTableRow(Control& c, int32_t row);

// The row under the point of the slot's rectangle, -1 for none.
int32_t TableRowAt(const Control& c, XFontStruct* font, const XRectangle& r, int y);

// The width of the marker column, 0 for none.
int TableMarkerWidth(const Control& c);

// The column whose right border is under the point in the titles row (the
// table drawn from valueX of the slot's rectangle), -1 for none; and its
// width now.
int32_t TableBorderAt(const Control& c, XFontStruct* font, const XRectangle& r, int valueX, int x,
                      int y);
int TableColumnWidth(const Control& c, XFontStruct* font, const XRectangle& r, int valueX,
                     int32_t column);
// Gives the column that width (at least a few pixels); the other columns
// keep the widths they have now.
void ResizeTableColumn(Control& c, XFontStruct* font, const XRectangle& r, int valueX,
                       int32_t column, int width);

// A key pressed in the focused table that takes typing: true when it moved
// the cell the keys are in or changed its text.
bool TableTyped(Control& c, KeySym sym, const char* text, int length);

// A picture by name: its bitmap (0 when there is none) and size.
using PictureSource = std::function<Pixmap(const std::string&, unsigned*, unsigned*)>;

void PaintTable(Display* d, ::Window w, GC gc, XFontStruct* font, const Control& c,
                const XRectangle& r, int valueX, unsigned long ink, unsigned long paper,
                const PictureSource& picture);

}  // namespace host::dialogs
