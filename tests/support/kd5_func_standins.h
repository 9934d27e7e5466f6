// Stand-ins for the OLAP front end's kd5_func macro functions, until that
// compiled module runs: "kd5_func_<name>$"(ARGS) calls "KD_<NAME>@" with
// elements 0 to n-1 of ARGS (n is 17 for the four cube functions, else the
// number of arguments in the function's prototype) and returns its result;
// a failure of the call ends the body with the callee's error, as the
// module's bodies, which catch nothing, do. Needs the add-in's function list
// (libcubefuncs on the include path).
#pragma once

#include <algorithm>
#include <span>
#include <string>

#include "host/interpreter.h"
#include "host/testing/interpreter_testing.h"

namespace gwtest {

inline void RegisterKd5FuncStandIns() {
  struct Row {
    const char* name;
    const char* macro;
    const char* prototype;
  };
  static const Row kRows[] = {
#define KD5_FUNCTION(function, macro, prototype) {#function, macro, prototype},
#include "addin/kd5_functions.def"
#undef KD5_FUNCTION
  };
  for (const Row& r : kRows) {
    const std::string prototype = r.prototype, callee = std::string("KD_") + r.name + "@";
    const int32_t n = prototype.find("K1..Kn") != std::string::npos
                          ? 17
                          : 1 + static_cast<int32_t>(std::count(prototype.begin(), prototype.end(), ','));
    hosttest::RegisterMoxFunction(r.macro, [n, callee](std::span<const MoxData> args) -> MoxData {
      const MoxData array = args.empty() ? 0 : args[0];
      MoxData list = WqMakeArray(n);
      for (int32_t i = 0; i < n; ++i) list = WqAddDataToArray(list, i, WqArrayElement(array, i));
      MoxData result = 0;
      const int32_t status = MoxCallByNameMoxArgArray(callee.c_str(), &result, list);
      WqFreeData(list);
      if (status == 0) return result;
      const std::string text = WqStrFromArray(result, 0), argument = WqStrFromArray(result, 1);
      WqFreeData(result);
      MoxStrAbort(status, text.c_str(), argument.c_str());
    });
  }
}

}  // namespace gwtest
