// Plain X windows a task makes through the host (header windows, the edit
// line, the strip's window): recorded as the calling task's, so that their
// events reach it and they go when it ends. The host window they belong to
// is the one whose window they are made in.
#include <X11/Xlib.h>

#include <vector>

#include "../internal/host_windows.h"
#include "host/tasks.h"
#include "host/x11.h"
#include "x_layer.h"

namespace host::x11 {
namespace {

int16_t HostWindowOfLocked(Window parent) {
  auto it = L().owners.find(parent);
  return it == L().owners.end() ? 0 : it->second.hostWindow;
}

void RecordLocked(Window window, Window parent) {
  OwnLocked(window,
            Owner{DezoMyPid(), HostWindowOfLocked(parent), WinRole::kTaskWindow, nullptr, parent});
}

bool InsideLocked(Window w, Window ancestor) {
  for (int depth = 0; w && depth < 64; ++depth) {
    auto it = L().owners.find(w);
    if (it == L().owners.end() || it->second.widget) return false;
    if (it->second.parent == ancestor) return true;
    w = it->second.parent;
  }
  return false;
}

}  // namespace
}  // namespace host::x11

bool host::HandPlainWindowTo(unsigned long window, TaskId task) {
  using namespace host::x11;
  Layer& layer = L();
  Guard guard(layer.mu);
  auto it = layer.owners.find(window);
  if (it == layer.owners.end() || it->second.widget || it->second.role != WinRole::kTaskWindow)
    return false;
  it->second.task = task;
  return true;
}

using namespace host::x11;

extern "C" {

HOST_API Window WqCrtWindow(Display* display, Window parent, int x, int y, unsigned width,
                            unsigned height, unsigned border, int depth, unsigned windowClass,
                            Visual* visual, unsigned long mask, XSetWindowAttributes* attributes) {
  Display* d = display ? display : Connect();
  if (!d || !parent) return 0;
  Layer& layer = L();
  Guard guard(layer.mu);
  const Window w = XCreateWindow(d, parent, x, y, width > 0 ? width : 1, height > 0 ? height : 1,
                                 border, depth, windowClass ? windowClass : CopyFromParent,
                                 visual ? visual : CopyFromParent, mask, attributes);
  RecordLocked(w, parent);
  return w;
}

HOST_API Window WqCrtSimpleWindow(Display* display, Window parent, int x, int y, unsigned width,
                                  unsigned height, unsigned border, unsigned long borderPixel,
                                  unsigned long backgroundPixel) {
  Display* d = display ? display : Connect();
  if (!d || !parent) return 0;
  Layer& layer = L();
  Guard guard(layer.mu);
  const Window w =
      XCreateSimpleWindow(d, parent, x, y, width > 0 ? width : 1, height > 0 ? height : 1, border,
                          borderPixel, backgroundPixel);
  RecordLocked(w, parent);
  return w;
}

HOST_API void WqMapWindow(Display* display, Window window) {
  Display* d = display ? display : Dpy;
  if (!d || !window) return;
  XMapWindow(d, window);
  XFlush(d);
}

HOST_API void WqDestroyWindow(Display* display, Window window, int32_t) {
  Display* d = display ? display : Dpy;
  if (!d || !window) return;
  Layer& layer = L();
  Guard guard(layer.mu);
  auto it = layer.owners.find(window);
  if (it == layer.owners.end() || it->second.widget) return;  // not a plain window of ours
  // Its subwindows go with it.
  std::vector<Window> children;
  for (const auto& [w, owner] : layer.owners)
    if (w != window && InsideLocked(w, window)) children.push_back(w);
  for (Window c : children) DisownLocked(c);
  DisownLocked(window);
  XDestroyWindow(d, window);
  XFlush(d);
}

}  // extern "C"
