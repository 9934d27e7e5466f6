// The display connection and the display globals. The connection is opened
// once, from DISPLAY, after Xlib has been told to serve several threads; it
// stays open for the process. Opening makes the dummy window, the pixel
// table, the host's contexts and its dialog font, installs the error handler
// (which counts every X error and traces it while tracing is on) and starts
// the event reader. A failed open is remembered, so a machine without
// display is asked only once.
#include <X11/Xlib.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

#include "host/texts.h"
#include "host/widgets.h"
#include "host/x11.h"
#include "runtime/display_globals.h"
#include "runtime/error_codes.h"
#include "runtime/font_cache.h"
#include "runtime/font_metrics.h"
#include "x_layer.h"

extern "C" {
HOST_API Display* Dpy = nullptr;
HOST_API Window RootWin = 0;
HOST_API Window HostWin = 0;
HOST_API Window WqTopWinNeverMapped = 0;
HOST_API unsigned long SSFgPixel = 0;
HOST_API unsigned long SSBgPixel = 0xffffff;
HOST_API unsigned long TeskPixels[256] = {};
HOST_API XFontStruct* WqDlgMainFont = nullptr;
HOST_API uint32_t TimeOfButtonPress = 0;
HOST_API uint32_t DoubleMillisec = 400;
HOST_API int32_t WqOpenLook = 0;
HOST_API uint32_t ShiftOfButtonPress = 0;
HOST_API uint32_t TimeOfButtonRelease = 0;
HOST_API int32_t WqSuppressBackingStore = 0;
HOST_API GC Gc1 = nullptr;
HOST_API GC SunGC = nullptr;
HOST_API GC ShadowGC = nullptr;
HOST_API GC BackGC = nullptr;
}

static_assert(sizeof(TmDcharRec) == 36 && offsetof(TmDcharRec, resolutionMils) == 12 &&
                  offsetof(TmDcharRec, resolutionPixels) == 14 &&
                  offsetof(TmDcharRec, features) == 32,
              "the device record's layout is the one the sheet reads");

namespace host::x11 {

// A map once read stays. A read that failed (the install folder holds no
// font metrics) is tried again only when the folder has changed, so a
// process that sets its install folder after a first measure still gets
// its fonts, and one without fonts does not look for them on every measure.
int EnsureFontMap() {
  static std::mutex mutex;
  static int read = 0;
  static bool tried = false;
  static std::string triedFolder;
  std::lock_guard<std::mutex> lock(mutex);
  const std::string folder = DezoMorvexDir ? DezoMorvexDir : "";
  if (read || (tried && folder == triedFolder)) return read;
  int result = 0;
  read = wqtInitFonts(&result);
  tried = true;
  triedFolder = folder;
  return read;
}
namespace {

bool gPrinterOneColour = false;

// Without display the screen is 1280 x 1024 pixels at 90 pixels per inch.
constexpr int kDefaultWidth = 1280;
constexpr int kDefaultHeight = 1024;
constexpr int kDefaultPixelsPerInch = 90;

std::once_flag gOpenOnce;

int TraceXError(Display* display, XErrorEvent* error) {
  char text[256] = {};
  XGetErrorText(display, error->error_code, text, sizeof text);
  char line[400];
  std::snprintf(line, sizeof line, "%s (request %d.%d, resource 0x%lx)", text,
                static_cast<int>(error->request_code), static_cast<int>(error->minor_code),
                static_cast<unsigned long>(error->resourceid));
  if (WQTrace) WQTracer("%s: %s\n", "X error", line);
  // Its own lock: the handler runs inside whatever X call met the error,
  // possibly with the layer's mutex held.
  Layer& layer = L();
  Guard guard(layer.errorMu);
  ++layer.errors;
  if (layer.errorTexts.size() < 64) layer.errorTexts.emplace_back(line);
  return 0;
}

int TraceIOError(Display*) {
  std::fprintf(stderr, "%s: %s\n", "X error", "the connection to the display was lost");
  std::_Exit(1);
}

GC MakeGC(Display* d, unsigned long pixel) {
  XGCValues v{};
  v.foreground = pixel;
  v.background = TeskPixels[0];
  v.graphics_exposures = False;
  return XCreateGC(d, HostWin, GCForeground | GCBackground | GCGraphicsExposures, &v);
}

void Open() {
  XInitThreads();
  // Without DISPLAY the host simply has no screen (batch runs).
  const char* name = std::getenv("DISPLAY");
  if (!name || !*name) return;
  Display* d = XOpenDisplay(name);
  if (!d) {
    if (WQTrace) WQTracer("%s: %s\n", "X display cannot be opened", name);
    return;
  }
  XSetErrorHandler(&TraceXError);
  XSetIOErrorHandler(&TraceIOError);
  const int screen = DefaultScreen(d);
  RootWin = RootWindow(d, screen);
  XSetWindowAttributes a{};
  a.override_redirect = True;
  HostWin = XCreateWindow(d, RootWin, -10, -10, 1, 1, 0, CopyFromParent, InputOutput,
                          CopyFromParent, CWOverrideRedirect, &a);
  TeskPixels[0] = WhitePixel(d, screen);
  for (int i = 1; i < 256; ++i) TeskPixels[i] = BlackPixel(d, screen);
  WqTopWinNeverMapped = HostWin;
  Layer& layer = L();
  layer.screenWidthMils = DisplayWidthMM(d, screen) * 1000 * 10 / 254;
  layer.screenHeightMils = DisplayHeightMM(d, screen) * 1000 * 10 / 254;
  Dpy = d;
  int fg[3], bg[3];
  getFGandBGfromProfile(fg, bg);
  SSFgPixel = WqGetRealPixel(0, fg[0], fg[1], fg[2], 0, 255, nullptr);
  SSBgPixel = WqGetRealPixel(0, bg[0], bg[1], bg[2], 0, 255, nullptr);
  Gc1 = MakeGC(d, TeskPixels[1]);
  SunGC = MakeGC(d, WqPixelFromCMYK(0, 0, 0, 0, 255));
  ShadowGC = MakeGC(d, WqPixelFromCMYK(0, 0, 0, 136, 255));
  BackGC = MakeGC(d, WqPixelFromCMYK(0, 0, 0, 48, 255));
  WqDlgMainFont = XLoadQueryFont(d, "-*-helvetica-medium-r-normal--12-*-*-*-p-*-iso8859-1");
  if (!WqDlgMainFont) WqDlgMainFont = XLoadQueryFont(d, "fixed");
  XSync(d, False);
  // The font runtime reads the display through these; its font map comes
  // from the installation folder (DezoMorvexDir).
  static const WqtDisplayGlobals globals{&Dpy,     TeskPixels,           &RootWin,
                                         &HostWin, &WqTopWinNeverMapped, &WqDlgMainFont};
  wqtSetDisplayGlobals(&globals);
  if (!EnsureFontMap() && WQTrace)
    WQTracer("%s: %s\n", "X display", "the font map could not be read");
  // The text runtime turns mils into pixels at ScreenRes, the sheet at the
  // scale of TmDchar: both are the display's resolution, or a text lands
  // away from the place the sheet measured for it. Reading the font map set
  // the runtime's default, so this comes after it.
  if (const int mm = DisplayHeightMM(d, screen); mm > 0)
    ScreenRes = (DisplayHeight(d, screen) * 254 + mm * 5) / (mm * 10);
  StartEventReader();
}

// The stand-in printer: 300 pixels an inch on Letter paper, in colour
// unless the test API makes it a one-colour printer; its character cell
// that of 10-point Courier.
constexpr int kPrintDevices = 16;
constexpr int kPrinterPixelsPerInch = 300;

void PrinterRecord(int16_t* heightPixels, int16_t* widthPixels, int16_t* heightMils,
                   int16_t* widthMils, TmDcharRec* rec) {
  if (heightPixels) *heightPixels = 11 * kPrinterPixelsPerInch;
  if (widthPixels) *widthPixels = static_cast<int16_t>(85 * kPrinterPixelsPerInch / 10);
  if (heightMils) *heightMils = 11000;
  if (widthMils) *widthMils = 8500;
  if (!rec) return;
  *rec = TmDcharRec{};
  rec->xMils = rec->yMils = rec->resolutionMils = 1000;
  rec->xPixels = rec->yPixels = rec->resolutionPixels = kPrinterPixelsPerInch;
  rec->cellWidth = 25;
  rec->cellHeight = 42;
  rec->cellWidthMils = 84;
  rec->cellHeightMils = 139;
  rec->features = PrinterOneColour() ? TM_DCHAR_ONE_COLOUR : 0;
}

// The scale as TmDchar gives it: both terms of a direction within 16 bits.
void Scale(int* xMils, int* xPixels, int* yMils, int* yPixels) {
  int wm = 1000, wp = kDefaultPixelsPerInch;
  int hm = 1000, hp = kDefaultPixelsPerInch;
  if (Dpy) {
    const Layer& layer = L();
    const int screen = DefaultScreen(Dpy);
    if (layer.screenWidthMils > 0 && layer.screenHeightMils > 0) {
      wm = layer.screenWidthMils;
      wp = DisplayWidth(Dpy, screen);
      hm = layer.screenHeightMils;
      hp = DisplayHeight(Dpy, screen);
    }
  }
  while (wm > 32767 || wp > 32767) wm /= 2, wp /= 2;
  while (hm > 32767 || hp > 32767) hm /= 2, hp /= 2;
  *xMils = wm;
  *xPixels = wp > 0 ? wp : 1;
  *yMils = hm;
  *yPixels = hp > 0 ? hp : 1;
}

}  // namespace

Layer& L() {
  static Layer* layer = new Layer();  // never destroyed: the reader may outlive main
  return *layer;
}

Display* Connect() {
  std::call_once(gOpenOnce, Open);
  return Dpy;
}

int PixToMilsX(int pixels) {
  int xm, xp, ym, yp;
  Scale(&xm, &xp, &ym, &yp);
  return (pixels * xm + xp - 1) / xp;
}
int PixToMilsY(int pixels) {
  int xm, xp, ym, yp;
  Scale(&xm, &xp, &ym, &yp);
  return (pixels * ym + yp - 1) / yp;
}
int MilsToPixX(int mils) {
  int xm, xp, ym, yp;
  Scale(&xm, &xp, &ym, &yp);
  return mils * xp / xm;
}
int MilsToPixY(int mils) {
  int xm, xp, ym, yp;
  Scale(&xm, &xp, &ym, &yp);
  return mils * yp / ym;
}

bool PrinterOneColour() { return gPrinterOneColour; }
void SetPrinterOneColour(bool oneColour) { gPrinterOneColour = oneColour; }

}  // namespace host::x11

using namespace host::x11;

extern "C" {

HOST_API Display* WqXOpenDisplay(void) { return Connect(); }

HOST_API int TmDchar(int16_t* heightPixels, int16_t* widthPixels, int16_t* heightMils,
                     int16_t* widthMils, TmDcharRec* rec, int32_t device) {
  if (device >= 0 && device < kPrintDevices) {
    PrinterRecord(heightPixels, widthPixels, heightMils, widthMils, rec);
    return 0;
  }
  Display* d = Connect();
  int xm, xp, ym, yp;
  Scale(&xm, &xp, &ym, &yp);
  int wp = kDefaultWidth, hp = kDefaultHeight;
  if (d) {
    wp = DisplayWidth(d, DefaultScreen(d));
    hp = DisplayHeight(d, DefaultScreen(d));
  }
  auto clamp = [](long v) { return static_cast<int16_t>(v > 32767 ? 32767 : v); };
  if (heightPixels) *heightPixels = clamp(hp);
  if (widthPixels) *widthPixels = clamp(wp);
  if (heightMils) *heightMils = clamp(static_cast<long>(hp) * ym / yp);
  if (widthMils) *widthMils = clamp(static_cast<long>(wp) * xm / xp);
  if (rec) {
    *rec = TmDcharRec{};
    rec->xMils = static_cast<int16_t>(xm);
    rec->xPixels = static_cast<int16_t>(xp);
    rec->yMils = static_cast<int16_t>(ym);
    rec->yPixels = static_cast<int16_t>(yp);
    rec->resolutionMils = static_cast<int16_t>(ym);
    rec->resolutionPixels = static_cast<int16_t>(yp);
    int cw = 7, ch = 13;
    if (WqDlgMainFont) {
      cw = XTextWidth(WqDlgMainFont, "0", 1);
      ch = WqDlgMainFont->ascent + WqDlgMainFont->descent;
    }
    rec->cellWidth = static_cast<int16_t>(cw);
    rec->cellHeight = static_cast<int16_t>(ch);
    rec->cellWidthMils = static_cast<int16_t>((cw * xm + xp - 1) / xp);
    rec->cellHeightMils = static_cast<int16_t>((ch * ym + yp - 1) / yp);
  }
  return device == -1 ? 0 : ErrnoErrOf(ENODEV);
}

HOST_API void WqSync(void) {
  if (Dpy) XSync(Dpy, False);
}

HOST_API void WqFlush(void) {
  if (Dpy) XFlush(Dpy);
}

HOST_API int WqButtonIsDown(void) {
  Display* d = Dpy;
  if (!d) return 0;
  Window root = 0, child = 0;
  int rx = 0, ry = 0, x = 0, y = 0;
  unsigned mask = 0;
  XQueryPointer(d, DefaultRootWindow(d), &root, &child, &rx, &ry, &x, &y, &mask);
  return (mask & (Button1Mask | Button2Mask | Button3Mask | Button4Mask | Button5Mask)) != 0;
}

HOST_API void RingTheBell(void) {
  ++L().bells;
  if (Display* d = Connect()) {
    XBell(d, 0);
    XFlush(d);
  }
}

}  // extern "C"

extern "C" HOST_API int DezoIsShifted(void) { return ShiftOfButtonPress != 0 ? 1 : 0; }
