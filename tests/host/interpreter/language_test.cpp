// The macro language as the interpreter runs it, in tables of small modules
// compiled as the test runs: values and operators, loops, arrays and
// records, value semantics, calls and their arguments, variables of modules
// and globals shared between them, traps and errors reaching the caller, and
// the limit on nested calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../support/mox_test_modules.h"
#include "host/testing/interpreter_testing.h"
#include "interpreter_fixture.h"

namespace {

// One row of the language table: a label for the failure message, the macro source and the result
// that CallText must give.
struct Case {
  const char* what;
  const char* body;      // the functions of the module; T@() is called
  const char* expected;  // "status value"
};

// Fixture for tests that compile macro source as they run; the modules a test installs are held by
// its own TestModules.
class LanguageTest : public InterpreterTest {
 protected:
  // Puts the functions into a module whose header already declares the record POINT_ and the
  // variable COUNT, so that a body may use both without declaring them. It does not reset the
  // interpreter; a caller running several bodies does that in between.
  std::string Run(const std::string& functions) {
    modules_.Install(
        "module lang \"pgms/test/lang\"\nrecord POINT_ (X, Y, NEXT : POINT_)\nvar COUNT\n" +
        functions);
    return gwtest::CallText("t@");
  }
  gwtest::TestModules modules_;
};

// Runs each body in a fresh interpreter and compares the status and value as text, so that errors
// a body lets through are checked in the same way as its results.
TEST_F(LanguageTest, ValuesOperatorsAndStatements) {
  const Case cases[] = {
      {"precedence", "function T@()\n return 1 + 2 * 3 - 4 / 2\nend", "0 5"},
      {"overflow to a double", "function T@()\n return 2147483647 + 1\nend", "0 2147483648.0"},
      {"division and remainder",
       "function T@()\n return [7 / 2, 8 / 2, 7 mod 3, -7 mod 3, 2.5 * 2]\nend",
       "0 [3.5, 4, 1, -1, 5.0]"},
      {"a numeric text counts as its number", "function T@()\n return \"40\" + 2\nend", "0 42"},
      {"joining texts", "function T@()\n return \"a\" & 1 & 2.5 & null\nend", "0 \"a12.5\""},
      {"comparisons",
       "function T@()\n return [1 < 2, \"a\" < \"b\", 2 = 2.0, \"x\" = \"X\", null = null, [1, "
       "[2]] = [1, [2]], "
       "1 <> \"1\", null < 0, 0 < \"\"]\nend",
       "0 [1, 1, 1, 0, 1, 1, 1, 1, 1]"},
      {"and and or decide without the right side",
       "function BUMP@()\n COUNT = COUNT + 1\n return 1\nend\nfunction T@()\n local X, Y, Z\n "
       "COUNT = 0\n"
       " X = 0 and BUMP@()\n Y = 1 or BUMP@()\n Z = 1 and BUMP@()\n return [X, Y, Z, COUNT, not 0, "
       "not \"\"]\nend",
       "0 [0, 1, 1, 1, 1, 1]"},
      {"for with a step",
       "function T@()\n local I, S\n S = 0\n for I = 1 to 10 step 3\n  S = S + I\n end\n return "
       "[S, I]\nend",
       "0 [22, 13]"},
      {"for downward",
       "function T@()\n local I, L\n for I = 5 to 1 step -2\n  L[I] = I\n end\n return L\nend",
       "0 [null, 1, null, 3, null, 5]"},
      {"while, break and continue",
       "function T@()\n local I, S\n I = 0\n S = \"\"\n while true\n  I = I + 1\n  if I = 2\n   "
       "continue\n"
       "  elif I > 4\n   break\n  end\n  S = S & I\n end\n return S\nend",
       "0 \"134\""},
      {"break out of a trap",
       "function T@()\n local I\n for I = 1 to 5\n  try\n   if I = 3\n    break\n   end\n"
       "  catch\n  end\n end\n return I\nend",
       "0 3"},
      {"elements are made as stores need them",
       "function T@()\n local A\n A[2] = \"c\"\n A[0][1] = 1\n return A\nend",
       "0 [[null, 1], null, \"c\"]"},
      {"an element past the end is null",
       "function T@()\n local A\n A = [1]\n return [A[5], A[0], 7[0]]\nend", "0 [null, 1, null]"},
      {"record fields are indices",
       "function T@()\n local P : POINT_\n P.Y = 5\n P.NEXT.X = 1\n return [P, P.NEXT.X]\nend",
       "0 [[null, 5, [1]], 1]"},
      {"an assignment copies",
       "function T@()\n local A, B\n A = [1, 2]\n B = A\n B[0] = 9\n return [A, B]\nend",
       "0 [[1, 2], [9, 2]]"},
      {"an element assigned from its own array",
       "function T@()\n local A\n A = [1, [2]]\n A[1][0] = A\n A = A[1]\n return A\nend",
       "0 [[1, [2]]]"},
      {"a parameter changed in the callee is its own copy",
       "function CHANGE@(X)\n X[0] = 9\n return X\nend\nfunction T@()\n local A, B\n A = [1]\n B = "
       "CHANGE@(A)\n"
       " return [A, B]\nend",
       "0 [[1], [9]]"},
      {"missing arguments are null, extra ones dropped",
       "function TWO@(A, B)\n return [A, B]\nend\nfunction T@()\n return [TWO@(1), TWO@(1, 2, "
       "[3])]\nend",
       "0 [[1, null], [1, 2]]"},
      {"a function without return gives null",
       "function NONE@()\nend\nfunction T@()\n return [NONE@(), 1]\nend", "0 [null, 1]"},
      {"call() names the function at run time",
       "function HELLO@(X)\n return \"hi \" & X\nend\nfunction T@()\n return call(\"hello@\", "
       "\"you\")\nend",
       "0 \"hi you\""},
      {"a trap catches ERROR@ with its number and texts",
       "function T@()\n try\n  ERROR@(77, \"seventy-seven\", \"arg\")\n catch\n"
       "  return [ERROR_NUMBER@(), ERROR_STRING@(), ERROR_STRING@(1)]\n end\nend",
       "0 [77, \"seventy-seven\", \"arg\"]"},
      {"a trap catches what a callee raised",
       "function FAIL@(X)\n local L\n L = [X]\n ERROR@(5, \"five\")\nend\nfunction T@()\n try\n  "
       "FAIL@([1])\n"
       " catch\n  return ERROR_NUMBER@()\n end\nend",
       "0 5"},
      {"an error raised again reaches the outer trap",
       "function T@()\n try\n  try\n   ERROR@(1, \"a\")\n  catch\n   ERROR_RETHROW@()\n  end\n "
       "catch\n"
       "  return ERROR_STRING@()\n end\nend",
       "0 \"a\""},
      {"the interpreter's own errors are traps' too",
       "function T@()\n local X\n try\n  X = 1 / 0\n catch\n  return ERROR_STRING@()\n end\nend",
       "0 \"Division by zero\""},
      {"an uncaught error reaches the caller with its texts",
       "function T@()\n ERROR@(4193, \"Cannot execute\", \"the reason\")\nend",
       "4193 [\"Cannot execute\", \"the reason\"]"},
      {"ERROR@ with a text only", "function T@()\n ERROR@(\"plain\")\nend",
       "4135 [\"plain\", \"\"]"},
      {"a name no function has", "function T@()\n return MISSING@(1)\nend",
       "4106 [\"Undefined macro function\", \"MISSING@\"]"},
      {"a number is expected", "function T@()\n return [1] + 1\nend",
       "4135 [\"A number is expected\", \"an array\"]"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.body), c.expected) << c.what;
    // Needed between rows, since each one installs a module of the same name with a T@ of its own.
    hosttest::ResetInterpreter();
  }
}

// N starts as null, which counts as 0 in the sum, so the first call gives 1. There is no reset
// between the calls, and the three spellings reach the same function and the same variable.
TEST_F(LanguageTest, AModuleVariableKeepsItsValueBetweenCalls) {
  modules_.Install("module a \"p\"\nvar N\nfunction NEXT@()\n N = N + 1\n return N\nend");
  EXPECT_EQ(gwtest::CallText("next@"), "0 1");
  EXPECT_EQ(gwtest::CallText("NEXT@"), "0 2");
  EXPECT_EQ(gwtest::CallText("Next@"), "0 3");
}

TEST_F(LanguageTest, AGlobalSetInOneModuleReadsBackInAnother) {
  // Both modules declare SHARED$ and OWN under the same names. The global is one variable for the
  // two, the var is one for each module, so the 1 stored here must not show up in the other.
  modules_.Install(
      "module a \"p\"\nglobal SHARED$\nvar OWN\nfunction SETG@(V)\n SHARED$ = V\n OWN = 1\n"
      " SHARED$[1] = \"second\"\nend");
  modules_.Install(
      "module b \"p\"\nglobal SHARED$\nvar OWN\nfunction GETG@()\n return [SHARED$, OWN]\nend");
  MoxData value = WqAddStrToArray(0, 0, "first");
  EXPECT_EQ(gwtest::CallText("setg@", {value}), "0 null");
  // The caller frees its array before the global is read, so the global must not depend on the
  // caller's hold on it. The store to index 1 also lengthened the global's array by an element.
  WqFreeData(value);
  EXPECT_EQ(gwtest::CallText("getg@"), "0 [[\"first\", \"second\"], null]");
}

TEST_F(LanguageTest, CallsGoToRegisteredFunctionsAndTheirErrorsAreRaisedThere) {
  // With no argument it reads the null value 0, so the span is never indexed when empty.
  hosttest::RegisterMoxFunction("TWICE@", [](std::span<const MoxData> args) {
    return WqMakeIntData(2 * WqIntFromDataPtr(args.empty() ? 0 : args[0]));
  });
  // Reports an error and still returns a value; the macro that called it must see the error and
  // not the 1.
  hosttest::RegisterMoxFunction("REPORTS@", [](std::span<const MoxData>) {
    WqError(4124, "reported", "why");
    return WqMakeIntData(1);
  });
  // T@ traps the reported error and reads its parts, while U@ has no trap: the error leaves it at
  // the call, so its return is never reached.
  modules_.Install(
      "module c \"p\"\nfunction T@()\n local R\n R = TWICE@(21)\n try\n  REPORTS@()\n catch\n"
      "  return [R, ERROR_NUMBER@(), ERROR_STRING@(), ERROR_STRING@(1)]\n end\nend\n"
      "function U@()\n REPORTS@()\n return \"not here\"\nend");
  EXPECT_EQ(gwtest::CallText("t@"), "0 [42, 4124, \"reported\", \"why\"]");
  EXPECT_EQ(gwtest::CallText("u@"), "4124 [\"reported\", \"why\"]");
  // A function registered again is bound again.
  hosttest::RegisterMoxFunction("TWICE@",
                                [](std::span<const MoxData>) { return WqMakeIntData(0); });
  // The module was not installed again, so the call already compiled into T@ must find the new
  // function: 0 now, where it was 42.
  EXPECT_EQ(gwtest::CallText("t@"), "0 [0, 4124, \"reported\", \"why\"]");
  // Builtins are reached by name from C as well.
  MoxData text = WqMakeStrData(-1, "abcd");
  EXPECT_EQ(gwtest::CallText("len@", {text}), "0 4");
  WqFreeData(text);
}

TEST_F(LanguageTest, MoreThanTwoThousandFramesRaiseAMacroErrorAndTheCallerGoesOn) {
  // R@(N) calls itself down to 0 and so needs N + 1 frames at once, which lets the argument set
  // the depth exactly.
  modules_.Install(
      "module deep \"p\"\nfunction R@(N)\n if N > 0\n  return R@(N - 1)\n end\n return "
      "\"bottom\"\nend");
  MoxData n = WqMakeIntData(1999);
  EXPECT_EQ(gwtest::CallText("r@", {n}), "0 \"bottom\"") << "2,000 frames";
  WqFreeData(n);
  // One more than before: 2,001 frames, just over the limit. The error comes back as an ordinary
  // status with the function's name, and the process goes on.
  n = WqMakeIntData(2000);
  EXPECT_EQ(gwtest::CallText("r@", {n}), "4135 [\"Macro calls nested too deeply\", \"R@\"]");
  WqFreeData(n);
  // A shallow call after the failure shows that the frames given up by the error no longer count
  // towards the limit.
  n = WqMakeIntData(3);
  EXPECT_EQ(gwtest::CallText("r@", {n}), "0 \"bottom\"");
  WqFreeData(n);
}

TEST_F(LanguageTest, RunsLeaveNoValueBehind) {
  const size_t before = hosttest::LiveValues();
  // Brings together the steps that make and drop values: an array built around a parameter, a
  // joined text, a copy, a store deep inside that copy, and a trapped error.
  modules_.Install(
      "module v \"p\"\nfunction T@(A)\n local B, C\n B = [A, \"x\" & 1]\n C = B\n C[0][0] = 2\n"
      " try\n  ERROR@(1, \"e\")\n catch\n end\n return C\nend");
  // With A = [1], B is [[1], "x1"]. C is a copy of it, and the store turns C into [[2], "x1"].
  MoxData a = WqAddIntToArray(0, 0, 1);
  EXPECT_EQ(gwtest::CallText("t@", {a}), "0 [[2], \"x1\"]");
  WqFreeData(a);
  // The interpreter is reset before counting, so that values it still holds for itself are not
  // taken for leaks.
  hosttest::ResetInterpreter();
  EXPECT_EQ(hosttest::LiveValues(), before);
}

}  // namespace
