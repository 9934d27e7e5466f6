// The grid's pointer and keys driven from a test: X events made as the
// server makes them (button, motion, key and expose events of the work
// window, with their times) handed to the work-window handler as the
// message loop hands them, and the selection read back as ranges.
#pragma once

#include "edit_line_fixture.h"
// The fixture brings gtest in before the X11 headers.
#include <X11/Xlib.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "interaction/work_events.h"
#include "model/selection_marks.h"
#include "state/interaction_state.h"

namespace gridwork::testing {

class PointerTest : public EditLineTest {
 protected:
  SSStrokeState* S() { return &ctx()->ui.stroke; }
  // The middle of screen column c, screen row r.
  int Cx(int c) { return X(c) + W(c) / 2; }
  int Cy(int r) { return Y(r) + H(r) / 2; }
  // A point in the column-header strip (row -1) or the row-header strip.
  int HeaderY() { return Win()->colHdrTop + 2; }
  int HeaderX() { return Win()->gridLeft / 2; }

  int Send(XEvent& ev) {
    ev.xany.window = Win()->xWindow;
    ev.xany.display = Dpy;
    return SSHandleWorkWindowEvent(ctx(), &ev, S());
  }
  // gap: milliseconds since the last event (presses further apart than the
  // double-click time unless a test says otherwise).
  int Button(int type, int x, int y, unsigned state, unsigned button, unsigned gap) {
    time_ += gap;
    XEvent ev{};
    ev.xbutton.type = type;
    ev.xbutton.x = x;
    ev.xbutton.y = y;
    ev.xbutton.state = state;
    ev.xbutton.button = button;
    ev.xbutton.time = time_;
    ev.xbutton.same_screen = True;
    return Send(ev);
  }
  int Press(int x, int y, unsigned state = 0, unsigned button = 1, unsigned gap = 1000) {
    return Button(ButtonPress, x, y, state, button, gap);
  }
  int Release(int x, int y, unsigned state = 0, unsigned button = 1) {
    return Button(ButtonRelease, x, y, state | Button1Mask, button, 5);
  }
  int Motion(int x, int y, unsigned state = Button1Mask) {
    time_ += 5;
    XEvent ev{};
    ev.xmotion.type = MotionNotify;
    ev.xmotion.x = x;
    ev.xmotion.y = y;
    ev.xmotion.state = state;
    ev.xmotion.time = time_;
    ev.xmotion.same_screen = True;
    return Send(ev);
  }
  // Press on screen cell (c0, r0), move through the middle to (c1, r1) and
  // release there.
  void Drag(int c0, int r0, int c1, int r1, unsigned state = 0) {
    Press(Cx(c0), Cy(r0), state);
    Motion(Cx((c0 + c1) / 2), Cy((r0 + r1) / 2), state | Button1Mask);
    Motion(Cx(c1), Cy(r1), state | Button1Mask);
    Release(Cx(c1), Cy(r1), state);
  }
  // The loop's replay of the saved event on a wait timeout.
  void Replay() {
    XEvent saved{};
    std::memcpy(&saved, S()->savedEvent, sizeof S()->savedEvent);
    SSHandleWorkWindowEvent(ctx(), &saved, S());
  }

  std::vector<SSRange> Marks() {
    std::vector<SSRange> out;
    const int n = NthMark(ctx(), 0, 0);
    for (int i = 0; i < n; ++i) {
      SSRange r{};
      GetMark(ctx(), 0, i, &r);
      out.push_back(r);
    }
    return out;
  }
  void Mark(const SSRange& r) { PutMark(ctx(), &r); }
  static SSRange Block(int c0, int r0, int c1, int r1, int sheet = 0) {
    return SSRange{r0,
                   r1,
                   static_cast<int16_t>(c0),
                   static_cast<int16_t>(sheet),
                   static_cast<int16_t>(c1),
                   static_cast<int16_t>(sheet)};
  }
  SSCoord Current() { return Win()->currentCell; }

  unsigned long time_ = 100000;
};

}  // namespace gridwork::testing

namespace gridwork {

inline bool operator==(const SSRange& a, const SSRange& b) {
  return a.firstRow == b.firstRow && a.lastRow == b.lastRow && a.firstColumn == b.firstColumn &&
         a.lastColumn == b.lastColumn && a.firstSheet == b.firstSheet && a.lastSheet == b.lastSheet;
}
inline std::ostream& operator<<(std::ostream& o, const SSRange& r) {
  return o << "{rows " << r.firstRow << ".." << r.lastRow << " cols " << r.firstColumn << ".."
           << r.lastColumn << " sheets " << r.firstSheet << ".." << r.lastSheet << "}";
}
inline bool operator==(const SSCoord& a, const SSCoord& b) {
  return a.row == b.row && a.column == b.column && a.sheet == b.sheet;
}
inline std::ostream& operator<<(std::ostream& o, const SSCoord& c) {
  return o << "{row " << c.row << " col " << c.column << " sheet " << c.sheet << "}";
}

}  // namespace gridwork
