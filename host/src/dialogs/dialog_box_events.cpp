// A dialog box's loop: the messages of its task while it is shown (its
// window's events, pokes, DB_CLOSE@), clicks on its controls and the values
// the user changed, stored in the live box with their callbacks run.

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

#include "../internal/dialog_poke_route.h"
#include "dialog_box_window.h"
#include "dialog_window.h"
#include "host/notices.h"
#include "host/x11.h"
#include "table_control.h"
#include "tree_control.h"

namespace host::dialogs::box_window {

// Returns true when the display ended with an exit, whose name is then in *exit: a control's name
// or a menu item's macro. It returns false when the box was cancelled or closed, its task ends or
// no message could be read. how_, changed_, menuChoice_ and the menu state are cleared first, so
// nothing of an earlier display counts in this one.
bool BoxWindow::Run(std::string* exit) {
  how_.clear();
  changed_.clear();
  menuChoice_.clear();
  menu_ = MenuState{};
  // The post-increment makes the first run skip this block; there the window takes the focus on
  // its MapNotify instead.
  if (runs_++ > 0 && !kept_) {
    XRaiseWindow(d_, w_);
    XSetInputFocus(d_, w_, RevertToParent, CurrentTime);
    Sync();
    Paint();
  }
  // registered_ outlives the run, so a later display in the same window does not register again.
  if (box_.acceptPokes && !registered_ && !kept_)
    registered_ = TmRegisterDialog(SheetWindow()) == 0;
  if (registered_) host::SetDialogPokeType(owner_, WQ_MSG_DIALOG_POKE);
  Running running(this);
  HeldBack held;
  // Pokes that are already pending are applied before the first wait, as the loop below only sees
  // those that arrive as messages.
  for (std::vector<PokeText> pending = TakePending(); const PokeText& p : pending)
    ApplyPoke(p, true);
  for (;;) {
    void* data = nullptr;
    int32_t length = 0, type = 0, sender = 0;
    if (WqTimedGetMessage(-1, &data, &length, &type, nullptr, &sender) != 0) return false;
    // As in the other branches, the message's bytes are read or copied before WqMessageAbsorbed,
    // and data is not touched after it.
    if (type == WQ_MSG_DIALOG_POKE && box_.acceptPokes) {
      PokeText poke;
      const bool read = ReadPoke(data, length, &poke);
      WqMessageAbsorbed();
      if (read) ApplyPoke(poke);
      continue;
    }
    if (type == WQ_MSG_TASK_END) return false;  // KILL_TASK@ of the task
    if (type == kCloseShownMessage) {
      int32_t which = 0;
      if (data && length >= static_cast<int32_t>(sizeof which))
        std::memcpy(&which, data, sizeof which);
      WqMessageAbsorbed();
      // A close meant for another box is absorbed and ignored. A payload too short to hold an id
      // leaves which at 0.
      if (which != id_) continue;
      how_ = "close";
      return false;
    }
    if (type != WQ_MSG_X_EVENT || length < static_cast<int32_t>(sizeof(XEvent))) {
      // Messages this loop has no use for are held with their type and sender, not dropped.
      held.Keep(type, data, length, sender);
      continue;
    }
    XEvent ev = *static_cast<const XEvent*>(data);
    if (popup_.w && ev.xany.window == popup_.w) {
      WqMessageAbsorbed();
      PopupEvent(ev);
      continue;
    }
    if (ev.xany.window != w_) {
      if (IsKeptWindow(ev.xany.window)) {
        WqMessageAbsorbed();
        // Expose events come in a series that counts down, so one repaint at count 0 covers them
        // all.
        if (ev.type == Expose && ev.xexpose.count == 0) RepaintKept(ev.xany.window);
      } else {
        held.Keep(type, data, length, sender);
      }
      continue;
    }
    WqMessageAbsorbed();
    switch (ev.type) {
      case MapNotify:
        // X refuses the focus to a window that is not viewable, so this waits until the window is
        // mapped.
        XSetInputFocus(d_, w_, RevertToParent, CurrentTime);
        break;
      case Expose:
        if (ev.xexpose.count == 0) Paint();
        break;
      case ConfigureNotify:
        Resized(ev.xconfigure.width, ev.xconfigure.height);
        break;
      case ClientMessage:
        how_ = "close";
        return false;
      case ButtonPress: {
        // The menu bar gets the press first; one that it takes goes no further, and only kNotMine
        // leads on to the controls.
        switch (MenuPress(box_, font_, &menu_, ev.xbutton.x, ev.xbutton.y)) {
          case MenuPressResult::kChosen:
            if (Chosen(exit)) return true;
            Paint();
            continue;
          case MenuPressResult::kOpened:
          case MenuPressResult::kClosed:
            Paint();
            continue;
          case MenuPressResult::kNotMine:
            break;
        }
        if (ev.xbutton.button == Button3) {
          int picture = -1;
          const int hit = HitSlot(box_, layout_, ev.xbutton.x, ev.xbutton.y, &picture);
          if (hit >= 0 && !C(hit).rightMenu.empty() && !C(hit).grayed) {
            focus_ = hit;
            Paint();
            // Just off the pointer: the press's own release falls outside.
            OpenPopup(hit, ev.xbutton.x_root + 1, ev.xbutton.y_root + 1);
          }
          break;
        }
        int picture = -1;
        if (int hit = HitSlot(box_, layout_, ev.xbutton.x, ev.xbutton.y, &picture); hit >= 0) {
          // The focus must move before the calls below, because Choose, Step and Act all work on
          // focus_, not on hit.
          focus_ = hit;
          if (picture >= 0) Choose(picture);
          // A click on a choice's "<" steps it back, one further along its
          // value (the choice, ">") on to the next; it is drawn as "< X >"
          // from just inside its box.
          if (const Control& c = C(hit);
              (c.kind == ControlKind::kOptions || c.kind == ControlKind::kRadio ||
               c.kind == ControlKind::kList) &&
              !c.grayed) {
            // With a slot at x 10, a value column of 80 and "< " 12 pixels wide, from is 90: a
            // press at 90 to 107 steps back, one from 108 on steps forward, and one left of 90, on
            // the label, does nothing.
            const int from = layout_.slots[static_cast<size_t>(hit)].r.x + layout_.valueColumn;
            if (ev.xbutton.x >= from)
              Step(ev.xbutton.x < from + 6 + XTextWidth(font_, "< ", 2) ? -1 : 1);
          }
          if (Control& c = C(hit);
              c.kind == ControlKind::kTable && !c.grayed && c.resizableColumns) {
            const XRectangle& slot = layout_.slots[static_cast<size_t>(hit)].r;
            const int32_t column =
                TableBorderAt(c, font_, slot, layout_.valueColumn, ev.xbutton.x, ev.xbutton.y);
            if (column >= 0) {
              // Keeps the press's x and the column's width at that moment. The break leaves the
              // event there, so grabbing a border neither selects a row nor stores anything yet.
              drag_ = {hit, column, ev.xbutton.x,
                       TableColumnWidth(c, font_, slot, layout_.valueColumn, column)};
              Paint();
              break;
            }
          }
          if (Control& c = C(hit); c.kind == ControlKind::kTable && !c.grayed) {
            XRectangle r = layout_.slots[static_cast<size_t>(hit)].r;
            r.x = static_cast<short>(r.x + layout_.valueColumn);
            const int32_t row = TableRowAt(c, font_, r, ev.xbutton.y);
            if (row >= 0) {
              if (c.multiSelect && (ev.xbutton.state & ControlMask))
                ToggleTableRow(c, row);
              else
                ChooseTableRow(c, row);
              Store(c);
            }
          }
          if (Control& c = C(hit);
              c.kind == ControlKind::kTree && !c.grayed &&
              TreeClick(c, font_, layout_.slots[static_cast<size_t>(hit)].r, layout_.valueColumn,
                        ev.xbutton.x, ev.xbutton.y, (ev.xbutton.state & ControlMask) != 0))
            Store(c);
          if (Act(exit)) {
            // Set before Ended, which changes it to "escape" for a cancel button.
            how_ = "button";
            return Ended(*exit);
          }
          Paint();
        }
        break;
      }
      case ButtonRelease:
        // The end of a drag of a table's column border.
        if (drag_.slot >= 0 && drag_.slot < static_cast<int>(layout_.slots.size())) {
          Control& c = C(drag_.slot);
          // A column 80 wide, pressed at x 200 and released at 230, becomes 80 + 230 - 200 = 110.
          ResizeTableColumn(c, font_, layout_.slots[static_cast<size_t>(drag_.slot)].r,
                            layout_.valueColumn, drag_.column,
                            drag_.width + ev.xbutton.x - drag_.fromX);
          drag_.slot = -1;
          Store(c);
          Paint();
        }
        drag_.slot = -1;
        break;
      case KeyPress:
        // 0 from Key keeps the box open, a positive result ends it with an exit, a negative one
        // without. A menu choice skips Ended, because *exit then holds a macro and not the name of
        // a control.
        if (int r = Key(ev.xkey, exit); r != 0) return r > 0 && (how_ == "menu" || Ended(*exit));
        Paint();
        break;
      default:
        break;
    }
    // A change the user made in a control that ends the display.
    if (!changed_.empty()) {
      *exit = changed_.front();
      how_ = changed_.back();
      changed_.clear();
      return true;
    }
  }
}

// True only for a control that is in the box and is no cancel button.
bool BoxWindow::Ended(const std::string& exit) {
  const Control* c = FindControl(box_, exit);
  if (c && c->isCancel) how_ = "escape";
  return c && !c->isCancel;
}

bool BoxWindow::Chosen(std::string* exit) {
  const MenuState state = menu_;
  menu_ = MenuState{};
  if (!state.open()) return false;
  const std::string title = box_.menuBar[static_cast<size_t>(state.menu)].title;
  // Title and item are copied out of box_ before Sync, and the item is looked up again after it;
  // if it is not found, the box stays open.
  const MenuItem item =
      box_.menuBar[static_cast<size_t>(state.menu)].items[static_cast<size_t>(state.item)];
  Sync();
  if (!FindMenuItem(box_, item.macro, nullptr)) return false;
  *exit = item.macro;
  how_ = "menu";
  menuChoice_ = {title, item.label};
  Paint();
  return true;
}

// Callers change the control in box_ first; this carries its state over to the live box, runs the
// callback and syncs.
void BoxWindow::Store(const Control& c) {
  const Control typed = c;
  std::string callback;
  WithDialog(id_, [&](Dialog& live) {
    if (Control* lc = FindControl(live, typed.name)) {
      lc->value = typed.value;
      lc->cursor = typed.cursor;
      lc->selStart = typed.selStart;
      lc->selEnd = typed.selEnd;
      lc->selections = typed.selections;
      lc->topRow = typed.topRow;
      lc->columnWidths = typed.columnWidths;
      lc->currentColumn = typed.currentColumn;
      // Rows go back only from a table whose cells can be edited; for others the live box keeps
      // its own.
      if (typed.kind == ControlKind::kTable && typed.editableCells) lc->rows = typed.rows;
      if (typed.kind == ControlKind::kTree) {
        lc->nodes = typed.nodes;
        lc->current = typed.current;
        lc->chosen = typed.chosen;
      }
      callback = lc->callback;
      KeepOneOn(live, typed.name);
      // returnOnChange wins over pickDefault. Without a default button that is shown and not
      // grayed, pickDefault leaves the box open.
      if (lc->returnOnChange) {
        changed_ = {lc->name, "change"};
      } else if (lc->pickDefault) {
        for (const Control& b : live.controls)
          if (b.kind == ControlKind::kButton && b.isDefault && !b.grayed && b.displayed)
            changed_ = {b.name, "return"};
      }
    }
  });
  // Run after the live box is updated, so the callback finds the new value there.
  RunControlCallback(id_, callback);
  Sync();
}

// Unlike Store, this runs no callback and cannot end the display, as moving the cursor is no
// change of value.
void BoxWindow::KeepCursor(const Control& c) {
  WithDialog(id_, [&](Dialog& live) {
    if (Control* lc = FindControl(live, c.name)) {
      lc->cursor = c.cursor;
      lc->selStart = c.selStart;
      lc->selEnd = c.selEnd;
    }
  });
}

// True only for a button, which ends the display; a toggle is flipped and stored, and the box goes
// on.
bool BoxWindow::Act(std::string* exit) {
  if (focus_ < 0) return false;
  Control& c = C(focus_);
  if (c.grayed) return false;
  if (c.kind == ControlKind::kButton) {
    *exit = c.name;
    return true;
  }
  if (c.kind == ControlKind::kToggle) {
    // An empty value counts as off, so the first press gives "1"; a value other than "0" or empty
    // turns to "0".
    c.value = c.value == "0" || c.value.empty() ? "1" : "0";
    Store(c);
  }
  return false;
}

void BoxWindow::Choose(int at) {
  Control& c = C(focus_);
  // Picking the choice already in force is no change, so no callback runs.
  if (c.grayed || std::to_string(at) == c.value) return;
  c.value = std::to_string(at);
  Store(c);
}

// Steps stop at the ends and do not wrap: with three strings and the value "2", a step of 1 gives
// 3, clamped back to 2. Store runs even then. An empty value counts as 0.
void BoxWindow::Step(int by) {
  if (focus_ < 0) return;
  Control& c = C(focus_);
  if (c.grayed || c.kind == ControlKind::kTable) return;
  int v = std::atoi(c.value.c_str()) + by;
  if (c.kind == ControlKind::kScale) {
    v = std::clamp(v, c.low, c.high);
  } else if (!c.strings.empty()) {
    v = std::clamp(v, 0, static_cast<int>(c.strings.size()) - 1);
  } else {
    return;
  }
  c.value = std::to_string(v);
  Store(c);
}

}  // namespace host::dialogs::box_window
