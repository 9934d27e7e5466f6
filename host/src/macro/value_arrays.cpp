// Storing into arrays: copies (WqAdd*ToArray), take-over (WqWriteArray) and
// truncation. A store into a null array makes the array first; a store into
// anything that is not a live array is refused and returns the handle as it
// was given, so that chained calls keep the caller's handle. The calling task
// is read only when an array has to be made.
#include <cstring>
#include <mutex>
#include <new>

#include "../taskcore/task_link.h"
#include "value_table.h"

namespace host::values {
namespace {

using Guard = std::lock_guard<SpinLock>;

// Who owns an array that a store makes: the given task, or the calling one.
struct Owner {
  TaskId task;
  bool given;
  TaskId operator()() const { return given ? task : CurrentTask(); }
};

constexpr Owner kCaller{0, false};
Owner TaskOwner(TaskId task) { return Owner{task, true}; }

// The slot of the array to store into, made when `*array` is null (and
// `*array` set to it); 0 when refused.
uint32_t Target(const char* call, MoxData* array, Owner owner) {
  if (*array == 0) {
    *array = MakeArrayLocked(owner(), 0);
    return IndexOf(*array);
  }
  const Cell* a = FindSlot(*array);
  if (a == nullptr || a->kind != Kind::kArray) {
    NoteMisuse(call, *array);
    return 0;
  }
  return IndexOf(*array);
}

bool IndexUsable(const char* call, MoxData target, int32_t index) {
  if (index < 0) return false;
  if (index >= kMaxArrayLength) {
    NoteMisuse(call, target);
    return false;
  }
  return true;
}

// Stores the scalar `value` (its contents the array's once stored) at the
// index; false when nothing was stored, and the caller keeps the contents.
bool StoreCell(uint32_t slot, int32_t index, const Cell& value) {
  Cell* e = PrepareElement(slot, index);
  if (e == nullptr) return false;
  *e = value;
  e->link = 0;
  CountLive(+1);
  return true;
}

// The cell of a plain store: element `index` of the live array `array`
// when it is null now or a number or shared text with no handle (dropped
// here), or one past the end with room to append; else null, and the
// general path decides.
[[gnu::always_inline]] inline Cell* QuickElement(MoxData array, int32_t index) {
  const Cell* a = FindSlot(array);
  if (a == nullptr || a->kind != Kind::kArray || index < 0) return nullptr;
  ArrayBlock* b = a->u.array;
  if (b == nullptr) return nullptr;
  const auto at = static_cast<uint32_t>(index);
  if (at < b->size) {
    Cell& e = b->cells()[at];
    if (e.kind == Kind::kFree) return &e;
    if (e.link != 0 || !OwnsNothing(e)) return nullptr;
    CountLive(-1);
    return &e;
  }
  if (at != b->size || at >= b->capacity) return nullptr;
  b->size = at + 1;
  return &b->cells()[at];
}

// The general store of a scalar, which the array then owns; out of line so
// that the quick path below needs no frame.
[[gnu::noinline]] MoxData StoreScalar(const char* call, Owner owner, MoxData array, int32_t index,
                                      Cell value) {
  Guard guard(ValuesLock());
  if (Cell* e = QuickElement(array, index)) {
    *e = value;
    CountLive(+1);
    return array;
  }
  const uint32_t slot = Target(call, &array, owner);
  if (slot != 0 && IndexUsable(call, array, index) && StoreCell(slot, index, value)) return array;
  FreeContents(value);
  return array;
}

// A store that the quick path takes when it can.
[[gnu::always_inline]] inline MoxData Store(const char* call, Owner owner, MoxData array,
                                            int32_t index, Cell value) {
  ValuesLock().lock();
  if (Cell* e = QuickElement(array, index)) {
    *e = value;
    CountLive(+1);
    ValuesLock().unlock();
    return array;
  }
  ValuesLock().unlock();
  return StoreScalar(call, owner, array, index, value);
}

// A copy of `value` (a live cell) stored at the index.
void StoreCopyOf(uint32_t slot, int32_t index, const Cell& value, Owner owner) {
  if (value.kind == Kind::kArray) {
    const MoxData copy = CopyTree(value, owner());
    if (copy != 0 && !AdoptElement(slot, index, IndexOf(copy))) FreeTopLevel(IndexOf(copy));
    return;
  }
  // Copied before the store, which may move the block that holds `value`.
  Cell copy{};
  if (!CopyContents(value, copy)) return;
  if (!StoreCell(slot, index, copy)) FreeContents(copy);
}

MoxData StoreCopy(const char* call, Owner owner, MoxData array, int32_t index, MoxData value) {
  Guard guard(ValuesLock());
  const uint32_t slot = Target(call, &array, owner);
  if (slot == 0 || !IndexUsable(call, array, index)) return array;
  if (const Cell* v = Find(value))
    StoreCopyOf(slot, index, *v, owner);
  else
    PrepareElement(slot, index);  // null or stale: a null element
  return array;
}

// True when the array `value` is the array in `slot` or contains it.
bool Encloses(MoxData value, uint32_t slot) {
  for (uint32_t at = slot;; at = Slot(at).link) {
    if (at == IndexOf(value)) return true;
    if ((Slot(at).bits & kElement) == 0) return false;
  }
}

MoxData Write(const char* call, Owner owner, MoxData array, int32_t index, MoxData value) {
  Guard guard(ValuesLock());
  const uint32_t slot = Target(call, &array, owner);
  if (slot == 0 || !IndexUsable(call, array, index)) return array;
  const Cell* v = FindSlot(value);
  if (v == nullptr) {
    if (value != 0) NoteMisuse(call, value);
    PrepareElement(slot, index);  // a null element
    return array;
  }
  // Already owned elsewhere, or holding the array: a copy is stored.
  if ((v->bits & kElement) != 0 || (v->kind == Kind::kArray && Encloses(value, slot)))
    StoreCopyOf(slot, index, *Find(value), owner);
  else
    AdoptElement(slot, index, IndexOf(value));
  return array;
}

MoxData Truncate(MoxData array, int32_t count) {
  Guard guard(ValuesLock());
  const Cell* a = FindSlot(array);
  if (a != nullptr && a->kind == Kind::kArray)
    TruncateElements(IndexOf(array), count < 0 ? 0 : static_cast<uint32_t>(count));
  return array;
}

Cell IntCell(int32_t value) {
  Cell c{Kind::kInt, 0, 0, 0, 0, {}};
  c.u.i = value;
  return c;
}

Cell FloatCell(double value) {
  Cell c{Kind::kFloat, 0, 0, 0, 0, {}};
  c.u.f = value;
  return c;
}

}  // namespace
}  // namespace host::values

using namespace host::values;

extern "C" {

MoxData WqTaskAddIntToArray(TaskId task, MoxData array, int32_t index, int32_t value) {
  return Store("WqAddIntToArray", TaskOwner(task), array, index, IntCell(value));
}

MoxData WqTaskAddFloatToArray(TaskId task, MoxData array, int32_t index, double value) {
  return Store("WqAddFloatToArray", TaskOwner(task), array, index, FloatCell(value));
}

MoxData WqTaskAddArrayToArray(TaskId task, MoxData array, int32_t index, MoxData value) {
  return StoreCopy("WqAddArrayToArray", TaskOwner(task), array, index, value);
}

MoxData WqTaskWriteArray(TaskId task, MoxData array, int32_t index, MoxData value) {
  return Write("WqWriteArray", TaskOwner(task), array, index, value);
}

MoxData WqAddIntToArray(MoxData array, int32_t index, int32_t value) {
  return Store("WqAddIntToArray", kCaller, array, index, IntCell(value));
}

MoxData WqAddFloatToArray(MoxData array, int32_t index, double value) {
  return Store("WqAddFloatToArray", kCaller, array, index, FloatCell(value));
}

MoxData WqAddDblToArray(MoxData array, int32_t index, double value) {
  return Store("WqAddFloatToArray", kCaller, array, index, FloatCell(value));
}

MoxData WqAddStrToArray(MoxData array, int32_t index, const char* text) {
  Cell c{Kind::kString, 0, 0, 0, 0, {}};
  c.u.bytes = NewBytes(text ? text : "", text ? std::strlen(text) : 0);
  if (c.u.bytes == nullptr) return array;
  return Store("WqAddStrToArray", kCaller, array, index, c);
}

MoxData WqAddArrayToArray(MoxData array, int32_t index, MoxData value) {
  return StoreCopy("WqAddArrayToArray", kCaller, array, index, value);
}

MoxData WqAddDataToArray(MoxData array, int32_t index, MoxData value) {
  return StoreCopy("WqAddDataToArray", kCaller, array, index, value);
}

MoxData WqWriteArray(MoxData array, int32_t index, MoxData value) {
  return Write("WqWriteArray", kCaller, array, index, value);
}

MoxData WqTruncArray(MoxData array, int32_t count) { return Truncate(array, count); }
MoxData TruncArray(MoxData array, int32_t count) { return Truncate(array, count); }

}  // extern "C"
