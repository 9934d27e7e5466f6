// Reading values: elements, conversions to int, double and text, kinds, and
// copy and free. Texts point into the value's bytes and stay valid while the
// value lives; a number's text is made on first request and kept in its box.
// An element's handle is made on the first WqArrayElement.
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <mutex>

#include "../taskcore/task_link.h"
#include "value_table.h"

namespace host::values {
namespace {

// The value of element `index` of the array, or null.
Cell* Element(MoxData array, int32_t index) {
  Cell* a = FindSlot(array);
  if (a == nullptr || a->kind != Kind::kArray || index < 0 ||
      static_cast<uint32_t>(index) >= SizeOf(*a))
    return nullptr;
  Cell& e = BlockOf(*a)->cells()[index];
  return e.kind == Kind::kFree ? nullptr : Content(e);
}

// The number a whole text spells (spaces around allowed); false when it spells none.
bool ParseNumber(const char* begin, double* out) {
  char* end = nullptr;
  errno = 0;
  double d = std::strtod(begin, &end);
  if (end == begin) return false;
  while (*end == ' ' || *end == '\t') ++end;
  if (*end != '\0' || !std::isfinite(d)) return false;
  *out = d;
  return true;
}

int32_t Truncated(double d) {
  if (std::isnan(d)) return 0;
  if (d >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (d <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(d);
}

double FloatOf(const Cell* v) {
  if (!v) return 0.0;
  double d = 0.0;
  switch (v->kind) {
    case Kind::kInt:
      return IntField(*v);
    case Kind::kFloat:
      return FloatField(*v);
    case Kind::kString:
      return ParseNumber(v->u.bytes->text(), &d) ? d : 0.0;
    default:
      return 0.0;
  }
}

int32_t IntOf(const Cell* v) {
  if (v && v->kind == Kind::kInt) return IntField(*v);
  return Truncated(FloatOf(v));
}

bool IsKind(MoxData value, Kind kind) {
  const Cell* v = Find(value);
  return v && v->kind == kind;
}

bool IsSpecial(MoxData value, Special special) {
  const Cell* v = Find(value);
  return v && v->kind == Kind::kBinary && SpecialOf(*v) == special;
}

void Free(const char* call, MoxData value) {
  if (value == 0) return;
  const Cell* s = FindSlot(value);
  if (!s || (s->bits & kElement) != 0) {
    NoteMisuse(call, value);  // stale, or an element that belongs to its array
    return;
  }
  FreeTopLevel(IndexOf(value));
}

using Guard = std::lock_guard<SpinLock>;

}  // namespace
}  // namespace host::values

using namespace host::values;
using host::CurrentTask;

extern "C" {

int32_t WqArraySize(MoxData array) {
  Guard guard(ValuesLock());
  const Cell* a = FindSlot(array);
  return a && a->kind == Kind::kArray ? static_cast<int32_t>(SizeOf(*a)) : 0;
}

MoxData WqArrayElement(MoxData array, int32_t index) {
  Guard guard(ValuesLock());
  const Cell* a = FindSlot(array);
  if (!a || a->kind != Kind::kArray || index < 0) return 0;
  return ElementHandle(IndexOf(array), static_cast<uint32_t>(index));
}

MoxData WqArrayFromArray(MoxData array, int32_t index) { return WqArrayElement(array, index); }

int32_t WqKindFromArray(MoxData array, int32_t index) {
  Guard guard(ValuesLock());
  const Cell* v = Element(array, index);
  if (v == nullptr) return WQ_KIND_ABSENT;
  switch (v->kind) {
    case Kind::kInt:
      return WQ_KIND_INT;
    case Kind::kFloat:
      return WQ_KIND_FLOAT;
    case Kind::kString:
      return WQ_KIND_STRING;
    case Kind::kBinary:
      switch (SpecialOf(*v)) {
        case Special::kError:
          return WQ_KIND_ERROR;
        case Special::kNa:
          return WQ_KIND_NA;
        default:
          return WQ_KIND_BINARY;
      }
    case Kind::kArray:
      return WQ_KIND_ARRAY;
    case Kind::kObject:
      return WQ_KIND_OBJECT;
    default:
      return WQ_KIND_ABSENT;
  }
}

int32_t WqIntFromArray(MoxData array, int32_t index) {
  Guard guard(ValuesLock());
  return IntOf(Element(array, index));
}

int32_t WqBoolFromArray(MoxData array, int32_t index) {
  Guard guard(ValuesLock());
  return FloatOf(Element(array, index)) != 0.0 ? 1 : 0;
}

double WqFloatFromArray(MoxData array, int32_t index) {
  Guard guard(ValuesLock());
  return FloatOf(Element(array, index));
}

const char* WqStrPtrFromArray(MoxData array, int32_t index) {
  Guard guard(ValuesLock());
  return TextOf(Element(array, index));
}

const char* WqStrFromArray(MoxData array, int32_t index) { return WqStrPtrFromArray(array, index); }

const uint16_t* WqWideStrPtrFromArray(MoxData array, int32_t index) {
  Guard guard(ValuesLock());
  return WideOf(Element(array, index));
}

int32_t WqIntFromDataPtr(MoxData value) {
  Guard guard(ValuesLock());
  return IntOf(Find(value));
}

int32_t IntFromDataPtr(MoxData value) { return WqIntFromDataPtr(value); }

double WqFloatFromDataPtr(MoxData value) {
  Guard guard(ValuesLock());
  return FloatOf(Find(value));
}

const char* WqStrPtrFromDataPtr(MoxData value) {
  Guard guard(ValuesLock());
  return TextOf(Find(value));
}

const char* WqStrFromDataPtr(MoxData value) { return WqStrPtrFromDataPtr(value); }
const char* StrFromDataPtr(MoxData value) { return WqStrPtrFromDataPtr(value); }

int32_t WqDataLength(MoxData value) {
  Guard guard(ValuesLock());
  const Cell* v = Find(value);
  if (!v || (v->kind != Kind::kString && v->kind != Kind::kBinary)) return 0;
  return static_cast<int32_t>(v->u.bytes->length);
}

int WqIsArray(MoxData value) {
  Guard guard(ValuesLock());
  return IsKind(value, Kind::kArray);
}

int WqIsInt(MoxData value) {
  Guard guard(ValuesLock());
  return IsKind(value, Kind::kInt);
}

int WqIsFloat(MoxData value) {
  Guard guard(ValuesLock());
  return IsKind(value, Kind::kFloat);
}

int WqIsNumber(MoxData value) {
  Guard guard(ValuesLock());
  return IsKind(value, Kind::kInt) || IsKind(value, Kind::kFloat);
}

int WqIsFloatable(MoxData value) {
  Guard guard(ValuesLock());
  const Cell* v = Find(value);
  if (!v) return 0;
  double ignored;
  if (v->kind == Kind::kString) return ParseNumber(v->u.bytes->text(), &ignored) ? 1 : 0;
  return v->kind == Kind::kInt || v->kind == Kind::kFloat;
}

int WqIsString(MoxData value) {
  Guard guard(ValuesLock());
  return IsKind(value, Kind::kString);
}

int WqIsBinary(MoxData value) {
  Guard guard(ValuesLock());
  return IsKind(value, Kind::kBinary);
}

const int32_t* MoxObjPtr(MoxData value) {
  Guard guard(ValuesLock());
  Cell* v = Find(value);
  return v && v->kind == Kind::kObject ? v->u.words : nullptr;
}

int WqSSIsError(MoxData value) {
  Guard guard(ValuesLock());
  return IsSpecial(value, Special::kError);
}

int WqSSIsNa(MoxData value) {
  Guard guard(ValuesLock());
  return IsSpecial(value, Special::kNa);
}

MoxData WqTaskCopyData(TaskId task, MoxData value) {
  Guard guard(ValuesLock());
  const Cell* v = Find(value);
  return v ? CopyTree(*v, task) : 0;
}

MoxData WqCopyData(MoxData value) { return WqTaskCopyData(CurrentTask(), value); }
MoxData WqTaskCopyMoxData(TaskId task, MoxData value) { return WqTaskCopyData(task, value); }

void WqFreeData(MoxData value) {
  Guard guard(ValuesLock());
  Free("WqFreeData", value);
}

void WqTaskFreeData(TaskId task, MoxData value) { WqFreeData(value); }
void WqTaskFreeMoxData(TaskId task, MoxData value) { WqFreeData(value); }

void WqFreeArrayButNotContents(MoxData array) {
  Guard guard(ValuesLock());
  const Cell* a = FindSlot(array);
  if (a && a->kind == Kind::kArray && (a->bits & kElement) == 0) DetachElements(IndexOf(array));
  Free("WqFreeArrayButNotContents", array);
}

}  // extern "C"
