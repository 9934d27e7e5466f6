// The worksheet functions: each hands its argument array to its own macro
// function and the macro's value back unchanged; a failing macro reaches
// WqError with its status and both texts cut to 1,000 characters.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "addin/kd5_addin.h"
#include "host/interpreter.h"
#include "host/testing/interpreter_testing.h"
#include "host/testing/macro_testing.h"

namespace {

using hosttest::DescribeValue;

// Calls the worksheet functions directly, with C++ lambdas registered under the macro names in
// place of real macros. The fixture resets the interpreter around each test and turns on call
// recording, so a test can look at the macro call, the value handed back and the last error. The
// tests free the values they receive.
struct Row {
  MoxData (*function)(MoxData);
  const char* name;
  const char* macro;
};

const Row kRows[] = {
#define KD5_FUNCTION(function, macro, prototype) {&function, #function, macro},
#include "addin/kd5_functions.def"
#undef KD5_FUNCTION
};

class ForwarderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hosttest::ResetInterpreter();
    hosttest::SetMoxCallRecording(true);
  }
  void TearDown() override { hosttest::ResetInterpreter(); }
};

TEST_F(ForwarderTest, EachFunctionCallsItsOwnMacroWithTheArgumentArray) {
  for (const Row& r : kRows) {
    SCOPED_TRACE(r.name);
    std::string lower = r.name;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The macro's name follows from the function's: DBR must map to "kd5_func_dbr$".
    EXPECT_EQ(std::string(r.macro), "kd5_func_" + lower + "$");
    // All the macros are registered before the first call and each returns its own row's name, so
    // a function wired to another's macro shows up by the wrong string.
    hosttest::RegisterMoxFunction(
        r.macro, [&r](std::span<const MoxData>) { return WqMakeStrData(-1, r.name); });
  }
  MoxData args = WqAddStrToArray(WqAddIntToArray(0, 0, 7), 1, "East");
  for (const Row& r : kRows) {
    // Clearing in each round makes the count of one below apply to this function alone.
    hosttest::ClearRecordedMoxCalls();
    MoxData result = r.function(args);
    EXPECT_EQ(DescribeValue(result), std::string("\"") + r.name + "\"");
    const auto calls = hosttest::RecordedMoxCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].name, r.macro);
    // The array arrives as one argument and is not spread into two.
    ASSERT_EQ(calls[0].args.size(), 1u);
    EXPECT_EQ(hosttest::Describe(calls[0].args[0]), "[7, \"East\"]");
    WqFreeData(result);
  }
  WqFreeData(args);
}

TEST_F(ForwarderTest, TheMacrosValueComesBackUnchanged) {
  const MoxData values[] = {WqMakeFloatData(125.5), WqMakeStrData(-1, "East"),
                            WqAddStrToArray(WqAddFloatToArray(0, 0, 1.5), 1, "x")};
  for (MoxData value : values) {
    // The lambda returns a copy because the result and the original are both freed at the end of
    // each round.
    hosttest::RegisterMoxFunction("kd5_func_dbr$",
                                  [value](std::span<const MoxData>) { return WqCopyData(value); });
    MoxData result = DBR(0);
    EXPECT_EQ(DescribeValue(result), DescribeValue(value));
    int32_t number = MoxLastError(nullptr, nullptr);
    EXPECT_EQ(number, 0) << "no error for a success";
    WqFreeData(result);
    WqFreeData(value);
  }
}

TEST_F(ForwarderTest, AFailingMacroReachesWqErrorWithTextsCutTo1000Characters) {
  // The argument has 1,001 characters, so the cut to 1,000 keeps the "b" and drops the "c".
  const std::string text(1500, 't'), argument = std::string(999, 'a') + "bc";
  // The return type is spelled out because the body has no return statement to deduce it from.
  hosttest::RegisterMoxFunction("kd5_func_dimnm$", [&](std::span<const MoxData>) -> MoxData {
    MoxStrAbort(4193, text.c_str(), argument.c_str());
  });
  MoxInit();
  MoxData result = DIMNM(0);
  const char* reportedText = nullptr;
  const char* reportedArgument = nullptr;
  EXPECT_EQ(MoxLastError(&reportedText, &reportedArgument), 4193);
  EXPECT_EQ(std::string(reportedText), text.substr(0, 1000));
  EXPECT_EQ(std::string(reportedArgument), argument.substr(0, 1000));
  // The failed call's result is still handed back: the error's two texts.
  EXPECT_EQ(WqStrFromArray(result, 0), text);
  WqFreeData(result);

  // Called as the spreadsheet calls it, the failure becomes the call's status.
  hosttest::RegisterMoxFunction("KD_DIMNM",
                                [](std::span<const MoxData> args) { return DIMNM(args[0]); });
  MoxData outer = 0;
  EXPECT_EQ(MoxCallByName("KD_DIMNM", &outer, 1, 0), 4193);
  // Through the named call the array holds the cut text, 1,000 characters against the 1,500 above.
  EXPECT_EQ(std::string(WqStrFromArray(outer, 0)).size(), 1000u);
  WqFreeData(outer);
}

}  // namespace
