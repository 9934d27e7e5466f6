// Storing into arrays: copies (WqAdd*ToArray), take-over (WqWriteArray) and
// truncation. A store into a null array makes the array first; a store into
// anything that is not a live array is refused and returns the handle as it
// was given, so that chained calls keep the caller's handle.
#include <mutex>
#include <new>
#include <string>

#include "../memory/task_link.h"
#include "value_table.h"

namespace host::values {
namespace {

// The array to store into (made when `array` is null), or 0 when refused.
MoxData Target(const char* call, MoxData array, TaskId owner) {
  if (array == 0) return MakeArrayLocked(owner, 0);
  Value* a = Find(array);
  if (!a || a->kind != Kind::kArray) {
    NoteMisuse(call, array);
    return 0;
  }
  return array;
}

bool IndexUsable(const char* call, MoxData target, int32_t index) {
  if (index < 0) return false;
  if (index >= kMaxArrayLength) {
    NoteMisuse(call, target);
    return false;
  }
  return true;
}

// Lengthens the array to hold `index` and frees the element there.
void ClearElement(MoxData array, int32_t index) {
  std::vector<MoxData>& elements = Find(array)->elements;
  size_t at = static_cast<size_t>(index);
  try {
    if (at >= elements.size()) elements.resize(at + 1, 0);
  } catch (const std::bad_alloc&) {
    return;
  }
  if (elements[at] != 0) FreeTree(elements[at]);
  elements[at] = 0;
}

// Makes a scalar of the kind, lets `fill` set it, and stores it.
template <typename Fill>
MoxData StoreScalar(const char* call, TaskId owner, MoxData array, int32_t index, Kind kind, Fill fill) {
  std::lock_guard<SpinLock> guard(ValuesLock());
  MoxData target = Target(call, array, owner);
  if (target == 0) return array;
  if (!IndexUsable(call, target, index)) return target;
  // Made as the array's child at once, not as a top-level value moved in.
  MoxData h;
  Value* v = MakeElement(kind, target, index, &h);
  if (!v) return target;
  try {
    fill(*v);
  } catch (const std::bad_alloc&) {
    FreeTree(h);
    return target;
  }
  PlaceElement(target, index, h);
  return target;
}

MoxData StoreCopy(const char* call, TaskId owner, MoxData array, int32_t index, MoxData value) {
  std::lock_guard<SpinLock> guard(ValuesLock());
  MoxData target = Target(call, array, owner);
  if (target == 0) return array;
  if (!IndexUsable(call, target, index)) return target;
  MoxData copy = value == 0 ? 0 : CopyTree(value, owner);
  if (copy == 0) {
    if (value == 0 || !Find(value)) ClearElement(target, index);
    return target;
  }
  if (!StoreElement(target, index, copy)) FreeTree(copy);
  return target;
}

// True when `value` is `array` or contains it.
bool Encloses(MoxData value, MoxData array) {
  for (uint32_t at = IndexOf(array); at != 0; at = At(at).parent)
    if (at == IndexOf(value)) return true;
  return false;
}

MoxData Write(const char* call, TaskId owner, MoxData array, int32_t index, MoxData value) {
  std::lock_guard<SpinLock> guard(ValuesLock());
  MoxData target = Target(call, array, owner);
  if (target == 0) return array;
  if (!IndexUsable(call, target, index)) return target;
  Value* v = Find(value);
  if (!v) {
    if (value != 0) NoteMisuse(call, value);
    ClearElement(target, index);
    return target;
  }
  MoxData element = value;
  if (v->parent != 0 || Encloses(value, target)) {
    element = CopyTree(value, owner);  // already owned elsewhere: store a copy
    if (element == 0) return target;
  }
  if (!StoreElement(target, index, element) && element != value) FreeTree(element);
  return target;
}

MoxData Truncate(MoxData array, int32_t count) {
  std::lock_guard<SpinLock> guard(ValuesLock());
  Value* a = Find(array);
  if (!a || a->kind != Kind::kArray) return array;
  size_t keep = count < 0 ? 0 : static_cast<size_t>(count);
  std::vector<MoxData>& elements = a->elements;
  if (keep >= elements.size()) return array;
  for (size_t j = keep; j < elements.size(); ++j)
    if (elements[j] != 0) FreeTree(elements[j]);
  elements.resize(keep);
  return array;
}

}  // namespace
}  // namespace host::values

using namespace host::values;
using host::CurrentTask;

extern "C" {

MoxData WqTaskAddIntToArray(TaskId task, MoxData array, int32_t index, int32_t value) {
  return StoreScalar("WqAddIntToArray", task, array, index, Kind::kInt, [&](Value& v) { v.i = value; });
}

MoxData WqTaskAddFloatToArray(TaskId task, MoxData array, int32_t index, double value) {
  return StoreScalar("WqAddFloatToArray", task, array, index, Kind::kFloat, [&](Value& v) { v.f = value; });
}

MoxData WqTaskAddArrayToArray(TaskId task, MoxData array, int32_t index, MoxData value) {
  return StoreCopy("WqAddArrayToArray", task, array, index, value);
}

MoxData WqTaskWriteArray(TaskId task, MoxData array, int32_t index, MoxData value) {
  return Write("WqWriteArray", task, array, index, value);
}

MoxData WqAddIntToArray(MoxData array, int32_t index, int32_t value) {
  return WqTaskAddIntToArray(CurrentTask(), array, index, value);
}

MoxData WqAddFloatToArray(MoxData array, int32_t index, double value) {
  return WqTaskAddFloatToArray(CurrentTask(), array, index, value);
}

MoxData WqAddDblToArray(MoxData array, int32_t index, double value) {
  return WqTaskAddFloatToArray(CurrentTask(), array, index, value);
}

MoxData WqAddStrToArray(MoxData array, int32_t index, const char* text) {
  return StoreScalar("WqAddStrToArray", CurrentTask(), array, index, Kind::kString,
                     [&](Value& v) { v.bytes.assign(text ? text : ""); });
}

MoxData WqAddArrayToArray(MoxData array, int32_t index, MoxData value) {
  return StoreCopy("WqAddArrayToArray", CurrentTask(), array, index, value);
}

MoxData WqAddDataToArray(MoxData array, int32_t index, MoxData value) {
  return StoreCopy("WqAddDataToArray", CurrentTask(), array, index, value);
}

MoxData WqWriteArray(MoxData array, int32_t index, MoxData value) {
  return Write("WqWriteArray", CurrentTask(), array, index, value);
}

MoxData WqTruncArray(MoxData array, int32_t count) { return Truncate(array, count); }
MoxData TruncArray(MoxData array, int32_t count) { return Truncate(array, count); }

}  // extern "C"
