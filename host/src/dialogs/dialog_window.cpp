// A dialog box as an X window of the host's X layer: a top-level window of
// the calling task (dialog_paint.cpp lays it out and draws it). The task
// waits for the window's events in its message wait: Tab and Shift+Tab move
// the focus, Return presses the default button, Escape cancels, Space or a
// click presses a button or flips a toggle, Left and Right step a choice, a
// pixmap row or a scale, and keys typed go into the focused field (in an
// edit box Return, the arrows, Home and End are the box's), within what
// the control takes (DB_CTRL_LENGTH@, DB_CTRL_VALID_CHARS@: else the bell).
// A change runs the control's callback, and the window shows what the
// callback left. A right click on a control that has a menu
// (DB_CTRL_RIGHT_MOUSE_MENU@), or Shift+F10 on the focused one, pops the
// menu up: Up, Down and Return or a click choose an item, whose macro runs;
// Escape or a click elsewhere puts it away.
//
// A box that accepts pokes registers its task as a dialog of the window of
// the sheet its macro works on while it is shown: a poke becomes the value
// of the box's poke controls and runs their callbacks. Between the displays
// of a box that remains its pokes come as a host message, which whatever wait
// the task is in hands to the box: they are taken at its next display, in
// their order. A message the box's loop does not act on (an event of the
// sheet's window when the sheet's own task shows the box, a poke while a box
// that takes none shows) goes back to the task's queue when the display ends,
// ahead of anything newer, as its own loop would have had it. A box that remains
// (DB_WINDOW_REMAIN@) keeps its window after a button other than the cancel
// button ended it, so that the next DB_DISPLAY@ goes on in the same window;
// it goes with DB_CLOSE@, when the box is cancelled or when its task ends.
// DB_CLOSE@ of a box whose display runs, from any task, ends that display
// as cancelled in the task that shows it.
// A box shown without waiting (DB_DISPLAY_ONLY@) keeps its window the same
// way and is repainted while its task waits in another box.
//
// The kept window of an ownerless box (DB_OWNERLESS@) outlives its task: when
// the task ends, a task of the host's own takes the window over and serves
// it as the box's loop would, so it repaints and its controls work. With no
// macro left to act on how it ended, a button, Return, Escape or the window
// manager's close takes the window down (the box stays for DB_CLOSE@ and
// for reading its values); a change that would end a display and a menu
// item, whose macro the box's own loop would run, end nothing. DB_CLOSE@
// from any task takes the window down too.
//
// A menu bar opens by a click on a title or by F10 and has the keyboard
// while a menu is open; an item chosen ends the display with its macro as
// the exit. A box of variable size tells its resize macro the size the user
// gave its window, and one with a parent box is shown over the parent's
// window, transient for it.
#include "dialog_window.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "../internal/dialog_poke_route.h"
#include "../internal/host_messages.h"
#include "../internal/host_windows.h"
#include "../internal/message_macros.h"
#include "../internal/task_hooks.h"
#include "../interpreter/macro_sheets.h"
#include "dialog_display.h"
#include "dialog_paint.h"
#include "dialog_resources.h"
#include "edit_box.h"
#include "host/notices.h"
#include "host/prefs.h"
#include "host/tasks.h"
#include "host/testing/dialogs_testing.h"
#include "host/x11.h"
#include "table_control.h"
#include "tree_control.h"

namespace host::dialogs {
namespace {

constexpr size_t kKeptPokes = 64;
// DB_CLOSE@ of a box whose display runs (in its own task or another): the
// box's id, to the task that shows it, whose loop ends the display.
constexpr int32_t kCloseShownMessage = -211;
// A poke for a box of the task that remains between its displays (host message).
constexpr int32_t kKeptPokeMessage = -212;

struct PokeText {
  int32_t code = 0;
  std::string text;
};

void KeepForReading(Dialog& box, const PokeText& poke) {
  if (box.pokes.size() >= kKeptPokes) box.pokes.erase(box.pokes.begin());
  box.pokes.push_back({poke.code, poke.text});
}

// The poke of a message body {TmDialogPoke, text, null}; false for a damaged one.
bool ReadPoke(const void* data, int32_t length, PokeText* out) {
  TmDialogPoke head{};
  if (!data || length < static_cast<int32_t>(sizeof head)) return false;
  std::memcpy(&head, data, sizeof head);
  if (head.textLength < 0 || head.textLength > length - static_cast<int32_t>(sizeof head))
    return false;
  out->code = head.code;
  out->text.assign(static_cast<const char*>(data) + sizeof head,
                   static_cast<size_t>(head.textLength));
  return true;
}

// Painted windows, for the tests' waits.
std::mutex gPaintMu;
std::condition_variable gPainted;
uint64_t gPaints = 0;
unsigned long gLastWindow = 0;
std::map<unsigned long, uint64_t> gPaintsOf;

// The dialog font of the preferences: "wqDialogMainFont" the family,
// "wqDialogMainFontSize" its pixel size, "wqDialogMainFontWeight" ("medium",
// "bold") and "wqDialogMainFontSlant" ("roman", "italic", "oblique"); null
// when none is set or no font matches, and the host's font is used.
XFontStruct* PreferredDialogFont(Display* d) {
  auto word = [](const char* key) {
    std::string out;
    for (const char* at = GetProfileByStr(key); at && *at; ++at)
      if (std::isalnum(static_cast<unsigned char>(*at)) || *at == ' ')
        out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(*at))));
    return out;
  };
  const std::string family = word("wqDialogMainFont"), weight = word("wqDialogMainFontWeight"),
                    slant = word("wqDialogMainFontSlant"), size = word("wqDialogMainFontSize");
  if (family.empty() && weight.empty() && slant.empty() && size.empty()) return nullptr;
  const int pixels = std::atoi(size.c_str());
  const std::string name =
      "-*-" + (family.empty() ? std::string("helvetica") : family) + "-" +
      (weight.empty() ? std::string("medium") : weight) + "-" +
      (slant.empty() ? std::string("r") : slant.substr(0, 1)) + "-normal--" +
      (pixels >= 6 && pixels <= 72 ? std::to_string(pixels) : std::string("12")) +
      "-*-*-*-*-*-iso8859-1";
  return XLoadQueryFont(d, name.c_str());
}

// The host window of the sheet the calling task's macros work on, 0 for none.
int16_t SheetWindow() {
  const int32_t sheet = host::interp::MacroSheetOf(DezoMyPid());
  const TaskId task = sheet != 0 ? DezoPidFromUID(sheet) : 0;
  return task != 0 ? host::FirstHostWindowOf(task) : 0;
}

class Window_;

// The windows of boxes now shown, by box id (for the builtins that reach a
// box's window from its id).
std::mutex gLiveMu;
std::map<int32_t, Window_*> gLive;

void RepaintKept(::Window w);
bool IsKeptWindow(::Window w);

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
    ClosePopup();
    {
      std::lock_guard<std::mutex> guard(gLiveMu);
      if (auto it = gLive.find(id_); it != gLive.end() && it->second == this) gLive.erase(it);
    }
    WithDialog(id_, [](Dialog& box) { box.focused.clear(); });
    painter_.reset();
    if (icon_) XFreePixmap(d_, icon_);
    if (w_) WqDestroyWindow(d_, w_, -1);
    if (ownFont_) XFreeFont(d_, font_);
    XFlush(d_);
    if (registered_ && DezoMyPid() == owner_) TmUnregisterDialog();
  }

  TaskId owner() const { return owner_; }
  ::Window window() const { return w_; }
  const std::string& how() const { return how_; }
  const std::vector<std::string>& menuChoice() const { return menuChoice_; }

  // The keeper task of an ownerless box takes the window over from the task
  // that ended: the window's events go to it, and pokes for the box too.
  void Adopt(TaskId keeper) {
    ClosePopup();
    drag_.slot = -1;
    registered_ = false;  // the ended task's registration went with it
    owner_ = keeper;
    kept_ = true;
    host::HandPlainWindowTo(w_, keeper);
    WithDialog(id_, [&](Dialog& box) { box.owner = keeper; });
  }

  // The keeper's loop: the window goes on as the box until a button,
  // Return, Escape, the window manager's close or DB_CLOSE@ ends it; how
  // it ended is the box's, as a display's end is.
  void Serve() {
    Refresh();  // an Expose may have gone to the task that ended
    for (;;) {
      std::string exit;
      const bool ended = Run(&exit);
      if (ended && (how_ == "change" || how_ == "menu")) continue;
      WithDialog(id_, [&](Dialog& box) {
        box.exitHow = how_.empty() ? (ended ? "button" : "escape") : how_;
        box.exitControl = ended ? exit : "";
        box.cancelled = !ended;
      });
      return;
    }
  }

  bool Open() {
    auto box = CopyOfDialog(id_);
    if (!box) return false;
    box_ = *box;
    font_ = PreferredDialogFont(d_);
    ownFont_ = font_ != nullptr;
    if (!font_) font_ = WqDlgMainFont;
    if (!font_) {
      font_ = XLoadQueryFont(d_, "fixed");
      ownFont_ = font_ != nullptr;
    }
    if (!font_) return false;
    layout_ = LayOut(box_, font_);
    const int screen = DefaultScreen(d_);
    XSetWindowAttributes a{};
    a.background_pixel = WhitePixel(d_, screen);
    a.event_mask = ExposureMask | KeyPressMask | ButtonPressMask | ButtonReleaseMask |
                   StructureNotifyMask | FocusChangeMask;
    int x = 200, y = 150;
    const ::Window parent = box_.parent != 0 ? DialogXWindow(box_.parent) : 0;
    if (parent) {
      ::Window child = 0;
      if (!XTranslateCoordinates(d_, parent, RootWindow(d_, screen), 30, 30, &x, &y, &child))
        x = 200, y = 150;
    }
    w_ = WqCrtWindow(d_, RootWindow(d_, screen), x, y, static_cast<unsigned>(layout_.width),
                     static_cast<unsigned>(layout_.height), 1, 0, InputOutput, nullptr,
                     CWBackPixel | CWEventMask, &a);
    if (!w_) return false;
    XStoreName(d_, w_, box_.title.c_str());
    if (parent) XSetTransientForHint(d_, w_, parent);
    SizeHints();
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
    if (!box_.keyFocus.empty()) FocusOn(box_.keyFocus);
    {
      std::lock_guard<std::mutex> guard(gLiveMu);
      gLive[id_] = this;
    }
    KeepSize(layout_.width, layout_.height);
    return true;
  }

  // Shown without a wait: painted once the server shows the window (a
  // second time, what the macro changed since).
  void ShowOnly() {
    if (runs_++ > 0) {
      XRaiseWindow(d_, w_);
      Refresh();
      return;
    }
    struct Match {
      ::Window w;
      static int Exposed(const void* body, int32_t length, void* arg) {
        if (length < static_cast<int32_t>(sizeof(XEvent))) return 0;
        const XEvent* ev = static_cast<const XEvent*>(body);
        return ev->type == Expose && ev->xany.window == static_cast<Match*>(arg)->w;
      }
    } match{w_};
    XSync(d_, False);
    for (int waited = 0; waited < 2000 && !WqPeekMessages(WQ_MSG_X_EVENT, &Match::Exposed, &match);
         waited += 10)
      WqDelay(10);
    Paint();
  }

  // Shows what a macro changed while the box waits (a message's macro).
  int32_t id() const { return id_; }

  void Refresh() {
    Sync();
    Paint();
  }

  // Runs until a button ends the box; false when it was cancelled. A window
  // that stayed since the last run first shows what the macro changed, and
  // takes the keyboard back (a box it opened meanwhile had it).
  bool Run(std::string* exit) {
    how_.clear();
    changed_.clear();
    menuChoice_.clear();
    menu_ = MenuState{};
    if (runs_++ > 0 && !kept_) {
      XRaiseWindow(d_, w_);
      XSetInputFocus(d_, w_, RevertToParent, CurrentTime);
      Sync();
      Paint();
    }
    if (box_.acceptPokes && !registered_ && !kept_)
      registered_ = TmRegisterDialog(SheetWindow()) == 0;
    if (registered_) host::SetDialogPokeType(owner_, WQ_MSG_DIALOG_POKE);
    Running running(this);
    HeldBack held;
    for (std::vector<PokeText> pending = TakePending(); const PokeText& p : pending)
      ApplyPoke(p, true);
    for (;;) {
      void* data = nullptr;
      int32_t length = 0, type = 0, sender = 0;
      if (WqTimedGetMessage(-1, &data, &length, &type, nullptr, &sender) != 0) return false;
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
        if (which != id_) continue;
        how_ = "close";
        return false;
      }
      if (type != WQ_MSG_X_EVENT || length < static_cast<int32_t>(sizeof(XEvent))) {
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
          if (ev.type == Expose && ev.xexpose.count == 0) RepaintKept(ev.xany.window);
        } else {
          held.Keep(type, data, length, sender);
        }
        continue;
      }
      WqMessageAbsorbed();
      switch (ev.type) {
        case MapNotify:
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
            focus_ = hit;
            if (picture >= 0) Choose(picture);
            if (Control& c = C(hit);
                c.kind == ControlKind::kTable && !c.grayed && c.resizableColumns) {
              const XRectangle& slot = layout_.slots[static_cast<size_t>(hit)].r;
              const int32_t column =
                  TableBorderAt(c, font_, slot, layout_.valueColumn, ev.xbutton.x, ev.xbutton.y);
              if (column >= 0) {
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

 private:
  Control& C(int slot) { return box_.controls[layout_.slots[static_cast<size_t>(slot)].control]; }

  bool Ended(const std::string& exit) {
    const Control* c = FindControl(box_, exit);
    if (c && c->isCancel) how_ = "escape";
    return c && !c->isCancel;
  }

  // The open menu's highlighted item ends the display with its macro, when
  // the live box still has it enabled; false (the menu closed) otherwise.
  bool Chosen(std::string* exit) {
    const MenuState state = menu_;
    menu_ = MenuState{};
    if (!state.open()) return false;
    const std::string title = box_.menuBar[static_cast<size_t>(state.menu)].title;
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

  // Moves the focus to the named control, when it takes it.
  void FocusOn(const std::string& name) {
    for (size_t i = 0; i < layout_.slots.size(); ++i)
      if (const Control& c = box_.controls[layout_.slots[i].control];
          c.name == name && Focusable(c))
        focus_ = static_cast<int>(i);
  }

  // The window manager's bounds: at least the controls' size; a box of
  // fixed size stays at it.
  void SizeHints() {
    XSizeHints hints{};
    hints.flags = PMinSize | (box_.resizable ? 0 : PMaxSize);
    hints.min_width = hints.max_width = layout_.width;
    hints.min_height = hints.max_height = layout_.height;
    if (box_.resizable) {
      const BoxLayout least = LayOut(
          [&] {
            Dialog fixed = box_;
            fixed.resizable = false;
            return fixed;
          }(),
          font_);
      hints.min_width = least.width;
      hints.min_height = least.height;
    }
    XSetWMNormalHints(d_, w_, &hints);
  }

  void KeepSize(int width, int height) {
    WithDialog(id_, [&](Dialog& live) {
      live.width = width;
      live.height = height;
    });
  }

  // The user gave the window another size: a box of variable size is laid
  // out to it and tells its resize macro.
  void Resized(int width, int height) {
    if (width == layout_.width && height == layout_.height) return;
    std::string macro;
    WithDialog(id_, [&](Dialog& live) {
      live.width = width;
      live.height = height;
      if (live.resizable) {
        live.varWidth = width;
        live.varHeight = height;
        macro = live.resizeMacro;
      }
    });
    if (!box_.resizable) return;
    if (!macro.empty()) RunControlCallback(id_, macro, {width, height});
    Sync();
    Paint();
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
    const bool resized = layout.width != layout_.width || layout.height != layout_.height;
    layout_ = layout;
    if (resized) {
      SizeHints();
      XResizeWindow(d_, w_, static_cast<unsigned>(layout.width),
                    static_cast<unsigned>(layout.height));
      KeepSize(layout.width, layout.height);
    }
    focus_ = -1;
    for (size_t i = 0; i < layout_.slots.size(); ++i)
      if (box_.controls[layout_.slots[i].control].name == focused) focus_ = static_cast<int>(i);
    if (box_.focusRequests != before.focusRequests) FocusOn(box_.keyFocus);
    // A menu changed under the open one closes it.
    if (menu_.open() && (static_cast<size_t>(menu_.menu) >= box_.menuBar.size() ||
                         box_.menuBar[static_cast<size_t>(menu_.menu)].items.size() !=
                             before.menuBar[static_cast<size_t>(menu_.menu)].items.size()))
      menu_ = MenuState{};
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
    const std::string focused = focus_ >= 0 ? C(focus_).name : "";
    if (focused != box_.focused) {
      box_.focused = focused;
      WithDialog(id_, [&](Dialog& live) { live.focused = focused; });
    }
    painter_->Paint(box_, layout_, focus_, menu_);
    XSync(d_, False);
    Painted(w_);
  }

  // Tells the tests' waits a window of the box was drawn.
  static void Painted(::Window w) {
    std::lock_guard<std::mutex> guard(gPaintMu);
    ++gPaints;
    gLastWindow = w;
    ++gPaintsOf[w];
    gPainted.notify_all();
  }

  // A poke, kept for DB_GET_POKE@ (unless it was when it came) and given to the poke controls
  // when the box accepts pokes; otherwise dropped.
  void ApplyPoke(const PokeText& poke, bool kept = false) {
    std::vector<std::string> callbacks;
    bool taken = false;
    WithDialog(id_, [&](Dialog& box) {
      if (!box.acceptPokes) return;
      taken = true;
      if (!kept) KeepForReading(box, poke);
      for (Control& c : box.controls)
        if (IsPokeControl(c)) {
          c.value = poke.text;
          callbacks.push_back(c.callback);
        }
    });
    if (!taken) return;
    for (const std::string& callback : callbacks) RunControlCallback(id_, callback);
    Sync();
    Paint();
  }

 public:
  // A poke that came while this box's display runs, by the host message of a remaining box.
  void PokedNow(const PokeText& poke) { ApplyPoke(poke); }
  // A poke that came between displays, for the next one (DB_GET_POKE@ has it at once).
  void KeepPoke(PokeText poke) {
    std::lock_guard<std::mutex> guard(pendingMu_);
    if (pending_.size() >= kKeptPokes) pending_.erase(pending_.begin());
    pending_.push_back(std::move(poke));
  }

 private:
  std::vector<PokeText> TakePending() {
    std::lock_guard<std::mutex> guard(pendingMu_);
    return std::exchange(pending_, {});
  }

  // Messages a display took but does not act on, back to the task's queue when it ends.
  class HeldBack {
   public:
    HeldBack() = default;
    HeldBack(const HeldBack&) = delete;
    HeldBack& operator=(const HeldBack&) = delete;
    ~HeldBack() { host::PutBackMessages(std::move(held_)); }
    void Keep(int32_t type, const void* data, int32_t length, int32_t sender) {
      host::HeldMessage m;
      m.type = type;
      if (data && length > 0) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        m.body.assign(bytes, bytes + length);
      }
      m.sender = sender;
      held_.push_back(std::move(m));
      WqMessageAbsorbed();
    }

   private:
    std::vector<host::HeldMessage> held_;
  };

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
        lc->columnWidths = typed.columnWidths;
        lc->currentColumn = typed.currentColumn;
        if (typed.kind == ControlKind::kTable && typed.editableCells) lc->rows = typed.rows;
        if (typed.kind == ControlKind::kTree) {
          lc->nodes = typed.nodes;
          lc->current = typed.current;
          lc->chosen = typed.chosen;
        }
        callback = lc->callback;
        KeepOneOn(live, typed.name);
        if (lc->returnOnChange) {
          changed_ = {lc->name, "change"};
        } else if (lc->pickDefault) {
          for (const Control& b : live.controls)
            if (b.kind == ControlKind::kButton && b.isDefault && !b.grayed && b.displayed)
              changed_ = {b.name, "return"};
        }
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

  // Whether typing the key's text keeps to what the control takes.
  static bool Fits(const Control& c, KeySym sym, const char* text, int n) {
    const bool edit = c.kind == ControlKind::kEditBox;
    if (!edit && c.kind != ControlKind::kField && c.kind != ControlKind::kNoEcho) return true;
    std::string typed;
    if (n > 0 && static_cast<unsigned char>(text[0]) >= 0x20 && text[0] != 0x7f)
      typed.assign(text, static_cast<size_t>(n));
    else if (edit && (sym == XK_Return || sym == XK_KP_Enter))
      typed.assign(1, '\n');
    if (typed.empty()) return true;
    if (!c.validChars.empty() && typed != "\n")
      for (char ch : typed)
        if (c.validChars.find(ch) == std::string::npos) return false;
    if (c.maxLength > 0) {
      size_t kept = c.value.size();
      if (edit && c.selEnd > c.selStart)
        kept -= std::min(kept, static_cast<size_t>(c.selEnd - c.selStart));
      if (kept + typed.size() > static_cast<size_t>(c.maxLength)) return false;
    }
    return true;
  }

  // Pops the menu of the slot's control up at the point of the screen; the
  // pointer is the menu's until it goes.
  void OpenPopup(int slot, int x, int y) {
    ClosePopup();
    const auto& items = C(slot).rightMenu;
    popup_.line = font_->ascent + font_->descent + 6;
    int width = 60;
    for (const auto& item : items)
      width = std::max(
          width, XTextWidth(font_, item.first.data(), static_cast<int>(item.first.size())) + 16);
    XSetWindowAttributes a{};
    a.background_pixel = WhitePixel(d_, DefaultScreen(d_));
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
    XGrabPointer(d_, popup_.w, False, ButtonPressMask | ButtonReleaseMask, GrabModeAsync,
                 GrabModeAsync, None, None, CurrentTime);
    XFlush(d_);
  }

  void ClosePopup() {
    if (!popup_.w) return;
    XUngrabPointer(d_, CurrentTime);
    WqDestroyWindow(d_, popup_.w, -1);
    XFlush(d_);
    popup_.w = 0;
    popup_.slot = -1;
  }

  void PaintPopup() {
    const auto& items = C(popup_.slot).rightMenu;
    GC gc = XCreateGC(d_, popup_.w, 0, nullptr);
    XSetFont(d_, gc, font_->fid);
    XClearWindow(d_, popup_.w);
    for (size_t k = 0; k < items.size(); ++k) {
      const int y = 2 + static_cast<int>(k) * popup_.line;
      const bool at = static_cast<int>(k) == popup_.at;
      XSetForeground(d_, gc, BlackPixel(d_, DefaultScreen(d_)));
      if (at) {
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

  // The item's macro runs with the box as the current one; the window
  // shows what it changed.
  void ChoosePopupItem(int at) {
    const auto items = C(popup_.slot).rightMenu;
    ClosePopup();
    if (at < 0 || static_cast<size_t>(at) >= items.size()) return;
    RunControlCallback(id_, items[static_cast<size_t>(at)].second);
    Sync();
    Paint();
  }

  void PopupEvent(const XEvent& ev) {
    const int count = static_cast<int>(C(popup_.slot).rightMenu.size());
    if (ev.type == Expose && ev.xexpose.count == 0) {
      PaintPopup();
    } else if (ev.type == ButtonRelease || ev.type == ButtonPress) {
      XWindowAttributes a{};
      XGetWindowAttributes(d_, popup_.w, &a);
      const int x = ev.xbutton.x, y = ev.xbutton.y - 2;
      const bool inside = x >= 0 && x < a.width && y >= 0 && y < popup_.line * count;
      if (!inside) {
        if (ev.type == ButtonPress) {
          ClosePopup();
          Paint();
        }
      } else if (ev.type == ButtonRelease) {
        ChoosePopupItem(y / popup_.line);
      }
    }
  }

  void PopupKey(KeySym sym) {
    const int count = static_cast<int>(C(popup_.slot).rightMenu.size());
    switch (sym) {
      case XK_Up:
      case XK_KP_Up:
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
    if (popup_.w) {
      PopupKey(sym);
      return 0;
    }
    if (focus_ >= 0 && sym == XK_F10 && (key.state & ShiftMask) && !C(focus_).rightMenu.empty()) {
      const XRectangle& r = layout_.slots[static_cast<size_t>(focus_)].r;
      int x = 0, y = 0;
      ::Window child = 0;
      XTranslateCoordinates(d_, w_, RootWindow(d_, DefaultScreen(d_)), r.x + layout_.valueColumn,
                            r.y + r.height, &x, &y, &child);
      OpenPopup(focus_, x, y);
      return 0;
    }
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
        for (const Control& c : box_.controls)
          if (c.isCancel) *exit = c.name;
        how_ = "escape";
        return -1;
      case XK_Return:
      case XK_KP_Enter:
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
    if (sym == XK_space) {
      how_ = "button";
      return Act(exit) ? 1 : 0;
    }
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
  // The exit and how the display ends after a change by the user; empty
  // while none ends it.
  std::vector<std::string> changed_;
  int runs_ = 0;
  // The right-click menu shown: its window (0: none), the control's slot,
  // the item the keys are on, an item's height.
  struct Popup {
    ::Window w = 0;
    int slot = -1, at = 0, line = 0;
  } popup_;
  // A column border being dragged: the table's slot (-1: none), the
  // column, where the drag began and the column's width then.
  struct Drag {
    int slot = -1;
    int32_t column = 0;
    int fromX = 0, width = 0;
  } drag_;
  bool registered_ = false;
  bool kept_ = false;  // served by the keeper task of an ownerless box
  std::mutex pendingMu_;
  std::vector<PokeText> pending_;  // pokes that came between displays
  MenuState menu_;
  std::string how_;
  std::vector<std::string> menuChoice_;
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

// The windows of ownerless boxes whose task ended, by box id: the keeper
// task serving each, and the window until the keeper takes it.
struct Keeper {
  TaskId task = 0;
  std::unique_ptr<Window_> window;
};
std::mutex gKeepersMu;
std::map<int32_t, Keeper> gKeepers;

void KeeperMain(int argc, char** argv) {
  if (argc < 2) return;
  const int32_t id = std::atoi(argv[1]);
  std::unique_ptr<Window_> window;
  {
    std::lock_guard<std::mutex> guard(gKeepersMu);
    if (auto it = gKeepers.find(id); it != gKeepers.end()) window = std::move(it->second.window);
  }
  if (window) window->Serve();
  {
    std::lock_guard<std::mutex> guard(gKeepersMu);
    if (auto it = gKeepers.find(id); it != gKeepers.end() && it->second.task == DezoMyPid())
      gKeepers.erase(it);
  }
}

// Runs before the X layer takes the task's windows down: the windows of its
// ownerless boxes go to keeper tasks, the others with the task.
void DropTaskWindows(TaskId task) {
  std::vector<std::pair<int32_t, std::unique_ptr<Window_>>> mine;
  {
    std::lock_guard<std::mutex> guard(gKeptMu);
    for (auto it = gKept.begin(); it != gKept.end();)
      if (it->second->owner() == task) {
        mine.emplace_back(it->first, std::move(it->second));
        it = gKept.erase(it);
      } else {
        ++it;
      }
  }
  for (auto& [id, window] : mine) {
    auto box = CopyOfDialog(id);
    if (!box || !box->ownerless) continue;
    const std::string number = std::to_string(id);
    const char* argv[] = {"ownerless-box", number.c_str(), nullptr};
    const TaskId keeper = WqStartTask("ownerless-box", &KeeperMain, 2, argv, 0);
    if (keeper == 0) continue;  // nothing can serve it: it goes with the task
    window->Adopt(keeper);
    std::lock_guard<std::mutex> guard(gKeepersMu);
    gKeepers[id] = Keeper{keeper, std::move(window)};
  }
}

// An Expose of another box's window while this task waits in a box: a box
// shown without a wait (or remaining) repaints.
void RepaintKept(::Window w) {
  std::lock_guard<std::mutex> guard(gKeptMu);
  for (auto& [id, kept] : gKept)
    if (kept->window() == w && kept->owner() == DezoMyPid()) kept->Refresh();
}

bool IsKeptWindow(::Window w) {
  std::lock_guard<std::mutex> guard(gKeptMu);
  for (auto& [id, kept] : gKept)
    if (kept->window() == w) return true;
  return false;
}

// A poke that came while the task's remaining boxes wait for their next display.
// It is taken at once when it comes in the wait of a box that takes pokes (sent before that
// display began).
void KeptPoke(const void* body, int32_t length) {
  PokeText poke;
  if (!ReadPoke(body, length, &poke)) return;
  if (t_running) {
    const auto box = CopyOfDialog(t_running->id());
    if (box && box->acceptPokes) return t_running->PokedNow(poke);
  }
  std::lock_guard<std::mutex> guard(gKeptMu);
  for (auto& [id, kept] : gKept) {
    if (kept->owner() != DezoMyPid()) continue;
    bool takes = false;
    WithDialog(id, [&](Dialog& box) {
      takes = box.acceptPokes;
      if (takes) KeepForReading(box, poke);
    });
    if (takes) kept->KeepPoke(poke);
  }
}

void RefreshRunning() {
  if (t_running) t_running->Refresh();
}

struct Registration {
  Registration() {
    host::RegisterEarlyTaskEndHook(&DropTaskWindows);
    host::SetMessageMacroDoneHook(&RefreshRunning);
    host::RegisterHostMessageHandler(kKeptPokeMessage, &KeptPoke);
  }
} gRegistration;

// The box's kept window, or a new one opened; none without a display or
// outside a task.
std::unique_ptr<Window_> KeptOrOpened(int32_t id) {
  Display* d = WqXOpenDisplay();
  if (!d || WqInTask() == 0) return nullptr;
  std::unique_ptr<Window_> window = TakeKept(id);
  if (!window) {
    window = std::make_unique<Window_>(d, id);
    if (!window->Open()) return nullptr;
  }
  return window;
}

}  // namespace

bool RunDialogWindow(int32_t id, std::string* exit, bool* cancelled) {
  std::unique_ptr<Window_> window = KeptOrOpened(id);
  if (!window) return false;
  exit->clear();
  const bool ended = window->Run(exit);
  *cancelled = !ended;
  if (!ended) exit->clear();
  WithDialog(id, [&](Dialog& live) {
    live.exitHow = window->how().empty() ? (ended ? "button" : "escape") : window->how();
    live.menuChoice = window->menuChoice();
  });
  auto box = CopyOfDialog(id);
  if (ended && box && box->modeless) {
    // Its pokes wait for it now, whatever wait the task is in.
    if (box->acceptPokes) host::SetDialogPokeType(DezoMyPid(), kKeptPokeMessage);
    std::lock_guard<std::mutex> guard(gKeptMu);
    gKept[id] = std::move(window);
  }
  return true;
}

bool ShowDialogWindowOnly(int32_t id) {
  std::unique_ptr<Window_> window = KeptOrOpened(id);
  if (!window) return false;
  window->ShowOnly();
  std::lock_guard<std::mutex> guard(gKeptMu);
  gKept[id] = std::move(window);
  return true;
}

void CloseDialogWindow(int32_t id) {
  const bool wasKept = TakeKept(id) != nullptr;  // its window goes now
  // An ownerless box's keeper: its window goes now when the keeper has not
  // taken it yet, else the keeper's loop ends and takes it down.
  std::unique_ptr<Window_> waiting;
  bool kept = false;
  {
    std::lock_guard<std::mutex> guard(gKeepersMu);
    if (auto it = gKeepers.find(id); it != gKeepers.end()) {
      kept = true;
      if (it->second.window) {
        waiting = std::move(it->second.window);
        gKeepers.erase(it);
      } else {
        const int32_t uid = DezoUIDPid(it->second.task);
        WqSendMes(it->second.task, &uid, sizeof uid, WQ_MSG_TASK_END);
      }
    }
  }
  waiting.reset();
  if (wasKept || kept) return;
  // A display that runs ends in its own task, which owns the window.
  TaskId owner = 0;
  {
    std::lock_guard<std::mutex> guard(gLiveMu);
    if (auto it = gLive.find(id); it != gLive.end()) owner = it->second->owner();
  }
  if (owner != 0) WqSendMes(owner, &id, sizeof id, kCloseShownMessage);
}

unsigned long DialogXWindow(int32_t id) {
  std::lock_guard<std::mutex> guard(gLiveMu);
  auto it = gLive.find(id);
  return it != gLive.end() ? it->second->window() : 0;
}

bool PromoteDialogWindow(int32_t id) {
  Display* d = WqXOpenDisplay();
  const ::Window w = DialogXWindow(id);
  if (!d || !w) return false;
  XMapRaised(d, w);
  XWindowAttributes a{};
  if (XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable)
    XSetInputFocus(d, w, RevertToParent, CurrentTime);
  XFlush(d);
  return true;
}

int DialogWindowSetAside(int32_t id) {
  Display* d = WqXOpenDisplay();
  const ::Window w = DialogXWindow(id);
  XWindowAttributes a{};
  if (!d || !w || !XGetWindowAttributes(d, w, &a)) return -1;
  return a.map_state == IsViewable ? 0 : 1;
}

void RefreshShownDialog(int32_t id) {
  if (t_running && t_running->id() == id) t_running->Refresh();
}

bool PaintDialogWindow(int32_t id) {
  if (t_running && t_running->id() == id) {
    t_running->Refresh();
    return true;
  }
  std::lock_guard<std::mutex> guard(gKeptMu);
  auto it = gKept.find(id);
  if (it == gKept.end() || it->second->owner() != DezoMyPid()) return false;
  it->second->Refresh();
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

uint64_t DialogPaintsOf(unsigned long window) {
  std::lock_guard<std::mutex> lock(host::dialogs::gPaintMu);
  const auto at = host::dialogs::gPaintsOf.find(window);
  return at == host::dialogs::gPaintsOf.end() ? 0 : at->second;
}

}  // namespace hosttest
