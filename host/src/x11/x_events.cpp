// The event reader: one thread that reads the X connection beside the task
// queues. Events of the host's own parts are handled here (the frame's
// size and mapping, scroll bars, the status line, push buttons); every
// other event of a window a task owns goes to that task as a WQ_MSG_X_EVENT
// message. A frame that changed size or place tells its task with a
// WQ_MSG_SYSTEM_EVENT {WQ_SYSEV_RESIZED, host window}, its key presses are
// the work window's; the window manager's
// close reaches the task as the request 1106 of its macro channel, and the
// selection events of a work window are the selection service's.
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <poll.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "host/interpreter.h"
#include "host/tasks.h"
#include "host/testing/x11_testing.h"
#include "host/widgets.h"
#include "host/x11.h"
#include "x_layer.h"

namespace host::x11 {
namespace {

// The request code of closing a window on the macro channel.
constexpr int32_t kCloseRequest = 1106;

void SendScroll(const HostWindow& w, bool vertical, int32_t reason) {
  TmScrollMessage m{};
  (vertical ? m.vReason : m.hReason) = reason;
  m.hostWindow = w.id;
  WqSendMes(w.owner, &m, static_cast<int32_t>(sizeof m), WQ_MSG_SCROLL);
}

void SendToTask(TaskId task, const XEvent& ev) {
  WqSendMes(task, &ev, static_cast<int32_t>(sizeof ev), WQ_MSG_X_EVENT);
}

void FrameEventLocked(HostWindow& w, XEvent& ev) {
  switch (ev.type) {
    case KeyPress:
      // The window manager gives the focus to the frame: its keys go to the
      // task as the work window's.
      if (MenuKeyLocked(w, ev)) break;
      if (w.work && w.work->window) {
        ev.xkey.window = w.work->window;
        SendToTask(w.owner, ev);
      }
      break;
    case MapNotify:
      w.mapped = true;
      L().mapped.notify_all();
      break;
    case UnmapNotify:
      w.mapped = false;
      break;
    case ConfigureNotify: {
      const XConfigureEvent& c = ev.xconfigure;
      const int workWidth = c.width - TM_SCROLLBAR_WIDTH;
      const int workHeight = c.height - MenuBarHeight(w) - TM_SCROLLBAR_WIDTH - TM_STATUS_HEIGHT -
                             (w.plates ? TM_PLATES_HEIGHT : 0);
      const int16_t x = static_cast<int16_t>(PixToMilsX(c.x));
      const int16_t y = static_cast<int16_t>(PixToMilsY(c.y));
      const bool sized = workWidth != w.workWidth || workHeight != w.workHeight;
      const bool moved = x != w.desc.x || y != w.desc.y;
      w.frame->x = c.x, w.frame->y = c.y;
      if (sized && workWidth > 0 && workHeight > 0) {
        w.workWidth = workWidth;
        w.workHeight = workHeight;
        w.desc.width = static_cast<int16_t>(PixToMilsX(workWidth));
        w.desc.height = static_cast<int16_t>(PixToMilsY(workHeight));
        LayoutFrameLocked(w);
        DrawScrollBarLocked(w, false);
        DrawScrollBarLocked(w, true);
        DrawStatusLocked(w);
        DrawMenuBarLocked(w);
      }
      w.desc.x = x, w.desc.y = y;
      if (sized || moved) {
        const TmSystemEvent s{WQ_SYSEV_RESIZED, w.id};
        WqSendMes(w.owner, &s, static_cast<int32_t>(sizeof s), WQ_MSG_SYSTEM_EVENT);
      }
      break;
    }
    case ClientMessage: {
      // The window manager's close (WM_DELETE_WINDOW) is the close request
      // of the task's macro channel.
      static const Atom kDelete = XInternAtom(Dpy, "WM_DELETE_WINDOW", False);
      if (ev.xclient.format != 32 || static_cast<Atom>(ev.xclient.data.l[0]) != kDelete) break;
      if ((w.desc.flags & TM_DESC_PREVIEW) && w.work && w.work->window) {
        // A print preview closes as its Escape closes it, not its document.
        XEvent key{};
        key.xkey.type = KeyPress;
        key.xkey.display = Dpy;
        key.xkey.window = w.work->window;
        key.xkey.root = RootWin;
        key.xkey.keycode = XKeysymToKeycode(Dpy, XK_Escape);
        key.xkey.same_screen = True;
        XSendEvent(Dpy, w.work->window, False, KeyPressMask, &key);
        XFlush(Dpy);
        break;
      }
      // A sheet window's close asks as its menu's Close does.
      if (MenuCloseLocked(w)) break;
      MoxSendIpcRequest(w.owner, kCloseRequest, 0, nullptr);
      break;
    }
    default:
      break;
  }
}

void ScrollEventLocked(HostWindow& w, WqWidget bar, const XEvent& ev) {
  const bool vertical = bar == w.vbar;
  ScrollBar& s = vertical ? w.v : w.h;
  const int length = vertical ? bar->height : bar->width;
  const int sb = TM_SCROLLBAR_WIDTH;
  int start, extent;
  ThumbGeometry(s, length, &start, &extent);
  switch (ev.type) {
    case Expose:
      if (ev.xexpose.count == 0) DrawScrollBarLocked(w, vertical);
      break;
    case ButtonPress: {
      const int at = vertical ? ev.xbutton.y : ev.xbutton.x;
      if (at < sb)
        SendScroll(w, vertical, TM_SCROLL_STEP_BACK);
      else if (at >= length - sb)
        SendScroll(w, vertical, TM_SCROLL_STEP_FORWARD);
      else if (at < start)
        SendScroll(w, vertical, TM_SCROLL_PAGE_BACK);
      else if (at >= start + extent)
        SendScroll(w, vertical, TM_SCROLL_PAGE_FORWARD);
      else
        s.dragging = true, s.grab = at - start;
      break;
    }
    case MotionNotify:
    case ButtonRelease: {
      if (!s.dragging) break;
      const int at = vertical ? ev.xmotion.y : ev.xmotion.x;
      const int room = length - 2 * sb - extent;
      const int range = 32767 - s.size;
      int value =
          room > 0 ? static_cast<int>(static_cast<long>(at - s.grab - sb) * range / room) : 0;
      value = value < 0 ? 0 : value > range ? range : value;
      if (ev.type == ButtonRelease) s.dragging = false;
      if (value == s.value) break;
      s.value = value;
      (vertical ? w.desc.vThumbValue : w.desc.hThumbValue) = value;
      DrawScrollBarLocked(w, vertical);
      SendScroll(w, vertical, TM_SCROLL_THUMB);
      break;
    }
    default:
      break;
  }
}

void NoteButtonPress(const XEvent& ev) {
  TimeOfButtonPress = static_cast<uint32_t>(ev.xbutton.time);
  ShiftOfButtonPress = (ev.xbutton.state & ShiftMask) != 0 ? 1 : 0;
}

void ButtonEventLocked(WqWidget b, const XEvent& ev) {
  switch (ev.type) {
    case Expose:
      if (ev.xexpose.count == 0) PaintWidgetLocked(b);
      break;
    case ButtonPress:
      NoteButtonPress(ev);
      if (b->flags & WQ_WIDGET_INSENSITIVE) break;
      b->priv->armed = true;
      PaintWidgetLocked(b);
      break;
    case ButtonRelease: {
      if (!b->priv->armed) break;
      b->priv->armed = false;
      PaintWidgetLocked(b);
      const bool inside = ev.xbutton.x >= 0 && ev.xbutton.y >= 0 && ev.xbutton.x < b->width &&
                          ev.xbutton.y < b->height;
      if (inside) QueueCallbackLocked(b);
      break;
    }
    default:
      break;
  }
}

void RouteLocked(XEvent& ev) {
  Layer& layer = L();
  if (PopupEventLocked(ev) || MenuEventLocked(ev)) return;
  // Another client's window too: an incremental answer goes there.
  if (IncrPropertyLocked(ev)) return;
  auto it = layer.owners.find(ev.xany.window);
  if (it == layer.owners.end()) return;
  const Owner owner = it->second;
  HostWindow* w = FindWindowLocked(owner.hostWindow);
  switch (owner.role) {
    case WinRole::kFrame:
      if (w && owner.widget == w->frame) FrameEventLocked(*w, ev);
      return;
    case WinRole::kScrollbar:
      if (w) ScrollEventLocked(*w, owner.widget, ev);
      return;
    case WinRole::kStatus:
      if (w && ev.type == Expose && ev.xexpose.count == 0) DrawStatusLocked(*w);
      return;
    case WinRole::kButton:
      ButtonEventLocked(owner.widget, ev);
      return;
    case WinRole::kArea:
      return;
    case WinRole::kMenuBar:
      if (w) MenuBarEventLocked(*w, ev);
      return;
    case WinRole::kWork:
      if (SelectionEventLocked(ev) || PopupAskLocked(ev, owner)) return;
      [[fallthrough]];
    case WinRole::kTaskWindow:
      // A key goes to the part of the window under the pointer: F10 opens the
      // menu bar from the task's own windows too.
      if (w && ev.type == KeyPress && MenuKeyLocked(*w, ev)) return;
      if (ev.type == ButtonPress) NoteButtonPress(ev);
      if (ev.type == ButtonRelease) TimeOfButtonRelease = static_cast<uint32_t>(ev.xbutton.time);
      SendToTask(owner.task, ev);
      return;
  }
}

// The mark of a reader sync (hosttest::SyncXEvents): a client message to
// the host's own window, numbered; once the reader meets it, every event the
// server made before it has been routed.
struct SyncMark {
  std::mutex mu;
  std::condition_variable met;
  uint64_t sent = 0, seen = 0;
  Atom atom = 0;
};

SyncMark& Mark() {
  static SyncMark* mark = new SyncMark();  // never destroyed: the reader may outlive main
  return *mark;
}

bool SyncMarkEvent(const XEvent& ev) {
  SyncMark& m = Mark();
  if (ev.type != ClientMessage || m.atom == 0 || ev.xclient.message_type != m.atom) return false;
  {
    std::lock_guard<std::mutex> guard(m.mu);
    m.seen = static_cast<uint64_t>(ev.xclient.data.l[0]);
  }
  m.met.notify_all();
  return true;
}

void Read() {
  Display* d = Dpy;
  pollfd fd{ConnectionNumber(d), POLLIN, 0};
  for (;;) {
    // A short timeout: another thread's round trip may have read our events
    // off the socket into Xlib's queue without waking the poll.
    poll(&fd, 1, 10);
    while (XPending(d) > 0) {
      XEvent ev;
      XNextEvent(d, &ev);
      if (SyncMarkEvent(ev)) continue;
      Layer& layer = L();
      Guard guard(layer.mu);
      RouteLocked(ev);
      ++layer.routedEvents;
    }
    Layer& layer = L();
    Guard guard(layer.mu);
    IncrTimeoutsLocked();
  }
}

}  // namespace

bool AskTaskWindowClose(TaskId owner) {
  Layer& layer = L();
  Guard guard(layer.mu);
  for (auto& [id, w] : layer.windows) {
    if (w->owner != owner || (w->desc.flags & TM_DESC_PREVIEW)) continue;
    if (!MenuCloseLocked(*w)) MoxSendIpcRequest(owner, kCloseRequest, 0, nullptr);
    return true;
  }
  return false;
}

void StartEventReader() {
  Mark().atom = XInternAtom(Dpy, "WQ_HOST_EVENT_SYNC", False);
  std::thread(Read).detach();
}

}  // namespace host::x11

namespace hosttest {

HOST_API bool SyncXEvents(int timeoutMs) {
  using namespace host::x11;
  Display* d = Dpy;
  SyncMark& m = Mark();
  if (!d || m.atom == 0 || HostWin == 0) return false;
  uint64_t number = 0;
  {
    std::lock_guard<std::mutex> guard(m.mu);
    number = ++m.sent;
  }
  // The host's requests go out first, so what they cause comes before the mark.
  XSync(d, False);
  XEvent ev{};
  ev.xclient.type = ClientMessage;
  ev.xclient.window = HostWin;
  ev.xclient.message_type = m.atom;
  ev.xclient.format = 32;
  ev.xclient.data.l[0] = static_cast<long>(number);
  XSendEvent(d, HostWin, False, NoEventMask, &ev);
  XSync(d, False);
  std::unique_lock<std::mutex> lock(m.mu);
  return m.met.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                        [&] { return m.seen >= number; });
}

HOST_API size_t RoutedXEvents() {
  using namespace host::x11;
  Layer& layer = L();
  Guard guard(layer.mu);
  return layer.routedEvents;
}

}  // namespace hosttest
