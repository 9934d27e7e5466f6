// NEW_OPEN$: the open dialog. The box of the resource (the folders, the
// files of the chosen type, the typed name, the read-only toggle and the
// option panel) is filled from the folder, the resize callback may add
// controls to the option panel (it gets the box, its private data and an
// OPEN_EV_ record with EV_RESIZE set), and Open hands an OPENFILE_INFO_
// record (PATH, READ_ONLY, URL, RESPONSE, DBOX) to the open callback, whose
// result the dialog answers; Cancel answers null. Choosing another file
// type lists the folder's files of that type while the box stays up.
//   NEW_OPEN$(RESOURCE, TITLE, HELP, TYPES, FILTER, OPEN_CB, RESIZE_CB [, FOLDER])
// TYPES is an array of WQOPN_EXTENTS_ [TEXT, EXTN].
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "../internal/builtin_args.h"
#include "../internal/host_builtins.h"
#include "dialog_display.h"
#include "dialog_model.h"
#include "dialog_resources.h"
#include "dialog_window.h"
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

// The names in the folder that match the pattern: its plain files, or its
// sub-folders.
std::vector<std::string> FolderNames(const std::string& folder, const std::string& pattern,
                                     bool folders) {
  MoxData args = WqAddStrToArray(0, 0, folder.c_str());
  args = WqAddStrToArray(args, 1, pattern.c_str());
  args = WqAddIntToArray(args, 2, folders ? 1 : 0);
  MoxData found = 0;
  std::vector<std::string> names;
  if (MoxCallByNameMoxArgArray("FILE_SYSTEM_FILES@", &found, args) == 0)
    for (int32_t k = 0; WqIsArray(found) && k < WqArraySize(found); ++k)
      names.push_back(WqStrFromArray(found, k));
  WqFreeData(found);
  WqFreeData(args);
  return names;
}

// The files of the chosen type in the folder (read outside the table's lock).
void ListFiles(int32_t id, const std::string& folder, const std::vector<std::string>& extensions) {
  size_t at = 0;
  WithDialog(id, [&](Dialog& box) {
    if (const Control* types = FindControl(box, "types"))
      at = static_cast<size_t>(std::max(0, std::atoi(types->value.c_str())));
  });
  std::vector<std::string> names =
      FolderNames(folder, "*" + (at < extensions.size() ? extensions[at] : ""), false);
  WithDialog(id, [&](Dialog& box) {
    if (Control* c = FindControl(box, "files")) {
      c->strings = std::move(names);
      c->value.assign(1, '0');
    }
  });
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
  std::vector<std::string> labels, extensions;
  for (int32_t k = 0; WqIsArray(types) && k < WqArraySize(types); ++k) {
    labels.push_back(WqStrFromArray(WqArrayElement(types, k), 0));
    extensions.push_back(WqStrFromArray(WqArrayElement(types, k), 1));
  }
  // A change of type ends the display so that the files are listed again;
  // the window stays up meanwhile.
  if (Control* c = FindControl(d, "types")) {
    c->strings = labels;
    c->returnOnChange = true;
  }
  d.modeless = true;
  if (Control* c = FindControl(d, "folder")) c->value = folder;
  if (Control* c = FindControl(d, "dirs")) {
    c->strings = FolderNames(folder, "*", true);
    if (folder != "/") c->strings.insert(c->strings.begin(), "..");
  }
  const int32_t id = AddDialog(std::move(d));
  ListFiles(id, folder, extensions);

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
    bool chosen = ShowDialog(id, "open");
    while (chosen) {
      auto shown = CopyOfDialog(id);
      if (!shown || shown->exitControl != "types") break;
      ListFiles(id, folder, extensions);
      chosen = ShowDialog(id, "open");
    }
    CloseDialogWindow(id);
    if (!chosen) {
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
    CloseDialogWindow(id);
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
