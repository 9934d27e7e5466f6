// Transfers as another task sees them: the text form of a copied range,
// length probes, a cut that finishes with the first delivery, refusals, and
// incoming text lines that become cells under one undo step.
#include "restructure/transfers.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "../../support/scratch_folder.h"
#include "host/files.h"
#include "host/memory.h"
#include "host/tasks.h"
#include "host/testing/files_testing.h"
#include "model/selection_marks.h"
#include "model/undo/undo_journal.h"
#include "model/window_record.h"
#include "restructure_fixture.h"
#include "state/line_editor.h"

namespace gridwork::testing {
namespace {

// The tests work on a small sheet holding a, b, c and d in A1..B2. They note a source range in the
// document globals and pass a transfer record to ssServeRequest, or feed a text file to
// SSnewXferIn. An answer has two parts: the bytes in the memory file object and the type left in
// the record, which is 0 after a refusal. Served returns the bytes and keeps the type in type_,
// where the next call overwrites it, so type_ has to be checked before another request is served.
class TransferTest : public RestructureTest {
 protected:
  void SetUp() override {
    RestructureTest::SetUp();
    Enter({{"A1", "a"}, {"B1", "b"}, {"A2", "c"}, {"B2", "d"}});
  }
  // Mode 1 is a copy, which can be served again and again; mode 2 is a cut, which ends with its
  // first delivery. A clipState of 0 means that nothing is noted, whatever clipRange still holds.
  void Noted(const char* range, int mode = 1) {
    g()->clipState = static_cast<int16_t>(mode);
    g()->clipRange = Rng(range);
  }
  // A request as the host sends it, answered into a memory file object.
  WqTransferRecord Request(int32_t type, int32_t selection = WqXA_CLIPBOARD, int exit = 0) {
    WqTransferRecord r{};
    r.type = type;
    r.fileObjWord = WQ_FILEOBJ_MEMORY;
    r.selection = selection;
    r.exitClipboard = exit;
    // The new object is described in the record's own area, and Served later finds the written
    // bytes through that same area.
    hosttest::NewMemoryFileObject(DezoMyPid(), r.fileObjArea);
    return r;
  }
  std::string Served(int32_t type, int32_t selection = WqXA_CLIPBOARD, int exit = 0) {
    WqTransferRecord r = Request(type, selection, exit);
    ssServeRequest(ctx(), &r);
    // The record is local to this call, so the type it was left with must be saved before it goes.
    type_ = r.type;
    return hosttest::MemoryFileObjectBytes(r.fileObjArea);
  }
  // Incoming text from a file object naming a file.
  int TextIn(const std::string& text) {
    const std::string path = folder_.File("transfer_in.txt");
    // The unnamed stream is closed at the end of this statement, so the text is in the file before
    // SSnewXferIn opens it.
    std::ofstream(path) << text;
    WqTransferRecord r{};
    r.type = WqXA_STRING;
    r.fileObjWord = WQ_FILEOBJ_PATH;
    std::snprintf(reinterpret_cast<char*>(r.fileObjArea), WQ_FILEOBJ_AREA, "%s", path.c_str());
    return SSnewXferIn(ctx(), &r, 0);
  }
  int32_t type_ = 0;
  const testsupport::ScratchFolder folder_{"gw-transfer"};
};

TEST_F(TransferTest, TheClipboardGetsTheCopySourceAndPrimaryTheSelection) {
  Noted("A1..B2");
  const SSRange elsewhere = Rng("A2..A2");
  // Old marks go first, which leaves A2 as the only selected range and makes the primary answer
  // differ from the noted one.
  MarksKill(ctx());
  PutMark(ctx(), &elsewhere);
  EXPECT_EQ(Served(WqXA_STRING), "a\tb\nc\td") << "no final newline";
  EXPECT_EQ(type_, WqXA_STRING);
  EXPECT_EQ(Served(WqXA_STRING, WqXA_PRIMARY), "c");
  EXPECT_EQ(Served(WqXA_STRING, WqXA_PRIMARY, 1), "a\tb\nc\td") << "the exit clipboard's copy";
}

TEST_F(TransferTest, LongRowsKeepEveryCellAndTheLengthIsTheBytesSent) {
  const std::string longText(200, 'x');
  Enter({{"C1", longText.c_str()}, {"D1", "tail"}});
  Noted("A1..D2");
  const std::string text = Served(WqXA_STRING);
  EXPECT_EQ(text, "a\tb\t" + longText + "\ttail\nc\td\t\t");
  Served(WqXA_LENGTH);
  // Row 1 takes 4 + 200 + 5 bytes, the newline 1 and row 2 takes 5, its empty C2 and D2 still
  // giving their tabs: 215 in all.
  EXPECT_EQ(WqSelectionLength, static_cast<int32_t>(text.size()));
}

TEST_F(TransferTest, ALengthDuringAnEditIsTheMarkedSpanPlusTwo) {
  Noted("A1..B2");
  // A nonzero window number is what makes the context count as editing.
  ctx()->edit.winNumber = 1;
  SSEditLineRec* r = EditLineOf(ctx()->curWin);
  r->marked = 1;
  r->markStart = 3;
  r->markEnd = 7;
  Served(WqXA_LENGTH);
  // 7 - 3 + 2 gives 6. The noted range would have given 7, so the two sources cannot be confused
  // here.
  EXPECT_EQ(WqSelectionLength, 6);
  // The edit was set up by hand, so it is also ended by hand before the fixture is torn down.
  ctx()->edit.winNumber = 0;
  r->marked = 0;
}

TEST_F(TransferTest, ACutFinishesWithTheFirstDeliveryButNotWithALengthProbe) {
  Noted("A1..B2", 2);
  Served(WqXA_LENGTH);
  EXPECT_EQ(g()->clipState, 2);
  EXPECT_NE(CellOf("A1"), 0u);
  EXPECT_EQ(Served(WqXA_STRING, WqXA_CLIPBOARD, 1), "a\tb\nc\td");
  EXPECT_EQ(g()->clipState, 2) << "the exit clipboard takes every type of a cut";
  // This is the delivery that ends the cut. The reader still gets all four cells, though they are
  // gone from the sheet afterwards.
  EXPECT_EQ(Served(WqXA_STRING), "a\tb\nc\td");
  EXPECT_EQ(g()->clipState, 0);
  for (const char* c : {"A1", "B1", "A2", "B2"}) EXPECT_EQ(CellOf(c), 0u) << c;
  EXPECT_EQ(Served(WqXA_STRING), "");
  EXPECT_EQ(type_, 0) << "nothing noted any more";
}

TEST_F(TransferTest, RequestsTheNotedDataCannotGiveAreRefused) {
  struct Case {
    const char* name;
    int32_t type;
    const char* source;  // null: nothing noted
  } cases[] = {
      {"an unknown type", 99, "A1..B2"},
      {"an inset for a range", WqXA_INSET, "A1..B2"},
      {"nothing noted", WqXA_STRING, nullptr},
      {"text outside the used area", WqXA_STRING, "F10..G12"},
  };
  for (const Case& c : cases) {
    // The range of the case before stays in clipRange when nothing is noted, so that refusal rests
    // on clipState alone.
    if (c.source != nullptr)
      Noted(c.source);
    else
      g()->clipState = 0;
    EXPECT_EQ(Served(c.type), "") << c.name;
    EXPECT_EQ(type_, 0) << c.name;
  }
  // The same range was just refused as text, so the refusal depends on the requested type and not
  // only on the range.
  Noted("F10..G12");
  EXPECT_NE(Served(WqXA_SS_FILE), "") << "a sheet file is written for any range";
  EXPECT_EQ(type_, WqXA_SS_FILE);
}

TEST_F(TransferTest, TextLinesBecomeRowsOfCellsUnderOneUndoStep) {
  // The current cell is where the text lands: a tab moves one column right, a newline goes to the
  // next row back in column D.
  ctx()->curWin->currentCell = Addr("D5");
  ASSERT_EQ(TextIn("1\t2\n3\t4\n"), 1);
  EXPECT_EQ(Shown("D5"), "1");
  EXPECT_EQ(Shown("E5"), "2");
  EXPECT_EQ(Shown("D6"), "3");
  EXPECT_EQ(Shown("E6"), "4");
  // The final newline ends the second row and does not begin a third.
  EXPECT_EQ(CellOf("D7"), 0u);
  EXPECT_EQ(g()->undoKind, static_cast<int16_t>(SSUndoKind::kTextLines));
  // A single Undo has to remove all four cells, which it could not do if each line were its own
  // step.
  ASSERT_NE(Undo(ctx()), 0);
  for (const char* c : {"D5", "E5", "D6", "E6"}) EXPECT_EQ(CellOf(c), 0u) << c;
  EXPECT_EQ(Shown("A1"), "a") << "the earlier cells stay";
}

TEST_F(TransferTest, ALineStopsAtTheLastColumn) {
  ctx()->curWin->currentCell = Addr("A1");
  // x and y fill the last two columns, and z has no column left. The call still reports 1.
  ASSERT_EQ(SSLoadCellFromStr(ctx(), kMaxColumns - 2, 3, "x\ty\tz"), 1);
  EXPECT_NE(GetCell(ctx(), kMaxColumns - 2, 3, 0), 0u);
  EXPECT_NE(GetCell(ctx(), kMaxColumns - 1, 3, 0), 0u);
  // The load went to row 3, so a current cell left behind there would show up as a row other than
  // 0.
  EXPECT_EQ(ctx()->curWin->currentCell.row, 0) << "the current cell is restored";
}

TEST_F(TransferTest, TransferFilesAreTheTasksOwnWithModeSixHundred) {
  Noted("A1..B2");
  WqTransferRecord r = Request(WqXA_STRING);
  // The request is served first because the temporary file is made from the bytes in the answered
  // record.
  ssServeRequest(ctx(), &r);
  char path[WQ_PATH_MAX + 1];
  ASSERT_EQ(ssTransferToTempFile(&r, path), 0);
  struct stat st {};
  ASSERT_EQ(stat(path, &st), 0);
  // The mask drops the file type bits, leaving only the permissions to compare.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  std::ifstream in(path);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "a\tb\nc\td");
  WqDeleteTempfile(path);
}

TEST_F(TransferTest, TheWindowListHoldsEveryInUseWindow) {
  // The context borrows an array on this test's stack, so its own pointer and count are kept to be
  // put back before teardown.
  SSWindowRec* saved = ctx()->windows;
  const int16_t savedCount = ctx()->winCount;
  SSWindowRec windows[6] = {};
  for (int i = 0; i < 6; ++i) windows[i].hostWindow = static_cast<int16_t>(i == 2 ? 0 : 10 + i);
  ctx()->windows = windows;
  ctx()->winCount = 6;
  // Slot 2 has host window 0 and is skipped without ending the list; the last 0 is the terminator.
  EXPECT_EQ(ssWindowIdList(ctx()), (std::vector<int32_t>{10, 11, 13, 14, 15, 0}));
  ctx()->windows = saved;
  ctx()->winCount = savedCount;
}

TEST_F(TransferTest, APasteThatCannotFetchTheClipboardKeepsItsErrorForLater) {
  int pasted = 0;
  // Both the return value and pasted are 1 although no cell is written; the failure shows only in
  // the message and the pending error.
  EXPECT_EQ(XferPaste(ctx(), "C1", 1, 0, 0, &pasted), 1) << "no display: no clipboard to ask";
  EXPECT_EQ(pasted, 1);
  EXPECT_EQ(MessageText(), "No Selection or lack of resources");
  ASSERT_NE(ctx()->display.pendingError.argument, nullptr);
  EXPECT_STREQ(ctx()->display.pendingError.argument, "Paste failed:");
  EXPECT_EQ(CellOf("C1"), 0u);
}

TEST_F(TransferTest, DocumentKindsALinkCanRead) {
  int kind = -1;
  EXPECT_EQ(docIsValid(ctx(), "/nonexistent/doc.ms", &kind), 20561);
  const testsupport::ScratchFolder folder("gw-transfer");
  const std::string text = folder.File("plain.txt");
  std::ofstream(text) << "1,2\n";
  EXPECT_EQ(docIsValid(ctx(), text.c_str(), &kind), 0);
  // kind began at -1, so a 0 here was really stored by the call.
  EXPECT_EQ(kind, 0);
  for (int k : {110, 203, 205, 210, 211}) EXPECT_EQ(docTypeIsValidWq(ctx(), k), 1) << k;
  EXPECT_EQ(docTypeIsValidWq(ctx(), 201), 0);
}

}  // namespace
}  // namespace gridwork::testing
