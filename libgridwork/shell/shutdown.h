// Closing a sheet task's windows and shutting down its main instance (from
// the exit command): the host forgets the task's instance and the instance
// is freed with its document.
#pragma once

namespace gridwork {

struct SSContext;

void SSShutDown(SSContext* ctx);
// The exit command (1106, also the loop's and the macro channel's close):
// closes the current window; 1 when the task ends, else 0. The last window
// frees the document's windows, tells the file service and marks the
// shutdown, which the command entry carries out once it no longer uses the
// context.
int SSMoxExit(SSContext* ctx);

}  // namespace gridwork
