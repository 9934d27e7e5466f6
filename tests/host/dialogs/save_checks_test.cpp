// The host's checks before a save and its export helpers: which files a
// save may replace without a question, the formats offered for export, the
// permission bits set after one, and the absolute form of a path.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <string>

#include "../../support/mox_call_text.h"
#include "../../support/scratch_folder.h"
#include "../interpreter/interpreter_fixture.h"
#include "host/testing/dialogs_testing.h"

namespace {

// Calls the save checks and file helpers by name on real files in a scratch folder, and compares
// the returned text with what was shown or changed on disk. For the checks, "0 1" lets the save go
// on and "0 0" stops it; the number of boxes recorded tells a silent result from one the user saw.
// No test here queues an answer, so a question that appears goes unanswered, which is why SetUp
// empties the queue.
MoxData Text(const std::string& s) {
  return WqMakeStrData(static_cast<int32_t>(s.size()), s.c_str());
}

class SaveChecksTest : public InterpreterTest {
 protected:
  void SetUp() override {
    InterpreterTest::SetUp();
    hosttest::ClearDialogAnswers();
    hosttest::ClearShownDialogs();
  }
  void TearDown() override {
    hosttest::ClearDialogAnswers();
    hosttest::ClearShownDialogs();
    InterpreterTest::TearDown();
  }
  // Writes over a file of the same name. The stream is a temporary, so the content is on disk
  // before the path is returned.
  std::string File(const char* leaf, const char* text) {
    const std::string path = scratch_.File(leaf);
    std::ofstream(path) << text;
    return path;
  }
  // gtest builds a new fixture object for each test, so every test has its own folder object,
  // which outlives TearDown.
  testsupport::ScratchFolder scratch_{"gw-savechecks"};
};

// Only a file of a newer revision asks; unanswered, it is kept.
TEST_F(SaveChecksTest, VersionCheckAsksOnlyBeforeReplacingANewerRevision) {
  // A file marked 441/430 or lower is replaced silently, as is one without the header line or with
  // no content; 500/450 brings up the question.
  const struct {
    const char* leaf;
    const char* text;
    bool asks;
  } kCases[] = {
      {"current.ms", "*BEGIN SPREADSHEETS VERSION=441/430 ENCODING=7BIT\nx\n", false},
      {"older.ms", "*BEGIN SPREADSHEETS VERSION=430/320 ENCODING=7BIT\n", false},
      {"plain.txt", "just text\n", false},
      {"empty.ms", "", false},
      {"newer.ms", "*BEGIN SPREADSHEETS VERSION=500/450 ENCODING=7BIT\n", true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.leaf);
    hosttest::ClearShownDialogs();
    EXPECT_EQ(gwtest::CallByNameText("SAVE_VERSION_CHECK@", {Text(File(c.leaf, c.text))}),
              c.asks ? "0 0" : "0 1");
    EXPECT_EQ(hosttest::ShownDialogs().size(), c.asks ? 1u : 0u);
  }
  // new.ms was never written, so there is nothing to replace and nothing to ask.
  EXPECT_EQ(gwtest::CallByNameText("SAVE_VERSION_CHECK@", {Text(scratch_.File("new.ms"))}), "0 1");
}

TEST_F(SaveChecksTest, SaveCheckRefusesAFolderAndAMissingFolderInABox) {
  EXPECT_EQ(gwtest::CallByNameText("SAVE_CHECK@", {Text(scratch_.File("new.ms"))}), "0 1");
  // An existing plain file passes without a question: this check does not ask about replacing.
  EXPECT_EQ(gwtest::CallByNameText("SAVE_CHECK@", {Text(File("old.ms", "x"))}), "0 1");
  EXPECT_TRUE(hosttest::ShownDialogs().empty());
  // The folder itself, a file in a folder that does not exist, and an empty path. The last is
  // spelled std::string() because a braced list needs elements of one type.
  for (const std::string& path : {scratch_.path(), scratch_.File("none/new.ms"), std::string()}) {
    SCOPED_TRACE(path);
    hosttest::ClearShownDialogs();
    EXPECT_EQ(gwtest::CallByNameText("SAVE_CHECK@", {Text(path)}), "0 0");
    ASSERT_EQ(hosttest::ShownDialogs().size(), 1u);
    EXPECT_EQ(hosttest::ShownDialogs()[0].kind, "error");
  }
}

TEST_F(SaveChecksTest, ExportFormatsAreTheNativeFileOnly) {
  // The whole value is compared, so a second format in the list would fail the test.
  EXPECT_EQ(gwtest::CallByNameText("READ_EXPORT_FORMATS$", {}),
            "0 [[\"Morvex Spreadsheet\", \"\", \"ms\", 203]]");
}

// Only the permission bits are set, and only on a plain file.
TEST_F(SaveChecksTest, ChmodSetsThePermissionBitsOfAPlainFile) {
  const std::string path = File("out.csv", "a,b\n");
  // In the second pair the set-user-ID bit is dropped: 04755 & 0777 = 0755.
  const std::pair<int32_t, mode_t> kModes[] = {{0640, 0640}, {04755, 0755}, {0600, 0600}};
  for (const auto& [given, set] : kModes) {
    EXPECT_EQ(gwtest::CallByNameText("CHMOD_ABSOLUTE@", {Text(path), WqMakeIntData(given)}), "0 1");
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The mask 07777 keeps the special bits in view; with 0777 a set-user-ID bit left on the file
    // would go unnoticed.
    EXPECT_EQ(st.st_mode & 07777, set) << given;
  }
  EXPECT_EQ(gwtest::CallByNameText("CHMOD_ABSOLUTE@", {Text(scratch_.path()), WqMakeIntData(0777)}),
            "0 0");
  EXPECT_EQ(
      gwtest::CallByNameText("CHMOD_ABSOLUTE@", {Text(scratch_.File("none")), WqMakeIntData(0644)}),
      "0 0");
  // A mode given as text is answered with 0 and raises no error.
  EXPECT_EQ(gwtest::CallByNameText("CHMOD_ABSOLUTE@", {Text(path), Text("rw")}), "0 0");
}

TEST_F(SaveChecksTest, ResolveFileGivesTheAbsolutePath) {
  const std::string real = File("real.ms", "x");
  const std::string link = scratch_.File("link.ms");
  ASSERT_EQ(::symlink(real.c_str(), link.c_str()), 0);
  char here[4096];
  ASSERT_NE(::getcwd(here, sizeof here), nullptr);
  char resolvedReal[4096];
  // The expected path comes from realpath because the scratch folder may itself be reached through
  // a link.
  ASSERT_NE(::realpath(real.c_str(), resolvedReal), nullptr);
  const std::string folder = scratch_.path();
  EXPECT_EQ(gwtest::CallByNameText("RESOLVEFILE$", {Text(link)}),
            "0 \"" + std::string(resolvedReal) + "\"");
  // The second argument is the folder a relative name starts from; without it the current
  // directory is used, as in the next call.
  EXPECT_EQ(gwtest::CallByNameText("RESOLVEFILE$", {Text("real.ms"), Text(folder)}),
            "0 \"" + std::string(resolvedReal) + "\"");
  // Neither a nor b has to exist: "." goes and "b/.." cancels out, leaving a/c.ms under the
  // current directory.
  EXPECT_EQ(gwtest::CallByNameText("RESOLVEFILE$", {Text("a/./b/../c.ms")}),
            "0 \"" + std::string(here) + "/a/c.ms\"");
  EXPECT_EQ(gwtest::CallByNameText("RESOLVEFILE$", {Text("")}), "0 null");
}

}  // namespace
