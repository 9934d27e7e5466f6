// A formula that names a host builtin reaching beyond values (programs,
// files, libraries) shows ERROR, runs nothing, and the cell's status help
// names the function; the cells around it compute as before.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "formula/cell_info.h"
#include "host/testing/interpreter_testing.h"
#include "sheet_words.h"

namespace gridwork::testing {
namespace {

// lstat does not follow links, so even a dangling link counts as existing.
bool Exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

class FormulaRefusalTest : public SheetWordsTest {
 protected:
  void SetUp() override {
    SheetWordsTest::SetUp();
    char pattern[] = "/tmp/formula_refusal_XXXXXX";
    // mkdtemp writes the final name into pattern, which must therefore be a writable array. If it
    // fails, the test body is skipped but TearDown still runs, with dir_ empty.
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
    std::ofstream(dir_ + "/keep") << "kept\n";
  }
  void TearDown() override {
    std::system(("rm -rf '" + dir_ + "'").c_str());
    SheetWordsTest::TearDown();
  }
  // Returns the help text for a cell by standing in for the macro function that HelpOnStatus posts
  // to. The lambda holds a reference to the local string, so it must be unregistered before this
  // returns.
  std::string Help(const std::string& cell) {
    std::string help;
    hosttest::RegisterMoxFunction("ss_post_error_help_", [&help](std::span<const MoxData> args) {
      help = args.empty() ? "" : WqStrFromDataPtr(args[0]);
      return MoxData{0};
    });
    const SSCoord at = Addr(cell);
    HelpOnStatus(ctx(), &at);
    hosttest::UnregisterMoxFunction("ss_post_error_help_");
    return help;
  }
  std::string dir_;
};

TEST_F(FormulaRefusalTest, RefusedCellsShowErrorAndNameTheFunction) {
  // B2 and B3 call host builtins too, which shows that the refusal depends on the function and not
  // on the @ form of the name.
  Enter({{"B1", "=1+2"}, {"B2", "=UPPER_CASE@(\"ok\")"}, {"B3", "=LEN@(\"abc\")+1"}});
  const std::string keep = dir_ + "/keep";
  const std::string refused[][2] = {
      {"A1", "=SHELL_COMMAND@(\"touch " + dir_ + "/ran\")"},
      {"A2", "=DELETE_FILE@(\"" + keep + "\")"},
      {"A3", "=MOVE_FILE@(\"" + keep + "\",\"" + dir_ + "/moved\")"},
      {"A4", "=INSTALL_C_LIBRARY@(\"" + dir_ + "/lib.so\")"},
      {"A5", "=READ_ASCII_FILE@(\"" + keep + "\")"},
      {"A6", "=1+@get_env_var@(\"HOME\")"},
  };
  for (const auto& [cell, text] : refused) Enter(cell, text);
  for (const auto& [cell, text] : refused) {
    SCOPED_TRACE(text);
    EXPECT_EQ(Shown(cell), "ERROR");
  }
  EXPECT_EQ(Shown("B1"), "3");
  EXPECT_EQ(Shown("B2"), "OK");
  EXPECT_EQ(Shown("B3"), "4");
  // ERROR in the cell alone would not prove that nothing ran, so the disk is checked: A1 would
  // have left ran, A3 moved, and either A2 or A3 would have taken keep away.
  EXPECT_FALSE(Exists(dir_ + "/ran"));
  EXPECT_FALSE(Exists(dir_ + "/moved"));
  EXPECT_TRUE(Exists(keep));
  EXPECT_EQ(Help("A2"),
            "This cell has ERROR status because\n when it called function \"DELETE_FILE@\" the\n"
            "\"DELETE_FILE@ may not be called from a formula\" error occured.");
  // The formula spells the name in lower case with a leading @, inside a sum; the help gives it in
  // upper case without that @.
  EXPECT_NE(Help("A6").find("\"GET_ENV_VAR@ may not be called from a formula\""),
            std::string::npos);
}

}  // namespace
}  // namespace gridwork::testing
