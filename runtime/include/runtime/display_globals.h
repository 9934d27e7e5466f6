// The display state that the text and font runtime reads but does not own.
//
// Each deliverable has one display owner that keeps these globals under their
// own names (`Dpy`, `TeskPixels`, `RootWin`, `HostWin`, `WqTopWinNeverMapped`,
// `WqDlgMainFont`): the host's X layer for the spreadsheet, the rasteriser's
// font access in libslideconv. The owner hands the runtime the addresses of its
// globals once, before it starts the font runtime; the runtime reads through
// them on every use, so a display opened, closed or opened again later is seen
// without a second registration. A field left null, or no registration at all,
// reads as "not there" (no display, pixel 0, window 0, no dialog font).
#pragma once

#include <X11/Xlib.h>

#include "runtime/api.h"

typedef struct WqtDisplayGlobals {
  Display* const* dpy;              // Dpy: the connection, null while none is open
  const unsigned long* teskPixels;  // TeskPixels: 256 pixels; 0 background (white), 1 foreground
  const Window* rootWin;            // RootWin
  const Window* hostWin;            // HostWin
  const Window* topWinNeverMapped;  // WqTopWinNeverMapped: drawable for temporary glyph stencils
  XFontStruct* const* dlgMainFont;  // WqDlgMainFont: the dialog font, or null where there is none
} WqtDisplayGlobals;

extern "C" {

// Copies the record (the addresses, not the values they point to). Null clears it.
RT_API void wqtSetDisplayGlobals(const WqtDisplayGlobals* globals);
// The record last given; never null (all fields null before the first call).
RT_API const WqtDisplayGlobals* wqtGetDisplayGlobals(void);

}  // extern "C"

namespace wqrt {

// The current values, read through the owner's record.
inline Display* CurrentDisplay() {
  const WqtDisplayGlobals* g = wqtGetDisplayGlobals();
  return g->dpy != nullptr ? *g->dpy : nullptr;
}
inline unsigned long TeskPixel(int index) {
  const WqtDisplayGlobals* g = wqtGetDisplayGlobals();
  return g->teskPixels != nullptr && index >= 0 && index < 256 ? g->teskPixels[index] : 0;
}
inline Window RootWindowOfDisplay() {
  const WqtDisplayGlobals* g = wqtGetDisplayGlobals();
  return g->rootWin != nullptr ? *g->rootWin : 0;
}
inline Window HostWindow() {
  const WqtDisplayGlobals* g = wqtGetDisplayGlobals();
  return g->hostWin != nullptr ? *g->hostWin : 0;
}
inline Window NeverMappedWindow() {
  const WqtDisplayGlobals* g = wqtGetDisplayGlobals();
  return g->topWinNeverMapped != nullptr ? *g->topWinNeverMapped : 0;
}
inline XFontStruct* DialogFont() {
  const WqtDisplayGlobals* g = wqtGetDisplayGlobals();
  return g->dlgMainFont != nullptr ? *g->dlgMainFont : nullptr;
}

}  // namespace wqrt
