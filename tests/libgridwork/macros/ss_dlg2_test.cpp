// The dialog module ss_dlg2 as the interpreter runs it, against a recording
// stand-in of the sheet's command entry: what each dialog sends for the
// answers the scripted answerer gives, and what it refuses. The host's save
// checks run for real on files of a scratch folder; the save-as dialog is a
// stand-in that records the name it was offered.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "../../support/mox_call_text.h"
#include "../../support/scratch_folder.h"
#include "host/interpreter.h"
#include "host/shlib.h"
#include "host/suite_libs.h"
#include "host/tasks.h"
#include "host/testing/dialogs_testing.h"
#include "host/testing/interpreter_testing.h"
#include "host/testing/macro_testing.h"
#include "macros/mox_install.h"

namespace {

// A value to hand the interpreter: null, an integer, a text or a list.
struct V {
  enum Kind { kNull, kInt, kText, kList } kind = kNull;
  int32_t i = 0;
  std::string s;
  std::vector<V> list;
  V() = default;
  V(int v) : kind(kInt), i(v) {}
  V(const char* t) : kind(kText), s(t) {}
  V(const std::string& t) : kind(kText), s(t) {}
  V(std::initializer_list<V> l) : kind(kList), list(l) {}
};

MoxData Make(const V& v) {
  switch (v.kind) {
    case V::kInt:
      return WqMakeIntData(v.i);
    case V::kText:
      return WqMakeStrData(static_cast<int32_t>(v.s.size()), v.s.c_str());
    case V::kList: {
      MoxData a = WqMakeArray(0);
      for (size_t k = 0; k < v.list.size(); ++k)
        a = WqWriteArray(a, static_cast<int32_t>(k), Make(v.list[k]));
      return a;
    }
    default:
      return 0;
  }
}

std::vector<std::string> gSheetCalls;
std::map<int32_t, std::function<MoxData(MoxData)>> gAnswers;

extern "C" MoxData Dlg2SheetCall(MoxData args) {
  gSheetCalls.push_back(hosttest::DescribeValue(args));
  auto it = gAnswers.find(WqIntFromArray(args, 2));
  return it == gAnswers.end() ? 0 : it->second(args);
}

const WqShlibFunc kStandIn[] = {{"MoxbSSCall", reinterpret_cast<void*>(&Dlg2SheetCall)},
                                {nullptr, nullptr}};

// The state of the document the stand-in sheet answers for.
struct Doc {
  std::string name;
  int onDisk = 1;
  int modified = 0;
  int readOnly = 0;
  int child = 0;
};

class SsDlg2Test : public ::testing::Test {
 protected:
  void SetUp() override {
    hosttest::ResetInterpreter();
    ASSERT_EQ(SSMoxInstall(), 0);
    WqSetModuleExports(WQ_APP_SPREADSHEET, kStandIn);
    gSheetCalls.clear();
    gAnswers.clear();
    hosttest::ClearDialogAnswers();
    hosttest::ClearShownDialogs();
    hosttest::RegisterMoxFunction("SAVE_AS_DLG@", [this](std::span<const MoxData> args) {
      offered_.push_back(hosttest::DescribeValue(args.empty() ? 0 : args[0]));
      return chosen_.empty() ? MoxData{0} : Make(chosen_);
    });
    for (const char* name : {"IS_JAPANESE_BUILD@", "KD5_END_ALL_SS_TASKS$"}) {
      const std::string n = name;
      hosttest::RegisterMoxFunction(n, [this, n](std::span<const MoxData>) {
        called_.push_back(n);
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
    hosttest::QueueDialogAnswer({{}, answer});
    const bool yes = std::strcmp(answer, "yes") == 0;
    EXPECT_EQ(gwtest::CallByNameText("ss_save_dlg@", {}), yes ? "0 1" : "0 0");
    EXPECT_EQ(Kinds(), std::vector<std::string>{"yesno"});
    EXPECT_EQ(Writes(), yes ? std::vector<std::string>{kSave} : std::vector<std::string>{});
  }
  hosttest::ClearShownDialogs();
  gSheetCalls.clear();
  Answer({scratch_.File("gone/budget.ms")});
  EXPECT_EQ(gwtest::CallByNameText("ss_save_dlg@", {}), "0 0");
  ASSERT_EQ(Kinds(), std::vector<std::string>{"error"});
  EXPECT_NE(hosttest::ShownDialogs()[0].texts.at(0).find("Cannot save"), std::string::npos);
  EXPECT_TRUE(Writes().empty());
}

// The save-as dialog offers the document's path with the native extension
// and saves under the chosen name with the document's access.
TEST_F(SsDlg2Test, SaveAsOffersTheNativeNameAndSavesUnderTheChosenOne) {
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
  chosen_ = scratch_.File("copy.ms");
  Answer({"/data/budget.xls", 1});
  gSheetCalls.clear();
  EXPECT_EQ(gwtest::CallByNameText("ss_save_as_dlg@", {}), "0 1");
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
  hosttest::QueueDialogAnswer({{}, "no"});
  gwtest::CallByNameText("ss_open_dlg@", {});
  EXPECT_EQ(Kinds(), (std::vector<std::string>{"quit", "open"}));
  EXPECT_TRUE(Writes().empty());
}

}  // namespace
