// The host's widgets: plain X windows that the host draws itself (push
// buttons, the status line, scroll bars, the zoom button) or that a module
// draws (the sheet-tab strip, kind WQ_WIDGET_PLATES). A widget is created by
// the calling task, belongs to it and goes with it, with its parent, or
// through WqXtDestroyWidget. Push buttons run their activate callback in the
// owning task, inside that task's next message wait.
//
// Resources are set and read as {code, value} pairs (WqArg): the codes are
// those of widget_resources.def. For WqXtGetValues each value is the address
// of an intptr_t that receives the resource.
#pragma once

#include <X11/Xlib.h>
#include <stdint.h>

#include "host/api.h"

// Widget kinds.
#define WQ_WIDGET_FRAME 1
#define WQ_WIDGET_WORK 2
#define WQ_WIDGET_SCROLLBAR 3
#define WQ_WIDGET_STATUS 4
#define WQ_WIDGET_PUSH_BUTTON 5
#define WQ_WIDGET_AREA 6
#define WQ_WIDGET_PLATES 37

// Bits of WqWidgetRec.flags.
#define WQ_WIDGET_HAS_WINDOW 0x20000u  // the widget's X window exists
#define WQ_WIDGET_HAS_EXPOSE 0x40000u  // `expose` repaints it
#define WQ_WIDGET_INSENSITIVE 0x80000u
#define WQ_WIDGET_MAPPED 0x100000u

// Resource codes.
enum {
#define WQ_RESOURCE(code, name) name = code,
#include "host/widget_resources.def"
#undef WQ_RESOURCE
};

typedef struct WqWidgetRec WqWidgetRec;
typedef WqWidgetRec* WqWidget;

typedef void (*WqExposeFunc)(WqWidget widget, XEvent* event, int a, int b);
typedef void (*WqCallbackFunc)(WqWidget widget, TaskId task);

// The activate callback (resource WQN_ACTIVATE_CALLBACK): the host copies
// the record when the widget is made or the resource set.
typedef struct WqCallbackRec {
  WqCallbackFunc function;
  TaskId task;
} WqCallbackRec;

typedef struct WqArg {
  int32_t code;
  intptr_t value;
} WqArg;

struct WqWidgetPriv;

struct WqWidgetRec {
  int32_t kind;
  uint32_t flags;
  WqWidget parent;
  Window window;       // 0 until the window exists
  int16_t hostWindow;  // the host window it belongs to, 0 when none
  int16_t spare;
  int32_t x, y, width, height;  // in its parent, pixels
  intptr_t userValue;
  WqExposeFunc expose;
  struct WqWidgetPriv* priv;  // the host's own state
};

extern "C" {

// A widget of a kind under parent (null: a top-level widget of the calling
// task without window); its X window is made at once for a parent with a
// window, at (0, 0) over the parent's width and TM_PLATES_HEIGHT for the
// strip. Null when the parent is not a live widget.
HOST_API WqWidget CrtWidget(int32_t kind, WqWidget parent, const char* name);
// Registers a widget with the window list of its host window, so that its
// events are routed; widgets made by CrtWidget are registered already.
HOST_API void AddToWindowList(WqWidget widget);
// A push button on parent named `name` (its label, or the picture it shows
// with WQN_LABEL_PIXMAP) with the resources given; drawn by PaintWidget.
HOST_API WqWidget WQmCreatePushButtonGadget(WqWidget parent, const char* name, const WqArg* args,
                                            int32_t count);
HOST_API void PaintWidget(WqWidget widget);
HOST_API void WqXtSetValues(WqWidget widget, const WqArg* args, int32_t count);
HOST_API void WqXtGetValues(WqWidget widget, const WqArg* args, int32_t count);
HOST_API void WqXtSetSensitive(WqWidget widget, int32_t sensitive);
// Non-zero when the expose event's rectangle meets the widget.
HOST_API int WidgetExposed(WqWidget widget, const XEvent* event);
// The index-th child of a widget (creation order), null past the last.
HOST_API WqWidget WqWidgetChild(WqWidget parent, int32_t index);
HOST_API void UnMapWidget(WqWidget widget);
// Destroys the widget, its children and their windows.
HOST_API void WqXtDestroyWidget(WqWidget widget);

// The zoom button in the corner of a host window (resource WQN_SET is its
// pressed state), null for an unknown window.
HOST_API WqWidget WqCornerButton(int16_t window);

// The three contexts of the host's 3-D look, made with the connection:
// light edges, dark edges and the widget background.
HOST_API extern GC SunGC;
HOST_API extern GC ShadowGC;
HOST_API extern GC BackGC;

// A 3-D frame of `thickness` pixels around x, y, width, height: light
// top-left and dark bottom-right, or the reverse with mode 1 (pressed).
HOST_API void WqDrawShadow(Window window, GC sun, GC shadow, int32_t thickness, int32_t x,
                           int32_t y, int32_t width, int32_t height, int32_t mode);
// The text of the status line of the widget's host window.
HOST_API void XmUpdateStatusMessage(WqWidget widget, const char* text, int32_t mode);

// A button drawn into a module's drawable: background, edges (pressed or
// not; flat when `flat` is 1), the text centred in the host's font of
// `fontSize` points, clipped to `clip` when given. `ctx`, `colour`, `one`,
// `zero` and `picture` are passed through for the module's own buttons.
HOST_API void SSDrawWorkAreaButton(void* ctx, Drawable drawable, int32_t fontSize,
                                   unsigned long colour, int32_t x, int32_t y, int32_t width,
                                   int32_t height, const XRectangle* clip, int32_t pressed,
                                   int32_t one, const char* text, int32_t flat, int32_t zero,
                                   const char* picture);
// A one-pixel line in the host's edge colour.
HOST_API void SSDrawWorkAreaLine(void* ctx, Drawable drawable, int32_t x1, int32_t y1, int32_t x2,
                                 int32_t y2);

}  // extern "C"
