// A dialog box's keys (focus, Return, Escape, what a control takes) and the
// right-click menu of a control.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "dialog_box_window.h"
#include "dialog_window.h"
#include "edit_box.h"
#include "host/x11.h"
#include "table_control.h"
#include "tree_control.h"

namespace host::dialogs::box_window {

// Routes a key press through its takers in a fixed order: the right-click menu, the menu bar, the
// focused table, tree or edit box, then the keys of the box itself, and last plain typing into a
// field. Key runs this chain and, once no popup has taken the key, asks Fits whether the focused
// control accepts the typed text. The popup methods share popup_, where a window of 0 means that
// no menu is up, and ClosePopup restores that state. A chosen item's callback may change the box,
// so Sync and Paint follow it.
bool BoxWindow::Fits(const Control& c, KeySym sym, const char* text, int n) {
  const bool edit = c.kind == ControlKind::kEditBox;
  if (!edit && c.kind != ControlKind::kField && c.kind != ControlKind::kNoEcho) return true;
  std::string typed;
  // Control characters and Delete type nothing, so Backspace and Escape leave typed empty and fit
  // even a full control. Return counts only in an edit box, as one newline.
  if (n > 0 && static_cast<unsigned char>(text[0]) >= 0x20 && text[0] != 0x7f)
    typed.assign(text, static_cast<size_t>(n));
  else if (edit && (sym == XK_Return || sym == XK_KP_Enter))
    typed.assign(1, '\n');
  if (typed.empty()) return true;
  // The newline is exempt from validChars but still counts toward maxLength below.
  if (!c.validChars.empty() && typed != "\n")
    for (char ch : typed)
      if (c.validChars.find(ch) == std::string::npos) return false;
  if (c.maxLength > 0) {
    size_t kept = c.value.size();
    // Typing replaces the selection: with maxLength 5, the value "abcde" and a selection from 1 to
    // 3, kept is 5 - 2 = 3, and one more character makes 4, which fits. The min keeps the unsigned
    // subtraction from wrapping.
    if (edit && c.selEnd > c.selStart)
      kept -= std::min(kept, static_cast<size_t>(c.selEnd - c.selStart));
    if (kept + typed.size() > static_cast<size_t>(c.maxLength)) return false;
  }
  return true;
}

void BoxWindow::OpenPopup(int slot, int x, int y) {
  ClosePopup();
  const auto& items = C(slot).rightMenu;
  popup_.line = font_->ascent + font_->descent + 6;
  int width = 60;
  for (const auto& item : items)
    width = std::max(
        width, XTextWidth(font_, item.first.data(), static_cast<int>(item.first.size())) + 16);
  XSetWindowAttributes a{};
  a.background_pixel = WhitePixel(d_, DefaultScreen(d_));
  // Override-redirect keeps the window manager from framing or placing the menu.
  a.override_redirect = True;
  a.event_mask = ExposureMask | ButtonPressMask | ButtonReleaseMask;
  popup_.w =
      WqCrtWindow(d_, RootWindow(d_, DefaultScreen(d_)), x, y, static_cast<unsigned>(width),
                  static_cast<unsigned>(popup_.line * static_cast<int>(items.size()) + 4), 1, 0,
                  InputOutput, nullptr, CWBackPixel | CWOverrideRedirect | CWEventMask, &a);
  if (!popup_.w) return;
  popup_.slot = slot;
  popup_.at = 0;
  WqMapWindow(d_, popup_.w);
  // With owner_events False, clicks elsewhere on the screen are reported to the popup in its own
  // coordinates, which is how PopupEvent notices one outside it. The keyboard is not grabbed, so
  // keys still reach Key, which passes them to PopupKey.
  XGrabPointer(d_, popup_.w, False, ButtonPressMask | ButtonReleaseMask, GrabModeAsync,
               GrabModeAsync, None, None, CurrentTime);
  XFlush(d_);
}

void BoxWindow::ClosePopup() {
  if (!popup_.w) return;
  XUngrabPointer(d_, CurrentTime);
  WqDestroyWindow(d_, popup_.w, -1);
  XFlush(d_);
  popup_.w = 0;
  popup_.slot = -1;
}

void BoxWindow::PaintPopup() {
  const auto& items = C(popup_.slot).rightMenu;
  GC gc = XCreateGC(d_, popup_.w, 0, nullptr);
  XSetFont(d_, gc, font_->fid);
  XClearWindow(d_, popup_.w);
  for (size_t k = 0; k < items.size(); ++k) {
    const int y = 2 + static_cast<int>(k) * popup_.line;
    const bool at = static_cast<int>(k) == popup_.at;
    XSetForeground(d_, gc, BlackPixel(d_, DefaultScreen(d_)));
    if (at) {
      // The bar's width needs no measuring, as the server clips it to the window.
      XFillRectangle(d_, popup_.w, gc, 2, y, 4000, static_cast<unsigned>(popup_.line));
      XSetForeground(d_, gc, WhitePixel(d_, DefaultScreen(d_)));
    }
    XDrawString(d_, popup_.w, gc, 8, y + 3 + font_->ascent, items[k].first.data(),
                static_cast<int>(items[k].first.size()));
  }
  XFreeGC(d_, gc);
  XSync(d_, False);
  Painted(popup_.w);
}

void BoxWindow::ChoosePopupItem(int at) {
  // A copy, not a reference: ClosePopup resets popup_.slot, and the callback may change the box
  // that holds the menu.
  const auto items = C(popup_.slot).rightMenu;
  ClosePopup();
  if (at < 0 || static_cast<size_t>(at) >= items.size()) return;
  RunControlCallback(id_, items[static_cast<size_t>(at)].second);
  Sync();
  Paint();
}

void BoxWindow::PopupEvent(const XEvent& ev) {
  const int count = static_cast<int>(C(popup_.slot).rightMenu.size());
  // A count of 0 marks the last Expose of a series, so one repaint serves them together.
  if (ev.type == Expose && ev.xexpose.count == 0) {
    PaintPopup();
  } else if (ev.type == ButtonRelease || ev.type == ButtonPress) {
    XWindowAttributes a{};
    XGetWindowAttributes(d_, popup_.w, &a);
    const int x = ev.xbutton.x, y = ev.xbutton.y - 2;
    const bool inside = x >= 0 && x < a.width && y >= 0 && y < popup_.line * count;
    if (!inside) {
      // Only a press outside closes the menu. A release outside is ignored, so letting go of the
      // button away from the items leaves the menu up.
      if (ev.type == ButtonPress) {
        ClosePopup();
        Paint();
      }
    } else if (ev.type == ButtonRelease) {
      ChoosePopupItem(y / popup_.line);
    }
  }
}

void BoxWindow::PopupKey(KeySym sym) {
  const int count = static_cast<int>(C(popup_.slot).rightMenu.size());
  switch (sym) {
    case XK_Up:
    case XK_KP_Up:
      // The highlight stops at the first and last item instead of wrapping round.
      popup_.at = std::max(0, popup_.at - 1);
      PaintPopup();
      break;
    case XK_Down:
    case XK_KP_Down:
      popup_.at = std::min(count - 1, popup_.at + 1);
      PaintPopup();
      break;
    case XK_Return:
    case XK_KP_Enter:
      ChoosePopupItem(popup_.at);
      break;
    case XK_Escape:
      ClosePopup();
      Paint();
      break;
    default:
      break;
  }
}

int BoxWindow::Key(XKeyEvent& key, std::string* exit) {
  char text[16] = {};
  KeySym sym = NoSymbol;
  // XLookupString does not terminate the text; n is its length, and it is 0 for keys such as the
  // arrows.
  const int n = XLookupString(&key, text, sizeof text - 1, &sym, nullptr);
  const int count = static_cast<int>(layout_.slots.size());
  if (popup_.w) {
    PopupKey(sym);
    return 0;
  }
  if (focus_ >= 0 && sym == XK_F10 && (key.state & ShiftMask) && !C(focus_).rightMenu.empty()) {
    const XRectangle& r = layout_.slots[static_cast<size_t>(focus_)].r;
    int x = 0, y = 0;
    ::Window child = 0;
    // The popup is a child of the root window, so the point below the control's row has to be
    // turned into root coordinates.
    XTranslateCoordinates(d_, w_, RootWindow(d_, DefaultScreen(d_)), r.x + layout_.valueColumn,
                          r.y + r.height, &x, &y, &child);
    OpenPopup(focus_, x, y);
    return 0;
  }
  // Refused text rings the bell and stops here, before a table, tree, edit box or field could
  // change its value.
  if (focus_ >= 0 && !C(focus_).grayed && !Fits(C(focus_), sym, text, n)) {
    XBell(d_, 0);
    return 0;
  }
  if (menu_.open()) {
    if (MenuKey(box_, &menu_, sym) == MenuKeyResult::kChosen && Chosen(exit)) return 1;
    return 0;
  }
  if (sym == XK_F10 && !box_.menuBar.empty()) {
    menu_ = OpenMenu(box_, 0, true);
    return 0;
  }
  // TableTyped gets the key first and TableKey only if that declines it. A key that neither takes
  // goes on to the box's own keys below, as do the keys of a grayed table.
  if (focus_ >= 0 && C(focus_).kind == ControlKind::kTable && !C(focus_).grayed &&
      (TableTyped(C(focus_), sym, text, n) || TableKey(C(focus_), sym))) {
    Store(C(focus_));
    return 0;
  }
  if (focus_ >= 0 && C(focus_).kind == ControlKind::kTree && !C(focus_).grayed &&
      TreeKey(C(focus_), sym)) {
    Store(C(focus_));
    return 0;
  }
  if (focus_ >= 0 && C(focus_).kind == ControlKind::kEditBox && !C(focus_).grayed) {
    Control& c = C(focus_);
    switch (EditBoxKey(c, sym, text, n)) {
      case EditKey::kChanged:
        Store(c);
        return 0;
      case EditKey::kMoved:
        KeepCursor(c);
        return 0;
      case EditKey::kNotMine:
        break;
    }
  }
  switch (sym) {
    case XK_Escape:
      // Without a cancel control *exit stays as the caller had it; the -1 alone marks the box as
      // cancelled.
      for (const Control& c : box_.controls)
        if (c.isCancel) *exit = c.name;
      how_ = "escape";
      return -1;
    case XK_Return:
    case XK_KP_Enter:
      // Return looks for its taker in order: a focused control with typingReturn, then a focused
      // button, and only then the first default control that is displayed and not grayed.
      if (focus_ >= 0 && C(focus_).typingReturn) {
        *exit = C(focus_).name;
        how_ = "return";
        return 1;
      }
      if (focus_ >= 0 && C(focus_).kind == ControlKind::kButton) {
        how_ = "button";
        return Act(exit) ? 1 : 0;
      }
      for (const Control& c : box_.controls)
        if (c.isDefault && !c.grayed && c.displayed) {
          *exit = c.name;
          how_ = "return";
          return 1;
        }
      return 0;
    case XK_Tab:
    case XK_ISO_Left_Tab: {
      // Going back is a step of count - 1 modulo count, which keeps the index from turning
      // negative: with 5 slots, slot 0 goes to (0 + 4) % 5 = 4. Going forward from no focus, -1
      // becomes slot 0.
      const int step = (key.state & ShiftMask) || sym == XK_ISO_Left_Tab ? count - 1 : 1;
      // At most count tries, so the search ends even when no control takes the focus; with no
      // slots the modulo is never reached.
      for (int k = 0, at = focus_; k < count; ++k) {
        at = (at + step) % count;
        if (Focusable(C(at))) {
          focus_ = at;
          break;
        }
      }
      return 0;
    }
    case XK_Left:
      Step(-1);
      return 0;
    case XK_Right:
      Step(1);
      return 0;
    default:
      break;
  }
  if (focus_ < 0) return 0;
  Control& c = C(focus_);
  if (c.kind == ControlKind::kField || c.kind == ControlKind::kNoEcho) {
    if (sym == XK_BackSpace) {
      if (!c.value.empty()) c.value.pop_back();
    } else if (n > 0 && static_cast<unsigned char>(text[0]) >= 0x20) {
      c.value.append(text, static_cast<size_t>(n));
    } else {
      return 0;
    }
    Store(c);
    return 0;
  }
  if (sym == XK_space) {
    how_ = "button";
    return Act(exit) ? 1 : 0;
  }
  return 0;
}

}  // namespace host::dialogs::box_window
