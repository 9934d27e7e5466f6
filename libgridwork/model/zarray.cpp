// Growable arrays: creation, element access, growth, removal and search.
//
// Growth is to exactly the index written, relying on the host's
// reallocation (zWriteArrayGrowing keeps room beyond the count instead). An id that is not an
// array, or an index outside the limits an operation states, is reported to SSFault and changes
// nothing.
#include "model/zarray.h"

#include <algorithm>
#include <cstring>

#include "host/memory.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/fault_hook.h"
#include "model/ss_context.h"

namespace gridwork {

namespace {

// Elements start right after the header, so this is both the offset of element 0 and the fixed
// part of every object size.
constexpr int32_t kHeaderSize = static_cast<int32_t>(sizeof(zArray));

// Object size for n elements, or -1 when it does not fit a heap size.
int32_t objectSize(int32_t elemSize, int64_t n) {
  // The product is formed in 64 bits, so a large request is refused instead of wrapping:
  // 300,000,000 elements of 8 bytes need 2,400,000,024 bytes, more than INT32_MAX, and give -1.
  int64_t size = static_cast<int64_t>(elemSize) * n + kHeaderSize;
  return size > INT32_MAX ? -1 : static_cast<int32_t>(size);
}

// No bounds check here; callers test the index first. The pointer goes stale once the array is
// resized.
uint8_t* element(zArray* a, int32_t i) {
  return zElements(a) + static_cast<int64_t>(i) * a->elemSize;
}

int32_t intAt(zArray* a, int32_t i) {
  int32_t v;
  std::memcpy(&v, element(a, i), sizeof v);
  return v;
}

// Resizes id to n elements; the header pointer, or null when the heap refused.
zArray* resizeTo(SSContext* ctx, uint32_t id, zArray* a, int64_t n) {
  // The count in the header is left alone. Callers set it after success, so a refused resize
  // leaves the array as it was.
  int32_t size = objectSize(a->elemSize, n);
  if (size < 0) {
    SS_FAULT(ctx);
    return nullptr;
  }
  if (objResize(ctx, id, size) != 0) return nullptr;
  // The resize may move the object, so the pointer is fetched again and callers must replace their
  // old one with it.
  return static_cast<zArray*>(ObjPtr(ctx, id));
}

}  // namespace

zArray* zArrayHeader(SSContext* ctx, uint32_t id) {
  // Validity is tested before the type word is read; the mask leaves just the type bits for the
  // comparison.
  if (!IsValidObj(ctx, id) || (ObjTypeWord(ctx, id) & kOMTypeMask) != uint16_t(OMType::kArray)) {
    SS_FAULT(ctx);
    return nullptr;
  }
  return static_cast<zArray*>(ObjPtr(ctx, id));
}

uint32_t xMakeArray(SSContext* ctx, int32_t elemSize, int32_t count, int32_t, int32_t,
                    int intFlag) {
  // A non-positive element size or a negative count takes the same refusal path as a size that
  // does not fit. A count of 0 is allowed and gives a bare header.
  int32_t size = (elemSize > 0 && count >= 0) ? objectSize(elemSize, count) : -1;
  if (size < 0) {
    SS_FAULT(ctx);
    return 0;
  }
  uint32_t id = objAlloc(ctx, size, uint16_t(OMType::kCell));
  if (id == 0) return 0;
  SetType(ctx, id, int(OMType::kArray), 0);
  auto* a = static_cast<zArray*>(ObjPtr(ctx, id));
  a->intFlag = static_cast<int16_t>(intFlag != 0);
  a->count = count;
  a->elemSize = elemSize;
  return id;
}

// An int array returns its element and ignores dest. Other arrays copy into dest and return 0 on
// success and failure alike, so the result tells their callers nothing. A header passed in is used
// as it is, without checking id.
int32_t zReadArray(SSContext* ctx, uint32_t id, zArray* header, int32_t i, void* dest) {
  zArray* a = header ? header : zArrayHeader(ctx, id);
  if (!a) return 0;
  if (a->intFlag) {
    // Reading past the end of an int array is normal and gives 0; only a negative index is
    // reported.
    if (i < 0) SS_FAULT(ctx);
    return (i >= 0 && i < a->count) ? intAt(a, i) : 0;
  }
  if (i < 0 || i >= a->count || !dest) {
    SS_FAULT(ctx);
    return 0;
  }
  std::memcpy(dest, element(a, i), static_cast<size_t>(a->elemSize));
  return 0;
}

void* ReadArrayP(SSContext* ctx, uint32_t id, int32_t i) {
  zArray* a = zArrayHeader(ctx, id);
  // An index out of range gives null without a fault, so callers can use this to probe for the
  // end.
  if (!a || i < 0 || i >= a->count) return nullptr;
  return element(a, i);
}

void zWriteArray(SSContext* ctx, uint32_t id, int32_t i, const void* src) {
  zArray* a = zArrayHeader(ctx, id);
  if (!a) return;
  if (i == -1) i = a->count;
  if (i < 0 || !src) {
    SS_FAULT(ctx);
    return;
  }
  // Writing index 5 of a 3-element array resizes it to 6, zeroes elements 3 and 4, sets the count
  // to 6 and then copies src into element 5.
  if (i >= a->count) {
    int32_t oldCount = a->count;
    a = resizeTo(ctx, id, a, int64_t(i) + 1);
    if (!a) return;
    // The skipped elements read 0 in every array, not only in int arrays.
    std::memset(element(a, oldCount), 0, static_cast<size_t>(i - oldCount) * a->elemSize);
    a->count = i + 1;
  }
  std::memcpy(element(a, i), src, static_cast<size_t>(a->elemSize));
}

bool zWriteArrayGrowing(SSContext* ctx, uint32_t id, int32_t i, const void* src) {
  zArray* a = zArrayHeader(ctx, id);
  if (!a) return false;
  // Unlike zWriteArray, -1 does not append here; it is refused like any other negative index.
  if (i < 0 || !src) {
    SS_FAULT(ctx);
    return false;
  }
  if (i >= a->count) {
    // Room is how many elements the block can hold now, whatever the count says. The max with 1
    // guards the division against an element size of 0.
    const int64_t room =
        (static_cast<int64_t>(TaskBlockSize(a)) - kHeaderSize) / std::max(a->elemSize, 1);
    if (i >= room) {
      // With room for 10, writing index 10 asks for max(11, 15, 4) = 15 elements, so indexes 11 to
      // 14 then need no resize. The 4 keeps tiny arrays from growing one by one.
      a = resizeTo(ctx, id, a, std::max<int64_t>({int64_t(i) + 1, room + room / 2, 4}));
      if (!a) return false;
    }
    // Room beyond the count is not known to be zero, so a skipped gap is cleared even when no
    // resize took place.
    if (i > a->count)
      std::memset(element(a, a->count), 0, static_cast<size_t>(i - a->count) * a->elemSize);
    a->count = i + 1;
  }
  if (a->elemSize == 4)  // the tables of ids: a fixed-size copy the compiler inlines
    std::memcpy(element(a, i), src, 4);
  else
    std::memcpy(element(a, i), src, static_cast<size_t>(a->elemSize));
  return true;
}

int32_t zSizeArray(SSContext* ctx, uint32_t id) {
  zArray* a = zArrayHeader(ctx, id);
  return a ? a->count : 0;
}

// Returns the count after the call. An index at or past the end removes nothing and returns the
// unchanged count; a negative index or a bad id returns 0.
int32_t RmvElement(SSContext* ctx, uint32_t id, int32_t i) {
  zArray* a = zArrayHeader(ctx, id);
  if (!a || i < 0) return 0;
  if (i >= a->count) return a->count;
  // Closes the gap by moving the tail down: with 5 elements and i = 1, elements 2 to 4 move to 1
  // to 3. For the last element the length is 0.
  std::memmove(element(a, i), element(a, i + 1),
               static_cast<size_t>(a->count - i - 1) * a->elemSize);
  a->count--;
  int32_t count = a->count;
  resizeTo(ctx, id, a, count);  // a refused shrink keeps the larger block
  return count;
}

void InsertArrayElement(SSContext* ctx, uint32_t id, int32_t i, const void* src) {
  zArray* a = zArrayHeader(ctx, id);
  if (!a) return;
  // An index equal to the count is valid and appends.
  if (i < 0 || i > a->count || !src) {
    SS_FAULT(ctx);
    return;
  }
  int32_t count = a->count;
  a = resizeTo(ctx, id, a, int64_t(count) + 1);
  if (!a) return;
  // The ranges overlap, hence memmove: inserting at 1 of 4 elements moves 1 to 3 up to 2 to 4.
  std::memmove(element(a, i + 1), element(a, i), static_cast<size_t>(count - i) * a->elemSize);
  // The count is raised before the write, so zWriteArray finds i in range and does not resize
  // again.
  a->count = count + 1;
  zWriteArray(ctx, id, i, src);
}

int32_t zSrchArray(SSContext* ctx, uint32_t id, const void* key) {
  zArray* a = zArrayHeader(ctx, id);
  if (!a || !key) return -1;
  if (a->intFlag) {
    int32_t value;
    std::memcpy(&value, key, sizeof value);
    for (int32_t i = 0; i < a->count; ++i)
      if (intAt(a, i) == value) return i;
    return -1;
  }
  // Elements are compared byte for byte, so padding bytes in a structure take part in the match.
  for (int32_t i = 0; i < a->count; ++i)
    if (std::memcmp(element(a, i), key, static_cast<size_t>(a->elemSize)) == 0) return i;
  return -1;
}

int32_t zSrchArray(SSContext* ctx, uint32_t id, int32_t value) {
  zArray* a = zArrayHeader(ctx, id);
  if (!a) return -1;
  // A 4-byte element can be compared with the value even when the array is not flagged as an int
  // array; other sizes would make the search read beyond the value.
  if (!a->intFlag && a->elemSize != static_cast<int32_t>(sizeof value)) {
    SS_FAULT(ctx);
    return -1;
  }
  // The cast selects the overload that takes a pointer to the key.
  return zSrchArray(ctx, id, static_cast<const void*>(&value));
}

// Finds the first element from index from on that differs from value, so passing -1 skips free
// slots. A negative from starts at 0, and out is written only when something is found.
int32_t InvSrchArray(SSContext* ctx, uint32_t id, int32_t from, int32_t value, int32_t* out) {
  zArray* a = zArrayHeader(ctx, id);
  if (!a) return -1;
  if (!a->intFlag) {
    SS_FAULT(ctx);
    return -1;
  }
  for (int32_t i = from < 0 ? 0 : from; i < a->count; ++i) {
    int32_t v = intAt(a, i);
    if (v != value) {
      if (out) *out = v;
      return i;
    }
  }
  return -1;
}

void KillArray(SSContext* ctx, uint32_t id) {
  zArray* a = zArrayHeader(ctx, id);
  if (!a) return;
  // The array is taken out of the free-slot list before it is freed, or the list would keep the id
  // of a dead object. The list itself is not searched for its own id.
  if (a->freeSlots != 0 && ctx->docGlobals) {
    uint32_t list = static_cast<uint32_t>(ctx->docGlobals->handles[handle::kFreeSlotArrays]);
    if (list != 0 && list != id)
      FFRmvElement(ctx, list, zSrchArray(ctx, list, static_cast<int32_t>(id)));
  }
  objFree(ctx, id);
}

uint32_t CopyArray(SSContext* ctx, uint32_t id) {
  // The header is fetched only to check the id; the copy takes the whole object.
  if (!zArrayHeader(ctx, id)) return 0;
  return objCopy(ctx, id);
}

}  // namespace gridwork
