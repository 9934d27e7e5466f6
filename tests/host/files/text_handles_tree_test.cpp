// Text files opened by a task and read or written a line at a time, and
// folders removed with everything in them without following a link out.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "../../support/mox_call_text.h"
#include "file_fixture.h"
#include "host/interpreter.h"

namespace {

namespace fs = std::filesystem;

// Calls the text file, folder deletion and date macros by name and compares their answers, written
// as one text of status and value such as "0 1", with fixed texts and with what is on disk. Open
// fetches an integer handle, which Call then passes to the read, write and close macros. A handle
// is valid only for the task that opened it and only until it is closed. Text written through a
// "w" handle reaches the file at the close, so the order of write, close and read matters.
MoxData Text(const std::string& s) {
  return WqMakeStrData(static_cast<int32_t>(s.size()), s.data());
}

// A file that cannot be opened reads as an empty text, so comparing with a text that is not empty
// also proves that the file exists.
std::string Read(const std::string& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Expects status 0 even when the file cannot be opened, since that is answered by handle 0 and not
// by an error. A bad mode does raise an error, so the test of "rw" goes through Call instead.
int32_t Open(const std::string& path, const char* mode) {
  MoxData h = 0;
  EXPECT_EQ(MoxCallByName("OPEN_ASCII_FILE@", &h, 2, Text(path), Text(mode)), 0);
  const int32_t handle = WqIntFromDataPtr(h);
  WqFreeData(h);
  return handle;
}

// A second value of 0 means that there is no second argument, so this helper cannot pass a null
// there.
std::string Call(const char* name, MoxData a, MoxData b = 0) {
  return b ? gwtest::CallByNameText(name, {a, b}) : gwtest::CallByNameText(name, {a});
}

using TextHandlesTest = FileTest;

TEST_F(TextHandlesTest, LinesAreReadAndWrittenThroughAHandle) {
  const std::string path = MakeFile("notes.txt", "old\n");
  const int32_t w = Open(path, "w");
  ASSERT_GT(w, 0);
  EXPECT_EQ(Call("WRITE_ASCII_FILE@", WqMakeIntData(w), Text("one")), "0 1");
  // An array is written as one line for each element, in order: "two" and then "three".
  EXPECT_EQ(Call("WRITE_ASCII_FILE@", WqMakeIntData(w),
                 WqAddStrToArray(WqAddStrToArray(0, 0, "two"), 1, "three")),
            "0 1");
  EXPECT_EQ(Read(path), "old\n");  // replaced only at the close
  EXPECT_EQ(Call("READ_ASCII_FILE@", WqMakeIntData(w)),
            "4135 [\"The file is open for writing\", \"READ_ASCII_FILE@\"]");
  EXPECT_EQ(Call("CLOSE_FILE@", WqMakeIntData(w)), "0 1");
  EXPECT_EQ(Read(path), "one\ntwo\nthree\n");
  // The close ended the handle, so using the same number again is an error and not a silent
  // success.
  EXPECT_EQ(Call("CLOSE_FILE@", WqMakeIntData(w)), "4135 [\"No such open file\", \"CLOSE_FILE@\"]");

  const int32_t add = Open(path, "a");
  EXPECT_EQ(Call("WRITE_ASCII_FILE@", WqMakeIntData(add), Text("four")), "0 1");
  EXPECT_EQ(Call("CLOSE_FILE@", WqMakeIntData(add)), "0 1");

  const int32_t r = Open(path, "r");
  ASSERT_GT(r, 0);
  for (const char* line : {"one", "two", "three", "four"})
    EXPECT_EQ(Call("READ_ASCII_FILE@", WqMakeIntData(r)), std::string("0 \"") + line + "\"");
  // The end of the file is a null with status 0, which a caller can tell apart from a line of text
  // and from an error.
  EXPECT_EQ(Call("READ_ASCII_FILE@", WqMakeIntData(r)), "0 null");
  EXPECT_EQ(Call("WRITE_ASCII_FILE@", WqMakeIntData(r), Text("x")),
            "4135 [\"The file is open for reading\", \"WRITE_ASCII_FILE@\"]");
  EXPECT_EQ(Call("CLOSE_FILE@", WqMakeIntData(r)), "0 1");

  EXPECT_EQ(Open(dir_ + "/none", "r"), 0);
  EXPECT_EQ(Call("OPEN_ASCII_FILE@", Text(path), Text("rw")),
            "4135 [\"A file is opened \\\"r\\\", \\\"w\\\" or \\\"a\\\"\", \"rw\"]");
  // Only the folder's own files remain: no new file was left beside.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

// A rewrite its task leaves open is dropped when the task ends: the file
// keeps its old text and the new file goes.
TEST_F(TextHandlesTest, AWriteLeftOpenByItsTaskReplacesNothing) {
  const std::string path = MakeFile("kept.txt", "old\n");
  int32_t handle = 0;
  const TaskId task = Start("writer", [&] {
    handle = Open(path, "w");
    gwtest::CallByNameText("WRITE_ASCII_FILE@", {WqMakeIntData(handle), Text("new")});
  });
  ASSERT_NE(task, 0);
  // The unfinished rewrite is dropped as the task ends, so the file and the folder may be looked
  // at only after that.
  ASSERT_TRUE(hosttest::WaitTaskEnded(task, 10000));
  // Shows that the task really had the file open. Without this, the old text below would also be
  // found if the open had failed.
  EXPECT_GT(handle, 0);
  EXPECT_EQ(Read(path), "old\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
  // Nor is another task's handle this one's.
  EXPECT_EQ(Call("CLOSE_FILE@", WqMakeIntData(handle)),
            "4135 [\"No such open file\", \"CLOSE_FILE@\"]");
}

TEST_F(TextHandlesTest, AFolderGoesWholeButNothingALinkPointsAt) {
  const std::string outside = dir_ + "/outside";
  fs::create_directories(outside + "/deep");
  std::ofstream(outside + "/keep.txt") << "keep";
  std::ofstream(outside + "/deep/keep2.txt") << "keep";
  const std::string tree = dir_ + "/tree";
  fs::create_directories(tree + "/a/b/c");
  std::ofstream(tree + "/a/b/c/f") << "x";
  std::ofstream(tree + "/top") << "x";
  // One link to a folder lies deep in the tree and one to a file at its top. A deletion that
  // followed either would remove something under outside, which the reads below would notice.
  ASSERT_EQ(::symlink(outside.c_str(), (tree + "/a/link").c_str()), 0);
  ASSERT_EQ(::symlink((outside + "/keep.txt").c_str(), (tree + "/filelink").c_str()), 0);

  EXPECT_EQ(Call("DELETE_FILE_RECURSIVE@", Text(tree + "/")), "0 1");
  EXPECT_FALSE(fs::exists(tree));
  EXPECT_EQ(Read(outside + "/keep.txt"), "keep");
  EXPECT_EQ(Read(outside + "/deep/keep2.txt"), "keep");

  // A link named as the tree is removed as a link.
  const std::string link = dir_ + "/alias";
  ASSERT_EQ(::symlink(outside.c_str(), link.c_str()), 0);
  EXPECT_EQ(Call("DELETE_FILE_RECURSIVE@", Text(link)), "0 1");
  // symlink_status looks at the link itself. A plain exists would follow it, and would also answer
  // false for a link left behind whose target had been deleted.
  EXPECT_FALSE(fs::exists(fs::symlink_status(link)));
  EXPECT_TRUE(fs::exists(outside + "/deep/keep2.txt"));

  EXPECT_EQ(Call("DELETE_FILE_RECURSIVE@", Text(outside + "/keep.txt")), "0 1");
  // A path that is not there answers 0 without an error, while the root, an empty text and a
  // number are refused as arguments.
  EXPECT_EQ(Call("DELETE_FILE_RECURSIVE@", Text(dir_ + "/none")), "0 0");
  for (MoxData bad : {Text("/"), Text(""), WqMakeIntData(1)})
    EXPECT_EQ(Call("DELETE_FILE_RECURSIVE@", bad),
              "4135 [\"A path is expected\", \"DELETE_FILE_RECURSIVE@\"]");
}

TEST_F(TextHandlesTest, DatesInTheHostsCodes) {
  // A date comes as text or as a day number, 36220 being 1 March 1999. Code 10 leaves the time out
  // and code 400 gives only the time. Text that is no date yields null with status 0, whereas an
  // unknown code such as 77 is an error.
  const struct {
    MoxData date;
    int32_t code;
    const char* text;
  } kCases[] = {
      {Text("2026-12-28 15:04:05"), 10, "0 \"2026-12-28\""},
      {Text("2026-12-28 15:04:05"), 400, "0 \"15:04:05\""},
      {Text("2026-12-28"), 1, "0 \"December 28, 2026\""},
      {WqMakeIntData(36220), 7, "0 \"01-Mar-1999\""},
      {Text("no date"), 1, "0 null"},
      {WqMakeIntData(36220), 77, "4135 [\"A date cannot be written in that form\", \"77\"]"},
  };
  for (const auto& c : kCases)
    EXPECT_EQ(gwtest::CallByNameText("DATE_FORMAT@", {c.date, WqMakeIntData(c.code)}), c.text)
        << c.code;
  // Without a code the date is written with the month's name, in the same form as code 1.
  EXPECT_EQ(gwtest::CallByNameText("DATE_FORMAT@", {WqMakeIntData(36220)}), "0 \"March 1, 1999\"");
}

}  // namespace
