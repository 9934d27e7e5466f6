// Notices for the Java thin client. Until the bridge lands no window has Java
// client state, so there is nobody to note a cell or a format for.
#include "commands/java_notes.h"

#include "commands/macro_state.h"

namespace gridwork {

int JavaMode = 0;

void JavaNoteCell(SSContext*, int, int, int) {}

void SSJavaNotifyResize(SSContext*, int, int, int) {}

int ssInJavaMode(SSContext*) { return 0; }

void SSJVUpdateRowColFormat(SSContext*, int, int, int, int) {}

}  // namespace gridwork
