// The X window form of a dialog box (dialog_window.cpp).
#pragma once

#include <cstdint>
#include <string>

namespace host::dialogs {

// Shows the box as a window of the calling task and waits until it ends:
// false when there is no display or no task to wait in (nothing shown);
// else true, with the exit control, or cancelled.
// A box that remains keeps its window for the next run.
bool RunDialogWindow(int32_t id, std::string* exit, bool* cancelled);

// Takes a remaining box's window down (nothing when it has none).
void CloseDialogWindow(int32_t id);

// Runs a control's callback with the box as the current one.
void RunControlCallback(int32_t id, const std::string& callback);

}  // namespace host::dialogs
