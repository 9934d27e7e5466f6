// Notices for the Java thin client. Until the bridge lands no window has Java
// client state, so there is nobody to note a cell or a format for or to
// tell of windows and variables.
#include "model/java_client/java_notes.h"

#include "host/tasks.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "state/macro_state.h"

namespace gridwork {

int JavaMode = 0;

void JavaNoteCell(SSContext*, int, int, int) {}

void SSJavaNotifyResize(SSContext*, int, int, int) {}

int ssInJavaMode(SSContext* ctx) {
  const TaskId task = OwnerTask(ctx);
  const bool javaTask =
      task > 0 && task < WQ_MAX_TASKS && (TaskInfo[task].flags & WQ_TASK_BOUND) != 0;
  return javaTask && ctx->curWin && ctx->curWin->javaWindow != 0 ? 1 : 0;
}

void SSJavaNotifyNewSSTask(SSContext*, const char*, int, int, int) {}

void SSJVCloseWindow(SSContext*) {}

void SSJVSetVariable(SSContext*, int, int) {}

void SSJVSetZoomFactor(SSContext*, int) {}

void SSJVSetUndoType(SSContext*) {}

void SSJVUpdateNameFlags(SSContext*) {}

void SSJVUpdatePageBreaks(SSContext*) {}

void JavaNotifyChartObsolete(SSContext*, const char*) {}

int32_t SSJVFlush(SSContext*, int) { return -1; }

void SSJVUpdateRowColFormat(SSContext*, int, int, int, int) {}

}  // namespace gridwork
