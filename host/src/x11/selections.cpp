// Offers of the X selections. An offer makes the window's work window the
// owner of PRIMARY or CLIPBOARD at the server and keeps the typed-data ids;
// the server's SelectionClear ends the offer and sends the owning task the
// transfer message "selection lost". The exit clipboard keeps a clipboard
// offer alive after its window and its task: the offering task's converter
// gives the data of every type when the offer is handed over, and a small
// unmapped window of the host owns the selection and answers from it.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstring>
#include <string>
#include <vector>

#include "../files/data_blocks.h"
#include "../internal/task_hooks.h"
#include "host/selection.h"
#include "host/tasks.h"
#include "host/testing/x11_testing.h"
#include "x_layer.h"

namespace host::x11 {
namespace {

using host::files::DataBlockBytes;
using host::files::DropDataBlock;
using host::files::NewDataBlock;
using host::files::SetDataBlockBytes;

void TellLost(TaskId task) {
  WqTransferRecord body{};
  body.kind = WQ_TRANSFER_LOST;
  WqSendMes(task, &body, sizeof body, WQ_MSG_TRANSFER);
}

// Requests a task did not answer before it ended are refused, so that no
// requestor waits for them.
void ReleaseTask(TaskId task) {
  Layer& layer = L();
  Guard guard(layer.mu);
  for (auto it = layer.serving.begin(); it != layer.serving.end();) {
    if (it->second.task != task) {
      ++it;
      continue;
    }
    AnswerLocked(it->second, 0, {}, 0);
    it = layer.serving.erase(it);
  }
}

struct Registration {
  Registration() { host::RegisterTaskEndHook(&ReleaseTask); }
} gRegistration;

}  // namespace

Window ExitWindowLocked() {
  Layer& layer = L();
  if (layer.exitWindow == 0 && Dpy) {
    layer.exitWindow = XCreateSimpleWindow(Dpy, DefaultRootWindow(Dpy), 0, 0, 1, 1, 0, 0, 0);
    OwnLocked(layer.exitWindow, Owner{0, 0, WinRole::kWork, nullptr});
  }
  return layer.exitWindow;
}

Atom SelectionAtom(int32_t selection) {
  return selection == WqXA_PRIMARY ? XA_PRIMARY : XInternAtom(Dpy, "CLIPBOARD", False);
}

bool SelectionEventLocked(const XEvent& ev) {
  Layer& layer = L();
  if (ev.type == SelectionClear) {
    const XSelectionClearEvent& c = ev.xselectionclear;
    for (auto it = layer.offers.begin(); it != layer.offers.end(); ++it) {
      if (it->second.xWindow != c.window || SelectionAtom(it->first) != c.selection) continue;
      const TaskId task = it->second.task;
      const bool exitClipboard = it->second.exitClipboard;
      EraseOfferLocked(it);
      if (!exitClipboard) TellLost(task);
      break;
    }
    return true;
  }
  if (ev.type == SelectionRequest) {
    const XSelectionRequestEvent& r = ev.xselectionrequest;
    for (const auto& [selection, offer] : layer.offers)
      if (offer.xWindow == r.owner && SelectionAtom(selection) == r.selection &&
          ServeRequestLocked(offer, selection, r))
        return true;
    // Nothing offered of that kind: refused, so that no requestor waits.
    AnswerLocked(SelectionServe{0, r.requestor, r.selection, r.target, r.property, r.time}, 0, {},
                 0);
    return true;
  }
  if (ev.type == SelectionNotify) {
    FetchAnsweredLocked(ev.xselection);
    return true;
  }
  return false;
}

void EraseOfferLocked(std::map<int32_t, SelectionOffer>::iterator it) {
  for (const auto& [type, block] : it->second.exitData) DropDataBlock(block);
  L().offers.erase(it);
}

void DropOffersLocked(int16_t window) {
  Layer& layer = L();
  for (auto it = layer.offers.begin(); it != layer.offers.end();) {
    const auto next = std::next(it);
    if (it->second.window == window && !it->second.exitClipboard) EraseOfferLocked(it);
    it = next;
  }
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
    XSetSelectionOwner(Dpy, SelectionAtom(selection), offer.xWindow, CurrentTime);
    XFlush(Dpy);
  }
  if (auto old = layer.offers.find(selection); old != layer.offers.end()) EraseOfferLocked(old);
  layer.offers[selection] = std::move(offer);
  return 0;
}

extern "C" HOST_API int WqIAmSelectionOwner(int32_t selection, int16_t window) {
  Layer& layer = L();
  Guard guard(layer.mu);
  auto it = layer.offers.find(selection);
  return it != layer.offers.end() && !it->second.exitClipboard && it->second.window == window ? 1
                                                                                              : 0;
}

extern "C" HOST_API int WqIOwnSelection(int32_t selection, const int32_t* windows) {
  Layer& layer = L();
  Guard guard(layer.mu);
  auto it = layer.offers.find(selection);
  if (it == layer.offers.end() || it->second.exitClipboard) return 0;
  for (const int32_t* w = windows; w && *w != 0; ++w)
    if (*w == it->second.window) return 1;
  return 0;
}

extern "C" HOST_API int WqMoveClipboardToExitClipboard(int16_t window,
                                                       WqSelectionConverter converter) {
  if (converter == nullptr) return -1;
  Layer& layer = L();
  std::vector<int32_t> types;
  {
    Guard guard(layer.mu);
    auto it = layer.offers.find(WqXA_CLIPBOARD);
    if (it == layer.offers.end() || it->second.exitClipboard || it->second.window != window)
      return -1;
    types = it->second.types;
  }
  // Every type is converted now, in the offering task: the data must
  // outlive the task, whose document is about to go.
  std::map<int32_t, int32_t> data;
  int32_t length = 0;
  for (const int32_t type : types) {
    WqTransferRecord r{};
    r.kind = WQ_TRANSFER_REQUEST;
    r.type = type;
    r.fileObjWord = WQ_FILEOBJ_MEMORY;
    r.exitClipboard = 1;
    r.selection = WqXA_CLIPBOARD;
    const int32_t block = NewDataBlock(0);
    std::memcpy(r.fileObjArea, &block, sizeof block);
    converter(window, &r);
    if (type == WqXA_LENGTH && r.type != 0) length = WqSelectionLength;
    if (r.type == 0 || type == WqXA_LENGTH) {
      DropDataBlock(block);
      data[type] = 0;
    } else {
      data[type] = block;
    }
  }
  Guard guard(layer.mu);
  auto it = layer.offers.find(WqXA_CLIPBOARD);
  if (it == layer.offers.end() || it->second.window != window) {
    for (const auto& [type, block] : data) DropDataBlock(block);
    return -1;  // another client took it meanwhile
  }
  SelectionOffer& offer = it->second;
  offer.exitClipboard = true;
  offer.exitData = std::move(data);
  offer.exitLength = length;
  offer.window = 0;
  if (offer.xWindow) {
    offer.xWindow = ExitWindowLocked();
    XSetSelectionOwner(Dpy, SelectionAtom(WqXA_CLIPBOARD), offer.xWindow, CurrentTime);
    XFlush(Dpy);
  }
  return 0;
}

extern "C" HOST_API int WqOfferClipboardText(const char* text, int32_t length) {
  if (length < 0 || (text == nullptr && length > 0)) return -1;
  const int32_t block = NewDataBlock(0);
  SetDataBlockBytes(block, std::string(text ? text : "", static_cast<size_t>(length)));
  Layer& layer = L();
  Guard guard(layer.mu);
  if (auto old = layer.offers.find(WqXA_CLIPBOARD); old != layer.offers.end())
    EraseOfferLocked(old);
  SelectionOffer offer;
  offer.types = {WqXA_STRING};
  offer.exitClipboard = true;
  offer.exitData[WqXA_STRING] = block;
  if (Dpy) {
    offer.xWindow = ExitWindowLocked();
    XSetSelectionOwner(Dpy, SelectionAtom(WqXA_CLIPBOARD), offer.xWindow, CurrentTime);
    XFlush(Dpy);
  }
  layer.offers[WqXA_CLIPBOARD] = std::move(offer);
  return 0;
}

extern "C" HOST_API int WqGetClipboardText(MoxData* text) {
  if (text == nullptr) return 0;
  *text = 0;
  Layer& layer = L();
  Window requestor = 0;
  {
    Guard guard(layer.mu);
    auto it = layer.offers.find(WqXA_CLIPBOARD);
    if (it != layer.offers.end() && it->second.exitClipboard) {
      auto data = it->second.exitData.find(WqXA_STRING);
      if (data == it->second.exitData.end() || data->second == 0) return 0;
      const std::string bytes = DataBlockBytes(data->second).value_or(std::string());
      *text = WqMakeStrData(static_cast<int32_t>(bytes.size()), bytes.data());
      return 1;
    }
    requestor = ExitWindowLocked();
  }
  if (requestor == 0) return 0;
  WqTransferRecord r{};
  const int32_t types[] = {WqXA_STRING, 0};
  if (FetchSelection(WqXA_CLIPBOARD, requestor, types, &r) == 0 || r.type != WqXA_STRING) return 0;
  int32_t block = 0;
  std::memcpy(&block, r.fileObjArea, sizeof block);
  const std::string bytes = DataBlockBytes(block).value_or(std::string());
  *text = WqMakeStrData(static_cast<int32_t>(bytes.size()), bytes.data());
  return 1;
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
