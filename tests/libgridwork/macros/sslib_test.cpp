// The spreadsheet macro library as the interpreter runs it, against a
// recording stand-in of the sheet's command entry and macro utility: which
// command each procedure sends with which arguments (the command table,
// the logical keys, the fixed arguments of the variants), what the written
// bodies raise and give, and the module's directory and record types.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "../../support/mox_call_text.h"
#include "../../support/mox_image_checker.h"
#include "host/interpreter.h"
#include "host/shlib.h"
#include "host/suite_libs.h"
#include "host/tasks.h"
#include "host/testing/dialogs_testing.h"
#include "host/testing/interpreter_testing.h"
#include "host/testing/macro_testing.h"
#include "host/testing/prefs_testing.h"
#include "macros/mox_install.h"

namespace {

// What the stand-in saw: each call's array told by hosttest::DescribeValue,
// and a scripted answer per command code (null for the rest).
std::vector<std::string> gSheetCalls;
std::vector<std::string> gUtilityCalls;
// Holds functions instead of values, so a command sent twice gets a newly built reply each time.
std::map<int32_t, std::function<MoxData()>> gAnswers;

// The library reaches this through a plain C function pointer, which can carry no state of its
// own; hence the globals. The command code is in slot 2 of the array, after the instance and the
// calling sheet: "[null, 0, 1248, [120]]" looks up 1248.
extern "C" MoxData RecordingSheetCall(MoxData args) {
  gSheetCalls.push_back(hosttest::DescribeValue(args));
  const int32_t code = WqIntFromArray(args, 2);
  auto it = gAnswers.find(code);
  return it == gAnswers.end() ? 0 : it->second();
}

// The fixed 7 lets a test see that a procedure hands the utility's result on unchanged, as "0 7".
extern "C" MoxData RecordingUtility(MoxData args) {
  gUtilityCalls.push_back(hosttest::DescribeValue(args));
  return WqMakeIntData(7);
}

// The pair of nulls ends the table and must stay last. The names are those the library asks the
// spreadsheet module for, so they have to match exactly.
const WqShlibFunc kStandIn[] = {{"MoxbSSCall", reinterpret_cast<void*>(&RecordingSheetCall)},
                                {"ssXUtil", reinterpret_cast<void*>(&RecordingUtility)},
                                {nullptr, nullptr}};

class SslibTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hosttest::ResetInterpreter();
    ASSERT_EQ(SSMoxInstall(), 0);
    WqSetModuleExports(WQ_APP_SPREADSHEET, kStandIn);
    // The records are cleared after the installation, so a test starts from empty lists whatever
    // was sent before. Clearing gAnswers also drops functions that an earlier test left there.
    gSheetCalls.clear();
    gUtilityCalls.clear();
    gAnswers.clear();
  }
  void TearDown() override {
    WqSetModuleExports(WQ_APP_SPREADSHEET, nullptr);
    hosttest::ResetInterpreter();
  }

  // The command arrays sent by one call: the instance, the calling sheet
  // (0 here: no sheet), the code and the arguments.
  static std::vector<std::string> Sent(const char* name, const std::vector<MoxData>& args = {}) {
    // Empties the record first, so the result holds what this one call sent, and anything recorded
    // earlier is lost to the test. The utility's record is left alone. A call that raises an error
    // fails the check on "0 " but still returns what it had sent by then.
    gSheetCalls.clear();
    const std::string result = gwtest::CallByNameText(name, args);
    EXPECT_EQ(result.substr(0, 2), "0 ") << name << ": " << result;
    return gSheetCalls;
  }
};

// Measures up to the first null byte, so a text with one inside would be cut there.
MoxData Text(const char* s) { return WqMakeStrData(static_cast<int32_t>(std::strlen(s)), s); }

// One call and the one command array it sends.
struct Case {
  // The procedure's name as a macro would call it; the tables here write it in lower case.
  const char* procedure;
  std::vector<std::string> args;  // texts passed as text arguments
  // The expected array in the form DescribeValue gives: texts in quotes, numbers bare, unset slots
  // as null.
  const char* sent;
};

TEST_F(SslibTest, CommandProceduresPackTheirArgumentsAsTheCommandReadsThem) {
  // The quotes tell where a value comes from: in ss_insert_rows@ the "2" is the caller's text
  // passed through, while the bare 0 after it is supplied by the library. That number is what
  // separates the variants: 0 for rows, 1 for columns, 2 for sheets. A second argument to
  // ss_search@ changes the command itself, from 1127 to 1128. ss_proj_table2@ also reorders: given
  // B1, B2, C1 and the range, it sends 29, the range, B1, C1, B2.
  const Case kCases[] = {
      {"ss_zoom_120@", {}, "[null, 0, 1248, [120]]"},
      {"ss_zoom_100@", {}, "[null, 0, 1248, [100]]"},
      {"ss_special_enter_key@", {}, "[null, 0, 1049, [47, -1]]"},
      {"ss_enter_key@", {}, "[null, 0, 1049, [47]]"},
      {"ss_select_down@", {}, "[null, 0, 1049, [3403]]"},
      {"ss_undo@", {}, "[null, 0, 1049, [82]]"},
      {"ss_insert_rows@", {"A:A3", "2"}, "[null, 0, 1141, \"A:A3\", \"2\", 0, null]"},
      {"ss_insert_cols@", {"A:C1", "1"}, "[null, 0, 1141, \"A:C1\", \"1\", 1, null]"},
      {"ss_insert_sheets@", {"B:A1", "1"}, "[null, 0, 1141, \"B:A1\", \"1\", 2, null]"},
      {"ss_delete_sheets@", {"B:A1", "1"}, "[null, 0, 1142, \"B:A1\", \"1\", 2]"},
      {"ss_move_cells_right@",
       {"A:A1..A:B2", "1"},
       "[null, 0, 1276, \"A:A1..A:B2\", \"1\", 1, null]"},
      {"ss_move_cells_up@", {"A:A1", "1"}, "[null, 0, 1277, \"A:A1\", \"1\", 0]"},
      {"ss_grid_lines_off@", {}, "[null, 0, 1136, [0]]"},
      {"ss_grid_lines_on@", {}, "[null, 0, 1136, [1]]"},
      {"ss_set_grid_lines@", {}, "[null, 0, 1136, [2]]"},
      {"ss_search@", {"Total", "1"}, "[null, 0, 1128, [\"Total\"]]"},
      {"ss_search@", {"Total"}, "[null, 0, 1127, [\"Total\"]]"},
      {"ss_set_local_cr_callback@", {"my_hook@"}, "[null, 0, 1042, [4, -1, \"my_hook@\", null]]"},
      {"ss_set_margins@", {"1"}, "[null, 0, 1093, \"1\"]"},
      {"ss_get_margins@", {}, "[null, 0, 1094]"},
      {"ss_col_num@", {"AB"}, "[null, 0, 1267, 1, \"AB\"]"},
      {"ss_make_error_data@", {}, "[null, 0, 1267, 21]"},
      {"ss_global_nums_currency_2@", {}, "[null, 0, 1023, [5, 2]]"},
      {"ss_global_nums_all@", {}, "[null, 0, 1023, [1, 99]]"},
      {"ss_globals_center@", {}, "[null, 0, 1023, [null, null, null, 3]]"},
      {"ss_new_sheet@", {}, "[null, 0, 1252]"},
      {"ss_preview_next_page@", {}, "[null, 0, 1257, [4]]"},
      {"ss_proj_table2@",
       {"A:B1", "A:B2", "A:C1", "A:A1..A:D9"},
       "[null, 0, 1119, [29, \"A:A1..A:D9\", \"A:B1\", \"A:C1\", \"A:B2\"]]"},
      {"ss_spell_updt_cur_cell$", {"word", "A:A1"}, "[null, 0, 1314, [3, \"A:A1\", \"word\"]]"},
      {"ss_html_find_tag_",
       {"page.html", "<!--x-->"},
       "[null, 0, 1318, 1, [\"page.html\", \"<!--x-->\"]]"},
      {"ss_get_cell_value@", {"1", "2", "0"}, "[null, 0, 1000, [\"1\", \"2\", \"0\"], 1]"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.procedure);
    std::vector<MoxData> args;
    // Values are made anew for each case, and all are texts, so a procedure must pass on what it
    // gets without needing a number.
    for (const std::string& a : c.args) args.push_back(Text(a.c_str()));
    // The whole list is compared, so a procedure that sent a second command would fail as well.
    EXPECT_EQ(Sent(c.procedure, args), std::vector<std::string>{c.sent});
  }
}

TEST_F(SslibTest, DocumentHooksKeepTheNameAndTellTheSheetDocumentWide) {
  // Compare ss_set_local_cr_callback@ in the table above, which sends -1 in the second place and
  // null in the last; the document-wide form has 0 in both.
  EXPECT_EQ(Sent("ss_set_cr_callback@", {Text("on_enter@")}),
            std::vector<std::string>{"[null, 0, 1042, [4, 0, \"on_enter@\", 0]]"});
  EXPECT_EQ(gwtest::CallByNameText("ss_get_cr_callback@", {}), "0 \"on_enter@\"");
  // Taking a hook away is the same command 1042 with null for the name. The leading number tells
  // the hooks apart: 2 for the double click, 4 for the one above.
  EXPECT_EQ(Sent("ss_unset_dbl_click_callback@"),
            std::vector<std::string>{"[null, 0, 1042, [2, 0, null, 0]]"});
}

TEST_F(SslibTest, TheWindowlessUtilityGetsTheOperationAndTheInstance) {
  // Each pair is a procedure and the array it must hand to the utility: its own operation number,
  // then the instance 12 that the test passes in.
  const std::pair<const char*, const char*> kCases[] = {{"ssx_destroy$", "[2, 12]"},
                                                        {"ssx_write_buffer$", "[9, 12]"},
                                                        {"ssx_set_task_info$", "[5, 12]"},
                                                        {"ssx_get_obj_list$", "[7, 12]"}};
  for (const auto& [name, sent] : kCases) {
    gUtilityCalls.clear();
    EXPECT_EQ(gwtest::CallByNameText(name, {WqMakeIntData(12)}), "0 7") << name;
    EXPECT_EQ(gUtilityCalls, std::vector<std::string>{sent}) << name;
  }
  gUtilityCalls.clear();
  // Reading takes a third element, the buffer, which is passed through as it was given.
  EXPECT_EQ(gwtest::CallByNameText("ssx_read_buffer$", {WqMakeIntData(12), Text("buf")}), "0 7");
  EXPECT_EQ(gUtilityCalls, std::vector<std::string>{"[10, 12, \"buf\"]"});
  // An instance's commands go to it, through the task that holds it.
  const std::string self = gwtest::CallByNameText("task_id@", {}).substr(2);
  // With an instance, slot 0 holds 12 and slot 1 the task's own id, taken from the "0 <id>" text
  // by dropping its first two characters. The plain procedure below sends the same 1120 with null
  // and 0 there.
  EXPECT_EQ(Sent("ssx_semi_save_", {WqMakeIntData(12)}),
            std::vector<std::string>{"[12, " + self + ", 1120]"});
  EXPECT_EQ(Sent("ss_semi_save$"), std::vector<std::string>{"[null, 0, 1120]"});
}

TEST_F(SslibTest, PrintRangeIsNotImplemented) {
  // The error is raised before anything reaches the sheet, which the empty record confirms.
  EXPECT_EQ(gwtest::CallByNameText("ss_print_range@", {Text("A:A1")}),
            "4135 [\"not implemented\", \"\"]");
  EXPECT_TRUE(gSheetCalls.empty());
}

TEST_F(SslibTest, APutCellOnAProtectedCellNeedsForce) {
  // Scripts the reply [1, 0] to the question 1028, on which the library treats the cell as
  // protected.
  gAnswers[1028] = [] { return WqAddIntToArray(WqAddIntToArray(0, 0, 1), 1, 0); };
  EXPECT_EQ(gwtest::CallByNameText("ss_put_cell@", {Text("A:B2"), Text("5")}),
            "4135 [\"A:B2 is protected\", \"Cell address\"]");
  // The question is the one command sent: the entry itself, 1036, must not follow once the cell
  // turns out to be protected.
  EXPECT_EQ(gSheetCalls, std::vector<std::string>{"[null, 0, 1028, [\"A:B2\", 0]]"});
  // With the third argument set, the library does not ask at all; 1036 goes out at once, although
  // the scripted reply still says protected.
  EXPECT_EQ(Sent("ss_put_cell@", {Text("A:B2"), Text("5"), WqMakeIntData(1)}),
            std::vector<std::string>{"[null, 0, 1036, [\"A:B2\", \"5\", 1, 1]]"});
}

// The sheet's undo kinds 0 to 32, and the old numbering 322 to 354, give
// the texts in one order; anything else is plain "Undo".
TEST_F(SslibTest, UndoTypeNamesTheSheetsUndoKind) {
  // The old numbers are the new ones plus 322: 330 - 322 = 8 gives the row insert and 354 - 322 =
  // 32 the last text. 33 and -1 lie just outside the new range and must not index past the texts.
  const std::pair<int32_t, const char*> kCases[] = {{0, "Undo"},
                                                    {1, "Undo Cell Edit"},
                                                    {8, "Undo Row Insert"},
                                                    {10, "Undo Paste"},
                                                    {32, "Undo Cells Delete"},
                                                    {322, "Undo"},
                                                    {330, "Undo Row Insert"},
                                                    {354, "Undo Cells Delete"},
                                                    {33, "Undo"},
                                                    {-1, "Undo"}};
  for (const auto& [undoKind, text] : kCases) {
    // A plain copy, as not every compiler lets a lambda capture a structured binding. It is
    // captured by value because the function stays in gAnswers after this pass of the loop.
    const int32_t kind = undoKind;
    gAnswers[1181] = [kind] { return WqMakeIntData(kind); };
    EXPECT_EQ(gwtest::CallByNameText("ss_undo_type@", {}), std::string("0 \"") + text + "\"")
        << kind;
  }
}

TEST_F(SslibTest, LibraryMessages) {
  // The range is missing here, and the name that was given comes back as the second element of the
  // error.
  EXPECT_EQ(gwtest::CallByNameText("ss_create_named_range@", {Text("total")}),
            "4135 [\"range to create not specified\", \"total\"]");
  // A blank in the name is enough for a refusal, even with a good range.
  EXPECT_EQ(gwtest::CallByNameText("ss_create_named_range@", {Text("a b"), Text("A:A1")}),
            "4135 [\"Name 'a b' is not a valid range name\", \"\"]");
  // A reply with -1 in the first slot makes the library raise the invalid date, quoting the
  // caller's text.
  gAnswers[1047] = [] { return WqAddIntToArray(WqAddIntToArray(0, 0, -1), 1, 0); };
  EXPECT_EQ(gwtest::CallByNameText("ss_date_value@", {Text("31/31/31")}),
            "4135 [\"31/31/31 Invalid Date String\", \"\"]");
  // The sheet's settings come back as 16 slots with nothing filled in, so there is no earlier
  // label for the search to go on with.
  gAnswers[1025] = [] { return WqMakeArray(16); };
  EXPECT_EQ(gwtest::CallByNameText("ss_search_next@", {}),
            "4135 [\"! No label specified to search for\", \"\"]");
  EXPECT_EQ(gwtest::CallByNameText("ss_insert_clipart@", {}), "4135 [\"Invalid graphic\", \"\"]");
}

TEST_F(SslibTest, ExportsAskForTheFormatLetters) {
  std::vector<std::string> asked;
  // Stands in for the exporter, so no file is read or written: "in.ms" need not exist. The third
  // argument is always read and so must be passed; a fourth that was left out is told as "null",
  // the same as one passed as null.
  hosttest::RegisterMoxFunction("SS_EXPORT_EXEC$", [&asked](std::span<const MoxData> args) {
    asked.push_back(hosttest::DescribeValue(args[2]) + " " +
                    (args.size() > 3 ? hosttest::DescribeValue(args[3]) : "null"));
    return WqMakeIntData(1);
  });
  for (const char* f : {"filter_ss_to_xls@", "filter_ss_to_xls5@", "filter_ss_to_ascii_col@",
                        "filter_ss_to_csv@", "filter_ss_to_ss2@"})
    EXPECT_EQ(gwtest::CallByNameText(f, {Text("in.ms"), Text("out")}), "0 1") << f;
  // One entry per procedure in the order of the loop. Just the column form of the ASCII export
  // passes a fourth argument, "C", next to its letter "A".
  EXPECT_EQ(asked, (std::vector<std::string>{"\"x4\" null", "\"x5\" null", "\"A\" \"C\"",
                                             "\"V\" null", "\"r2\" null"}));
}

TEST_F(SslibTest, MenuTextsAndOldRevisionMaps) {
  // The menu text follows the reply to 1211: null gives "Paste Values Only", while an array with a
  // range gives "Paste Special...".
  gAnswers[1211] = [] { return 0; };
  EXPECT_EQ(gwtest::CallByNameText("ss_paste_type@", {}), "0 \"Paste Values Only\"");
  gAnswers[1211] = [] { return WqAddStrToArray(0, 0, "A:A1..A:B2"); };
  EXPECT_EQ(gwtest::CallByNameText("ss_paste_type@", {}), "0 \"Paste Special...\"");
  // The list counts from 0, so 1 picks "Bookman"; the last argument, "Helvetica", is not used
  // because the index is within the list.
  EXPECT_EQ(gwtest::CallByNameText("ss_get_rev2to3_value_",
                                   {WqAddStrToArray(WqAddStrToArray(0, 0, "Times"), 1, "Bookman"),
                                    WqMakeIntData(1), Text("Helvetica")}),
            "0 \"Bookman\"");
  // The other direction looks a name up in the list. "Palatino" is not in it, so the last
  // argument, 6, is the result.
  EXPECT_EQ(gwtest::CallByNameText("ss_get_rev3to2_value_",
                                   {WqAddStrToArray(WqAddStrToArray(0, 0, "Times"), 1, "Bookman"),
                                    Text("Palatino"), WqMakeIntData(6)}),
            "0 6");
}

// The open dialog through the scripted answerer: the option panel's toggle
// lands in "!file_open_man_mode!", the typed name is loaded (1180) with it;
// cancelled, nothing is loaded.
TEST_F(SslibTest, TheOpenDialogLoadsTheTypedNameWithTheManualModeToggle) {
  hosttest::ClearShownDialogs();
  hosttest::QueueDialogAnswer({{{"is_man_mode", "1"}, {"name", "/data/budget.ms"}}, "open"});
  EXPECT_EQ(gwtest::CallByNameText("ss_file_open_dlg@", {}), "0 1");
  const auto shown = hosttest::ShownDialogs();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].title, "Open");
  EXPECT_NE(std::find(shown[0].texts.begin(), shown[0].texts.end(), "Morvex Spreadsheets [*.ms]"),
            shown[0].texts.end());
  EXPECT_NE(std::find(shown[0].controls.begin(), shown[0].controls.end(), "is_man_mode"),
            shown[0].controls.end());
  EXPECT_EQ(gwtest::CallByNameText("system_var@", {Text("!file_open_man_mode!")}), "0 1");
  // Other commands may be sent around the load, so the record is searched. rfind from position 0
  // matches at the start of a call only, and the last 1 in the text is the toggle.
  bool loaded = false;
  for (const std::string& call : gSheetCalls)
    if (call.rfind("[null, 0, 1180, [\"/data/budget.ms\", 0], 0, 1]", 0) == 0) loaded = true;
  EXPECT_TRUE(loaded) << ::testing::PrintToString(gSheetCalls);
  // The load recorded by the first dialog would otherwise fail the check after the cancelled one.
  gSheetCalls.clear();
  hosttest::QueueDialogAnswer({{{"name", "/data/budget.ms"}}, "cancel"});
  EXPECT_EQ(gwtest::CallByNameText("ss_file_open_dlg@", {}), "0 null");
  for (const std::string& call : gSheetCalls)
    EXPECT_EQ(call.find(", 1180,"), std::string::npos) << call;
}

// With preference 2074 set and real-time cells to register, the prompt shows
// its two lines and Connect resets every real-time link (1229 each).
TEST_F(SslibTest, TheRealTimePromptConnectsEachLink) {
  hosttest::SetPreference(2074, "1");
  gAnswers[1267] = [] { return WqMakeIntData(-1); };
  // Two links are listed, "feed1" and "feed2", so connecting must send 1229 twice, as counted
  // below.
  gAnswers[1011] = [] { return WqAddStrToArray(WqAddStrToArray(0, 0, "feed1"), 1, "feed2"); };
  hosttest::ClearShownDialogs();
  hosttest::QueueDialogAnswer({{}, "do"});
  EXPECT_EQ(gwtest::CallByNameText("ss_rt_prompt$", {}), "0 2");
  const auto shown = hosttest::ShownDialogs();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].title, "Real Time Connect");
  EXPECT_EQ(shown[0].texts[0], "This document contains Real Time Cells");
  EXPECT_EQ(shown[0].texts[1], "Do you want to connect to the Real Time Engine now ?");
  int resets = 0;
  for (const std::string& call : gSheetCalls)
    if (call.find(", 1229, ") != std::string::npos) ++resets;
  EXPECT_EQ(resets, 2);
  // Without the preference nothing is asked.
  hosttest::SetPreference(2074, "");
  // The scripted replies still report the same links, so an empty list of dialogs can be due to
  // the preference alone.
  hosttest::ClearShownDialogs();
  EXPECT_EQ(gwtest::CallByNameText("ss_rt_prompt$", {}), "0 0");
  EXPECT_TRUE(hosttest::ShownDialogs().empty());
}

// The image's directory is the library's complete list, and its record
// types carry the interface's fields.
TEST_F(SslibTest, DirectoryAndRecordTypes) {
  std::ifstream in(GW_SOURCE_DIR "/tests/libgridwork/macros/sslib_names.txt");
  std::vector<std::string> expected;
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) expected.push_back(line);
  // A names file that cannot be opened reads as an empty list, and this stops the test there. A
  // procedure added to the library needs both its line in the file and a new count here.
  ASSERT_EQ(expected.size(), 746u);
  std::vector<std::string> names;
  for (const MoxFunctionRec* f : gwtest::Functions(&MOX_BIN_sslib)) names.push_back(f->name);
  // The lists are compared in order, so a name in the wrong place fails just as a missing one
  // does.
  EXPECT_EQ(names, expected);
  std::map<std::string, std::vector<std::string>> types;
  // The first element of each entry is the type's name and the rest are its fields, which become
  // the map's value.
  for (const auto& t : gwtest::RecordTypes(&MOX_BIN_sslib))
    types[t[0]] = std::vector<std::string>(t.begin() + 1, t.end());
  // Must come before the lookups below: operator[] adds an empty entry for a name it does not
  // find, which would change the count. A missing type then shows up as an empty field list.
  EXPECT_EQ(types.size(), 48u);
  EXPECT_EQ(types["SS_CELL_LOC@"], (std::vector<std::string>{"COLUMN", "ROW", "SHEET"}));
  EXPECT_EQ(types["SS_WINDOW_INFO@"],
            (std::vector<std::string>{"VIEW_NAME", "TOP_LEFT:SS_CELL_LOC@",
                                      "ACTIVE_CELL:SS_CELL_LOC@", "ROWS", "COLS"}));
  EXPECT_EQ(types["HDRFTR_PG_INFO"],
            (std::vector<std::string>{"HDR_OFFSET", "FTR_OFFSET", "HDR:[HDRFTR_LINE_INFO",
                                      "FTR:[HDRFTR_LINE_INFO"}));
  EXPECT_EQ(types["SS_STATUS_"].size(), 28u);
  EXPECT_EQ(types["SS_CALC_OPTIONS@"].size(), 16u);
  EXPECT_EQ(types["SS_HTML_"].size(), 16u);
}

}  // namespace
