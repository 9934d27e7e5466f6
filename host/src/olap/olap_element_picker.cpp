// The OLAP subset editor's program "KD5Subset.mbo", as the host answers it:
// a task of its own on a dimension. The editor and the macros that start it
// exchange the dimension's KD5_DIM_INFO$ record through the system variable
// "KD5_subset_dim@", a list of such records, one a dimension: the macro
// stores the request with its operation marked cancelled, starts the
// program with the dimension's name and the select mode, and waits while
// the program runs; the program answers in the record and clears the mark,
// or leaves the mark when the user cancels. Select mode 1 chooses one
// element from a list (of the subset being edited, else of the dimension),
// answered in SUBSET_SINGLE_ELEMENT; any other mode edits the subset's
// membership (olap_element_picker_members.cpp), answered as the record's
// SUBSET.
//   BUILDER_APPLICATION@(PROGRAM, DIMNAME [, SELECT_MODE]) for
//       "KD5Subset.mbo": the uid of the editor's task (other programs: the
//       absent builder's error); without a mode one element is chosen
//   BUILDER_DIR$$()                  the folder of the builder's programs
//   IS_APPLICATION_RUNNING@(UID or PROGRAM) 1 while that task, or an editor
//       of that program, runs
#include <strings.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "../dialogs/dialog_display.h"
#include "../dialogs/dialog_model.h"
#include "../dialogs/dialog_resources.h"
#include "../dialogs/dialog_window.h"
#include "../internal/builtin_args.h"
#include "../interpreter/interpreter_state.h"
#include "host/interpreter.h"
#include "host/tasks.h"
#include "host/texts.h"
#include "olap_element_picker.h"
#include "olap_state.h"

namespace host::olap {
namespace {

using host::interp::Arg;
using host::interp::TextArg;

constexpr char kProgram[] = "KD5Subset.mbo";
constexpr char kExchange[] = "KD5_subset_dim@";
constexpr int32_t kSingleMode = 1;

std::mutex gMu;
std::set<int32_t> gEditors;  // uids of running editors

std::string BaseName(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The position of the dimension's record in the exchange, -1 when none.
int32_t RecordOf(MoxData all, const std::string& dim) {
  if (!WqIsArray(all)) return -1;
  for (int32_t k = 0; k < WqArraySize(all); ++k) {
    const MoxData info = WqArrayElement(all, k);
    if (WqIsArray(info) && strcasecmp(WqStrFromArray(info, kDimName), dim.c_str()) == 0) return k;
  }
  return -1;
}

// The chosen element, or nothing when the user cancelled or no list could be
// shown.
bool AskElement(const std::string& dim, const std::vector<std::string>& elements,
                const std::string& current, std::string* chosen) {
  host::dialogs::Dialog box;
  std::string error;
  if (!host::dialogs::LoadResource("kd5_subs", {dim}, &box, &error)) {
    WQTracer("KD5Subset.mbo: %s\n", error.c_str());
    return false;
  }
  box.owner = DezoMyPid();
  if (host::dialogs::Control* list = host::dialogs::FindControl(box, "elements")) {
    list->strings = elements;
    const auto at = std::find(elements.begin(), elements.end(), current);
    list->value = std::to_string(at == elements.end() ? 0 : at - elements.begin());
  }
  const int32_t id = host::dialogs::AddDialog(std::move(box));
  const bool ok = host::dialogs::ShowDialog(id, "dialog");
  int32_t pick = -1;
  host::dialogs::WithDialog(id, [&](host::dialogs::Dialog& d) {
    if (const host::dialogs::Control* list = host::dialogs::FindControl(d, "elements"))
      pick = std::atoi(list->value.c_str());
  });
  host::dialogs::CloseDialogWindow(id);
  host::dialogs::RemoveDialog(id);
  if (!ok || pick < 0 || pick >= static_cast<int32_t>(elements.size())) return false;
  *chosen = elements[static_cast<size_t>(pick)];
  return true;
}

// The single element mode's answer: the subset record with its chosen
// element; false when the user cancelled.
bool PickElement(const std::string& dim, MoxData info, MoxData* answer) {
  MoxData subset = WqArrayElement(info, kSubset);
  std::vector<std::string> elements = TextsOf(WqArrayElement(subset, kSubsetElements));
  if (elements.empty()) elements = TextsOf(WqArrayElement(info, kAllElements));
  const std::string current = WqIsString(WqArrayElement(subset, kSingleElement))
                                  ? WqStrFromArray(subset, kSingleElement)
                                  : "";
  std::string chosen;
  if (!AskElement(dim, elements, current, &chosen)) return false;
  *answer = WqAddStrToArray(WqCopyData(subset), kSingleElement, chosen.c_str());
  return true;
}

void EditorTask(int argc, char** argv) {
  const std::string dim = argc > 1 ? argv[1] : "";
  const bool single = argc <= 2 || std::atoi(argv[2]) == kSingleMode;
  const int32_t self = WqMyTaskUID();
  MoxData all = MoxGetSysVar(kExchange);
  const int32_t at = RecordOf(all, dim);
  if (at >= 0) {
    MoxData info = WqCopyData(WqArrayElement(all, at));
    MoxData newSubset = 0;
    if (single ? PickElement(dim, info, &newSubset) : EditSubsetMembers(dim, info, &newSubset)) {
      MoxData opInfo = WqAddIntToArray(WqCopyData(WqArrayElement(info, kOpInfo)), kWasCancel, 0);
      info = WqWriteArray(info, kSubset, newSubset);
      info = WqWriteArray(info, kOpInfo, opInfo);
      // The exchange again: the macro side may have changed it meanwhile.
      MoxData now = WqCopyData(MoxGetSysVar(kExchange));
      const int32_t again = RecordOf(now, dim);
      if (again >= 0) {
        now = WqWriteArray(now, again, info);
        host::interp::StoreSystemVariable(kExchange, now);
      } else {
        WqFreeData(info);
      }
      WqFreeData(now);
    } else {
      WqFreeData(info);
    }
  }
  std::lock_guard<std::mutex> guard(gMu);
  gEditors.erase(self);
}

MoxData StartEditor(int32_t n, const MoxData* a) {
  const std::string dim = TextArg(n, a, 1);
  const MoxData mode = Arg(n, a, 2);
  const std::string modeText = std::to_string(mode != 0 ? WqIntFromDataPtr(mode) : kSingleMode);
  const char* argv[] = {kProgram, dim.c_str(), modeText.c_str(), nullptr};
  const TaskId task = WqStartTask("KD5Subset", &EditorTask, 3, argv, 0);
  if (task == 0) MoxStrAbort(kOlapFailed, "The subset editor did not start", kProgram);
  const int32_t uid = DezoUIDPid(task);
  std::lock_guard<std::mutex> guard(gMu);
  gEditors.insert(uid);
  return WqMakeIntData(uid);
}

MoxData BuilderDir(int32_t, const MoxData*) {
  const std::string dir = std::string(DezoMorvexDir ? DezoMorvexDir : ".") + "/builder";
  return WqMakeStrData(-1, dir.c_str());
}

MoxData IsApplicationRunning(int32_t n, const MoxData* a) {
  const MoxData which = Arg(n, a, 0);
  if (WqIsNumber(which)) {
    const int32_t uid = WqIntFromDataPtr(which);
    return WqMakeIntData(uid > 0 && DezoPidFromUID(uid) != 0 ? 1 : 0);
  }
  if (strcasecmp(BaseName(TextArg(n, a, 0)).c_str(), kProgram) != 0) return WqMakeIntData(0);
  std::lock_guard<std::mutex> guard(gMu);
  for (const int32_t uid : gEditors)
    if (DezoPidFromUID(uid) != 0) return WqMakeIntData(1);
  return WqMakeIntData(0);
}

constexpr host::interp::HostBuiltin kBuiltins[] = {
    {"BUILDER_DIR$$", &BuilderDir},
    {"IS_APPLICATION_RUNNING@", &IsApplicationRunning},
};

}  // namespace

std::vector<std::string> TextsOf(MoxData list) {
  std::vector<std::string> out;
  if (!WqIsArray(list)) return out;
  for (int32_t k = 0; k < WqArraySize(list); ++k) out.push_back(WqStrFromArray(list, k));
  return out;
}

// The subset editor's program "KD5Subset.mbo" is the host's own: BUILDER_APPLICATION@
// starts it (files/inset_siblings.cpp).
MoxFunction OwnProgramStart(const std::string& program) {
  return strcasecmp(BaseName(program).c_str(), kProgram) == 0 ? &StartEditor : nullptr;
}

std::span<const host::interp::HostBuiltin> OlapPickerBuiltins() { return kBuiltins; }

}  // namespace host::olap
