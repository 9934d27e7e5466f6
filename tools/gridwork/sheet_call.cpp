// The builtin road to a sheet (sheet_call.h).
#include "sheet_call.h"

#include "host/interpreter.h"
#include "module.h"

namespace launcher {
namespace {

constexpr const char* kBuiltin = "MOXBSSCALL";

// The whole command travels as one array in args[0]; a call without arguments yields 0.
MoxData CallEntry(int32_t count, const MoxData* args) {
  return count > 0 ? Gridwork().MoxbSSCall(args[0]) : 0;
}

}  // namespace

MoxData SheetArgs(const SheetRef& sheet, int32_t code, std::initializer_list<MoxData> arguments) {
  MoxData args = WqMakeArray(0);
  // Instance 0 is stored as a null element, not as the integer 0.
  args = sheet.instance != 0 ? WqAddIntToArray(args, 0, sheet.instance) : WqWriteArray(args, 0, 0);
  args = WqAddIntToArray(args, 1, sheet.taskUid);
  args = WqAddIntToArray(args, 2, code);
  // Elements 0 to 2 are taken, so a single argument lands in element 3.
  int32_t i = 3;
  for (MoxData a : arguments) args = WqAddDataToArray(args, i++, a);
  return args;
}

int32_t SheetCallWith(MoxData args, MoxData* result) {
  // The static's initializer registers the builtin once, on the first call, before the lookup by
  // name below.
  static const bool registered = (MoxRegisterFunction(kBuiltin, &CallEntry), true);
  (void)registered;
  MoxData out = 0;
  const int32_t status = MoxCallByName(kBuiltin, &out, 1, args);
  // Handed over whatever the status, since on an error it carries the error's texts.
  if (result != nullptr)
    *result = out;
  else
    WqFreeData(out);
  return status;
}

int32_t SheetCall(const SheetRef& sheet, int32_t code, std::initializer_list<MoxData> arguments,
                  MoxData* result) {
  MoxData args = SheetArgs(sheet, code, arguments);
  const int32_t status = SheetCallWith(args, result);
  WqFreeData(args);
  return status;
}

// The caller frees the array; an empty list gives an empty one.
MoxData IntArray(std::initializer_list<int32_t> values) {
  MoxData a = WqMakeArray(0);
  int32_t i = 0;
  for (int32_t v : values) a = WqAddIntToArray(a, i++, v);
  return a;
}

}  // namespace launcher
