// Cursors of the X cursor font. Names are the host's: the cursor font's
// names with blanks for underscores ("top side", "sb h double arrow"), and
// the short forms of the table below; a trailing blank does not count.
// Bound cursors are kept by name for the process until WqFreeCursor. The
// busy watch (XmPutHourglass) covers every window of the calling task until
// the task next waits for a message.
#include <X11/Xlib.h>
#include <X11/cursorfont.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "../internal/busy_cursor.h"
#include "../internal/task_hooks.h"
#include "host/tasks.h"
#include "host/widgets.h"
#include "host/x11.h"
#include "x_layer.h"

namespace {

struct NamedShape {
  const char* name;
  unsigned shape;
};

// The short forms; every other name is looked up in the cursor font's own list.
constexpr NamedShape kShortNames[] = {
    {"cross hair", XC_crosshair},
    {"top left", XC_top_left_corner},
    {"top right", XC_top_right_corner},
    {"bottom left", XC_bottom_left_corner},
    {"bottom right", XC_bottom_right_corner},
    {"left right", XC_sb_h_double_arrow},
    {"up down", XC_sb_v_double_arrow},
    {"left ptr", XC_left_ptr},
    {"arrow", XC_left_ptr},
    {"i beam", XC_xterm},
};

// The cursor font's names, by shape number (even numbers only).
constexpr NamedShape kFontNames[] = {
    {"X cursor", XC_X_cursor},
    {"arrow", XC_arrow},
    {"based arrow down", XC_based_arrow_down},
    {"based arrow up", XC_based_arrow_up},
    {"boat", XC_boat},
    {"bogosity", XC_bogosity},
    {"bottom left corner", XC_bottom_left_corner},
    {"bottom right corner", XC_bottom_right_corner},
    {"bottom side", XC_bottom_side},
    {"bottom tee", XC_bottom_tee},
    {"box spiral", XC_box_spiral},
    {"center ptr", XC_center_ptr},
    {"circle", XC_circle},
    {"clock", XC_clock},
    {"coffee mug", XC_coffee_mug},
    {"cross", XC_cross},
    {"cross reverse", XC_cross_reverse},
    {"crosshair", XC_crosshair},
    {"diamond cross", XC_diamond_cross},
    {"dot", XC_dot},
    {"dotbox", XC_dotbox},
    {"double arrow", XC_double_arrow},
    {"draft large", XC_draft_large},
    {"draft small", XC_draft_small},
    {"draped box", XC_draped_box},
    {"exchange", XC_exchange},
    {"fleur", XC_fleur},
    {"gobbler", XC_gobbler},
    {"gumby", XC_gumby},
    {"hand1", XC_hand1},
    {"hand2", XC_hand2},
    {"heart", XC_heart},
    {"icon", XC_icon},
    {"iron cross", XC_iron_cross},
    {"left ptr", XC_left_ptr},
    {"left side", XC_left_side},
    {"left tee", XC_left_tee},
    {"leftbutton", XC_leftbutton},
    {"ll angle", XC_ll_angle},
    {"lr angle", XC_lr_angle},
    {"man", XC_man},
    {"middlebutton", XC_middlebutton},
    {"mouse", XC_mouse},
    {"pencil", XC_pencil},
    {"pirate", XC_pirate},
    {"plus", XC_plus},
    {"question arrow", XC_question_arrow},
    {"right ptr", XC_right_ptr},
    {"right side", XC_right_side},
    {"right tee", XC_right_tee},
    {"rightbutton", XC_rightbutton},
    {"rtl logo", XC_rtl_logo},
    {"sailboat", XC_sailboat},
    {"sb down arrow", XC_sb_down_arrow},
    {"sb h double arrow", XC_sb_h_double_arrow},
    {"sb left arrow", XC_sb_left_arrow},
    {"sb right arrow", XC_sb_right_arrow},
    {"sb up arrow", XC_sb_up_arrow},
    {"sb v double arrow", XC_sb_v_double_arrow},
    {"shuttle", XC_shuttle},
    {"sizing", XC_sizing},
    {"spider", XC_spider},
    {"spraycan", XC_spraycan},
    {"star", XC_star},
    {"target", XC_target},
    {"tcross", XC_tcross},
    {"top left arrow", XC_top_left_arrow},
    {"top left corner", XC_top_left_corner},
    {"top right corner", XC_top_right_corner},
    {"top side", XC_top_side},
    {"top tee", XC_top_tee},
    {"trek", XC_trek},
    {"ul angle", XC_ul_angle},
    {"umbrella", XC_umbrella},
    {"ur angle", XC_ur_angle},
    {"watch", XC_watch},
    {"xterm", XC_xterm},
};

// The pointer state of the process. The mutex guards the maps and the shared cursors, and it is
// not recursive, so no function here may call ZXmGetCursor or Show while holding it.
struct Bound {
  std::mutex mu;
  std::map<std::string, Cursor> byName;
  // Filled on first use by ZXmGetCursor, with the same index as its shape table; slot 1 is the
  // busy watch.
  Cursor shared[4] = {};
  std::map<Window, Cursor> defaults;  // each window's default pointer
  // Show is the one writer of this map, and a value of 0 means the window has no pointer of its
  // own. XmPutHourglass and EndHourglass rely on it, so pointer changes have to go through Show.
  std::map<Window, Cursor> shown;     // what each window was last given
  // Per busy task: each window's pointer before the watch.
  std::map<TaskId, std::map<Window, Cursor>> busy;
  // Mirrors whether the busy map has entries. It is set under the mutex but read without it, which
  // lets EndHourglass return early without locking when no task is busy.
  std::atomic<bool> anyBusy{false};
};

Bound& B() {
  static Bound* bound = new Bound();
  return *bound;
}

// Brings a name to the form of the tables: "top_side " becomes "top side". A null name becomes the
// empty text, which matches no table entry. Letter case is kept and therefore matters.
std::string Canonical(const char* name) {
  std::string s = name ? name : "";
  for (char& c : s)
    if (c == '_') c = ' ';
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// The short forms are searched first and win where both tables have a name: "arrow" gives
// XC_left_ptr, not the XC_arrow of the font's list. An unknown name gives -1.
int ShapeOf(const std::string& name) {
  for (const NamedShape& n : kShortNames)
    if (name == n.name) return static_cast<int>(n.shape);
  for (const NamedShape& n : kFontNames)
    if (name == n.name) return static_cast<int>(n.shape);
  return -1;
}

// The X windows of the task that still exist.
std::vector<Window> TaskWindows(TaskId task) {
  std::vector<Window> out;
  host::x11::Layer& layer = host::x11::L();
  // The list is copied under the layer's lock, so callers can go through it and make X calls after
  // the lock is released.
  host::x11::Guard guard(layer.mu);
  for (const auto& [window, owner] : layer.owners)
    if (owner.task == task) out.push_back(window);
  return out;
}

// Runs as the task end hook. It only forgets the saved pointers and restores none of them, and it
// keeps anyBusy in step with the map.
void DropBusy(TaskId task) {
  Bound& b = B();
  std::lock_guard<std::mutex> guard(b.mu);
  b.busy.erase(task);
  b.anyBusy = !b.busy.empty();
}

struct Registration {
  Registration() { host::RegisterTaskEndHook(&DropBusy); }
} gRegistration;

}  // namespace

extern "C" {

// Resolves the name before connecting, so an unknown name returns 0 without needing a display.
// Cursors are kept by name, not by shape: "left ptr" and "arrow" share a shape but get a cursor
// each, while "top_side" and "top side" share one.
HOST_API Cursor ZXmBindCursor(const char* name) {
  const std::string key = Canonical(name);
  const int shape = ShapeOf(key);
  if (shape < 0) return 0;
  Display* d = host::x11::Connect();
  if (!d) return 0;
  Bound& b = B();
  std::lock_guard<std::mutex> guard(b.mu);
  if (auto it = b.byName.find(key); it != b.byName.end()) return it->second;
  const Cursor c = XCreateFontCursor(d, static_cast<unsigned>(shape));
  b.byName[key] = c;
  return c;
}

HOST_API Cursor ZXmGetCursor(int32_t which) {
  static constexpr unsigned kShapes[4] = {XC_left_ptr, XC_watch, XC_tcross, XC_plus};
  // A number outside 0 to 3 falls back to slot 0, the left pointer.
  const int slot = which >= 0 && which < 4 ? which : 0;
  Display* d = host::x11::Connect();
  if (!d) return 0;
  Bound& b = B();
  std::lock_guard<std::mutex> guard(b.mu);
  if (!b.shared[slot]) b.shared[slot] = XCreateFontCursor(d, kShapes[slot]);
  return b.shared[slot];
}

namespace {

// Records the pointer and then sets it; a cursor of 0 removes the window's own pointer, so the
// parent's shows. Takes the mutex itself, and callers must have checked that Dpy is set.
void Show(Window window, Cursor cursor) {
  {
    Bound& b = B();
    std::lock_guard<std::mutex> guard(b.mu);
    b.shown[window] = cursor;
  }
  if (cursor)
    XDefineCursor(Dpy, window, cursor);
  else
    XUndefineCursor(Dpy, window);
  // Sends the request at once. A task that has just put up the watch may work for long before
  // anything else flushes the output buffer.
  XFlush(Dpy);
}

}  // namespace

HOST_API void XmPutHourglass(void) {
  if (!Dpy) return;
  const TaskId task = DezoMyPid();
  // Fetched before the lock below, since ZXmGetCursor takes the same mutex and would deadlock
  // inside it.
  const Cursor watch = ZXmGetCursor(1);
  if (!task || !watch) return;
  const std::vector<Window> windows = TaskWindows(task);
  {
    Bound& b = B();
    std::lock_guard<std::mutex> guard(b.mu);
    // A repeated call finds the task's existing entry. Windows already in it keep their first
    // saved pointer; saving again would store the watch itself as the pointer to restore. Windows
    // made since the last call are added.
    std::map<Window, Cursor>& before = b.busy[task];
    for (Window w : windows)
      if (!before.count(w)) {
        const auto it = b.shown.find(w);
        before[w] = it != b.shown.end() ? it->second : 0;
      }
    b.anyBusy = true;
  }
  // Runs after the lock is released, because Show locks the mutex for each window.
  for (Window w : windows) Show(w, watch);
}

HOST_API void WQDefineDefaultCursor(Window window, Cursor cursor) {
  if (!Dpy || !window) return;
  {
    Bound& b = B();
    std::lock_guard<std::mutex> guard(b.mu);
    // Remembered apart from the shown pointer, so that WQDefineAppCursor with a cursor of 0 can
    // return to it later.
    b.defaults[window] = cursor;
  }
  Show(window, cursor);
}

HOST_API void WQDefineAppCursor(WqWidget widget, Cursor cursor) {
  Window window = 0;
  {
    host::x11::Layer& layer = host::x11::L();
    host::x11::Guard guard(layer.mu);
    // The widget is dereferenced only once it is known to be live, and under the layer's lock; for
    // any other widget the window stays 0 and the call does nothing.
    if (host::x11::LiveWidgetLocked(widget)) window = widget->window;
  }
  if (!Dpy || !window) return;
  // A cursor of 0 asks for the window's default. If none was defined it stays 0, and Show removes
  // the window's pointer.
  if (!cursor) {
    Bound& b = B();
    std::lock_guard<std::mutex> guard(b.mu);
    if (auto it = b.defaults.find(window); it != b.defaults.end()) cursor = it->second;
  }
  Show(window, cursor);
}

// Frees only cursors bound by name; one from ZXmGetCursor is not found here and stays. Removing
// the entry makes the next ZXmBindCursor of that name create a new cursor instead of returning the
// freed one.
HOST_API void WqFreeCursor(Cursor cursor) {
  if (!cursor || !Dpy) return;
  Bound& b = B();
  std::lock_guard<std::mutex> guard(b.mu);
  for (auto it = b.byName.begin(); it != b.byName.end(); ++it) {
    if (it->second == cursor) {
      XFreeCursor(Dpy, cursor);
      b.byName.erase(it);
      return;
    }
  }
}

}  // extern "C"

// Puts back the pointers that XmPutHourglass saved for the task, and does nothing for a task
// without an entry.
void host::EndHourglass(TaskId task) {
  Bound& b = B();
  if (!b.anyBusy || !Dpy) return;
  std::map<Window, Cursor> before;
  Cursor watch = 0;
  {
    std::lock_guard<std::mutex> guard(b.mu);
    const auto it = b.busy.find(task);
    if (it == b.busy.end()) return;
    // The saved pointers are moved out and the entry erased under the lock, so the restoring below
    // runs without it and a second call finds nothing to do.
    before = std::move(it->second);
    b.busy.erase(it);
    b.anyBusy = !b.busy.empty();
    watch = b.shared[1];
  }
  // Windows may have gone since the watch was put up; setting a pointer on a destroyed one would
  // raise an X error, so those are skipped.
  const std::vector<Window> live = TaskWindows(task);
  for (const auto& [window, cursor] : before) {
    if (std::find(live.begin(), live.end(), window) == live.end()) continue;
    Cursor now = 0;
    {
      // Locked for this read alone, as Show takes the mutex again.
      std::lock_guard<std::mutex> guard(b.mu);
      now = b.shown[window];
    }
    // A pointer set while the watch showed stays.
    if (now == watch) Show(window, cursor);
  }
}

namespace hosttest {
// Returns 0 both for a window never given a pointer and for one whose pointer was removed.
HOST_API Cursor ShownCursor(Window window) {
  Bound& b = B();
  std::lock_guard<std::mutex> guard(b.mu);
  const auto it = b.shown.find(window);
  return it != b.shown.end() ? it->second : 0;
}
// Counts the cursors bound by name, without the shared ones.
HOST_API size_t BoundCursors() {
  Bound& b = B();
  std::lock_guard<std::mutex> guard(b.mu);
  return b.byName.size();
}
}  // namespace hosttest
