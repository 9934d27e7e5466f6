// NEW_OPEN$: the open dialog. The box of the resource (the folders, the
// files of the chosen type, the typed name, the read-only toggle and the
// option panel) is filled from the folder, the resize callback may add
// controls to the option panel (it gets the box, its private data and an
// OPEN_EV_ record with EV_RESIZE set), and Open hands an OPENFILE_INFO_
// record (PATH, READ_ONLY, URL, RESPONSE, DBOX) to the open callback, whose
// result the dialog answers; Cancel answers null.
//   NEW_OPEN$(RESOURCE, TITLE, HELP, TYPES, FILTER, OPEN_CB, RESIZE_CB [, FOLDER])
// TYPES is an array of WQOPN_EXTENTS_ [TEXT, EXTN].
#include <unistd.h>

#include <string>
#include <vector>

#include "../internal/builtin_args.h"
#include "../internal/host_builtins.h"
#include "dialog_display.h"
#include "dialog_model.h"
#include "dialog_resources.h"
#include "host/interpreter.h"
#include "host/tasks.h"

namespace host::dialogs {
namespace {

using host::interp::Arg;
using host::interp::Text;
using host::interp::TextArg;

constexpr int32_t kDialogError = 4135;

std::string CurrentFolder() {
  char buf[4096];
  return ::getcwd(buf, sizeof buf) ? std::string(buf) : std::string(".");
}

MoxData CallWith(const std::string& name, MoxData args) {
  MoxData result = 0;
  const int32_t status = MoxCallByNameMoxArgArray(name.c_str(), &result, args);
  WqFreeData(args);
  if (status != 0) {
    std::string text = WqStrFromArray(result, 0), argument = WqStrFromArray(result, 1);
    WqFreeData(result);
    MoxStrAbort(status, text.c_str(), argument.c_str());
  }
  return result;
}

MoxData NewOpen(int32_t n, const MoxData* a) {
  Dialog d;
  std::string error;
  const std::string resource = Arg(n, a, 0) ? TextArg(n, a, 0) : "opendlg";
  if (!LoadResource(resource, {}, &d, &error))
    MoxStrAbort(kDialogError, "The dialog cannot be built", error.c_str());
  if (Arg(n, a, 1)) d.title = TextArg(n, a, 1);
  d.help = TextArg(n, a, 2);
  d.owner = DezoMyPid();
  const MoxData types = Arg(n, a, 3);
  const std::string folder = Arg(n, a, 7) ? TextArg(n, a, 7) : CurrentFolder();
  std::vector<std::string> labels;
  for (int32_t k = 0; WqIsArray(types) && k < WqArraySize(types); ++k)
    labels.push_back(WqStrFromArray(WqArrayElement(types, k), 0));
  std::string extension =
      WqIsArray(types) && WqArraySize(types) > 0 ? WqStrFromArray(WqArrayElement(types, 0), 1) : "";
  if (Control* c = FindControl(d, "types")) c->strings = labels;
  if (Control* c = FindControl(d, "folder")) c->value = folder;
  const int32_t id = AddDialog(std::move(d));
  // The files of the first type in the folder.
  MoxData args = WqAddStrToArray(0, 0, folder.c_str());
  args = WqAddStrToArray(args, 1, ("*" + extension).c_str());
  MoxData files = 0;
  if (MoxCallByNameMoxArgArray("FILE_SYSTEM_FILES@", &files, args) == 0) {
    std::vector<std::string> names;
    for (int32_t k = 0; WqIsArray(files) && k < WqArraySize(files); ++k)
      names.push_back(WqStrFromArray(files, k));
    WithDialog(id, [&](Dialog& box) {
      if (Control* c = FindControl(box, "files")) c->strings = names;
    });
  }
  WqFreeData(files);
  WqFreeData(args);

  const std::string openCallback = TextArg(n, a, 5), resizeCallback = TextArg(n, a, 6);
  auto record = [&] {
    auto box = CopyOfDialog(id);
    return box ? DialogRecord(*box) : 0;
  };
  try {
    if (!resizeCallback.empty()) {
      MoxData ev = WqMakeArray(11);
      ev = WqAddIntToArray(ev, 5, 1);
      MoxData cbArgs =
          WqWriteArray(WqWriteArray(WqWriteArray(WqMakeArray(0), 0, record()), 1, 0), 2, ev);
      WqFreeData(CallWith(resizeCallback, cbArgs));
    }
    if (!ShowDialog(id, "open")) {
      RemoveDialog(id);
      return 0;
    }
    auto box = CopyOfDialog(id);
    std::string name, readOnly = "0";
    if (box) {
      for (const Control& c : box->controls) {
        if (c.name == "name") name = c.value;
        if (c.name == "read_only") readOnly = c.value;
      }
    }
    MoxData result = 0;
    if (!name.empty()) {
      const std::string path =
          name[0] == '/' || name.find("://") != std::string::npos ? name : folder + "/" + name;
      MoxData info = WqAddStrToArray(0, 0, path.c_str());
      info = WqAddIntToArray(info, 1, readOnly == "1" ? 1 : 0);
      info = WqAddStrToArray(info, 2, name.find("://") != std::string::npos ? name.c_str() : "");
      info = WqWriteArray(WqWriteArray(info, 3, 0), 4, record());
      result = openCallback.empty() ? info
                                    : CallWith(openCallback, WqWriteArray(WqMakeArray(0), 0, info));
    }
    RemoveDialog(id);
    return result;
  } catch (...) {
    RemoveDialog(id);
    throw;
  }
}

constexpr host::interp::HostBuiltin kBuiltins[] = {
    {"NEW_OPEN$", &NewOpen},
};

}  // namespace

std::span<const host::interp::HostBuiltin> OpenDialogBuiltins() { return kBuiltins; }

}  // namespace host::dialogs
