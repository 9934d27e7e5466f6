// Requests for selection data, both ways. A request of another client for an
// offer becomes a transfer record with a memory file object, sent to the
// owning task; its WqDoneConvert puts the data on the requestor's property
// and tells the requestor. A task's WqGetSelection asks the owner through
// the server and waits, letting other tasks run, for the answer on its work
// window. Data larger than one X request goes in pieces both ways
// (selection_incr.cpp). Text is 8-bit Latin-1 inside the suite: UTF8_STRING
// is converted both ways, STRING and TEXT travel as they are.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstring>
#include <string>

#include "../files/data_blocks.h"
#include "host/selection.h"
#include "host/tasks.h"
#include "x_layer.h"

// Read by WqDoneConvert when it answers, and sent only for a record of type WqXA_LENGTH, so it
// must be set before that call.
int32_t WqSelectionLength = 0;

namespace host::x11 {
namespace {

using host::files::DataBlockBytes;
using host::files::DropDataBlock;
using host::files::NewDataBlock;
using host::files::SetDataBlockBytes;

struct TypeAtom {
  int32_t type;
  const char* name;
};
// One name per type, used in both directions. Text is not listed because several targets stand for
// it.
constexpr TypeAtom kTypeAtoms[] = {
    {WqXA_SS_FILE, "WQ_SS_FILE"},       {WqXA_WP_FILE, "WQ_WP_FILE"},
    {WqXA_MOX_DATA, "WQ_MOX_DATA"},     {WqXA_MOX_TABLE, "WQ_MOX_TABLE"},
    {WqXA_QUERY_DATA, "WQ_QUERY_DATA"}, {WqXA_GEGE_FILE, "WQ_GEGE_FILE"},
    {WqXA_INSET, "WQ_INSET"},           {WqXA_EQN_FILE, "WQ_EQN_FILE"},
    {WqXA_LENGTH, "WQ_LENGTH"},
};

Atom Intern(const char* name) { return XInternAtom(Dpy, name, False); }

// The typed-data id of a target atom, 0 for none.
int32_t TypeOfAtom(Atom atom) {
  if (atom == XA_STRING || atom == Intern("UTF8_STRING") || atom == Intern("TEXT"))
    return WqXA_STRING;
  for (const TypeAtom& t : kTypeAtoms)
    if (atom == Intern(t.name)) return t.type;
  return 0;
}

// The targets that ask for the type, in the order a fetch tries them.
std::vector<Atom> AtomsOfType(int32_t type) {
  // UTF-8 is tried first and plain STRING is the fallback. The same list tells other clients which
  // text targets are offered.
  if (type == WqXA_STRING) return {Intern("UTF8_STRING"), XA_STRING};
  for (const TypeAtom& t : kTypeAtoms)
    if (t.type == type) return {Intern(t.name)};
  return {};
}

// A Latin-1 byte is its own code point, so two bytes are enough: 0xE9 becomes 0xC3 0xA9.
std::string Latin1ToUtf8(const std::string& in) {
  std::string out;
  out.reserve(in.size());
  for (const unsigned char c : in) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// Characters beyond Latin-1 (and broken sequences) become '?'.
std::string Utf8ToLatin1(const std::string& in) {
  std::string out;
  out.reserve(in.size());
  for (size_t i = 0; i < in.size();) {
    const auto c = static_cast<unsigned char>(in[i]);
    // The lead byte tells how many bytes follow; -1 marks a byte that cannot start a character.
    const int extra = c < 0x80             ? 0
                      : (c & 0xE0) == 0xC0 ? 1
                      : (c & 0xF0) == 0xE0 ? 2
                      : (c & 0xF8) == 0xF0 ? 3
                                           : -1;
    // A stray byte, or a sequence cut off by the end of the text, costs one '?' and one byte.
    if (extra < 0 || i + static_cast<size_t>(extra) >= in.size()) {
      out += '?';
      ++i;
      continue;
    }
    // The mask leaves the lead byte's payload, 0x1F for one following byte. 0xC3 0xA9 gives 3,
    // then 3 << 6 | 0x29 = 0xE9.
    uint32_t code = extra == 0 ? c : c & (0x3F >> extra);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const auto d = static_cast<unsigned char>(in[i + static_cast<size_t>(k)]);
      if ((d & 0xC0) != 0x80) ok = false;
      code = (code << 6) | (d & 0x3F);
    }
    out += ok && code <= 0xFF ? static_cast<char>(code) : '?';
    // A broken sequence moves on by one byte only, so what follows it is kept: 0xC3 0x41 becomes
    // "?A". A whole character beyond Latin-1 is skipped entirely and leaves a single '?'.
    i += ok ? static_cast<size_t>(extra) + 1 : 1;
  }
  return out;
}

}  // namespace

// Property None tells the requestor it was refused. Otherwise the data must already be on the
// property, as the requestor may read it as soon as this event arrives.
void NotifyRequestorLocked(const SelectionServe& s, Atom property) {
  XEvent reply{};
  reply.xselection.type = SelectionNotify;
  reply.xselection.display = Dpy;
  reply.xselection.requestor = s.requestor;
  reply.xselection.selection = s.selection;
  reply.xselection.target = s.target;
  reply.xselection.property = property;
  reply.xselection.time = s.time;
  XSendEvent(Dpy, s.requestor, False, NoEventMask, &reply);
  XFlush(Dpy);
}

// Reads the property and deletes it in the same request; in an incremental transfer the deletion
// is what asks for the next piece. False means there was no property. An empty one gives true with
// no bytes, which FetchPieceLocked takes as the end.
bool TakePropertyLocked(Window window, Atom property, Atom* type, std::string* bytes) {
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  bytes->clear();
  if (XGetWindowProperty(Dpy, window, property, 0, 0x7fffffff, True, AnyPropertyType, type, &format,
                         &count, &after, &data) != Success)
    return false;
  if (*type != None && data != nullptr) {
    if (format == 32) {
      // 32-bit items arrive as longs.
      for (unsigned long i = 0; i < count; ++i) {
        // A long may be 8 bytes, so each item is narrowed to keep the result packed 4-byte values.
        const auto item = static_cast<int32_t>(reinterpret_cast<const long*>(data)[i]);
        bytes->append(reinterpret_cast<const char*>(&item), sizeof item);
      }
    } else {
      bytes->assign(reinterpret_cast<const char*>(data), count * static_cast<size_t>(format / 8));
    }
  }
  if (data) XFree(data);
  return *type != None;
}

// False means the type is not on offer and nothing has been sent to the requestor. True means it
// was answered here or the request has gone to the owning task.
bool ServeRequestLocked(const SelectionOffer& offer, int32_t selection,
                        const XSelectionRequestEvent& r) {
  // Old clients may leave the property None; by convention the target's atom then names it.
  SelectionServe s{
      offer.task, r.requestor, r.selection, r.target, r.property != None ? r.property : r.target,
      r.time};
  if (r.target == Intern("TARGETS")) {
    std::vector<Atom> targets{Intern("TARGETS")};
    for (const int32_t type : offer.types)
      for (const Atom a : AtomsOfType(type)) targets.push_back(a);
    XChangeProperty(Dpy, s.requestor, s.property, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(targets.data()),
                    static_cast<int>(targets.size()));
    NotifyRequestorLocked(s, s.property);
    return true;
  }
  const int32_t type = TypeOfAtom(r.target);
  bool offered = false;
  // An unknown target has type 0, which must not match anything in the offer.
  for (const int32_t t : offer.types) offered = offered || (t == type && type != 0);
  if (!offered) return false;
  if (offer.exitClipboard) {
    auto it = offer.exitData.find(type);
    const int32_t block = it != offer.exitData.end() ? it->second : 0;
    // A length is held in exitLength and not in a block, so its entry counts as given even with
    // block 0.
    const bool given = block != 0 || (type == WqXA_LENGTH && it != offer.exitData.end());
    AnswerLocked(s, given ? type : 0, DataBlockBytes(block).value_or(std::string()),
                 offer.exitLength);
    return true;
  }
  WqTransferRecord record{};
  record.kind = WQ_TRANSFER_REQUEST;
  record.type = type;
  record.fileObjWord = WQ_FILEOBJ_MEMORY;
  const int32_t block = NewDataBlock(offer.task);
  std::memcpy(record.fileObjArea, &block, sizeof block);
  record.selection = selection;
  // The block's number is also the key of the pending request: it travels in the record, and
  // WqDoneConvert uses it to find whom to answer.
  L().serving[block] = s;
  WqSendMes(offer.task, &record, sizeof record, WQ_MSG_TRANSFER);
  return true;
}

// Type 0 refuses. Each path tells the requestor only after the property is set.
void AnswerLocked(const SelectionServe& s, int32_t type, std::string bytes, int32_t length) {
  if (!Dpy) return;
  if (type == 0) {
    NotifyRequestorLocked(s, None);
  } else if (type == WqXA_LENGTH) {
    // Xlib takes 32-bit property items as longs, whatever the size of a long.
    const long value = length;
    XChangeProperty(Dpy, s.requestor, s.property, XA_INTEGER, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&value), 1);
    NotifyRequestorLocked(s, s.property);
  } else {
    // Converted before the size is compared, since UTF-8 can double the length of Latin-1 text.
    if (s.target == Intern("UTF8_STRING")) bytes = Latin1ToUtf8(bytes);
    // TEXT leaves the encoding to the owner, so the reply must name the real one.
    const Atom as = s.target == Intern("TEXT") ? XA_STRING : s.target;
    if (bytes.size() > IncrPieceBytes()) {
      StartIncrSendLocked(s, as, std::move(bytes));
      return;
    }
    XChangeProperty(Dpy, s.requestor, s.property, as, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(bytes.data()),
                    static_cast<int>(bytes.size()));
    NotifyRequestorLocked(s, s.property);
  }
}

void FetchAnsweredLocked(const XSelectionEvent& e) {
  auto it = L().fetching.find(e.requestor);
  // An answer for another target, such as a late one to an earlier try, must not end the present
  // fetch.
  if (it == L().fetching.end() || it->second.done || it->second.target != e.target) return;
  SelectionFetch& f = it->second;
  if (e.property == None) {
    // Done without ok is a refusal, and FetchSelection goes on to the next target.
    f.done = true;
    return;
  }
  Atom type = 0;
  if (!TakePropertyLocked(e.requestor, e.property, &type, &f.bytes)) {
    f.done = true;
    return;
  }
  if (type == Intern("INCR")) {
    // Deleting INCR asked for the first piece; the pieces come as property
    // changes of the work window (watched since the request).
    f.bytes.clear();
    f.incr = true;
    // IncrPropertyLocked takes pieces from this property alone.
    f.property = e.property;
    f.lastPiece = std::chrono::steady_clock::now();
    return;
  }
  f.done = true;
  f.ok = true;
}

}  // namespace host::x11

using namespace host::x11;

// Answers the request whose block the record carries. Gives -1 when the record has no memory file
// or no request waits for the block, as on a second call.
extern "C" HOST_API int WqDoneConvert(void* record) {
  if (record == nullptr) return -1;
  WqTransferRecord r;
  std::memcpy(&r, record, sizeof r);
  if (r.fileObjWord != WQ_FILEOBJ_MEMORY) return -1;
  int32_t block = 0;
  std::memcpy(&block, r.fileObjArea, sizeof block);
  Layer& layer = L();
  Guard guard(layer.mu);
  auto it = layer.serving.find(block);
  if (it == layer.serving.end()) return -1;
  // Copied, because the erase destroys the entry.
  const SelectionServe s = it->second;
  layer.serving.erase(it);
  std::string bytes = DataBlockBytes(block).value_or(std::string());
  DropDataBlock(block);
  AnswerLocked(s, r.type, std::move(bytes), WqSelectionLength);
  return 0;
}

// Tries the types in the caller's order up to the closing 0. Gives 0 when the selection has no
// owner or the owner does not answer in time, otherwise 1.
int host::x11::FetchSelection(int32_t selection, Window requestor, const int32_t* types,
                              void* record) {
  if (record == nullptr || requestor == 0) return 0;
  Layer& layer = L();
  WqTransferRecord r{};
  r.kind = WQ_TRANSFER_IN;
  for (const int32_t* t = types; t && *t != 0; ++t) {
    for (const Atom target : AtomsOfType(*t)) {
      {
        Guard guard(layer.mu);
        if (XGetSelectionOwner(Dpy, SelectionAtom(selection)) == None) return 0;
        WatchPropertiesLocked(requestor);  // before the answer: its pieces may follow at once
        // Keyed by window, so a window has one fetch at a time and a new one replaces the old.
        layer.fetching[requestor] = SelectionFetch{target};
        XConvertSelection(Dpy, SelectionAtom(selection), target, Intern("WQ_TRANSFER"), requestor,
                          CurrentTime);
        XFlush(Dpy);
      }
      // The answer, and each piece of an incremental one, within the
      // transfer time-out (a large selection takes its owner a while to
      // convert).
      const auto until = std::chrono::steady_clock::now() + IncrTimeout();
      SelectionFetch got;
      for (;;) {
        {
          // Taken anew for each look and let go before WqDelay, because the answer and its pieces
          // are entered under this same lock.
          Guard guard(layer.mu);
          auto it = layer.fetching.find(requestor);
          const auto now = std::chrono::steady_clock::now();
          const SelectionFetch& f = it->second;
          // An incremental fetch is timed from its last piece, so one with a piece each second may
          // run for a minute under a ten-second limit. A plain one is timed from the request.
          if (f.done || (f.incr ? now - f.lastPiece >= IncrTimeout() : now >= until)) {
            got = std::move(it->second);
            layer.fetching.erase(it);
            break;
          }
        }
        WqDelay(2);
      }
      // Silence ends the whole fetch; only a refusal is worth another target.
      if (!got.done) return 0;  // no answer: the owner is gone or stuck
      if (!got.ok) continue;
      if (target == Intern("UTF8_STRING")) got.bytes = Utf8ToLatin1(got.bytes);
      const TaskId self = DezoMyPid();
      static thread_local int32_t lastBlock = 0;
      // Each thread keeps one result: the next successful fetch drops this block, so the record's
      // data must be used before then.
      if (lastBlock != 0) DropDataBlock(lastBlock);
      lastBlock = NewDataBlock(self);
      SetDataBlockBytes(lastBlock, std::move(got.bytes));
      r.type = *t;
      r.fileObjWord = WQ_FILEOBJ_MEMORY;
      std::memcpy(r.fileObjArea, &lastBlock, sizeof lastBlock);
      std::memcpy(record, &r, sizeof r);
      return 1;
    }
  }
  // Every target was refused. The record still has type 0 and no memory file, so the caller must
  // look at the type and not only at the 1.
  std::memcpy(record, &r, sizeof r);
  return 1;
}

extern "C" HOST_API int WqGetSelection(int32_t selection, int16_t window, const int32_t* types,
                                       void* record) {
  if (record == nullptr || (selection != WqXA_PRIMARY && selection != WqXA_CLIPBOARD)) return 0;
  Layer& layer = L();
  Window requestor = 0;
  {
    // Ends before FetchSelection, which waits and takes the lock itself.
    Guard guard(layer.mu);
    HostWindow* w = FindWindowLocked(window);
    if (!Dpy || !w || !w->work || !w->work->window) return 0;
    requestor = w->work->window;
  }
  return FetchSelection(selection, requestor, types, record);
}
