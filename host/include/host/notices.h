// What a task tells the others about a change: pokes to the dialogs that
// other tasks opened (a dialog registers its task, for one host window or
// for none), and notices to the Java thin client of a host window.
//
// A poke reaches every registered dialog task as a WQ_MSG_DIALOG_POKE
// message whose body is a TmDialogPoke followed by the text and its null.
// A dialog registered for a window hears the pokes of that window and the
// pokes for all windows; one registered for no window hears only the
// latter. Parasite dialogs belong to a task (the dialogs a Java client
// opened for a sheet) and hear only the pokes addressed to that task.
// Registrations go with the dialog's task.
#pragma once

#include <stdint.h>

#include "host/api.h"
#include "host/macro_values.h"

#define WQ_MSG_DIALOG_POKE 186

struct WqWidgetRec;

typedef struct TmDialogPoke {
  int32_t code;    // the dialog code (10301 the selection, 10306 the path, ...)
  int16_t window;  // the host window poked, 0 for all windows
  int16_t spare;
  TaskId from;         // the poking task
  int32_t textLength;  // bytes of text after the record, without the null
} TmDialogPoke;

extern "C" {

// Registers the calling task as a dialog of the host window (0: of no
// window); registering again changes the window. 0, or -1 outside a task.
HOST_API int TmRegisterDialog(int16_t window);
// Registers the calling task as a parasite dialog of the task.
HOST_API int TmRegisterParasiteDialog(TaskId owner);
// Ends the calling task's registrations.
HOST_API void TmUnregisterDialog(void);

// Pokes the dialogs of the widget's host window (null widget: of every
// window) with the code and text. Returns the number of dialogs poked.
HOST_API int TmPokeDialogs(struct WqWidgetRec* widget, int32_t code, const char* text);
// Pokes the parasite dialogs of the task.
HOST_API int TmPokeParasiteDialogs(TaskId task, int32_t code, const char* text);

// Sends a notice (code, data) to the Java client of the host window; the
// host takes over the data value, which is freed once the client had it.
// 0, or -1 when the window is unknown (the value is freed then too).
HOST_API int WqJavaNotifier(int16_t window, int32_t code, MoxData data);

}  // extern "C"
