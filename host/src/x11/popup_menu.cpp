// The popup menu (host/menus.h): one menu at a time, an override-redirect
// window on the root at the pointer, one row per item. The event reader
// routes its events here: a release over a row that can be chosen starts
// the row's macro in the menu's task (a host message, so the macro starts
// inside that task's next message wait, with the task made active) and
// closes the menu; a press anywhere else, or Escape, closes it. The menu's arrays and
// texts are the host's once handed over and are freed when it closes.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <cstring>
#include <string>
#include <vector>

#include "../internal/host_messages.h"
#include "../internal/task_hooks.h"
#include "../modules/module_exports.h"
#include "host/interpreter.h"
#include "host/memory.h"
#include "host/menus.h"
#include "host/tasks.h"
#include "host/testing/x11_testing.h"
#include "host/x11.h"
#include "x_layer.h"

namespace host::x11 {
namespace {

constexpr int32_t kStartMacroMessage = -206;
constexpr int32_t kAskPopupMessage = -207;
constexpr int kRowHeight = 20;
constexpr int kMargin = 3;

struct Popup {
  Window window = 0;
  TaskId owner = 0;
  int16_t hostWindow = 0;
  int width = 0;
  std::vector<std::string> labels, macros;
  std::vector<int32_t> enabled;
};

Popup gPopup;                        // guarded by the layer's mutex
hosttest::PopupMenuInfo gLastPopup;  // the same

void FreeArrays(int32_t count, char** labels, char** macros, int32_t* zeros, int32_t* enabled) {
  for (int32_t i = 0; i < count; ++i) {
    if (labels) TrueFree(labels[i]);
    if (macros) TrueFree(macros[i]);
  }
  TrueFree(labels);
  TrueFree(macros);
  TrueFree(zeros);
  TrueFree(enabled);
}

void CloseLocked() {
  if (!gPopup.window) return;
  Layer& layer = L();
  if (layer.owners.count(gPopup.window)) {  // the task's end may have taken it already
    DisownLocked(gPopup.window);
    if (Dpy) XDestroyWindow(Dpy, gPopup.window);
  }
  if (Dpy) XFlush(Dpy);
  gPopup = Popup{};
  gLastPopup.shown = false;
}

void DrawLocked() {
  Display* d = Dpy;
  if (!d || !gPopup.window) return;
  const int height = static_cast<int>(gPopup.labels.size()) * kRowHeight + 2 * kMargin;
  XFillRectangle(d, gPopup.window, BackGC, 0, 0, static_cast<unsigned>(gPopup.width),
                 static_cast<unsigned>(height));
  WqDrawShadow(gPopup.window, SunGC, ShadowGC, 1, 0, 0, gPopup.width, height, 0);
  XFontStruct* font = HostFont(12, false);
  for (size_t i = 0; i < gPopup.labels.size(); ++i) {
    GC gc = gPopup.enabled[i] ? Gc1 : ShadowGC;
    if (font) XSetFont(d, gc, font->fid);
    const std::string& label = gPopup.labels[i];
    const int base = kMargin + static_cast<int>(i) * kRowHeight +
                     (font ? (kRowHeight + font->ascent - font->descent) / 2 : kRowHeight - 5);
    XDrawString(d, gPopup.window, gc, 8, base, label.c_str(), static_cast<int>(label.size()));
  }
  XFlush(d);
  ++gLastPopup.paints;
}

void StartMacro(const void* body, int32_t length) {
  if (length <= 0) return;
  const std::string name(static_cast<const char*>(body), static_cast<size_t>(length - 1));
  WqSetMeAsActiveTask();
  MoxbNewMenuTask(name.c_str(), "");
}

void AskPopup(const void* body, int32_t length) {
  if (length != static_cast<int32_t>(sizeof(WqPopupRequest))) return;
  WqPopupRequest request;
  std::memcpy(&request, body, sizeof request);
  void* fn = nullptr;
  {
    Layer& layer = L();
    Guard guard(layer.mu);
    if (HostWindow* w = FindWindowLocked(request.window))
      fn = host::addins::ModuleExport(w->appType, "SSSetRmInfo");
  }
  if (fn) reinterpret_cast<int (*)(void*)>(fn)(&request);
}

void DropTask(TaskId task) {
  Layer& layer = L();
  Guard guard(layer.mu);
  if (gPopup.owner == task) CloseLocked();
}

struct Registration {
  Registration() {
    host::RegisterHostMessageHandler(kStartMacroMessage, &StartMacro);
    host::RegisterHostMessageHandler(kAskPopupMessage, &AskPopup);
    host::RegisterTaskEndHook(&DropTask);
  }
} gRegistration;

}  // namespace

bool PopupEventLocked(const XEvent& ev) {
  if (!gPopup.window) return false;
  // Escape, wherever the focus is (the menu under the pointer, or the
  // window it belongs to), closes the menu and goes no further: the menu must
  // not stay up to swallow the next click.
  if (ev.type == KeyPress) {
    XKeyEvent key = ev.xkey;
    if (XLookupKeysym(&key, 0) != XK_Escape) return ev.xany.window == gPopup.window;
    CloseLocked();
    return true;
  }
  if (ev.xany.window != gPopup.window) {
    if (ev.type != ButtonPress) return false;
    CloseLocked();  // a press elsewhere only closes the menu
    return true;
  }
  switch (ev.type) {
    case Expose:
      if (ev.xexpose.count == 0) DrawLocked();
      break;
    case ButtonRelease: {
      const int row = (ev.xbutton.y - kMargin) / kRowHeight;
      if (ev.xbutton.y < kMargin || row >= static_cast<int>(gPopup.labels.size()) ||
          !gPopup.enabled[static_cast<size_t>(row)])
        break;
      const std::string& macro = gPopup.macros[static_cast<size_t>(row)];
      WqSendMes(gPopup.owner, macro.c_str(), static_cast<int32_t>(macro.size() + 1),
                kStartMacroMessage);
      CloseLocked();
      break;
    }
    default:
      break;
  }
  return true;
}

bool PopupAskLocked(const XEvent& ev, const Owner& owner) {
  if (ev.type != ButtonPress || ev.xbutton.button != Button3) return false;
  HostWindow* w = FindWindowLocked(owner.hostWindow);
  if (!w || !host::addins::ModuleExport(w->appType, "SSSetRmInfo")) return false;
  const WqPopupRequest request{owner.hostWindow, 0, ev.xbutton.x_root, ev.xbutton.y_root};
  WqSendMes(owner.task, &request, static_cast<int32_t>(sizeof request), kAskPopupMessage);
  return true;
}

}  // namespace host::x11

using namespace host::x11;

extern "C" {

HOST_API int xmSetRmInfo(void* menu, int32_t count, char** labels, char** macros, int32_t* zeros,
                         int32_t* enabled) {
  Display* d = Connect();
  Layer& layer = L();
  Guard guard(layer.mu);
  CloseLocked();
  const auto* request = static_cast<const WqPopupRequest*>(menu);
  Popup p;
  p.owner = DezoMyPid();
  p.hostWindow = request ? request->window : 0;
  for (int32_t i = 0; labels && macros && i < count; ++i) {
    p.labels.emplace_back(labels[i] ? labels[i] : "");
    p.macros.emplace_back(macros[i] ? macros[i] : "");
    p.enabled.push_back(enabled ? enabled[i] : 1);
  }
  FreeArrays(count, labels, macros, zeros, enabled);
  gLastPopup = hosttest::PopupMenuInfo{p.hostWindow, p.labels, p.macros, p.enabled, false, 0, 0};
  if (!d || !request || p.labels.empty() || !FindWindowLocked(p.hostWindow)) return 0;
  XFontStruct* font = HostFont(12, false);
  p.width = 60;
  for (const std::string& label : p.labels) {
    const int w = font ? XTextWidth(font, label.c_str(), static_cast<int>(label.size())) : 0;
    if (w + 24 > p.width) p.width = w + 24;
  }
  const int height = static_cast<int>(p.labels.size()) * kRowHeight + 2 * kMargin;
  XSetWindowAttributes a{};
  a.override_redirect = True;
  a.event_mask = ExposureMask | ButtonPressMask | ButtonReleaseMask | KeyPressMask;
  a.background_pixel = SSBgPixel;
  p.window = XCreateWindow(d, RootWin, request->x, request->y, static_cast<unsigned>(p.width),
                           static_cast<unsigned>(height), 0, CopyFromParent, InputOutput,
                           CopyFromParent, CWOverrideRedirect | CWEventMask | CWBackPixel, &a);
  OwnLocked(p.window, Owner{p.owner, p.hostWindow, WinRole::kTaskWindow, nullptr, RootWin});
  XMapRaised(d, p.window);
  XFlush(d);
  gPopup = std::move(p);
  gLastPopup.shown = true;
  gLastPopup.xWindow = gPopup.window;
  return 1;
}

HOST_API int TmToolBarStatus(int16_t window) {
  Layer& layer = L();
  Guard guard(layer.mu);
  return FindWindowLocked(window) ? 3 : 1;
}

}  // extern "C"

namespace hosttest {

HOST_API PopupMenuInfo LastPopupMenu() {
  Layer& layer = L();
  Guard guard(layer.mu);
  return gLastPopup;
}

}  // namespace hosttest
