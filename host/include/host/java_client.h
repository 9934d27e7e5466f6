// The host's side of the Java thin client as the sheet calls it: notices
// queued to a client, the load (init or reload) record, the core notice,
// display information, menu bar and menu items, right-mouse items, the
// client's status line and its pointer.
//
// Every call records what it sends in the Java notice log of the test API
// (host/testing/notices_testing.h); when a client link serves the window
// (host/java_link.h) the same record goes to that client as a frame.
// Values handed over are the host's from then on unless a call says
// otherwise.
#pragma once

#include <stdint.h>

#include "host/api.h"
#include "host/macro_values.h"

extern "C" {

// Queues the notice array {client id, code, data} to the client bound by the
// bound-window word. The caller keeps the array (it may send it again to
// another window). 0, or -1 when no client takes it.
HOST_API int QueueMsgToJavaClient(int32_t boundWord, int32_t flags, MoxData notice);
// The load record of a window: new task (code 6, flag 0), full reload (202)
// or partial reload (220, both flag 1), with the window's title and
// menu-bar state, the sheet module's macro id, the display size in pixels
// and the answer of "SS_INIT_INFO$" (taken over; 0 for none).
HOST_API void WqJavaInitOrReloadNotify(int16_t window, const char* title, int32_t menuBarState,
                                       int32_t macroId, int32_t width, int32_t height, MoxData info,
                                       int32_t code, int32_t flag);
// A notice of the host's own (402: the window closed); the data is taken over.
HOST_API void WqJavaCoreNotifier(int16_t window, int32_t code, MoxData data);
// The host records the window's display information for the client.
HOST_API void WqSetJavaDisplayInfo(TaskId task, int16_t window);
// The menu bar of the window in its state.
HOST_API void JavaXmitMenuBar(int16_t window, int32_t menuBarState, int32_t flag);
// One menu item of the window's client: its macro, text, greyed flag.
HOST_API void JVSetMenuItem(int16_t window, const char* macro, const char* text, int32_t greyed,
                            int32_t flag);
// A right-mouse menu item {label, macro, enabled} (the caller's value).
HOST_API MoxData JVAddRightMouseItem(const char* label, const char* macro, int32_t enabled);
// The information line of the window's client.
HOST_API void WqInfoMessage(int16_t window, int32_t kind, int32_t flag, const char* text);
// The busy pointer on every window of the task, and the normal pointer of
// one window again.
HOST_API void WqmHourglassTaskWindows(TaskId task);
HOST_API void WQmRestoreNormalCursorPointer(int16_t window);
// The client's typeface code of a face (the table JVGetMappedFontName uses).
HOST_API int32_t MoxFaceNameToJavaCode(const char* face);

}  // extern "C"
