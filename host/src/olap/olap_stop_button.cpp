// The stop button of a view's retrieval, "dbase_kill_button$" (the data
// query tool's, which the host stands in for here): a task of its own that
// shows a small box with a Stop button while the retrieval runs. Stop calls
// the retrieval's callback with the name of its system variable, which the
// retrieval reads before each chunk; KILL_TASK@ of the task takes the box
// down when the retrieval is done. Without a display (and no scripted
// answer waiting) no box can be pressed, and none is started.
//   DBASE_KILL_BUTTON$(SYSVAR, CALLBACK [, TEXT]) the uid of the button's
//       task, 0 when none was started
#include <string>

#include "../dialogs/dialog_display.h"
#include "../dialogs/dialog_model.h"
#include "../dialogs/dialog_resources.h"
#include "../dialogs/dialog_window.h"
#include "../dialogs/doc_macros.h"
#include "../internal/builtin_args.h"
#include "../interpreter/interpreter_run.h"
#include "host/interpreter.h"
#include "host/tasks.h"
#include "host/texts.h"
#include "olap_state.h"

namespace host::olap {
namespace {

using host::interp::TextArg;

constexpr char kBuiltin[] = "dbase_kill_button$";

void ButtonTask(int argc, char** argv) {
  // KILL_TASK@ ends it as it ends a macro task.
  host::interp::MarkMacroTask();
  if (argc < 4) return;
  const std::string sysvar = argv[1], callback = argv[2], text = argv[3];
  host::dialogs::Dialog box;
  std::string error;
  if (!host::dialogs::LoadResource("kd5_stop", {text}, &box, &error)) {
    WQTracer("%s: %s\n", kBuiltin, error.c_str());
    return;
  }
  box.owner = DezoMyPid();
  const int32_t id = host::dialogs::AddDialog(std::move(box));
  const bool stopped = host::dialogs::ShowDialog(id, "dialog");
  host::dialogs::CloseDialogWindow(id);
  host::dialogs::RemoveDialog(id);
  host::interp::EndTaskIfAsked();  // the retrieval is over: nothing to stop
  if (!stopped) return;
  MoxData name = WqMakeStrData(-1, sysvar.c_str()), result = 0;
  if (MoxCallByName(callback.c_str(), &result, 1, name) != 0)
    WQTracer("%s: %s failed\n", kBuiltin, callback.c_str());
  WqFreeData(result);
  WqFreeData(name);
}

MoxData StartButton(int32_t n, const MoxData* a) {
  const std::string sysvar = TextArg(n, a, 0), callback = TextArg(n, a, 1);
  const std::string text = TextArg(n, a, 2);
  if (sysvar.empty() || callback.empty())
    MoxStrAbort(kOlapFailed, "The stop button needs its system variable and its callback",
                kBuiltin);
  if (!host::dialogs::HaveDisplay() && !host::dialogs::ScriptedAnswerWaiting())
    return WqMakeIntData(0);
  const char* argv[] = {"KD5KillButton", sysvar.c_str(), callback.c_str(), text.c_str(), nullptr};
  const TaskId task = WqStartTask("KD5KillButton", &ButtonTask, 4, argv, 0);
  return WqMakeIntData(task != 0 ? DezoUIDPid(task) : 0);
}

constexpr host::interp::HostBuiltin kBuiltins[] = {
    {"DBASE_KILL_BUTTON$", &StartButton},
};

}  // namespace

std::span<const host::interp::HostBuiltin> OlapStopButtonBuiltins() { return kBuiltins; }

}  // namespace host::olap
