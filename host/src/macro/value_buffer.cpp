// The buffer form of a macro value, for values kept outside the value table
// (the sheet's undo journal keeps chart groups in it). Grammar, integers
// little-endian as the machine writes them:
//
//   buffer := "MXB1" value
//   value  := tag:u8 body
//   tag 0 null | 1 int i32 | 2 float f64 | 3 string u32 n, n bytes
//       | 4 binary u32 n, n bytes | 5 error | 6 not-available
//       | 7 array u32 count, count values | 8 object i32 low, i32 high
//
// The reader checks every length against the bytes left and nests at most
// kMaxDepth arrays; a malformed buffer gives the null value.
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "../taskcore/task_link.h"
#include "value_table.h"

namespace host::values {
namespace {

constexpr char kMagic[4] = {'M', 'X', 'B', '1'};
constexpr int kMaxDepth = 64;
enum Tag : uint8_t {
  kNull,
  kIntTag,
  kFloatTag,
  kStringTag,
  kBinaryTag,
  kErrorTag,
  kNaTag,
  kArrayTag,
  kObjectTag
};

void put(std::string& out, const void* p, size_t n) { out.append(static_cast<const char*>(p), n); }

// REQUIRES: ValuesLock() held.
void writeValue(std::string& out, const Cell* v) {
  uint8_t tag = kNull;
  if (!v) {
    put(out, &tag, 1);
    return;
  }
  switch (v->kind) {
    case Kind::kInt: {
      tag = kIntTag;
      put(out, &tag, 1);
      const int32_t i = IntField(*v);
      put(out, &i, 4);
      return;
    }
    case Kind::kFloat: {
      tag = kFloatTag;
      put(out, &tag, 1);
      const double f = FloatField(*v);
      put(out, &f, 8);
      return;
    }
    case Kind::kString:
    case Kind::kBinary: {
      const Special special = SpecialOf(*v);
      tag = special == Special::kError ? kErrorTag
            : special == Special::kNa  ? kNaTag
            : v->kind == Kind::kString ? kStringTag
                                       : kBinaryTag;
      put(out, &tag, 1);
      if (tag == kErrorTag || tag == kNaTag) return;
      const uint32_t n = v->u.bytes->length;
      put(out, &n, 4);
      put(out, v->u.bytes->text(), n);
      return;
    }
    case Kind::kArray: {
      tag = kArrayTag;
      put(out, &tag, 1);
      const uint32_t n = SizeOf(*v);
      put(out, &n, 4);
      for (uint32_t j = 0; j < n; ++j) {
        Cell& e = BlockOf(*v)->cells()[j];
        writeValue(out, e.kind == Kind::kFree ? nullptr : Content(e));
      }
      return;
    }
    case Kind::kObject:
      tag = kObjectTag;
      put(out, &tag, 1);
      put(out, v->u.words, 8);
      return;
    default:
      break;
  }
  put(out, &tag, 1);
}

// Builds the value in the table as it reads, scalars straight into their
// arrays' cells. REQUIRES: ValuesLock() held.
struct Reader {
  const uint8_t* p;
  size_t left;
  TaskId owner;
  bool ok = true;

  bool take(void* out, size_t n) {
    if (!ok || n > left) return ok = false;
    std::memcpy(out, p, n);
    p += n;
    left -= n;
    return true;
  }

  // One value into `out`: a scalar's contents, or an array as the slot of
  // a new top-level array (kind kArray, link its slot); kind kFree for null.
  void value(int depth, Cell* out) {
    *out = Cell{};
    uint8_t tag;
    if (!take(&tag, 1)) return;
    switch (tag) {
      case kNull:
        return;
      case kIntTag: {
        int32_t i;
        if (take(&i, 4)) out->kind = Kind::kInt, out->u.i = i;
        return;
      }
      case kFloatTag: {
        double f;
        if (take(&f, 8)) out->kind = Kind::kFloat, out->u.f = f;
        return;
      }
      case kObjectTag: {
        int32_t words[2];
        if (take(words, 8))
          out->kind = Kind::kObject, out->u.words[0] = words[0], out->u.words[1] = words[1];
        return;
      }
      case kErrorTag:
      case kNaTag: {
        const Special special = tag == kErrorTag ? Special::kError : Special::kNa;
        out->kind = Kind::kBinary;
        out->bits = static_cast<uint8_t>(special);
        out->u.bytes = SpecialBytes(special);
        return;
      }
      case kStringTag:
      case kBinaryTag: {
        uint32_t n;
        if (!take(&n, 4) || n > left || n > INT32_MAX) return void(ok = false);
        Bytes* b = NewBytes(p, n);
        if (b == nullptr) return void(ok = false);
        p += n;
        left -= n;
        out->kind = tag == kStringTag ? Kind::kString : Kind::kBinary;
        out->u.bytes = b;
        return;
      }
      case kArrayTag: {
        uint32_t n;
        // Every element takes at least its tag byte.
        if (depth >= kMaxDepth || !take(&n, 4) || n > left || n > uint32_t(kMaxArrayLength))
          return void(ok = false);
        const MoxData array = MakeArrayLocked(owner, static_cast<int32_t>(n));
        if (array == 0) return void(ok = false);
        const uint32_t slot = IndexOf(array);
        for (uint32_t i = 0; i < n && ok; ++i) {
          Cell e;
          value(depth + 1, &e);
          if (e.kind == Kind::kFree) continue;
          const auto at = static_cast<int32_t>(i);
          if (e.kind == Kind::kArray) {
            if (!AdoptElement(slot, at, e.link)) FreeTopLevel(e.link), ok = false;
          } else if (Cell* c = PrepareElement(slot, at)) {
            *c = e;
            CountLive(+1);
          } else {
            FreeContents(e);
            ok = false;
          }
        }
        out->kind = Kind::kArray;
        out->link = slot;
        return;
      }
      default:
        ok = false;
    }
  }

  // The value read as a top-level value of the owner; 0 for null or a bad buffer.
  MoxData top() {
    Cell v;
    value(0, &v);
    if (v.kind == Kind::kFree) return 0;
    const uint32_t slot = v.kind == Kind::kArray ? v.link : NewTopLevel(v.kind, owner);
    if (slot == 0) {
      FreeContents(v);
      return 0;
    }
    if (v.kind != Kind::kArray) {
      Slot(slot).bits = v.bits;
      Slot(slot).u = v.u;
    }
    if (ok && left == 0) return HandleOf(slot);
    FreeTopLevel(slot);
    return 0;
  }
};

}  // namespace
}  // namespace host::values

using namespace host::values;

extern "C" {

HOST_API void* MoxWriteDataToBuf(MoxData value, int32_t* length) {
  std::string out(kMagic, sizeof kMagic);
  {
    std::lock_guard<host::SpinLock> guard(ValuesLock());
    writeValue(out, Find(value));
  }
  if (out.size() > INT32_MAX) return nullptr;
  void* buffer = std::malloc(out.size());
  if (!buffer) return nullptr;
  std::memcpy(buffer, out.data(), out.size());
  if (length) *length = static_cast<int32_t>(out.size());
  return buffer;
}

HOST_API MoxData MoxReadDataFromBuffer(const void* buffer, int32_t length) {
  if (!buffer || length < int32_t(sizeof kMagic) || std::memcmp(buffer, kMagic, sizeof kMagic) != 0)
    return 0;
  const TaskId owner = host::CurrentTask();
  std::lock_guard<host::SpinLock> guard(ValuesLock());
  Reader r{static_cast<const uint8_t*>(buffer) + sizeof kMagic, size_t(length) - sizeof kMagic,
           owner};
  return r.top();
}

HOST_API void MoxDestroyDataBuf(void* buffer) { std::free(buffer); }

}  // extern "C"
