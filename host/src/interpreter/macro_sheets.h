// The sheet a macro works on: the sheet task whose uid MACRO_SHEET_TASK@
// answers, and so the sheet that the command procedures (`command` lines)
// send their commands to. For a task that is itself a sheet task it is that
// task; a macro task started for a sheet (MoxbSetMacroSheet, or MoxbNewTask
// from a sheet task or from a macro task that has one) has that sheet;
// otherwise it is the interpreter's controlling task when that is a sheet
// task (MoxbSetTaskMaster), else 0.
#pragma once

#include <cstdint>

#include "host/api.h"

namespace host::interp {

int32_t MacroSheetOf(TaskId task);
// Binds the task to the sheet of that uid (0 unbinds).
void BindMacroSheet(TaskId task, int32_t sheetUid);

}  // namespace host::interp
