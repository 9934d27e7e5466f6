// Making values: scalars, arrays and the sheet's special values, in the
// calling task or in a given one.
#include <cstring>
#include <mutex>

#include "../memory/task_link.h"
#include "value_table.h"

namespace host::values {
namespace {

MoxData MakeInt(TaskId owner, int32_t value) {
  std::lock_guard<SpinLock> guard(ValuesLock());
  MoxData h;
  if (Value* v = Make(Kind::kInt, owner, &h)) v->i = value;
  return h;
}

MoxData MakeBytes(Kind kind, Special special, int32_t length, const void* bytes) {
  size_t n = 0;
  if (bytes) n = length < 0 ? std::strlen(static_cast<const char*>(bytes)) : static_cast<size_t>(length);
  std::lock_guard<SpinLock> guard(ValuesLock());
  MoxData h;
  Value* v = Make(kind, CurrentTask(), &h);
  if (!v) return 0;
  v->special = special;
  try {
    v->bytes.assign(static_cast<const char*>(bytes ? bytes : ""), n);
  } catch (const std::bad_alloc&) {
    FreeTree(h);
    return 0;
  }
  return h;
}

MoxData MakeArray(TaskId owner, int32_t count) {
  std::lock_guard<SpinLock> guard(ValuesLock());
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
  std::lock_guard<host::SpinLock> guard(ValuesLock());
  MoxData h;
  if (Value* v = Make(Kind::kFloat, CurrentTask(), &h)) v->f = value;
  return h;
}

MoxData WqMakeStrData(int32_t length, const char* text) {
  return MakeBytes(Kind::kString, Special::kNone, length, text);
}

MoxData WqMakeBinaryData(int32_t length, const void* bytes) {
  return MakeBytes(Kind::kBinary, Special::kNone, length < 0 ? 0 : length, bytes);
}

MoxData WqMakeInsetData(int32_t length, const void* block) { return WqMakeBinaryData(length, block); }

MoxData WqSSMakeErrorData(void) { return MakeBytes(Kind::kBinary, Special::kError, -1, "ERROR"); }
MoxData WqSSMakeNaData(void) { return MakeBytes(Kind::kBinary, Special::kNa, -1, "NA"); }

MoxData WqMakeArray(int32_t count) { return MakeArray(CurrentTask(), count); }
MoxData WqTaskMakeArray(TaskId task, int32_t count) { return MakeArray(task, count); }
MoxData WqTaskCreateMoxArray(TaskId task) { return MakeArray(task, 0); }

}  // extern "C"
