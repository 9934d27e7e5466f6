// Showing dialogs and message boxes. A test's scripted answers come first,
// so the same code runs with and without a display; without one a box ends
// cancelled (a yes/no box "no") and a message goes to standard error and the
// tracer. Every box shown is recorded for the tests.
#include "dialog_display.h"

#include "dialog_window.h"
#include "doc_macros.h"

#include <cstdio>
#include <deque>
#include <mutex>

#include "host/interpreter.h"
#include "host/tasks.h"
#include "host/testing/dialogs_testing.h"
#include "host/texts.h"
#include "host/x11.h"

namespace host::dialogs {
namespace {

// Guards gAnswers and gShown. It is held just for the queue operation itself, not while a callback
// or window runs: a callback may show another box, which takes this non-recursive lock again.
std::mutex gMu;
std::deque<hosttest::DialogAnswer> gAnswers;
std::vector<hosttest::ShownDialog> gShown;
constexpr size_t kKeptShown = 256;
// Per thread, so a callback in one task's thread does not change which box another thread sees as
// current.
thread_local int32_t tCurrent = 0;

void Record(const hosttest::ShownDialog& shown) {
  std::lock_guard<std::mutex> guard(gMu);
  // The oldest record makes room, so the 257th box shown pushes out the first.
  if (gShown.size() >= kKeptShown) gShown.erase(gShown.begin());
  gShown.push_back(shown);
}

// Takes answers first in, first out; with none queued, returns false and leaves out untouched.
bool NextAnswer(hosttest::DialogAnswer* out) {
  std::lock_guard<std::mutex> guard(gMu);
  if (gAnswers.empty()) return false;
  *out = gAnswers.front();
  gAnswers.pop_front();
  return true;
}

}  // namespace

// Makes the box current for the length of the call, then puts the outer one back, so a callback
// that shows a second box finds its own box current again afterwards.
void RunControlCallback(int32_t id, const std::string& callback,
                        std::initializer_list<int32_t> args) {
  if (callback.empty()) return;
  const int32_t outer = tCurrent;
  tCurrent = id;
  MoxData result = 0;
  MoxData list = WqMakeArray(0);
  for (int32_t v : args) list = WqAddIntToArray(list, WqArraySize(list), v);
  const int32_t status = MoxCallByNameMoxArgArray(callback.c_str(), &result, list);
  WqFreeData(list);
  // A failing callback is only traced; the box carries on.
  if (status != 0)
    WQTracer("dialog callback %s: error %d\n", callback.c_str(), static_cast<int>(status));
  WqFreeData(result);
  tCurrent = outer;
}

bool HaveDisplay() { return WqXOpenDisplay() != nullptr; }

// Looks without taking the answer, so another thread may still consume it before the caller acts.
bool ScriptedAnswerWaiting() {
  std::lock_guard<std::mutex> guard(gMu);
  return !gAnswers.empty();
}

int32_t CurrentDialog() { return tCurrent; }

// The controls are copied before any answer or window changes them, so the record holds the
// starting values beside the final exit. An unknown id returns false and records nothing.
bool ShowDialog(int32_t id, const char* kind) {
  auto box = CopyOfDialog(id);
  if (!box) return false;
  hosttest::ShownDialog shown{kind, box->resource, box->title, {}, {}, "", false};
  for (const Control& c : box->controls) {
    shown.controls.push_back(c.name);
    shown.values.push_back(c.value);
    if (!c.label.empty()) shown.texts.push_back(c.label);
    for (const std::string& s : c.strings) shown.texts.push_back(s);
  }
  hosttest::DialogAnswer answer;
  bool cancelled = true;
  std::string exit;
  // A box can be shown again, so what the last showing left here must go first.
  WithDialog(id, [&](Dialog& d) {
    d.exitHow.clear();
    d.menuChoice.clear();
  });
  if (NextAnswer(&answer)) {
    for (const auto& pair : answer.values) {
      const std::string& name = pair.first;
      const std::string& value = pair.second;
      std::string callback;
      // The callback's name is copied out and run after WithDialog returns, since the callback may
      // change or destroy the control. Values go in one at a time, so each callback sees those set
      // before it.
      WithDialog(id, [&](Dialog& d) {
        if (Control* c = FindControl(d, name)) {
          c->value = value;
          callback = c->callback;
        }
      });
      RunControlCallback(id, callback);
    }
    // The answer names a control, or the macro of a menu bar item.
    exit = answer.exit;
    WithDialog(id, [&](Dialog& d) {
      const Control* c = exit.empty() ? nullptr : FindControl(d, exit);
      std::string title;
      const MenuItem* item = c || exit.empty() ? nullptr : FindMenuItem(d, exit, &title);
      // A control wins over a menu item of the same name. An empty or unknown exit, or a cancel
      // button, counts as cancelled; a menu item never does.
      cancelled = item == nullptr && (c == nullptr || c->isCancel);
      d.exitHow = item ? "menu" : cancelled ? "escape" : "button";
      if (item) d.menuChoice = {title, item->label};
    });
  } else if (!RunDialogWindow(id, &exit, &cancelled)) {
    cancelled = true;
    WithDialog(id, [&](Dialog& d) { d.exitHow = "escape"; });
    WQTracer("dialog %s \"%s\": cancelled, no display\n", box->resource.c_str(),
             box->title.c_str());
  }
  WithDialog(id, [&](Dialog& d) {
    d.exitControl = cancelled ? "" : exit;
    d.cancelled = cancelled;
    d.shown = true;
  });
  shown.exit = cancelled ? "" : exit;
  shown.cancelled = cancelled;
  Record(shown);
  return !cancelled;
}

// The result is a button's name, not its label: "Save" in a "quit" box returns "yes". A scripted
// exit is returned as it stands, without a check against the buttons.
std::string ShowMessage(const char* kind, const std::string& title,
                        const std::vector<std::string>& texts,
                        const std::vector<std::string>& buttons) {
  hosttest::ShownDialog shown{kind, "", title, texts, buttons, "", false};
  hosttest::DialogAnswer answer;
  std::string pressed;
  bool windowed = false;
  // A status line asks nothing, so it leaves the scripted answers to the
  // boxes that do.
  if (!buttons.empty() && NextAnswer(&answer)) {
    pressed = answer.exit;
  } else if (!buttons.empty() && WqInTask() != 0 && HaveDisplay()) {
    Dialog box;
    box.resource = kind;
    box.title = title;
    for (size_t i = 0; i < texts.size(); ++i) {
      Control c;
      c.name = "text" + std::to_string(i + 1);
      c.label = texts[i];
      box.controls.push_back(c);
    }
    // The question before closing a modified document says what each
    // answer does to it.
    const bool quit = std::string(kind) == "quit";
    for (size_t i = 0; i < buttons.size(); ++i) {
      Control c;
      c.kind = ControlKind::kButton;
      c.name = buttons[i];
      c.label = buttons[i] == "yes"      ? (quit ? "Save" : "Yes")
                : buttons[i] == "no"     ? (quit ? "Discard" : "No")
                : buttons[i] == "cancel" ? "Cancel"
                : buttons[i] == "help"   ? "Help"
                                         : buttons[i];
      c.isDefault = i == 0;
      // With yes/no, "no" doubles as cancel; with yes/no/cancel it is an ordinary answer.
      c.isCancel = buttons[i] == "cancel" || (buttons.size() == 2 && buttons[i] == "no");
      box.controls.push_back(c);
    }
    const int32_t id = AddDialog(box);
    bool cancelled = true;
    windowed = RunDialogWindow(id, &pressed, &cancelled);
    // Dismissing a yes/no window gives "no", while ok/cancel gives "".
    if (windowed && cancelled) pressed = buttons.size() == 2 && buttons[1] == "no" ? "no" : "";
    RemoveDialog(id);
  }
  // Also reached when a scripted answer has an empty exit. Title "A" with texts "b" and "c" prints
  // "A: b: c".
  if (!windowed && pressed.empty()) {
    std::string line = title;
    for (const std::string& t : texts) line += (line.empty() ? "" : ": ") + t;
    std::fprintf(stderr, "%s\n", line.c_str());
    WQTracer("%s box: %s\n", kind, line.c_str());
  }
  shown.exit = pressed;
  // A "no" is therefore recorded as an answer, not as a cancel.
  shown.cancelled = pressed.empty();
  Record(shown);
  return pressed;
}

}  // namespace host::dialogs

namespace hosttest {

// Dialogs and message boxes with buttons draw on this one queue, so answers must be queued in the
// order the boxes appear.
void QueueDialogAnswer(const DialogAnswer& answer) {
  std::lock_guard<std::mutex> guard(host::dialogs::gMu);
  host::dialogs::gAnswers.push_back(answer);
}

void ClearDialogAnswers() {
  std::lock_guard<std::mutex> guard(host::dialogs::gMu);
  host::dialogs::gAnswers.clear();
}

// Returns a copy made under the lock, oldest box first.
std::vector<ShownDialog> ShownDialogs() {
  std::lock_guard<std::mutex> guard(host::dialogs::gMu);
  return host::dialogs::gShown;
}

void ClearShownDialogs() {
  std::lock_guard<std::mutex> guard(host::dialogs::gMu);
  host::dialogs::gShown.clear();
}

}  // namespace hosttest
