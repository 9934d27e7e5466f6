// The dialog task of the dialog window tests (dialog_window*_x11_test.cpp):
// it runs the call the test names in gCall and keeps what it got.
#pragma once

#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "dialog_task_fixture.h"
#include "host/interpreter.h"
#include "host/testing/dialogs_testing.h"

namespace dialogwindowtest {

MoxData Text(const char* s);

// What the dialog task ran and what it got.
extern std::string gCall;
extern std::string gResult;
extern std::atomic<int32_t> gBox;
extern std::atomic<int32_t> gNotice;
extern std::atomic<int> gApplies;
// The "between" box's task waits elsewhere after its first display until released, counting
// its waits there.
extern std::atomic<bool> gBetween, gRelease;
extern std::atomic<int> gBetweenWaits;

MoxData Call(const char* name, std::initializer_list<MoxData> args);
MoxData Texts(std::initializer_list<const char*> texts);
void DialogTask(int, char**);

class DialogWindowTest : public gwtest::DialogTaskTest {
 protected:
  DialogWindowTest() : DialogTaskTest("dialog-window-test") {}

  void SetUp() override {
    DialogTaskTest::SetUp();
    hosttest::ClearShownDialogs();
  }

  // Starts the dialog task and waits until its box is painted.
  TaskId Show(const char* call) {
    gCall = call;
    gResult.clear();
    return StartDialogTask(&DialogTask);
  }
};

// The dialog font preferences: a box in a larger bold face grows with it;

}  // namespace dialogwindowtest
