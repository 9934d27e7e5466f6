// What the context keeps of a copy for later transfers: the copy commands
// note the edit-line text or object copied (the copied range is the
// document's clipRange), and a paste keeps its mode and overwrite warning.
// A paste asked for by a macro waits in pendingPaste, an array in the sheet
// task's memory, until the message loop runs it: [code, arguments] while it
// waits, then [null, null, outcome] when it ended with a message.
#pragma once

#include <cstdint>

#include "host/macro_values.h"
#include "state/object_text.h"

namespace gridwork {

struct SSTransferState {
  char* copiedEditText;  // task block of the edit-line text copied; null when none
  char copiedObjectName[kObjTextMax + 1];  // the object noted for copying; "" none
  uint8_t pasteMode;                       // of the paste in progress (0, 2 or 3)
  int32_t lastOverwriteWarning;            // WarnOverPut after the last paste
  MoxData pendingPaste;                    // 0 when none
};

}  // namespace gridwork
