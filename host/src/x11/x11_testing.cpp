// The X layer's test API (host/testing/x11_testing.h).
#include "host/testing/x11_testing.h"

#include <cstring>

#include "host/widgets.h"
#include "x_layer.h"

using namespace host::x11;

namespace hosttest {

// Counts every error since the last clear, also those past the 64 whose texts are kept: after 70
// errors this gives 70, XErrorTexts 64 lines.
HOST_API size_t XErrors() {
  Layer& layer = L();
  Guard guard(layer.errorMu);
  return layer.errors;
}

HOST_API std::vector<std::string> XErrorTexts() {
  Layer& layer = L();
  Guard guard(layer.errorMu);
  return layer.errorTexts;
}

// X errors arrive asynchronously, so one from an earlier request can still be counted after this
// unless the connection was synced first.
HOST_API void ClearXErrors() {
  Layer& layer = L();
  Guard guard(layer.errorMu);
  layer.errors = 0;
  layer.errorTexts.clear();
}

// RingTheBell counts before it connects, so bells rung without a display are included.
HOST_API size_t Bells() { return L().bells.load(); }

HOST_API size_t WindowManagerCalls() { return L().windowManagerCalls.load(); }

// The error code is stored ahead of the count that arms it.
HOST_API void FailNextWindowCreates(size_t count, int error) {
  Layer& layer = L();
  layer.failCreateError = error;
  layer.failCreates = count;
}

HOST_API std::vector<int16_t> HostWindows() {
  Layer& layer = L();
  Guard guard(layer.mu);
  std::vector<int16_t> ids;
  for (const auto& [id, w] : layer.windows) ids.push_back(id);
  return ids;
}

// A copy taken under the layer's mutex, which the event reader holds while routing. Size and
// mapped state follow routed events, so call SyncXEvents first; a part without a widget reports
// window 0.
HOST_API std::optional<HostWindowInfo> HostWindowOf(int16_t window) {
  Layer& layer = L();
  Guard guard(layer.mu);
  HostWindow* w = FindWindowLocked(window);
  if (!w) return std::nullopt;
  auto win = [](WqWidget widget) { return widget ? widget->window : 0; };
  HostWindowInfo info;
  info.owner = w->owner;
  info.frame = win(w->frame), info.work = win(w->work), info.hbar = win(w->hbar);
  info.vbar = win(w->vbar), info.zoom = win(w->zoom), info.status = win(w->statusLine);
  info.menuBar = w->menuBar;
  info.workWidth = w->workWidth, info.workHeight = w->workHeight;
  info.title = w->title, info.iconTitle = w->icon, info.statusText = w->status;
  info.plates = w->plates != nullptr;
  info.mapped = w->mapped;
  info.hThumbValue = w->h.value, info.hThumbSize = w->h.size;
  info.vThumbValue = w->v.value, info.vThumbSize = w->v.size;
  std::memcpy(info.appClip, w->appClip, sizeof info.appClip);
  return info;
}

// Counts the entries by which the reader finds an event's owner.
HOST_API size_t OwnedXWindows() {
  Layer& layer = L();
  Guard guard(layer.mu);
  return layer.owners.size();
}

}  // namespace hosttest
