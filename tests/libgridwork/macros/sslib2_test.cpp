// The file dialogs of sslib2 as the interpreter runs them: the import
// dialog and the link dialog on the host's open dialog (in a folder of the
// test's own), answered by the scripted answerer, against a recording
// stand-in of the sheet's command entry; and the module's directory.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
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

extern "C" const MoxModuleHeader MOX_BIN_sslib2;

namespace {

std::vector<std::string> gSent;
std::map<int32_t, std::function<MoxData(MoxData)>> gReplies;

extern "C" MoxData Sslib2SheetCall(MoxData args) {
  gSent.push_back(hosttest::DescribeValue(args));
  auto it = gReplies.find(WqIntFromArray(args, 2));
  return it == gReplies.end() ? 0 : it->second(args);
}

const WqShlibFunc kSheet[] = {{"MoxbSSCall", reinterpret_cast<void*>(&Sslib2SheetCall)},
                              {nullptr, nullptr}};

MoxData Text(const std::string& s) {
  return WqMakeStrData(static_cast<int32_t>(s.size()), s.c_str());
}

MoxData Texts(std::initializer_list<const char*> texts) {
  MoxData a = WqMakeArray(0);
  int32_t i = 0;
  for (const char* t : texts) a = WqAddStrToArray(a, i++, t);
  return a;
}

MoxData Pair(const char* a, const char* b) {
  return WqAddStrToArray(WqAddStrToArray(WqMakeArray(0), 0, a), 1, b);
}

class Sslib2Test : public ::testing::Test {
 protected:
  void SetUp() override {
    hosttest::ResetInterpreter();
    ASSERT_EQ(SSMoxInstall(), 0);
    WqSetModuleExports(WQ_APP_SPREADSHEET, kSheet);
    gSent.clear();
    gReplies.clear();
    hosttest::ClearDialogAnswers();
    hosttest::ClearShownDialogs();
    ASSERT_NE(::getcwd(here_, sizeof here_), nullptr);
    ASSERT_EQ(::chdir(scratch_.path().c_str()), 0);
  }
  void TearDown() override {
    ASSERT_EQ(::chdir(here_), 0);
    WqSetModuleExports(WQ_APP_SPREADSHEET, nullptr);
    hosttest::ClearDialogAnswers();
    hosttest::ClearShownDialogs();
    hosttest::ResetInterpreter();
  }

  void Write(const char* leaf, const std::string& bytes) {
    std::ofstream(scratch_.File(leaf), std::ios::binary) << bytes;
  }

  // The commands that change names or links: delete, create, globals.
  static std::vector<std::string> Links() {
    std::vector<std::string> out;
    for (const std::string& call : gSent)
      for (const char* code : {"1161", "1162", "1026"})
        if (call.rfind(std::string("[null, 0, ") + code, 0) == 0) out.push_back(call);
    return out;
  }

  static std::vector<std::string> Kinds() {
    std::vector<std::string> out;
    for (const hosttest::ShownDialog& d : hosttest::ShownDialogs()) out.push_back(d.kind);
    return out;
  }

  testsupport::ScratchFolder scratch_{"gw-sslib2"};
  char here_[4096] = "";
};

TEST_F(Sslib2Test, TheModuleHoldsExactlyItsSeventeen) {
  EXPECT_EQ(gwtest::CheckModuleImage(&MOX_BIN_sslib2), std::vector<std::string>{});
  std::set<std::string> names;
  for (const MoxFunctionRec* f : gwtest::Functions(&MOX_BIN_sslib2)) names.insert(f->name);
  const std::set<std::string> kSeventeen = {
      "SS_NEW_IMPORT_DLG$",         "SS_FILTER_SETUP_DB_INFO$",
      "SS_FILTER_RESIZE_DLG$",      "SS_FILTER_FILESELECTION_DLG$",
      "SS_FILTER_OPEN_DLG$",        "SS_OPEN_PR_DLG_",
      "SS_LINK_SETUP_DB_INFO$",     "SS_LINK_RESIZE_DLG$",
      "SS_LINK_FILESELECTION_DLG$", "SS_LINK_OPEN_DLG$",
      "SS_LINK_POKE_DLG$",          "SS_LINK_CALLBACK$",
      "SS_LINK_UTILITY_DLG$",       "SS_LINK_GET_DOCNAME$",
      "SS_SET_DB_MIN_DIM$",         "MAX$",
      "PIVOTCUBE_APPLICATION_DLG@"};
  EXPECT_EQ(names, kSeventeen);
  EXPECT_TRUE(gwtest::Variables(MOX_BIN_sslib2.variables).empty());
  std::set<std::string> types;
  for (const auto& type : gwtest::RecordTypes(&MOX_BIN_sslib2)) types.insert(type.at(0));
  for (const char* own : {"SS_NEW_FILE_INFO$", "SS_DB_FILTER_INFO$", "SS_DB_LINK_INFO$",
                          "SS_DB_OBJ_INFO$", "SS_DB_INFO$", "SS_DB_WIDGET_INFO$", "OPENFILE_INFO_",
                          "OPEN_EV_", "WQOPN_EXTENTS_", "DIALOG_BOX_", "SS_GLOBALS_"})
    EXPECT_EQ(types.count(own), 1u) << own;
}

// Open without a type is refused; a selected file preselects the type it
// reads as, and the answer is the file, the type's code and read-only.
TEST_F(Sslib2Test, TheImportDialogNeedsATypeAndASelectedFilePreselectsIt) {
  Write("book.xls", std::string("\x09\x00\x04\x00\x00\x00\x10\x00", 8));
  hosttest::QueueDialogAnswer({{{"name", "book.xls"}}, "open"});
  EXPECT_EQ(gwtest::CallByNameText("ss_new_import_dlg$", {}),
            "4135 [\"Select an import file type\", \"\"]");
  ASSERT_EQ(hosttest::ShownDialogs().size(), 1u);
  const hosttest::ShownDialog shown = hosttest::ShownDialogs()[0];
  EXPECT_EQ(shown.title, "Import");
  EXPECT_NE(std::find(shown.texts.begin(), shown.texts.end(), "Import File Types:"),
            shown.texts.end());

  hosttest::QueueDialogAnswer({{{"files", "0"}, {"read_only", "1"}}, "open"});
  EXPECT_EQ(gwtest::CallByNameText("ss_new_import_dlg$", {}),
            "0 [\"" + scratch_.File("book.xls") + "\", \"x\", 1]");
  // Types given by their labels (the dialog module's form): the answer
  // names the label, and a selected file preselects the label of its format.
  hosttest::QueueDialogAnswer({{{"files", "0"}}, "open"});
  EXPECT_EQ(gwtest::CallByNameText("ss_new_import_dlg$",
                                   {Texts({"WKS/WK1/WK3/WK4", "XLS", "SYLK", "ASCII Wizard"})}),
            "0 [\"" + scratch_.File("book.xls") + "\", \"XLS\", 0]");
  // A type chosen by hand for a file of no known kind.
  Write("notes.xlt", "plain words");
  hosttest::QueueDialogAnswer({{{"files", "1"}, {"types", "4"}}, "open"});
  EXPECT_EQ(gwtest::CallByNameText("ss_new_import_dlg$", {}),
            "0 [\"" + scratch_.File("notes.xlt") + "\", \"A\", 0]");
}

// The link dialog's checks come before anything is sent; a cell that is
// already linked is asked about, and only "yes" deletes the old name.
TEST_F(Sslib2Test, TheLinkDialogChecksItsInputAndAsksBeforeReplacingALink) {
  Write("other.ms", "*BEGIN SPREADSHEETS VERSION=441/430 ENCODING=7BIT\n");
  gReplies[1267] = [](MoxData args) -> MoxData {
    return WqIntFromArray(args, 3) == 36 ? Text("OLDLINK") : 0;
  };
  gReplies[1025] = [](MoxData) { return WqMakeArray(16); };
  const std::vector<std::pair<std::string, std::string>> kFilled = {{"name", "other.ms"},
                                                                    {"ext_name", "TOTAL"},
                                                                    {"ins_point", "A:B2..A:C4"},
                                                                    {"local_name", "MINE"}};
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> values;
    const char* question;  // the yes/no answer, null when none is asked
    std::string result;
    std::string error;  // the error box's text
    std::vector<std::string> links;
  };
  const std::string path = scratch_.File("other.ms");
  const Case kCases[] = {
      {"no external name",
       {{"name", "other.ms"}, {"ins_point", "A:B2"}},
       nullptr,
       "0 0",
       "External name: not optional",
       {}},
      {"no insertion point",
       {{"name", "other.ms"}, {"ext_name", "TOTAL"}, {"ins_point", ""}},
       nullptr,
       "0 0",
       "Insertion point: not optional",
       {}},
      {"kept", kFilled, "no", "0 0", "", {}},
      {"replaced",
       kFilled,
       "yes",
       "0 1",
       "",
       {"[null, 0, 1162, [\"OLDLINK\"]]",
        "[null, 0, 1161, [\"" + path + "\", \"TOTAL\", \"MINE\", \"A:B2..A:C4\", 0]]",
        "[null, 0, 1026, [null, null, null, null, null, null, null, null, null, null, null, null, "
        "null, \"MINE\", null, null]]"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    gSent.clear();
    hosttest::ClearShownDialogs();
    hosttest::QueueDialogAnswer({c.values, "open"});
    if (c.question) hosttest::QueueDialogAnswer({{}, c.question});
    EXPECT_EQ(gwtest::CallByNameText("ss_open_pr_dlg_", {Text("sscrtlnk")}), c.result);
    const std::vector<hosttest::ShownDialog> shown = hosttest::ShownDialogs();
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[0].title, "Create Link");
    if (c.question) {
      EXPECT_EQ(shown[1].kind, "yesno");
      EXPECT_EQ(shown[1].texts.at(0),
                "Cell already has external link to OLDLINK. Delete this link ?");
    } else {
      EXPECT_EQ(shown[1].kind, "error");
      EXPECT_EQ(shown[1].texts.at(0), c.error);
    }
    EXPECT_EQ(Links(), c.links);
  }
}

// A selected spreadsheet offers its names; a chosen name becomes the
// external name, a poke of the sheet's selection the insertion point, and
// an empty local name is made by the sheet.
TEST_F(Sslib2Test, TheLinkDialogOffersTheDocumentsNamesAndTakesPokedSelections) {
  Write("other.ms", "*BEGIN SPREADSHEETS VERSION=441/430 ENCODING=7BIT\n");
  gReplies[1082] = [](MoxData) {
    MoxData names = WqWriteArray(WqMakeArray(0), 0, Pair("TOTAL", "A:B9"));
    names = WqWriteArray(names, 1, Pair("COSTS", "A:C1..A:C5"));
    return WqWriteArray(WqMakeArray(3), 0, names);
  };
  gReplies[1189] = [](MoxData) { return WqAddStrToArray(WqMakeArray(0), 0, "LINK1"); };
  hosttest::QueueDialogAnswer(
      {{{"files", "0"}, {"names", "1"}, {"poke_selection", "A:D4"}, {"use_link_attrs", "1"}},
       "open"});
  // The file types as the dialog module passes them: labels with the
  // extension in brackets.
  EXPECT_EQ(gwtest::CallByNameText("ss_open_pr_dlg_", {Text("sscrtlnk"), Text(".ms"),
                                                       Texts({"Morvex Spreadsheet [*.ms]"})}),
            "0 1");
  EXPECT_EQ(Kinds(), std::vector<std::string>{"open"});
  const std::vector<std::string> links = Links();
  ASSERT_FALSE(links.empty());
  EXPECT_EQ(links[0], "[null, 0, 1161, [\"" + scratch_.File("other.ms") +
                          "\", \"COSTS\", \"LINK1\", \"A:D4\", 1]]");
}

}  // namespace
