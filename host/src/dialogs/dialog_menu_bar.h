// A dialog box's menu bar: a strip of menu titles atop the box and at most
// one menu open under its title, drawn over the controls inside the box's
// own window (the box is laid out tall enough for its longest menu). The
// window keeps the state; choosing an enabled item ends the box's display
// with the item's macro as the exit, so that the box's loop runs it.
#pragma once

#include <X11/Xlib.h>

#include "dialog_model.h"

namespace host::dialogs {

struct MenuState {
  int menu = -1;  // the open menu, -1 when none is
  int item = -1;  // the highlighted item, -1 for none
  bool open() const { return menu >= 0; }
};

// The strip's height, 0 for a box without menus; the height that its
// longest menu needs under the strip; the width its titles take.
int MenuBarHeight(const Dialog& box, XFontStruct* font);
int MenuDropHeight(const Dialog& box, XFontStruct* font);
int MenuBarWidth(const Dialog& box, XFontStruct* font);

// Whether an item can be chosen (not grayed, not a separator).
bool Choosable(const MenuItem& item);

// Opens the menu (from a key: its first choosable item highlighted).
MenuState OpenMenu(const Dialog& box, int menu, bool byKey);

enum class MenuKeyResult { kNotMine, kMoved, kClosed, kChosen };
// A key while a menu is open: Up and Down move over the choosable items,
// Left and Right to the next menus, Return chooses, Escape and F10 close.
MenuKeyResult MenuKey(const Dialog& box, MenuState* state, KeySym sym);

enum class MenuPressResult { kNotMine, kOpened, kClosed, kChosen };
// A press at (x, y): on a title it opens (or closes) that menu; on an item of
// the open menu it chooses it; anywhere else it closes the open menu.
MenuPressResult MenuPress(const Dialog& box, XFontStruct* font, MenuState* state, int x, int y);

// Draws the strip (width wide) and the open menu.
void PaintMenuBar(Display* d, Drawable w, GC gc, XFontStruct* font, const Dialog& box, int width,
                  const MenuState& state);

}  // namespace host::dialogs
