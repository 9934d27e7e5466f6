// The host's X layer: the one display connection, the display globals, the
// window manager of the sheet windows, plain X windows, cursors, pixels,
// patterns, the application clip and host text measures.
//
// One connection per process, opened from DISPLAY on first use (every call
// that needs the display opens it; without DISPLAY, or when the server does
// not answer, those calls fail and report it). Xlib is initialised for
// threads before anything else, so the host's event reader and the tasks
// may use the connection at the same time. X errors never end the process:
// each is counted for tests and traced ("X error: ...") while tracing is on.
//
// Events: the host reads the connection beside the task queues and hands
// every event of a window a task owns (made through these calls) to that
// task as a message of type WQ_MSG_X_EVENT whose body is the XEvent; a
// resize of a sheet window arrives as WQ_MSG_SYSTEM_EVENT {3, host window};
// a click or drag on a scroll bar as WQ_MSG_SCROLL (TmScrollMessage). The
// host draws its own parts of a window (frame, scroll bars, status line,
// zoom button, push buttons) itself.
//
// Host window ids are small positive numbers, unique while the window lives;
// every window belongs to the task that created it and goes when that task
// ends.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdint.h>

#include "host/api.h"
#include "host/macro_values.h"
#include "host/shlib.h"
#include "host/window_desc.h"

struct WqWidgetRec;

extern "C" {

// ---- The connection and the display globals ----

// The display connection, null until opened.
HOST_API extern Display* Dpy;
// Root window of the default screen and the host's dummy window, an
// unmapped 1x1 window on it made when the connection opens: drawing
// contexts and pixmaps are made on it. WqTopWinNeverMapped is the same.
HOST_API extern Window RootWin;
HOST_API extern Window HostWin;
HOST_API extern Window WqTopWinNeverMapped;
// The screen's default foreground and background pixels: the user's text
// and background colours (getFGandBGfromProfile), black on white by default.
HOST_API extern unsigned long SSFgPixel;
HOST_API extern unsigned long SSBgPixel;
// Pixels of the real visual: entry 0 white (the background), entries 1 to
// 255 black (the foreground).
HOST_API extern unsigned long TeskPixels[256];
// The host's dialog font, the font of its own widgets (null without display).
HOST_API extern XFontStruct* WqDlgMainFont;
// X time of the last button press the host saw.
HOST_API extern uint32_t TimeOfButtonPress;
// Two presses closer than this many milliseconds are a double click.
HOST_API extern uint32_t DoubleMillisec;
// Non-zero when the shift key was held at the last button press the host
// saw (the X layer keeps it beside TimeOfButtonPress).
HOST_API extern uint32_t ShiftOfButtonPress;
HOST_API int DezoIsShifted(void);
// X time of the last button release the host saw.
HOST_API extern uint32_t TimeOfButtonRelease;
// Non-zero under the OpenLook look and feel: the pointer buttons mean what
// that look gives them (0, the default look, by default).
HOST_API extern int32_t WqOpenLook;
// Non-zero: the module's windows ask for no backing store (0).
HOST_API extern int32_t WqSuppressBackingStore;

// Opens the connection from DISPLAY when it is not open; the connection, or
// null when there is no display.
HOST_API Display* WqXOpenDisplay(void);

// A device's characteristics: device -1 is the screen, 0 to 15 the stand-in
// printer (any print device kind). Its height and width in pixels and in
// mils (the screen; a Letter page for the printer), and the record (rec).
// Without a display the screen is 1280 x 1024 pixels at 90 pixels per inch.
// The printer has 300 pixels an inch and prints in colour unless the test
// API says otherwise. 0, or ENODEV's error number for any other device (the
// outputs then describe the screen). Any output may be null.
HOST_API int TmDchar(int16_t* heightPixels, int16_t* widthPixels, int16_t* heightMils,
                     int16_t* widthMils, TmDcharRec* rec, int32_t device);

// ---- The window manager ----

// Creates a top-level sheet window for the calling task: a frame with the
// work window (desc width x height mils), two scroll bars, a status line
// and the zoom button in the corner, titled desc->title, closed through the
// window manager's close protocol. Maps it and waits until it is mapped.
// Returns 0 with the new host window id, or 25617 without a display.
HOST_API int TmCreate(int16_t* window, int32_t* scratch, TmWinDesc* desc);
// Changes the window of the widget: position and size when they differ,
// the thumbs, the title when desc->title is not null. Returns 0, -1 for a
// widget that is not a host window's.
HOST_API int TmModify(struct WqWidgetRec* widget, const TmWinDesc* desc, int32_t mode);
// The window's position and size in mils and the two thumb values; the
// status words are 0. Returns 0, -1 for an unknown window. Outputs may be null.
HOST_API int TmInq(int16_t window, int16_t* x, int16_t* y, int16_t* width, int16_t* height,
                   int32_t* hThumbValue, int32_t* vThumbValue, int32_t* status1, int32_t* status2,
                   int32_t* status3);
// Destroys the window with everything in it. Returns 0, -1 when unknown.
HOST_API int TmTerm(int16_t window);
// The window's title and icon title (copied). Returns 0, -1 when unknown.
HOST_API int TmNewTitle(int16_t window, const char* title, const char* iconTitle);
// Window attributes; the host keeps the clip rectangle {x, y, width,
// height}. Returns 0, -1 when unknown.
HOST_API int TmSetWinAttr(int16_t window, int32_t a, int32_t b, const void* value, int32_t c,
                          int32_t d, int32_t mode, const int16_t* rect, int32_t e, int32_t f,
                          int32_t g);

// The widget of a host window (its work widget) and the X window it draws
// in; null and 0 for an unknown window.
HOST_API struct WqWidgetRec* WidgetOfWindow(int16_t window);
HOST_API Window XWinFromATMWin(int16_t window);
// A block transfer in the window: {host window, 0, x, y, width, height,
// then fields the stand-in does not read}; the stand-in fills the rectangle
// of the work window with the background. 0, -1 for an unknown window.
HOST_API int TmBblt(const int16_t* request);
// The host window whose work window, frame or strip windows hold the X
// window; 0 when none.
HOST_API int16_t WqATMWinFromXWin(Window xWindow);

// The sheet-tab strip of a window: whether it carries one, and adding or
// removing it. Adding calls the exported WqCreatePlates of the window's
// module (WqSetModuleExports, host/suite_libs.h) in the owning task; returns 0, -1 when the
// window is unknown or the module exports no strip.
HOST_API int WqWindowHasPlates(int16_t window);
HOST_API int DezoAddPlates(int16_t window);
HOST_API int DezoRemovePlates(int16_t window);

// The edit-line, header and in-cell windows of a sheet window, so that the
// host can route and stack them; cleared when the editors go.
HOST_API void WqSetEditRowColWin(int16_t window, Window edit, Window colHeader, Window rowHeader,
                                 Window inCell);
HOST_API void WqClearEditRowColWin(int16_t window);
// The application clip of the window (4 values: x, y, width, height); mode
// 1 resets it. The host keeps it for its own drawing into the window.
HOST_API void WqSetAppClip(int16_t window, const int16_t* rect, int32_t mode);

// ---- Drawables of widgets and images read back ----

// Points the widget at another drawable: what draws for the widget and
// asks it for its drawable (WqGetDrawableFromWidget) draws there. Giving
// the widget's own window back ends the redirection. Returns the drawable
// the widget had (its window when it was not redirected), 0 for a widget
// that is not live.
HOST_API Drawable WqSetDrawableOfWidget(struct WqWidgetRec* widget, Drawable drawable);
// The drawable of the widget (its window unless redirected) and its offset
// in it, both 0; 0 for a widget that is not live. x and y may be null.
HOST_API Drawable WqGetDrawableFromWidget(struct WqWidgetRec* widget, int* x, int* y);

// The most pixels of a pixmap to be read back (WqCreateQueryPixmap): its
// image in the thin client's bitmap form (getJavaBitmap) fits one frame of
// the client link.
#define WQ_QUERY_PIXMAP_MAX_PIXELS 4194304
// A pixmap of width x height pixels and that depth on the screen of
// `drawable`, filled with the screen's background (SSBgPixel), made to be
// drawn into and read back with XGetImage. 0 when the size is empty, more
// than 32767 either way or WQ_QUERY_PIXMAP_MAX_PIXELS in all, or when the
// server refuses it (no memory, a depth it lacks); free it with
// XFreePixmap.
HOST_API Pixmap WqCreateQueryPixmap(Display* display, Drawable drawable, int width, int height,
                                    int depth);
// The thin client's bitmap of an X image: [width, height, pixels], pixels a
// binary value of 3 bytes a pixel (red, green, blue), row by row from the
// top (docs/formats/thin-client-wire.md). The colours come from the screen
// visual's masks. 0 for a null image. The image stays the caller's.
HOST_API MoxData getJavaBitmap(XImage* image);

// ---- Plain X windows owned by the calling task ----

// A child window of parent at (x, y), width x height, border width,
// depth/class from the parent when 0, with `mask` and `attributes`; events
// of it go to the calling task. 0 on failure.
// A pixmap of width x height mils at the screen's scale and depth, white,
// that the drawing calls take as a drawing target (TmPolyline outside a
// print stream, the text runtime) until WqFreeDrawPixmap; its size in
// pixels through the last two arguments. 0 without a display or for an
// empty size.
HOST_API Pixmap WqCreateDrawPixmap(int32_t widthMils, int32_t heightMils, int* widthPixels,
                                   int* heightPixels);
HOST_API void WqFreeDrawPixmap(Pixmap pixmap);

HOST_API Window WqCrtWindow(Display* display, Window parent, int x, int y, unsigned width,
                            unsigned height, unsigned border, int depth, unsigned windowClass,
                            Visual* visual, unsigned long mask, XSetWindowAttributes* attributes);
// XCreateSimpleWindow, owned by the calling task.
HOST_API Window WqCrtSimpleWindow(Display* display, Window parent, int x, int y, unsigned width,
                                  unsigned height, unsigned border, unsigned long borderPixel,
                                  unsigned long backgroundPixel);
HOST_API void WqMapWindow(Display* display, Window window);
// Destroys a window made here (mode -1: with its subwindows); unknown
// windows are left alone.
HOST_API void WqDestroyWindow(Display* display, Window window, int32_t mode);
// Flushes and waits until the server has handled every request.
HOST_API void WqSync(void);
// Flushes the requests to the server without waiting.
HOST_API void WqFlush(void);

// ---- Cursors ----

// A cursor of the X cursor font by name ("top side", "left right ", ...:
// the font's names with blanks for underscores, a trailing blank ignored),
// kept for the process; 0 for an unknown name or without display.
HOST_API Cursor ZXmBindCursor(const char* name);
// The host's shared cursors: 0 the arrow, 1 the watch, 2 the chart pointer,
// 3 the grid's cross; others the arrow.
HOST_API Cursor ZXmGetCursor(int32_t which);
// The default pointer of a window; WQDefineAppCursor sets a widget's window
// pointer, and with cursor 0 puts its default back.
HOST_API void WQDefineDefaultCursor(Window window, Cursor cursor);
HOST_API void WQDefineAppCursor(struct WqWidgetRec* widget, Cursor cursor);
// Frees a cursor bound by ZXmBindCursor (the host binds it again on demand).
HOST_API void WqFreeCursor(Cursor cursor);
// The busy pointer: every window of the calling task shows the watch until
// the task next waits for a message (WqTimedGetMessage with a timeout), when
// each gets back the pointer it showed before (one set meanwhile stays).
// Nothing without a display.
HOST_API void XmPutHourglass(void);

// ---- Pixels ----

// The pixel of a CMYK colour (0..255 each) at an intensity (255 full) on the
// real visual; without display a 24-bit TrueColor pixel 0xRRGGBB.
HOST_API unsigned long WqPixelFromCMYK(int c, int m, int y, int k, int intensity);
// The pixel of a colour of model 0 (RGB) or 2 (CMYK), also stored in *out;
// `last` is the highest table index the caller accepts (unused on TrueColor).
HOST_API unsigned long WqGetRealPixel(int model, int a, int b, int c, int d, int last,
                                      unsigned long* out);
// The user's text and background colours as RGB triples, from the named
// preferences "WorkAreaForeground" and "WorkAreaBackground" ("r,g,b", each
// 0..255); black on white where unset or unreadable.
HOST_API void getFGandBGfromProfile(int foreground[3], int background[3]);

// ---- Fill patterns ----

// Fill types: 0 and 2 the host's numbered 16x16 patterns (1..20), 5 a grey
// of `pattern` thousandths of the foreground (0 all background, 1000 all
// foreground), 1, 3 and 4 solid, 8 a colour tile.
// A pixmap (depth 1, or the screen's for type 8) of a fill pattern, and
// whether the caller must free it (*mustFree). 0 for a solid fill, a
// pattern outside the set, or without display.
HOST_API Pixmap GetPixmapFromAttrs(int32_t fillType, int32_t pattern, int32_t* mustFree);
// The width and height of a fill pattern in pixels; 0 when unknown.
HOST_API int WqGetPatDimensions(int32_t fillType, int32_t pattern, int32_t* width, int32_t* height);
// Clips the context to a rectangle {x, y, width, height}, or removes the
// clip when rect is null.
HOST_API void WqSetClip(GC context, const XRectangle* rect);
// The shared drawing context of pattern fills (made with the connection).
HOST_API extern GC Gc1;

// ---- The pointer buttons and the bell ----

// Non-zero while any pointer button is held (0 without display).
HOST_API int WqButtonIsDown(void);
HOST_API void RingTheBell(void);

}  // extern "C"
