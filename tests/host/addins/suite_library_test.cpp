// The suite-library loader and the add-in installer over a fake suite
// library: tables by full path, once per path; entries by name; add-in
// records registered by name and alias with the interpreter and the sheet;
// and each way an installation fails.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/interpreter.h"
#include "host/suite_libs.h"
#include "host/testing/interpreter_testing.h"
#include "host/testing/macro_testing.h"

namespace {

using hosttest::DescribeValue;

// One call of the sheet's SSNoteUserFunc entry, with its texts copied into strings, so a test can
// compare the whole list, order included, whatever becomes of the pointers the installer passed.
struct Note {
  std::string category, name, english, prototype;
  int32_t flags;
  bool operator==(const Note&) const = default;
};
std::vector<Note> g_notes;

// Stands in for the sheet's side of a registration. Only the prototype may be null, and it is then
// recorded as "(null)"; the other three texts go straight into std::string and must not be null.
int RecordNote(const char* category, char* name, char* english, const char* prototype,
               int32_t flags) {
  g_notes.push_back({category, name, english, prototype ? prototype : "(null)", flags});
  return 1;
}

// The pair of nulls ends the table. The cast to void* drops the signature, so the compiler cannot
// check RecordNote's parameters against the installer's call; they have to be kept in step by
// hand.
WqShlibFunc g_sheet[] = {{"SSNoteUserFunc", reinterpret_cast<void*>(&RecordNote)},
                         {nullptr, nullptr}};

// With RTLD_NOLOAD dlopen gives a handle only when the library is already in the process, so this
// reaches the variables of the very copy the loader opened. Before any load the answer is null,
// which is why the tests load the library before they dereference it.
int* FakeGlobal(const char* name) {
  void* handle = dlopen(FAKE_SUITE_LIBRARY, RTLD_NOW | RTLD_NOLOAD);
  return handle ? static_cast<int*>(dlsym(handle, name)) : nullptr;
}

class SuiteLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hosttest::ResetInterpreter();
    g_notes.clear();
    WqAddSuiteLibrary("test sheet", g_sheet);
    // Counted after the reset and the sheet's registration, so that values made by the set-up
    // itself are not taken for leaks. TearDown resets before it counts again, and a test therefore
    // has to free each value it makes.
    base_ = hosttest::LiveValues();
  }
  void TearDown() override {
    hosttest::ResetInterpreter();
    EXPECT_EQ(hosttest::LiveValues(), base_) << "values leaked";
  }

  // Status of INSTALL_C_LIBRARY@ with the argument, and the result described.
  static int32_t Install(MoxData path, std::string* result) {
    // Takes over the path and frees it, so callers pass a fresh value and forget it. The result is
    // described on failure too, since the error's texts come back through the same value.
    MoxData out = 0;
    const int32_t status = MoxCallByName("install_c_library@", &out, 1, path);
    *result = DescribeValue(out);
    WqFreeData(out);
    WqFreeData(path);
    return status;
  }

  size_t base_ = 0;
};

TEST_F(SuiteLibraryTest, ATableIsMadeOncePerPathAndFoundByName) {
  const WqShlibFunc* table = WqLoadSuiteLibrary(FAKE_SUITE_LIBRARY, "FakeGetExportTable");
  ASSERT_NE(table, nullptr) << WqSuiteLibraryError();
  EXPECT_EQ(WqLoadSuiteLibrary(FAKE_SUITE_LIBRARY, "FakeGetExportTable"), table);
  ASSERT_NE(FakeGlobal("fake_table_calls"), nullptr);
  // The counter is the library's own: two loads above and a count of 1 mean that the second was
  // answered from the kept table.
  EXPECT_EQ(*FakeGlobal("fake_table_calls"), 1);
  EXPECT_NE(WqFindExport(table, "FakeEntry"), nullptr);
  // Export names are matched with their case, unlike calls by name, where "echo" reaches ECHO.
  EXPECT_EQ(WqFindExport(table, "fakeentry"), nullptr);
  EXPECT_EQ(WqFindSuiteExport("FakeEntry"), WqFindExport(table, "FakeEntry"));
  // The search without a table covers both the library just loaded and the table the fixture
  // added.
  EXPECT_EQ(WqFindSuiteExport("SSNoteUserFunc"), reinterpret_cast<void*>(&RecordNote));
  EXPECT_EQ(WqFindSuiteExport("Nothing"), nullptr);
}

TEST_F(SuiteLibraryTest, ALibraryThatCannotGiveATableSaysWhy) {
  // A table is kept by path once made, whatever entry is asked for later: the library is asked
  // here under a path of its own, which no other test of the process has loaded.
  const std::string own =
      testing::TempDir() + "/libfake_no_table_" + std::to_string(getpid()) + ".so";
  std::filesystem::copy_file(FAKE_SUITE_LIBRARY, own,
                             std::filesystem::copy_options::overwrite_existing);
  struct Case {
    std::string path;
    const char* entry;
    std::string reason;
  };
  // Three cases share one path and still get a reason each: a failed attempt leaves nothing behind
  // that would answer the next one.
  const Case cases[] = {
      {"libfake.so", "FakeGetExportTable", "libfake.so: not a full path"},
      {"/no/such/libfake.so", "FakeGetExportTable",
       "/no/such/libfake.so: cannot open shared object file"},
      {own, "NoSuchEntry", own + ": no entry NoSuchEntry"},
      {own, "FakeNullTable", own + ": FakeNullTable gave no table"},
      {own, nullptr, "no export-table entry named"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(WqLoadSuiteLibrary(c.path.c_str(), c.entry), nullptr);
    // Looked for as a part of the message, because the system's loader adds its own wording around
    // the reason.
    EXPECT_NE(std::string(WqSuiteLibraryError()).find(c.reason), std::string::npos)
        << WqSuiteLibraryError();
  }
  std::filesystem::remove(own);
}

TEST_F(SuiteLibraryTest, AnAddinsRecordsAreCalledByNameAndAliasAndNotedWithTheSheet) {
  std::string result;
  ASSERT_EQ(Install(WqMakeStrData(-1, FAKE_SUITE_LIBRARY), &result), 0) << result;
  // The number of records registered. The record without a function, called as "broken" below, is
  // not among them.
  EXPECT_EQ(result, "2");
  const std::vector<Note> notes = {{"Test Cat", "ECHO", "ECHO_ALIAS", "ECHO(x)", 1},
                                   {"Test Cat", "COUNTARGS", "COUNTARGS", "COUNTARGS()", 0}};
  EXPECT_EQ(g_notes, notes);

  MoxData a = WqMakeIntData(7), b = WqMakeStrData(-1, "East"), out = 0;
  for (const char* name : {"echo", "ECHO_ALIAS"}) {
    // The bare 0 is the null value: it must arrive as an argument of its own between the other
    // two, not end the list or be dropped.
    ASSERT_EQ(MoxCallByName(name, &out, 3, a, 0, b), 0) << name;
    EXPECT_EQ(DescribeValue(out), "[7, null, \"East\"]");
    WqFreeData(out);
  }
  // Adding to 0 starts a new array, and each call returns the array to go on with, giving [1, 2,
  // 3]. Its elements become separate arguments, so COUNTARGS answers 3 and not 1.
  MoxData list = WqAddIntToArray(WqAddIntToArray(WqAddIntToArray(0, 0, 1), 1, 2), 2, 3);
  ASSERT_EQ(MoxCallByNameMoxArgArray("COUNTARGS", &out, list), 0);
  EXPECT_EQ(DescribeValue(out), "3");
  WqFreeData(out);
  EXPECT_EQ(MoxCallByName("broken", nullptr, 0), MOX_ERR_UNDEFINED_FUNCTION)
      << "a record without a function";
  // Arguments stay the caller's after a call: a and b served two calls and are freed once, here.
  WqFreeData(list);
  WqFreeData(a);
  WqFreeData(b);
}

TEST_F(SuiteLibraryTest, AnInstallationThatFailsRaisesTheReason) {
  // Brings the library into the process even when this test runs alone; FakeGlobal below would
  // otherwise return null.
  ASSERT_NE(WqLoadSuiteLibrary(FAKE_SUITE_LIBRARY, "FakeGetExportTable"), nullptr);
  struct Case {
    MoxData path;
    std::string result;
  };
  // Each path is freed by Install, so the table's values need no clean-up here. The last one is a
  // real library that opens well but is no add-in.
  const Case cases[] = {
      {WqMakeIntData(3), "[\"An add-in library is named by its full path\", \"\"]"},
      {WqMakeStrData(-1, "libfake.so"),
       "[\"The add-in library cannot be loaded\", \"libfake.so: not a full path\"]"},
      {WqMakeStrData(-1, "/lib/x86_64-linux-gnu/libm.so.6"),
       "[\"The add-in library has no WqGetCallInfo\", \"/lib/x86_64-linux-gnu/libm.so.6\"]"},
  };
  for (const Case& c : cases) {
    std::string result;
    EXPECT_EQ(Install(c.path, &result), 4193);
    EXPECT_EQ(result, c.result);
  }
  *FakeGlobal("fake_null_table") = 1;
  // The flag set above lives in the library and outlasts the interpreter's reset, so it is put
  // back by hand after the call.
  std::string result;
  EXPECT_EQ(Install(WqMakeStrData(-1, FAKE_SUITE_LIBRARY), &result), 4193);
  EXPECT_EQ(result, std::string("[\"The add-in library gave no function table\", \"") +
                        FAKE_SUITE_LIBRARY + "\"]");
  *FakeGlobal("fake_null_table") = 0;
  // None of the failures got as far as noting a function with the sheet.
  EXPECT_TRUE(g_notes.empty());
  EXPECT_EQ(MoxCallByName("install_c_library@", nullptr, 0), 4193) << "no argument at all";
}

}  // namespace
