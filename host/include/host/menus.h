// The host's menu services for a module: the menu bar of its windows, the
// popup menu a module fills when the user asks for it, the start of the
// macro a user chose, and the tool-bar state of a host window.
//
// The right button pressed in a work window whose module exports
// "SSSetRmInfo" asks for the popup: the host calls that export in the
// window's task (inside its next message wait) with a WqPopupRequest as the
// menu handle, and the module hands its items back through xmSetRmInfo.
#pragma once

#include <stdint.h>

#include "host/api.h"

// The height in pixels of the menu bar atop a sheet or preview window's
// frame (host/data/menus/, docs/formats/menu-files.md).
#define TM_MENUBAR_HEIGHT 22

typedef struct WqPopupRequest {
  int16_t window;  // the host window the menu was asked in
  int16_t spare;
  int32_t x, y;  // where it opens, in screen pixels
} WqPopupRequest;

extern "C" {

// Shows the popup of `count` items for the menu handle: labels, the macro
// each item starts (with MoxbNewMenuTask, with an empty argument, once the
// item is clicked), a word per item the host does not read, and whether the
// item can be chosen. The host takes over the four arrays and the texts in
// them (process blocks, TrueMalloc); it frees them when the menu goes. A
// click outside the menu closes it. 1 when the menu is shown, 0 when it
// cannot be (no display, unknown window, no items).
HOST_API int xmSetRmInfo(void* menu, int32_t count, char** labels, char** macros, int32_t* zeros,
                         int32_t* enabled);

// Starts the named macro as MoxbNewTask does, for a choice of the user (a
// menu item, a popup item, a key of the key table): when the call fails,
// its error (the interpreter's "Undefined macro function" for a name that
// nothing defines) is shown in an error box before the task ends.
HOST_API TaskId MoxbNewMenuTask(const char* name, const char* argument);

// The tool-bar status of the host window as a menu status code: the
// stand-in's windows have no tool bar, so 3 (off) for a known window, 1
// (greyed) for any other.
HOST_API int TmToolBarStatus(int16_t window);

}  // extern "C"
