// Incremental transfers (the INCR protocol of the X selection conventions),
// for data larger than one X request, both ways. Going out: the requestor's
// property first holds INCR with the data's length; each time the requestor
// deletes the property the next piece is put there, and an empty piece ends
// the data. Coming in: a fetch that finds INCR reads and deletes each piece
// as it arrives until the empty one. Property changes are heard on the
// requestor's window (another client's: our client selects them there for
// the transfer's length) and on our work windows (always, once watched; the
// tasks never see them). A requestor that takes no piece for ten seconds
// ends the transfer and its data is freed; a fetch whose owner sends no
// piece for ten seconds fails (WqGetSelection).
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <atomic>
#include <cstring>

#include "host/testing/x11_testing.h"
#include "x_layer.h"

namespace host::x11 {
namespace {

// A fetch held beyond this is refused: more than any selection of the suite.
constexpr size_t kMaxFetchBytes = size_t{256} << 20;

std::atomic<int> gTimeoutMs{10000};

Atom IncrAtom() { return XInternAtom(Dpy, "INCR", False); }

bool TargetsWindow(const IncrSend& t, Window w) { return t.requestor == w; }

// Our client stops hearing a foreign requestor once no transfer goes there.
void ReleaseRequestorLocked(const IncrSend& done) {
  if (!done.foreign) return;
  for (const IncrSend& t : L().incrSends)
    if (&t != &done && TargetsWindow(t, done.requestor)) return;
  XSelectInput(Dpy, done.requestor, NoEventMask);
}

// The next piece (the empty one after the last); true when that was the end.
bool PutNextPieceLocked(IncrSend& t) {
  const size_t n = std::min(IncrPieceBytes(), t.bytes.size() - t.sent);
  XChangeProperty(Dpy, t.requestor, t.property, t.type, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(t.bytes.data() + t.sent),
                  static_cast<int>(n));
  XFlush(Dpy);
  t.sent += n;
  t.deadline = std::chrono::steady_clock::now() + IncrTimeout();
  return n == 0;
}

void EraseSendLocked(std::vector<IncrSend>::iterator it) {
  ReleaseRequestorLocked(*it);
  L().incrSends.erase(it);
}

// The requestor deleted a piece (or INCR): the next one. False when no
// answer goes to that property.
bool PieceTakenLocked(const XPropertyEvent& e) {
  auto& sends = L().incrSends;
  const auto it = std::find_if(sends.begin(), sends.end(), [&](const IncrSend& t) {
    return t.requestor == e.window && t.property == e.atom;
  });
  if (it == sends.end()) return false;
  if (PutNextPieceLocked(*it)) EraseSendLocked(it);
  return true;
}

// A piece of a fetch arrived on our work window.
void FetchPieceLocked(SelectionFetch& f, const XPropertyEvent& e) {
  Atom type = 0;
  std::string piece;
  if (!TakePropertyLocked(e.window, e.atom, &type, &piece)) return;
  f.lastPiece = std::chrono::steady_clock::now();
  if (piece.empty()) {
    f.done = true;
    f.ok = true;
    return;
  }
  if (f.bytes.size() + piece.size() > kMaxFetchBytes) {
    f.done = true;  // refused: ok stays false
    f.bytes.clear();
    f.bytes.shrink_to_fit();
    return;
  }
  f.bytes += piece;
}

}  // namespace

std::chrono::milliseconds IncrTimeout() { return std::chrono::milliseconds(gTimeoutMs.load()); }

size_t IncrPieceBytes() {
  // The core request limit, not the extended one: the size every client
  // can take in one piece.
  return static_cast<size_t>(XMaxRequestSize(Dpy)) * 4 - 100;
}

void StartIncrSendLocked(const SelectionServe& s, Atom type, std::string bytes) {
  Layer& layer = L();
  IncrSend t;
  t.requestor = s.requestor;
  t.property = s.property;
  t.type = type;
  t.foreign = layer.owners.find(s.requestor) == layer.owners.end();
  if (t.foreign) {
    XSelectInput(Dpy, s.requestor, PropertyChangeMask);
  } else {
    WatchPropertiesLocked(s.requestor);
  }
  // A transfer to the same property that was still going is replaced.
  auto& sends = layer.incrSends;
  for (auto it = sends.begin(); it != sends.end(); ++it)
    if (it->requestor == t.requestor && it->property == t.property) {
      sends.erase(it);
      break;
    }
  const long length = static_cast<long>(bytes.size());
  XChangeProperty(Dpy, s.requestor, s.property, IncrAtom(), 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&length), 1);
  t.bytes = std::move(bytes);
  t.deadline = std::chrono::steady_clock::now() + IncrTimeout();
  sends.push_back(std::move(t));
  NotifyRequestorLocked(s, s.property);
}

void WatchPropertiesLocked(Window window) {
  Layer& layer = L();
  if (!Dpy || window == 0 || layer.propertyWatched.count(window) != 0) return;
  XWindowAttributes a{};
  if (XGetWindowAttributes(Dpy, window, &a) == 0) return;
  XSelectInput(Dpy, window, a.your_event_mask | PropertyChangeMask);
  layer.propertyWatched.insert(window);
}

bool IncrPropertyLocked(const XEvent& ev) {
  if (ev.type != PropertyNotify) return false;
  const XPropertyEvent& e = ev.xproperty;
  Layer& layer = L();
  // One of our windows may be the requestor of another of ours: a deletion
  // is the answer's, a new value the fetch's.
  if (e.state == PropertyDelete && PieceTakenLocked(e)) return true;
  auto f = layer.fetching.find(e.window);
  if (f != layer.fetching.end() && f->second.incr && !f->second.done &&
      e.atom == f->second.property && e.state == PropertyNewValue)
    FetchPieceLocked(f->second, e);
  auto owner = layer.owners.find(e.window);
  return f != layer.fetching.end() ||
         (owner != layer.owners.end() && owner->second.role == WinRole::kWork);
}

void IncrTimeoutsLocked() {
  auto& sends = L().incrSends;
  if (sends.empty()) return;
  const auto now = std::chrono::steady_clock::now();
  for (auto it = sends.begin(); it != sends.end();) {
    if (it->deadline > now) {
      ++it;
      continue;
    }
    ReleaseRequestorLocked(*it);
    it = sends.erase(it);
  }
}

}  // namespace host::x11

namespace hosttest {

size_t IncrTransfersGoing() {
  host::x11::Layer& layer = host::x11::L();
  host::x11::Guard guard(layer.mu);
  return layer.incrSends.size();
}

void SetIncrTimeout(int milliseconds) {
  host::x11::gTimeoutMs = milliseconds > 0 ? milliseconds : 10000;
}

}  // namespace hosttest
