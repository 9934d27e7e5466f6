// The host's own dialogs of the modules, answered by the scripted answerer:
// the save-as dialog with its name rules and the question before a file is
// replaced, the special characters handed to the caller's callback, the
// paste from a file, and the headers and footers in the user's unit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../../support/mox_call_text.h"
#include "../interpreter/interpreter_fixture.h"
#include "host/testing/dialogs_testing.h"

namespace {

// Queues scripted answers, runs a dialog builtin by name to its end, then compares the returned
// text and the record of boxes shown. The answers have to be queued before the call, because the
// boxes open and close inside it; error and yes/no boxes use up an answer just as the main dialog
// does. Queue and record live in hosttest, outside the fixture, so they are cleared between tests.
// CallByNameText gives the status, a space and the value: "0 null" is a call that succeeded and
// returned nothing.
MoxData Text(const std::string& s) {
  return WqMakeStrData(static_cast<int32_t>(s.size()), s.data());
}

// The add call returns the array to go on with, so its result has to be assigned back on every
// round.
MoxData Texts(std::initializer_list<const char*> texts) {
  MoxData a = WqMakeArray(0);
  int32_t i = 0;
  for (const char* t : texts) a = WqAddStrToArray(a, i++, t);
  return a;
}

class HostDialogsTest : public InterpreterTest {
 protected:
  void SetUp() override {
    InterpreterTest::SetUp();
    hosttest::ClearDialogAnswers();
    hosttest::ClearShownDialogs();
    // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/gw-host-dialogs-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    hosttest::ClearDialogAnswers();
    std::error_code ignored;
    // The error_code overload reports a failed removal without throwing out of TearDown.
    std::filesystem::remove_all(dir_, ignored);
    InterpreterTest::TearDown();
  }
  // The pairs are control name and text to enter; exit names the button that closes the box. A
  // control left out keeps what the box proposed.
  static void Answer(std::vector<std::pair<std::string, std::string>> values, std::string exit) {
    hosttest::QueueDialogAnswer({std::move(values), std::move(exit)});
  }
  std::vector<std::string> Kinds() {
    std::vector<std::string> kinds;
    for (const auto& d : hosttest::ShownDialogs()) kinds.push_back(d.kind);
    return kinds;
  }
  std::string dir_;
};

TEST_F(HostDialogsTest, SaveAsGivesThePathTheUserChose) {
  // Both must exist before the cases run: old.ms triggers the replace question, and sub.ms is a
  // folder whose name already has the right extension.
  std::ofstream(dir_ + "/old.ms") << "x";
  std::filesystem::create_directory(dir_ + "/sub.ms");
  struct Case {
    const char* what;
    std::vector<hosttest::DialogAnswer> answers;
    std::string result;
    std::vector<std::string> kinds;
  };
  // A refused name brings the dialog up again, so such a case needs three answers: the bad name,
  // the button of the message box, and a cancel that ends the second round.
  const std::vector<Case> cases = {
      {"the proposed name", {{{}, "save"}}, "\"" + dir_ + "/budget.ms\"", {"dialog"}},
      {"a name without extension takes it",
       {{{{"name", "copy"}}, "save"}},
       "\"" + dir_ + "/copy.ms\"",
       {"dialog"}},
      {"an absolute name",
       {{{{"name", dir_ + "/other.txt"}}, "save"}},
       "\"" + dir_ + "/other.txt\"",
       {"dialog"}},
      {"cancelled", {{{}, "cancel"}}, "\"\"", {"dialog"}},
      {"an empty name is refused",
       {{{{"name", " "}}, "save"}, {{}, "OK"}, {{}, "cancel"}},
       "\"\"",
       {"dialog", "error", "dialog"}},
      {"a folder is refused",
       {{{{"name", "sub.ms"}}, "save"}, {{}, "OK"}, {{}, "cancel"}},
       "\"\"",
       {"dialog", "error", "dialog"}},
      {"a file is kept when the user says no",
       {{{{"name", "old"}}, "save"}, {{}, "no"}, {{}, "cancel"}},
       "\"\"",
       {"dialog", "yesno", "dialog"}},
      {"and replaced when yes",
       {{{{"name", "old"}}, "save"}, {{}, "yes"}},
       "\"" + dir_ + "/old.ms\"",
       {"dialog", "yesno"}},
      {"no such folder",
       {{{{"name", "/nowhere/at/all.ms"}}, "save"}, {{}, "OK"}, {{}, "cancel"}},
       "\"\"",
       {"dialog", "error", "dialog"}},
  };
  for (const Case& c : cases) {
    // Clearing here limits Kinds() to the boxes of this case. The answers are not cleared, so a
    // case must queue exactly as many as it uses or the next one starts with a leftover.
    hosttest::ClearShownDialogs();
    for (const auto& a : c.answers) hosttest::QueueDialogAnswer(a);
    EXPECT_EQ(gwtest::CallByNameText("SAVE_AS_DLG@", {Text(dir_ + "/budget.ms"), Text("ms")}),
              "0 " + c.result)
        << c.what;
    EXPECT_EQ(Kinds(), c.kinds) << c.what;
  }
  // The record now holds the boxes of the last case, and shown[0] is its first Save As dialog.
  const auto shown = hosttest::ShownDialogs();
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown[0].title, "Save As");
  EXPECT_NE(std::find(shown[0].texts.begin(), shown[0].texts.end(), "old.ms"), shown[0].texts.end())
      << "the folder's files of the extension are listed";
}

TEST_F(HostDialogsTest, SpecialCharactersGoToTheCallbackUntilClosed) {
  std::vector<std::string> typed;
  // The lambda holds a reference to the local vector, so the function must be unregistered before
  // the test returns.
  hosttest::RegisterMoxFunction("typed$", [&](std::span<const MoxData> args) -> MoxData {
    typed.push_back(std::string(WqStrFromDataPtr(args[0])) + " " + WqStrFromDataPtr(args[1]));
    return 0;
  });
  // The list's row 0 is "!" (33); Latin-1 e acute (233) follows the 94
  // printable ASCII codes and the 72 codes from 161.
  Answer({{"chars", "0"}}, "insert");
  // Rows 0 to 93 are codes 33 to 126 and row 94 is code 161, so 94 + 72 = row 166 is code 233, the
  // byte \xe9 expected below. Font row 1 is "Symbol".
  Answer({{"chars", std::to_string(94 + (233 - 161))}, {"font", "1"}}, "insert");
  Answer({}, "close");
  // The 1 says that something was inserted and is no count, as two characters were.
  EXPECT_EQ(
      gwtest::CallByNameText("SPECIAL_CHARS@", {Texts({"Courier", "Symbol"}), Text("typed$")}),
      "0 1");
  // The first answer chose no font, so the first of the list, Courier, was passed.
  EXPECT_EQ(typed, (std::vector<std::string>{"! Courier", "\xe9 Symbol"}));
  EXPECT_EQ(Kinds(), (std::vector<std::string>{"dialog", "dialog", "dialog"}));
  EXPECT_EQ(hosttest::ShownDialogs()[0].title, "Special Characters");
  // Closed at once, nothing is typed.
  typed.clear();
  Answer({}, "");
  EXPECT_EQ(gwtest::CallByNameText("SPECIAL_CHARS@", {Texts({"Symbol"}), Text("typed$")}), "0 0");
  EXPECT_TRUE(typed.empty());
  hosttest::UnregisterMoxFunction("typed$");
}

TEST_F(HostDialogsTest, PasteFromAFileGivesTheTypeAndThePath) {
  const std::string file = dir_ + "/in.csv";
  std::ofstream(file) << "1,2\n";
  const auto call = [&] {
    return gwtest::CallByNameText(
        "PASTE_DLG$", {Texts({"WKS/WK1/WK3/WK4", "XLS", "CSV"}), Texts({"l", "x", "c"})});
  };
  // The two lists run in parallel: row 2 shows "CSV" and returns "c" from the same place in the
  // second list.
  Answer({{"formats", "2"}, {"file", file}}, "paste");
  EXPECT_EQ(call(), "0 [\"c\", \"" + file + "\"]");
  hosttest::ClearShownDialogs();
  // Two refusals in one call: no file name, then a file that does not exist. Either one shows an
  // error box and the dialog again, so five answers make five boxes.
  Answer({{"formats", "1"}, {"file", ""}}, "paste");
  Answer({}, "OK");
  Answer({{"file", dir_ + "/missing.xls"}}, "paste");
  Answer({}, "OK");
  Answer({}, "cancel");
  EXPECT_EQ(call(), "0 null");
  EXPECT_EQ(Kinds(), (std::vector<std::string>{"dialog", "error", "dialog", "error", "dialog"}));
  EXPECT_EQ(hosttest::ShownDialogs()[1].texts,
            std::vector<std::string>{"File name: is not optional"});
}

TEST_F(HostDialogsTest, HeadersAndFootersAreEditedInTheUsersUnit) {
  ::setenv("WQ_DIALOG_DIR", dir_.c_str(), 1);
  // The file's base name is the first argument of the calls below, and its control names are the
  // ones the answers use. The temporary stream closes at the end of the statement, so the file is
  // complete before it is read.
  std::ofstream(dir_ + "/wqhdrftr.dlg")
      << "title \"Headers & Footers\"\n"
         "field left_margin \"Left margin:\"\nfield right_margin \"Right margin:\"\n"
         "field top_margin \"Top margin:\"\nfield bottom_margin \"Bottom margin:\"\n"
         "field header_margin \"Header margin:\"\nfield footer_margin \"Footer margin:\"\n"
         "toggle swap_margins \"Swap\"\ntoggle first_page \"First\"\ntoggle even_pages \"Even\"\n"
         "field header \"Header:\"\nfield footer \"Footer:\"\n"
         "button OK \"OK\" default\nbutton cancel \"Cancel\" cancel\n";
  // Margins are in inches at 0 to 5, with the left one at 0 and the header's at 4; the toggles
  // follow at 6 to 8, with first_page at 7.
  const auto data = [] {
    MoxData d = WqMakeArray(0);
    const double margins[] = {1.0, 1.0, 0.5, 0.5, 0.25, 0.25};
    for (int32_t i = 0; i < 6; ++i) d = WqAddFloatToArray(d, i, margins[i]);
    for (int32_t i = 6; i < 9; ++i) d = WqAddIntToArray(d, i, 0);
    return d;
  };
  // INFO: no special pages, a base page with one header line and no footer.
  const auto info = [] {
    // A group is a piece of text with its font, size, colour and five more fields. Passing 0 as
    // the array starts a new one.
    auto group = [](const char* text) {
      MoxData g = WqAddStrToArray(0, 0, text);
      g = WqAddStrToArray(g, 1, "Times");
      g = WqAddFloatToArray(g, 2, 12.0);
      g = WqAddStrToArray(g, 3, "Black");
      for (int32_t i = 4; i < 9; ++i) g = WqAddIntToArray(g, i, 0);
      return g;
    };
    // A line has three groups; the header text sits in the middle one.
    MoxData line = WqWriteArray(
        WqWriteArray(WqWriteArray(WqMakeArray(0), 0, group("")), 1, group("Budget")), 2, group(""));
    // The base page holds the header and footer margins, then the header lines at 2 and the footer
    // lines at 3.
    MoxData base = WqAddFloatToArray(WqAddFloatToArray(0, 0, 0.25), 1, 0.25);
    base = WqWriteArray(WqWriteArray(base, 2, WqWriteArray(WqMakeArray(0), 0, line)), 3,
                        WqMakeArray(0));
    MoxData i = WqAddIntToArray(WqAddIntToArray(WqAddIntToArray(0, 0, 0), 1, 0), 2, 0);
    return WqWriteArray(i, 3, base);
  };
  Answer({{"left_margin", "5.08"},
          {"header_margin", "1.27"},
          {"first_page", "1"},
          {"header", "Budget 2024"},
          {"footer", "Page"}},
         "OK");
  const std::string changed =
      gwtest::CallByNameText("HDRFTR2_DLG_", {Text("wqhdrftr"), data(), info(), Text(" (cm)")});
  const auto shown = hosttest::ShownDialogs();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(std::find(shown[0].texts.begin(), shown[0].texts.end(), "Left margin: (cm)"),
            shown[0].texts.end());
  // The answers were in centimetres: 5.08 / 2.54 = 2.0 and 1.27 / 2.54 = 0.5. The prefix of 42
  // characters ends after the three toggles.
  EXPECT_EQ(changed.substr(0, 42), "0 [2.0, 1.0, 0.5, 0.5, 0.5, 0.25, 0, 1, 0,") << changed;
  // The same edits reach INFO too: first_page sets its element 1, and the header margin of 0.5
  // replaces the base page's 0.25.
  EXPECT_NE(changed.find("[0, 1, 0, [0.5, 0.25, [[[\"\", \"Times\""), std::string::npos) << changed;
  EXPECT_NE(changed.find("\"Budget 2024\", \"Times\""), std::string::npos) << changed;
  // The new line has no earlier group to take a font from and gets Helvetica, while the edited
  // header keeps Times.
  EXPECT_NE(changed.find("\"Page\", \"Helvetica\""), std::string::npos)
      << "a footer line is made: " << changed;

  // Answered as shown, every value comes back as given (no rounding through
  // centimetres), the header's text too.
  Answer({}, "OK");
  // 0.25 inch is 0.635 cm, so a value converted back from a rounded text could differ from the one
  // given.
  const std::string kept =
      gwtest::CallByNameText("HDRFTR2_DLG_", {Text("wqhdrftr"), data(), info(), Text(" (cm)")});
  EXPECT_EQ(kept.substr(0, 42), "0 [1.0, 1.0, 0.5, 0.5, 0.25, 0.25, 0, 0, 0") << kept;
  EXPECT_NE(kept.find("[\"Budget\", \"Times\""), std::string::npos) << kept;

  // A margin that is no length is refused and the box shows again.
  hosttest::ClearShownDialogs();
  // One answer for the bad margin, one for the error box, and a cancel for the box shown again,
  // which makes the result null.
  Answer({{"top_margin", "wide"}}, "OK");
  Answer({}, "OK");
  Answer({}, "cancel");
  EXPECT_EQ(gwtest::CallByNameText("HDRFTR2_DLG_", {Text("wqhdrftr"), data(), info(), Text("")}),
            "0 null");
  EXPECT_EQ(Kinds(), (std::vector<std::string>{"dialog", "error", "dialog"}));
  ::unsetenv("WQ_DIALOG_DIR");
}

}  // namespace
