// The builtins of system variables and preferences (mox_builtins.def,
// 250-254). A preference is named by its code (a number) or by its
// user-profile key (a text); its value is a text, "" when it is not set.
//   SYSTEM_VAR@(NAME), SET_SYSTEM_VAR@(NAME, VALUE): the interpreter's
//   system variables (a copy is kept; null removes the variable);
//   PREFERENCES@(CODE or KEY); CHANGE_PREFS@(CODE or KEY, TEXT) sets one
//   (a numbered one with its change notices); CHANGE_PROFILE_(KEY, TEXT)
//   sets a user-profile key.
#include "../internal/builtin_args.h"
#include "../prefs/pref_store.h"
#include "builtin_table.h"
#include "host/prefs.h"
#include "interpreter_state.h"

namespace host::interp::builtins {

MoxData SystemVar(int32_t n, const MoxData* a) {
  const MoxData v = MoxGetSysVar(TextArg(n, a, 0).c_str());
  return v ? WqCopyData(v) : 0;
}

MoxData SetSystemVar(int32_t n, const MoxData* a) {
  const std::string name = TextArg(n, a, 0);
  if (name.empty()) RaiseMacroError("A system variable needs a name");
  StoreSystemVariable(name, Arg(n, a, 1));
  return 0;
}

MoxData Preferences(int32_t n, const MoxData* a) {
  const MoxData which = Arg(n, a, 0);
  if (WqIsNumber(which)) return WqMakeStrData(-1, GetProfileByCode(WqIntFromDataPtr(which)));
  return WqMakeStrData(-1, GetProfileByStr(TextArg(n, a, 0).c_str()));
}

// CHANGE_PROFILE_(KEY or CODE, TEXT).
MoxData ChangeProfile(int32_t n, const MoxData* a) {
  if (WqIsNumber(Arg(n, a, 0))) {
    host::prefs::SetByCode(WqIntFromDataPtr(Arg(n, a, 0)), TextArg(n, a, 1));
    return 0;
  }
  const std::string key = TextArg(n, a, 0);
  if (key.empty()) RaiseMacroError("A profile key needs a name");
  host::prefs::SetByName(key, TextArg(n, a, 1));
  return 0;
}

MoxData ChangePrefs(int32_t n, const MoxData* a) {
  const MoxData which = Arg(n, a, 0);
  if (WqIsNumber(which)) {
    host::prefs::SetByCode(WqIntFromDataPtr(which), TextArg(n, a, 1));
    return 0;
  }
  return ChangeProfile(n, a);
}

}  // namespace host::interp::builtins
