// What a formula may call (MoxCallFromFormula): the builtins that act on
// values alone, the add-ins' functions, the modules' and the tests'
// stand-ins for them run; every other builtin, and what the host or a
// sibling registered for itself, is refused by name and does nothing.
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "host/modules.h"
#include "host/suite_libs.h"
#include "host/testing/texts_testing.h"
#include "interpreter_fixture.h"

namespace {

using hosttest::DescribeValue;

bool Exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

class FormulaReachTest : public InterpreterTest {
 protected:
  void SetUp() override {
    InterpreterTest::SetUp();
    char pattern[] = "/tmp/formula_reach_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
    std::ofstream(dir_ + "/keep") << "kept\n";
    ::mkdir((dir_ + "/folder").c_str(), 0700);
  }
  void TearDown() override {
    std::system(("rm -rf '" + dir_ + "'").c_str());
    InterpreterTest::TearDown();
  }

  // "status value" of the formula's call; the arguments are texts.
  static std::string FromFormula(const char* name, const std::vector<std::string>& texts) {
    MoxData args = WqMakeArray(0);
    for (size_t i = 0; i < texts.size(); ++i)
      args = WqAddStrToArray(args, static_cast<int32_t>(i), texts[i].c_str());
    MoxData result = 0;
    const int32_t status = MoxCallFromFormula(name, &result, args);
    WqFreeData(args);
    const std::string out = std::to_string(status) + " " + DescribeValue(result);
    WqFreeData(result);
    return out;
  }

  std::string dir_;
};

TEST_F(FormulaReachTest, BuiltinsBeyondValuesAreRefusedByNameAndDoNothing) {
  const std::string keep = dir_ + "/keep";
  // The library to install lies under a path of its own: another test of
  // the process may have loaded the shared one.
  const std::string suite = dir_ + "/libreach_suite.so";
  ASSERT_EQ(std::system(("cp '" FAKE_SUITE_LIBRARY "' '" + suite + "'").c_str()), 0);
  struct Case {
    const char* name;
    std::vector<std::string> args;
  };
  const Case cases[] = {
      {"SHELL_COMMAND@", {"touch " + dir_ + "/ran"}},
      {"MAIL_SHELL_COMMAND@", {"touch " + dir_ + "/ran"}},
      {"WQNET_START_SLAVED_PROCESS@", {"/usr/bin/touch", dir_ + "/ran"}},
      {"DELETE_FILE@", {keep}},
      {"DELETE_FILE_RECURSIVE@", {dir_ + "/folder"}},
      {"MOVE_FILE@", {keep, dir_ + "/ran"}},
      {"COPY_FILE@", {keep, dir_ + "/ran"}},
      {"WRITE_FILE@", {dir_ + "/ran", "text"}},
      {"WRITE_ASCII_FILE@", {dir_ + "/ran", "text"}},
      {"CHMOD_ABSOLUTE@", {keep, "0"}},
      {"READ_ASCII_FILE@", {keep}},
      {"GET_ENV_VAR@", {"HOME"}},
      {"URL_FETCH@", {"file://" + keep}},
      {"INSTALL_C_LIBRARY@", {suite}},
      {"SET_SYSTEM_VAR@", {"x$", "1"}},
      {"MOXBSSCALL", {}},
      {"RUN_DOC_MACRO$", {"SHELL_COMMAND@", "touch " + dir_ + "/ran"}},
  };
  hosttest::ClearTracedLines();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string refusal = std::string(c.name) + " may not be called from a formula";
    EXPECT_EQ(FromFormula(c.name, c.args), "4135 [\"" + refusal + "\", \"\"]");
    // The lower-case spelling names the same builtin.
    std::string lower = c.name;
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    EXPECT_EQ(FromFormula(lower.c_str(), c.args).substr(0, 5), "4135 ");
  }
  EXPECT_FALSE(Exists(dir_ + "/ran"));
  EXPECT_TRUE(Exists(keep));
  EXPECT_TRUE(Exists(dir_ + "/folder"));
  struct stat st {};
  ASSERT_EQ(::stat(keep.c_str(), &st), 0);
  EXPECT_NE(st.st_mode & 0777, 0u);
  EXPECT_EQ(dlopen(suite.c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr);
  // Each refusal is traced, for the dump and the logs.
  const std::vector<std::string> traced = hosttest::TracedLines();
  ASSERT_FALSE(traced.empty());
  EXPECT_EQ(traced.front(), "SHELL_COMMAND@ may not be called from a formula\n");
}

TEST_F(FormulaReachTest, ValueBuiltinsRunAsFromCode) {
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"LEN@", {"abcd"}},
      {"UPPER_CASE@", {"abc"}},
      {"SUBSTRING@", {"abcdef"}},
      {"SPLIT_STRING@", {"a,b", ","}},
      {"STRING_INDEX_REVERSE@", {"abcabc", "b"}},
      {"NUMBERSTYLEVAL@", {"12.5"}},
      {"ARRAY_SIZE@", {"x"}},
      {"IS_STRING@", {"x"}},
  };
  for (const auto& [name, args] : cases) {
    SCOPED_TRACE(name);
    MoxData list = WqMakeArray(0);
    for (size_t i = 0; i < args.size(); ++i)
      list = WqAddStrToArray(list, static_cast<int32_t>(i), args[i].c_str());
    MoxData fromCode = 0;
    const int32_t status = MoxCallByNameMoxArgArray(name, &fromCode, list);
    WqFreeData(list);
    EXPECT_EQ(FromFormula(name, args), std::to_string(status) + " " + DescribeValue(fromCode));
    WqFreeData(fromCode);
  }
  EXPECT_EQ(FromFormula("LEN@", {"abcd"}), "0 4");
  EXPECT_EQ(FromFormula("NO_SUCH_FUNCTION$", {}),
            "4106 [\"Undefined macro function\", \"NO_SUCH_FUNCTION$\"]");
}

MoxData Seven(int32_t, const MoxData*) { return WqMakeIntData(7); }

TEST_F(FormulaReachTest, AddinsAndModuleFunctionsRunWhatTheHostRegisteredDoesNot) {
  // An add-in installed by the system's code: its worksheet functions run.
  MoxData path = WqMakeStrData(-1, FAKE_SUITE_LIBRARY), out = 0;
  ASSERT_EQ(MoxCallByName("INSTALL_C_LIBRARY@", &out, 1, path), 0) << DescribeValue(out);
  WqFreeData(out);
  WqFreeData(path);
  EXPECT_EQ(FromFormula("COUNTARGS", {"a", "b"}), "0 2");
  EXPECT_EQ(FromFormula("ECHO_ALIAS", {"a"}), "0 [\"a\"]");
  // A test's stand-in for a module function runs; so does what it calls.
  hosttest::RegisterMoxFunction("CALLS_LEN$", [](std::span<const MoxData> args) {
    MoxData result = 0;
    MoxCallByName("GET_ENV_VAR@", &result, 1, args[0]);
    return result;
  });
  ::setenv("FORMULA_REACH_TEST", "seen", 1);
  EXPECT_EQ(FromFormula("calls_len$", {"FORMULA_REACH_TEST"}), "0 \"seen\"");
  // A sibling's own registration is not the formula's to call.
  MoxRegisterFunction("SIBLING_WRITES@", &Seven);
  EXPECT_EQ(FromFormula("SIBLING_WRITES@", {}),
            "4135 [\"SIBLING_WRITES@ may not be called from a formula\", \"\"]");
  MoxData seven = 0;
  EXPECT_EQ(MoxCallByName("SIBLING_WRITES@", &seven, 0), 0);
  EXPECT_EQ(DescribeValue(seven), "7");
  WqFreeData(seven);
  MoxRegisterFunction("SIBLING_WRITES@", nullptr);
}

}  // namespace
