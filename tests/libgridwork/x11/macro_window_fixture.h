// A sheet task on the budget example with its window on the fixture's
// server, and macro commands sent to it as a macro sends them
// (MoxbSSCall through a registered macro function, so that a raised error
// comes back as the call's status).
#pragma once

#include "loop_task_fixture.h"
// The fixture comes first: it brings gtest in before any X11 header.

#include <initializer_list>
#include <string>

#include "commands/mox_dispatch.h"
#include "host/interpreter.h"
#include "host/macro_values.h"

namespace gridwork::testing {

class MacroWindowTest : public LoopTaskTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(LoopTaskTest::SetUp());
    MoxRegisterFunction("SS_MACRO_WINDOW_CALL", &CallEntry);
  }
  void TearDown() override {
    MoxRegisterFunction("SS_MACRO_WINDOW_CALL", nullptr);
    LoopTaskTest::TearDown();
  }
  static MoxData CallEntry(int32_t count, const MoxData* args) {
    return count > 0 ? MoxbSSCall(args[0]) : 0;
  }

  // [instance, uid, code, arguments...]: the status (0 or the error number)
  // and, when asked for, the result (the error array on failure; freed when
  // not asked for). The array holds copies: the arguments are freed.
  int32_t Call(int32_t code, std::initializer_list<MoxData> arguments, MoxData* result = nullptr) {
    MoxData args = WqMakeArray(0);
    args = WqWriteArray(args, 0, 0);
    args = WqAddIntToArray(args, 1, run_.uid);
    args = WqAddIntToArray(args, 2, code);
    int i = 3;
    for (MoxData a : arguments) args = WqAddDataToArray(args, i++, a);
    MoxData out = 0;
    const int32_t status = MoxCallByName("SS_MACRO_WINDOW_CALL", &out, 1, args);
    WqFreeData(args);
    for (MoxData a : arguments) WqFreeData(a);
    if (result != nullptr)
      *result = out;
    else
      WqFreeData(out);
    return status;
  }

  static MoxData Texts(std::initializer_list<const char*> texts) {
    MoxData a = WqMakeArray(0);
    int i = 0;
    for (const char* t : texts) a = WqAddStrToArray(a, i++, t);
    return a;
  }
};

}  // namespace gridwork::testing
