// Offers of the X selections. An offer makes the window's work window the
// owner of PRIMARY or CLIPBOARD at the server and keeps the typed-data ids;
// the server's SelectionClear ends the offer and sends the owning task the
// transfer message "selection lost". Requests (SelectionRequest) are
// answered with a refusal until the typed data can be converted, so that
// no requesting client waits.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstring>

#include "host/selection.h"
#include "host/tasks.h"
#include "host/testing/x11_testing.h"
#include "x_layer.h"

namespace host::x11 {
namespace {

Atom AtomOf(int32_t selection) {
  return selection == WqXA_PRIMARY ? XA_PRIMARY : XInternAtom(Dpy, "CLIPBOARD", False);
}

void TellLost(TaskId task) {
  unsigned char body[WQ_TRANSFER_BODY] = {};
  const int32_t kind = WQ_TRANSFER_LOST;
  std::memcpy(body, &kind, sizeof kind);
  WqSendMes(task, body, sizeof body, WQ_MSG_TRANSFER);
}

}  // namespace

bool SelectionEventLocked(const XEvent& ev) {
  Layer& layer = L();
  if (ev.type == SelectionClear) {
    const XSelectionClearEvent& c = ev.xselectionclear;
    for (auto it = layer.offers.begin(); it != layer.offers.end(); ++it) {
      if (it->second.xWindow != c.window || AtomOf(it->first) != c.selection) continue;
      const TaskId task = it->second.task;
      layer.offers.erase(it);
      TellLost(task);
      break;
    }
    return true;
  }
  if (ev.type == SelectionRequest) {
    const XSelectionRequestEvent& r = ev.xselectionrequest;
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.display = r.display;
    reply.xselection.requestor = r.requestor;
    reply.xselection.selection = r.selection;
    reply.xselection.target = r.target;
    reply.xselection.property = None;
    reply.xselection.time = r.time;
    XSendEvent(Dpy, r.requestor, False, NoEventMask, &reply);
    XFlush(Dpy);
    return true;
  }
  return false;
}

void DropOffersLocked(int16_t window) {
  Layer& layer = L();
  for (auto it = layer.offers.begin(); it != layer.offers.end();)
    it = it->second.window == window ? layer.offers.erase(it) : std::next(it);
}

}  // namespace host::x11

using namespace host::x11;

extern "C" HOST_API int WqRegisterSelectionAndConverters(int32_t selection, int16_t window,
                                                         const int32_t* types) {
  if (selection != WqXA_PRIMARY && selection != WqXA_CLIPBOARD) return -1;
  Layer& layer = L();
  Guard guard(layer.mu);
  HostWindow* w = FindWindowLocked(window);
  if (!w) return -1;
  SelectionOffer offer;
  offer.window = window;
  offer.task = w->owner;
  for (const int32_t* t = types; t && *t != 0; ++t) offer.types.push_back(*t);
  if (Dpy && w->work && w->work->window) {
    offer.xWindow = w->work->window;
    XSetSelectionOwner(Dpy, AtomOf(selection), offer.xWindow, CurrentTime);
    XFlush(Dpy);
  }
  layer.offers[selection] = std::move(offer);
  return 0;
}

extern "C" HOST_API int WqIAmSelectionOwner(int32_t selection, int16_t window) {
  Layer& layer = L();
  Guard guard(layer.mu);
  auto it = layer.offers.find(selection);
  return it != layer.offers.end() && it->second.window == window ? 1 : 0;
}

namespace hosttest {

std::optional<SelectionOfferInfo> OfferedSelection(int32_t selection) {
  Layer& layer = L();
  Guard guard(layer.mu);
  auto it = layer.offers.find(selection);
  if (it == layer.offers.end()) return std::nullopt;
  return SelectionOfferInfo{it->second.window, it->second.types};
}

}  // namespace hosttest
