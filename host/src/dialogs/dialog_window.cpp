// A dialog box as an X window of the host's X layer: a top-level window of
// the calling task (dialog_paint.cpp lays it out and draws it). The task
// waits for the window's events in its message wait: Tab and Shift+Tab move
// the focus, Return presses the default button, Escape cancels, Space or a
// click presses a button or flips a toggle, Left and Right step a choice, a
// pixmap row or a scale, and keys typed go into the focused field (in an
// edit box Return, the arrows, Home and End are the box's). A change
// runs the control's callback, and the window shows what the callback left.
//
// A box that accepts pokes registers its task as a dialog of the window of
// the sheet its macro works on while it is shown: a poke becomes the value
// of the box's poke controls and runs their callbacks. A box that remains
// (DB_WINDOW_REMAIN@) keeps its window after a button other than the cancel
// button ended it, so that the next DB_DISPLAY@ goes on in the same window;
// it goes with DB_CLOSE@, when the box is cancelled or when its task ends.
#include "dialog_window.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "../internal/host_windows.h"
#include "../internal/message_macros.h"
#include "../internal/task_hooks.h"
#include "../interpreter/macro_sheets.h"
#include "dialog_display.h"
#include "dialog_paint.h"
#include "dialog_resources.h"
#include "edit_box.h"
#include "host/notices.h"
#include "host/tasks.h"
#include "host/testing/dialogs_testing.h"
#include "host/x11.h"
#include "table_control.h"

namespace host::dialogs {
namespace {

constexpr size_t kKeptPokes = 64;

// Painted windows, for the tests' waits.
std::mutex gPaintMu;
std::condition_variable gPainted;
uint64_t gPaints = 0;
unsigned long gLastWindow = 0;

// The host window of the sheet the calling task's macros work on, 0 for none.
int16_t SheetWindow() {
  const int32_t sheet = host::interp::MacroSheetOf(DezoMyPid());
  const TaskId task = sheet != 0 ? DezoPidFromUID(sheet) : 0;
  return task != 0 ? host::FirstHostWindowOf(task) : 0;
}

class Window_;

// The box whose loop runs on this thread (its task's), innermost.
thread_local Window_* t_running = nullptr;

struct Running {
  explicit Running(Window_* w) : saved(t_running) { t_running = w; }
  ~Running() { t_running = saved; }
  Window_* saved;
};

class Window_ {
 public:
  Window_(Display* d, int32_t id) : d_(d), id_(id), owner_(DezoMyPid()) {}
  ~Window_() {
    painter_.reset();
    if (icon_) XFreePixmap(d_, icon_);
    if (w_) WqDestroyWindow(d_, w_, -1);
    if (ownFont_) XFreeFont(d_, font_);
    XFlush(d_);
    if (registered_ && DezoMyPid() == owner_) TmUnregisterDialog();
  }

  TaskId owner() const { return owner_; }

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
    layout_ = LayOut(box_, font_);
    const int screen = DefaultScreen(d_);
    XSetWindowAttributes a{};
    a.background_pixel = WhitePixel(d_, screen);
    a.event_mask =
        ExposureMask | KeyPressMask | ButtonPressMask | StructureNotifyMask | FocusChangeMask;
    w_ = WqCrtWindow(d_, RootWindow(d_, screen), 200, 150, static_cast<unsigned>(layout_.width),
                     static_cast<unsigned>(layout_.height), 1, 0, InputOutput, nullptr,
                     CWBackPixel | CWEventMask, &a);
    if (!w_) return false;
    XStoreName(d_, w_, box_.title.c_str());
    ShowIcon();
    Atom del = XInternAtom(d_, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(d_, w_, &del, 1);
    painter_ = std::make_unique<BoxPainter>(d_, w_, font_);
    WqMapWindow(d_, w_);
    XFlush(d_);
    for (size_t i = 0; i < layout_.slots.size(); ++i)
      if (Focusable(box_.controls[layout_.slots[i].control])) {
        focus_ = static_cast<int>(i);
        break;
      }
    return true;
  }

  // Shows what a macro changed while the box waits (a message's macro).
  void Refresh() {
    Sync();
    Paint();
  }

  // Runs until a button ends the box; false when it was cancelled. A window
  // that stayed since the last run first shows what the macro changed, and
  // takes the keyboard back (a box it opened meanwhile had it).
  bool Run(std::string* exit) {
    if (runs_++ > 0) {
      XRaiseWindow(d_, w_);
      XSetInputFocus(d_, w_, RevertToParent, CurrentTime);
      Sync();
      Paint();
    }
    if (box_.acceptPokes && !registered_) registered_ = TmRegisterDialog(SheetWindow()) == 0;
    Running running(this);
    for (;;) {
      void* data = nullptr;
      int32_t length = 0, type = 0;
      if (WqTimedGetMessage(-1, &data, &length, &type, nullptr, nullptr) != 0) return false;
      if (type == WQ_MSG_DIALOG_POKE) {
        TakePoke(data, length);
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
        case ButtonPress: {
          int picture = -1;
          if (int hit = HitSlot(box_, layout_, ev.xbutton.x, ev.xbutton.y, &picture); hit >= 0) {
            focus_ = hit;
            if (picture >= 0) Choose(picture);
            if (Control& c = C(hit); c.kind == ControlKind::kTable && !c.grayed) {
              XRectangle r = layout_.slots[static_cast<size_t>(hit)].r;
              r.x = static_cast<short>(r.x + ValueColumn());
              const int32_t row = TableRowAt(c, font_, r, ev.xbutton.y);
              if (row >= 0) {
                if (c.multiSelect && (ev.xbutton.state & ControlMask))
                  ToggleTableRow(c, row);
                else
                  ChooseTableRow(c, row);
                Store(c);
              }
            }
            if (Act(exit)) return Ended(*exit);
            Paint();
          }
          break;
        }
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
  Control& C(int slot) { return box_.controls[layout_.slots[static_cast<size_t>(slot)].control]; }

  bool Ended(const std::string& exit) {
    const Control* c = FindControl(box_, exit);
    return c && !c->isCancel;
  }

  // Takes the box as it is now (a callback or the macro may have changed
  // it), keeping the focus on the same control.
  void Sync() {
    auto box = CopyOfDialog(id_);
    if (!box) return;
    const std::string focused = focus_ >= 0 ? C(focus_).name : "";
    const Dialog before = box_;
    box_ = *box;
    if (box_.title != before.title) XStoreName(d_, w_, box_.title.c_str());
    if (box_.icon != before.icon || box_.iconTitle != before.iconTitle) ShowIcon();
    const BoxLayout layout = LayOut(box_, font_);
    if (layout.width != layout_.width || layout.height != layout_.height)
      XResizeWindow(d_, w_, static_cast<unsigned>(layout.width),
                    static_cast<unsigned>(layout.height));
    layout_ = layout;
    focus_ = -1;
    for (size_t i = 0; i < layout_.slots.size(); ++i)
      if (box_.controls[layout_.slots[i].control].name == focused) focus_ = static_cast<int>(i);
  }

  // The icon title (the box's title when it has none) and the icon's bitmap.
  void ShowIcon() {
    XSetIconName(d_, w_, (box_.iconTitle.empty() ? box_.title : box_.iconTitle).c_str());
    if (icon_) XFreePixmap(d_, icon_);
    icon_ = 0;
    const std::string path = box_.icon.empty() ? "" : ResourceFile(box_.icon, ".xbm");
    unsigned width = 0, height = 0;
    int hotX = 0, hotY = 0;
    if (!path.empty() && XReadBitmapFile(d_, w_, path.c_str(), &width, &height, &icon_, &hotX,
                                         &hotY) != BitmapSuccess)
      icon_ = 0;
    XWMHints hints{};
    hints.flags = icon_ ? IconPixmapHint : 0;
    hints.icon_pixmap = icon_;
    XSetWMHints(d_, w_, &hints);
  }

  void Paint() {
    painter_->Paint(box_, layout_, focus_);
    XSync(d_, False);
    std::lock_guard<std::mutex> guard(gPaintMu);
    ++gPaints;
    gLastWindow = w_;
    gPainted.notify_all();
  }

  // A poke: {TmDialogPoke, text, null}. Kept for DB_GET_POKE@ and given to
  // the poke controls when the box accepts pokes; otherwise dropped.
  void TakePoke(const void* data, int32_t length) {
    TmDialogPoke head{};
    if (!data || length < static_cast<int32_t>(sizeof head)) return;
    std::memcpy(&head, data, sizeof head);
    if (head.textLength < 0 || head.textLength > length - static_cast<int32_t>(sizeof head)) return;
    const std::string text(static_cast<const char*>(data) + sizeof head,
                           static_cast<size_t>(head.textLength));
    WqMessageAbsorbed();
    std::vector<std::string> callbacks;
    bool taken = false;
    WithDialog(id_, [&](Dialog& box) {
      if (!box.acceptPokes) return;
      taken = true;
      if (box.pokes.size() >= kKeptPokes) box.pokes.erase(box.pokes.begin());
      box.pokes.push_back({head.code, text});
      for (Control& c : box.controls)
        if (IsPokeControl(c)) {
          c.value = text;
          callbacks.push_back(c.callback);
        }
    });
    if (!taken) return;
    for (const std::string& callback : callbacks) RunControlCallback(id_, callback);
    Sync();
    Paint();
  }

  // The value goes to the live box, its callback runs, and the window takes
  // what the callback changed.
  void Store(const Control& c) {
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
        callback = lc->callback;
      }
    });
    RunControlCallback(id_, callback);
    Sync();
  }

  // An edit box's cursor moved: the live box keeps it (no callback runs).
  void KeepCursor(const Control& c) {
    WithDialog(id_, [&](Dialog& live) {
      if (Control* lc = FindControl(live, c.name)) {
        lc->cursor = c.cursor;
        lc->selStart = c.selStart;
        lc->selEnd = c.selEnd;
      }
    });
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

  void Choose(int at) {
    Control& c = C(focus_);
    if (c.grayed || std::to_string(at) == c.value) return;
    c.value = std::to_string(at);
    Store(c);
  }

  void Step(int by) {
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

  // 1 ended by a button, -1 cancelled, 0 go on.
  int Key(XKeyEvent& key, std::string* exit) {
    char text[16] = {};
    KeySym sym = NoSymbol;
    const int n = XLookupString(&key, text, sizeof text - 1, &sym, nullptr);
    const int count = static_cast<int>(layout_.slots.size());
    if (focus_ >= 0 && C(focus_).kind == ControlKind::kTable && !C(focus_).grayed &&
        TableKey(C(focus_), sym)) {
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
    if (sym == XK_space) return Act(exit) ? 1 : 0;
    return 0;
  }

  Display* d_;
  int32_t id_;
  TaskId owner_;
  Dialog box_;
  XFontStruct* font_ = nullptr;
  bool ownFont_ = false;
  ::Window w_ = 0;
  Pixmap icon_ = 0;
  std::unique_ptr<BoxPainter> painter_;
  BoxLayout layout_;
  int focus_ = -1;
  int runs_ = 0;
  bool registered_ = false;
};

// The windows of boxes that remain, by box id.
std::mutex gKeptMu;
std::map<int32_t, std::unique_ptr<Window_>> gKept;

std::unique_ptr<Window_> TakeKept(int32_t id) {
  std::lock_guard<std::mutex> guard(gKeptMu);
  auto it = gKept.find(id);
  if (it == gKept.end()) return nullptr;
  std::unique_ptr<Window_> w = std::move(it->second);
  gKept.erase(it);
  return w;
}

void DropTaskWindows(TaskId task) {
  std::vector<std::unique_ptr<Window_>> gone;
  {
    std::lock_guard<std::mutex> guard(gKeptMu);
    for (auto it = gKept.begin(); it != gKept.end();)
      if (it->second->owner() == task) {
        gone.push_back(std::move(it->second));
        it = gKept.erase(it);
      } else {
        ++it;
      }
  }
}

void RefreshRunning() {
  if (t_running) t_running->Refresh();
}

struct Registration {
  Registration() {
    host::RegisterTaskEndHook(&DropTaskWindows);
    host::SetMessageMacroDoneHook(&RefreshRunning);
  }
} gRegistration;

}  // namespace

bool RunDialogWindow(int32_t id, std::string* exit, bool* cancelled) {
  Display* d = WqXOpenDisplay();
  if (!d || WqInTask() == 0) return false;
  std::unique_ptr<Window_> window = TakeKept(id);
  if (!window) {
    window = std::make_unique<Window_>(d, id);
    if (!window->Open()) return false;
  }
  exit->clear();
  const bool ended = window->Run(exit);
  *cancelled = !ended;
  if (!ended) exit->clear();
  auto box = CopyOfDialog(id);
  if (ended && box && box->modeless) {
    std::lock_guard<std::mutex> guard(gKeptMu);
    gKept[id] = std::move(window);
  }
  return true;
}

void CloseDialogWindow(int32_t id) { TakeKept(id).reset(); }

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
