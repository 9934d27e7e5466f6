// The host's dialog service as the modules call it: boxes built from
// resources, their controls changed and read, shown to the scripted
// answerer or, unanswered, ending as a box without a display does; message
// boxes; the open dialog with its callbacks; the document-macro setting.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../../support/mox_call_text.h"
#include "../interpreter/interpreter_fixture.h"
#include "host/testing/dialogs_testing.h"
#include "host/testing/prefs_testing.h"

namespace {

// Checks the dialog service from building a box to its end, calling builtins by name and comparing
// the status and value they answer as one text. Tests queue answers first, make the call, then
// look at the boxes recorded as shown; a box that finds no answer queued ends cancelled. Where the
// service calls back into macros, a test registers a C++ function under the macro's name and
// collects what it was given. Answers, records, remembered document choices and the docMacros
// setting are shared by the whole process, so the fixture resets them around each test.
MoxData Text(const char* s) { return WqMakeStrData(static_cast<int32_t>(std::strlen(s)), s); }

// Makes a list of texts, used for resource parameters, list entries and [label, pattern] file
// types alike.
MoxData Texts(std::initializer_list<const char*> texts) {
  MoxData a = WqMakeArray(0);
  int32_t i = 0;
  for (const char* t : texts) a = WqAddStrToArray(a, i++, t);
  return a;
}

// Starts each test with an empty answer queue, no recorded boxes and no remembered choice about a
// document's macros. It opens no box itself, so a test closes the ones it makes.
class DialogServiceTest : public InterpreterTest {
 protected:
  void SetUp() override {
    InterpreterTest::SetUp();
    hosttest::ClearDialogAnswers();
    hosttest::ClearShownDialogs();
    hosttest::ForgetDocumentMacroAnswers();
  }
  void TearDown() override {
    hosttest::ClearDialogAnswers();
    // The last test leaves the setting at "always"; it is rewritten here so that later tests do
    // not inherit it.
    hosttest::SetPreferenceByName("docMacros", "");
    InterpreterTest::TearDown();
  }
};

// Resources read from a folder of the test's own (WQ_DIALOG_DIR).
TEST_F(DialogServiceTest, ResourceLinesReadIntoControlsAndABadLineFailsWithItsNumber) {
  // A writable array and not a string constant, because mkdtemp puts the folder's real name over
  // the X's.
  char folder[] = "/tmp/gw-dialogs-XXXXXX";
  ASSERT_NE(::mkdtemp(folder), nullptr);
  ::setenv("WQ_DIALOG_DIR", folder, 1);
  // The stream is a temporary, so the file is flushed and closed when the statement ends, before a
  // builtin reads it. Writing a name again replaces the earlier text.
  const auto write = [&](const char* name, const char* text) {
    std::ofstream(std::string(folder) + "/" + name + ".dlg") << text;
  };
  // Holds a comment line and one control of several kinds. %1 and %2 are filled from the texts
  // passed along, so "Big" and "you" give the title "Big box" and the label "Hello you".
  write("good",
        "# a box\ntitle \"%1 box\"\nlabel l1 \"Hello %2\"\nfield f \"Name\" \"x\"\ntoggle t \"On\" "
        "1 on p\n"
        "radio r \"Way\" \"a|b|c\" 2\nscale s \"Zoom\" 10 400 100\nbutton ok \"OK\" default\n"
        "button no \"Cancel\" cancel\n");
  const std::string good =
      gwtest::CallByNameText("STD_DIALOG$", {Text("good"), Texts({"Big", "you"})});
  // The box's number before the name varies and is cut off below. Asserting that the name is there
  // keeps substr from throwing on a position that was not found.
  ASSERT_NE(good.find(", \"good\""), std::string::npos) << good;
  // A control reads as name, kind, text, value and choices, among others. Labels and buttons have
  // their text as value, the radio its number 2 beside the choices split at the bars, and the
  // scale the 100 that follows its low 10 and high 400. The toggle's last word, p, comes back as
  // its last element.
  EXPECT_EQ(
      good.substr(good.find(", \"good\"")),
      ", \"good\", \"Big box\", [[\"l1\", \"label\", \"Hello you\", \"Hello you\", [], 0, \"\"], "
      "[\"f\", \"field\", \"Name\", \"x\", [], 0, \"\"], [\"t\", \"toggle\", \"On\", 1, [], 0, "
      "\"p\"], "
      "[\"r\", \"radio\", \"Way\", 2, [\"a\", \"b\", \"c\"], 0, \"\"], "
      "[\"s\", \"scale\", \"Zoom\", 100, [], 0, \"\"], [\"ok\", \"button\", \"OK\", \"OK\", [], 0, "
      "\"\"], "
      "[\"no\", \"button\", \"Cancel\", \"Cancel\", [], 0, \"\"]], null, 0]");
  const std::pair<const char*, const char*> kBad[] = {
      {"title \"open\n", "bad: line 1: a text is not closed"},
      {"\nwidget w \"x\"\n", "bad: line 2: not a control kind"},
      {"button \"OK\" ok\n", "bad: line 1: a control is a kind, a name and a text"},
      {"scale s \"Zoom\" 10\n", "bad: line 1: a scale has its low and high values"},
      {"button ok \"OK\" loud\n", "bad: line 1: a word the control does not take"}};
  for (const auto& [text, message] : kBad) {
    // The same resource name is used for every text, so the test also relies on the file being
    // read anew at each call.
    write("bad", text);
    EXPECT_EQ(gwtest::CallByNameText("STD_DIALOG$", {Text("bad")}),
              std::string("4135 [\"The dialog cannot be built\", \"") + message + "\"]")
        << text;
  }
  ::unsetenv("WQ_DIALOG_DIR");
  // Reached only when no assertion above returned early; a failed EXPECT_EQ goes on and still gets
  // here.
  std::filesystem::remove_all(folder);
}

// A resource is read as a document is opened: a FIFO or a device named in its place, a huge file
// or an endless line give errors, never a hang or unbounded memory.
TEST_F(DialogServiceTest, ResourcesThatAreNoSmallRegularFilesAreRefused) {
  char folder[] = "/tmp/gw-dialogs-XXXXXX";
  ASSERT_NE(::mkdtemp(folder), nullptr);
  const std::string dir = folder;
  ::setenv("WQ_DIALOG_DIR", folder, 1);
  // Opening a FIFO to read normally waits for a writer, and none ever comes here, so it has to be
  // recognised without such a wait.
  ASSERT_EQ(::mkfifo((dir + "/fifo.dlg").c_str(), 0600), 0);
  // The link leads to a device that never reports an end. The error shows that the link's target
  // is judged, not the link.
  std::filesystem::create_symlink("/dev/zero", dir + "/zero.dlg");
  // 1 << 21 is 2097152 bytes, twice the limit of 1048576. The text is one single line too, so the
  // error expected below also shows that the size is reported ahead of the line length.
  std::ofstream(dir + "/huge.dlg") << std::string(size_t{1} << 21, '#');
  // Well formed and far below the size limit: 5008 characters with the keyword and quotes, so only
  // the length of the line can be the reason.
  std::ofstream(dir + "/wide.dlg") << "title \"" << std::string(5000, 'x') << "\"\n";
  // The missing resource has a message of its own form, so it can be told from one that exists and
  // was refused.
  const std::pair<const char*, const char*> kRefused[] = {
      {"fifo", "fifo: not a regular file"},
      {"zero", "zero: not a regular file"},
      {"huge", "huge: longer than 1048576 bytes"},
      {"wide", "wide: line 1: the line is too long"},
      {"none", "no dialog resource none"}};
  for (const auto& [name, message] : kRefused)
    EXPECT_EQ(gwtest::CallByNameText("STD_DIALOG$", {Text(name)}),
              std::string("4135 [\"The dialog cannot be built\", \"") + message + "\"]")
        << name;
  ::unsetenv("WQ_DIALOG_DIR");
  std::filesystem::remove_all(folder);
}

TEST_F(DialogServiceTest, AResourceBoxIsAnsweredByTheScriptAndRecorded) {
  MoxData box = 0;
  // The first text becomes the title, and the next three are among the texts shown. "Cancel" in
  // the record below is not passed here and so comes from the resource, while "help.d" does not
  // appear among the shown texts.
  MoxData texts = Texts({"Real Time Connect", "line one", "line two", "Connect", "help.d"});
  MoxData resource = Text("wqdeldoc");
  ASSERT_EQ(MoxCallByName("STD_DIALOG$", &box, 2, resource, texts), 0);
  WqFreeData(texts);
  WqFreeData(resource);
  // Only one answer is queued for the two displays below, which makes the second the unanswered
  // one.
  hosttest::QueueDialogAnswer({{}, "do"});
  EXPECT_EQ(gwtest::CallByNameText("DB_DISPLAY@", {WqCopyData(box)}), "0 \"do\"");
  EXPECT_EQ(gwtest::CallByNameText("DB_CANCELLED@", {WqCopyData(box)}), "0 0");
  // Unanswered, the box ends cancelled.
  EXPECT_EQ(gwtest::CallByNameText("DB_DISPLAY@", {WqCopyData(box)}), "0 null");
  // The cancelled state follows the latest display: the same box answered 0 after its first.
  EXPECT_EQ(gwtest::CallByNameText("DB_CANCELLED@", {WqCopyData(box)}), "0 1");
  const auto shown = hosttest::ShownDialogs();
  // Each display leaves its own record, also when the same box is shown twice.
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].title, "Real Time Connect");
  EXPECT_EQ(shown[0].texts,
            (std::vector<std::string>{"line one", "line two", "Connect", "Cancel"}));
  EXPECT_EQ(shown[0].exit, "do");
  EXPECT_TRUE(shown[1].cancelled);
  EXPECT_EQ(gwtest::CallByNameText("DB_CLOSE@", {box}), "0 null");
  // A name with path parts is turned down as a name, with a message that differs from the one for
  // a resource that does not exist.
  EXPECT_EQ(
      gwtest::CallByNameText("STD_DIALOG$", {Text("../etc/passwd")}),
      "4135 [\"The dialog cannot be built\", \"a dialog resource is named by a plain name\"]");
}

TEST_F(DialogServiceTest, ControlsAreChangedAndReadByName) {
  MoxData box = 0;
  MoxData resource = Text("opendlg");
  ASSERT_EQ(MoxCallByName("STD_DIALOG$", &box, 1, resource), 0);
  WqFreeData(resource);
  // After the kind, name and text come the starting value, the callback and the control it is
  // placed in. The value 1 is read back in the next step.
  EXPECT_EQ(gwtest::CallByNameText("DB_CREATE_CTRL@",
                                   {WqCopyData(box), Text("toggle"), Text("man"), Text("Manual"),
                                    WqMakeIntData(1), Text(""), Text("option_panel")}),
            "0 null");
  EXPECT_EQ(gwtest::CallByNameText("DB_CTRL_GET_VALUE@", {WqCopyData(box), Text("man")}), "0 1");
  // Setting a value answers null and not the value, so the result has to be read with
  // DB_CTRL_GET_VALUE@.
  EXPECT_EQ(
      gwtest::CallByNameText("DB_CTRL_VALUE@", {WqCopyData(box), Text("name"), Text("budget.ms")}),
      "0 null");
  EXPECT_EQ(gwtest::CallByNameText("DB_CTRL_GET_VALUE@", {WqCopyData(box), Text("name")}),
            "0 \"budget.ms\"");
  EXPECT_EQ(gwtest::CallByNameText("DB_CTRL_STRINGS@",
                                   {WqCopyData(box), Text("files"), Texts({"a.ms", "b.ms"})}),
            "0 null");
  EXPECT_EQ(gwtest::CallByNameText("DB_CTRL_GET_STRINGS@", {WqCopyData(box), Text("files")}),
            "0 [\"a.ms\", \"b.ms\"]");
  // The error carries the control's name, not the builtin's.
  EXPECT_EQ(gwtest::CallByNameText("DB_CTRL_VALUE@", {WqCopyData(box), Text("nothing"), Text("x")}),
            "4135 [\"The dialog box has no such control\", \"nothing\"]");
  // Closed through a copy, because the number is used once more to show that a closed box is no
  // longer known.
  EXPECT_EQ(gwtest::CallByNameText("DB_CLOSE@", {WqCopyData(box)}), "0 null");
  EXPECT_EQ(gwtest::CallByNameText("DB_DISPLAY@", {box}),
            "4135 [\"No such dialog box\", \"DB_DISPLAY@\"]");
}

// A status line asks nothing: the answer queued before it is the next box's.
TEST_F(DialogServiceTest, MessageBoxesWithoutAnAnswerSayNo) {
  // Nothing is queued yet, so the question falls back to no, which is 0.
  EXPECT_EQ(gwtest::CallByNameText("YES_NO_BOX$", {Text("Go on?")}), "0 0");
  hosttest::QueueDialogAnswer({{}, "yes"});
  // If the status line took an answer, it would use up the "yes" and the next question would give
  // 0 instead of 1.
  EXPECT_EQ(gwtest::CallByNameText("STATUS_MESSAGE@", {Text("Searching...")}), "0 null");
  EXPECT_EQ(gwtest::CallByNameText("YES_NO_BOX$", {Text("Go on?")}), "0 1");
  // With three ways out, an unanswered box is -1, which keeps cancel apart from the 0 of no.
  EXPECT_EQ(gwtest::CallByNameText("YES_NO_CANCEL_PROMPT@", {Text("Save?")}), "0 -1");
  hosttest::QueueDialogAnswer({{}, "no"});
  EXPECT_EQ(gwtest::CallByNameText("QUIT_BOX_", {Text("budget.ms")}), "0 0");
  // The number selects a message, here "The document could not be opened", and the text given with
  // it is shown as a second line.
  EXPECT_EQ(gwtest::CallByNameText("ERROR_BOX@", {WqMakeIntData(20597), Text("no such file")}),
            "0 null");
  const auto shown = hosttest::ShownDialogs();
  // Status lines and error boxes are recorded like questions, so the six records follow the six
  // calls in order: index 1 is the status line, 4 the quit question and 5 the error.
  ASSERT_EQ(shown.size(), 6u);
  EXPECT_EQ(shown[1].kind, "status");
  EXPECT_TRUE(shown[1].cancelled);
  EXPECT_EQ(shown[2].exit, "yes");
  EXPECT_EQ(shown[4].texts, std::vector<std::string>{"Save the changes to budget.ms?"});
  EXPECT_EQ(shown[5].kind, "error");
  EXPECT_EQ(shown[5].texts,
            (std::vector<std::string>{"The document could not be opened", "no such file"}));
}

// The open dialog: the resize callback adds a toggle to the option panel,
// the answer types a name and sets the toggle (whose callback runs), and the
// open callback gets the path.
TEST_F(DialogServiceTest, TheOpenDialogRunsItsCallbacks) {
  // The callbacks hold this list by reference, so it has to outlive the calls that run them.
  std::vector<std::string> seen;
  // The callback gets the box as its first argument while the box is being prepared, so the toggle
  // exists by the time the answer sets it.
  hosttest::RegisterMoxFunction("resize$", [](std::span<const MoxData> args) -> MoxData {
    gwtest::CallByNameText(
        "DB_CREATE_CTRL@",
        {WqCopyData(args[0]), Text("toggle"), Text("is_man_mode"), Text("Manual"), WqMakeIntData(0),
         Text("toggled$"), Text("option_panel")});
    return 0;
  });
  // No box number is at hand here; 0 stands for the box being shown. substr(2) cuts the "0 " of
  // the status, so "0 1" is noted as "toggle 1".
  hosttest::RegisterMoxFunction("toggled$", [&seen](std::span<const MoxData>) -> MoxData {
    seen.push_back(
        "toggle " +
        gwtest::CallByNameText("DB_CTRL_GET_VALUE@", {0, Text("is_man_mode")}).substr(2));
    return 0;
  });
  // The first argument is a list whose element 0 is the full path. The 1 returned here becomes the
  // answer of NEW_OPEN$.
  hosttest::RegisterMoxFunction("opened$", [&seen](std::span<const MoxData> args) -> MoxData {
    seen.push_back(std::string("open ") + WqStrFromArray(args[0], 0));
    return WqMakeIntData(1);
  });
  MoxData types = WqWriteArray(WqMakeArray(0), 0, Texts({"Morvex Spreadsheets [*.ms]", ".ms"}));
  // The values are put in before the box ends with "open", which is why the toggle's callback is
  // noted ahead of the path.
  hosttest::QueueDialogAnswer({{{"is_man_mode", "1"}, {"name", "budget.ms"}}, "open"});
  EXPECT_EQ(gwtest::CallByNameText("NEW_OPEN$",
                                   {Text("opendlg"), Text("Open"), Text("h.d"), types, Text("*"),
                                    Text("opened$"), Text("resize$"), Text("/data")}),
            "0 1");
  // The typed name is joined to the folder passed last: "/data" and "budget.ms" give
  // "/data/budget.ms".
  EXPECT_EQ(seen, (std::vector<std::string>{"toggle 1", "open /data/budget.ms"}));
  const auto shown = hosttest::ShownDialogs();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].kind, "open");
  EXPECT_EQ(shown[0].title, "Open");
  EXPECT_NE(std::find(shown[0].texts.begin(), shown[0].texts.end(), "Morvex Spreadsheets [*.ms]"),
            shown[0].texts.end());
  // Cancelled, nothing is opened.
  seen.clear();
  // An exit by "cancel" gives null, and opened$ must not run, so the list stays empty.
  hosttest::QueueDialogAnswer({{}, "cancel"});
  EXPECT_EQ(
      gwtest::CallByNameText("NEW_OPEN$", {Text("opendlg"), Text("Open"), Text(""),
                                           WqWriteArray(WqMakeArray(0), 0, Texts({"All", ""})),
                                           Text("*"), Text("opened$"), Text(""), Text("/data")}),
      "0 null");
  EXPECT_TRUE(seen.empty());
}

// The box as Open hands it over: the folder it shows, the folders listed
// (".." first) and the files of the type chosen, listed again when the type
// changes.
TEST_F(DialogServiceTest, TheOpenDialogListsTheFolderAndTheFilesOfTheChosenType) {
  char folder[] = "/tmp/gw-open-XXXXXX";
  ASSERT_NE(::mkdtemp(folder), nullptr);
  // The folders and files are made out of alphabetical order, so the sorted lists below cannot
  // come from the order of creation.
  for (const char* sub : {"zeta", "alpha"})
    std::filesystem::create_directory(std::string(folder) + "/" + sub);
  for (const char* file : {"b.ms", "a.ms", "c.wk1"})
    std::ofstream(std::string(folder) + "/" + file);
  std::vector<std::string> seen;
  hosttest::RegisterMoxFunction("opened$", [&seen](std::span<const MoxData> args) -> MoxData {
    // Element 4 of the argument is the box, and element 3 of a box is its list of controls. Within
    // a control, element 0 is the name and element 4 the choices, the same layout the resource
    // test compares as text.
    const MoxData gadgets = WqArrayElement(WqArrayElement(args[0], 4), 3);
    for (int32_t k = 0; k < WqArraySize(gadgets); ++k) {
      const MoxData g = WqArrayElement(gadgets, k);
      const std::string name = WqStrFromArray(g, 0);
      // The other controls are skipped, so the list holds one line for the folders and one for the
      // files.
      if (name != "dirs" && name != "files") continue;
      std::string line = name;
      for (int32_t i = 0; i < WqArraySize(WqArrayElement(g, 4)); ++i)
        line += std::string(" ") + WqStrFromArray(WqArrayElement(g, 4), i);
      seen.push_back(line);
    }
    return WqMakeIntData(1);
  });
  // The types are built anew for each call, as the list is handed over with it.
  const auto open = [&] {
    MoxData types = WqWriteArray(WqWriteArray(WqMakeArray(0), 0, Texts({"Morvex [*.ms]", ".ms"})),
                                 1, Texts({"Lotus [*.wk?]", ".wk?"}));
    return gwtest::CallByNameText(
        "NEW_OPEN$", {Text("opendlg"), Text("Open"), Text(""), types, Text("*"), Text("opened$"),
                      Text(""), Text(folder)});
  };
  hosttest::QueueDialogAnswer({{{"name", "a.ms"}}, "open"});
  EXPECT_EQ(open(), "0 1");
  // c.wk1 is missing because the first type, .ms, is in force until another is chosen.
  EXPECT_EQ(seen, (std::vector<std::string>{"dirs .. alpha zeta", "files a.ms b.ms"}));
  const auto shown = hosttest::ShownDialogs();
  ASSERT_EQ(shown.size(), 1u);
  // Values stand at the same index as their controls, so the name is asserted before values[0] is
  // read as the folder.
  ASSERT_EQ(shown[0].controls.at(0), "folder");
  EXPECT_EQ(shown[0].values.at(0), folder);
  // Another type: the box is shown again with that type's files.
  seen.clear();
  hosttest::ClearShownDialogs();
  // Types count from 0, so "1" picks Lotus. Ending with "types" does not close the dialog: the
  // files are listed again and the second answer is taken by the next showing.
  hosttest::QueueDialogAnswer({{{"types", "1"}}, "types"});
  hosttest::QueueDialogAnswer({{{"name", "c.wk1"}}, "open"});
  EXPECT_EQ(open(), "0 1");
  // The ? in .wk? stands for one character and so matches c.wk1. One pair of lines shows that
  // opened$ ran only for the final "open".
  EXPECT_EQ(seen, (std::vector<std::string>{"dirs .. alpha zeta", "files c.wk1"}));
  EXPECT_EQ(hosttest::ShownDialogs().size(), 2u);
  std::filesystem::remove_all(folder);
}

TEST_F(DialogServiceTest, DocumentMacrosRunAsTheSettingSays) {
  int runs = 0;
  // Counts its runs and returns 5, so "0 5" means that the macro ran and "0 null" that it was held
  // back.
  hosttest::RegisterMoxFunction("doc_hook@", [&runs](std::span<const MoxData>) -> MoxData {
    ++runs;
    return WqMakeIntData(5);
  });
  // Ask (the default): the answer counts once per document and run.
  hosttest::QueueDialogAnswer({{}, "no"});
  EXPECT_EQ(gwtest::CallByNameText("RUN_DOC_MACRO$", {Text("doc_hook@"), 0, Text("a.ms")}),
            "0 null");
  // An unanswered question would also give null; the count of two boxes below is what shows that
  // a.ms was not asked about again.
  EXPECT_EQ(gwtest::CallByNameText("RUN_DOC_MACRO$", {Text("doc_hook@"), 0, Text("a.ms")}),
            "0 null");
  hosttest::QueueDialogAnswer({{}, "yes"});
  EXPECT_EQ(gwtest::CallByNameText("RUN_DOC_MACRO$", {Text("doc_hook@"), 0, Text("b.ms")}), "0 5");
  // The queue is empty by now, so this 5 can only come from the "yes" remembered for b.ms.
  EXPECT_EQ(gwtest::CallByNameText("RUN_DOC_MACRO$", {Text("doc_hook@"), 0, Text("b.ms")}), "0 5");
  EXPECT_EQ(runs, 2);
  ASSERT_EQ(hosttest::ShownDialogs().size(), 2u);
  EXPECT_EQ(
      hosttest::ShownDialogs()[1].texts,
      std::vector<std::string>{"The document b.ms wants to run the macro doc_hook@. Run it?"});
  // c.ms has no remembered answer, so what happens to it below is decided by the setting alone.
  hosttest::SetPreferenceByName("docMacros", "never");
  EXPECT_EQ(gwtest::CallByNameText("RUN_DOC_MACRO$", {Text("doc_hook@"), 0, Text("c.ms")}),
            "0 null");
  hosttest::SetPreferenceByName("docMacros", "always");
  EXPECT_EQ(gwtest::CallByNameText("RUN_DOC_MACRO$", {Text("doc_hook@"), 0, Text("c.ms")}), "0 5");
  // A name from a document never reaches a host builtin, whatever the setting.
  for (const char* name : {"DELETE_FILE@", "delete_file@", "ERROR@", "x y", "../a", "a;b@"})
    EXPECT_EQ(
        gwtest::CallByNameText("RUN_DOC_MACRO$", {Text(name), Text("/etc/passwd"), Text("c.ms")}),
        "0 null")
        << name;
  // Two runs for b.ms and one for c.ms under "always"; the names tried in the loop added none.
  EXPECT_EQ(runs, 3);
}

}  // namespace
