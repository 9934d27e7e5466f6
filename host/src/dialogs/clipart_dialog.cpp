// The clip-art dialog: CLIPART_DLG@(CALLBACK) lists the pictures of the
// installation's "clipart" folder (graphics documents and pictures, known
// by their contents) in the box "clipart"; the chosen one is read into a
// new graphic of the graphics inset, which the callback (the macro library's
// "ss_insert_clipart@") places as an object. The callback's result comes
// back; cancelled, null. A graphic the callback fails on is ended, and the
// failure raised. Without any clip art the box says so.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "../internal/builtin_args.h"
#include "../internal/host_builtins.h"
#include "dialog_display.h"
#include "dialog_model.h"
#include "dialog_resources.h"
#include "host/files.h"
#include "host/interpreter.h"
#include "host/tasks.h"

namespace host::dialogs {
namespace {

using host::interp::TextArg;

constexpr int32_t kClipArtError = 4135;
constexpr int kGraphicsDocument = 201;
constexpr int kPicture = 206;

std::string ClipArtFolder() {
  return std::string(DezoMorvexDir != nullptr ? DezoMorvexDir : ".") + "/clipart";
}

// The pictures' file names, sorted.
std::vector<std::string> ClipArt(const std::string& folder) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return names;
  while (const dirent* e = ::readdir(dir)) {
    const std::string name = e->d_name;
    if (name.empty() || name[0] == '.') continue;
    const std::string path = folder + "/" + name;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    const int kind = RecognizeFile(path.c_str());
    if (kind == kGraphicsDocument || kind == kPicture) names.push_back(name);
  }
  ::closedir(dir);
  std::sort(names.begin(), names.end());
  return names;
}

// Calls a macro function by name with the arguments (freed here); a failure
// is raised again as it came.
MoxData CallOrRaise(const char* name, std::vector<MoxData> args) {
  MoxData list = WqMakeArray(0);
  for (size_t k = 0; k < args.size(); ++k)
    list = WqWriteArray(list, static_cast<int32_t>(k), args[k]);
  MoxData result = 0;
  const int32_t status = MoxCallByNameMoxArgArray(name, &result, list);
  WqFreeData(list);
  if (status != 0) {
    const std::string text = WqStrFromArray(result, 0), argument = WqStrFromArray(result, 1);
    WqFreeData(result);
    MoxStrAbort(status, text.c_str(), argument.c_str());
  }
  return result;
}

MoxData ClipArtDlg(int32_t n, const MoxData* a) {
  const std::string callback = TextArg(n, a, 0);
  if (callback.empty()) MoxStrAbort(kClipArtError, "No macro takes the clip art", "CLIPART_DLG@");
  const std::string folder = ClipArtFolder();
  const std::vector<std::string> names = ClipArt(folder);
  if (names.empty()) {
    ShowMessage("info", "Clip Art", {"No clip art is installed"}, {"OK"});
    return 0;
  }
  Dialog d;
  std::string error;
  if (!LoadResource("clipart", {}, &d, &error))
    MoxStrAbort(kClipArtError, "The dialog cannot be built", error.c_str());
  d.owner = DezoMyPid();
  for (Control& c : d.controls)
    if (c.name == "pictures") {
      c.strings = names;
      c.value.assign(1, '0');  // the first picture chosen
    }
  const int32_t id = AddDialog(std::move(d));
  const bool ok = ShowDialog(id, "dialog");
  const auto shown = CopyOfDialog(id);
  RemoveDialog(id);
  if (!ok || !shown || shown->exitControl != "insert") return 0;
  size_t chosen = 0;
  for (const Control& c : shown->controls)
    if (c.name == "pictures") chosen = static_cast<size_t>(std::max(0, std::atoi(c.value.c_str())));
  if (chosen >= names.size()) return 0;

  const MoxData graphic = CallOrRaise("CREATE_GRAPHIC@", {});
  const int32_t uid = WqIntFromDataPtr(graphic);
  WqFreeData(graphic);
  MoxData placed = 0;
  try {
    WqFreeData(
        CallOrRaise("READ_GRAPHIC_FILE@",
                    {WqMakeIntData(uid), WqMakeStrData(-1, (folder + "/" + names[chosen]).c_str()),
                     WqMakeIntData(kGraphicsDocument)}));
    placed = CallOrRaise(callback.c_str(), {WqMakeIntData(uid)});
  } catch (const host::MoxAbortError&) {
    const MoxData task = WqMakeIntData(uid);
    MoxCallByName("DESTROY_GRAPHIC$", nullptr, 1, task);
    WqFreeData(task);
    throw;
  }
  return placed;
}

constexpr host::interp::HostBuiltin kBuiltins[] = {
    {"CLIPART_DLG@", &ClipArtDlg},
};

}  // namespace

std::span<const host::interp::HostBuiltin> ClipArtBuiltins() { return kBuiltins; }

}  // namespace host::dialogs
