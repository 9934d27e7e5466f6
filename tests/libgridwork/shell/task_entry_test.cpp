// The sheet task's start-up, run as the host runs it: the forms of the open
// switch, read-only opening and the lock mode, a new document, a foreign
// file, the converter of old files and the notice about them, the other
// sheets told of a document opened for editing, and the titles of a sheet
// without a window.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "../model/sheet_task_fixture.h"
#include "commands/mox_dispatch.h"
#include "host/files.h"
#include "host/tasks.h"
#include "host/testing/files_testing.h"
#include "host/testing/macro_testing.h"
#include "host/testing/tasks_testing.h"
#include "host/testing/texts_testing.h"
#include "host/texts.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/doc_names.h"
#include "model/doc_open.h"
#include "model/messages/macro_errors.h"

namespace gridwork {
namespace {

using testing::kSmallDoc;

class TaskEntryTest : public testing::SheetTaskTest {
 protected:
  static double ValueAt(SSContext* ctx, int column, int row) {
    const uint32_t id = GetCell(ctx, column, row, 0);
    SSCell* cell = id ? CellPtr(ctx, id) : nullptr;
    return cell ? cell->value : -1.0;
  }
};

TEST_F(TaskEntryTest, EveryFormOfTheOpenSwitchOpensTheDocument) {
  const std::string path = Write("doc.ms", kSmallDoc);
  const std::vector<std::vector<std::string>> forms = {{"-B", "-f" + path},    {"-B", "-f", path},
                                                       {"-B", "-", "f", path}, {"-B", "- f", path},
                                                       {"-B", "- f " + path},  {"-B", "--f", path}};
  for (const auto& form : forms) {
    SCOPED_TRACE(form[1] + " | " + form.back());
    Run run = Start(form);
    ASSERT_TRUE(run.ready) << (run.end ? run.end->status : 0);
    InTask(run, [&](SSContext* ctx) {
      EXPECT_STREQ(ssDocText(ctx, textbuf::kFullPath), path.c_str());
      EXPECT_STREQ(ssDocText(ctx, textbuf::kDocName), "doc.ms");
      EXPECT_TRUE(TestFlag(ctx, ctxflag::kHasFile));
      EXPECT_FALSE(TestFlag(ctx, ctxflag::kReadOnly));
      EXPECT_EQ(ValueAt(ctx, 1, 1), 4.5);
      EXPECT_EQ(ValueAt(ctx, 2, 1), 10.0);
    });
    EXPECT_EQ(hosttest::HeldLocks(path, run.task, false), 1u);
    EXPECT_EQ(ShutDown(run), 0);
  }
}

// Another task holds the write lock: the read-only switch takes a read lock
// (lock mode 0), a plain open falls back to read-only (lock mode 1), and
// the read-write switch with lock mode 0 is refused.
TEST_F(TaskEntryTest, ReadOnlySwitchOpensReadOnlyWithLockModeZero) {
  const std::string path = Write("x.ms", kSmallDoc);
  // The lock is taken after every switch is read, so the order does not matter.
  for (const auto& switches :
       {std::vector<std::string>{"-r", "-f", path}, std::vector<std::string>{"-f", path, "-r"}}) {
    Run run = Start(switches);
    ASSERT_TRUE(run.ready);
    InTask(run, [](SSContext* ctx) { EXPECT_TRUE(TestFlag(ctx, ctxflag::kReadOnly)); });
    EXPECT_EQ(hosttest::HeldLocks(path, run.task, true), 1u);
    EXPECT_EQ(hosttest::HeldLocks(path, run.task, false), 0u);
    EXPECT_EQ(ShutDown(run), 0);
  }
  int readOnly = 0;
  ASSERT_EQ(AFTaskLockFile(path.c_str(), self_, &readOnly, 0), 0);
  ASSERT_EQ(readOnly, 0);
  struct Case {
    std::vector<std::string> switches;
    bool ready;
    int status;
  };
  const Case cases[] = {{{"-r", "-f", path}, true, 0},
                        {{"-f", path}, true, 0},
                        {{"-z", "-f", path}, false, WQ_ERR_FILE_LOCKED}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.switches[0]);
    Run run = Start(c.switches);
    ASSERT_EQ(run.ready, c.ready);
    if (!c.ready) {
      EXPECT_EQ(EndStatus(run), c.status);
      continue;
    }
    InTask(run, [](SSContext* ctx) { EXPECT_TRUE(TestFlag(ctx, ctxflag::kReadOnly)); });
    EXPECT_EQ(hosttest::HeldLocks(path, run.task, true), 1u);
    EXPECT_EQ(ShutDown(run), 0);
  }
  AFTaskUnlockFile(path.c_str(), self_, 0);
}

// A task that holds the document only for reading never writes it, though
// the file itself could be written: neither the save command nor the relink
// batch action of a second task touches the first task's document.
TEST_F(TaskEntryTest, ASecondTaskThatReadsOnlyNeverWritesTheDocument) {
  const std::string path = Write("shared.ms", kSmallDoc);
  struct stat before {};
  ASSERT_EQ(stat(path.c_str(), &before), 0);
  Run writer = Start({"-B", "-f", path});
  ASSERT_TRUE(writer.ready);
  Run reader = Start({"-B", "-f", path});
  ASSERT_TRUE(reader.ready);
  InTask(reader, [](SSContext* ctx) { EXPECT_TRUE(TestFlag(ctx, ctxflag::kReadOnly)); });
  EXPECT_EQ(SaveByCommand(reader), kMsgMacroFailed);

  Run relink = Start({"-d", "-f", path});
  EXPECT_FALSE(relink.ready);
  EXPECT_EQ(EndStatus(relink), kMsgMacroFailed);
  const auto exits = hosttest::TaskExitData();
  const auto data = std::find_if(exits.begin(), exits.end(),
                                 [&](const hosttest::ExitData& d) { return d.uid == relink.uid; });
  ASSERT_NE(data, exits.end());
  ASSERT_EQ(data->data.elements.size(), 2u);
  EXPECT_EQ(data->data.elements[0].bytes, XLT("File not writable"));
  EXPECT_EQ(data->data.elements[1].bytes, path);

  struct stat after {};
  ASSERT_EQ(stat(path.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(Read(path), kSmallDoc);
  EXPECT_EQ(ShutDown(reader), 0);
  // The writer still saves.
  EXPECT_EQ(SaveByCommand(writer), 0);
  EXPECT_NE(Read(path), kSmallDoc);
  EXPECT_EQ(ShutDown(writer), 0);
}

// Opening loads the links from their sources (the one in the same folder
// by its relative path) but fetches no URL: the file URL's target keeps
// the value the document stored.
TEST_F(TaskEntryTest, OpeningLoadsTheLinksButFetchesNoUrl) {
  const std::string source = Write("src.ms",
                                   "*BEGIN SPREADSHEETS VERSION=441/430 ENCODING=7BIT\n"
                                   "Spreadsheet Dump Rev 4.41 Line Length 80\n"
                                   "Named Range, Name: .Src. Coordinate: A:A1..A:A2\n"
                                   "(DN||) A!A1: 7\n(DN||) A!A2: 8\n*END SPREADSHEETS\n");
  const std::string path =
      Write("doc.ms",
            "*BEGIN SPREADSHEETS VERSION=441/430 ENCODING=7BIT\n"
            "Spreadsheet Dump Rev 4.41 Line Length 80\n"
            "Shadow Name, Spreadsheet: ~src.ms~ DocId: 1 Name: .Src. Alias: .Here. "
            "Coordinate: A:C3..A:C3 UseExtAttrs: 0\n"
            "Shadow Name, Spreadsheet: ~file://" +
                source +
                "~ DocId: 2 Name: .Src. "
                "Alias: .There. Coordinate: A:E3..A:E3 UseExtAttrs: 0\n"
                "(DN||) A!C3: 1\n(DN||) A!E3: 2\n*END SPREADSHEETS\n");
  Run run = Start({"-B", "-f", path});
  ASSERT_TRUE(run.ready);
  InTask(run, [&](SSContext* ctx) {
    EXPECT_EQ(ValueAt(ctx, 2, 2), 7.0);
    EXPECT_EQ(ValueAt(ctx, 2, 3), 8.0);
    EXPECT_EQ(ValueAt(ctx, 4, 2), 2.0);
    EXPECT_EQ(ValueAt(ctx, 4, 3), -1.0);
  });
  EXPECT_EQ(ShutDown(run), 0);
}

// A document opened for editing is told to the other sheet tasks (a
// document event of kind 18 with its path); one opened read-only, or by a
// batch task, is not.
TEST_F(TaskEntryTest, TheOtherSheetsHearOfADocumentOpenedForEditing) {
  ::unsetenv("DISPLAY");  // tasks that would show a window, where there is none
  const std::string first = Write("first.ms", kSmallDoc);
  const std::string second = Write("second.ms", kSmallDoc);
  const std::string third = Write("read-only doc.ms", kSmallDoc);
  Run a = Start({"-f", first});
  ASSERT_TRUE(a.ready);
  // The events are told apart by their length: the paths' lengths differ.
  const auto told = [&](const std::string& path) {
    const int32_t length = static_cast<int32_t>(sizeof(int32_t) + path.size() + 1);
    for (const hosttest::TaskEvent& e : hosttest::TaskEvents())
      if (e.kind == hosttest::TaskEventKind::kReceived && e.task == a.task &&
          e.value == WQ_MSG_DOC_EVENT && e.length == length)
        return true;
    return false;
  };
  Run b = Start({"-f", second});
  ASSERT_TRUE(b.ready);
  Run c = Start({"-r", "-f", third});
  ASSERT_TRUE(c.ready);
  Run d = Start({"-B", "-f", Write("a batch task's.ms", kSmallDoc)});
  ASSERT_TRUE(d.ready);
  // The events reach the first task's queue; its loop takes them in turn.
  bool heard = false;
  for (int waited = 0; waited < kWaitMs && !heard; waited += 5) {
    heard = told(second);
    if (!heard) WqDelay(5);
  }
  EXPECT_TRUE(heard);
  EXPECT_FALSE(told(third)) << "read-only";
  EXPECT_FALSE(told(PathOf("a batch task's.ms"))) << "batch";
  EXPECT_EQ(ShutDown(d), 0);
  EXPECT_EQ(ShutDown(c), 0);
  EXPECT_EQ(ShutDown(b), 0);
  EXPECT_EQ(ShutDown(a), 0);
}

// Without a window there is no room the titles could fail to fit: they stay,
// and a later command answers for itself alone.
TEST_F(TaskEntryTest, ASheetWithoutAWindowKeepsItsTitles) {
  ::unsetenv("DISPLAY");
  Run run = Start({"-f", Write("doc.ms", kSmallDoc)});
  ASSERT_TRUE(run.ready);
  MoxRegisterFunction("SS_CALL_TITLES", [](int32_t count, const MoxData* args) -> MoxData {
    return count > 0 ? MoxbSSCall(args[0]) : 0;
  });
  const auto command = [&](int32_t code, const char* first, const char* second, MoxData* out) {
    MoxData args = WqMakeArray(0);
    args = WqWriteArray(args, 0, 0);
    args = WqAddIntToArray(args, 1, run.uid);
    args = WqAddIntToArray(args, 2, code);
    args = WqAddStrToArray(args, 3, first);
    if (second) args = WqAddStrToArray(args, 4, second);
    const int32_t status = MoxCallByName("SS_CALL_TITLES", out, 1, args);
    WqFreeData(args);
    return status;
  };
  MoxData out = 0;
  EXPECT_EQ(command(1145, "", "1..2", &out), 0);
  WqFreeData(out);
  // The task's loop lays its window out between the commands: its pass is
  // waited for.
  bool idle = false;
  for (int waited = 0; waited < kWaitMs && !idle; waited += 5) {
    InTask(run, [&](SSContext* ctx) {
      idle = hosttest::QueuedMessages(run.task) == 0 && !TestFlag(ctx, ctxflag::kDisplayWanted);
    });
    if (!idle) WqDelay(5);
  }
  ASSERT_TRUE(idle);
  EXPECT_EQ(command(1290, "A1", nullptr, &out), 0) << WqStrPtrFromArray(out, 0);
  WqFreeData(out);
  EXPECT_EQ(command(1022, "", nullptr, &out), 0);
  EXPECT_STREQ(WqStrPtrFromDataPtr(out), "A:1,A:2");
  WqFreeData(out);
  MoxRegisterFunction("SS_CALL_TITLES", nullptr);
  EXPECT_EQ(ShutDown(run), 0);
}

TEST_F(TaskEntryTest, AMissingPathGivesANewDocumentOfFourSheets) {
  const std::string path = PathOf("new.ms");
  const mode_t old = umask(022);
  Run run = Start({"-B", "-f", path});
  umask(old);
  ASSERT_TRUE(run.ready);
  InTask(run, [&](SSContext* ctx) {
    EXPECT_FALSE(TestFlag(ctx, ctxflag::kHasFile));
    EXPECT_STREQ(ssDocText(ctx, textbuf::kFullPath), path.c_str());
    EXPECT_STREQ(ssDocText(ctx, textbuf::kDocName), "new.ms");
    ASSERT_NE(ctx->docGlobals, nullptr);
    EXPECT_EQ(ctx->docGlobals->sheetCount, 4);
    EXPECT_EQ(ctx->startup.groupAccess, 1);
    EXPECT_EQ(ctx->startup.othersAccess, 1);
    EXPECT_EQ(ctx->startup.writable, 1);
  });
  EXPECT_EQ(ShutDown(run), 0);
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(TaskEntryTest, AForeignFirstLineEndsTheTaskWith10406) {
  for (const char* text : {"hello, world\n(DN||) A!B2: 4.5\n", "", "\n"}) {
    SCOPED_TRACE(text);
    const std::string path = Write("foreign.txt", text);
    Run run = Start({"-B", "-f", path});
    EXPECT_FALSE(run.ready);
    EXPECT_EQ(EndStatus(run), kErrNotSpreadsheet);
    EXPECT_EQ(hosttest::HeldLocks(path, run.task, true), 0u);
  }
}

// The converter is `legacyconv` in the installation's `filters` folder.
class ConverterTest : public TaskEntryTest {
 protected:
  void SetUp() override {
    TaskEntryTest::SetUp();
    savedInstall_ = DezoMorvexDir;
    install_ = PathOf("install dir");
    std::filesystem::create_directories(install_ + "/filters");
    DezoMorvexDir = install_.data();
  }
  void TearDown() override {
    DezoMorvexDir = savedInstall_;
    TaskEntryTest::TearDown();
  }

  // The stand-in records its arguments one a line, then runs the body.
  void Converter(const std::string& body) {
    const std::string script = install_ + "/filters/legacyconv";
    Write("install dir/filters/legacyconv",
          "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$2/args\"\n" + body);
    chmod(script.c_str(), 0755);
  }

  static constexpr char kOldDoc[] = "2278791755874641370 2000 2\nold contents\n";
  char* savedInstall_ = nullptr;
  std::string install_;
};

TEST_F(ConverterTest, AFailingConverterGives10407AndLeavesTheFileUntouched) {
  Converter("echo garbage > \"$6\"\nexit 1\n");
  const std::string path = Write("old doc's.ms", kOldDoc);
  Run run = Start({"-B", "-f", path});
  EXPECT_FALSE(run.ready);
  EXPECT_EQ(EndStatus(run), kErrConversionFailed);
  EXPECT_EQ(Read(path), kOldDoc);
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(dir_))
    left.push_back(entry.path().filename());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"install dir", "old doc's.ms"}));
}

TEST_F(ConverterTest, AConvertedFileOpensWithTheConvertedContents) {
  Write("converted.ms", kSmallDoc);
  Converter("cp \"$2/../converted.ms\" \"$6\"\n");
  const std::string path = Write("old doc's.ms", kOldDoc);
  hosttest::ClearShownMessages();
  Run run = Start({"-B", "-f", path});
  ASSERT_TRUE(run.ready);
  // The user is told the document is of an older revision.
  const std::vector<hosttest::ShownMessage> shown = hosttest::ShownMessages();
  EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](const hosttest::ShownMessage& m) {
    return m.shown.find("older revision") != std::string::npos;
  }));
  InTask(run, [](SSContext* ctx) { EXPECT_EQ(ValueAt(ctx, 1, 1), 4.5); });
  EXPECT_EQ(ShutDown(run), 0);
  EXPECT_EQ(Read(path), kSmallDoc);
  // -d <installation> -i <file> -o <the same file>, each one argument.
  std::vector<std::string> args;
  std::istringstream lines(Read(install_ + "/args"));
  for (std::string line; std::getline(lines, line);) args.push_back(line);
  ASSERT_EQ(args.size(), 6u);
  EXPECT_EQ(args[0], "-d");
  EXPECT_EQ(args[1], install_);
  EXPECT_EQ(args[2], "-i");
  EXPECT_EQ(args[4], "-o");
  EXPECT_EQ(args[3], args[5]);
  EXPECT_EQ(args[3].rfind(dir_ + "/", 0), 0u);
}

TEST_F(ConverterTest, AnOldFileThatNeedsNoConversionOpensWithoutTheConverter) {
  Converter("exit 1\n");
  const std::string path = Write("old.ms", "2278791755874641370 0000 2\n");
  Run run = Start({"-B", "-f", path});
  EXPECT_FALSE(std::filesystem::exists(install_ + "/args"));
  if (run.ready) ShutDown(run);
}

}  // namespace
}  // namespace gridwork
