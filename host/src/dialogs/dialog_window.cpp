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
#include "../internal/task_hooks.h"
#include "dialog_box_window.h"
#include "dialog_display.h"
#include "host/notices.h"
#include "host/tasks.h"
#include "host/testing/dialogs_testing.h"
#include "host/x11.h"

namespace host::dialogs {
namespace box_window {

std::mutex gPaintMu;
std::condition_variable gPainted;
uint64_t gPaints = 0;
unsigned long gLastWindow = 0;
std::map<unsigned long, uint64_t> gPaintsOf;

std::mutex gLiveMu;
std::map<int32_t, BoxWindow*> gLive;

thread_local BoxWindow* t_running = nullptr;

}  // namespace box_window

using namespace box_window;

namespace {

// The windows of boxes that remain, by box id.
std::mutex gKeptMu;
std::map<int32_t, std::unique_ptr<BoxWindow>> gKept;

}  // namespace

namespace box_window {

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

}  // namespace box_window

namespace {

std::unique_ptr<BoxWindow> TakeKept(int32_t id) {
  std::lock_guard<std::mutex> guard(gKeptMu);
  auto it = gKept.find(id);
  if (it == gKept.end()) return nullptr;
  std::unique_ptr<BoxWindow> w = std::move(it->second);
  gKept.erase(it);
  return w;
}

// The windows of ownerless boxes whose task ended, by box id: the keeper
// task serving each, and the window until the keeper takes it.
struct Keeper {
  TaskId task = 0;
  std::unique_ptr<BoxWindow> window;
};
std::mutex gKeepersMu;
std::map<int32_t, Keeper> gKeepers;

void KeeperMain(int argc, char** argv) {
  if (argc < 2) return;
  const int32_t id = std::atoi(argv[1]);
  std::unique_ptr<BoxWindow> window;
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
  std::vector<std::pair<int32_t, std::unique_ptr<BoxWindow>>> mine;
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

struct Registration {
  Registration() {
    host::RegisterEarlyTaskEndHook(&DropTaskWindows);
    host::RegisterHostMessageHandler(kKeptPokeMessage, &KeptPoke);
  }
} gRegistration;

// The box's kept window, or a new one opened; none without a display or
// outside a task.
std::unique_ptr<BoxWindow> KeptOrOpened(int32_t id) {
  Display* d = WqXOpenDisplay();
  if (!d || WqInTask() == 0) return nullptr;
  std::unique_ptr<BoxWindow> window = TakeKept(id);
  if (!window) {
    window = std::make_unique<BoxWindow>(d, id);
    if (!window->Open()) return nullptr;
  }
  return window;
}

}  // namespace

void RefreshRunningDialog() {
  if (t_running) t_running->Refresh();
}

bool RunDialogWindow(int32_t id, std::string* exit, bool* cancelled) {
  std::unique_ptr<BoxWindow> window = KeptOrOpened(id);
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
  std::unique_ptr<BoxWindow> window = KeptOrOpened(id);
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
  std::unique_ptr<BoxWindow> waiting;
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
  std::unique_lock<std::mutex> lock(host::dialogs::box_window::gPaintMu);
  while (host::dialogs::box_window::gPaints <= after && std::chrono::steady_clock::now() < until) {
    if (WqInTask() != 0) {
      lock.unlock();
      WqDelay(10);
      lock.lock();
    } else {
      host::dialogs::box_window::gPainted.wait_until(lock, until);
    }
  }
  return host::dialogs::box_window::gPaints > after ? host::dialogs::box_window::gLastWindow : 0;
}

uint64_t DialogPaints() {
  std::lock_guard<std::mutex> lock(host::dialogs::box_window::gPaintMu);
  return host::dialogs::box_window::gPaints;
}

uint64_t DialogPaintsOf(unsigned long window) {
  std::lock_guard<std::mutex> lock(host::dialogs::box_window::gPaintMu);
  const auto at = host::dialogs::box_window::gPaintsOf.find(window);
  return at == host::dialogs::box_window::gPaintsOf.end() ? 0 : at->second;
}

}  // namespace hosttest
