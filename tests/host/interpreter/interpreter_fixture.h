// Fixture of the interpreter tests: a fresh interpreter for each test, and a
// check that the test left no macro value behind.
#pragma once

#include <gtest/gtest.h>

#include "host/interpreter.h"
#include "host/testing/interpreter_testing.h"
#include "host/testing/macro_testing.h"

class InterpreterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hosttest::ResetInterpreter();
    hosttest::ClearRecordedMoxCalls();
    hosttest::SetMoxCallRecording(true);
    base_ = hosttest::LiveValues();
  }
  void TearDown() override {
    WqSetMoxAbortHandler(nullptr);
    hosttest::ResetInterpreter();
    EXPECT_EQ(hosttest::LiveValues(), base_) << "values leaked";
  }

  // The two texts of an error result, as "text|argument".
  static std::string ErrorTexts(MoxData result) {
    return std::string(WqStrFromArray(result, 0)) + "|" + WqStrFromArray(result, 1);
  }

  size_t base_ = 0;
};
