// The host's own macro module: the other libraries' functions the installed
// modules call, each case an expression of a test module's function, and
// how the module stands beside the installed ones (found last, never listed
// among them).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "../../support/mox_test_modules.h"
#include "host/modules.h"
#include "host/testing/modules_testing.h"
#include "interpreter_fixture.h"

namespace {

// Checks the host's macro library by running small macro functions and comparing how each call
// ends, written as text. A test lists pairs of macro statements and expected text; Expect turns
// them into one module, installs it and calls its functions one by one. The text is the call's
// status, a space and the value: "0 1" is a call that went well and gave 1, while "4135 [...]" is
// a macro error with its message and the function that raised it. Tests that need files make a
// directory of their own and remove it afterwards.
struct Case {
  std::string expression;
  std::string value;
};

class HostMacroLibraryTest : public InterpreterTest {
 protected:
  // Each expression runs as a function of a test module; its call's
  // "status value" is compared with the case's.
  void Expect(const std::vector<Case>& cases, const std::string& locals = "") {
    std::string source = "module t \"t\"\n";
    for (size_t k = 0; k < cases.size(); ++k) {
      // Case k becomes function Ck$, so the first is C0$. Its text goes in as whole statements: it
      // must bring its own return, and it may have several lines.
      source += "function C" + std::to_string(k) + "$()\n";
      // Cases that assign to a variable, such as T in the tree test, need it declared in each
      // function.
      if (!locals.empty()) source += "  local " + locals + "\n";
      source += cases[k].expression + "\nend\n";
    }
    modules_.Install(source);
    for (size_t k = 0; k < cases.size(); ++k)
      EXPECT_EQ(gwtest::CallText(("C" + std::to_string(k) + "$").c_str()), cases[k].value)
          << cases[k].expression;
  }

  gwtest::TestModules modules_;
};

// Points that are easy to break: RS_SPLIT$ trims its pieces and drops empty ones, while
// PARSE_TOKENS$ keeps a quoted empty token. MATCH_VALUE$ counts from 0 and gives -1 for no match.
// Only repeats of the same subject prefix collapse, so "Re: Forw:" stays. At width 8 "aaa bbb"
// fits with 7 characters and "ccc" would make 11, so the line breaks there; a word longer than the
// width stays whole.
TEST_F(HostMacroLibraryTest, TextsTokensAndSubjects) {
  Expect({
      {"return PRINTF$(\"%s has %d new\", \"anna\", 3)", "0 \"anna has 3 new\""},
      {"return RS_SPLIT$(\" anna, ben ,, team \")", "0 [\"anna\", \"ben\", \"team\"]"},
      {"return RS_SPLIT$(\"a;b\", \";\")", "0 [\"a\", \"b\"]"},
      {"return RS_SPLIT$(\"\")", "0 []"},
      {"return PARSE_TOKENS$(\"to  \\\"ben b\\\" anna\")", "0 [\"to\", \"ben b\", \"anna\"]"},
      {"return PARSE_TOKENS$(\"a,\\\"\\\",b\", \",\")", "0 [\"a\", \"\", \"b\"]"},
      {"return MATCH_VALUE$([\"In tray\", \"Out tray\"], \"out TRAY\")", "0 1"},
      {"return MATCH_VALUE$([\"In tray\"], \"Pending tray\")", "0 -1"},
      {"return MATCH_VALUE$([1, 2, 3], 3)", "0 2"},
      {"return MAIL_COLLAPSE_SUBJECT$(\"Re: RE: re: Budget\")", "0 \"Re: Budget\""},
      {"return MAIL_COLLAPSE_SUBJECT$(\"Forw: Forw: Budget\")", "0 \"Forw: Budget\""},
      {"return MAIL_COLLAPSE_SUBJECT$(\"Re: Forw: Budget\")", "0 \"Re: Forw: Budget\""},
      {"return MAIL_COLLAPSE_SUBJECT$(\"Budget\")", "0 \"Budget\""},
      {"return WRAPMESSAGEBODY$(\"aaa bbb ccc ddd\", 8)", "0 \"aaa bbb\nccc ddd\""},
      {"return WRAPMESSAGEBODY$(\"abcdefghijk xy\\nshort\", 5)", "0 \"abcdefghijk\nxy\nshort\""},
      {"return WRAPMESSAGEBODY$(\"unbroken\", 3)", "0 \"unbroken\""},
  });
}

// A text that is no real date gives null with status 0, not a macro error. Two-digit years are
// read as 26 for 2026 and 99 for 1999, so FORMATDATE$ writes 2099 in full even for YY: "99" would
// be read back as 1999. A midnight time is left out, and a text that cannot be read as a date
// comes back unchanged.
TEST_F(HostMacroLibraryTest, DatesAreReadInTheUsersFormatAndChecked) {
  Expect({
      {"return PARSEDATE$(\"12/28/26\", \"MM/DD/YY\")", "0 \"2026-12-28 00:00:00\""},
      {"return PARSEDATE$(\"28.12.2026 10:30\", \"DD.MM.YYYY\")", "0 \"2026-12-28 10:30:00\""},
      {"return PARSEDATE$(\"99/1/2\", \"YY/MM/DD\")", "0 \"1999-01-02 00:00:00\""},
      {"return PARSEDATE$(\"2026-12-28 23:59:59\")", "0 \"2026-12-28 23:59:59\""},
      {"return PARSEDATE$(\"29.02.2024\", \"DD.MM.YYYY\")", "0 \"2024-02-29 00:00:00\""},
      {"return PARSEDATE$(\"29.02.2025\", \"DD.MM.YYYY\")", "0 null"},
      {"return PARSEDATE$(\"02/30/26\", \"MM/DD/YY\")", "0 null"},
      {"return PARSEDATE$(\"2026-13-01\")", "0 null"},
      {"return PARSEDATE$(\"12/28\", \"MM/DD/YY\")", "0 null"},
      {"return PARSEDATE$(\"12//28/26\", \"MM/DD/YY\")", "0 null"},
      {"return PARSEDATE$(\"12/28/26 25:00\", \"MM/DD/YY\")", "0 null"},
      {"return PARSEDATE$(\"12/28/026\", \"MM/DD/YY\")", "0 null"},
      {"return PARSEDATE$(\"soon\")", "0 null"},
      {"return DATE_ARRAY$(\"2026-12-28 15:04:05\")", "0 [2026, 12, 28, 15, 4, 5]"},
      {"return DATE_ARRAY$(\"2026-12-28\")", "0 [2026, 12, 28, 0, 0, 0]"},
      {"return DATE_ARRAY$(\"2026-02-30 00:00:00\")", "0 null"},
      {"return DATE_ARRAY$(12)", "0 null"},
      // Written in a format as it is read back.
      {"return FORMATDATE$(\"2026-12-28 00:00:00\", \"DD.MM.YY\")", "0 \"28.12.26\""},
      {"return FORMATDATE$(\"2099-01-02 18:30:00\", \"MM/DD/YY\")", "0 \"01/02/2099 18:30:00\""},
      {"return FORMATDATE$(\"2026-01-02\", \"d/m/yyyy\")", "0 \"2/1/2026\""},
      {"return FORMATDATE$(\"2026-12-28 00:00:00\")", "0 \"2026-12-28\""},
      {"return FORMATDATE$(\"soon\", \"DD.MM.YY\")", "0 \"soon\""},
      {"return FORMATDATE$(null, \"DD.MM.YY\")", "0 null"},
  });
}

TEST_F(HostMacroLibraryTest, FileNames) {
  const std::string dir = ::testing::TempDir() + "/suitelib_names";
  // Clears what a broken-off run may have left; a stray om2.txt would change the unique name
  // expected below.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  // The temporary stream closes at the end of this statement, so the file is complete before a
  // macro looks at it. It also takes the name om1.txt, which makes GETUNIQUENAME$ go on to
  // om2.txt.
  std::ofstream(dir + "/om1.txt") << "x";
  Expect({
      {"return MY_PARSE_FILENAME$(\"/tmp/a/budget.ms\")", "0 [\"/tmp/a\", \"budget\", \".ms\"]"},
      {"return MY_PARSE_FILENAME$(\".profile\")", "0 [\"\", \".profile\", \"\"]"},
      {"return MY_PARSE_FILENAME$(\"/x\")", "0 [\"/\", \"x\", \"\"]"},
      {"return ADD_REASONABLE_EXTN$(\"/tmp/a.b/report\", \"ms\")", "0 \"/tmp/a.b/report.ms\""},
      {"return ADD_REASONABLE_EXTN$(\"report.txt\", \".ms\")", "0 \"report.txt\""},
      {"return GETUNIQUENAME$(\"" + dir + "\", \"om\", \".txt\")", "0 \"" + dir + "/om2.txt\""},
      {"return FILE_TYPE$(\"" + dir + "/om1.txt\")", "0 \"text\""},
      {"return FILE_TYPE$(\"" + std::string(GW_SOURCE_DIR) + "/examples/budget.ms\")",
       "0 \"spreadsheet\""},
      {"return FILE_TYPE$(\"" + dir + "/none\")", "0 \"\""},
      {"return READ_VERSION_CHECK$(\"" + std::string(GW_SOURCE_DIR) + "/examples/budget.ms\")",
       "0 1"},
  });
  std::filesystem::remove_all(dir);
}

TEST_F(HostMacroLibraryTest, TreesAreChangedByPath) {
  // Each call gives back the changed tree, so the result is assigned to T again. Paths are child
  // indexes from the top, counted from 0, with [] for the top itself: "Work" is at [1, 0] and
  // "2026" at [1, 0, 0].
  const std::string build =
      "T = CRT_TREE_TOP$(\"Mail\", \"top\")\n"
      "T = CRT_TREE_NODE$(T, [], \"In tray\", \"tray\")\n"
      "T = CRT_TREE_NODE$(T, [], \"Filing Cabinet\", \"cabinet\")\n"
      "T = CRT_TREE_NODE$(T, [1], \"Work\", \"folder\")\n"
      "T = CRT_TREE_NODE$(T, [1, 0], \"2026\", \"folder\")\n"
      "T = CRT_TREE_NODE$(T, [], \"WASTE BASKET\", \"trash\")\n";
  // A node is [title, value, children, expanded, info]. A title path must name each level, so
  // "Filing Cabinet/2026" finds nothing. Expanding "2026" also opens the two nodes above it. In
  // the trash case the sum is 0 + 1 * 10: the second call gives a closed tree and leaves T open,
  // so the argument is not changed. Deleting at a path that does not exist has no effect, but
  // adding under one is an error.
  Expect(
      {
          {build + "return LIST_TREE_SUBNODES$(T, [])",
           "0 [\"In tray\", \"Filing Cabinet\", \"WASTE BASKET\"]"},
          {build +
               "return [FIND_NODE_BY_TITLE$(T, \"work\"), FIND_NODE_BY_TITLE$(T, "
               "\"Filing Cabinet/Work/2026\"), FIND_NODE_BY_TITLE$(T, \"Filing Cabinet/2026\"), "
               "FIND_NODE_BY_TITLE$(T, \"Out tray\")]",
           "0 [[1, 0], [1, 0, 0], null, null]"},
          {build + "T = DELETE_TREE_NODE$(T, [1, 0])\nreturn [LIST_TREE_SUBNODES$(T, [1]), "
                   "LIST_TREE_SUBNODES$(DELETE_TREE_NODE$(T, [7]), [])]",
           "0 [[], [\"In tray\", \"Filing Cabinet\", \"WASTE BASKET\"]]"},
          {build +
               "T = EXPAND_TREE_NODE_TITLE$(T, \"2026\")\nreturn [T[2][1][3], T[2][1][2][0][3], "
               "T[2][1][2][0][2][0][3], T[2][0][3]]",
           "0 [1, 1, 1, 0]"},
          {build + "T = EXPAND_TREE_NODE_VALUE$(T, \"trash\")\nreturn "
                   "EXPAND_TREE_NODE_VALUE$(T, \"trash\", 0)[2][2][3] + T[2][2][3] * 10",
           "0 10"},
          {build + "return SET_TREE_NODE_INFO$(T, [0], 42)[2][0]",
           "0 [\"In tray\", \"tray\", [], 0, 42]"},
          {build + "return CRT_TREE_NODE$(T, [0, 3], \"x\", null)",
           "4135 [\"No such tree node\", \"CRT_TREE_NODE$\"]"},
      },
      "T");
}

TEST_F(HostMacroLibraryTest, ConversionsKeepEveryFileAndNoteTheUnconverted) {
  const std::string dir = ::testing::TempDir() + "/suitelib_convert";
  // The copy below throws if its target exists, so an old directory must go first.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::filesystem::copy_file(std::string(GW_SOURCE_DIR) + "/examples/budget.ms",
                             dir + "/budget.ms");
  std::ofstream(dir + "/notes.txt") << "plain";
  const std::string files = "[\"" + dir + "/budget.ms\", \"" + dir + "/notes.txt\"]";
  // The result is [files, notes]. A file's fifth element names the format it has been brought to
  // and is null when it stays as it is. The spreadsheet already suits the first target and gets no
  // note, and an empty target asks for no conversion, so there are no notes at all.
  Expect({
      {"return MAIL_CONVERT_DOCUMENTS$(" + files + ", \"Morvex Spreadsheet\")",
       "0 [[[\"" + dir +
           "/budget.ms\", null, null, null, \"Morvex Spreadsheet\", null, null, null], [\"" + dir +
           "/notes.txt\", null, null, null, null, null, null, null]], [\"notes.txt is "
           "attached as it is: it cannot be converted to Morvex Spreadsheet\"]]"},
      {"return MAIL_CONVERT_DOCUMENTS$(" + files + ", \"Word Document\")[1]",
       "0 [\"budget.ms is attached as it is: it cannot be converted to Word "
       "Document\", \"notes.txt is attached as it is: it cannot be converted to "
       "Word Document\"]"},
      {"return MAIL_CONVERT_DOCUMENTS$(" + files + ", \"\")[1]", "0 []"},
  });
  std::filesystem::remove_all(dir);
}

// Positions count from 0 and the end is exclusive: in "Figures for next year" the word "next"
// fills 12 to 15, so 12 and 16 select it. Equal positions select nothing and give an empty text,
// not null.
TEST_F(HostMacroLibraryTest, AnEditBoxsSelectionIsItsText) {
  const std::string box =
      "D = STD_DIALOG$(\"omsend\")\nDB_EDITBOX_SET_DATA@(D, \"body\", \"Figures for next "
      "year\")\n";
  Expect({{box + "DB_EDITBOX_SELECTION@(D, \"body\", 12, 16)\nreturn "
                 "DB_EDITBOX_GET_0_SELECTION$(D, \"body\")",
           "0 \"next\""},
          {box + "DB_EDITBOX_SELECTION@(D, \"body\", 3, 3)\nreturn "
                 "DB_EDITBOX_GET_0_SELECTION$(D, \"body\")",
           "0 \"\""}},
         "D");
}

// Opening or saving raises an error that macro code can report, but closing audio ends with status
// 0.
TEST_F(HostMacroLibraryTest, AbsentApplicationsAnswerAsAbsent) {
  Expect({
      {"return AUDIO$(\"x\")", "4135 [\"Audio is not part of this system\", \"AUDIO$\"]"},
      {"return AUD_CLOSE$(1)", "0 0"},
      {"return GR_FORCE_SAVE_AS$(\"x\", \"y\")",
       "4135 [\"The graphics application is not part of this system\", "
       "\"GR_FORCE_SAVE_AS$\"]"},
  });
}

TEST_F(HostMacroLibraryTest, InstalledModulesComeFirstAndTheLibraryIsNotAmongThem) {
  char source[WQ_MOX_SOURCE_NAME_MAX + 1];
  EXPECT_EQ(wqMoxGetSourceName("printf$", source), 1);
  EXPECT_STREQ(source, "suitelib");
  EXPECT_EQ(gwtest::CallText("PRINTF$"), "0 \"\"");
  modules_.Install("module mine \"mine\"\nfunction PRINTF$(F)\n  return \"mine\"\nend\n");
  // The same call now reaches the installed module, though the library's function of that name was
  // there first.
  EXPECT_EQ(gwtest::CallText("PRINTF$"), "0 \"mine\"");
  for (const auto& m : hosttest::InstalledModules()) EXPECT_NE(m.name, "suitelib");
  // The library has no start index: it answers 0, as an unknown module does.
  EXPECT_EQ(MoxGetModuleStartInd("suitelib"), 0);
  // The library must still answer after a reset.
  hosttest::ResetInterpreter();
  EXPECT_EQ(gwtest::CallText("MAIL_COLLAPSE_SUBJECT$", {}), "0 \"\"");
}

}  // namespace
