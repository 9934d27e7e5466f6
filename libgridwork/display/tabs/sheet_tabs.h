// The sheet-tab strips of a document's windows: the strip widget the host
// asks for when it adds a strip to a window (WqCreatePlates), the strip's
// data, its layout in the display pass, its exposure, and the pushes of its
// tabs and buttons.
//
// The strip shows one tab per entry of the view-name list (sheets, or views
// when named views are shown), the current view's tab pressed; from left to
// right: first-page button (x 10), previous (x 30), tabs from x 92, next
// (W - 64), last-page (W - 44) and new-sheet (W - 22) buttons, W being the
// window's width. A push sends the task a message of its own (kind 112,
// request 2) that the main loop hands to ssHandlePPushedMsg.
//
// The data is a task block of the window's owner, made with the widget and
// freed by SSFreePlatesWidgetStuff; the tab texts are blocks of their own.
#pragma once

#include <cstdint>

#include "host/macro_values.h"
#include "host/tasks.h"
#include "host/widgets.h"
#include "state/cell.h"
#include "state/plates_data.h"

namespace gridwork {

struct SSContext;

inline constexpr int kPlatesHeight = 36;

// The tab push message: request 2, 0, the shift flag, the tab's text
// zero-terminated in 1028 bytes, 3 zero bytes. The loop hands the body from
// kPlatePushShift on to ssHandlePPushedMsg.
inline constexpr int32_t kPlatePushMessage = 112;
inline constexpr int32_t kPlatePushRequest = 2;
inline constexpr int32_t kPlatePushShift = 8;
inline constexpr int32_t kPlatePushText = 12;
inline constexpr int32_t kPlatePushTextSize = 1028;
inline constexpr int32_t kPlatePushLength = 1043;

// Lays out and draws the current window's strip when it is out of date.
void SSDrawPlatesButtons(SSContext* ctx);
// Forgets the current window's strip: the widget field, the tab texts, the
// tab array and the data.
void SSFreePlatesWidgetStuff(SSContext* ctx);
// Unmaps and destroys the widget of the field, when set, and clears it.
void tossWidget(WqWidget* field);
// A font description [[1, face], [2, size], [3, third], [4, fourth]]; the
// caller frees it.
MoxData ssMakePlatesButtonFontName(const char* face, int32_t size, int32_t third, int32_t fourth);
// One tab, or one button named for its image, on the strip.
WqWidget SSCreatePlatesTabs(WqWidget strip, int32_t unused1, int32_t pressed, int32_t unused2,
                            const char* text, int32_t x, int32_t width, WqCallbackFunc callback,
                            TaskId task);
WqWidget SSCreatePlatesButton(WqWidget strip, int32_t insensitive, int32_t unused,
                              const char* image, int32_t x, int32_t y, WqCallbackFunc callback,
                              TaskId task, int32_t picture);
// Repaints the strip of window i after an exposure (the X event).
void HandlePlatesExpose(SSContext* ctx, const void* xEvent, int window);
// Presses the current window's tab with that text and raises the others.
void ssPushPopTabs(SSContext* ctx, const char* text);

// The host callbacks of the tabs and of the five buttons.
void PPushed(WqWidget tab, TaskId task);
void cbackNew(WqWidget button, TaskId task);
void cbackAllLeft(WqWidget button, TaskId task);
void cbackLeft(WqWidget button, TaskId task);
void cbackRight(WqWidget button, TaskId task);
void cbackAllRight(WqWidget button, TaskId task);
// Carries out a tab push: push is the message body from kPlatePushShift on
// ({shift, text}).
void ssHandlePPushedMsg(SSContext* ctx, const void* push);
// Extends the last marked range (or the current cell) through the sheets
// from the previous cell's sheet to newSheet.
void ssHandleShiftSelect(SSContext* ctx, SSCoord previous, int newSheet);
// Starts the rename dialog of the tab's sheet.
void HandlePlatesDoubleClickEvent(SSContext* ctx, WqWidget tab);

}  // namespace gridwork

extern "C" {
// 36, the strip's height in pixels.
__attribute__((visibility("default"))) int SSPlatesHeight(void);
// The strip widget of the calling task's current sheet window, made on
// parent; null when the task has no sheet.
__attribute__((visibility("default"))) WqWidget WqCreatePlates(WqWidget parent, void* ignored,
                                                               intptr_t value);
}
