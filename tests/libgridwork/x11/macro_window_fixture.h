// A sheet task on the budget example with its window on the fixture's
// server, and macro commands sent to it as a macro sends them
// (MoxbSSCall through a registered macro function, so that a raised error
// comes back as the call's status).
#pragma once

#include "loop_task_fixture.h"
// The fixture comes first: it brings gtest in before any X11 header.

#include <initializer_list>
#include <string>

#include "../../support/macro_command.h"
#include "host/macro_values.h"

namespace gridwork::testing {

class MacroWindowTest : public LoopTaskTest {
 protected:
  static constexpr const char* kVia = "SS_MACRO_WINDOW_CALL";

  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(LoopTaskTest::SetUp());
    MoxRegisterFunction(kVia, &gwtest::SheetCallEntry);
  }
  void TearDown() override {
    MoxRegisterFunction(kVia, nullptr);
    LoopTaskTest::TearDown();
  }

  // [instance, uid, code, arguments...] to the window's sheet: the status
  // (0 or the error number) and, when asked for, the result (the error
  // array on failure; freed when not asked for). The arguments are freed.
  int32_t Call(int32_t code, std::initializer_list<MoxData> arguments, MoxData* result = nullptr) {
    const int32_t status = gwtest::SendMacroCommand(kVia, run_.uid, code, arguments, result);
    for (MoxData a : arguments) WqFreeData(a);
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
