// The macro-error builtins (mox_builtins.def, 200-203).
//   ERROR@(NUMBER, TEXT [, ARGUMENT]) or ERROR@(TEXT [, ARGUMENT]) raises a
//   macro error (number 4135 when none is given);
//   ERROR_NUMBER@() and ERROR_STRING@([1]) read the error the innermost catch
//   block handles (its text, or with 1 its argument);
//   ERROR_RETHROW@() raises that error again.
#include "../internal/builtin_args.h"
#include "builtin_table.h"
#include "interpreter_run.h"

namespace host::interp::builtins {

MoxData RaiseError(int32_t n, const MoxData* a) {
  const MoxData first = Arg(n, a, 0);
  // The number form: a number first, or a text that spells one with a text after it.
  if (WqIsNumber(first) || (n >= 2 && WqIsFloatable(first))) {
    const int32_t number = WqIntFromDataPtr(first);
    MoxStrAbort(number == 0 ? MOX_ERR_MACRO_FAILED : number, TextArg(n, a, 1).c_str(),
                TextArg(n, a, 2).c_str());
  }
  MoxStrAbort(MOX_ERR_MACRO_FAILED, TextArg(n, a, 0).c_str(), TextArg(n, a, 1).c_str());
}

MoxData ErrorNumber(int32_t, const MoxData*) { return WqMakeIntData(CurrentCaughtError().number); }

MoxData ErrorString(int32_t n, const MoxData* a) {
  const CaughtError& e = CurrentCaughtError();
  return Text(IntArg(n, a, 0) == 1 ? e.argument : e.text);
}

MoxData ErrorRethrow(int32_t, const MoxData*) {
  const CaughtError e = CurrentCaughtError();
  if (e.number == 0) RaiseMacroError("No error to raise again");
  MoxStrAbort(e.number, e.text.c_str(), e.argument.c_str());
}

}  // namespace host::interp::builtins
