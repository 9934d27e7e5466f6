// Document and file commands through the command entry, on files in a
// folder of the test's own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "command_fixture.h"
#include "commands/cell_values.h"
#include "commands/doc_commands.h"
#include "host/files.h"
#include "model/cell_store.h"
#include "model/doc_names.h"
#include "model/messages/macro_errors.h"
#include "objects/object_release.h"
#include "state/macro_state.h"

namespace gridwork::testing {
namespace {

namespace fs = std::filesystem;

// Runs the save, open, rename, delete and export commands against real files and compares what is
// on disk with what the context believes. A test usually gives the document a path in dir_, issues
// commands, then looks at the path, the modified state and kHasFile, which carry over from one
// command to the next. PutNumber and Number reach the cells without a command, so a value read
// back after an open or a revert can only have come from the file. The folder is new for each
// test, so a stray file in it was left by the commands under test.
class DocCommandsTest : public CommandFolderTest {
 protected:
  static MoxData Strings(std::initializer_list<const char*> texts) {
    MoxData a = WqMakeArray(0);
    int i = 0;
    for (const char* t : texts) a = WqAddStrToArray(a, i++, t);
    return a;
  }

  // Column and row are zero-based, column first: PutNumber(1, 2, 42) fills B3.
  void PutNumber(int column, int row, int value) {
    MoxData v = WqMakeIntData(value);
    const SSCoord at{row, static_cast<int16_t>(column), 0};
    putMoxDatumToCell(ctx_, v, &at, 0);
    WqFreeData(v);
  }
  // Returns -1.0 for an absent cell, which the tests can tell apart because they store only
  // positive numbers.
  double Number(int column, int row) {
    const uint32_t id = GetCell(ctx_, column, row, 0);
    return id == 0 ? -1.0 : CellPtr(ctx_, id)->value;
  }

  // Counts regular files directly in the folder. A leftover backup or temporary file raises the
  // number; a subfolder or its contents would not.
  int Files() const {
    int n = 0;
    for (const auto& e : fs::directory_iterator(dir_)) n += e.is_regular_file() ? 1 : 0;
    return n;
  }
};

TEST_F(DocCommandsTest, SaveWritesTheFileAndKeepsNoBackup) {
  const std::string path = Path("book.ss");
  ssSetDocumentPath(ctx_, path.c_str());
  PutNumber(1, 2, 42);
  SetModifiedState(ctx_, 1);
  ASSERT_EQ(Call(1120, {}), 0);
  ASSERT_EQ(Call(1010, {}), 0);
  ASSERT_TRUE(fs::exists(path));
  // A save settles two things in the context: there are no unsaved changes, and the document now
  // has a file.
  EXPECT_EQ(ModifiedState(ctx_), 0);
  EXPECT_TRUE(TestFlag(ctx_, ctxflag::kHasFile));
  const auto firstSize = fs::file_size(path);
  EXPECT_GT(firstSize, 0u);

  // A second save replaces the file and leaves nothing else in the folder.
  PutNumber(1, 3, 7);
  ASSERT_EQ(Call(1010, {}), 0);
  EXPECT_EQ(Files(), 1);
  // One more cell makes a larger file, so growth shows that the second save really replaced the
  // contents.
  EXPECT_GT(fs::file_size(path), firstSize);
}

// Saving does not create folders on the way. The error carries the full path, so the user can see
// which target failed.
TEST_F(DocCommandsTest, SaveIntoAMissingFolderFailsAndLeavesNothing) {
  const std::string path = Path("missing/book.ss");
  ssSetDocumentPath(ctx_, path.c_str());
  MoxData error = 0;
  EXPECT_NE(Call(1010, {}, &error), 0);
  EXPECT_EQ(ErrorArgument(error), path);
  WqFreeData(error);
  EXPECT_FALSE(fs::exists(Path("missing")));
  EXPECT_EQ(Files(), 0);
}

// The document is read-only by its context alone: the folder can be written, so the refusal must
// come from the flags and not from the file system.
TEST_F(DocCommandsTest, SaveOfAReadOnlyDocumentIsRefused) {
  const std::string path = Path("book.ss");
  ssSetDocumentPath(ctx_, path.c_str());
  ctx_->startup.writable = 0;
  SetFlag(ctx_, ctxflag::kReadOnly);
  MoxData error = 0;
  EXPECT_EQ(Call(1010, {}, &error), kMsgMacroFailed);
  EXPECT_EQ(ErrorText(error), XLT("File not writable"));
  WqFreeData(error);
  EXPECT_FALSE(fs::exists(path));
}

TEST_F(DocCommandsTest, AReadOnlyTaskLeavesTheWritersBackup) {
  const std::string path = Path("book.ss");
  ssSetDocumentPath(ctx_, path.c_str());
  char backup[4096];
  // The backup is made directly through the host, playing the part of another task that has the
  // document open for writing.
  ASSERT_EQ(WqMakeBackupFile(path.c_str(), backup), 0);
  ASSERT_TRUE(fs::exists(backup));
  ctx_->startup.writable = 0;
  SetFlag(ctx_, ctxflag::kReadOnly);
  // The read-only task runs its clean-up here. Deleting the backup would take away a file that
  // belongs to the writer.
  ASSERT_EQ(Call(1106, {}), 0);
  EXPECT_TRUE(fs::exists(backup));
  // The same backup can be removed by the document's path, so its survival above was the command's
  // choice and not a file that could not be deleted.
  WqRmBackupFile(path.c_str());
  EXPECT_FALSE(fs::exists(backup));
}

TEST_F(DocCommandsTest, OpenReadsTheFileAndRevertRestoresIt) {
  const std::string path = Path("book.ss");
  ssSetDocumentPath(ctx_, path.c_str());
  PutNumber(0, 0, 5);
  ASSERT_EQ(Call(1010, {}), 0);

  // Open the saved file into a changed sheet: the file's contents come back.
  PutNumber(0, 0, 9);
  MoxData args = Strings({path.c_str()});
  // The unsaved 9 is dropped without a refusal and the saved 5 returns.
  ASSERT_EQ(Call(1180, {args}), 0);
  WqFreeData(args);
  EXPECT_EQ(Number(0, 0), 5.0);
  EXPECT_STREQ(ssDocText(ctx_, textbuf::kFullPath), path.c_str());
  EXPECT_STREQ(ssDocText(ctx_, textbuf::kDocName), "book.ss");
  // kLoading must be off again once the file is read, or the document would go on counting as half
  // loaded.
  EXPECT_FALSE(DocFlag(ctx_, docflag::kLoading));

  PutNumber(0, 0, 11);
  // Revert takes no path: it reads the document's own file again, so 11 becomes 5 and the modified
  // state is cleared.
  ASSERT_EQ(Call(1085, {}), 0);
  EXPECT_EQ(Number(0, 0), 5.0);
  EXPECT_EQ(ModifiedState(ctx_), 0);
}

TEST_F(DocCommandsTest, OpenOfAMissingFile) {
  // In an existing folder: a new document under that name.
  const std::string fresh = Path("new.ss");
  MoxData args = Strings({fresh.c_str()});
  EXPECT_EQ(Call(1180, {args}), 0);
  WqFreeData(args);
  EXPECT_STREQ(ssDocText(ctx_, textbuf::kFullPath), fresh.c_str());
  // The name is taken but nothing is on disk yet, so kHasFile stays off.
  EXPECT_FALSE(TestFlag(ctx_, ctxflag::kHasFile));

  // In a folder that does not exist: refused with the path.
  const std::string nowhere = Path("no/such.ss");
  args = Strings({nowhere.c_str()});
  MoxData error = 0;
  EXPECT_NE(Call(1180, {args}, &error), 0);
  EXPECT_EQ(ErrorArgument(error), nowhere);
  WqFreeData(error);
  WqFreeData(args);
  // A refused open must not leave the document under the path it failed to reach.
  EXPECT_STREQ(ssDocText(ctx_, textbuf::kFullPath), fresh.c_str());
}

// A rename changes names and settings only; the file appears with the next save. Until then
// kHasFile is off, although the document had a file under its first name.
TEST_F(DocCommandsTest, RenameTakesTheNewNameAndSavesThere) {
  const std::string first = Path("first.ss");
  ssSetDocumentPath(ctx_, first.c_str());
  ASSERT_EQ(Call(1010, {}), 0);
  const std::string second = Path("second.ss");
  MoxData args = Strings({second.c_str()});
  args = WqAddIntToArray(args, 1, 0);
  // Of the four numbers after the path only this one is set. It arrives as groupAccess, and the
  // save below turns it into group read permission on the new file.
  args = WqAddIntToArray(args, 2, 1);
  args = WqAddIntToArray(args, 3, 0);
  args = WqAddIntToArray(args, 4, 0);
  ASSERT_EQ(Call(1008, {args}), 0);
  WqFreeData(args);
  EXPECT_STREQ(ssDocText(ctx_, textbuf::kFullPath), second.c_str());
  EXPECT_STREQ(ssDocText(ctx_, textbuf::kDocName), "second.ss");
  EXPECT_STREQ(ctx_->macro.linkPath, second.c_str());
  EXPECT_TRUE(DocFlag(ctx_, docflag::kNameChanged));
  EXPECT_FALSE(TestFlag(ctx_, ctxflag::kHasFile));
  EXPECT_EQ(ctx_->startup.groupAccess, 1);
  ASSERT_EQ(Call(1010, {}), 0);
  EXPECT_TRUE(fs::exists(second));
  EXPECT_EQ(fs::status(second).permissions() & fs::perms::group_read, fs::perms::group_read);

  // Into a folder that does not exist: refused, the name stays.
  const std::string nowhere = Path("no/third.ss");
  args = Strings({nowhere.c_str()});
  EXPECT_NE(Call(1008, {args}), 0);
  WqFreeData(args);
  EXPECT_STREQ(ssDocText(ctx_, textbuf::kFullPath), second.c_str());
}

// An embedded document has no file of its own to delete, so the command is refused before the disk
// is touched. With the flag cleared the same call removes the file.
TEST_F(DocCommandsTest, DeleteRemovesTheFileAndRefusesAnInsetDocument) {
  const std::string path = Path("gone.ss");
  ssSetDocumentPath(ctx_, path.c_str());
  ASSERT_EQ(Call(1010, {}), 0);
  SetFlag(ctx_, ctxflag::kEmbedded);
  EXPECT_EQ(Call(1111, {}), kMsgInsetNoFile);
  EXPECT_TRUE(fs::exists(path));
  SetFlag(ctx_, ctxflag::kEmbedded, false);
  EXPECT_EQ(Call(1111, {}), 0);
  EXPECT_FALSE(fs::exists(path));
}

TEST_F(DocCommandsTest, DescribeAndChartsInAFile) {
  const std::string path = Path("described.ss");
  ssSetDocumentPath(ctx_, path.c_str());
  ASSERT_EQ(Call(1010, {}), 0);

  // One want for each kind of information, all switched on; the result has one element for each of
  // the three.
  MoxData wants = WqMakeArray(0);
  for (int i = 0; i < 3; ++i) wants = WqAddIntToArray(wants, i, 1);
  MoxData request = Strings({path.c_str()});
  request = WqAddDataToArray(request, 1, wants);
  MoxData result = 0;
  ASSERT_EQ(Call(1082, {request}, &result), 0);
  EXPECT_EQ(WqArraySize(result), 3);
  WqFreeData(result);
  // The file itself, without a sheet: a sheet document is described,
  // anything else is not.
  result = SSMoxExtDocInfo(nullptr, request);
  EXPECT_EQ(WqArraySize(result), 3);
  WqFreeData(result);
  WqFreeData(request);
  const std::string text = Path("plain.txt");
  // The word CHART is there on purpose: it must not make the file pass for a sheet here, yet it is
  // what the chart question below answers to.
  std::ofstream(text) << "CHART but not a sheet\n";
  request = Strings({text.c_str()});
  request = WqAddDataToArray(request, 1, wants);
  EXPECT_EQ(SSMoxExtDocInfo(nullptr, request), 0u);
  WqFreeData(request);
  // The wants must be an array.
  request = Strings({path.c_str(), "names"});
  ASSERT_EQ(Call(1082, {request}, &result), 0);
  EXPECT_EQ(result, 0u);
  WqFreeData(request);
  WqFreeData(wants);

  struct Case {
    std::string path;
    int status;
    int answer;
  };
  // The saved sheet has no chart and answers 0, while the plain text answers 1 because the word
  // occurs in it. The missing file is an error, so its -1 is a filler that is not compared.
  for (const Case& c :
       {Case{path, 0, 0}, Case{text, 0, 1}, Case{Path("absent"), kMsgNoSuchFile, -1}}) {
    MoxData args = Strings({c.path.c_str()});
    ASSERT_EQ(Call(1190, {args}, &result), c.status) << c.path;
    if (c.status == 0) {
      EXPECT_EQ(WqIntFromArray(result, 0), c.answer) << c.path;
    }
    WqFreeData(result);
    WqFreeData(args);
  }
}

// Writing a copy must leave no trace in the context: the document keeps its own path, still counts
// as modified, and the link setting is not left switched on.
TEST_F(DocCommandsTest, WriteLocalLeavesTheDocumentAsItWas) {
  const std::string own = Path("own.ss");
  ssSetDocumentPath(ctx_, own.c_str());
  SetModifiedState(ctx_, 1);
  const std::string copy = Path("copy.ss");
  MoxData args = Strings({copy.c_str()});
  args = WqAddIntToArray(args, 1, 0);
  args = WqAddIntToArray(args, 2, 1);
  ASSERT_EQ(Call(1037, {args}), 0);
  WqFreeData(args);
  EXPECT_TRUE(fs::exists(copy));
  EXPECT_STREQ(ssDocText(ctx_, textbuf::kFullPath), own.c_str());
  EXPECT_EQ(ModifiedState(ctx_), 1);
  EXPECT_FALSE(TestFlag(ctx_, ctxflag::kRelativeLinks));
}

TEST_F(DocCommandsTest, ExportRunsTheConverterWithPathsAsTheirOwnArguments) {
  // A stand-in converter in the suite's folder records its arguments.
  char* savedDir = DezoMorvexDir;
  // DezoMorvexDir is a plain pointer into this string, so the string must live until the saved
  // pointer is put back at the end of the test.
  std::string suite = dir_;
  DezoMorvexDir = suite.data();
  const std::string log = Path("args.log");
  {
    // The inner block closes the script before it is run. A file still open for writing may be
    // refused by the system when executed.
    std::ofstream script(Path("tabconv"));
    script << "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > '" << log << "'\nexit 0\n";
  }
  fs::permissions(Path("tabconv"), fs::perms::owner_all);
  // The blank in the name is the point of the test. The script prints one argument on each line,
  // so a path split by a shell would give nine lines and end in "file.txt".
  const std::string target = Path("out file.txt");
  MoxData args = Strings({target.c_str()});
  args = WqAddIntToArray(args, 1, 2);
  EXPECT_EQ(Call(1113, {args}), 0);
  std::ifstream in(log);
  std::string line, last, beforeLast;
  int count = 0;
  while (std::getline(in, line)) {
    beforeLast = last;
    last = line;
    ++count;
  }
  EXPECT_EQ(count, 8);
  // The target directly follows "-l" as the last argument, whole and without quotes added.
  EXPECT_EQ(beforeLast, "-l");
  EXPECT_EQ(last, target);

  // A failing converter reports its status.
  {
    // Opening the script again empties it but keeps its permissions, so it need not be made
    // executable a second time.
    std::ofstream script(Path("tabconv"));
    script << "#!/bin/sh\nexit 3\n";
  }
  MoxData error = 0;
  EXPECT_EQ(Call(1113, {args}, &error), kMsgMacroFailed);
  // The message ends in a blank and the number brings another, so two blanks stand before the 3.
  EXPECT_EQ(ErrorText(error), std::string(XLT("Save failed with exit code ")) + " 3\n");
  EXPECT_EQ(ErrorArgument(error), target);
  WqFreeData(error);
  WqFreeData(args);
  // Without this the global would point into a string that is destroyed when the test ends.
  DezoMorvexDir = savedDir;
}

// A path that comes with the document is data: asking for the object's data
// file, asking again and releasing the sheet's objects delete only the
// temporary files the sheet made itself.
TEST_F(DocCommandsTest, ObjectDataFileNeverDeletesAPathFromTheDocument) {
  const std::string victim = Path("victim");
  std::ofstream(victim) << "keep me\n";
  const std::string path = Path("objects.ss");
  // A minimal document with one graphic object, Pic, whose stored path names the victim and whose
  // data is held in the document itself.
  std::ofstream(path) << "*BEGIN SPREADSHEETS VERSION=441/430 ENCODING=7BIT\n"
                         "Spreadsheet Dump Rev 4.41 Line Length 80\n"
                         "Graphic Obj Start: ~Pic~\nObject Type: Graphics\nObject Plane: A:\n"
                         "Object Attrs: Hidden:0, Locked:0, Print:1, Link:0, NoBorder:0\n"
                         "Object Path: "
                      << victim
                      << "\nTop Corner A:A1 xoff = 0.000000 yoff = 0.000000\n"
                         "Bot Corner A:B2 xoff = 0.000000 yoff = 0.000000\n"
                         "*BEGIN HEX VERSION=441/320 ENCODING=NONE\n00254A6F\n*END HEX\n"
                         "Graphic Obj End: ~Pic~\n*END SPREADSHEETS\n";
  MoxData args = Strings({path.c_str()});
  ASSERT_EQ(Call(1180, {args}), 0);
  WqFreeData(args);

  MoxData name = WqMakeStrData(3, "Pic");
  MoxData first = 0;
  // The command writes the object's data to a file and returns its name. That must be a fresh
  // file: neither the victim's path nor its contents may be used for it.
  ASSERT_EQ(Call(1224, {name}, &first), 0);
  const std::string made = WqStrPtrFromDataPtr(first);
  WqFreeData(first);
  EXPECT_NE(made, victim);
  EXPECT_TRUE(fs::exists(victim));
  EXPECT_TRUE(fs::exists(made));

  // The second call replaces the sheet's own file.
  MoxData second = 0;
  ASSERT_EQ(Call(1224, {name}, &second), 0);
  const std::string remade = WqStrPtrFromDataPtr(second);
  WqFreeData(second);
  WqFreeData(name);
  // The first file is gone while the second exists, so the names differ and repeated calls do not
  // pile up files.
  EXPECT_FALSE(fs::exists(made));
  EXPECT_TRUE(fs::exists(remade));

  // Releasing the objects ends the life of the file the sheet made. The victim is checked last,
  // after each step that deletes something.
  SSFreeObjsOnPlate(ctx_, 0);
  EXPECT_FALSE(fs::exists(remade));
  EXPECT_TRUE(fs::exists(victim));
}

TEST_F(DocCommandsTest, ObjectDataFileOfAnUnknownObject) {
  MoxData name = WqMakeStrData(5, "Chart");
  MoxData error = 0;
  EXPECT_EQ(Call(1224, {name}, &error), kMsgMacroFailed);
  EXPECT_EQ(ErrorText(error), XLT("Unknown Object"));
  EXPECT_EQ(ErrorArgument(error), "Chart");
  WqFreeData(error);
  WqFreeData(name);
  MoxData number = WqMakeIntData(1);
  // A number in place of a name fails with the same status as an unknown name.
  EXPECT_EQ(Call(1224, {number}), kMsgMacroFailed);
  WqFreeData(number);
  EXPECT_EQ(Call(1263, {}), 0);
}

}  // namespace
}  // namespace gridwork::testing
