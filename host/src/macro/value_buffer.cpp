// The buffer form of a macro value, for values kept outside the value table
// (the sheet's undo journal keeps chart groups in it). Grammar, integers
// little-endian as the machine writes them:
//
//   buffer := "MXB1" value
//   value  := tag:u8 body
//   tag 0 null | 1 int i32 | 2 float f64 | 3 string u32 n, n bytes
//       | 4 binary u32 n, n bytes | 5 error | 6 not-available
//       | 7 array u32 count, count values
//
// The reader checks every length against the bytes left and nests at most
// kMaxDepth arrays; a malformed buffer gives the null value.
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "value_table.h"

namespace host::values {
namespace {

constexpr char kMagic[4] = {'M', 'X', 'B', '1'};
constexpr int kMaxDepth = 64;
enum Tag : uint8_t { kNull, kIntTag, kFloatTag, kStringTag, kBinaryTag, kErrorTag, kNaTag, kArrayTag };

void put(std::string& out, const void* p, size_t n) { out.append(static_cast<const char*>(p), n); }

// REQUIRES: ValuesLock() held.
void writeValue(std::string& out, MoxData handle) {
  const Value* v = Find(handle);
  uint8_t tag = kNull;
  if (!v) {
    put(out, &tag, 1);
    return;
  }
  switch (v->kind) {
    case Kind::kInt:
      tag = kIntTag;
      put(out, &tag, 1);
      put(out, &v->i, 4);
      return;
    case Kind::kFloat:
      tag = kFloatTag;
      put(out, &tag, 1);
      put(out, &v->f, 8);
      return;
    case Kind::kString:
    case Kind::kBinary: {
      tag = v->special == Special::kError ? kErrorTag
            : v->special == Special::kNa  ? kNaTag
            : v->kind == Kind::kString    ? kStringTag
                                          : kBinaryTag;
      put(out, &tag, 1);
      if (tag == kErrorTag || tag == kNaTag) return;
      const auto n = static_cast<uint32_t>(v->bytes.size());
      put(out, &n, 4);
      put(out, v->bytes.data(), n);
      return;
    }
    case Kind::kArray: {
      tag = kArrayTag;
      put(out, &tag, 1);
      const auto n = static_cast<uint32_t>(v->elements.size());
      put(out, &n, 4);
      const std::vector<MoxData> elements = v->elements;
      for (MoxData e : elements) writeValue(out, e);
      return;
    }
    case Kind::kFree:
      break;
  }
  put(out, &tag, 1);
}

struct Reader {
  const uint8_t* p;
  size_t left;
  bool ok = true;

  bool take(void* out, size_t n) {
    if (!ok || n > left) return ok = false;
    std::memcpy(out, p, n);
    p += n;
    left -= n;
    return true;
  }

  MoxData value(int depth) {
    uint8_t tag;
    if (!take(&tag, 1)) return 0;
    switch (tag) {
      case kNull: return 0;
      case kIntTag: {
        int32_t i;
        return take(&i, 4) ? WqMakeIntData(i) : 0;
      }
      case kFloatTag: {
        double f;
        return take(&f, 8) ? WqMakeFloatData(f) : 0;
      }
      case kErrorTag: return WqSSMakeErrorData();
      case kNaTag: return WqSSMakeNaData();
      case kStringTag:
      case kBinaryTag: {
        uint32_t n;
        if (!take(&n, 4) || n > left || n > INT32_MAX) return ok = false, 0;
        const auto* bytes = reinterpret_cast<const char*>(p);
        p += n;
        left -= n;
        return tag == kStringTag ? WqMakeStrData(static_cast<int32_t>(n), bytes)
                                 : WqMakeBinaryData(static_cast<int32_t>(n), bytes);
      }
      case kArrayTag: {
        uint32_t n;
        // Every element takes at least its tag byte.
        if (depth >= kMaxDepth || !take(&n, 4) || n > left || n > uint32_t(kMaxArrayLength))
          return ok = false, 0;
        const MoxData array = WqMakeArray(static_cast<int32_t>(n));
        if (array == 0) return ok = false, 0;
        for (uint32_t i = 0; i < n && ok; ++i)
          if (const MoxData e = value(depth + 1); e != 0) WqWriteArray(array, static_cast<int32_t>(i), e);
        return array;
      }
      default: return ok = false, 0;
    }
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
    writeValue(out, value);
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
  Reader r{static_cast<const uint8_t*>(buffer) + sizeof kMagic, size_t(length) - sizeof kMagic};
  const MoxData value = r.value(0);
  if (r.ok && r.left == 0) return value;
  WqFreeData(value);
  return 0;
}

HOST_API void MoxDestroyDataBuf(void* buffer) { std::free(buffer); }

}  // extern "C"
