// Dialog pokes (host/notices.h; its Java notices are the Java link's,
// java/java_records.cpp), and the owners of the host windows the pokes are
// addressed by. The registry of dialog tasks has a mutex of its own: a poke
// copies the receivers out and sends after releasing it, so a receiver that
// registers or ends meanwhile only misses that poke.
#include <cstring>
#include <deque>
#include <mutex>
#include <vector>

#include "../internal/dialog_poke_route.h"
#include "../internal/host_windows.h"
#include "../internal/task_hooks.h"
#include "host/notices.h"
#include "host/tasks.h"
#include "host/widgets.h"
#include "x_layer.h"

namespace host::x11 {
namespace {

struct Dialog {
  TaskId task = 0;
  int16_t window = 0;  // for a window dialog
  TaskId owner = 0;    // for a parasite dialog; 0 for a window dialog
  int32_t type = WQ_MSG_DIALOG_POKE;
};

struct Receiver {
  TaskId task;
  int32_t type;
};

struct Registry {
  std::mutex mu;
  std::vector<Dialog> dialogs;
};

Registry& R() {
  static Registry* registry = new Registry;  // lives past every task's end
  return *registry;
}

void Register(const Dialog& d) {
  Registry& r = R();
  std::lock_guard<std::mutex> guard(r.mu);
  for (Dialog& e : r.dialogs)
    if (e.task == d.task) {
      e = d;
      return;
    }
  r.dialogs.push_back(d);
}

void Drop(TaskId task) {
  Registry& r = R();
  std::lock_guard<std::mutex> guard(r.mu);
  std::erase_if(r.dialogs, [task](const Dialog& d) { return d.task == task; });
}

struct Registration {
  Registration() { host::RegisterTaskEndHook(&Drop); }
} gRegistration;

int Send(const std::vector<Receiver>& to, int32_t code, int16_t window, const char* text) {
  const size_t length = text ? std::strlen(text) : 0;
  std::vector<char> body(sizeof(TmDialogPoke) + length + 1);
  TmDialogPoke head{code, window, 0, DezoMyPid(), static_cast<int32_t>(length)};
  std::memcpy(body.data(), &head, sizeof head);
  if (length) std::memcpy(body.data() + sizeof head, text, length);
  int sent = 0;
  for (const Receiver& r : to)
    if (WqSendMes(r.task, body.data(), static_cast<int32_t>(body.size()), r.type) == 0) ++sent;
  return sent;
}

template <typename Match>
std::vector<Receiver> Receivers(Match match) {
  Registry& r = R();
  std::lock_guard<std::mutex> guard(r.mu);
  std::vector<Receiver> to;
  for (const Dialog& d : r.dialogs)
    if (match(d)) to.push_back({d.task, d.type});
  return to;
}

}  // namespace
}  // namespace host::x11

namespace host {

void SetDialogPokeType(TaskId task, int32_t type) {
  x11::Registry& r = x11::R();
  std::lock_guard<std::mutex> guard(r.mu);
  for (x11::Dialog& d : r.dialogs)
    if (d.task == task) d.type = type;
}

TaskId OwnerOfHostWindow(int16_t window) {
  if (window <= 0) return 0;
  x11::Layer& layer = x11::L();
  x11::Guard guard(layer.mu);
  const x11::HostWindow* w = x11::FindWindowLocked(window);
  return w ? w->owner : 0;
}

int16_t FirstHostWindowOf(TaskId task) {
  if (task == 0) return 0;
  x11::Layer& layer = x11::L();
  x11::Guard guard(layer.mu);
  for (const auto& [id, w] : layer.windows)
    if (w->owner == task) return id;
  return 0;
}

}  // namespace host

using namespace host::x11;

extern "C" {

HOST_API int TmRegisterDialog(int16_t window) {
  const TaskId me = DezoMyPid();
  if (me == 0) return -1;
  Register(Dialog{me, window, 0});
  return 0;
}

HOST_API int TmRegisterParasiteDialog(TaskId owner) {
  const TaskId me = DezoMyPid();
  if (me == 0 || owner == 0) return -1;
  Register(Dialog{me, 0, owner});
  return 0;
}

HOST_API void TmUnregisterDialog(void) { Drop(DezoMyPid()); }

HOST_API int TmPokeDialogs(WqWidgetRec* widget, int32_t code, const char* text) {
  int16_t window = 0;
  if (widget) {
    Layer& layer = L();
    Guard guard(layer.mu);
    if (!LiveWidgetLocked(widget)) return 0;
    window = widget->hostWindow;
  }
  const auto to = Receivers(
      [window](const Dialog& d) { return d.owner == 0 && (window == 0 || d.window == window); });
  return Send(to, code, window, text);
}

HOST_API int TmPokeParasiteDialogs(TaskId task, int32_t code, const char* text) {
  if (task == 0) return 0;
  const auto to = Receivers([task](const Dialog& d) { return d.owner == task; });
  return Send(to, code, 0, text);
}

}  // extern "C"
