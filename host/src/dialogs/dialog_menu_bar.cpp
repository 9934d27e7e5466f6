// Laying out, drawing and answering a dialog box's menu bar. A checked item
// shows a mark before its label, a grayed one is drawn grey and skipped by
// the keys; the highlighted item is drawn inverted.
#include "dialog_menu_bar.h"

#include <X11/keysym.h>

#include <algorithm>
#include <string>

namespace host::dialogs {
namespace {

// Measures, answers and draws the menu bar, with one geometry behind all three: TitleRect places a
// title and DropRect the open menu beneath it, and both MenuPress and PaintMenuBar work from them,
// so what is drawn is what a press hits. The functions keep nothing between calls; the caller
// holds a MenuState, which OpenMenu makes, MenuKey and MenuPress change and PaintMenuBar reads. A
// choice leaves that state in place, so menu and item still tell the caller what was chosen. Item
// heights come from ItemHeight alone, for the size of the drop, the hit test and the drawing.
constexpr int kBarLeft = 6;
constexpr int kTitleGap = 10;  // beside each title's text
constexpr int kMarkRoom = 18;  // before an item's label, for the check mark
constexpr int kSeparatorHeight = 8;
constexpr unsigned long kGrey = 0x808080;

int TextWidth(XFontStruct* font, const std::string& s) {
  return XTextWidth(font, s.data(), static_cast<int>(s.size()));
}

// The 8 extra pixels are shared out as 4 above and 4 below the text, which is why PaintMenuBar
// sets its baseline at ascent + 4. With an ascent of 11 and a descent of 3 a row is 22 high.
int RowHeight(XFontStruct* font) { return font->ascent + font->descent + 8; }

bool IsSeparator(const MenuItem& item) { return item.label == "-"; }

int ItemHeight(const MenuItem& item, XFontStruct* font) {
  return IsSeparator(item) ? kSeparatorHeight : RowHeight(font);
}

// The title's place on the strip.
XRectangle TitleRect(const Dialog& box, XFontStruct* font, int menu) {
  // Titles stand side by side, each as wide as its text plus a gap on both sides. With texts 30
  // and 40 wide, the first title starts at 6 and is 50 wide, the second starts at 56 and is 60
  // wide. The index must be that of an existing menu.
  int x = kBarLeft;
  for (int m = 0; m < menu; ++m)
    x += TextWidth(font, box.menuBar[static_cast<size_t>(m)].title) + 2 * kTitleGap;
  const int width = TextWidth(font, box.menuBar[static_cast<size_t>(menu)].title) + 2 * kTitleGap;
  return {static_cast<short>(x), 2, static_cast<unsigned short>(width),
          static_cast<unsigned short>(RowHeight(font))};
}

// The open menu's place under its title.
XRectangle DropRect(const Dialog& box, XFontStruct* font, int menu) {
  const Menu& m = box.menuBar[static_cast<size_t>(menu)];
  const XRectangle title = TitleRect(box, font, menu);
  // The drop is never narrower than its title. The starting height of 4 is a 2 pixel edge above
  // and below the items; two plain items of 22 and a separator give 4 + 22 + 22 + 8 = 56.
  int width = title.width, height = 4;
  for (const MenuItem& item : m.items) {
    width = std::max(width, TextWidth(font, item.label) + kMarkRoom + 2 * kTitleGap);
    height += ItemHeight(item, font);
  }
  return {title.x, static_cast<short>(MenuBarHeight(box, font)), static_cast<unsigned short>(width),
          static_cast<unsigned short>(height)};
}

// The next choosable item from `from` in the direction, -1 for none.
int NextChoosable(const Menu& m, int from, int step) {
  // Adding count before the second remainder wraps backward steps, since -1 % 4 is -1 in C++: from
  // 0 a step of -1 gives 3 of 4. The starting item is tried last, so a sole choosable item finds
  // itself again. A menu without items never enters the loop, which also avoids a division by
  // zero.
  const int count = static_cast<int>(m.items.size());
  for (int k = 0, at = from; k < count; ++k) {
    at = ((at + step) % count + count) % count;
    if (Choosable(m.items[static_cast<size_t>(at)])) return at;
  }
  return -1;
}

}  // namespace

int MenuBarHeight(const Dialog& box, XFontStruct* font) {
  return box.menuBar.empty() ? 0 : RowHeight(font) + 4;
}

int MenuDropHeight(const Dialog& box, XFontStruct* font) {
  int most = 0;
  for (size_t m = 0; m < box.menuBar.size(); ++m)
    most = std::max(most, static_cast<int>(DropRect(box, font, static_cast<int>(m)).height));
  return most;
}

// The width that lets any of the menus drop without being cut off at the right: the furthest right
// edge of a drop, plus the left margin repeated. LayOut takes it as a lower bound for the box.
int MenuBarWidth(const Dialog& box, XFontStruct* font) {
  if (box.menuBar.empty()) return 0;
  int width = 0;
  for (size_t m = 0; m < box.menuBar.size(); ++m) {
    const XRectangle drop = DropRect(box, font, static_cast<int>(m));
    width = std::max(width, drop.x + drop.width);
  }
  return width + kBarLeft;
}

bool Choosable(const MenuItem& item) { return item.status != 0 && !IsSeparator(item); }

MenuState OpenMenu(const Dialog& box, int menu, bool byKey) {
  MenuState state;
  // An index outside the bar gives the closed state rather than a failure. Opened by the mouse, a
  // menu has no highlighted item.
  if (menu < 0 || menu >= static_cast<int>(box.menuBar.size())) return state;
  state.menu = menu;
  if (byKey) state.item = NextChoosable(box.menuBar[static_cast<size_t>(menu)], -1, 1);
  return state;
}

// Changes the caller's state and tells what became of the key. kNotMine comes back only when no
// menu is open. On kChosen the state is left as it was, for the caller to read the item from.
MenuKeyResult MenuKey(const Dialog& box, MenuState* state, KeySym sym) {
  if (!state->open()) return MenuKeyResult::kNotMine;
  const int menus = static_cast<int>(box.menuBar.size());
  const Menu& m = box.menuBar[static_cast<size_t>(state->menu)];
  switch (sym) {
    case XK_Escape:
    case XK_F10:
      *state = MenuState{};
      return MenuKeyResult::kClosed;
    case XK_Up:
    case XK_Down: {
      // With nothing highlighted (-1), Down steps to item 0, while Up has to start from 0 so that
      // one step back wraps to the last item; from -1 it would land on the last but one. When no
      // item is choosable the highlight stays as it was.
      const int next = NextChoosable(m, state->item < 0 && sym == XK_Up ? 0 : state->item,
                                     sym == XK_Up ? -1 : 1);
      if (next >= 0) state->item = next;
      return MenuKeyResult::kMoved;
    }
    // Left and Right wrap round the ends of the bar: with 3 menus, Left from 0 gives (-1 + 3) % 3
    // = 2. The new menu opens as if by key, with its first choosable item highlighted.
    case XK_Left:
    case XK_Right:
      *state =
          OpenMenu(box, ((state->menu + (sym == XK_Left ? -1 : 1)) % menus + menus) % menus, true);
      return MenuKeyResult::kMoved;
    case XK_Return:
    case XK_KP_Enter:
    case XK_space:
      // Return with nothing highlighted, as after opening by mouse, chooses nothing and leaves the
      // menu open.
      if (state->item >= 0 && Choosable(m.items[static_cast<size_t>(state->item)]))
        return MenuKeyResult::kChosen;
      return MenuKeyResult::kMoved;
    default:
      return MenuKeyResult::kMoved;  // an open menu keeps the keyboard
  }
}

MenuPressResult MenuPress(const Dialog& box, XFontStruct* font, MenuState* state, int x, int y) {
  const auto inside = [&](const XRectangle& r) {
    return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
  };
  // Titles are tried first, whether or not a menu is open, so a press can go straight from one
  // open menu to another. A press on the title of the open menu closes it.
  for (int m = 0; m < static_cast<int>(box.menuBar.size()); ++m)
    if (inside(TitleRect(box, font, m))) {
      *state = state->menu == m ? MenuState{} : OpenMenu(box, m, false);
      return state->open() ? MenuPressResult::kOpened : MenuPressResult::kClosed;
    }
  if (!state->open()) return MenuPressResult::kNotMine;
  const XRectangle drop = DropRect(box, font, state->menu);
  if (inside(drop)) {
    const Menu& m = box.menuBar[static_cast<size_t>(state->menu)];
    // Skips the 2 pixel edge, then walks down the items by the same heights as PaintMenuBar does.
    int top = drop.y + 2;
    for (size_t i = 0; i < m.items.size(); ++i) {
      const int height = ItemHeight(m.items[i], font);
      if (y >= top && y < top + height) {
        // A press on a grayed item or a separator is taken but changes nothing: the menu stays
        // open.
        if (!Choosable(m.items[i])) return MenuPressResult::kOpened;
        state->item = static_cast<int>(i);
        return MenuPressResult::kChosen;
      }
      top += height;
    }
    return MenuPressResult::kOpened;
  }
  *state = MenuState{};
  // Reported apart from kNotMine, so that the caller can tell a press that closed a menu from one
  // that met no open menu.
  return MenuPressResult::kClosed;
}

// Draws the strip first and the open menu after it. The GC's foreground is put back to black after
// each title and item, which the next one relies on. The caller has to draw the controls before
// this, or they would cover the open menu.
void PaintMenuBar(Display* d, Drawable w, GC gc, XFontStruct* font, const Dialog& box, int width,
                  const MenuState& state) {
  if (box.menuBar.empty()) return;
  const int screen = DefaultScreen(d);
  const unsigned long black = BlackPixel(d, screen), white = WhitePixel(d, screen);
  const int bar = MenuBarHeight(box, font);
  const auto text = [&](int x, int y, const std::string& s) {
    XDrawString(d, w, gc, x, y + font->ascent + 4, s.data(), static_cast<int>(s.size()));
  };
  XSetForeground(d, gc, white);
  XFillRectangle(d, w, gc, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(bar));
  XSetForeground(d, gc, black);
  XDrawLine(d, w, gc, 0, bar - 1, width, bar - 1);
  for (int m = 0; m < static_cast<int>(box.menuBar.size()); ++m) {
    const XRectangle r = TitleRect(box, font, m);
    if (m == state.menu) {
      XFillRectangle(d, w, gc, r.x, r.y, r.width, r.height);
      XSetForeground(d, gc, white);
    }
    text(r.x + kTitleGap, r.y, box.menuBar[static_cast<size_t>(m)].title);
    XSetForeground(d, gc, black);
  }
  if (!state.open()) return;
  const Menu& m = box.menuBar[static_cast<size_t>(state.menu)];
  const XRectangle drop = DropRect(box, font, state.menu);
  XSetForeground(d, gc, white);
  XFillRectangle(d, w, gc, drop.x, drop.y, drop.width, drop.height);
  XSetForeground(d, gc, black);
  // XDrawRectangle draws one pixel beyond the width and height it is given, hence the 1 taken off
  // each to keep the frame inside the drop.
  XDrawRectangle(d, w, gc, drop.x, drop.y, drop.width - 1u, drop.height - 1u);
  int top = drop.y + 2;
  for (size_t i = 0; i < m.items.size(); ++i) {
    const MenuItem& item = m.items[i];
    const int height = ItemHeight(item, font);
    if (IsSeparator(item)) {
      XDrawLine(d, w, gc, drop.x + 4, top + height / 2, drop.x + drop.width - 5, top + height / 2);
    } else {
      const bool lit = static_cast<int>(i) == state.item;
      if (lit)
        XFillRectangle(d, w, gc, drop.x + 2, top, drop.width - 4u, static_cast<unsigned>(height));
      // Grayed is tested before lit, so a grayed item stays grey even when highlighted.
      XSetForeground(d, gc, item.status == 0 ? kGrey : lit ? white : black);
      if (item.status == 2) {
        // The mark runs from 10 to 19 pixels into the drop and the label starts at 28, so the two
        // do not touch.
        const int cx = drop.x + kTitleGap, cy = top + height / 2;
        XDrawLine(d, w, gc, cx, cy, cx + 3, cy + 4);
        XDrawLine(d, w, gc, cx + 3, cy + 4, cx + 9, cy - 4);
      }
      text(drop.x + kTitleGap + kMarkRoom, top, item.label);
      XSetForeground(d, gc, black);
    }
    top += height;
  }
}

}  // namespace host::dialogs
