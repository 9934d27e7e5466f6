// The push callbacks the sheet tab strip gives its tabs and buttons
// (sheet_tabs.h): their bodies are the interaction's, above the display, so
// the shell's wiring installs them here at load; each callback calls its slot.
#pragma once

#include "host/widgets.h"

namespace gridwork {

struct SSTabPushHooks {
  WqCallbackFunc pushed;
  WqCallbackFunc newSheet;
  WqCallbackFunc allLeft;
  WqCallbackFunc left;
  WqCallbackFunc right;
  WqCallbackFunc allRight;
};

// The installed bodies (all null before the wiring ran).
SSTabPushHooks& ssTabPushHooks();

}  // namespace gridwork
