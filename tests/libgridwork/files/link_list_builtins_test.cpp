// The link-list builtins of the macros over a sheet read by the host into a
// windowless instance of the registered module: the list kept and read,
// paths changed through it and written to another file or made local, the
// question whether a document has links, and the refusals.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

#include "../../support/mox_call_text.h"
#include "dump_fixture.h"
#include "host/doc_links.h"
#include "host/suite_libs.h"
#include "host/tasks.h"
#include "host/testing/tasks_testing.h"
#include "shell/export_table.h"

namespace gridwork::testing {
namespace {

namespace fs = std::filesystem;

// The builtins are called by name and their answers compared as text, a status followed by a
// value. GET_LINKS_INFO@ reads a document and returns a number, and the other link-list builtins
// take that number to list, update, rewrite or localize the links. SetUp registers the spreadsheet
// module's export table, which native documents need, and writes a sheet with one external link
// and one linked chart into a folder of its own. The last test follows the life of a kept list
// across two tasks.
MoxData S(const std::string& text) {
  return WqMakeStrData(static_cast<int32_t>(text.size()), text.data());
}

class LinkListBuiltinsTest : public DumpTest {
 protected:
  void SetUp() override {
    DumpTest::SetUp();
    WqSetModuleExports(WQ_APP_SPREADSHEET, SSGetExportTable());
    // The process id keeps test processes running at the same time out of each other's folders.
    dir_ = fs::temp_directory_path() / ("link-builtins-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    // The chart has to exist beside the document, because the object's path there is the bare name
    // "chart.ch" and localizing embeds its contents.
    std::ofstream(dir_ / "chart.ch") << "chart data";
    // An external link "One" to /elsewhere/s.ms and a chart linked beside it.
    std::ofstream(doc()) << Doc(
        Wrapped("Shadow Name, Spreadsheet: ~/elsewhere/s.ms~ DocId: 1 Name: .Src. Alias: .One. "
                "Coordinate: A:B2 UseExtAttrs: 1\n"
                "Graphic Obj Start: ~Chart~\nObject Type: Chart\nObject Attrs: Hidden:0, Locked:0, "
                "Print:1, Link:1, NoBorder:0\nObject Path: chart.ch\nGraphic Obj End: ~Chart~\n"));
  }
  void TearDown() override {
    // The table is registered outside the fixture, so it is taken out again here.
    WqSetModuleExports(WQ_APP_SPREADSHEET, nullptr);
    fs::remove_all(dir_);
    DumpTest::TearDown();
  }
  std::string doc() const { return (dir_ / "doc.ms").string(); }
  static std::string Call(const char* name, const std::vector<MoxData>& args) {
    return gwtest::CallByNameText(name, args);
  }
  // The number of the link information made for the path.
  static int32_t InfoOf(const std::string& path) {
    // A good answer looks like "0 17", so the number starts at the third character. This is an
    // EXPECT because the function returns a value, which rules out ASSERT; callers that depend on
    // the number check it themselves.
    const std::string out = Call("GET_LINKS_INFO@", {S(path)});
    EXPECT_EQ(out.rfind("0 ", 0), 0u) << out;
    return std::atoi(out.c_str() + 2);
  }
  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  fs::path dir_;
};

TEST_F(LinkListBuiltinsTest, TheListIsReadThenChangedPathsAreWrittenToAnotherFile) {
  const int32_t info = InfoOf(doc());
  ASSERT_GT(info, 0);
  // The answer has two halves, linked entries and then embedded ones. A linked row begins with
  // path, name and source name; the relative chart path has been made absolute.
  EXPECT_EQ(
      Call("GET_LINKS_LIST_FROM_INFO@", {WqMakeIntData(info)}),
      "0 [[[\"/elsewhere/s.ms\", \"One\", \"Src\", 203, 112, \"\", \"ss_start_inset@\", \"\"], "
      "[\"" +
          (dir_ / "chart.ch").string() +
          "\", \"Chart\", \"\", 201, 2, \"Chart\", \"\", \"\"]], []]");
  EXPECT_EQ(Call("DOC_HAS_LINKS@", {S(doc())}), "0 1");

  // The first entry moved; a list longer than the kept one is taken as far
  // as it goes.
  MoxData moved = WqWriteArray(WqMakeArray(0), 0, S("/moved/s.ms"));
  MoxData rows = WqWriteArray(WqMakeArray(0), 0, moved);
  // Two empty rows follow, making three against the two kept; the answer below is 2.
  rows = WqWriteArray(rows, 1, WqMakeArray(0));
  rows = WqWriteArray(rows, 2, WqMakeArray(0));
  // The outer array repeats the two halves of the listing, here with no embedded entries.
  MoxData list = WqWriteArray(WqWriteArray(WqMakeArray(0), 0, rows), 1, WqMakeArray(0));
  EXPECT_EQ(Call("UPDATE_LINKS_INFO_FROM_LIST@", {WqMakeIntData(info), list}), "0 2");
  EXPECT_NE(Call("GET_LINKS_LIST_FROM_INFO@", {WqMakeIntData(info)}).find("/moved/s.ms"),
            std::string::npos);

  // Read just before the rewrite, so the comparison below shows whether writing to another file
  // touched the original.
  const std::string before = Read(doc());
  const std::string out = (dir_ / "out.ms").string();
  EXPECT_EQ(Call("CHANGE_LINKS_FROM_INFO@", {WqMakeIntData(info), S(out)}), "0 1");
  EXPECT_EQ(Read(doc()), before) << "the document itself is left alone";
  EXPECT_NE(Read(out).find("/moved/s.ms"), std::string::npos) << Read(out);
  EXPECT_EQ(Read(out).find("/elsewhere/s.ms"), std::string::npos);

  // The same number still works after the first rewrite; with no output path the document itself
  // is rewritten.
  EXPECT_EQ(Call("CHANGE_LINKS_FROM_INFO@", {WqMakeIntData(info)}), "0 1");
  EXPECT_NE(Read(doc()).find("/moved/s.ms"), std::string::npos) << "without an output, in place";
}

TEST_F(LinkListBuiltinsTest, ALocalCopyHasNoLinksAndTheDocumentKeepsThem) {
  const int32_t info = InfoOf(doc());
  // Without a path the builtin chooses a file and returns its name.
  const std::string made = Call("LOCALIZE_LINKS_FROM_INFO@", {WqMakeIntData(info)});
  ASSERT_EQ(made.rfind("0 \"", 0), 0u) << made;
  // The answer is 0, a space and a quoted path: three characters go at the front and one quote at
  // the end, hence size - 4.
  const std::string copy = made.substr(3, made.size() - 4);
  EXPECT_NE(copy, doc());
  EXPECT_EQ(copy.substr(copy.size() - 3), ".ms");
  EXPECT_EQ(Call("DOC_HAS_LINKS@", {S(copy)}), "0 0");
  EXPECT_EQ(Call("DOC_HAS_LINKS@", {S(doc())}), "0 1");
  // The chart has moved to the embedded half, where a row has no path, and the external link "One"
  // is in neither half.
  EXPECT_EQ(Call("GET_LINKS_LIST_FROM_INFO@", {WqMakeIntData(InfoOf(copy))}),
            "0 [[], [[\"Chart\", 201, 2, \"Chart\", \"\"]]]")
      << "the chart is embedded";

  const std::string named = (dir_ / "local.ms").string();
  // With a path given, that file is written and its name returned. The number outlives the first
  // localization.
  EXPECT_EQ(Call("LOCALIZE_LINKS_FROM_INFO@", {WqMakeIntData(info), S(named)}),
            "0 \"" + named + "\"");
  EXPECT_EQ(Call("DOC_HAS_LINKS@", {S(named)}), "0 0");
}

// Mail sends a document with links as its copy with the links made local,
// under the document's name; other attachments go as they are.
TEST_F(LinkListBuiltinsTest, AMailedDocumentWithLinksGoesAsItsLocalCopy) {
  const std::string text = (dir_ / "notes.txt").string();
  std::ofstream(text) << "plain text\n";
  MoxData files = WqWriteArray(WqWriteArray(WqMakeArray(0), 0, S(doc())), 1, S(text));
  const std::string out = Call("MAIL_CONVERT_DOCUMENTS$", {files, S("")});
  const std::string folder = Call("MAIL_TEMP_DIR_", {});
  // The folder's name is unwrapped from its quoted answer as above; the copy inside it carries the
  // document's own file name.
  const std::string copy = folder.substr(3, folder.size() - 4) + "/doc.ms";
  // Each attachment gives a row of eight: the original path first and, in the seventh place, the
  // file to send instead, or null when the original goes. The second list holds a notice for the
  // converted document.
  EXPECT_EQ(out, "0 [[[\"" + doc() + "\", null, null, null, null, null, \"" + copy +
                     "\", null], [\"" + text +
                     "\", null, null, null, null, null, null, null]], [\"doc.ms is attached "
                     "with its links made local\"]]");
  EXPECT_EQ(Call("DOC_HAS_LINKS@", {S(copy)}), "0 0");
  EXPECT_EQ(Call("DOC_HAS_LINKS@", {S(doc())}), "0 1");
  // This copy lies in the mail folder and not in dir_, so TearDown would not remove it.
  fs::remove(copy);
}

TEST_F(LinkListBuiltinsTest, OtherDocumentsHaveNoLinksAndBadCallsAreRefused) {
  const std::string text = (dir_ / "notes.txt").string();
  std::ofstream(text) << "plain text\n";
  const int32_t info = InfoOf(text);
  // A plain text file is accepted and gets a number like any other document; its two halves are
  // simply empty.
  EXPECT_EQ(Call("GET_LINKS_LIST_FROM_INFO@", {WqMakeIntData(info)}), "0 [[], []]");
  EXPECT_EQ(Call("DOC_HAS_LINKS@", {S(text)}), "0 0");
  const std::string copy = (dir_ / "copy.txt").string();
  // With no links to change, the output is a plain copy and the call still answers 1.
  EXPECT_EQ(Call("CHANGE_LINKS_FROM_INFO@", {WqMakeIntData(info), S(copy)}), "0 1");
  EXPECT_EQ(Read(copy), "plain text\n");

  const std::string missing = (dir_ / "none.ms").string();
  const std::string huge(1100, 'x');
  MoxData longRow = WqWriteArray(WqMakeArray(0), 0, S("/" + huge));
  MoxData longList = WqWriteArray(WqMakeArray(0), 0, WqWriteArray(WqMakeArray(0), 0, longRow));
  // A number for the sheet itself, since info above belongs to the text file.
  const int32_t sheet = InfoOf(doc());
  // The calls run while this array is being built, in the order written, and so before the module
  // is unregistered below. Each pair holds the answer seen and the one expected.
  const std::pair<std::string, std::string> cases[] = {
      {Call("GET_LINKS_INFO@", {S(missing)}),
       "4135 [\"The document cannot be read\", \"" + missing + "\"]"},
      {Call("DOC_HAS_LINKS@", {S(missing)}),
       "4135 [\"The document cannot be read\", \"" + missing + "\"]"},
      {Call("GET_LINKS_INFO@", {WqMakeIntData(3)}),
       "4135 [\"A path is expected\", \"GET_LINKS_INFO@\"]"},
      {Call("GET_LINKS_LIST_FROM_INFO@", {WqMakeIntData(99999)}),
       "4135 [\"No link information of that number\", \"99999\"]"},
      {Call("UPDATE_LINKS_INFO_FROM_LIST@", {WqMakeIntData(sheet), S("x")}),
       "4135 [\"A list of links is expected\", \"UPDATE_LINKS_INFO_FROM_LIST@\"]"},
      {Call("UPDATE_LINKS_INFO_FROM_LIST@", {WqMakeIntData(sheet), longList}),
       "4135 [\"A link path is too long\", \"/" + huge + "\"]"},
  };
  for (const auto& [seen, expected] : cases) EXPECT_EQ(seen, expected);

  // Without the module the question about a sheet becomes an error instead of 0, so a caller
  // cannot mistake it for a document without links.
  WqSetModuleExports(WQ_APP_SPREADSHEET, nullptr);
  EXPECT_EQ(Call("DOC_HAS_LINKS@", {S(doc())}),
            "4135 [\"The spreadsheet module is not loaded\", \"\"]");
  EXPECT_EQ(Call("DOC_HAS_LINKS@", {S(text)}), "0 0") << "another kind needs no module";
}

// What the task of the test below makes its list of, the list's number and
// whether it may end.
std::string gLinkedDoc;
// Atomic because the test and the task signal each other through these two. The task's lambda
// captures nothing and gets what it needs from globals.
std::atomic<int32_t> gTaskInfo = 0;
std::atomic<bool> gTaskMayEnd = false;

// A kept list is its task's: readable by another task while its task lives,
// gone from the store with its number when that task ends, while the lists
// of other tasks stay.
TEST_F(LinkListBuiltinsTest, AKeptListGoesWhenItsTaskEnds) {
  // Made by the test's own task before the other starts; it is the list that must still be there
  // at the end.
  const int32_t mine = InfoOf(doc());
  gLinkedDoc = doc();
  // Zero means the task has not reported yet, so both signals are reset before it starts.
  gTaskInfo = 0;
  gTaskMayEnd = false;
  const char* argv[] = {"links", nullptr};
  const TaskId task = WqStartTask(
      "links-task",
      [](int, char**) {
        gTaskInfo = InfoOf(gLinkedDoc);
        while (!gTaskMayEnd) WqDelay(5);
      },
      1, argv, 0);
  ASSERT_NE(task, 0);
  // Waits at most 10000 in steps of 5; if the task never reports, the assertion below fails and
  // the test does not hang.
  for (int waited = 0; gTaskInfo == 0 && waited < 10000; waited += 5) WqDelay(5);
  const int32_t theirs = gTaskInfo;
  ASSERT_GT(theirs, 0);
  // Looks in the store by the list's key, without going through the builtins, so that removal from
  // the store and refusal by number are checked separately.
  const auto kept = [](int32_t info) {
    return WqDocLinkList(("links-info-" + std::to_string(info)).c_str()) != nullptr;
  };
  EXPECT_TRUE(kept(theirs));
  const std::string list = Call("GET_LINKS_LIST_FROM_INFO@", {WqMakeIntData(mine)});
  // Both lists were made from the same unchanged document, so they read alike across tasks.
  EXPECT_EQ(Call("GET_LINKS_LIST_FROM_INFO@", {WqMakeIntData(theirs)}), list);
  // Set only after the other task's list has been read, because the list lasts no longer than the
  // task.
  gTaskMayEnd = true;
  // The end must be confirmed first; looking in the store earlier could still find the list.
  ASSERT_TRUE(hosttest::WaitTaskEnded(task, 10000));
  EXPECT_FALSE(kept(theirs));
  const std::string number = std::to_string(theirs);
  for (const char* builtin : {"GET_LINKS_LIST_FROM_INFO@", "CHANGE_LINKS_FROM_INFO@"})
    EXPECT_EQ(Call(builtin, {WqMakeIntData(theirs)}),
              "4135 [\"No link information of that number\", \"" + number + "\"]")
        << builtin;
  // The test's own list is checked in the store and through the builtin, against the text read
  // before the other task ended.
  EXPECT_TRUE(kept(mine));
  EXPECT_EQ(Call("GET_LINKS_LIST_FROM_INFO@", {WqMakeIntData(mine)}), list);
}

}  // namespace
}  // namespace gridwork::testing
