// The dialog module ss_dlg2 as the interpreter runs it, against a recording
// stand-in of the sheet's command entry: what each dialog sends for the
// answers the scripted answerer gives, and what it refuses; its directory. The host's save
// checks run for real on files of a scratch folder; the save-as dialog is a
// stand-in that records the name it was offered.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../../support/mox_call_text.h"
#include "../../support/mox_image_checker.h"
#include "../../support/scratch_folder.h"
#include "host/interpreter.h"
#include "host/shlib.h"
#include "host/suite_libs.h"
#include "host/tasks.h"
#include "host/testing/dialogs_testing.h"
#include "host/testing/interpreter_testing.h"
#include "host/testing/macro_testing.h"
#include "macros/mox_install.h"

// Runs the dialogs of the compiled module MOX_BIN_ss_dlg2 in a real interpreter whose calls to the
// sheet end in Dlg2SheetCall. A test fills gAnswers with replies by command number, queues the
// fields and buttons the dialogs will take, calls a dialog by name, then compares the texts left
// in gSheetCalls and the list of shown dialogs. These lists are global and grow until cleared, so
// SetUp empties them and a test that compares them case by case clears them in its loop. Call
// results are compared as text: the error number, 0 for success, then the value.
extern "C" const MoxModuleHeader MOX_BIN_ss_dlg2;

namespace {

// A value to hand the interpreter: null, an integer, a text or a list.
struct V {
  // Tells Make which one of the members below counts; the others keep their defaults.
  enum Kind { kNull, kInt, kText, kList } kind = kNull;
  int32_t i = 0;
  std::string s;
  // A vector of the still incomplete V is allowed as a member since C++17, which is what lets
  // lists nest.
  std::vector<V> list;
  V() = default;
  V(int v) : kind(kInt), i(v) {}
  V(const char* t) : kind(kText), s(t) {}
  V(const std::string& t) : kind(kText), s(t) {}
  // The constructors are implicit so that a reply can be written in place. Braces prefer this one:
  // Make({1}) builds a list holding 1, while Make(1) builds the plain integer.
  V(std::initializer_list<V> l) : kind(kList), list(l) {}
};

// Builds the interpreter value for v, calling itself for the elements of a list. A
// default-constructed V gives 0, the null value, both at the top and inside a list.
MoxData Make(const V& v) {
  switch (v.kind) {
    case V::kInt:
      return WqMakeIntData(v.i);
    case V::kText:
      return WqMakeStrData(static_cast<int32_t>(v.s.size()), v.s.c_str());
    case V::kList: {
      // The array starts empty and grows by one element per write. Each write returns the array to
      // go on with, so its result has to be assigned back to a.
      MoxData a = WqMakeArray(0);
      for (size_t k = 0; k < v.list.size(); ++k)
        a = WqWriteArray(a, static_cast<int32_t>(k), Make(v.list[k]));
      return a;
    }
    default:
      return 0;
  }
}

// Global rather than in the fixture, because Dlg2SheetCall is reached through a plain function
// pointer and has no fixture to look in. Calls are kept as text in the order they came, so tests
// can compare order as well as content.
std::vector<std::string> gSheetCalls;
// Keyed by command number. A reply is a function, so it is built anew for each call and may look
// at the arguments or have an effect of its own.
std::map<int32_t, std::function<MoxData(MoxData)>> gAnswers;

// Records the call before answering it, so a command with no entry in gAnswers still shows up in
// gSheetCalls. The command number is element 2 of the arguments: "[null, 0, 1010]" looks up 1010.
// A command without an entry gets null.
extern "C" MoxData Dlg2SheetCall(MoxData args) {
  gSheetCalls.push_back(hosttest::DescribeValue(args));
  auto it = gAnswers.find(WqIntFromArray(args, 2));
  return it == gAnswers.end() ? 0 : it->second(args);
}

// The export table put in place of the spreadsheet module's own; the pair of nulls ends it.
const WqShlibFunc kStandIn[] = {{"MoxbSSCall", reinterpret_cast<void*>(&Dlg2SheetCall)},
                                {nullptr, nullptr}};

// The state of the document the stand-in sheet answers for.
struct Doc {
  // The defaults describe a named, unmodified, writable document that is no child, so a case lists
  // members only up to the last one it changes: {path, 1, 1} is a modified document.
  std::string name;
  // Takes three values in the cases: 1 for a file on disk, 0 for the unnamed document and -1 for
  // the embedded one.
  int onDisk = 1;
  int modified = 0;
  int readOnly = 0;
  int child = 0;
};

class SsDlg2Test : public ::testing::Test {
 protected:
  void SetUp() override {
    // The reset comes first: the install, the exports and the registered functions below all go
    // into the interpreter it leaves behind.
    hosttest::ResetInterpreter();
    ASSERT_EQ(SSMoxInstall(), 0);
    WqSetModuleExports(WQ_APP_SPREADSHEET, kStandIn);
    gSheetCalls.clear();
    gAnswers.clear();
    hosttest::ClearDialogAnswers();
    hosttest::ClearShownDialogs();
    // Notes the name offered and answers with chosen_. While chosen_ is empty it returns null,
    // which the dialogs take as a cancel; tests that never set chosen_ rely on this.
    hosttest::RegisterMoxFunction("SAVE_AS_DLG@", [this](std::span<const MoxData> args) {
      offered_.push_back(hosttest::DescribeValue(args.empty() ? 0 : args[0]));
      return chosen_.empty() ? MoxData{0} : Make(chosen_);
    });
    for (const char* name : {"IS_JAPANESE_BUILD@", "KD5_END_ALL_SS_TASKS$"}) {
      // The name is copied and captured by value because both functions share this one body and
      // are called long after the loop has ended.
      const std::string n = name;
      hosttest::RegisterMoxFunction(n, [this, n](std::span<const MoxData>) {
        called_.push_back(n);
        // Only the build question has a meaningful answer, taken from japanese_ at the time of the
        // call, so a test can change it after SetUp. The other function just returns 0.
        return WqMakeIntData(n == "IS_JAPANESE_BUILD@" ? japanese_ : 0);
      });
    }
  }
  void TearDown() override {
    WqSetModuleExports(WQ_APP_SPREADSHEET, nullptr);
    hosttest::ClearDialogAnswers();
    hosttest::ClearShownDialogs();
    hosttest::ResetInterpreter();
  }

  // The sheet answers for the document: its information (1009), whether it
  // is modified (1006), read-only (1308) or a child (1309), and that the
  // calling macro may close it (1267 op 28).
  void Answer(const Doc& doc) {
    gAnswers[1009] = [doc](MoxData) { return Make({doc.name, 0, doc.onDisk, 0, 1, 1, 1, 441}); };
    // The braces make this reply a list of one element, whereas 1308 and 1309 answer with a bare
    // integer.
    gAnswers[1006] = [doc](MoxData) { return Make({doc.modified}); };
    gAnswers[1308] = [doc](MoxData) { return Make(doc.readOnly); };
    gAnswers[1309] = [doc](MoxData) { return Make(doc.child); };
    gAnswers[1267] = [](MoxData) { return Make(1); };
  }

  // The commands among those that write, rename or close the document.
  static std::vector<std::string> Writes() {
    std::vector<std::string> out;
    for (const std::string& call : gSheetCalls)
      for (const char* code : {"1010", "1008", "1106"})
        if (call.rfind(std::string("[null, 0, ") + code, 0) == 0) out.push_back(call);
    return out;
  }

  static std::vector<std::string> Kinds() {
    std::vector<std::string> out;
    for (const hosttest::ShownDialog& d : hosttest::ShownDialogs()) out.push_back(d.kind);
    return out;
  }

  // Makes a real file in the scratch folder and returns its full path. The first line matters for
  // spreadsheet files, because the host's save check tells a newer revision by the header there.
  std::string File(const char* leaf, const char* firstLine) {
    const std::string path = scratch_.File(leaf);
    std::ofstream(path) << firstLine << "\n";
    return path;
  }

  testsupport::ScratchFolder scratch_{"gw-ssdlg2"};
  std::vector<std::string> offered_;
  std::string chosen_;
  std::vector<std::string> called_;
  int japanese_ = 0;
};

const char* const kSave = "[null, 0, 1010]";
const char* const kClose = "[null, 0, 1106]";
// A header of a revision that can be overwritten without a question; compare VERSION=500/450 in
// the newer-file test.
const char* const kCurrent = "*BEGIN SPREADSHEETS VERSION=441/430 ENCODING=7BIT";

// A named native document that may be written is saved without a question;
// an unnamed, read-only or child one goes to the save-as dialog, whose
// cancel writes nothing.
TEST_F(SsDlg2Test, SaveWritesANamedDocumentInPlaceAndSendsTheOthersToSaveAs) {
  const std::string path = File("budget.ms", kCurrent);
  struct Case {
    const char* what;
    Doc doc;
    std::string result;
    // Texts are recorded with their quotes, so an unnamed document is offered as a pair of quotes
    // with nothing between them, while an empty list means the save-as dialog was not called at
    // all.
    std::vector<std::string> offered;
    std::vector<std::string> writes;
  };
  const Case kCases[] = {
      {"named", {path}, "0 1", {}, {kSave}},
      {"unnamed", {"", 0}, "0 0", {"\"\""}, {}},
      {"read-only", {path, 1, 0, 1}, "0 0", {"\"" + path + "\""}, {}},
      {"child", {path, 1, 0, 0, 1}, "0 0", {"\"" + path + "\""}, {}},
      {"embedded", {path, -1}, "0 0", {"\"" + path + "\""}, {}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    Answer(c.doc);
    gSheetCalls.clear();
    offered_.clear();
    EXPECT_EQ(gwtest::CallByNameText("ss_save_dlg@", {}), c.result);
    EXPECT_EQ(offered_, c.offered);
    EXPECT_EQ(Writes(), c.writes);
  }
  // The list of shown dialogs is not cleared in the loop, so this covers all the cases together.
  EXPECT_TRUE(hosttest::ShownDialogs().empty());
}

// The host's checks come before the write: a file of a newer revision asks
// first, a folder that does not exist is refused in a box.
TEST_F(SsDlg2Test, SaveAsksBeforeReplacingANewerFileAndRefusesAPathItCannotWrite) {
  const std::string newer = File("newer.ms", "*BEGIN SPREADSHEETS VERSION=500/450 ENCODING=7BIT");
  for (const char* answer : {"no", "yes"}) {
    SCOPED_TRACE(answer);
    Answer({newer});
    gSheetCalls.clear();
    hosttest::ClearShownDialogs();
    // An answer holds the field values first and the button second; here no field is set. Queued
    // answers are used up in order, one for each dialog.
    hosttest::QueueDialogAnswer({{}, answer});
    const bool yes = std::strcmp(answer, "yes") == 0;
    EXPECT_EQ(gwtest::CallByNameText("ss_save_dlg@", {}), yes ? "0 1" : "0 0");
    EXPECT_EQ(Kinds(), std::vector<std::string>{"yesno"});
    EXPECT_EQ(Writes(), yes ? std::vector<std::string>{kSave} : std::vector<std::string>{});
  }
  hosttest::ClearShownDialogs();
  gSheetCalls.clear();
  // The folder "gone" is never created, so the path cannot be written whatever rights the test
  // runs with.
  Answer({scratch_.File("gone/budget.ms")});
  EXPECT_EQ(gwtest::CallByNameText("ss_save_dlg@", {}), "0 0");
  ASSERT_EQ(Kinds(), std::vector<std::string>{"error"});
  EXPECT_NE(hosttest::ShownDialogs()[0].texts.at(0).find("Cannot save"), std::string::npos);
  EXPECT_TRUE(Writes().empty());
}

// The save-as dialog offers the document's path with the native extension
// and saves under the chosen name with the document's access.
TEST_F(SsDlg2Test, SaveAsOffersTheNativeNameAndSavesUnderTheChosenOne) {
  // Only the last extension of the last path part is replaced: "a.tar.gz" becomes "a.tar.ms". A
  // dot in a folder name does not count, so "/data/v1.2/plan" just gains ".ms", and neither does a
  // leading dot, so ".hidden" keeps its whole name.
  const std::pair<const char*, const char*> kNames[] = {{"/data/budget.xls", "/data/budget.ms"},
                                                        {"/data/v1.2/plan", "/data/v1.2/plan.ms"},
                                                        {"a.tar.gz", "a.tar.ms"},
                                                        {"/data/.hidden", "/data/.hidden.ms"}};
  for (const auto& [name, offered] : kNames) {
    Answer({name, 1});
    offered_.clear();
    EXPECT_EQ(gwtest::CallByNameText("ss_save_as_dlg@", {}), "0 0");
    EXPECT_EQ(offered_, std::vector<std::string>{std::string("\"") + offered + "\""});
  }
  // Up to here chosen_ was empty and each call ended as a cancel with result 0. From here on the
  // dialog returns a name in a folder that exists, which the host's checks accept.
  chosen_ = scratch_.File("copy.ms");
  Answer({"/data/budget.xls", 1});
  gSheetCalls.clear();
  EXPECT_EQ(gwtest::CallByNameText("ss_save_as_dlg@", {}), "0 1");
  // The order is part of the check: 1008 hands over the new name first, and the plain save that
  // follows carries no name of its own.
  EXPECT_EQ(Writes(), (std::vector<std::string>{
                          "[null, 0, 1008, [\"" + chosen_ + "\", 0, 1, 1, 0]]", kSave}));
}

// Closing: an unmodified document closes at once; a modified one asks, and
// only "no" or a save that happened lets it close.
TEST_F(SsDlg2Test, QuitClosesOnlyAfterTheAnswerAndTheSave) {
  const std::string path = File("budget.ms", kCurrent);
  struct Case {
    const char* what;
    Doc doc;
    const char* answer;  // null: no question
    std::string result;
    std::vector<std::string> writes;
  };
  // In "unanswered" a dialog does appear but no button is given, and this must count as a cancel.
  // In "save-as cancelled" the answer is yes, but the document has no name and chosen_ is empty,
  // so the save does not happen and the document must stay open.
  const Case kCases[] = {
      {"unmodified", {path}, nullptr, "0 1", {kClose}},
      {"discard", {path, 1, 1}, "no", "0 1", {kClose}},
      {"cancel", {path, 1, 1}, "cancel", "0 0", {}},
      {"unanswered", {path, 1, 1}, "", "0 0", {}},
      {"save", {path, 1, 1}, "yes", "0 1", {kSave, kClose}},
      {"save-as cancelled", {"", 0, 1}, "yes", "0 0", {}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    Answer(c.doc);
    gSheetCalls.clear();
    hosttest::ClearShownDialogs();
    // Queued only when a question is expected, since an unused answer would stay in the queue and
    // be taken by the next case's dialog.
    if (c.answer) hosttest::QueueDialogAnswer({{}, c.answer});
    EXPECT_EQ(gwtest::CallByNameText("ss_quit_dlg@", {}), c.result);
    EXPECT_EQ(Kinds(), c.answer ? std::vector<std::string>{"quit"} : std::vector<std::string>{});
    EXPECT_EQ(Writes(), c.writes);
  }
  // The OLAP dialog tasks end first, except in a Japanese-language build.
  EXPECT_EQ(called_.size(), 2 * std::size(kCases));
  EXPECT_EQ(called_.back(), "KD5_END_ALL_SS_TASKS$");
  called_.clear();
  japanese_ = 1;
  // With japanese_ at 1 the document still closes, but only the build question is left in called_.
  Answer({path});
  EXPECT_EQ(gwtest::CallByNameText("ss_quit_dlg@", {}), "0 1");
  EXPECT_EQ(called_, std::vector<std::string>{"IS_JAPANESE_BUILD@"});
}

// Open replaces a modified document only after the question: cancel shows
// no open dialog.
TEST_F(SsDlg2Test, OpenKeepsAModifiedDocumentOnCancel) {
  Answer({File("budget.ms", kCurrent), 1, 1});
  hosttest::QueueDialogAnswer({{}, "cancel"});
  EXPECT_EQ(gwtest::CallByNameText("ss_open_dlg@", {}), "0 0");
  EXPECT_EQ(Kinds(), std::vector<std::string>{"quit"});
  hosttest::ClearShownDialogs();
  // Only the question is answered. The open dialog then finds the queue empty and ends without a
  // file, which is enough to show that it was reached.
  hosttest::QueueDialogAnswer({{}, "no"});
  gwtest::CallByNameText("ss_open_dlg@", {});
  EXPECT_EQ(Kinds(), (std::vector<std::string>{"quit", "open"}));
  // gSheetCalls was not cleared between the two runs, so this holds for both: even after "no",
  // opening sends neither a save nor a close.
  EXPECT_TRUE(Writes().empty());
}

// Every function the dialogs' description names, the module variable and
// the module's own record types.
TEST_F(SsDlg2Test, TheModuleHoldsEveryNamedFunction) {
  // The checker returns a list of the faults it finds in the compiled image, so the empty list
  // means it found none. It runs before the names are read out of the same image.
  EXPECT_EQ(gwtest::CheckModuleImage(&MOX_BIN_ss_dlg2), std::vector<std::string>{});
  std::set<std::string> names;
  for (const MoxFunctionRec* f : gwtest::Functions(&MOX_BIN_ss_dlg2)) names.insert(f->name);
  const char* const kNamed[] = {"SS_OPEN_DLG@",
                                "SS_PASTE_SPECIAL_DLG@",
                                "SS_PASTE_CURRENT_DLG@",
                                "SS_PASTE_ALL_DLG@",
                                "SS_POST_PASTE_OVERLAP_MSG_",
                                "SS_PROJ_TABLE2_DLG@",
                                "SS_PROTECTION_DLG@",
                                "SS_SET_PROTECTION_DLG@",
                                "SS_QUIT_DLG@",
                                "SS_REVERT_DLG@",
                                "SS_REVEAL_SOME_DLG@",
                                "SS_RESET_WIDTH_DLG@",
                                "SS_SAVE_DLG@",
                                "SS_SAVE_AS_DLG@",
                                "SS_EXPORT_DLG@",
                                "SS_SAVE_VIEW_DLG@",
                                "POST_VIEW_OVERWRITE_BOX_",
                                "SS_SORT_ROWS_DLG@",
                                "SS_SET_TITLES_DLG@",
                                "SS_SET_PAGEBREAKS_DLG@",
                                "SS_SET_WIDTH_DLG@",
                                "SS_SET_HEIGHT_DLG@",
                                "SS_SEARCH_DLG@",
                                "SS_SEARCH_SPECIAL_DLG@",
                                "SS_OVERWRITE_CELLS_",
                                "SS_JUSTIFICATION_DLG@",
                                "SS_SPECIAL_CHARS_DLG@",
                                "SS_SPECIAL_CHAR$",
                                "SS_PASTE_IMPORT_DLG@",
                                "SS_RPC_DLG@",
                                "SS_GO_CELL_DLG@",
                                "SS_GO_SPECIAL_DLG@",
                                "SS_LINK_OBJECT_DLG@",
                                "SS_CLIPART_DLG@",
                                "SS_MOVE_SHEET_DLG@",
                                "SS_FUNC_DETAILS_DLG@",
                                "SS_CELL_STAT_DLG@",
                                "SS_INSERT_BUTTON_DLG@",
                                "SS_FORMAT_BUTTON_DLG@",
                                "SS_INSERT_SS_DLG@",
                                "SS_INSERT_WP_DLG@",
                                "SS_INSERT_GR_DLG@",
                                "SS_INSERT_PCUBE_DLG@",
                                "SS_INSERT_DBASE_DLG@",
                                "SS_INSERT_OTHER_DLG@",
                                "SS_FORMAT_SS_DLG@",
                                "SS_FORMAT_GR_DLG@",
                                "SS_FORMAT_WP_DLG@",
                                "SS_TEXT_IMPORT_WIZARD@",
                                "SS_TEXT_IMPORT_WIZARD$",
                                "SS_HTML_EXPORT_DLG@",
                                "RNGXRNG_",
                                "SS_GET_RANGE_END_",
                                "SS_DISPLAY_IMPORT_PROBLEMS_",
                                "SS_IMP_VALUES_ONLY_DIALOG_",
                                "SS_DO_BUTTON$",
                                "SS_INSERT_BUTTON_CB$",
                                "SS_SUB_INSET_DLG@",
                                "SS_INSET_RESIZE$",
                                "SS_DO_INSET@",
                                "SS_INSET_OBJ_INFO_CB$",
                                "WQ_INSET_OBJ_LIST_CB$",
                                "SS_DO_FORMAT_SS_DLG@",
                                "SS_FMT_EXTRACT_VAL$",
                                "SS_FORMAT_SETUP_SRC_CTRLS$",
                                "SS_FORMAT_SRC_FROM_CTRLS$",
                                "SS_GET_CUR_SS_INSET_INFO$",
                                "SS_GET_CUR_GR_INSET_INFO$",
                                "SS_GET_CUR_WP_INSET_INFO$",
                                "SS_GET_CUR_OBJ_NAME$",
                                "SS_INS_WRITE_BUFFER$",
                                "SS_SELECT_DEP_REF_STRS$",
                                "SS_SET_INSET_INFO$",
                                "TEXTWIZ_CLEAR_TEMP_SS$",
                                "TEXTWIZ_CLEAR_BINARY_ENTRIES$",
                                "TEXTWIZ_UPDATE_PAGE1$",
                                "TEXTWIZ_UPDATE_PAGE2_DELIMITED$",
                                "TEXTWIZ_UPDATE_PAGE2_COLUMNS$",
                                "TEXTWIZ_GET_DELIMITERS$",
                                "TEXTWIZ_SET_DELIMITER$",
                                "TEXTWIZ_SETUP_PAGE_2$",
                                "TEXTWIZ_GET_COLUMN$",
                                "SS_HTML_FIRST_STEP_",
                                "SS_HTML_SECOND_STEP_",
                                "SS_HTML_THIRD_1_STEP_",
                                "SS_HTML_THIRD_2_STEP_",
                                "SS_HTML_FOURTH_STEP_",
                                "SS_HTML_GET_STEPNUM_",
                                "SS_HTML_UNDISPLAY_WIDGETS_",
                                "SS_HTML_BROWSE_DLG_",
                                "SS_HTML_MOVE_ITEM_UP_",
                                "SS_HTML_MOVE_ITEM_DOWN_",
                                "SS_HTML_ADD_ITEM_",
                                "SS_HTML_REMOVE_ITEM_"};
  // Guards the list above, so that a name dropped or added in editing does not pass unnoticed.
  EXPECT_EQ(std::size(kNamed), 94u);
  // Checks in one direction only: each listed name must be in the module, and functions that are
  // not listed are allowed.
  for (const char* name : kNamed) EXPECT_EQ(names.count(name), 1u) << name;
  const std::vector<const MoxVariableRec*> vars = gwtest::Variables(MOX_BIN_ss_dlg2.variables);
  ASSERT_EQ(vars.size(), 1u);
  EXPECT_STREQ(vars[0]->name, "DICTS$");
  std::set<std::string> types;
  // The first text of each record type is its name; the rest is not looked at here.
  for (const auto& type : gwtest::RecordTypes(&MOX_BIN_ss_dlg2)) types.insert(type.at(0));
  for (const char* own :
       {"WQ_INSET@", "WQ_INSET_INFO@", "WQ_INSET_OBJECT@", "WQ_UNITS@", "WQ_TRANSITION@",
        "SS_INSET_SOURCE@", "SS_VIEW_RANGE@", "MAIL_FORMAT_ARRAY_", "SS_HTML_", "DOC_FORMAT_"})
    EXPECT_EQ(types.count(own), 1u) << own;
}

// Both names of the wizard refuse a call without a file; a cancel sends
// nothing; "Finished" imports with the delimiters or the column breaks
// chosen on page 2.
TEST_F(SsDlg2Test, TheTextWizardNeedsAFileAndImportsWithThePagesChoices) {
  for (const char* name : {"ss_text_import_wizard@", "ss_text_import_wizard$"}) {
    EXPECT_EQ(gwtest::CallByNameText(name, {}), "4135 [\"No Arguments Passed\", \"\"]") << name;
    EXPECT_EQ(gwtest::CallByNameText(name, {Make("")}), "4135 [\"No Arguments Passed\", \"\"]")
        << name;
  }
  EXPECT_TRUE(hosttest::ShownDialogs().empty());
  const std::string path = File("data.txt", "a,b;c\n1,2;3");
  // Picks out the two import operations of command 1267: 34 carries delimiters and 35 carries
  // column breaks. Other calls the wizard makes along the way are ignored.
  const auto imports = [] {
    std::vector<std::string> out;
    for (const std::string& call : gSheetCalls)
      if (call.rfind("[null, 0, 1267, 34", 0) == 0 || call.rfind("[null, 0, 1267, 35", 0) == 0)
        out.push_back(call);
    return out;
  };
  hosttest::QueueDialogAnswer({{}, "Next"});
  // An answer without a button ends the wizard on its second page, after the first one was
  // accepted.
  hosttest::QueueDialogAnswer({});
  EXPECT_EQ(gwtest::CallByNameText("ss_text_import_wizard@", {Make(path)}), "0 0");
  EXPECT_TRUE(imports().empty());

  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> page1, page2;
    std::string sent;
  };
  // The row is typed counting from 1 and sent counting from 0: start_row 2 goes out as 1, and the
  // fixed case, which leaves it alone, sends 0. The delimiters that are switched on are joined
  // into one text, ",;". The breaks typed as "4, 2" are sent in rising order, 2 then 4.
  const Case kCases[] = {
      {"delimited",
       {{"start_row", "2"}},
       {{"Tabs", "0"},
        {"Spaces", "0"},
        {"Commas", "1"},
        {"Semicolons", "1"},
        {"consecutive", "1"},
        {"qualifier", "1"}},
       "[null, 0, 1267, 34, [\"" + path + "\", 1, 0, \",;\", \"'\", 1]]"},
      {"fixed",
       {{"file_type", "1"}},
       {{"columns", "4, 2"}},
       "[null, 0, 1267, 35, [\"" + path + "\", 0, 0, 2, 4]]"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    gSheetCalls.clear();
    hosttest::QueueDialogAnswer({c.page1, "Next"});
    hosttest::QueueDialogAnswer({c.page2, "Next"});
    // Goes back from page 3 to page 2 and forward again with no fields set. The choices made on
    // page 2 must survive this, since the import expected below is built from them.
    hosttest::QueueDialogAnswer({{{"col_format", "3"}}, "Previous"});
    hosttest::QueueDialogAnswer({{}, "Next"});
    hosttest::QueueDialogAnswer({{}, "Finished"});
    gwtest::CallByNameText("ss_text_import_wizard$", {Make(path)});
    EXPECT_EQ(imports(), std::vector<std::string>{c.sent});
  }
}

// The HTML wizard refuses to leave a step or finish with something
// missing, and hands the sheet the collected record only when complete.
TEST_F(SsDlg2Test, TheHtmlWizardChecksEachStepBeforeTheSheetGetsTheRecord) {
  const std::string untagged = File("plain.html", "<html><body></body></html>");
  const std::string tagged = File("page.html", "<html>\n<!--##Table##-->\n</html>");
  struct Case {
    const char* what;
    bool selection;
    std::vector<hosttest::DialogAnswer> answers;
    std::string error;  // "" for none
    bool finished;
  };
  // Finish may be pressed on the first step, and the checks of the later steps still apply: "no
  // path" is refused there, while "tagged" passes because its one answer fills in everything
  // needed. In the refused cases the empty answer at the end presses no button, so the wizard
  // closes without a record.
  const Case kCases[] = {
      {"empty list",
       false,
       {{{}, "Next"}, {}},
       "Select a range, named range or object before proceeding",
       false},
      {"no path", true, {{{}, "Finish"}, {}}, "File Path: is not optional", false},
      {"untagged",
       true,
       {{{{"create_new", "1"}, {"existing_path", untagged}}, "Finish"}, {}},
       untagged + " does not contain the required tag",
       false},
      {"tagged",
       true,
       {{{{"create_new", "1"}, {"existing_path", tagged}, {"output_path", "/tmp/out.html"}},
         "Finish"}},
       "",
       true},
      {"stepped",
       true,
       {{{}, "Next"},
        {{}, "Next"},
        {{{"title_text", "Budget"}}, "Next"},
        {{{"output_path", "/tmp/out.html"}}, "Finish"}},
       "",
       true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    // The current selection fills the wizard's list, and null leaves it empty. The reply refers to
    // c directly, which holds because it is called only within this pass; SetUp clears gAnswers
    // before another test runs.
    gAnswers[1004] = [&c](MoxData) { return c.selection ? Make("A:A1..A:B4") : MoxData{0}; };
    gSheetCalls.clear();
    hosttest::ClearShownDialogs();
    for (const hosttest::DialogAnswer& a : c.answers) hosttest::QueueDialogAnswer(a);
    gwtest::CallByNameText("ss_html_export_dlg@", {});
    std::vector<std::string> errors;
    for (const hosttest::ShownDialog& d : hosttest::ShownDialogs())
      if (d.kind == "error") errors.push_back(d.texts.at(0));
    EXPECT_EQ(errors,
              c.error.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.error});
    // Operation 2 of command 1318 hands over the finished record, so a refused case must send
    // none.
    std::vector<std::string> finishes;
    for (const std::string& call : gSheetCalls)
      if (call.rfind("[null, 0, 1318, 2, ", 0) == 0) finishes.push_back(call);
    // An ASSERT rather than an EXPECT because finishes[0] is read next; a failure here ends the
    // whole test, not just this case.
    ASSERT_EQ(finishes.size(), c.finished ? 1u : 0u);
    if (c.finished) {
      EXPECT_NE(finishes[0].find("[\"A:A1..A:B4\"]"), std::string::npos);
    }
  }
}

// A range dialog takes the sheet's new selection through its poke control
// and applies to that range alone the fields it shows.
TEST_F(SsDlg2Test, ARangeDialogFollowsThePokedSelection) {
  // The dialog opens on A:A1, so finding A:C3..A:D4 in the command below proves that the poked
  // range replaced the selection it started with.
  gAnswers[1004] = [](MoxData) { return Make("A:A1"); };
  hosttest::QueueDialogAnswer({{{"poke_range", "A:C3..A:D4"}, {"protection", "1"}}, "ok"});
  EXPECT_EQ(gwtest::CallByNameText("ss_protection_dlg@", {}).substr(0, 2), "0 ");
  std::vector<std::string> set;
  for (const std::string& call : gSheetCalls)
    if (call.rfind("[null, 0, 1293, ", 0) == 0) set.push_back(call);
  // The list has nine places. The seven that this dialog has no field for are null, and only the
  // last two carry values: the 1 set through "protection", then a 0.
  EXPECT_EQ(set,
            std::vector<std::string>{"[null, 0, 1293, \"A:C3..A:D4\", [null, null, null, null, "
                                     "null, null, null, 1, 0]]"});
  ASSERT_EQ(hosttest::ShownDialogs().size(), 1u);
  EXPECT_EQ(hosttest::ShownDialogs()[0].title, "Protection & Visibility");
}

// Input the dialog cannot use is reported in a box and the dialog shows
// again with nothing sent; the answer after it is applied.
TEST_F(SsDlg2Test, RefusedInputKeepsTheDialogAndSendsNothing) {
  gAnswers[1009] = [](MoxData) { return Make({"/data/budget.ms", 0, 1, 0, 0, 0, 1, 441}); };
  // Only the name "Used" is taken. The comparison includes the quotes because DescribeValue puts
  // them round a text.
  hosttest::RegisterMoxFunction("SS_OBJ_NAME_IN_USE_", [](std::span<const MoxData> args) {
    return WqMakeIntData(!args.empty() && hosttest::DescribeValue(args[0]) == "\"Used\"");
  });
  // Writes its name and macro arguments into gSheetCalls in a form of its own, so that the loop
  // below can look for a button in the same way as for a sheet command.
  hosttest::RegisterMoxFunction("SS_INSERT_BUTTON@", [](std::span<const MoxData> args) {
    gSheetCalls.push_back("insert button " + hosttest::DescribeValue(args[0]) + " " +
                          hosttest::DescribeValue(args[2]));
    return WqMakeIntData(1);
  });
  // Returns 2000 for any text, so the refusal of "wide" cannot come from this function. Had "wide"
  // been let through, it would have sent the same command as "2" and the count at the end would be
  // two.
  hosttest::RegisterMoxFunction("SS_USER_STR_TO_VAL_",
                                [](std::span<const MoxData>) { return WqMakeIntData(2000); });
  // The local save writes the file, whose permissions the export then sets.
  gAnswers[1037] = [](MoxData args) -> MoxData {
    // Element 3 of the call is the command's own argument list and the path is its first entry, as
    // in the 1037 text expected below.
    std::ofstream(WqStrFromArray(WqArrayElement(args, 3), 0)) << "x\n";
    return 0;
  };
  const std::string out = scratch_.File("export.ms");
  struct Case {
    const char* what;
    const char* procedure;
    std::vector<std::pair<std::string, std::string>> refused, taken;
    std::string error;
    std::string sent;  // the start of the command the taken answer sends
  };
  const Case kCases[] = {
      {"search",
       "ss_search_dlg@",
       {{"text", ""}},
       {{"text", "Total"}},
       "!No label specified to search",
       "[null, 0, 1127, [\"Total\"]]"},
      {"view",
       "ss_save_view_dlg@",
       {{"view_name", " "}},
       {{"view_name", "Q1"}},
       "View name: not optional",
       "[null, 0, 1168, [\"Q1\""},
      {"width",
       "ss_set_width_dlg@",
       {{"colstr", "A:B"}, {"width", "wide"}},
       {{"colstr", "A:B"}, {"width", "2"}},
       "Invalid width",
       "[null, 0, 1148, [\"A:B\", 2000, 0]]"},
      {"button macro",
       "ss_link_object_dlg@",
       {{"type", "3"}, {"name", "Go"}, {"macro", ""}},
       {{"type", "3"}, {"name", "Go"}, {"macro", "run@"}},
       "Macro: not optional",
       "insert button \"Go\" \"run@\""},
      {"used name",
       "ss_link_object_dlg@",
       {{"type", "3"}, {"name", "Used"}, {"macro", "run@"}},
       {{"type", "3"}, {"name", "Free"}, {"macro", "run@"}},
       "Object Used already exists",
       "insert button \"Free\" \"run@\""},
      {"export",
       "ss_export_dlg@",
       {{"file", ""}},
       {{"file", out}},
       "File Path: is not optional",
       "[null, 0, 1037, [\"" + out + "\", 0, 0]]"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    gSheetCalls.clear();
    hosttest::ClearShownDialogs();
    // Three answers for three boxes: the input to be refused, the button of the error box, and the
    // corrected input for the dialog when it shows again.
    hosttest::QueueDialogAnswer({c.refused, "ok"});
    hosttest::QueueDialogAnswer({{}, "OK"});
    hosttest::QueueDialogAnswer({c.taken, "ok"});
    EXPECT_EQ(gwtest::CallByNameText(c.procedure, {}).substr(0, 2), "0 ");
    std::vector<std::string> kinds = Kinds();
    // The full sequence is compared, so a dialog that closed after the error, or asked once more
    // after the good answer, fails here.
    ASSERT_EQ(kinds, (std::vector<std::string>{"dialog", "error", "dialog"}));
    EXPECT_EQ(hosttest::ShownDialogs()[1].texts.at(0), c.error);
    std::vector<std::string> sent;
    for (const std::string& call : gSheetCalls)
      if (call.rfind(c.sent, 0) == 0) sent.push_back(call);
    // Exactly one call may start with the expected text. On failure the whole record is printed,
    // since the size alone would not tell what was sent instead.
    EXPECT_EQ(sent.size(), 1u) << ::testing::PrintToString(gSheetCalls);
  }
}

}  // namespace
