// Calls by name: case-insensitive lookup, the argument forms, the recorder,
// and every way a call fails turned into a status and an error array.
#include <stdexcept>
#include <string>

#include "interpreter_fixture.h"

namespace {

using hosttest::DescribeValue;

// Adds up the arguments as whole numbers and returns the sum as a new value, which whoever
// receives it has to free. With no arguments the sum is 0.
MoxData SumOfInts(std::span<const MoxData> args) {
  int32_t sum = 0;
  for (MoxData a : args) sum += WqIntFromDataPtr(a);
  return WqMakeIntData(sum);
}

// Registers one function in upper case and calls it by three spellings; each call must reach it
// and give 2 + 40 = 42.
TEST_F(InterpreterTest, NamesMatchWithoutRegardToCase) {
  hosttest::RegisterMoxFunction("SOME_FN$", SumOfInts);
  MoxData a = WqMakeIntData(2), b = WqMakeIntData(40);
  for (const char* name : {"some_fn$", "SOME_FN$", "Some_Fn$"}) {
    MoxData result = 0;
    EXPECT_EQ(MoxCallByName(name, &result, 2, a, b), 0) << name;
    EXPECT_EQ(DescribeValue(result), "42");
    WqFreeData(result);
  }
  // The arguments stay the caller's.
  EXPECT_EQ(WqIntFromDataPtr(a), 2);
  // The fixture's SetUp switched the recorder on, so the three calls of the loop are here in
  // order, the name kept as the caller spelt it and not as it was registered.
  auto calls = hosttest::RecordedMoxCalls();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].name, "some_fn$");
  EXPECT_EQ(hosttest::Describe(calls[0].args[1]), "40");
  EXPECT_EQ(calls[0].status, 0);
  WqFreeData(a);
  WqFreeData(b);
}

// The recorder keeps every argument: it records only while a test has it
// on, and is off again after a reset; the calls run either way.
TEST_F(InterpreterTest, TheRecorderRecordsOnlyWhileSwitchedOn) {
  hosttest::RegisterMoxFunction("SOME_FN$", SumOfInts);
  MoxData a = WqMakeIntData(2);
  // Has to be switched off by hand, because the fixture's SetUp leaves the recorder on.
  hosttest::SetMoxCallRecording(false);
  MoxData result = 0;
  EXPECT_EQ(MoxCallByName("SOME_FN$", &result, 1, a), 0);
  EXPECT_EQ(DescribeValue(result), "2");
  WqFreeData(result);
  EXPECT_TRUE(hosttest::RecordedMoxCalls().empty());
  hosttest::SetMoxCallRecording(true);
  // A null result pointer is allowed: the call still runs and is recorded. The value it made must
  // be released by the call itself, or the leak check in TearDown fails.
  EXPECT_EQ(MoxCallByName("SOME_FN$", nullptr, 1, a), 0);
  EXPECT_EQ(hosttest::RecordedMoxCalls().size(), 1u);
  hosttest::ResetInterpreter();
  // Registered after the reset so that the next call succeeds. That call comes after the reset
  // too, so an empty list shows that recording is off, not merely that old records were cleared.
  hosttest::RegisterMoxFunction("SOME_FN$", SumOfInts);
  EXPECT_EQ(MoxCallByName("SOME_FN$", nullptr, 1, a), 0);
  EXPECT_TRUE(hosttest::RecordedMoxCalls().empty());
  WqFreeData(a);
}

// Gives its arguments back as an array in the order they came, which lets a test read off exactly
// what a callee received. No arguments give an empty array.
MoxData CountArgs(int32_t count, const MoxData* args) {
  MoxData a = WqMakeArray(0);
  for (int32_t j = 0; j < count; ++j) a = WqAddDataToArray(a, j, args[j]);
  return a;
}

TEST_F(InterpreterTest, ArgumentArrayElementsAreTheArguments) {
  MoxRegisterFunction("echo@", CountArgs);
  // Index 1 is never stored, so the array of three has a gap there; the callee must still get
  // three arguments, with null in the middle.
  MoxData args = WqAddStrToArray(WqAddIntToArray(WqMakeArray(3), 0, 1), 2, "z");
  MoxData result = 0;
  EXPECT_EQ(MoxCallByNameMoxArgArray("ECHO@", &result, args), 0);
  EXPECT_EQ(DescribeValue(result), "[1, null, \"z\"]");
  WqFreeData(result);
  EXPECT_EQ(MoxCallByNameMoxArgArray("echo@", &result, 0), 0);
  EXPECT_EQ(DescribeValue(result), "[]");
  WqFreeData(result);
  // A value that is no array is passed on as the one argument, while 0 in place of the array, as
  // above, means no arguments.
  MoxData single = WqMakeFloatData(1.5);
  EXPECT_EQ(MoxCallByNameMoxArgArray("echo@", &result, single), 0);
  EXPECT_EQ(DescribeValue(result), "[1.5]");
  WqFreeData(result);
  EXPECT_EQ(MoxCallByName("echo@", &result, 0), 0);
  EXPECT_EQ(DescribeValue(result), "[]");
  WqFreeData(result);
  WqFreeData(single);
  WqFreeData(args);
}

TEST_F(InterpreterTest, RegistrationReplacesAndRemoves) {
  MoxRegisterFunction("f$", [](int32_t, const MoxData*) { return WqMakeIntData(1); });
  // Differs from the name before it in case alone, so it takes over that entry and the call below
  // gives 2, not 1.
  MoxRegisterFunction("F$", [](int32_t, const MoxData*) { return WqMakeIntData(2); });
  MoxData result = 0;
  EXPECT_EQ(MoxCallByName("f$", &result, 0), 0);
  EXPECT_EQ(WqIntFromDataPtr(result), 2);
  WqFreeData(result);
  // Registering a null function removes the name, again whatever its case. The failed call then
  // fills the result with an error array, which also has to be freed.
  MoxRegisterFunction("f$", nullptr);
  EXPECT_EQ(MoxCallByName("f$", &result, 0), MOX_ERR_UNDEFINED_FUNCTION);
  WqFreeData(result);
}

// A name called over and over sees every change of what it names between
// the calls: undefined, registered, replaced, removed.
TEST_F(InterpreterTest, RepeatedCallsOfOneNameFollowItsRegistration) {
  // Folds a call into one number: the value on success, the negated status on failure. An
  // undefined name therefore cannot be mistaken for the 1 or 2 the registered functions return.
  auto call = [] {
    MoxData result = 0;
    const int32_t status = MoxCallByName("again$", &result, 0);
    const int32_t value = status == 0 ? WqIntFromDataPtr(result) : -status;
    WqFreeData(result);
    return value;
  };
  EXPECT_EQ(call(), -MOX_ERR_UNDEFINED_FUNCTION);
  MoxRegisterFunction("AGAIN$", [](int32_t, const MoxData*) { return WqMakeIntData(1); });
  EXPECT_EQ(call(), 1);
  EXPECT_EQ(call(), 1);
  MoxRegisterFunction("again$", [](int32_t, const MoxData*) { return WqMakeIntData(2); });
  EXPECT_EQ(call(), 2);
  MoxRegisterFunction("again$", nullptr);
  EXPECT_EQ(call(), -MOX_ERR_UNDEFINED_FUNCTION);
}

TEST_F(InterpreterTest, UnknownNameReturnsTheUndefinedFunctionError) {
  MoxData result = 0;
  EXPECT_EQ(MoxCallByName("no_such_fn$", &result, 0), MOX_ERR_UNDEFINED_FUNCTION);
  EXPECT_EQ(ErrorTexts(result), "Undefined macro function|no_such_fn$");
  const char* text;
  const char* argument;
  // The thread's last error carries the same number as the returned status, and the name that was
  // called as its argument.
  EXPECT_EQ(MoxLastError(&text, &argument), MOX_ERR_UNDEFINED_FUNCTION);
  EXPECT_STREQ(argument, "no_such_fn$");
  WqFreeData(result);
  // Without a result pointer the error array is not kept.
  EXPECT_EQ(MoxCallByName(nullptr, nullptr, 0), MOX_ERR_UNDEFINED_FUNCTION);
  // The last record is the call with the null name above: failed calls are recorded too, with
  // their status.
  EXPECT_EQ(hosttest::RecordedMoxCalls().back().status, MOX_ERR_UNDEFINED_FUNCTION);
}

// One way for a function to fail: a label for the trace, the function, the status the caller must
// see, and the error's two texts in the "text|argument" form of ErrorTexts.
struct Failure {
  const char* what;
  hosttest::MoxCallable fn;
  int32_t status;
  const char* texts;
};

// Runs each failure through the same call and compares status, texts and record. An abort with
// number 0 comes out as -1, since 0 would read as success, and a text that was not given reads as
// empty.
TEST_F(InterpreterTest, FailuresBecomeAStatusAndTwoTexts) {
  const Failure failures[] = {
      {"str abort", [](auto) -> MoxData { MoxStrAbort(20576, "Bad reference", "A1:B"); }, 20576,
       "Bad reference|A1:B"},
      {"abort", [](auto) -> MoxData { MoxAbort(4124); }, 4124, "|"},
      {"abort with no number", [](auto) -> MoxData { MoxStrAbort(0, "zero", nullptr); }, -1,
       "zero|"},
      {"C++ exception", [](auto) -> MoxData { throw std::runtime_error("broken"); },
       MOX_ERR_MACRO_FAILED, "Macro function failed|broken"},
      {"reported error",
       [](auto) {
         // Reporting an error does not end the function, unlike the aborts above; it goes on and
         // returns normally.
         WqError(77, "first", "second");
         return WqMakeIntData(5);  // dropped: the reported error wins
       },
       77, "first|second"},
  };
  for (const Failure& f : failures) {
    SCOPED_TRACE(f.what);
    // The same name is used for each row, so each registration replaces the one before.
    hosttest::RegisterMoxFunction("fails$", f.fn);
    MoxData result = 0;
    EXPECT_EQ(MoxCallByName("fails$", &result, 0), f.status);
    EXPECT_EQ(ErrorTexts(result), f.texts);
    WqFreeData(result);
    EXPECT_EQ(hosttest::RecordedMoxCalls().back().status, f.status);
  }
}

TEST_F(InterpreterTest, AbortUnwindsOnlyToTheInnermostCall) {
  // Static because a member function of a local struct cannot use the automatic variables of the
  // enclosing function. It outlives the test body, hence the assignment that sets it back.
  static bool innerUnwound;
  innerUnwound = false;
  struct SetOnDestroy {
    ~SetOnDestroy() { innerUnwound = true; }
  };
  hosttest::RegisterMoxFunction("inner$", [](auto) -> MoxData {
    // Its destructor sets the flag only if the abort unwinds this frame properly instead of
    // jumping over it.
    SetOnDestroy guard;
    MoxStrAbort(4135, "Invalid argument", "inner");
  });
  hosttest::RegisterMoxFunction("outer$", [](auto) {
    MoxData result = 0;
    int32_t status = MoxCallByName("inner$", &result, 0);
    // Starting from 0 makes a new array; it takes the inner status and the first error text, which
    // is read before the result is freed.
    MoxData answer = WqAddStrToArray(WqAddIntToArray(0, 0, status), 1, WqStrFromArray(result, 0));
    WqFreeData(result);
    return answer;
  });
  MoxData result = 0;
  EXPECT_EQ(MoxCallByName("outer$", &result, 0), 0);
  EXPECT_EQ(DescribeValue(result), "[4135, \"Invalid argument\"]");
  EXPECT_TRUE(innerUnwound);
  WqFreeData(result);
}

// An error reported inside a nested call must become that call's status, 12, and must not stay
// pending and fail the outer call, which returns 0.
TEST_F(InterpreterTest, ReportedErrorBelongsToTheInnermostCall) {
  hosttest::RegisterMoxFunction("reports$", [](auto) -> MoxData {
    WqError(12, "inner", "");
    return 0;
  });
  hosttest::RegisterMoxFunction("calls$", [](auto) {
    MoxData r = 0;
    int32_t status = MoxCallByName("reports$", &r, 0);
    WqFreeData(r);
    return WqMakeIntData(status);
  });
  MoxData result = 0;
  EXPECT_EQ(MoxCallByName("calls$", &result, 0), 0);
  EXPECT_EQ(WqIntFromDataPtr(result), 12);
  WqFreeData(result);

  // Outside any call it is only the thread's last error.
  WqError(13, "alone", "arg");
  const char* text;
  EXPECT_EQ(MoxLastError(&text, nullptr), 13);
  EXPECT_STREQ(text, "alone");
  // Initialising clears the last error: the number goes back to 0 and the text becomes an empty
  // string, not a null pointer.
  MoxInit();
  EXPECT_EQ(MoxLastError(&text, nullptr), 0);
  EXPECT_STREQ(text, "");
}

}  // namespace
