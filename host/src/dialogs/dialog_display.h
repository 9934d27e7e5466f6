// Showing a box and waiting for its end: the scripted answer when a test
// queued one, else the display's window, else (no display) cancelled. What
// was shown is recorded for the tests either way.
#pragma once

#include <string>
#include <vector>

#include "dialog_model.h"

namespace host::dialogs {

// Shows the box modally; false when it was cancelled. Control callbacks run
// in the calling task while the box is shown, with the box as the current
// one (CurrentDialog).
bool ShowDialog(int32_t id, const char* kind);

// A message box of the kind with its texts and buttons (the first the
// default); the button pressed, "" when cancelled or without a display.
std::string ShowMessage(const char* kind, const std::string& title,
                        const std::vector<std::string>& texts,
                        const std::vector<std::string>& buttons);

// The box whose callback runs on this thread, 0 outside callbacks.
int32_t CurrentDialog();

bool HaveDisplay();

}  // namespace host::dialogs
