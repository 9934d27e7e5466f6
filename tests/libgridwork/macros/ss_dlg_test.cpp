// The dialog module ss_dlg as the library carries and the interpreter runs
// it, against a recording stand-in of the sheet's command entry, with the
// scripted answerer in place of the user: its directory, the zoom, page
// setup and insert and delete checks, the preferences over both dialogs and
// the setters, and the sheet lock's password.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "../../support/mox_call_text.h"
#include "../../support/mox_image_checker.h"
#include "host/modules.h"
#include "host/prefs.h"
#include "host/shlib.h"
#include "host/suite_libs.h"
#include "host/tasks.h"
#include "host/testing/dialogs_testing.h"
#include "host/testing/interpreter_testing.h"
#include "host/testing/macro_testing.h"
#include "host/testing/prefs_testing.h"
#include "macros/mox_install.h"

// Each test queues the user's answers first, then calls a module procedure by name and compares
// the text of its outcome, the dialogs shown, the preferences written and the commands that
// reached the sheet. Those commands end in SsDlgSheetCall, which records them in gSeen and replies
// from gAnswers by command code. The fixture resets these two globals and the dialog, preference
// and interpreter state around each test. The answers have to be queued before the call, because
// the dialogs run inside it. A test that makes several calls clears whatever an earlier call could
// have left behind for its next check.
extern "C" const MoxModuleHeader MOX_BIN_ss_dlg;

namespace {

// The text of each sheet command in order of arrival. Keeping text rather than the values lets the
// tests read the commands after the call is over.
std::vector<std::string> gSeen;
// Replies keyed by command code. A code without an entry gets 0, which is how a test has the sheet
// report nothing.
std::map<int32_t, std::function<MoxData(MoxData)>> gAnswers;

// The argument array reads [null, 0, code, operands...]. In [null, 0, 1248, [20]] the element at
// index 2, 1248, picks the reply, and a reply that needs its operand reads index 3. The call is
// recorded before the lookup, so commands without a reply can be checked too.
extern "C" MoxData SsDlgSheetCall(MoxData args) {
  gSeen.push_back(hosttest::DescribeValue(args));
  auto it = gAnswers.find(WqIntFromArray(args, 2));
  return it == gAnswers.end() ? 0 : it->second(args);
}

// The table is passed without a length, so the null pair has to stay last.
const WqShlibFunc kStandIn[] = {{"MoxbSSCall", reinterpret_cast<void*>(&SsDlgSheetCall)},
                                {nullptr, nullptr}};

MoxData Text(const char* s) { return WqMakeStrData(-1, s); }

class SsDlgTest : public ::testing::Test {
 protected:
  // The order matters: the interpreter is reset before the modules are installed, and the default
  // replies go in after gAnswers is cleared. Tests and derived fixtures add or replace replies
  // afterwards.
  void SetUp() override {
    hosttest::ResetInterpreter();
    // A fatal failure here makes the framework skip the test body, so no test runs without its
    // modules.
    ASSERT_EQ(SSMoxInstall(), 0);
    WqSetModuleExports(WQ_APP_SPREADSHEET, kStandIn);
    gSeen.clear();
    gAnswers.clear();
    // The selection (1004) and the open cell (1267 op 11).
    gAnswers[1004] = [](MoxData) { return WqAddStrToArray(WqMakeArray(1), 0, "A:B3..A:B4"); };
    // The reply is a plain string, whereas 1004 replies with an array of ranges. A test that needs
    // another open cell overwrites this entry.
    gAnswers[1267] = [](MoxData) { return Text("A:B3"); };
    hosttest::ClearDialogAnswers();
    hosttest::ClearShownDialogs();
    hosttest::ClearPreferences();
  }
  // The framework calls this even when SetUp stopped early, so what a test changed does not carry
  // over into the next one.
  void TearDown() override {
    WqSetModuleExports(WQ_APP_SPREADSHEET, nullptr);
    hosttest::ClearDialogAnswers();
    hosttest::ClearShownDialogs();
    hosttest::ClearPreferences();
    hosttest::ResetInterpreter();
  }

  // Returns the recorded commands with this code, in order. The code is looked for as text with
  // its separators: ", 1141, " when operands follow and ", 1141]" when it is last. The separators
  // keep 1141 from matching inside 11410. Position is not looked at, so a test relies on no
  // operand being equal to the code it asks for.
  static std::vector<std::string> Sent(int32_t code) {
    std::vector<std::string> out;
    const std::string key = ", " + std::to_string(code) + ", ";
    const std::string tail = ", " + std::to_string(code) + "]";
    for (const std::string& s : gSeen)
      if (s.find(key) != std::string::npos ||
          (s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0))
        out.push_back(s);
    return out;
  }

  // The text must equal one whole entry of the dialog, not a part of it. All dialogs since the
  // last ClearShownDialogs count, so a test that looks twice for the same text clears the list in
  // between.
  static bool Showed(const char* kind, const std::string& text) {
    for (const auto& d : hosttest::ShownDialogs())
      if (d.kind == kind && std::find(d.texts.begin(), d.texts.end(), text) != d.texts.end())
        return true;
    return false;
  }
};

// The image holds the names in capitals while the other tests call them in small letters, so those
// calls also show that lookup by name ignores case.
TEST_F(SsDlgTest, TheModuleHoldsItsProceduresVariablesAndRecordTypes) {
  const char* const kNames[] = {"SS_PREFS_DLG@",
                                "SS_PREFS2_DLG@",
                                "SS_ADDIN_PREFS_DLG@",
                                "SS_CHART_PREFS_DLG@",
                                "CHART_PREFS_DLG@",
                                "SS_BORDERS_DLG@",
                                "SS_TYPESTYLE_SELECTED@",
                                "SS_NUMBERS_DLG@",
                                "SS_DOC_SETTINGS_DLG@",
                                "SS_HDRFTR_DLG@",
                                "POST_MARGINS_BOX_",
                                "SS_PAGE_SETUP_DLG@",
                                "SS_CALC_DLG@",
                                "SS_BUILTINS_DLG@",
                                "SS_FILL_DLG@",
                                "SS_GOAL_SEEK_DLG@",
                                "SS_INSERT_ROWS_DLG@",
                                "SS_INSERT_COLS_DLG@",
                                "SS_INSERT_SHEETS_DLG@",
                                "SS_INSERT_CELLS_DLG@",
                                "SS_DELETE_ROWS_DLG@",
                                "SS_DELETE_COLS_DLG@",
                                "SS_DELETE_SHEETS_DLG@",
                                "SS_DELETE_SHEETS_MSG$",
                                "SS_DELETE_CELLS_DLG@",
                                "SS_DELETE_DLG@",
                                "SS_FIND_REPLACE_DLG@",
                                "SS_ZOOM_CUSTOM_DLG@",
                                "SS_NAME_CREATE_DLG@",
                                "SS_NAME_DELETE_DLG@",
                                "SS_NAME_CHANGE_DLG@",
                                "SS_NAME_CHANGE_EXT_DLG@",
                                "SS_DELETE_EXTERNAL_DLG@",
                                "SS_NAME_PASTE_DLG@",
                                "SS_GO_RANGE_DLG@",
                                "SS_SELECT_NAMED_RANGE_DLG@",
                                "SS_NAME_EXTERNAL_DLG@",
                                "SS_LINK_OTHER_DLG@",
                                "SS_LINK_DATA_DLG@",
                                "SS_CHECK_EXT_NAME_RANGE$",
                                "SS_HIDE_DLG@",
                                "SS_UNHIDE_DLG@",
                                "SS_LOAD_VIEW_DLG@",
                                "SS_DELETE_VIEW_DLG@",
                                "SS_SELECT_RANGE_DLG@",
                                "SS_SELECT_MATERIAL_DLG@",
                                "SS_CLEAR_PAGEBREAKS_DLG@",
                                "SS_DB_VIEW_DLG@",
                                "SS_DELETE_DB_RECORDS_",
                                "SS_EDITLINE_DLG@",
                                "SS_RENAME_SHEETS_DLG@",
                                "SS_CHANGE_SHEET_NAME_DLG$",
                                "SS_SHEET_LOCK_DLG@",
                                "SS_SPELL_CHECKER_DLG@",
                                "SS_EXIT_DLG@",
                                "SS_DELETE_DOC_DLG@",
                                "SS_NEW_DLG@",
                                "SS_NEW_NAME$",
                                "SS_IMPORT_DLG@",
                                "SS_COPY_DLG@",
                                "SS_MOVE_DLG@",
                                "SS_CLEAR_PROTECTION_DLG@",
                                "SS_PREVIEW@",
                                "SS_DEVSEND_DLG@",
                                "SS_SET_HEADER_FOOTER@",
                                "SS_UPDATE_REV2TO3_",
                                "SS_SET_EDIT_FACE_PROFILE@",
                                "SS_SET_DRAG_COPYPASTE_PROFILE@",
                                "SS_SET_EDIT_SIZE_PROFILE@",
                                "SS_SET_EDITSIZE_PROFILE@",
                                "SS_SET_CHART_NAVIGATE_PROFILE@",
                                "SS_SET_MOVE_PREFERENCE_PROF@",
                                "SS_CHART_SET_DEFAULT_PROFILE@",
                                "SS_SET_ZEROVAL_PROFILE@",
                                "SS_CHART_SET_TEMPLATE_DIR@",
                                "SS_SET_DELIMITER_PROFILE@",
                                "SS_SET_CHART_GROUP_PROFILE@",
                                "SS_SET_RECORD_MODE_PROFILE@",
                                "SS_SET_ROWS_RESIZE_PROFILE@",
                                "SS_SET_GRID_PROFILE@",
                                "SS_SET_COPIED_ATTRS_PROFILE@",
                                "SS_SET_CURSOR_PROFILE@",
                                "SS_SET_OPEN_CELL_FOR_RNG_PROF@",
                                "SS_SET_ASCII_FORMATTED@",
                                "SS_SET_CURRENCY_SYMB_PROFILE@",
                                "SS_SET_ASCII_QUOTE_LABELS@",
                                "SS_SET_CURRENCY_POS_PROFILE@",
                                "SS_SET_ASCII_TRIM_WHITESPACE@",
                                "SS_SET_AUTOBACKUP_PROFILE@",
                                "SS_SET_LINKUPDATE_PROFILE@",
                                "SS_SET_INITMACRO_PROFILE@",
                                "SS_SET_CHART_TEMPLATE_PROFILE@",
                                "SS_SET_CHART_DEFAULT_PROFILE@",
                                "REVERSE_ARRAY_",
                                "EXTRACT_RANGE_NAME_",
                                "SS_GET_TOGGLE_VALUE_",
                                "SS_GET_DB_TOGGLE_FROM_VALUE$",
                                "SS_GET_INDEX_FROM_VAL_",
                                "SS_GET_DOC_LIST_",
                                "SS_GET_NAME_FROM_TITLE_",
                                "SS_GET_DATE_FMTS$",
                                "SS_PEND_FOR_NEW_TASK_",
                                "SS_VAL_TO_USER_STR_",
                                "SS_USER_STR_TO_VAL_",
                                "SS_MILS_TO_USER_STR$",
                                "SS_GET_CLRRNG_FROM_EXTRNG_",
                                "SS_DB_CHANGED_",
                                "SS_BUILD_CTRLS$",
                                "SS_SET_COLOR_CTRLS$",
                                "SS_SET_COLOR_CTRL_VALUE$",
                                "SS_SET_EACH_COLOR_CTRL$",
                                "SS_SET_CTRLS_FROM_BORDERS$",
                                "SS_SET_BUTTON_ARRAY_VALUE$",
                                "SS_GET_INDEX_FROM_BORDER$",
                                "SS_GET_INDEX_FROM_COLOR$",
                                "SS_GET_BUTTON_ARRAY_VALUE$",
                                "SS_CTRL_IN_BUTTON_ARRAY$",
                                "SS_INDEX_FROM_BUTTON_ARRAY$",
                                "SS_SET_BORDER_ATTRS_FROM_CTRLS$",
                                "SS_GET_BORDER_FROM_INDEX$",
                                "SS_GET_COLOR_FROM_INDEX$",
                                "SS_GET_COLOR_CTRL_VALUE$",
                                "SS_GET_SKIP_DICT$",
                                "SS_SPELL_CHECK$",
                                "SS_SPELL_REPL_CELL_TEXT$",
                                "SS_SEARCH_AND_REPL_FM_ARR$",
                                "SS_SPELL_CHECK_NEXT_CELLDATA$"};
  // Guards the table above rather than the module: a row dropped by mistake would otherwise just
  // go unchecked.
  EXPECT_EQ(std::size(kNames), 127u);
  // The checker returns its findings as strings. Comparing with an empty list prints them when the
  // image does not hold together.
  EXPECT_EQ(gwtest::CheckModuleImage(&MOX_BIN_ss_dlg), std::vector<std::string>{});
  // Functions are checked one way only: each listed name must be present, and the module may hold
  // others.
  std::set<std::string> names;
  for (const MoxFunctionRec* f : gwtest::Functions(&MOX_BIN_ss_dlg)) names.insert(f->name);
  for (const char* n : kNames) EXPECT_TRUE(names.count(n)) << n;
  std::set<std::string> variables;
  for (const MoxVariableRec* v : gwtest::Variables(MOX_BIN_ss_dlg.variables))
    variables.insert(v->name);
  // Unlike the functions, the variables must match exactly, so adding one to the module means
  // adding it here.
  EXPECT_EQ(variables,
            (std::set<std::string>{"BESTDEFAULTBGCOLOR$", "BESTDEFAULTFGCOLOR$", "BORDERCTRLS$",
                                   "BORDERCTRLVALS$", "COLORCTRLS$", "COLORCTRLVALS$"}));
  // Element 0 of a record type is its name. As with the functions, further types in the module do
  // not fail the test.
  std::set<std::string> types;
  for (const auto& t : gwtest::RecordTypes(&MOX_BIN_ss_dlg)) types.insert(t[0]);
  for (const char* t :
       {"SS_PAGE_SETUP_", "HDRFTR_DATA_", "SELECTION_INFO_", "WINDOW_FORMAT_", "SS_STATUS_",
        "SS_CALC_OPTIONS@", "SS_RANGE_", "NAMED_RANGE_FORMAT_", "HDRFTR_INFO"})
    EXPECT_TRUE(types.count(t)) << t;
}

// The limit is inclusive: 19 is refused and 20 is sent. Both controls are tried on each side of
// it, so a check that looked at only one of them would fail.
TEST_F(SsDlgTest, CustomZoomRefusesBelowTwentyWhicheverControlSetIt) {
  gAnswers[1249] = [](MoxData) { return WqMakeIntData(100); };
  // An outcome's text starts with the error number, 0 for success, followed by the error's message
  // array or the returned value. A refused zoom therefore ends the call with error 4135 instead of
  // showing the box again.
  const struct {
    const char* control;
    const char* value;
    const char* outcome;  // the call's text
    bool sent;
  } kCases[] = {
      {"ss_zoomValue", "19", "4135 [\"Cannot zoom below 20%\", \"\"]", false},
      {"ss_zoomScale", "10", "4135 [\"Cannot zoom below 20%\", \"\"]", false},
      {"ss_zoomScale", "19", "4135 [\"Cannot zoom below 20%\", \"\"]", false},
      {"ss_zoomValue", "20", "0 \"OK\"", true},
      {"ss_zoomScale", "20", "0 \"OK\"", true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.control) + "=" + c.value);
    // Sent reads everything recorded so far. Without this the last case would find two 1248
    // commands, its own and the one from the case before.
    gSeen.clear();
    // An answer is a list of control and value pairs, then the button that closes the box.
    // Controls that are not named keep what the dialog put in them.
    hosttest::QueueDialogAnswer({{{c.control, c.value}}, "OK"});
    EXPECT_EQ(gwtest::CallByNameText("ss_zoom_custom_dlg@", {}), c.outcome);
    const auto sent = Sent(1248);
    if (c.sent) {
      // The typed text "20" arrives as a number inside an array of one.
      EXPECT_EQ(sent, std::vector<std::string>{"[null, 0, 1248, [20]]"});
    } else {
      EXPECT_TRUE(sent.empty());
    }
  }
}

// The sheet's page setup: 8.5 by 11 inches with inch margins.
MoxData PageSetup(MoxData) {
  // The array is filled by index and has 17 elements, 0 to 16. Indexes 12 and 13 are left unset on
  // purpose: they hold the pages wide and tall, which a sheet without print to fit does not give.
  MoxData a = WqMakeArray(0);
  // Width, height and the four margins, in the order in which command 1078 sends them back.
  const double lengths[] = {8.5, 11, 1, 1, 1, 1};
  for (int i = 0; i < 6; ++i) a = WqAddFloatToArray(a, i, lengths[i]);
  // Index 11, the last one set here, is the print to fit toggle, so it starts switched off.
  for (int i = 6; i < 12; ++i) a = WqAddIntToArray(a, i, 0);
  a = WqAddIntToArray(a, 14, 0);
  a = WqAddIntToArray(a, 15, 0);
  return WqAddIntToArray(a, 16, 1);
}

// Both ends are allowed: 0.5 and 32 are sent, 0.4 and 32.01 are refused. Text that is no number,
// such as "x", gets the same message as a width out of range.
TEST_F(SsDlgTest, PageSetupTakesWidthsFromHalfAnInchToThirtyTwo) {
  gAnswers[1079] = PageSetup;
  const struct {
    const char* width;
    const char* sent;  // the start of the page setup sent, null when refused
  } kCases[] = {{"0.4", nullptr},
                {"0.5", "[null, 0, 1078, [0.5, 11.0, 1.0, 1.0, 1.0, 1.0, 0,"},
                {"32", "[null, 0, 1078, [32.0, 11.0, 1.0, 1.0, 1.0, 1.0, 0,"},
                {"32.01", nullptr},
                {"x", nullptr}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.width);
    gSeen.clear();
    hosttest::ClearShownDialogs();
    // An accepted width leaves its second queued answer unused, and that answer must not close the
    // next case's first box.
    hosttest::ClearDialogAnswers();
    hosttest::QueueDialogAnswer({{{"width", c.width}}, "OK"});
    // After a refused width the box comes back, and this answer cancels it.
    hosttest::QueueDialogAnswer({{}, ""});
    gwtest::CallByNameText("ss_page_setup_dlg@", {});
    const auto sent = Sent(1078);
    // The message and the sending exclude each other: a refused width shows the error and sends
    // nothing, an accepted one the reverse.
    EXPECT_EQ(Showed("error", "Invalid width, must be between 0.5 and 32"), c.sent == nullptr);
    // Fatal, because the next check indexes the first command.
    ASSERT_EQ(sent.size(), c.sent ? 1u : 0u);
    if (c.sent) {
      // Only the start is compared. Finding the expected text at position 0 is a prefix test,
      // which leaves the rest of the page setup out of this case.
      EXPECT_EQ(sent[0].rfind(c.sent, 0), 0u) << sent[0];
    }
  }
}

// This refusal is thrown as an error and ends the call, unlike the width message after which the
// box returns. That is why no second answer is queued for it.
TEST_F(SsDlgTest, PrintToFitNeedsPagesWideOrTall) {
  gAnswers[1079] = PageSetup;
  hosttest::QueueDialogAnswer({{{"print_to_fit", "1"}}, "OK"});
  EXPECT_EQ(gwtest::CallByNameText("ss_page_setup_dlg@", {}),
            "4135 [\"!Print to fit requires 'Pages Wide' or 'Pages Tall' specification\", \"\"]");
  // gSeen is not cleared after this, so the count of one below also depends on the refused call
  // having sent nothing.
  EXPECT_TRUE(Sent(1078).empty());
  hosttest::QueueDialogAnswer({{{"print_to_fit", "1"}, {"tall", "2"}}, "OK"});
  EXPECT_EQ(gwtest::CallByNameText("ss_page_setup_dlg@", {}), "0 \"OK\"");
  ASSERT_EQ(Sent(1078).size(), 1u);
  // The tail holds indexes 11 to 16: the toggle now 1, pages wide still null, pages tall 2, and
  // then the 0, 0, 1 that PageSetup supplied. One of the two page counts is enough.
  EXPECT_NE(Sent(1078)[0].find(", 1, null, 2, 0, 0, 1]"), std::string::npos) << Sent(1078)[0];
}

TEST_F(SsDlgTest, UnsetPreferencesShowTheirDefaultsInBothDialogs) {
  const struct {
    const char* macro;
    int32_t code;
    const char* shown;
  } kCases[] = {
      {"ss_prefs_dlg@", 5271, "32"}, {"ss_prefs_dlg@", 7382, "1"},   {"ss_prefs_dlg@", 2085, "-1"},
      {"ss_prefs_dlg@", 7386, "0"},  {"ss_prefs2_dlg@", 5152, "$"},  {"ss_prefs2_dlg@", 5269, "1"},
      {"ss_prefs2_dlg@", 5153, "1"}, {"ss_prefs2_dlg@", 7379, "-1"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::to_string(c.code));
    // OK writes the dialog's other preferences as well. Without clearing, a case could find the
    // value written by the case before it and never test its default.
    hosttest::ClearPreferences();
    // OK without a change writes what the dialog showed.
    hosttest::QueueDialogAnswer({{}, "OK"});
    // Success with the value 1.
    EXPECT_EQ(gwtest::CallByNameText(c.macro, {}), "0 1");
    EXPECT_STREQ(GetProfileByCode(c.code), c.shown);
  }
  // A set preference shows as it is, and a toggle writes truth as -1 or 0.
  hosttest::ClearPreferences();
  // Both values differ from the defaults above, 32 for 5271 and -1 for 2085. The "0" matters most:
  // a dialog that took a set zero for an unset preference would write -1 back.
  hosttest::SetPreference(5271, "9");
  hosttest::SetPreference(2085, "0");
  // The control is given "1", and 7386 goes from its default 0 to the stored truth value -1.
  hosttest::QueueDialogAnswer({{{"QuoteLabels", "1"}}, "OK"});
  gwtest::CallByNameText("ss_prefs_dlg@", {});
  EXPECT_STREQ(GetProfileByCode(5271), "9");
  EXPECT_STREQ(GetProfileByCode(2085), "0");
  EXPECT_STREQ(GetProfileByCode(7386), "-1");
  // Cancelled, nothing is written.
  hosttest::ClearPreferences();
  // The delimiter is changed before the cancel, so a dialog that wrote its controls regardless
  // would leave 44 in 5271.
  hosttest::QueueDialogAnswer({{{"ASCIIDelimiter", "44"}}, ""});
  gwtest::CallByNameText("ss_prefs_dlg@", {});
  EXPECT_STREQ(GetProfileByCode(5271), "");
}

// Several old and new names share a preference: both edit size setters write 5374, the template
// directory and chart template setters write 2070, and the two chart default setters write 2071.
TEST_F(SsDlgTest, EachSetterWritesItsPreference) {
  const struct {
    const char* setter;
    int32_t code;
  } kCases[] = {
      {"ss_set_edit_face_profile@", 7417},      {"ss_set_drag_copypaste_profile@", 7382},
      {"ss_set_edit_size_profile@", 5374},      {"ss_set_editsize_profile@", 5374},
      {"ss_set_chart_navigate_profile@", 7383}, {"ss_set_move_preference_prof@", 7416},
      {"ss_chart_set_default_profile@", 2071},  {"ss_set_zeroval_profile@", 7379},
      {"ss_chart_set_template_dir@", 2070},     {"ss_set_delimiter_profile@", 5271},
      {"ss_set_chart_group_profile@", 7385},    {"ss_set_record_mode_profile@", 5321},
      {"ss_set_rows_resize_profile@", 7384},    {"ss_set_grid_profile@", 5269},
      {"ss_set_copied_attrs_profile@", 7380},   {"ss_set_open_cell_for_rng_prof@", 7415},
      {"ss_set_ascii_formatted@", 5356},        {"ss_set_currency_symb_profile@", 5152},
      {"ss_set_ascii_quote_labels@", 7386},     {"ss_set_currency_pos_profile@", 5153},
      {"ss_set_ascii_trim_whitespace@", 7413},  {"ss_set_autobackup_profile@", 5322},
      {"ss_set_linkupdate_profile@", 7378},     {"ss_set_initmacro_profile@", 5191},
      {"ss_set_chart_template_profile@", 2070}, {"ss_set_chart_default_profile@", 2071},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.setter);
    // Needed because those pairs also write the same "7": a setter that wrote nothing would pass
    // on the value its partner left.
    hosttest::ClearPreferences();
    // Only the success status is compared; what a setter returns is not fixed here.
    EXPECT_EQ(gwtest::CallByNameText(c.setter, {Text("7")}).substr(0, 2), "0 ");
    EXPECT_STREQ(GetProfileByCode(c.code), "7");
  }
  hosttest::ClearPreferences();
  // The cursor setter stands apart from the table because it takes two values and writes two
  // preferences. Different values show that the first goes to 5184 and the second to 5260.
  gwtest::CallByNameText("ss_set_cursor_profile@", {Text("2"), Text("3")});
  EXPECT_STREQ(GetProfileByCode(5184), "2");
  EXPECT_STREQ(GetProfileByCode(5260), "3");
}

TEST_F(SsDlgTest, DeletingSheetsAlwaysAsksAndNoSendsNothing) {
  const char* const kQuestion = "Sheets will be permanently deleted. Cannot undo them.";
  hosttest::QueueDialogAnswer({{{"number", "1"}}, "OK"});
  // The first answer closes the box that asks for the number, and this one goes to the yes or no
  // question that follows.
  hosttest::QueueDialogAnswer({{}, "no"});
  gwtest::CallByNameText("ss_delete_sheets_dlg@", {});
  EXPECT_TRUE(Showed("yesno", kQuestion));
  EXPECT_TRUE(Sent(1142).empty());
  // The first question is still in the list and would satisfy the second check by itself.
  hosttest::ClearShownDialogs();
  hosttest::QueueDialogAnswer({{{"number", "2"}}, "OK"});
  hosttest::QueueDialogAnswer({{}, "yes"});
  gwtest::CallByNameText("ss_delete_sheets_dlg@", {});
  EXPECT_TRUE(Showed("yesno", kQuestion));
  // The operands are the selection, the number and the kind, which is 2 for sheets. gSeen still
  // covers the refused round, so exactly one entry shows again that No sent nothing.
  EXPECT_EQ(Sent(1142), std::vector<std::string>{"[null, 0, 1142, \"A:B3..A:B4\", 2, 2]"});
  // Rows go without a question.
  gSeen.clear();
  // The list must be empty here, or the sheet question from above would make the check for no
  // question fail.
  hosttest::ClearShownDialogs();
  hosttest::QueueDialogAnswer({{{"number", "1"}}, "OK"});
  gwtest::CallByNameText("ss_delete_rows_dlg@", {});
  EXPECT_FALSE(Showed("yesno", kQuestion));
  // The same command deletes rows; the number 1 is followed by kind 0.
  EXPECT_EQ(Sent(1142), std::vector<std::string>{"[null, 0, 1142, \"A:B3..A:B4\", 1, 0]"});
}

// The range sent is the reply to 1004 from SetUp, so the dialog passes on the sheet's selection
// and adds the number typed.
TEST_F(SsDlgTest, InsertTakesTheNumberAndTheLastPokedSelection) {
  hosttest::QueueDialogAnswer({{{"number", "2"}}, "OK"});
  EXPECT_EQ(gwtest::CallByNameText("ss_insert_rows_dlg@", {}), "0 \"OK\"");
  EXPECT_EQ(Sent(1141), std::vector<std::string>{"[null, 0, 1141, \"A:B3..A:B4\", 2, 0, 0]"});
  gSeen.clear();
  // Zero is the edge of the rule that the number must be positive. The error brings the box back,
  // and the second answer cancels it.
  hosttest::QueueDialogAnswer({{{"number", "0"}}, "OK"});
  hosttest::QueueDialogAnswer({{}, ""});
  gwtest::CallByNameText("ss_insert_cols_dlg@", {});
  EXPECT_TRUE(Sent(1141).empty());
  EXPECT_TRUE(Showed("error", "Number must be a positive integer"));
}

TEST_F(SsDlgTest, TheSheetPasswordDoesNotEchoAndGoesOnceToTheSheet) {
  // Whether a field echoes is set in the dialog's resource, so the file itself is read from the
  // source tree. If it cannot be opened the body stays empty and the search below fails, so a
  // missing resource does not pass.
  std::ifstream in(std::string(GW_SOURCE_DIR) + "/host/data/dialogs/ssshpass.dlg");
  std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The leading newline ties the match to the start of a line, where the keyword stands.
  EXPECT_NE(body.find("\nnoecho password "), std::string::npos);
  hosttest::QueueDialogAnswer({{{"password", "s3cret"}}, "OK"});
  gwtest::CallByNameText("ss_sheet_lock_dlg@", {});
  size_t times = 0;
  // Counts the commands that carry the password, wherever in their arguments it appears.
  for (const std::string& s : gSeen)
    if (s.find("s3cret") != std::string::npos) ++times;
  EXPECT_EQ(times, 1u);
  const auto shown = hosttest::ShownDialogs();
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back().title, "Lock Sheet");
  // The typed password must not turn up among the texts recorded for the dialog either.
  for (const std::string& t : shown.back().texts) EXPECT_EQ(t.find("s3cret"), std::string::npos);
}

// None of the commands that ask for names, links or views has an entry in gAnswers, so they get 0
// and the lists come back empty. No answer is queued, since each macro should end with its message
// before opening a box.
TEST_F(SsDlgTest, ListDialogsWithNothingToListDoNotOpen) {
  const struct {
    const char* macro;
    const char* message;
  } kCases[] = {
      {"ss_name_delete_dlg@", "!No named ranges to delete"},
      {"ss_delete_external_dlg@", "!No external links exist to delete"},
      {"ss_name_change_dlg@", "!No named ranges exist to change"},
      {"ss_name_change_ext_dlg@", "!No external links exist to change"},
      {"ss_name_paste_dlg@", "!No named ranges exist to Paste"},
      {"ss_go_range_dlg@", "!No named ranges exist to find"},
      {"ss_select_named_range_dlg@", "!No named ranges to select"},
      {"ss_delete_view_dlg@", "!No views to delete"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(gwtest::CallByNameText(c.macro, {}),
              std::string("4135 [\"") + c.message + "\", \"\"]");
  }
  // Checked once after the loop, since nothing clears the list in between: a box opened by any row
  // would show here.
  EXPECT_TRUE(hosttest::ShownDialogs().empty());
}

// The folder, the "(Read Only)" mark and a window number after the extension are removed. The
// extension must be .ms in either case, otherwise the result is null. A colon before the extension
// belongs to the name, so "a:b.ms" stays whole while "budget.ms:2" loses its ":2".
TEST_F(SsDlgTest, DocumentNamesComeFromTheWindowTitles) {
  const struct {
    const char* title;
    const char* name;
  } kCases[] = {{"/data/budget.ms", "\"budget.ms\""},
                {"(Read Only) /data/budget.ms:2", "\"budget.ms\""},
                {"Sheet.MS", "\"Sheet.MS\""},
                {"/data/notes.txt", "null"},
                {"a:b.ms", "\"a:b.ms\""},
                {"", "null"}};
  for (const auto& c : kCases)
    EXPECT_EQ(gwtest::CallByNameText("ss_get_name_from_title_", {Text(c.title)}),
              std::string("0 ") + c.name)
        << c.title;
  // Replaces the window list with three windows, each a row of number and title. They cover a
  // plain document, a second window of a document and a chart.
  hosttest::RegisterMoxFunction("WINDOW_LIST@", [](std::span<const MoxData>) -> MoxData {
    MoxData list = WqMakeArray(0);
    const char* const kTitles[] = {"/a/Sheet.ms", "/b/Sheet1.ms:2", "/c/Chart.gr"};
    for (int i = 0; i < 3; ++i) {
      MoxData row = WqAddIntToArray(WqMakeArray(0), 0, i + 1);
      row = WqAddStrToArray(row, 1, kTitles[i]);
      list = WqAddDataToArray(list, i, row);
      WqFreeData(row);
    }
    return list;
  });
  // The titles go through the same rules as above, and the chart drops out because its extension
  // is not .ms.
  EXPECT_EQ(gwtest::CallByNameText("ss_get_doc_list_", {}), "0 [\"Sheet.ms\", \"Sheet1.ms\"]");
  // Sheet.ms and Sheet1.ms are taken by the listed windows, so the next number is 2.
  EXPECT_EQ(gwtest::CallByNameText("ss_new_name$", {}), "0 \"Sheet2.ms\"");
}

// Every box opens on its resource, fills its controls and reads them back:
// cancelled, and with OK (a box shown again after a refusal is cancelled).
TEST_F(SsDlgTest, EveryBoxFillsAndReadsItsControls) {
  // The boxes that refuse to open on an empty list are not here; they have their own test, where
  // opening would be the failure.
  const char* const kBoxes[] = {"ss_prefs_dlg@",
                                "ss_prefs2_dlg@",
                                "ss_addin_prefs_dlg@",
                                "ss_chart_prefs_dlg@",
                                "ss_borders_dlg@",
                                "ss_typestyle_selected@",
                                "ss_numbers_dlg@",
                                "ss_doc_settings_dlg@",
                                "ss_page_setup_dlg@",
                                "ss_calc_dlg@",
                                "ss_builtins_dlg@",
                                "ss_fill_dlg@",
                                "ss_goal_seek_dlg@",
                                "ss_insert_rows_dlg@",
                                "ss_insert_cols_dlg@",
                                "ss_insert_sheets_dlg@",
                                "ss_insert_cells_dlg@",
                                "ss_delete_cells_dlg@",
                                "ss_delete_rows_dlg@",
                                "ss_delete_cols_dlg@",
                                "ss_delete_dlg@",
                                "ss_find_replace_dlg@",
                                "ss_zoom_custom_dlg@",
                                "ss_name_create_dlg@",
                                "ss_hide_dlg@",
                                "ss_unhide_dlg@",
                                "ss_select_range_dlg@",
                                "ss_select_material_dlg@",
                                "ss_clear_pagebreaks_dlg@",
                                "ss_db_view_dlg@",
                                "ss_editline_dlg@",
                                "ss_rename_sheets_dlg@",
                                "ss_sheet_lock_dlg@",
                                "ss_delete_doc_dlg@",
                                "ss_devsend_dlg@",
                                "post_margins_box_",
                                "ss_exit_dlg@"};
  // These replies are set once for the whole table, as the loop clears answers and shown dialogs
  // but not gAnswers.
  gAnswers[1249] = [](MoxData) { return WqMakeIntData(100); };
  gAnswers[1006] = [](MoxData) { return WqAddIntToArray(WqMakeArray(1), 0, 1); };
  for (const char* box : kBoxes) {
    for (const char* exit : {"", "OK"}) {
      SCOPED_TRACE(std::string(box) + " " + exit);
      hosttest::ClearDialogAnswers();
      hosttest::ClearShownDialogs();
      hosttest::QueueDialogAnswer({{}, exit});
      // Spare cancels for a box that returns after a refusal or leads to another one. Those left
      // over are cleared at the start of the next round.
      for (int i = 0; i < 4; ++i) hosttest::QueueDialogAnswer({{}, ""});
      const std::string outcome = gwtest::CallByNameText(box, {});
      // Only success is required, because the boxes return different values; the full outcome is
      // printed on failure.
      EXPECT_EQ(outcome.substr(0, 2), "0 ") << outcome;
      // Fatal, so the first box that does not open ends the test, and the trace names it.
      ASSERT_FALSE(hosttest::ShownDialogs().empty());
    }
  }
  hosttest::ClearDialogAnswers();
}

// The link and import boxes are the import and link module's, on the open
// dialog: each opens with its types and, cancelled, does nothing.
TEST_F(SsDlgTest, TheLinkAndImportBoxesOpenOnTheOpenDialog) {
  const struct {
    const char* macro;
    const char* type;  // one of the types offered
  } kCases[] = {{"ss_name_external_dlg@", "Morvex Spreadsheet [*.ms]"},
                {"ss_link_other_dlg@", "DIF/XDIF"},
                {"ss_link_data_dlg@", "Morvex Data [*.mq]"},
                {"ss_import_dlg@", "ASCII Wizard"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.macro);
    hosttest::ClearDialogAnswers();
    hosttest::ClearShownDialogs();
    hosttest::QueueDialogAnswer({{}, ""});
    const std::string outcome = gwtest::CallByNameText(c.macro, {});
    EXPECT_EQ(outcome.substr(0, 2), "0 ") << outcome;
    // The kind "open" sets the file dialog apart from ordinary boxes and errors, and the offered
    // types are among its texts.
    EXPECT_TRUE(Showed("open", c.type)) << outcome;
  }
}

// The spelling walk over a sheet of four text cells, with a word list and a
// home folder of the test's own.
class SsDlgSpellTest : public SsDlgTest {
 protected:
  // The base runs first because it clears gAnswers; a reply to 1314 set before that would be lost.
  void SetUp() override {
    SsDlgTest::SetUp();
    // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char dir[] = "/tmp/ssdlgspellXXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    root_ = dir;
    ::mkdir((root_ + "/lists").c_str(), 0755);
    // The stream is a temporary and closes at the end of the statement, so the list is complete on
    // disk before the speller reads it. "dgo" is left out so that it counts as misspelled.
    std::ofstream(root_ + "/lists/american-english") << "the\ncat\nsat\non\nmat\ndog\n";
    ::setenv("WQHOME", (root_ + "/home").c_str(), 1);
    ::setenv("WQ_DICT_DIR", (root_ + "/lists").c_str(), 1);
    // 1314: [op, cell, text]; op 1 the next text cell after the cell.
    gAnswers[1314] = [](MoxData args) -> MoxData {
      // The first and last cells have no problem, the second has an unknown word and the third a
      // repeated one. The walk thus has something to pass over, two kinds of stop, and an end.
      static const char* const kCells[][2] = {
          {"A:A1", "the cat"}, {"A:A2", "the dgo sat"}, {"A:A3", "on on the mat"}, {"A:A4", "dog"}};
      const MoxData a = WqArrayElement(args, 3);
      const int op = WqIntFromArray(a, 0);
      const std::string cell = WqStrPtrFromArray(a, 1);
      // Op 3 puts text in a cell. The table is constant and does not change, so a test looks for
      // the replacement in gSeen and not by reading the cell again.
      if (op == 3) return Text(WqStrPtrFromArray(a, 2));
      // An unknown cell stays at -1, which makes op 1 move to index 0: a walk started outside the
      // table begins at A:A1.
      int at = -1;
      for (int i = 0; i < 4; ++i)
        if (cell == kCells[i][0]) at = i;
      // Any other op reads the named cell itself.
      const int next = op == 1 ? at + 1 : at;
      MoxData out = WqMakeArray(0);
      // Op 1 on A:A4 gives index 4, past the last cell, and replies ["END", "A:A4"] with the cell
      // that was asked about. An unknown cell with another op keeps -1 and ends here as well.
      if (next < 0 || next >= 4) {
        out = WqAddStrToArray(out, 0, "END");
        return WqAddStrToArray(out, 1, cell.c_str());
      }
      // The reply is text first, then cell, the reverse of the order in the request.
      out = WqAddStrToArray(out, 0, kCells[next][1]);
      return WqAddStrToArray(out, 1, kCells[next][0]);
    };
  }
  // The two variables belong to the whole process and would point later tests at a folder that is
  // about to be deleted.
  void TearDown() override {
    ::unsetenv("WQHOME");
    ::unsetenv("WQ_DICT_DIR");
    std::system(("rm -rf " + root_).c_str());
    SsDlgTest::TearDown();
  }
  // Holds the word lists and the home folder. SetUp creates only lists; home is just a path until
  // something is stored there.
  std::string root_;
};

TEST_F(SsDlgSpellTest, TheWalkStopsAtEachCellWithAProblem) {
  // The search starts after the given cell. The result is the text, its cell and the problem as
  // kind, offset, length and word: in "the dgo sat" the word starts at offset 4, counted from 0,
  // and is 3 long.
  EXPECT_EQ(gwtest::CallByNameText("ss_spell_check_next_celldata$", {0, Text("A:A1")}),
            "0 [\"the dgo sat\", \"A:A2\", [\"wpSpellMisspell\", 4, 3, \"dgo\"]]");
  // A repeat is reported at its second occurrence, offset 3 in "on on the mat".
  EXPECT_EQ(gwtest::CallByNameText("ss_spell_check_next_celldata$", {0, Text("A:A2")}),
            "0 [\"on on the mat\", \"A:A3\", [\"wpSpellRepeatedWords\", 3, 2, \"on\"]]");
  // Only A:A4 is left, and its "dog" is in the word list, so the walk reaches the end and returns
  // null.
  EXPECT_EQ(gwtest::CallByNameText("ss_spell_check_next_celldata$", {0, Text("A:A3")}), "0 null");
  // A word skipped for good is no problem any more, and the skip file is private.
  MoxData skip = 0;
  MoxData none = WqMakeArray(0);
  // Called directly rather than through the text helper, because an element of the returned array
  // is needed.
  ASSERT_EQ(MoxCallByNameMoxArgArray("ss_get_skip_dict$", &skip, none), 0);
  // Copied into a string of its own before the array is freed.
  const std::string path = WqStrPtrFromArray(skip, 2);
  WqFreeData(skip);
  WqFreeData(none);
  EXPECT_EQ(path, root_ + "/home/skip.dct");
  gwtest::CallByNameText("text_dict_create@", {Text(path.c_str()), Text("dgo")});
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  // The mask leaves only the permission bits, as st_mode also holds the file type. 0600 lets just
  // the owner read and write.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // The same start as the first call now passes over A:A2, whose one problem was the skipped
  // "dgo", and stops at A:A3.
  EXPECT_EQ(gwtest::CallByNameText("ss_spell_check_next_celldata$", {0, Text("A:A1")}),
            "0 [\"on on the mat\", \"A:A3\", [\"wpSpellRepeatedWords\", 3, 2, \"on\"]]");
}

// "teh" is replaced each time it stands as a word of its own, but not inside "tehran" or "xteh",
// where letters adjoin it.
TEST_F(SsDlgSpellTest, ReplaceAllChangesWholeWordsOnly) {
  const struct {
    const char* text;
    const char* expected;
  } kCases[] = {{"teh cat", "\"the cat\""},
                {"teh teh", "\"the the\""},
                {"tehran teh", "\"tehran the\""},
                {"xteh", "\"xteh\""},
                {"a dgo", "\"a dog\""}};
  // The two arrays are matched by index: element 0 turns "teh" into "the", element 1 turns "dgo"
  // into "dog".
  for (const auto& c : kCases) {
    MoxData from = WqAddStrToArray(WqAddStrToArray(WqMakeArray(0), 0, "teh"), 1, "dgo");
    MoxData to = WqAddStrToArray(WqAddStrToArray(WqMakeArray(0), 0, "the"), 1, "dog");
    EXPECT_EQ(gwtest::CallByNameText("ss_search_and_repl_fm_arr$", {Text(c.text), from, to}),
              std::string("0 ") + c.expected)
        << c.text;
  }
}

TEST_F(SsDlgSpellTest, TheCheckerShowsEachProblemAndReplacesInTheCell) {
  // The answers follow the walk: Start begins it, the replacement meets "dgo" in A:A2, skip passes
  // the repeated "on" in A:A3, and then the end of the sheet raises its question.
  hosttest::QueueDialogAnswer({{}, "Start"});
  hosttest::QueueDialogAnswer({{{"new word", "dog"}}, "replace"});
  hosttest::QueueDialogAnswer({{}, "skip"});
  hosttest::QueueDialogAnswer({{}, ""});  // not from the top again
  hosttest::QueueDialogAnswer({{}, ""});
  // Overrides the base fixture's A:B3, which is not among the four cells, so that the walk starts
  // from a cell of this sheet.
  gAnswers[1267] = [](MoxData) { return Text("A:A1"); };
  EXPECT_EQ(gwtest::CallByNameText("ss_spell_checker_dlg@", {}), "0 1");
  bool replaced = false;
  // The command must carry the whole cell text with just the wrong word changed: "the dgo sat"
  // becomes "the dog sat", written with op 3 to A:A2.
  for (const std::string& s : gSeen)
    if (s.find("1314, [3, \"A:A2\", \"the dog sat\"]") != std::string::npos) replaced = true;
  EXPECT_TRUE(replaced);
  EXPECT_TRUE(Showed("dialog", "End of sheet reached. Start from top?"));
}

}  // namespace
