// The window of a dialog box that a task shows (dialog_window.cpp): the box
// as the window has it, its layout and focus, its right-click menu and the
// pokes that wait for its next display. Its parts: dialog_box_window.cpp
// opens, sizes and paints it, dialog_box_events.cpp runs its loop and stores
// what the user changed, dialog_box_keys.cpp takes the keys and the popup
// menu, dialog_box_pokes.cpp the pokes.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "../internal/host_messages.h"
#include "dialog_menu_bar.h"
#include "dialog_model.h"
#include "dialog_paint.h"
#include "host/tasks.h"

namespace host::dialogs::box_window {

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

// Keeps a poke for DB_GET_POKE@, the oldest going past kKeptPokes.
void KeepForReading(Dialog& box, const PokeText& poke);
// The poke of a message body {TmDialogPoke, text, null}; false for a damaged one.
bool ReadPoke(const void* data, int32_t length, PokeText* out);

// Painted windows, for the tests' waits.
extern std::mutex gPaintMu;
extern std::condition_variable gPainted;
extern uint64_t gPaints;
extern unsigned long gLastWindow;
extern std::map<unsigned long, uint64_t> gPaintsOf;

// The dialog font of the preferences: "wqDialogMainFont" the family,
// "wqDialogMainFontSize" its pixel size, "wqDialogMainFontWeight" ("medium",
// "bold") and "wqDialogMainFontSlant" ("roman", "italic", "oblique"); null
// when none is set or no font matches, and the host's font is used.
XFontStruct* PreferredDialogFont(Display* d);

// The host window of the sheet the calling task's macros work on, 0 for none.
int16_t SheetWindow();

class BoxWindow;

// The windows of boxes now shown, by box id (for the builtins that reach a
// box's window from its id).
extern std::mutex gLiveMu;
extern std::map<int32_t, BoxWindow*> gLive;

// An Expose of another box's window while this task waits in a box: a box
// shown without a wait (or remaining) repaints.
void RepaintKept(::Window w);
bool IsKeptWindow(::Window w);

// The box whose loop runs on this thread (its task's), innermost.
extern thread_local BoxWindow* t_running;

struct Running {
  explicit Running(BoxWindow* w) : saved(t_running) { t_running = w; }
  ~Running() { t_running = saved; }
  BoxWindow* saved;
};

class BoxWindow {
 public:
  BoxWindow(Display* d, int32_t id) : d_(d), id_(id), owner_(DezoMyPid()) {}
  ~BoxWindow();

  TaskId owner() const { return owner_; }
  ::Window window() const { return w_; }
  const std::string& how() const { return how_; }
  const std::vector<std::string>& menuChoice() const { return menuChoice_; }

  // The keeper task of an ownerless box takes the window over from the task
  // that ended: the window's events go to it, and pokes for the box too.
  void Adopt(TaskId keeper);

  // The keeper's loop: the window goes on as the box until a button,
  // Return, Escape, the window manager's close or DB_CLOSE@ ends it; how
  // it ended is the box's, as a display's end is.
  void Serve();

  bool Open();

  // Shown without a wait: painted once the server shows the window (a
  // second time, what the macro changed since).
  void ShowOnly();

  int32_t id() const { return id_; }

  // Shows what a macro changed while the box waits (a message's macro).
  void Refresh();

  // Runs until a button ends the box; false when it was cancelled. A window
  // that stayed since the last run first shows what the macro changed, and
  // takes the keyboard back (a box it opened meanwhile had it).
  bool Run(std::string* exit);

 private:
  Control& C(int slot) { return box_.controls[layout_.slots[static_cast<size_t>(slot)].control]; }

  bool Ended(const std::string& exit);

  // The open menu's highlighted item ends the display with its macro, when
  // the live box still has it enabled; false (the menu closed) otherwise.
  bool Chosen(std::string* exit);

  // Moves the focus to the named control, when it takes it.
  void FocusOn(const std::string& name);

  // The window manager's bounds: at least the controls' size; a box of
  // fixed size stays at it.
  void SizeHints();

  void KeepSize(int width, int height);

  // The user gave the window another size: a box of variable size is laid
  // out to it and tells its resize macro.
  void Resized(int width, int height);

  // Takes the box as it is now (a callback or the macro may have changed
  // it), keeping the focus on the same control.
  void Sync();

  // The icon title (the box's title when it has none) and the icon's bitmap.
  void ShowIcon();

  void Paint();

  // Tells the tests' waits a window of the box was drawn.
  static void Painted(::Window w);

  // A poke, kept for DB_GET_POKE@ (unless it was when it came) and given to the poke controls
  // when the box accepts pokes; otherwise dropped.
  void ApplyPoke(const PokeText& poke, bool kept = false);

 public:
  // A poke that came while this box's display runs, by the host message of a remaining box.
  void PokedNow(const PokeText& poke) { ApplyPoke(poke); }
  // A poke that came between displays, for the next one (DB_GET_POKE@ has it at once).
  void KeepPoke(PokeText poke);

 private:
  std::vector<PokeText> TakePending();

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
  void Store(const Control& c);

  // An edit box's cursor moved: the live box keeps it (no callback runs).
  void KeepCursor(const Control& c);

  // Presses or flips the focused control; true when a button ends the box.
  bool Act(std::string* exit);

  // Whether typing the key's text keeps to what the control takes.
  static bool Fits(const Control& c, KeySym sym, const char* text, int n);

  // Pops the menu of the slot's control up at the point of the screen; the
  // pointer is the menu's until it goes.
  void OpenPopup(int slot, int x, int y);

  void ClosePopup();

  void PaintPopup();

  // The item's macro runs with the box as the current one; the window
  // shows what it changed.
  void ChoosePopupItem(int at);

  void PopupEvent(const XEvent& ev);

  void PopupKey(KeySym sym);

  void Choose(int at);

  void Step(int by);

  // 1 ended by a button, -1 cancelled, 0 go on.
  int Key(XKeyEvent& key, std::string* exit);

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

}  // namespace host::dialogs::box_window
