// The multi-line edit box of a dialog (edit_box.cpp): a control of kind
// "editbox" holding a text with line breaks, shown in a few rows that
// follow the cursor. Return, the arrows, Home, End, BackSpace and Delete
// edit it where the cursor is; Tab and Escape stay the box's.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <string>

#include "dialog_model.h"

namespace host::dialogs {

// Rows an edit box shows.
inline constexpr int kEditBoxRows = 6;

int EditBoxHeight(XFontStruct* font);

// The cursor's place in the text (a byte offset), within the text.
size_t EditCursor(const Control& c);

enum class EditKey { kNotMine, kMoved, kChanged };

// A key pressed in the focused edit box: its text changed, its cursor
// moved, or the key is not one the box takes.
EditKey EditBoxKey(Control& c, KeySym sym, const char* text, int length);

// Draws the box's rows (the frame from valueX to the slot's right end),
// the selection inverted and, when focused, the cursor.
void PaintEditBox(Display* d, ::Window w, GC gc, XFontStruct* font, const Control& c,
                  const XRectangle& r, int valueX, bool focused, unsigned long ink,
                  unsigned long paper);

}  // namespace host::dialogs
