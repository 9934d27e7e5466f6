// Making values: scalars, arrays and the sheet's special values, in the
// calling task or in a given one. Texts are copied before the lock is taken.
#include <cstring>
#include <mutex>

#include "../taskcore/task_link.h"
#include "value_table.h"

namespace host::values {
namespace {

using Guard = std::lock_guard<SpinLock>;

MoxData MakeNumber(TaskId owner, Kind kind, Payload payload) {
  Guard guard(ValuesLock());
  const uint32_t slot = NewTopLevel(kind, owner);
  if (slot == 0) return 0;
  Slot(slot).u = payload;
  return HandleOf(slot);
}

MoxData MakeInt(TaskId owner, int32_t value) {
  Payload p{};
  p.i = value;
  return MakeNumber(owner, Kind::kInt, p);
}

MoxData MakeBytes(Kind kind, Special special, int32_t length, const void* bytes) {
  size_t n = 0;
  if (bytes)
    n = length < 0 ? std::strlen(static_cast<const char*>(bytes)) : static_cast<size_t>(length);
  Bytes* b = special != Special::kNone ? SpecialBytes(special) : NewBytes(bytes, n);
  if (b == nullptr) return 0;
  const TaskId owner = CurrentTask();
  Guard guard(ValuesLock());
  const uint32_t slot = NewTopLevel(kind, owner);
  if (slot == 0) {
    Cell c{kind, 0, 0, 0, 0, {}};
    c.u.bytes = b;
    FreeContents(c);
    return 0;
  }
  Cell& s = Slot(slot);
  s.bits = static_cast<uint8_t>(special);
  s.u.bytes = b;
  return HandleOf(slot);
}

MoxData MakeArray(TaskId owner, int32_t count) {
  Guard guard(ValuesLock());
  return MakeArrayLocked(owner, count);
}

}  // namespace
}  // namespace host::values

using namespace host::values;
using host::CurrentTask;

extern "C" {

MoxData WqMakeIntData(int32_t value) { return MakeInt(CurrentTask(), value); }
MoxData WqTaskMakeIntData(TaskId task, int32_t value) { return MakeInt(task, value); }

MoxData WqMakeFloatData(double value) {
  Payload p{};
  p.f = value;
  return MakeNumber(CurrentTask(), Kind::kFloat, p);
}

MoxData WqMakeStrData(int32_t length, const char* text) {
  return MakeBytes(Kind::kString, Special::kNone, length, text);
}

MoxData WqMakeBinaryData(int32_t length, const void* bytes) {
  return MakeBytes(Kind::kBinary, Special::kNone, length < 0 ? 0 : length, bytes);
}

MoxData WqMakeInsetData(int32_t length, const void* block) {
  return WqMakeBinaryData(length, block);
}

// A macro object of the task: the host keeps its two words, low then high;
// the flag is reserved (the stand-in's objects carry none).
MoxData WqTaskCreateMoxObject(TaskId task, int32_t high, int32_t low, int32_t /*flag*/) {
  Payload p{};
  p.words[0] = low;
  p.words[1] = high;
  return MakeNumber(task, Kind::kObject, p);
}

MoxData WqSSMakeErrorData(void) { return MakeBytes(Kind::kBinary, Special::kError, -1, "ERROR"); }
MoxData WqSSMakeNaData(void) { return MakeBytes(Kind::kBinary, Special::kNa, -1, "NA"); }

MoxData WqMakeArray(int32_t count) { return MakeArray(CurrentTask(), count); }
MoxData WqTaskMakeArray(TaskId task, int32_t count) { return MakeArray(task, count); }
MoxData WqTaskCreateMoxArray(TaskId task) { return MakeArray(task, 0); }

}  // extern "C"
