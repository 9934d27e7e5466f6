// Giving sheet windows their host windows and taking them away: the main
// window of a loaded document, a secondary window just added, re-reading
// the geometry after a resize, closing a secondary window and unbinding
// every window when the document closes; the window and icon titles; the
// two window-manager requests (not made for a window the Java thin client
// serves); and the default font's measures that window sizes follow.
#pragma once

#include <cstdint>
#include <string>

#include "model/window_record.h"

namespace gridwork {

struct SSContext;

// Creates (or takes over) window 0's host window; 1. A host window that
// cannot be made ends the task with the host's code.
int mkwindow(SSContext* ctx, int showState, const char* name, int batch);
// The host window of record n, just added and made current; 0, or the
// host's error code (the caller then drops the record).
int SSAddWindow(SSContext* ctx, int n, int showState);
// Re-reads the current window's geometry and lays it out again; 1.
int SSRedefWindow(SSContext* ctx);
// Closes the current window, which must not be the only one; later records
// move down with their saved settings, window 0 becomes active and current.
void SSRemoveWindow(SSContext* ctx);
// Unbinds window index when the document closes: editors (final for window
// 0, which also gives up the drawing contexts and cursors), host window
// and regions; the record stays until the document is freed.
void ssFreeWindowParts(SSContext* ctx, int index);

// Titles for window number n (0: the main window's, without a number).
void ssGetWinTitle(SSContext* ctx, int n, std::string* title, std::string* icon);
// Retitles window index n (exact) or window number n (window n - 1; 0 is
// window 0).
void UpdateWinTitle(SSContext* ctx, int n, int exact);
// Retitles every window: the only one without a number, else each with its
// number.
void RetitleAll(SSContext* ctx);

}  // namespace gridwork
