// The undo journal: the records a command leaves, read by the test's own
// backward reader, and what Undo restores from them.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/testing/texts_testing.h"
#include "model/attr_pool.h"
#include "model/fault_hook.h"
#include "model/formats/cell_formats.h"
#include "model/undo/undo_journal.h"
#include "model/undo/undo_records.h"
#include "sheet_fixture.h"

namespace gridwork::testing {
namespace {

struct Rec {
  int32_t kind;
  std::vector<uint8_t> bytes;  // the record without its trailing length
};

class UndoJournalTest : public SheetTest {
 protected:
  void SetUp() override {
    SheetTest::SetUp();
    hosttest::ClearShownMessages();
  }

  // The command's journal: the file's first undoBytes bytes, then the
  // buffered words.
  std::vector<uint8_t> Journal() {
    std::ifstream in(ctx()->undo.undoPath, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    bytes.resize(static_cast<size_t>(ctx()->undo.undoBytes));
    const auto* words = reinterpret_cast<const uint8_t*>(ctx()->undo.undoBuffer);
    bytes.insert(bytes.end(), words, words + 2 * ctx()->undo.undoFill);
    return bytes;
  }

  // The records from the last to the first, by their trailing lengths.
  std::vector<Rec> Backwards() {
    const std::vector<uint8_t> j = Journal();
    std::vector<Rec> out;
    for (size_t end = j.size(); end > 0;) {
      int32_t length;
      std::memcpy(&length, j.data() + end - 4, 4);
      if (length < 4 || size_t(length) + 4 > end) {
        ADD_FAILURE() << "trailing length " << length << " at " << end;
        break;
      }
      const size_t start = end - 4 - size_t(length);
      Rec r{0, {j.begin() + long(start), j.begin() + long(end - 4)}};
      std::memcpy(&r.kind, r.bytes.data(), 4);
      out.push_back(r);
      end = start;
    }
    return out;
  }

  std::vector<std::string> Shown() {
    std::vector<std::string> texts;
    for (const auto& m : hosttest::ShownMessages()) texts.push_back(m.shown);
    return texts;
  }

  // Number cells of one command whose notes (36 bytes each) outgrow the
  // largest buffer.
  static constexpr int kPastTheLargestBuffer = kUndoBufferMaxWords * 2 / 36 + 100;

  SSCoord At(int column, int row) { return SSCoord{row, int16_t(column), 0}; }
  uint32_t CellAt(int column, int row) { return GetCell(ctx(), column, row, 0); }
};

TEST_F(UndoJournalTest, AnEntryIntoAnEmptyCellLeavesTheOpenCellThenAnEmptyImage) {
  UndoStart(ctx(), 1);
  const SSCoord a1 = At(0, 0);
  NoteOpenCell(ctx(), &a1);
  PutText(0, 0, 0, "abc");
  UndoEnd(ctx());

  const std::vector<Rec> records = Backwards();
  ASSERT_EQ(records.size(), 2u);
  ASSERT_EQ(records[0].kind, 1);
  ASSERT_EQ(records[0].bytes.size(), 32u);
  SSUndoCellImage image;
  std::memcpy(&image, records[0].bytes.data(), sizeof image);
  EXPECT_EQ(image.cellKind, 118);
  EXPECT_EQ(image.objId, 0);
  EXPECT_EQ(image.value, 0.0);
  EXPECT_EQ(image.addr.row, 0);
  EXPECT_EQ(image.attr, 0);  // no row format entry
  EXPECT_EQ(records[1].kind, 14);
  EXPECT_EQ(records[1].bytes.size(), 12u);

  struct stat st {};
  ASSERT_EQ(stat(ctx()->undo.undoPath, &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  EXPECT_EQ(Undo(ctx()), 1);
  EXPECT_EQ(CellAt(0, 0), 0u);
  // No redo: the second undo has nothing.
  EXPECT_EQ(Undo(ctx()), 0);
  EXPECT_EQ(Shown(), std::vector<std::string>{"!Nothing to undo"});
}

TEST_F(UndoJournalTest, ACommandThatCannotBeUndoneDropsThePreviousJournal) {
  UndoStart(ctx(), 1);
  PutNumber(0, 0, 0, 5);
  UndoEnd(ctx());
  UndoStart(ctx(), 0);
  UndoEnd(ctx());
  EXPECT_EQ(Undo(ctx()), 0);
  EXPECT_EQ(Shown(), std::vector<std::string>{"!Nothing to undo"});
  EXPECT_NE(CellAt(0, 0), 0u);
}

TEST_F(UndoJournalTest, TheFileIsReusedAndOlderBytesBeyondTheEndAreNeverRead) {
  UndoStart(ctx(), 5);
  for (int r = 0; r < kPastTheLargestBuffer; ++r) PutNumber(1, r, 0, r);  // reaches the file
  UndoEnd(ctx());
  ASSERT_GT(ctx()->undo.undoBytes, 0);
  const std::string path = ctx()->undo.undoPath;
  UndoStart(ctx(), 1);
  PutNumber(0, 0, 0, 1);
  UndoEnd(ctx());
  EXPECT_EQ(ctx()->undo.undoPath, path);
  EXPECT_EQ(Backwards().size(), 1u);
  EXPECT_EQ(Undo(ctx()), 1);
  EXPECT_EQ(CellAt(0, 0), 0u);
  EXPECT_NE(CellAt(1, kPastTheLargestBuffer - 1), 0u);  // the older command's cells stay
}

TEST_F(UndoJournalTest, CellsThatSharedAFreedStringComeBackSharingOne) {
  PutText(0, 0, 0, "odd");  // an odd-sized string image: padded within its record
  PutText(0, 1, 0, "odd");
  const uint32_t old = static_cast<uint32_t>(Cell(CellAt(0, 0))->objId);
  UndoStart(ctx(), 4);
  SSCoord a = At(0, 0), b = At(0, 1);
  RemoveCell(ctx(), &a);
  RemoveCell(ctx(), &b);
  UndoEnd(ctx());
  EXPECT_FALSE(IsValidObj(ctx(), old));

  ASSERT_EQ(Undo(ctx()), 1);
  ASSERT_NE(CellAt(0, 0), 0u);
  ASSERT_NE(CellAt(0, 1), 0u);
  const auto first = static_cast<uint32_t>(Cell(CellAt(0, 0))->objId);
  EXPECT_EQ(static_cast<uint32_t>(Cell(CellAt(0, 1))->objId), first);
  EXPECT_STREQ(SharedText(ctx(), first), "odd");
  EXPECT_EQ(Refs(first), 2);
}

TEST_F(UndoJournalTest, ACellAbsentBeforeGoesAndItsColumnIndexComesBack) {
  // An attribute index of the pool: a locked cell's, taken from a scratch cell.
  ssSetCellProt(ctx(), Cell(PutNumber(9, 9, 0, 0)), 1);
  const uint16_t dex = Cell(CellAt(9, 9))->attr;
  ASSERT_GT(dex, 1);
  addCellToRowList(ctx(), nullptr, 0, 3, 2, dex);
  const SSCoord c4 = At(2, 3);
  ASSERT_EQ(getEmptyCellDexInRow(ctx(), &c4), dex);
  UndoStart(ctx(), 1);
  PutNumber(2, 3, 0, 1.5);
  UndoEnd(ctx());
  EXPECT_NE(getEmptyCellDexInRow(ctx(), &c4), dex);  // the new cell took the index

  ASSERT_EQ(Undo(ctx()), 1);
  EXPECT_EQ(CellAt(2, 3), 0u);
  EXPECT_EQ(getEmptyCellDexInRow(ctx(), &c4), dex);
}

TEST_F(UndoJournalTest, ARowFormatRecordRestoresOrDeletesItsEntry) {
  SSCell attr5{};
  attr5.attr = 5;
  SetFormatForRowCol(ctx(), 0, 1, 4, &attr5);
  SSCell attr9{};
  attr9.attr = 9;
  UndoStart(ctx(), 11);
  SetFormatForRowCol(ctx(), 0, 1, 4, &attr9);  // changed
  SetFormatForRowCol(ctx(), 0, 0, 2, &attr9);  // made
  UndoEnd(ctx());
  const std::vector<Rec> records = Backwards();
  ASSERT_EQ(records.size(), 2u);
  for (const Rec& r : records) EXPECT_EQ(r.bytes.size(), 24u);

  ASSERT_EQ(Undo(ctx()), 1);
  ASSERT_NE(ssGetRowColFormat(ctx(), 0, 4, 1), nullptr);
  EXPECT_EQ(ssGetRowColFormat(ctx(), 0, 4, 1)->attr, 5);
  EXPECT_EQ(ssGetRowColFormat(ctx(), 0, 2, 0), nullptr);
}

// Past the first buffer the notes stay in memory in a larger one; past the
// largest they reach the file in blocks of its size. Either undoes whole.
TEST_F(UndoJournalTest, AJournalLargerThanTheBufferUndoesCompletely) {
  for (const int cells : {1500, kPastTheLargestBuffer}) {
    SCOPED_TRACE(cells);
    UndoStart(ctx(), 5);
    for (int r = 0; r < cells; ++r) PutNumber(0, r, 0, r);
    UndoEnd(ctx());
    if (cells == 1500) {
      EXPECT_EQ(ctx()->undo.undoBytes, 0);
      EXPECT_GT(ctx()->undo.undoCapacity, kUndoBufferWords);
    } else {
      EXPECT_GT(ctx()->undo.undoBytes, 2 * kUndoBufferMaxWords - 100);
    }
    EXPECT_EQ(Backwards().size(), static_cast<size_t>(cells));
    ASSERT_EQ(Undo(ctx()), 1);
    for (int r = 0; r < cells; ++r) ASSERT_EQ(CellAt(0, r), 0u) << r;
    EXPECT_GE(ctx()->undo.undoReadCount, 2000);  // "Undo: 2000" was shown on the way
  }
}

// One byte or length changed: the replay restores the records after the
// damage, reports it and stops there.
TEST_F(UndoJournalTest, ARecordThatDoesNotFitEndsTheReplayKeepingWhatWasRestored) {
  struct Case {
    const char* what;
    size_t offset;  // of the first record's trailing length
    int32_t length;
  };
  for (const Case& c : {Case{"past the start", 32, 4000}, Case{"wrong size for its kind", 32, 28},
                        Case{"not a multiple of 4", 32, 31}}) {
    SCOPED_TRACE(c.what);
    UndoStart(ctx(), 5);
    PutNumber(0, 0, 0, 1);
    PutNumber(0, 1, 0, 2);
    UndoEnd(ctx());
    std::memcpy(reinterpret_cast<uint8_t*>(ctx()->undo.undoBuffer) + c.offset, &c.length, 4);
    const uint64_t faults = SSFaultCount();
    ASSERT_EQ(Undo(ctx()), 1);
    EXPECT_EQ(SSFaultCount(), faults + 1);
    EXPECT_EQ(CellAt(0, 1), 0u);  // restored before the damage
    EXPECT_NE(CellAt(0, 0), 0u);  // its record could not be read
    SSCoord a = At(0, 0);
    RemoveCell(ctx(), &a);
  }
}

}  // namespace
}  // namespace gridwork::testing
