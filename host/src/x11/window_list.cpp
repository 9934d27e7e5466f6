// WINDOW_LIST@() and LIST_OF_WINDOWS@(): the host's windows as the sheet dialogs list open
// documents: [NUMBER, TITLE, ICON_ID, TASK_ID] each (WINDOW_FORMAT_), in
// the order they were made; TASK_ID is the owning task's uid.
#include <string>
#include <vector>

#include "../internal/host_builtins.h"
#include "host/tasks.h"
#include "x_layer.h"

namespace host::x11 {
namespace {

MoxData WindowList(int32_t, const MoxData*) {
  struct Row {
    int16_t id;
    std::string title, icon;
    TaskId owner;
  };
  std::vector<Row> rows;
  {
    Layer& layer = L();
    Guard guard(layer.mu);
    for (const auto& [id, w] : layer.windows) rows.push_back({id, w->title, w->icon, w->owner});
  }
  MoxData list = WqMakeArray(0);
  for (size_t k = 0; k < rows.size(); ++k) {
    MoxData row = WqAddIntToArray(WqMakeArray(4), 0, rows[k].id);
    row = WqAddStrToArray(row, 1, rows[k].title.c_str());
    row = WqAddStrToArray(row, 2, rows[k].icon.c_str());
    row = WqAddIntToArray(row, 3, DezoUIDPid(rows[k].owner));
    list = WqAddDataToArray(list, static_cast<int32_t>(k), row);
    WqFreeData(row);
  }
  return list;
}

constexpr host::interp::HostBuiltin kBuiltins[] = {
    {"WINDOW_LIST@", &WindowList},
    {"LIST_OF_WINDOWS@", &WindowList},
};

}  // namespace

std::span<const host::interp::HostBuiltin> WindowBuiltins() { return kBuiltins; }

}  // namespace host::x11
