// The core builtins through compiled calls: one expression per case, the
// value it gives as the interpreter hands it back.
#include <gtest/gtest.h>

#include <string>

#include "../../support/mox_test_modules.h"
#include "host/prefs.h"
#include "host/tasks.h"
#include "host/testing/clock_testing.h"
#include "host/testing/interpreter_testing.h"
#include "host/testing/prefs_testing.h"
#include "interpreter_fixture.h"

namespace {

// Evaluates builtins by compiling a small module around each expression and comparing the status
// and value that the call gives back, written as one text. Eval installs, calls and resets each
// time, so cases do not see each other's modules. Preferences and the clock are set outside the
// interpreter, so TearDown puts them back itself. Tests that need several statements, or that
// inspect the host afterwards, install their own module through modules_.
class BuiltinsTest : public InterpreterTest {
 protected:
  // Undoes this class's own settings first and leaves the base fixture's cleanup for last. Without
  // it a preference or the fixed clock would carry over into later tests.
  void TearDown() override {
    hosttest::ClearPreferences();
    hosttest::UseRealClock();
    InterpreterTest::TearDown();
  }
  // The text is put into the source as it stands, so it must be one complete macro expression with
  // its own quotes. The result is copied before the reset, and the reset lets the next call
  // install module b again.
  std::string Eval(const std::string& expression) {
    modules_.Install("module b \"p\"\nfunction T@()\n return " + expression + "\nend");
    const std::string out = gwtest::CallText("t@");
    hosttest::ResetInterpreter();
    return out;
  }
  gwtest::TestModules modules_;
};

TEST_F(BuiltinsTest, ArraysKindsAndConversions) {
  // APPEND_ARRAY@ adds its second argument as one element, so ["x"] stays nested, while
  // CONCAT_ARRAYS@ joins the elements and [3] keeps its own level. A start past the end gives an
  // empty array, and a missing count runs to the end. Sorting mixed values puts null first, then
  // numbers, then texts, but refuses arrays when no column is given. INTEGER@ cuts towards zero,
  // so -2.7 becomes -2.
  const std::pair<const char*, const char*> cases[] = {
      {"ARRAY_SIZE@([1, 2, 3])", "0 3"},
      {"ARRAY_SIZE@(5)", "0 0"},
      {"NEW_ARRAY@(2)", "0 [null, null]"},
      {"APPEND_ARRAY@([1], [\"x\"])", "0 [1, [\"x\"]]"},
      {"APPEND_ARRAY@(null, 2)", "0 [2]"},
      {"SUBARRAY@([1, 2, 3, 4], 1, 2)", "0 [2, 3]"},
      {"SUBARRAY@([1, 2, 3], 2)", "0 [3]"},
      {"SUBARRAY@([1, 2, 3], 7, 2)", "0 []"},
      {"CONCAT_ARRAYS@([1], [2, [3]])", "0 [1, 2, [3]]"},
      {"FIND_IN_ARRAY@([\"a\", \"b\"], \"b\")", "0 1"},
      {"FIND_IN_ARRAY@([\"a\", \"b\"], \"B\")", "0 -1"},
      {"SORT_ARRAY@([3, \"b\", 1, \"a\", null, 2.5])", "0 [null, 1, 2.5, 3, \"a\", \"b\"]"},
      {"SORT_ARRAY@([[1, \"y\"], [2, \"x\"], [1, \"z\"]], 1, 0)",
       "0 [[2, \"x\"], [1, \"y\"], [1, \"z\"]]"},
      {"SORT_ARRAY@([[1], [2]])",
       "4135 [\"Values of these kinds cannot be ordered\", \"an array\"]"},
      {"TRUNCATE_ARRAY@([1, 2, 3], 1)", "0 [1]"},
      {"[TYPE_OF@(2.5), TYPE_OF@(null), TYPE_OF@([1]), TYPE_OF@(\"x\"), TYPE_OF@(1)]",
       "0 [\"float\", \"null\", \"array\", \"string\", \"integer\"]"},
      {"[IS_ARRAY@([]), IS_NUMBER@(\"1\"), IS_INTEGER@(2.0), IS_STRING@(\"x\"), IS_NULL@(null)]",
       "0 [1, 0, 0, 1, 1]"},
      {"[INTEGER@(\"42\"), INTEGER@(-2.7), FLOAT@(3), STRING@(2.5), STRING@(7)]",
       "0 [42, -2, 3.0, \"2.5\", \"7\"]"},
      {"NEW_ARRAY@(-1)", "4135 [\"An array size is out of range\", \"-1\"]"},
  };
  for (const auto& [expression, expected] : cases)
    EXPECT_EQ(Eval(expression), expected) << expression;
}

TEST_F(BuiltinsTest, Texts) {
  // Positions count from 0. A negative start moves to 0 and keeps its count, so -4 with 2 gives
  // "ab". In FORMAT@ an unknown %q stays as written and uses up no argument: 255 goes to %x and 7
  // to %03i. Missing arguments print as an empty text or 0, and an enormous width leaves the
  // directive unformatted. COMMA_SPLIT@ trims its parts and turns an empty text into an empty
  // array; SPLIT_STRING@ with an empty separator returns the text whole.
  const std::pair<const char*, const char*> cases[] = {
      {"[LEN@(\"abc\"), LEN@(\"\"), LEN@(12.5)]", "0 [3, 0, 4]"},
      {"SUBSTRING@(\"abcdef\", 2, 3)", "0 \"cde\""},
      {"[SUBSTRING@(\"abc\", 5), SUBSTRING@(\"abc\", 1), SUBSTRING@(\"abc\", -4, 2)]",
       "0 [\"\", \"bc\", \"ab\"]"},
      {"[STRING_INDEX@(\"abcabc\", \"c\", 3), STRING_INDEX@(\"abc\", \"x\"), "
       "STRING_INDEX@(\"abc\", \"a\", 9)]",
       "0 [5, -1, -1]"},
      {"TRIM@(\"  x y \\t\\n\")", "0 \"x y\""},
      {"FORMAT@(\"%5.2f|%-4d|%s|%x|%%|%q|%03i\", 3.14159, 42, \"t\", 255, 7)",
       "0 \" 3.14|42  |t|ff|%|%q|007\""},
      {"FORMAT@(\"%s and %s; %d\", \"one\")", "0 \"one and ; 0\""},
      {"FORMAT@(\"%999999999s\", \"x\")", "0 \"%999999999s\""},
      {"COMMA_SPLIT@(\" a, b ,c\")", "0 [\"a\", \"b\", \"c\"]"},
      {"[COMMA_SPLIT@(\"\"), COMMA_SPLIT@(\"a,,\")]", "0 [[], [\"a\", \"\", \"\"]]"},
      {"[UPPER_CASE@(\"aBc1\"), LOWER_CASE@(\"AbC\")]", "0 [\"ABC1\", \"abc\"]"},
      {"[SPLIT_STRING@(\"a::b::\", \"::\"), SPLIT_STRING@(\"ab\", \"\")]",
       "0 [[\"a\", \"b\", \"\"], [\"ab\"]]"},
      {"JOIN_STRINGS@([\"a\", 1, 2.5], \"-\")", "0 \"a-1-2.5\""},
  };
  for (const auto& [expression, expected] : cases)
    EXPECT_EQ(Eval(expression), expected) << expression;
}

TEST_F(BuiltinsTest, SystemVariablesPreferencesDatesAndThePlatform) {
  hosttest::SetPreference(5269, "2");
  hosttest::SetPreferenceByName("kd5ServerPort", "4100");
  // Day 36191 is 31 January 1999 and 36220 is 29 days later; as February had 28 days that year,
  // this is 1 March. A preference that was never set reads as an empty text and not as an error.
  const std::pair<const char*, const char*> cases[] = {
      {"[PREFERENCES@(5269), PREFERENCES@(\"kd5ServerPort\"), PREFERENCES@(\"nothing\")]",
       "0 [\"2\", \"4100\", \"\"]"},
      {"[DIR_SLASH@(), WQ_NT@()]", "0 [\"/\", 0]"},
      {"[DATESTR@(36191), DATESTR@(36220, 10)]", "0 [\"January 31, 1999\", \"1999-03-01\"]"},
      {"DATESTR@(36191, 9999)", "4135 [\"A date cannot be written in that form\", \"9999\"]"},
      {"MACRO_SHEET_TASK@()", "0 0"},
  };
  for (const auto& [expression, expected] : cases)
    EXPECT_EQ(Eval(expression), expected) << expression;

  // Fixes the clock on the day numbered 36220 above, so TODAY@ does not depend on when the test
  // runs.
  hosttest::SetLocalClock(1999, 3, 1, 12, 0, 0);
  EXPECT_EQ(Eval("TODAY@()"), "0 36220");

  // Installed without Eval because statements come before the return, and because the checks below
  // read what the macro left in the host. The variable is set under a lower-case name and read in
  // upper case, so such names ignore case.
  modules_.Install(
      "module s \"p\"\nfunction T@()\n SET_SYSTEM_VAR@(\"kd5_data_dir@\", [\"a\"])\n"
      " CHANGE_PREFS@(5269, \"3\")\n CHANGE_PREFS@(\"wqMetric\", \"1\")\n "
      "CHANGE_PROFILE_(\"omDateFmt\", \"x\")\n"
      " return SYSTEM_VAR@(\"KD5_DATA_DIR@\")\nend");
  EXPECT_EQ(gwtest::CallText("t@"), "0 [\"a\"]");
  // The macro wrote by number and by name; the host's own readers must see the new values,
  // including 3 in place of the 2 set at the start.
  EXPECT_STREQ(GetProfileByCode(5269), "3");
  EXPECT_STREQ(GetProfileByStr("wqMetric"), "1");
  EXPECT_STREQ(GetProfileByStr("omDateFmt"), "x");
  EXPECT_EQ(hosttest::DescribeValue(MoxGetSysVar("kd5_data_dir@")), "[\"a\"]");
}

TEST_F(BuiltinsTest, TheCallingTask) {
  // Makes the test itself a task, so that TASK_ID@ has a caller to report. The expected number is
  // taken from WqMyTaskUID and not from the value returned here.
  const TaskId self = WqHostStart("tests");
  ASSERT_NE(self, 0);
  EXPECT_EQ(Eval("TASK_ID@()"), "0 " + std::to_string(WqMyTaskUID()));
}

}  // namespace
