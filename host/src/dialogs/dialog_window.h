// The X window form of a dialog box (dialog_window.cpp).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

namespace host::dialogs {

// Shows the box as a window of the calling task and waits until it ends:
// false when there is no display or no task to wait in (nothing shown);
// else true, with the exit control, or cancelled.
// A box that remains keeps its window for the next run.
bool RunDialogWindow(int32_t id, std::string* exit, bool* cancelled);

// Shows the box's window without waiting: it stays, painted, until the box
// is displayed (the same window goes on) or closed; false without a display
// or a task.
bool ShowDialogWindowOnly(int32_t id);

// Takes a remaining box's window down (nothing when it has none).
void CloseDialogWindow(int32_t id);

// The X window of a box now shown (waiting, remaining or shown without a
// wait), 0 for none.
unsigned long DialogXWindow(int32_t id);

// Maps and raises the box's window and gives it the keyboard; false when
// the box has no window.
bool PromoteDialogWindow(int32_t id);

// 1 when the box's window is set aside (iconified or unmapped), 0 when it
// is in view, -1 when the box has no window.
int DialogWindowSetAside(int32_t id);

// Runs a control's callback (or another macro of the box, with numbers as
// its arguments) with the box as the current one.
void RunControlCallback(int32_t id, const std::string& callback,
                        std::initializer_list<int32_t> args = {});

// After a macro that a message between tasks ran in the calling task: the box
// the task shows (if any) drawn again with what the macro changed.
void RefreshRunningDialog();

// Draws the box again as it is now when the calling task shows it.
void RefreshShownDialog(int32_t id);
// Draws the box again as it is now when its window is shown by the calling
// task (waiting in it or shown without a wait); false when it has none.
bool PaintDialogWindow(int32_t id);

}  // namespace host::dialogs
