// The KD5 menu's worksheets, processes and security with the scripted dialog answerer against
// the OLAP server stand-in ("Sales server"; anna "apple" of ADMN) and a local data directory:
// browsing, rule and dimension worksheets (the sheet's own procedures stood in by recorders
// where a test has no sheet; the comma-delimited export of a sheet file is the real one),
// import and export with their work files, choosing a directory, security, and the subset
// editor's texts.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "../support/kd5_server_fixture.h"
#include "../support/mox_call_text.h"
#include "../support/mox_image_checker.h"
#include "../support/scratch_folder.h"
#include "host/interpreter.h"
#include "host/tasks.h"
#include "host/testing/dialogs_testing.h"
#include "host/testing/interpreter_testing.h"
#include "host/testing/macro_testing.h"
#include "host/testing/prefs_testing.h"
#include "host/testing/texts_testing.h"
#include "macros/mox_install.h"

namespace {

namespace fs = std::filesystem;

// Reads in binary so the comparisons see the exact bytes. A file that cannot be opened gives an
// empty string, the same as an empty file, so a test that cares about the difference has to check
// for the file separately.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The answer is one text: a status number, a space, then the value or the error's details. Success
// reads like `0 "city"` or `0 null`, a failure like `4193 ["message", "detail"]`, so one
// comparison covers both the status and the value.
std::string Call(const char* name, const std::vector<MoxData>& args = {}) {
  return gwtest::CallByNameText(name, args);
}
MoxData S(const std::string& text) { return WqMakeStrData(-1, text.c_str()); }
MoxData I(int32_t n) { return WqMakeIntData(n); }
// The array starts with no items and grows by one per write. The handle that comes back replaces
// the old one on each turn, so the result of WqWriteArray must be kept. An empty argument gives an
// empty array, which is not the same value as the plain 0 used for null.
MoxData List(const std::vector<MoxData>& items) {
  MoxData a = WqMakeArray(0);
  for (size_t k = 0; k < items.size(); ++k) a = WqWriteArray(a, static_cast<int32_t>(k), items[k]);
  return a;
}
// Gives the bare bytes of a recorded argument, for use as a path. DescribeValue would put quotes
// around a text.
std::string Text(const hosttest::ValueView& v) { return v.bytes; }

// A native sheet file whose first sheet holds the rows given (texts and numbers as typed).
void WriteSheet(const std::string& path, const std::vector<std::vector<std::string>>& rows) {
  std::ofstream out(path);
  // Tests recognise a native sheet file by finding this first line at offset 0, so nothing may be
  // written ahead of it.
  out << "*BEGIN SPREADSHEETS VERSION=441/430 ENCODING=7BIT\n"
         "Spreadsheet Dump Rev 4.41 Line Length 80\n";
  // Rows count from 1 in the file and from 0 here, and the column is a single letter, so a row may
  // hold at most 26 cells. A first row holding "[East] = 1" becomes the line `('||) A!A1: [East] =
  // 1`.
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < rows[r].size(); ++c) {
      const std::string& v = rows[r][c];
      // A cell is a number when it is not empty and is made up of digits, dots and minus signs.
      // "4.5" counts as one; "1e5" does not, and neither does an empty cell.
      const bool number = !v.empty() && v.find_first_not_of("0123456789.-") == std::string::npos;
      out << (number ? "(DN||) A!" : "('||) A!") << static_cast<char>('A' + c) << r + 1 << ": " << v
          << "\n";
    }
  out << "*END SPREADSHEETS\n";
}

// The sheet's comma-delimited export of a sheet file, stood in: the rows a test gives the file
// (texts quoted, numbers bare, as the sheet writes them).
std::map<std::string, std::vector<std::vector<std::string>>> gSheets;
// Nothing reaches the disk here. The rows are kept under the exact path text, so a test must give
// the same spelling of the path as the procedure later hands to FILTER_SS_TO_CSV@.
void WriteSheetRows(const std::string& path, const std::vector<std::vector<std::string>>& rows) {
  gSheets[path] = rows;
}
// Takes the sheet's path first and the path of the text file second, and overwrites the second.
// The sheet file itself is never read, so it need not exist.
MoxData ExportCsv(std::span<const MoxData> a) {
  std::ofstream out(WqStrPtrFromDataPtr(a[1]));
  // Looking up a path that no test registered adds an empty entry, and the result is an empty file
  // rather than an error.
  for (const auto& row : gSheets[WqStrPtrFromDataPtr(a[0])]) {
    std::string line;
    for (size_t c = 0; c < row.size(); ++c) {
      const bool number =
          !row[c].empty() && row[c].find_first_not_of("0123456789.-") == std::string::npos;
      // The cells "C", "Coasts", "East" and "1" come out as `"C","Coasts","East",1`. An empty cell
      // leaves nothing between its commas. Quotes inside a text are not doubled, so test rows must
      // not contain them.
      line += (c ? "," : "") + (number || row[c].empty() ? row[c] : "\"" + row[c] + "\"");
    }
    // A row without cells still writes its line end, so a gap between rows in a sheet reaches the
    // reader as a blank line.
    out << line << "\n";
  }
  return 0;
}

// Each test gets a new object of this class, and with it new folders, a new server and empty
// recordings. What lives outside the object (the interpreter, the preferences, the dialog queue,
// gSheets and the install directory pointer) has to be put back by SetUp and TearDown, or one test
// would change the next.
class Kd5MenuFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The order matters: the reset comes first, then the modules are installed, and the recorders
    // are registered last so that they are the ones the menu's procedures reach.
    hosttest::ResetInterpreter();
    ASSERT_EQ(SSMoxInstall(), 0);
    // A port of 0 means the server did not start. Stopping here reports its own error text instead
    // of a row of failed logins.
    ASSERT_NE(server_.port(), 0) << server_.error();
    hosttest::ClearDialogAnswers();
    hosttest::ClearShownDialogs();
    hosttest::QuietTracer(true);
    // The pointer is global and is about to point into this object's own string, so the old value
    // is kept for TearDown.
    saved_install_ = DezoMorvexDir;
    DezoMorvexDir = install_.data();  // where the empty worksheet lies
    // The sheet procedures that need a sheet task, recorded.
    hosttest::RegisterMoxFunction("OPEN_DOC@", [this](std::span<const MoxData> a) -> MoxData {
      // Keeps the full path of the document, which lets a test tell which file was opened without
      // any sheet task running.
      opened_.push_back(WqStrPtrFromDataPtr(a[0]));
      return WqMakeIntData(41);
    });
    hosttest::RegisterMoxFunction("SS_PUT_CELL@", [this](std::span<const MoxData> a) -> MoxData {
      // Written as address, equals sign, value, with texts quoted and numbers bare: `A1=2024` but
      // `B1="East"`. The expectations can therefore tell a number from a text that looks like one.
      puts_.push_back(std::string(WqStrPtrFromDataPtr(a[0])) + "=" + hosttest::DescribeValue(a[1]));
      return 0;
    });
    hosttest::RegisterMoxFunction("SS_RECALC@", [this](std::span<const MoxData>) -> MoxData {
      // Goes into the same list as the cell writes, so a test checks not just that a recalculation
      // happened but also where it fell between the records.
      puts_.push_back("recalc");
      return 0;
    });
    hosttest::RegisterMoxFunction("SS_SAVE_AS@", [this](std::span<const MoxData> a) -> MoxData {
      // Notes the name and answers 1 without writing a file. Tests of saving get the sheet's
      // contents from WriteSheetRows instead.
      saved_.push_back(WqStrPtrFromDataPtr(a[0]));
      return WqMakeIntData(1);
    });
    hosttest::RegisterMoxFunction("SS_GET_WIN_TITLE@", [this](std::span<const MoxData>) {
      // The title is read when the procedure asks, so a test can set title_ just before each call.
      // The save procedures work out their file from it, which is why the tests put a full path
      // there.
      return WqMakeStrData(-1, title_.c_str());
    });
    hosttest::RegisterMoxFunction("FILTER_SS_TO_CSV@", &ExportCsv);
    hosttest::RegisterMoxFunction("SS_SAVE_DLG@",
                                  [](std::span<const MoxData>) { return WqMakeIntData(1); });
    // The map belongs to the file, not to the fixture, so rows from an earlier test would
    // otherwise still be there.
    gSheets.clear();
    hosttest::RegisterMoxFunction("SS_GET_CELL_VALUE@", [this](std::span<const MoxData> a) {
      // The key is column, then row, both counted from 0, so {1, 3} is cell B4. A cell that is not
      // listed answers null, and the others answer text, even "2025".
      const auto it = cells_.find({WqIntFromDataPtr(a[0]), WqIntFromDataPtr(a[1])});
      return it == cells_.end() ? MoxData{0} : WqMakeStrData(-1, it->second.c_str());
    });
  }
  // The gateway is stopped and the cubes are cleared through calls by name, so both must come
  // before the interpreter is reset.
  void TearDown() override {
    Call("RT_STOP_ENGINE@", {S("kd5gtwy")});
    Call("KD_CLEAR@");
    // The first test relies on finding no data directory set, so whatever a test stored in these
    // three preferences is emptied again.
    for (const char* key : {"kd5_admin_dir@", "kd5_data_dir@", "kd5_home_dir@"})
      hosttest::SetPreferenceByName(key, "");
    hosttest::ClearDialogAnswers();
    // Tests that switch recording on leave it on; it is ended here for all of them.
    hosttest::SetMoxCallRecording(false);
    hosttest::QuietTracer(false);
    hosttest::ResetInterpreter();
    // Must happen before the fixture is destroyed, because the global still points into install_.
    DezoMorvexDir = saved_install_;
  }
  // Logs in through the menu's own dialog with both directories set. A failed assertion in here
  // ends just this helper, not the test that called it, so a broken login is followed by further
  // failures.
  void Connect() {
    hosttest::SetPreferenceByName("kd5_admin_dir@", admin_.path());
    hosttest::SetPreferenceByName("kd5_data_dir@", data_.path());
    // Answers are used up in the order they are queued, so they must be in place before the call
    // that opens the box.
    hosttest::QueueDialogAnswer(
        {{{"server_list", "0"}, {"username", "anna"}, {"password", "apple"}}, "OK"});
    ASSERT_EQ(Call("KD5_CONNECT@"), "0 1");
    // Drops the login box from the record, so that Kind(0) is the first box the test itself brings
    // up.
    hosttest::ClearShownDialogs();
  }
  // A local cube Plan over Year and Region with two values.
  void LocalPlan() {
    // The unnamed streams close at the end of their statements, so the text is on disk before any
    // procedure looks for it. The file names are in lower case while the names inside are
    // capitalised, which lets tests see whether a path was built from the file or from the name.
    std::ofstream(data_.File("year.dim")) << "dimension Year\nN 2024\nN 2025\n";
    std::ofstream(data_.File("region.dim"))
        << "dimension Region\nN East\nN West\nC Coasts East 1 West 1\n";
    // Two of the four cells of Year by Region hold a value. That is where the counts of 2 in the
    // import and export tests come from.
    std::ofstream(data_.File("plan.tab"))
        << "cube Plan Year Region\nvalue Plan 2024 East 125\nvalue Plan 2025 West 5\n";
  }
  // Joins kind and title, as in "open Select Input File". An index past the last box gives "none",
  // so a box that never appeared shows up as a failed comparison and not as a read beyond the end.
  std::string Kind(size_t i) const {
    const auto shown = hosttest::ShownDialogs();
    return i < shown.size() ? shown[i].kind + " " + shown[i].title : "none";
  }

  testsupport::ScratchFolder admin_{"gw-kd5f"}, data_{"gw-kd5f"};
  // Members are built in the order they are declared, and the server is given the admin folder's
  // path, so admin_ must stay above it.
  gwtest::Kd5Server server_{gwtest::Kd5CubeFile(), admin_.path(), "Sales server"};
  std::vector<std::string> opened_, puts_, saved_;
  // DezoMorvexDir points at the characters of install_ while a test runs, so install_ must not be
  // assigned to in between.
  std::string title_, install_ = std::string(GW_BINARY_DIR) + "/install";
  char* saved_install_ = nullptr;
  std::map<std::pair<int, int>, std::string> cells_;
};

TEST_F(Kd5MenuFilesTest, MenuProceduresCheckTheConnectionAndTheDataDirectoryFirst) {
  const char* procedures[] = {"KD5_BROWSE_CUBES@",   "KD5_OPEN_RULES@",     "KD5_CREATE_RULES@",
                              "KD5_SAVE_RULES@",     "KD5_OPEN_DIMENSION@", "KD5_IMPEXP_PROCESS@",
                              "KD5_IMPEXP_EXAMPLE@", "KD5_IMPEXP_EXPORT@",  "KD5_SECURITY@",
                              "KD5_SAVE_DIMENSION@"};
  for (const char* procedure : procedures)
    EXPECT_EQ(Call(procedure), "4193 [\"Not logged into KD5 Server\", \"KD5\"]") << procedure;
  // Logs in directly instead of through Connect, which would also set the data directory. Here the
  // directory has to stay unset so that the second check is the one that fails.
  hosttest::SetPreferenceByName("kd5_admin_dir@", admin_.path());
  ASSERT_EQ(Call("KD_LOGIN@", {S("Sales server"), S("anna"), S("apple")}), "0 1");
  for (const char* procedure : procedures) {
    // Saving a dimension words the missing directory differently from the other nine procedures.
    const std::string expected = std::string(procedure) == "KD5_SAVE_DIMENSION@"
                                     ? "4193 [\"Database directory not specified\", \"KD5\"]"
                                     : "4193 [\"Please specify KD5 Data Directory using Options "
                                       "dialog\", \"KD5\"]";
    EXPECT_EQ(Call(procedure), expected) << procedure;
  }
  EXPECT_TRUE(hosttest::ShownDialogs().empty()) << "no box before the checks pass";
}

// The browser is a builder program the host does not have: its defined error reaches the
// menu, after the cube chosen became the current one.
TEST_F(Kd5MenuFilesTest, BrowsingStartsTheBrowserProgramOrReportsItsAbsence) {
  Connect();
  // List positions count from 0, and with no local cubes present the list holds the server's
  // alone, so "1" is the second of them, Stock.
  hosttest::QueueDialogAnswer({{{"items", "1"}}, "OK"});
  EXPECT_EQ(Call("KD5_BROWSE_CUBES@"),
            "4135 [\"The application builder is not part of this system\", \"KD5Browse.mbo\"]");
  EXPECT_EQ(Kind(0), "dialog Select Cube To Browse");
  EXPECT_EQ(Call("KD5_GET_CURRENT_CUBE$"), "0 \"Sales server:Stock\"");
  for (const char* builtin :
       {"DBASE_START_AS_MACRO$", "DBASE_GET_TABLE_DATA$", "DBASE_FINISH_AS_MACRO$"})
    EXPECT_EQ(Call(builtin), "4135 [\"The data query tool is not part of this system\", \"" +
                                 std::string(builtin) + "\"]");
}

// A browse sheet laid out with Year in column A (written where it changes) and Region in
// column B along the rows, the values in column C from row 3: a value typed into a data cell
// goes to the cube at the elements of its headings.
TEST_F(Kd5MenuFilesTest, AValueTypedIntoABrowseSheetGoesToTheCube) {
  // There is no login in this test: a local cube is read and written with just the data directory
  // set.
  hosttest::SetPreferenceByName("kd5_data_dir@", data_.path());
  LocalPlan();
  // As cells: A3 is 2025, B3 is East, B4 is West and A6 is 2024. A4 is left empty on purpose, so
  // the year for row 4 has to come from above.
  cells_ = {{{0, 2}, "2025"}, {{1, 2}, "East"}, {{1, 3}, "West"}, {{0, 5}, "2024"}};
  auto pair = [](const char* key, MoxData v) { return List({S(key), v}); };
  // Rows and columns count from 0 here too. first_row 2 is the sheet's row 3, and first_col 2 with
  // total_cols 3 leaves column C as the one data column.
  const MoxData bdata =
      List({pair("cube", S("Plan")), pair("sheet", I(0)), pair("first_row", I(2)),
            pair("first_col", I(2)), pair("row_dims", List({S("Year"), S("Region")})),
            pair("row_head_cols", List({I(0), I(1)})), pair("col_dims", List({})),
            pair("col_head_rows", List({})), pair("static", List({})), pair("total_cols", I(3)),
            pair("last_splat_complete_range", S("A:C3..A:C4"))});
  // A copy goes in because bdata is still needed for the comparison below and is freed by the test
  // at the end. Just the status is checked.
  ASSERT_EQ(Call("KD5BROWSE_ADD_BROWSE_UPDATE_DATA$", {I(7), WqCopyData(bdata)}).substr(0, 2),
            "0 ");
  EXPECT_EQ(Call("KD5BROWSE_FIND_BROWSE_UPDATE_DATA$", {I(7)}),
            "0 " + hosttest::DescribeValue(bdata));
  EXPECT_EQ(Call("KD5BROWSE_FIND_BROWSE_UPDATE_DATA$", {I(8)}), "0 null");
  EXPECT_EQ(Call("KD5BROWSE_FIND_NEAREST_IN_COLUMN$", {I(2), I(4), I(0), I(0)}), "0 \"2025\"");
  EXPECT_EQ(Call("KD5BROWSE_FIND_NEAREST_IN_ROW$", {I(2), I(2), I(0), I(2)}), "0 \"East\"");
  // Where a search meets no heading at all, the answer is null and not an error.
  EXPECT_EQ(Call("KD5BROWSE_FIND_NEAREST_IN_COLUMN$", {I(1), I(1), I(0), I(1)}), "0 null");
  struct Case {
    int task, col, row;
    const char* answer;
  };
  // The first case is traced like this: column 2, row 3 is C4; B4 gives West; A4 is empty, so A3
  // gives 2025. The other three each change one thing, which is enough to be turned away with null
  // and no error.
  const Case cases[] = {
      {7, 2, 3, "0 [\"Plan\", \"2025\", \"West\"]"},  // Year from the row above
      {7, 1, 3, "0 null"},                            // a heading
      {7, 3, 3, "0 null"},                            // right of the data
      {8, 2, 3, "0 null"},                            // no browse sheet
  };
  for (const Case& c : cases)
    EXPECT_EQ(Call("KD5BROWSE_UPDATE_TABLE_VALUE$",
                   {List({I(c.task), I(c.col), I(c.row), I(0), WqMakeFloatData(7.5)})}),
              c.answer)
        << c.col << "," << c.row;
  // The accepted case replaced the 5 that the file gave this cell with 7.5. The next line checks
  // that the other stored value was left alone.
  EXPECT_EQ(Call("KD_DBR@", {S("Plan"), S("2025"), S("West")}), "0 7.5");
  EXPECT_EQ(Call("KD_DBR@", {S("Plan"), S("2024"), S("East")}), "0 125.0");
  // Replaced, then forgotten.
  Call("KD5BROWSE_ADD_BROWSE_UPDATE_DATA$", {I(7), 0});
  EXPECT_EQ(Call("KD5BROWSE_FIND_BROWSE_UPDATE_DATA$", {I(7)}), "0 null");
  WqFreeData(bdata);
}

TEST_F(Kd5MenuFilesTest, RuleWorksheetsOpenFromTheDataDirectory) {
  Connect();
  // Has to run before any rule sheet is written, since it expects the data directory to hold none.
  EXPECT_EQ(Call("KD5_OPEN_RULES@"),
            "4193 [\"There are no rule sheets available in the data directory specified\", "
            "\"KD5\"]");
  LocalPlan();
  WriteSheet(data_.File("plan.mru"), {{"[East] = 1"}});
  std::ofstream(data_.File("old.xru")) << "not a workbook";
  // Sheets ending in .mru are listed before those ending in .xru: by plain alphabet "old" would
  // come ahead of "plan". Item 0 in the answer below depends on this order.
  EXPECT_EQ(Call("KD5_GET_RULE_SHEETS$"), "0 [\"plan.mru\", \"old.xru\"]");
  hosttest::QueueDialogAnswer({{{"items", "0"}}, "OK"});
  EXPECT_EQ(Call("KD5_OPEN_RULES@"), "0 \"" + data_.File("plan.mru") + "\"");
  EXPECT_EQ(opened_, std::vector<std::string>{data_.File("plan.mru")});
  EXPECT_EQ(Kind(0), "dialog Select Rule Worksheet");
  // The first 40 characters end at the quote that opens the error's second part, so the detail
  // text is left out of the comparison.
  EXPECT_EQ(Call("KD5_OPEN_RULE_SHEET$", {S("old.xru")}).substr(0, 40),
            "4193 [\"Cannot import Excel RuleSheet\", \"");
  // A file that is absent, a name that leads out of the data directory and a name with nothing
  // before the ending all get the same error, with the name repeated as it was given.
  for (const char* name : {"none.mru", "../plan.mru", ".mru"})
    EXPECT_EQ(Call("KD5_OPEN_RULE_SHEET$", {S(name)}),
              std::string("4193 [\"Rule sheet does not exist\", \"") + name + "\"]");
  // A new rule worksheet for a cube, then the existing one again: nothing replaced.
  hosttest::QueueDialogAnswer({{{"items", "0"}}, "OK"});
  // The new sheet is named after the cube, Plan, with its capital letter, and so is a different
  // file from the plan.mru written above.
  EXPECT_EQ(Call("KD5_CREATE_RULES@"), "0 \"" + data_.File("Plan.mru") + "\"");
  EXPECT_EQ(ReadAll(data_.File("Plan.mru")).find("*BEGIN SPREADSHEETS"), 0u);
  // The cube's name becomes part of a file name, so one that contains a path is refused.
  EXPECT_EQ(Call("KD5_CREATE_RULE_SHEET$", {S("../x")}), "4193 [\"Invalid cube name\", \"../x\"]");
}

// Saving writes the sheet, then its first column as the rules file beside it; the stand-in
// keeps no rules, which it says after the files are written.
TEST_F(Kd5MenuFilesTest, SavingRulesWritesTheRulesFile) {
  Connect();
  // The rows hold two things the rules file must not contain: a note in the second column and an
  // empty row between the rules.
  WriteSheetRows(data_.File("plan.mru"), {{"[East] = 1", "note"}, {}, {"[West] = [East] * 2"}});
  title_ = data_.File("plan.mru");
  // The error arrives last, so the two checks that follow can still expect the saved sheet and the
  // finished rules file.
  EXPECT_EQ(Call("KD5_SAVE_RULES@"),
            "4193 [\"KD5 rules are not available: the OLAP stand-in keeps no rules\", \"plan\"]");
  EXPECT_EQ(saved_, std::vector<std::string>{data_.File("plan.mru")});
  EXPECT_EQ(ReadAll(data_.File("plan.kru")), "[East] = 1\n[West] = [East] * 2\n");
  title_ = data_.File("plan.ms");
  EXPECT_EQ(Call("KD5_SAVE_DLG@"), "0 1") << "another sheet saves as the sheet does";
}

TEST_F(Kd5MenuFilesTest, ADimensionRoundTripsThroughItsWorksheet) {
  Connect();
  LocalPlan();
  // The number returned counts the elements written, one line for each: East, West and Coasts.
  EXPECT_EQ(Call("CONVERT_DIM_TO_DIT$", {S("Region"), S(data_.File("r.dit"))}), "0 3");
  EXPECT_EQ(ReadAll(data_.File("r.dit")),
            "N,\"East\"\nN,\"West\"\nC,\"Coasts\",\"East\",1,\"West\",1\n");
  // Opening reads the text into the worksheet; the text goes afterwards.
  std::string text, dit;
  // The recorder refers to the test's local variables, so it may be called only while this test
  // runs. It must read the text file here, because the file is gone by the time the procedure
  // returns.
  hosttest::RegisterMoxFunction("FILTER_CSV_TO_SS@", [&](std::span<const MoxData> a) -> MoxData {
    dit = WqStrPtrFromDataPtr(a[0]);
    text = ReadAll(dit);
    // Leaves a sheet without cells at the target path, so the worksheet that is opened next does
    // exist.
    WriteSheet(WqStrPtrFromDataPtr(a[1]), {});
    return 0;
  });
  hosttest::QueueDialogAnswer({{{"items", "0"}}, "OK"});  // local dimensions: Region, Year
  // The worksheet takes its name from region.dim, not from the dimension's capitalised name.
  EXPECT_EQ(Call("KD5_OPEN_DIMENSION@"), "0 \"" + data_.File("region.mdi") + "\"");
  EXPECT_EQ(text, ReadAll(data_.File("r.dit")));
  EXPECT_FALSE(fs::exists(dit));
  EXPECT_EQ(opened_, std::vector<std::string>{data_.File("region.mdi")});
  // The worksheet as the user changed it: North added, a row without a type left out.
  WriteSheetRows(data_.File("region.mdi"), {{"N", "East"},
                                            {"N", "West"},
                                            {"N", "North"},
                                            {"x", "ignored"},
                                            {"C", "Coasts", "East", "1", "West", "1"},
                                            {"S", "Note", "20"}});
  title_ = data_.File("region.mdi");
  EXPECT_EQ(Call("KD5_SAVE_DIMENSION@"), "0 1");
  // The elements keep the order of the worksheet's rows. The row marked "x" is missing, and the
  // one marked "S" was taken as an element.
  EXPECT_EQ(Call("KD_ELEMLIST$", {S("Region")}),
            "0 [\"East\", \"West\", \"North\", \"Coasts\", \"Note\"]");
  EXPECT_EQ(Call("KD_DBR@", {S("Plan"), S("2024"), S("East")}), "0 125.0") << "the cube stays";
  // There is no local file for Product, so the name is found on the server alone and saving is
  // refused.
  title_ = data_.File("Product.mdi");  // the server's dimension only
  EXPECT_EQ(Call("KD5_SAVE_DIMENSION@"), "4193 [\"Cannot save Server Dimensions\", \"Product\"]");
  // The ending decides whether a sheet is a dimension worksheet. This error gives the whole title,
  // while the one above gives the bare name.
  title_ = data_.File("plan.ms");
  EXPECT_EQ(Call("KD5_SAVE_DIMENSION@"),
            "4193 [\"This is not a dimension worksheet\", \"" + data_.File("plan.ms") + "\"]");
}

// A new dimension opens its worksheet copied from the empty one; an existing one is opened,
// never replaced.
TEST_F(Kd5MenuFilesTest, ANewDimensionOpensAnEmptyWorksheet) {
  Connect();
  hosttest::QueueDialogAnswer({{{"dim_name", "city"}}, "OK"});
  EXPECT_EQ(Call("KD5_CREATE_DIMENSION@"), "0 \"" + data_.File("city.mdi") + "\"");
  EXPECT_EQ(Call("KD_DIMLIST@"), "0 [\"city\"]");
  EXPECT_EQ(opened_, std::vector<std::string>{data_.File("city.mdi")});
  // The start of the file shows that the empty worksheet from the install directory, set up in
  // SetUp, was really copied and not just named.
  EXPECT_EQ(ReadAll(data_.File("city.mdi")).find("*BEGIN SPREADSHEETS"), 0u);
  std::vector<std::string> files;
  for (const auto& e : fs::directory_iterator(data_.path())) files.push_back(e.path().filename());
  // A directory is listed in no fixed order, so the names are sorted first. Comparing the whole
  // list also shows that no work file stayed behind.
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"city.dim", "city.mdi"}));
  // Gives the dimension an element, so that a second creation which replaced the file would be
  // noticed at the end.
  std::ofstream(data_.File("city.dim")) << "dimension city\nN Paris\n";
  // A dimension that already exists is opened by converting its text into a sheet, a step the
  // first creation did not need.
  hosttest::RegisterMoxFunction("FILTER_CSV_TO_SS@", [&](std::span<const MoxData> a) -> MoxData {
    WriteSheet(WqStrPtrFromDataPtr(a[1]), {});
    return 0;
  });
  EXPECT_EQ(Call("KD5_CREATE_NEW_DIM$", {S("city")}), "0 \"" + data_.File("city.mdi") + "\"");
  EXPECT_EQ(ReadAll(data_.File("city.dim")), "dimension city\nN Paris\n");
}

// Import from a cube: its stored values, a record at a time into row 1 with a recalculation
// after each, through a work file made exclusively with mode 0600 and removed afterwards.
TEST_F(Kd5MenuFilesTest, ImportingACubePutsEachRecordIntoRowOne) {
  Connect();
  LocalPlan();
  // Recording is how the test learns the work file's name, which no result gives away.
  hosttest::SetMoxCallRecording(true);
  std::string work;
  mode_t mode = 0;
  // Takes the place of the fixture's recorder, so it has to note "recalc" itself. A recalculation
  // happens in the middle of the import, when the work file should still be there to examine.
  hosttest::RegisterMoxFunction("SS_RECALC@", [&](std::span<const MoxData>) -> MoxData {
    puts_.push_back("recalc");
    for (const auto& call : hosttest::RecordedMoxCalls())
      if (call.name == "KD_PROCESS_QUERY_TO_FILE$") work = Text(call.args.at(1));
    struct stat st {};
    // The mode starts at 0 and changes only if the file was found, so a work file that was never
    // seen fails the check for 0600.
    if (!work.empty() && ::stat(work.c_str(), &st) == 0) mode = st.st_mode & 0777;
    return 0;
  });
  // The first box asks for the kind of source and is answered by its button; the second picks the
  // cube.
  hosttest::QueueDialogAnswer({{}, "cube"});
  hosttest::QueueDialogAnswer({{{"items", "0"}}, "OK"});  // Plan, then the server's cubes
  EXPECT_EQ(Call("KD5_IMPEXP_PROCESS@"), "0 2");
  // Year elements are texts in the cube, yet "2024" reaches the sheet as a number because it looks
  // like one. The export test shows the same element in quotes.
  EXPECT_EQ(puts_, (std::vector<std::string>{"A1=2024", "B1=\"East\"", "C1=125", "recalc",
                                             "A1=2025", "B1=\"West\"", "C1=5", "recalc"}));
  // Compares the length only: the name must have as many characters as five placeholders plus the
  // ending.
  EXPECT_EQ(fs::path(work).filename().string().size(), std::string("%%%%%.qry").size()) << work;
  EXPECT_EQ(fs::path(work).extension(), ".qry");
  EXPECT_EQ(mode, 0600u);
  EXPECT_FALSE(fs::exists(work));
  // The example takes the first record only.
  puts_.clear();
  // The earlier answers are used up, so both boxes need new ones.
  hosttest::QueueDialogAnswer({{}, "cube"});
  hosttest::QueueDialogAnswer({{{"items", "0"}}, "OK"});
  EXPECT_EQ(Call("KD5_IMPEXP_EXAMPLE@"), "0 1");
  EXPECT_EQ(puts_, (std::vector<std::string>{"A1=2024", "B1=\"East\"", "C1=125", "recalc"}));
}

TEST_F(Kd5MenuFilesTest, ImportingAFileOrADataDocument) {
  Connect();
  // The blank line in the middle gives no record, so the count is 2 although the file has three
  // lines. The records differ in length: the first fills A1 and B1, the second A1 to C1.
  std::ofstream(data_.File("in.csv")) << "\"East\",3\n\n\"West\",4.5,x\n";
  hosttest::QueueDialogAnswer({{}, "file"});
  hosttest::QueueDialogAnswer({{{"name", data_.File("in.csv")}}, "open"});
  EXPECT_EQ(Call("KD5_IMPEXP_PROCESS@"), "0 2");
  EXPECT_EQ(puts_, (std::vector<std::string>{"A1=\"East\"", "B1=3", "recalc", "A1=\"West\"",
                                             "B1=4.5", "C1=\"x\"", "recalc"}));
  // Box 0 is the choice of source, which makes the file chooser box 1.
  EXPECT_EQ(Kind(1), "open Select Input File");
  EXPECT_EQ(Call("KD5_IMPORT_FILE_DATA$", {S(data_.File("none.csv")), I(0), 0}),
            "4193 [\"Cannot read the input file\", \"" + data_.File("none.csv") + "\"]");
  // A data document needs the data query tool, which is absent: its error, no work file left.
  hosttest::SetMoxCallRecording(true);
  std::ofstream(data_.File("orders.mq")) << "data";
  hosttest::QueueDialogAnswer({{}, "database"});
  hosttest::QueueDialogAnswer({{{"name", data_.File("orders.mq")}}, "open"});
  EXPECT_EQ(Call("KD5_IMPEXP_PROCESS@"),
            "4135 [\"The data query tool is not part of this system\", "
            "\"DBASE_START_AS_MACRO$\"]");
  std::string work;
  // The last deletion recorded names the work file. Without any deletion the name would stay empty
  // and the check on the ending would fail, which matters because the check after it would accept
  // an empty name.
  for (const auto& call : hosttest::RecordedMoxCalls())
    if (call.name == "DELETE_FILE@") work = Text(call.args.at(0));
  EXPECT_EQ(fs::path(work).extension(), ".dat");
  EXPECT_FALSE(fs::exists(work));
}

TEST_F(Kd5MenuFilesTest, ExportingACubeAsksBeforeReplacingAFile) {
  Connect();
  LocalPlan();
  const std::string out = data_.File("out.csv");
  hosttest::QueueDialogAnswer({{{"items", "0"}}, "OK"});
  hosttest::QueueDialogAnswer({{{"name", out}}, "open"});
  EXPECT_EQ(Call("KD5_IMPEXP_EXPORT@"), "0 2");
  // Element names are quoted even when they look like numbers, and the values stay bare.
  EXPECT_EQ(ReadAll(out), "\"2024\",\"East\",125\n\"2025\",\"West\",5\n");
  // Puts other contents into the file, so that an export which went ahead in spite of the "no"
  // would be visible.
  std::ofstream(out) << "keep\n";
  hosttest::ClearShownDialogs();
  hosttest::QueueDialogAnswer({{{"items", "0"}}, "OK"});
  hosttest::QueueDialogAnswer({{{"name", out}}, "open"});
  hosttest::QueueDialogAnswer({{}, "no"});
  // Declining is not an error: the status is 0 and the count of records written is 0 as well.
  EXPECT_EQ(Call("KD5_IMPEXP_EXPORT@"), "0 0");
  EXPECT_EQ(ReadAll(out), "keep\n");
  EXPECT_EQ(Kind(1), "open Select Output File");
  // Just the kind of box is compared, since its title is not what this test is about.
  EXPECT_EQ(Kind(2).substr(0, 5), "yesno");
}

// The options' Browse... buttons choose a folder in the open dialog and show the box again.
TEST_F(Kd5MenuFilesTest, BrowseButtonsChooseADirectory) {
  testsupport::ScratchFolder other("gw-kd5f");
  std::ofstream(other.File("kd5.adm")) << "\"x\" 1\n";
  // The five answers follow the boxes in turn: options, chooser, options again, chooser again,
  // options for the last time. The choosers are therefore boxes 1 and 3 in the checks below.
  hosttest::QueueDialogAnswer({{}, "adm_browse"});
  hosttest::QueueDialogAnswer({{{"name", other.File("kd5.adm")}}, "open"});
  hosttest::QueueDialogAnswer({{}, "kd5_browse"});
  hosttest::QueueDialogAnswer({{}, ""});  // the chooser cancelled: the field stays
  hosttest::QueueDialogAnswer({{{"kd5_dir", "/home/kd5"}}, "OK"});
  EXPECT_EQ(Call("KD5_OPTIONS_DLG@"), "0 1");
  // A file was picked, but the folder that holds it is what gets stored, without a slash at the
  // end.
  EXPECT_EQ(Call("KD5_ADMIN_DIR@"), "0 \"" + other.path() + "\"");
  EXPECT_EQ(Call("KD5_HOME_DIR@"), "0 \"/home/kd5\"");
  EXPECT_EQ(Kind(1), "open Select KD5 Admin File Directory");
  EXPECT_EQ(Kind(3), "open Select KD5 Home Directory");
  struct Case {
    std::string name, answer;
  };
  // The failing case has to stay last, because the check after the loop expects the most recent
  // box to be an error.
  const Case cases[] = {
      {".", "0 \"" + other.path() + "\""},                 // the folder shown
      {other.path() + "/", "0 \"" + other.path() + "\""},  // a folder typed
      {"/nowhere/at/all", "0 null"},                       // neither: said in a box
  };
  for (const Case& c : cases) {
    hosttest::QueueDialogAnswer({{{"name", c.name}}, "open"});
    EXPECT_EQ(Call("FETCH_DIR$", {S(other.path()), S("kd_data.d"), 0, S("*.tab")}), c.answer)
        << c.name;
  }
  EXPECT_EQ(hosttest::ShownDialogs().back().kind, "error");
}

TEST_F(Kd5MenuFilesTest, SecurityReservesReleasesAndLocks) {
  Connect();
  struct Case {
    std::vector<std::pair<std::string, std::string>> values;
    const char *answer, *message;
  };
  // The cases build on each other and must stay in this order. Releasing Sales works once because
  // the case before reserved it, and fails the second time because nothing is held any more. The
  // last case names an element without its dimension.
  const Case cases[] = {
      {{{"operation", "0"}, {"res_cube", "Sales server:Sales"}}, "0 1", "Operation Successful"},
      {{{"operation", "1"}, {"rel_cube", "Sales server:Sales"}}, "0 1", "Operation Successful"},
      {{{"operation", "1"}, {"rel_cube", "Sales server:Sales"}}, "0 0", "Operation not Successful"},
      {{{"operation", "2"}, {"dim_name", "Sales server:Region"}, {"lock_elem", "East"}},
       "0 1",
       "Operation Successful"},
      {{{"operation", "0"}, {"res_elem", "East"}}, "0 0", "Operation not Successful"},
  };
  for (const Case& c : cases) {
    hosttest::ClearShownDialogs();
    hosttest::QueueDialogAnswer({c.values, "OK"});
    // The second value labels a failure, so a case needs at least two values.
    EXPECT_EQ(Call("KD5_SECURITY@"), c.answer) << c.values[1].second;
    const auto shown = hosttest::ShownDialogs();
    // One box is the security dialog and the other reports the outcome. The count is asserted
    // because the next line reads the second box.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].texts.at(0), c.message);
  }
}

TEST_F(Kd5MenuFilesTest, TheSubsetEditorsTexts) {
  hosttest::SetPreferenceByName("kd5_data_dir@", data_.path());
  LocalPlan();
  // A subset is a list of three: its name, its elements, and a single element, with 0 for what is
  // absent. The wrapper takes over the subset it is given, so values used more than once are
  // passed as copies.
  auto dimInfo = [](MoxData subset) { return List({S("Region"), 0, subset, 0}); };
  const MoxData named = List({S("Coasts"), List({S("East"), S("West")}), 0});
  const MoxData unnamed = List({0, List({S("East"), S("West")}), 0});
  const MoxData single = List({0, 0, S("West")});
  // The three calls show which part wins: the name if there is one, then the elements joined by
  // commas, then the single element.
  EXPECT_EQ(Call("KD5UI_GET_ELEMSTRING$", {dimInfo(WqCopyData(named)), I(0)}), "0 \"Coasts\"");
  EXPECT_EQ(Call("KD5UI_GET_ELEMSTRING$", {dimInfo(WqCopyData(unnamed)), I(0)}), "0 \"East,West\"");
  EXPECT_EQ(Call("KD5UI_GET_ELEMSTRING$", {dimInfo(WqCopyData(single)), I(1)}), "0 \"West\"");
  // The same subset gives "Coasts" above and "East" here: this procedure looks past the name to
  // the first of the elements.
  EXPECT_EQ(Call("KD5UI_GET_ELEMENT_STRING$", {dimInfo(WqCopyData(named))}), "0 \"East\"");
  EXPECT_EQ(Call("KD5UI_GET_SUBSET_STRING$", {dimInfo(List({S("ALL"), 0, 0}))}), "0 \"ALL\"");
  // These three belong to the test because copies were passed throughout. The "ALL" list was
  // handed over directly and is not freed here.
  WqFreeData(named);
  WqFreeData(unnamed);
  WqFreeData(single);
}

// The module's directory is exactly the menu's 129 names.
TEST(Kd5MenuDirectory, HoldsExactlyTheMenusNames) {
  // A procedure added to the menu or taken out of it must be changed here too, along with the
  // number checked at the end.
  static const char* const kNames[] = {"KD5_T_PICK@",
                                       "KD5_BROWSE_CUBES@",
                                       "KD5_GET_CUBE_LIST$",
                                       "KD5_GET_CURRENT_CUBE$",
                                       "KD5_SET_CURRENT_CUBE$",
                                       "KD5_CREATE_CUBE@",
                                       "KD5_CREATE_NEW_CUBE$",
                                       "KD5_GET_ALL_DIMENSION_NAMES$",
                                       "SPLIT_DATADIR$",
                                       "KD5_GET_ALL_CUBE_NAMES$",
                                       "KD5_SAVE_CUBES@",
                                       "KD5_CLEAR_CUBES@",
                                       "KD5_OPEN_DIMENSION@",
                                       "KD5_D_PICK@",
                                       "KD5_OPEN_DIM$",
                                       "CONVERT_DIM_TO_DIT$",
                                       "KD5_GET_CONS_ELEMS$",
                                       "KD5_GET_CONS_ELEM_WT$",
                                       "KD5_CREATE_DIMENSION@",
                                       "KD5_CREATE_NEW_DIM$",
                                       "KD5_SAVE_DIMENSION@",
                                       "KD5_OPEN_RULES@",
                                       "KD5_GET_RULE_SHEETS$",
                                       "KD5_OPEN_RULE_SHEET$",
                                       "KD5_SAVE_RULES@",
                                       "KD5_EDIT_FORMULA_DLG@",
                                       "KD5_RULES_FORMULA$",
                                       "KD5_RULES_FORMULA_DB_REF$",
                                       "KD5_RULES_FORMULA_CUBE_REF$",
                                       "KD5_FORMULA_DB_SEND@",
                                       "KD5_FORM_DB_SEND_CALLBACK$",
                                       "KD5_FORM_SEL_CUBE$",
                                       "KD5_FORM_CUBE_NAME$",
                                       "KD5_GET_DIM_LIST$",
                                       "KD5_PICK_ELEMENT@",
                                       "KD5_INSERT_VALUE_INTO_CELL$",
                                       "KD5_PICK_CUBE@",
                                       "KD5_PICK_DIMENSION@",
                                       "KD5_CONNECT@",
                                       "KD5_DISCONNECT@",
                                       "KD5_LOGIN_DLG@",
                                       "KD5_OPTIONS_DLG@",
                                       "KD5_IMPEXP_PROCESS@",
                                       "KD5_IMPEXP_EXAMPLE@",
                                       "KD5_IMPORT_CUBE_DATA$",
                                       "KD5_IMPORT_DATABASE_DATA$",
                                       "KD5_IMPORT_CUBE$",
                                       "KD5_IMPORT_DATABASE$",
                                       "KD5_IMPORT_FILE_DATA$",
                                       "KD5_DUMP_VAL_INTO_ROW1$",
                                       "KD5_STRIP_DBLQUOTES$",
                                       "KD5_SPLIT_LINE_INTO_TOKENS$",
                                       "KD5_IMPEXP_EXPORT@",
                                       "KD5_GET_FILENAME$",
                                       "KD5_CHECK_OVERWRITE$",
                                       "KD5_GET_SERVER_CUBE_LIST$",
                                       "KD5_GET_SERVER_DIM_LIST$",
                                       "KD5_CREATE_RULES@",
                                       "KD5_INSERT_CUBE_NAME$",
                                       "KD5_INSERT_DIMENSION_NAME$",
                                       "KD5_INSERT_ELEMENT_NAME$",
                                       "KD5_SAVE_SERVER_CUBES@",
                                       "KD5_SECURITY@",
                                       "KD5_RESERVE_CUBE$",
                                       "KD5_RELEASE_CUBE$",
                                       "KD5_LOCK_CUBE$",
                                       "KD5_RESERVE_ELEMENT$",
                                       "KD5_RELEASE_ELEMENT$",
                                       "KD5_LOCK_ELEMENT$",
                                       "KD5_CHANGE_PASSWORD@",
                                       "KD5_FORMULA_NAMES@",
                                       "KD5_FORM_DIMENSION_NAME$",
                                       "KD5_FORM_ELEMENT_NAME$",
                                       "KD5_FORMULA_CELL_REF@",
                                       "KD5_FORM_CELL_REF_CALLBK$",
                                       "KD5_CREATE_RULE_SHEET$",
                                       "KD5_FORM_SELECT_CUBE_CALLBACK$",
                                       "KD5_ADMIN_DIR@",
                                       "KD5_SET_ADMIN_DIR@",
                                       "KD5_DATA_DIR@",
                                       "KD5_SET_DATA_DIR@",
                                       "KD5_HOME_DIR@",
                                       "KD5_SET_HOME_DIR@",
                                       "KD5_FORMULA_DB_REF@",
                                       "KD5_TRY_REF_TO_CUBE$",
                                       "KD5_SAVE_DLG@",
                                       "FIX_SERVER_STRINGS$",
                                       "KD5_GET_CUBE_INFO$",
                                       "KD5_GET_DEFAULT_CUBE_VIEW$",
                                       "KD5_GET_DEFAULT_CUBE_LAYOUT$",
                                       "KD5_SET_CUBE_INFO$",
                                       "KD5_GET_DIM_INFO$",
                                       "KD5_SET_DIM_INFO$",
                                       "KD5_GET_QUERY_INFO$",
                                       "KD5_SET_QUERY_INFO$",
                                       "KD5_EDIT_SUBSET$",
                                       "FETCH_DIR$",
                                       "FETCH_PLAID_CALLBACK$",
                                       "FETCH_RESIZE_CALLBACK$",
                                       "FETCH_FILESEL_CALLBACK$",
                                       "FETCH_OPEN_FILE_CALLBACK$",
                                       "FETCH_DBLCLICK_CALLBACK$",
                                       "KD5_E_PICK@",
                                       "KD5_SUBSET_DLG$",
                                       "KD5_QUERY_DLG$",
                                       "KD5_GET_SUBSET_NAME_AND_ELEMS$",
                                       "KD5_NEW_PASSWD$",
                                       "KD5_FORMULA_DBL_CLICK$",
                                       "KD5BROWSE_FIND_BROWSE_UPDATE_DATA$",
                                       "KD5BROWSE_ADD_BROWSE_UPDATE_DATA$",
                                       "KD5BROWSE_UPDATE_TABLE_VALUE$",
                                       "KD5BROWSE_FIND_NEAREST_IN_COLUMN$",
                                       "KD5BROWSE_FIND_NEAREST_IN_ROW$",
                                       "KD5BROWSE_DO_DOUBLE_CLICK$",
                                       "KD5_ADD_TO_SS_TASKLIST$",
                                       "KD5_GET_SS_TASK$",
                                       "KD5_REMOVE_SS_TASK$",
                                       "KD5_END_ALL_SS_TASKS$",
                                       "KD5UI_CALC_TEXTWIDTH$",
                                       "KD5UI_GET_ELEMENT_STRING$",
                                       "KD5UI_GET_SUBSET_STRING$",
                                       "KD5UI_GET_ELEMSTRING$",
                                       "KD5_FORMULA_LOAD_CELL$",
                                       "KD5_GET_VALUE_FROM_ARG$",
                                       "KD5_REMOVE_SERVER_NAME",
                                       "KD5_REMOVE_TABLE_OR_DIMENSION_NAME",
                                       "KD5_RESTART_GATEWAY$",
                                       "READ_1_LINE_FROM_ASCII_FILE$",
                                       "KD5_CHOOSE_SERVER_FOR_PASSWD_CHANGE$"};
  std::vector<std::string> part(std::begin(kNames), std::end(kNames)), held;
  for (const MoxFunctionRec* f : gwtest::Functions(&MOX_BIN_kd5menu)) held.push_back(f->name);
  // Both sides are sorted because the order within the directory is not being tested. Comparing
  // the full lists finds a name that is missing, added or present twice.
  std::sort(part.begin(), part.end());
  std::sort(held.begin(), held.end());
  // Checks the list above against its stated length, so a name dropped from both the list and the
  // module does not go unnoticed.
  EXPECT_EQ(part.size(), 129u);
  EXPECT_EQ(held, part);
}

}  // namespace
