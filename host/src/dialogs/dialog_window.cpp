// A dialog box as an X window of the host's X layer: a top-level window of
// the calling task, its controls laid out one to a row (the buttons in a row
// at the bottom), drawn in the dialog font. The task waits for the window's
// events in its message wait: Tab and Shift+Tab move the focus, Return
// presses the default button, Escape cancels, Space or a click presses a
// button or flips a toggle, Left and Right step a choice or a scale, and
// keys typed go into the focused field. A change runs the control's
// callback; pokes that reach the task meanwhile are kept for the box.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "dialog_display.h"
#include "dialog_window.h"
#include "host/notices.h"
#include "host/tasks.h"
#include "host/testing/dialogs_testing.h"
#include "host/x11.h"

namespace host::dialogs {
namespace {

constexpr int kMargin = 12;
constexpr int kMinWidth = 320;
constexpr int kButtonWidth = 90;

// Painted windows, for the tests' waits.
std::mutex gPaintMu;
std::condition_variable gPainted;
uint64_t gPaints = 0;
unsigned long gLastWindow = 0;

bool Focusable(ControlKind k) {
  return k != ControlKind::kLabel && k != ControlKind::kPanel && k != ControlKind::kPixmaps;
}

struct Slot {
  size_t control;
  XRectangle r;
};

class Window_ {
 public:
  Window_(Display* d, int32_t id) : d_(d), id_(id) {}
  ~Window_() {
    if (gc_) XFreeGC(d_, gc_);
    if (w_) WqDestroyWindow(d_, w_, -1);
    if (ownFont_) XFreeFont(d_, font_);
    XFlush(d_);
  }

  bool Open() {
    auto box = CopyOfDialog(id_);
    if (!box) return false;
    box_ = *box;
    font_ = WqDlgMainFont;
    if (!font_) {
      font_ = XLoadQueryFont(d_, "fixed");
      ownFont_ = font_ != nullptr;
    }
    if (!font_) return false;
    Layout();
    const int screen = DefaultScreen(d_);
    XSetWindowAttributes a{};
    a.background_pixel = WhitePixel(d_, screen);
    a.event_mask =
        ExposureMask | KeyPressMask | ButtonPressMask | StructureNotifyMask | FocusChangeMask;
    w_ = WqCrtWindow(d_, RootWindow(d_, screen), 200, 150, static_cast<unsigned>(width_),
                     static_cast<unsigned>(height_), 1, 0, InputOutput, nullptr,
                     CWBackPixel | CWEventMask, &a);
    if (!w_) return false;
    XStoreName(d_, w_, box_.title.c_str());
    Atom del = XInternAtom(d_, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(d_, w_, &del, 1);
    gc_ = XCreateGC(d_, w_, 0, nullptr);
    XSetFont(d_, gc_, font_->fid);
    WqMapWindow(d_, w_);
    XFlush(d_);
    for (size_t i = 0; i < slots_.size(); ++i)
      if (Focusable(box_.controls[slots_[i].control].kind)) {
        focus_ = static_cast<int>(i);
        break;
      }
    return true;
  }

  // Runs until a button ends the box; false when it was cancelled.
  bool Run(std::string* exit) {
    for (;;) {
      void* data = nullptr;
      int32_t length = 0, type = 0;
      if (WqTimedGetMessage(-1, &data, &length, &type, nullptr, nullptr) != 0) return false;
      if (type == WQ_MSG_DIALOG_POKE && data && length > 0) {
        const std::string poke(static_cast<const char*>(data), static_cast<size_t>(length));
        WithDialog(id_, [&](Dialog& box) {
          if (box.acceptPokes) box.pokes.push_back(poke);
        });
        continue;
      }
      if (type != WQ_MSG_X_EVENT || length < static_cast<int32_t>(sizeof(XEvent))) continue;
      XEvent ev = *static_cast<const XEvent*>(data);
      WqMessageAbsorbed();
      if (ev.xany.window != w_) continue;
      switch (ev.type) {
        case MapNotify:
          XSetInputFocus(d_, w_, RevertToParent, CurrentTime);
          break;
        case Expose:
          if (ev.xexpose.count == 0) Paint();
          break;
        case ClientMessage:
          return false;
        case ButtonPress:
          if (int hit = Hit(ev.xbutton.x, ev.xbutton.y); hit >= 0) {
            focus_ = hit;
            if (Act(exit)) return Ended(*exit);
            Paint();
          }
          break;
        case KeyPress:
          if (int r = Key(ev.xkey, exit); r != 0) return r > 0 && Ended(*exit);
          Paint();
          break;
        default:
          break;
      }
    }
  }

 private:
  Control& C(int slot) { return box_.controls[slots_[static_cast<size_t>(slot)].control]; }

  bool Ended(const std::string& exit) {
    const Control* c = FindControl(box_, exit);
    return c && !c->isCancel;
  }

  int TextWidth(const std::string& s) const {
    return XTextWidth(font_, s.data(), static_cast<int>(s.size()));
  }

  void Layout() {
    const int line = font_->ascent + font_->descent + 10;
    width_ = kMinWidth;
    int y = kMargin;
    std::vector<size_t> buttons;
    for (size_t i = 0; i < box_.controls.size(); ++i) {
      const Control& c = box_.controls[i];
      if (c.kind == ControlKind::kButton) {
        buttons.push_back(i);
        continue;
      }
      width_ = std::max(width_, TextWidth(c.label) + 200);
      slots_.push_back({i,
                        {static_cast<short>(kMargin), static_cast<short>(y), 0,
                         static_cast<unsigned short>(line)}});
      y += line + 4;
    }
    width_ = std::max(width_, static_cast<int>(buttons.size()) * (kButtonWidth + 8) + 2 * kMargin);
    for (Slot& s : slots_) s.r.width = static_cast<unsigned short>(width_ - 2 * kMargin);
    y += 6;
    int x = width_ - kMargin - static_cast<int>(buttons.size()) * (kButtonWidth + 8) + 8;
    for (size_t i : buttons) {
      slots_.push_back({i,
                        {static_cast<short>(x), static_cast<short>(y), kButtonWidth,
                         static_cast<unsigned short>(line)}});
      x += kButtonWidth + 8;
    }
    height_ = y + line + kMargin;
  }

  void Text(int x, int y, const std::string& s) {
    XDrawString(d_, w_, gc_, x, y + font_->ascent + 5, s.data(), static_cast<int>(s.size()));
  }

  std::string Shown(const Control& c) const {
    switch (c.kind) {
      case ControlKind::kField:
        return c.value;
      case ControlKind::kNoEcho:
        return std::string(c.value.size(), '*');
      case ControlKind::kToggle:
        return c.value == "0" || c.value.empty() ? "[ ]" : "[x]";
      case ControlKind::kScale:
        return c.value;
      case ControlKind::kRadio:
      case ControlKind::kOptions:
      case ControlKind::kList: {
        const size_t at = static_cast<size_t>(std::max(0, std::atoi(c.value.c_str())));
        return at < c.strings.size() ? "< " + c.strings[at] + " >" : "";
      }
      default:
        return "";
    }
  }

  void Paint() {
    const int screen = DefaultScreen(d_);
    XClearWindow(d_, w_);
    for (size_t i = 0; i < slots_.size(); ++i) {
      const Control& c = box_.controls[slots_[i].control];
      const XRectangle& r = slots_[i].r;
      XSetForeground(d_, gc_, c.grayed ? 0x808080 : BlackPixel(d_, screen));
      if (c.kind == ControlKind::kButton) {
        XDrawRectangle(d_, w_, gc_, r.x, r.y, r.width, r.height);
        if (c.isDefault) XDrawRectangle(d_, w_, gc_, r.x + 2, r.y + 2, r.width - 4, r.height - 4);
        Text(r.x + (r.width - TextWidth(c.label)) / 2, r.y, c.label);
      } else if (c.kind == ControlKind::kToggle) {
        Text(r.x, r.y, Shown(c) + " " + c.label);
      } else {
        Text(r.x, r.y, c.label);
        const std::string value = Shown(c);
        if (Focusable(c.kind))
          XDrawRectangle(d_, w_, gc_, r.x + 150, r.y, r.width - 150, r.height - 2);
        Text(r.x + 156, r.y, value);
      }
      if (static_cast<int>(i) == focus_)
        XDrawRectangle(d_, w_, gc_, r.x - 3, r.y - 2, r.width + 6, r.height + 3);
    }
    XSync(d_, False);
    std::lock_guard<std::mutex> guard(gPaintMu);
    ++gPaints;
    gLastWindow = w_;
    gPainted.notify_all();
  }

  int Hit(int x, int y) const {
    for (size_t i = 0; i < slots_.size(); ++i) {
      const XRectangle& r = slots_[i].r;
      if (x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height &&
          Focusable(box_.controls[slots_[i].control].kind))
        return static_cast<int>(i);
    }
    return -1;
  }

  void Store(Control& c) {
    const std::string name = c.name, value = c.value;
    std::string callback;
    WithDialog(id_, [&](Dialog& live) {
      if (Control* lc = FindControl(live, name)) {
        lc->value = value;
        callback = lc->callback;
      }
    });
    RunControlCallback(id_, callback);
  }

  // Presses or flips the focused control; true when a button ends the box.
  bool Act(std::string* exit) {
    if (focus_ < 0) return false;
    Control& c = C(focus_);
    if (c.grayed) return false;
    if (c.kind == ControlKind::kButton) {
      *exit = c.name;
      return true;
    }
    if (c.kind == ControlKind::kToggle) {
      c.value = c.value == "0" || c.value.empty() ? "1" : "0";
      Store(c);
    }
    return false;
  }

  void Step(int by) {
    Control& c = C(focus_);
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

  // 1 ended by a button, -1 cancelled, 0 go on.
  int Key(XKeyEvent& key, std::string* exit) {
    char text[16] = {};
    KeySym sym = NoSymbol;
    const int n = XLookupString(&key, text, sizeof text - 1, &sym, nullptr);
    const int count = static_cast<int>(slots_.size());
    switch (sym) {
      case XK_Escape:
        for (const Control& c : box_.controls)
          if (c.isCancel) *exit = c.name;
        return -1;
      case XK_Return:
      case XK_KP_Enter:
        if (focus_ >= 0 && C(focus_).kind == ControlKind::kButton) return Act(exit) ? 1 : 0;
        for (const Control& c : box_.controls)
          if (c.isDefault && !c.grayed) {
            *exit = c.name;
            return 1;
          }
        return 0;
      case XK_Tab:
      case XK_ISO_Left_Tab: {
        const int step = (key.state & ShiftMask) || sym == XK_ISO_Left_Tab ? count - 1 : 1;
        for (int k = 0, at = focus_; k < count; ++k) {
          at = (at + step) % count;
          if (Focusable(C(at).kind)) {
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
    if (sym == XK_space) return Act(exit) ? 1 : 0;
    return 0;
  }

  Display* d_;
  int32_t id_;
  Dialog box_;
  XFontStruct* font_ = nullptr;
  bool ownFont_ = false;
  ::Window w_ = 0;
  GC gc_ = nullptr;
  std::vector<Slot> slots_;
  int width_ = 0, height_ = 0;
  int focus_ = -1;
};

}  // namespace

bool RunDialogWindow(int32_t id, std::string* exit, bool* cancelled) {
  Display* d = WqXOpenDisplay();
  if (!d || WqInTask() == 0) return false;
  Window_ window(d, id);
  if (!window.Open()) return false;
  exit->clear();
  const bool ended = window.Run(exit);
  *cancelled = !ended;
  if (!ended) exit->clear();
  return true;
}

}  // namespace host::dialogs

namespace hosttest {

unsigned long WaitForDialogPaint(uint64_t after, int timeoutMs) {
  // A task waits in the host's delays, so that the task showing the box runs.
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  std::unique_lock<std::mutex> lock(host::dialogs::gPaintMu);
  while (host::dialogs::gPaints <= after && std::chrono::steady_clock::now() < until) {
    if (WqInTask() != 0) {
      lock.unlock();
      WqDelay(10);
      lock.lock();
    } else {
      host::dialogs::gPainted.wait_until(lock, until);
    }
  }
  return host::dialogs::gPaints > after ? host::dialogs::gLastWindow : 0;
}

uint64_t DialogPaints() {
  std::lock_guard<std::mutex> lock(host::dialogs::gPaintMu);
  return host::dialogs::gPaints;
}

}  // namespace hosttest
