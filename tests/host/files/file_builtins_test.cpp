// The host's file builtins as the modules call them by name: URLs to paths,
// text files in and out, copies, moves, folder listings, temporary files
// made exclusively with mode 0600 and gone with their task, the suite's
// folders and the kinds of files.
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "../../support/mox_call_text.h"
#include "file_fixture.h"
#include "host/interpreter.h"

namespace {

// Calls the file builtins by name on a fresh folder and checks both the returned text and the
// state of the disk. Yes-or-no builtins give "0 1" or "0 0", lookups that find nothing give "0
// null", and an argument of the wrong kind gives status 4135 with a message and the builtin's
// name. Steps inside a test build on the files left by the steps before them, so their order
// matters.
MoxData Text(const std::string& s) {
  return WqMakeStrData(static_cast<int32_t>(s.size()), s.data());
}

// A file that cannot be opened reads as an empty string, so this does not tell a missing file from
// an empty one.
std::string Read(const std::string& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

using FileBuiltinsTest = FileTest;

TEST_F(FileBuiltinsTest, UrlsBecomePaths) {
  EXPECT_EQ(gwtest::CallByNameText("URL_TO_PATHNAME@", {Text("/data/a.ms")}), "0 \"/data/a.ms\"");
  EXPECT_EQ(gwtest::CallByNameText("URL_TO_PATHNAME@", {Text("file:///data/my%20book.ms")}),
            "0 \"/data/my book.ms\"");
  // The host part "localhost" is dropped, and the path starts at the slash after it.
  EXPECT_EQ(gwtest::CallByNameText("URL_TO_PATHNAME@", {Text("file://localhost/x.ms")}),
            "0 \"/x.ms\"");
  // A URL the host cannot fetch gives none.
  EXPECT_EQ(gwtest::CallByNameText("URL_TO_PATHNAME@", {Text("gopher://host/x")}), "0 null");
}

TEST_F(FileBuiltinsTest, TextFilesCopiesMovesAndFolders) {
  const std::string a = dir_ + "/a.txt";
  // An array is written one element to a line, with a newline after the last as well; reading it
  // back below strips the newlines.
  EXPECT_EQ(
      gwtest::CallByNameText("WRITE_ASCII_FILE@",
                             {Text(a), WqAddStrToArray(WqAddStrToArray(0, 0, "one"), 1, "two")}),
      "0 1");
  EXPECT_EQ(Read(a), "one\ntwo\n");
  EXPECT_EQ(gwtest::CallByNameText("READ_ASCII_FILE@", {Text(a)}), "0 [\"one\", \"two\"]");
  EXPECT_EQ(gwtest::CallByNameText("READ_ASCII_FILE@", {Text(dir_ + "/none")}), "0 null");
  EXPECT_EQ(gwtest::CallByNameText("COPY_FILE@", {Text(a), Text(dir_ + "/b.txt")}), "0 1");
  EXPECT_EQ(gwtest::CallByNameText("CREATE_DIR@", {Text(dir_ + "/sub")}), "0 1");
  EXPECT_EQ(
      gwtest::CallByNameText("MOVE_FILE@", {Text(dir_ + "/b.txt"), Text(dir_ + "/sub/c.txt")}),
      "0 1");
  EXPECT_EQ(Read(dir_ + "/sub/c.txt"), "one\ntwo\n");
  MakeFile("z.ms");
  // b.txt has been moved into sub by now, and sub itself is left out: without the third argument
  // only plain files are listed, by name and without their folder.
  EXPECT_EQ(gwtest::CallByNameText("FILE_SYSTEM_FILES@", {Text(dir_)}), "0 [\"a.txt\", \"z.ms\"]");
  EXPECT_EQ(gwtest::CallByNameText("FILE_SYSTEM_FILES@", {Text(dir_), Text("*.ms")}),
            "0 [\"z.ms\"]");
  // With 1 as the third argument the folders are listed instead of the files.
  EXPECT_EQ(gwtest::CallByNameText("FILE_SYSTEM_FILES@", {Text(dir_), Text("*"), WqMakeIntData(1)}),
            "0 [\"sub\"]");
  EXPECT_EQ(gwtest::CallByNameText("DELETE_FILE@", {Text(a)}), "0 1");
  // Deleting a file that is already gone gives 0 and is no error, unlike the argument of the wrong
  // type below.
  EXPECT_EQ(gwtest::CallByNameText("DELETE_FILE@", {Text(a)}), "0 0");
  EXPECT_EQ(gwtest::CallByNameText("DELETE_FILE@", {WqMakeIntData(3)}),
            "4135 [\"A path is expected\", \"DELETE_FILE@\"]");
}

// A text file written through a link replaces the link's target (0600) and keeps the link; a
// link that leads nowhere is not made a file, and nothing is left beside either.
TEST_F(FileBuiltinsTest, ATextFileWrittenThroughALinkKeepsTheLink) {
  const std::string real = dir_ + "/real.txt", link = dir_ + "/link.txt";
  std::ofstream(real) << "old\n";
  // The target is relative, so it is resolved from the link's own folder and not from the current
  // directory.
  std::filesystem::create_symlink("real.txt", link);
  // A plain string in place of an array is written as one line, "new" plus a newline.
  EXPECT_EQ(gwtest::CallByNameText("WRITE_ASCII_FILE@", {Text(link), Text("new")}), "0 1");
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(Read(real), "new\n");
  struct stat st {};
  ASSERT_EQ(::stat(real.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  const std::string dangling = dir_ + "/dangling.txt";
  std::filesystem::create_symlink("gone.txt", dangling);
  EXPECT_EQ(gwtest::CallByNameText("WRITE_ASCII_FILE@", {Text(dangling), Text("new")}), "0 0");
  EXPECT_TRUE(std::filesystem::is_symlink(dangling));
  // The three entries are real.txt, link.txt and dangling.txt. A temporary file left behind, or a
  // gone.txt made through the link, would make four.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_),
                          std::filesystem::directory_iterator()),
            3);
}

TEST_F(FileBuiltinsTest, TemporaryFilesAreExclusiveAndPrivate) {
  // The run of % signs is filled in per call, so one template gives two different names.
  const std::string tmpl = dir_ + "/wq%%%%%%.";
  MoxData first = 0, second = 0;
  // Called directly, since the test needs the raw strings; it then has to free both results
  // itself.
  ASSERT_EQ(MoxCallByName("CREATE_TEMP_FILE@", &first, 2, Text(tmpl), Text("ms")), 0);
  ASSERT_EQ(MoxCallByName("CREATE_TEMP_FILE@", &second, 2, Text(tmpl), Text("ms")), 0);
  // The names are copied into std::string here, so they stay usable after the results are freed
  // below.
  const std::string a = WqStrPtrFromDataPtr(first), b = WqStrPtrFromDataPtr(second);
  EXPECT_NE(a, b);
  EXPECT_EQ(a.substr(a.size() - 3), ".ms");
  struct stat st {};
  ASSERT_EQ(::stat(a.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  WqFreeData(first);
  WqFreeData(second);
  // A fixed name is made only when nothing is there.
  const std::string fixed = dir_ + "/budget.ms";
  // This template has no dot at its end and still gives budget.ms, whereas the one above ends in a
  // dot and gets no second one.
  EXPECT_EQ(gwtest::CallByNameText("CREATE_TEMP_FILE@", {Text(dir_ + "/budget"), Text("ms")}),
            "0 \"" + fixed + "\"");
  // The first call made the file, so the same name is now taken and the result is null.
  EXPECT_EQ(gwtest::CallByNameText("CREATE_TEMP_FILE@", {Text(dir_ + "/budget"), Text("ms")}),
            "0 null");
}

TEST_F(FileBuiltinsTest, FoldersAndKindsOfFiles) {
  // A name that could lead out of the installation, by ".." or by a slash, is an error and not a
  // null result.
  EXPECT_EQ(gwtest::CallByNameText("SYSTEM_DIR@", {Text("..")}),
            "4135 [\"A folder of the installation is named by a plain name\", \"SYSTEM_DIR@\"]");
  EXPECT_EQ(gwtest::CallByNameText("SYSTEM_DIR@", {Text("a/b")}),
            "4135 [\"A folder of the installation is named by a plain name\", \"SYSTEM_DIR@\"]");
  // The length is given explicitly: eight signature bytes plus the four letters of "rest" make 12.
  // The last hex escape ends before the r, which is no hex digit.
  const std::string ole =
      MakeFile("x.xls", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1rest", 12));
  EXPECT_EQ(gwtest::CallByNameText("IS_OLE_FILE@", {Text(ole)}), "0 1");
  EXPECT_EQ(gwtest::CallByNameText("IS_OLE_FILE@", {Text(MakeFile("y.txt"))}), "0 0");
  EXPECT_EQ(gwtest::CallByNameText("RECOGNIZE_FILE@", {Text(MakeFile("z.csv", "1,2\n"))}), "0 0");
}

}  // namespace
