// The builtins of dates and the platform (mox_builtins.def, 320-323), on the
// host's serial calendar (day 1 is 1 January 1900).
//   TODAY@() today's serial date; DATESTR@(SERIAL [, CODE]) its text in the
//   host's date code (texts.h, Formatdt; 1 "March 1, 1999" when none);
//   DIR_SLASH@() the folder separator "/"; WQ_NT@() 0, this is no NT.
#include "../internal/builtin_args.h"
#include "builtin_table.h"
#include "host/texts.h"

namespace host::interp::builtins {

MoxData Today(int32_t, const MoxData*) {
  int error = 0;
  const double today = ssToday(&error);
  if (error) RaiseMacroError("The date of today cannot be read");
  return WqMakeIntData(static_cast<int32_t>(today));
}

MoxData DateStr(int32_t n, const MoxData* a) {
  char out[WQ_DATE_TEXT_MAX] = {};
  const int32_t code = IntArg(n, a, 1, 1);
  if (code < 1 || code > 500 || !Formatdt(NumberArg(n, a, 0), static_cast<int16_t>(code), out))
    RaiseMacroError("A date cannot be written in that form", std::to_string(code).c_str());
  return WqMakeStrData(-1, out);
}

MoxData DirSlash(int32_t, const MoxData*) { return WqMakeStrData(-1, "/"); }

MoxData WqNt(int32_t, const MoxData*) { return WqMakeIntData(0); }

}  // namespace host::interp::builtins
