// The sheet-tab strips of a document's windows: the strip widget the host
// asks for when it adds a strip to a window (WqCreatePlates), the strip's
// data, and marking strips out of date. Laying tabs and buttons out,
// exposure and pushes are the strip's own work.
//
// The data is a task block of the window's owner, made with the widget and
// freed by SSFreePlatesWidgetStuff; the tab texts are blocks of their own.
#pragma once

#include <cstdint>

#include "host/widgets.h"

namespace gridwork {

struct SSContext;

inline constexpr int kMaxPlateTabs = 100;

struct SSPlateTab {
  char* text;
  WqWidget widget;
};

struct SSPlatesData {
  WqWidget previous;  // "ssprev"
  WqWidget first;     // "sspglft"
  WqWidget next;      // "ssnext"
  WqWidget last;      // "sspgrgt"
  WqWidget newSheet;  // "ssflnew"
  int32_t stripWidth;
  int32_t tabCount;
  SSPlateTab* tabs;   // up to kMaxPlateTabs
  int16_t outOfDate;  // the next display pass rebuilds tabs and buttons
};

// Marks the strip of every window (id -1) or of the window whose host
// window id is id out of date, notes that the set of sheets changed and
// asks for a display pass.
void SSPlatesDisplayIsOutOfDate(SSContext* ctx, int id);
// Lays out and draws the current window's strip buttons when the strip is
// out of date.
void SSDrawPlatesButtons(SSContext* ctx);
// Forgets the current window's strip: the widget field, the tab texts, the
// tab array and the data.
void SSFreePlatesWidgetStuff(SSContext* ctx);

}  // namespace gridwork

extern "C" {
// 36, the strip's height in pixels.
__attribute__((visibility("default"))) int SSPlatesHeight(void);
// The strip widget of the calling task's current sheet window, made on
// parent; null when the task has no sheet.
__attribute__((visibility("default"))) WqWidget WqCreatePlates(WqWidget parent, void* ignored,
                                                                intptr_t value);
}
