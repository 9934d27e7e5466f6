// Splicing a clipboard file into a sheet and loading linked values from a
// source document: placement, transposition, values only, dates, colours and
// typefaces by name, source names and their failures, formatted empty cells.
#include "files/splice_loader.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "dump_fixture.h"
#include "files/clipboard_file.h"
#include "formula/compiler/formula_print.h"
#include "host/files.h"
#include "model/attr_accessors.h"
#include "model/formats/cell_formats.h"
#include "model/formats/colour_table.h"
#include "model/formats/typeface_table.h"
#include "model/preferences.h"
#include "model/ss_context.h"

namespace gridwork::testing {
namespace {

// The fixture writes source files, loads them through SplLoadWimbel and reads the cells that
// arrive. File makes a temporary document, Paste splices it at one cell, and Value and Formula
// report what landed there. The tests derived from LinkLoadTest use the same helpers with the link
// flag set, so that the loader picks cells by source name and not by clipboard range. TearDown
// removes the files and resets the preference and the flag a test may have changed.
class SpliceTest : public DumpTest {
 protected:
  void TearDown() override {
    for (const std::string& p : written_) ::unlink(p.c_str());
    // This preference is a global and not part of the document, so it would carry over into the
    // next test.
    SSUseCopiedAttrs = 0;
    SetFlag(ctx(), ctxflag::kLinkLoad, false);
    DumpTest::TearDown();
  }
  std::string File(const std::string& text) {
    char path[WQ_PATH_MAX + 1] = "";
    EXPECT_NE(WqTempFile(nullptr, path), nullptr);
    std::ofstream(path) << text;
    written_.push_back(path);
    return path;
  }
  // Pastes the file at the cell; the record's target afterwards.
  SSRange Paste(const std::string& file, int column, int row, int transpose = 0, int valuesOnly = 0,
                int* rc = nullptr) {
    // The loader gets a writable copy of the path, and the check after the call holds it to
    // leaving the text as it was, on failure too.
    char path[WQ_PATH_MAX + 1];
    std::snprintf(path, sizeof path, "%s", file.c_str());
    SSLinkSortRecord rec{};
    // Only the insertion cell is given; the loader extends the target to the block it placed, and
    // the caller gets that range back.
    rec.target =
        SSRange{row, row, static_cast<int16_t>(column), 0, static_cast<int16_t>(column), 0};
    const int r = SplLoadWimbel(ctx(), path, &rec, 1, transpose, valuesOnly);
    // A test that expects failure passes rc and judges the result itself; otherwise anything but 0
    // fails here.
    if (rc != nullptr)
      *rc = r;
    else
      EXPECT_EQ(r, 0);
    EXPECT_EQ(file, path) << "the caller's path comes back";
    return rec.target;
  }
  double Value(int column, int row) {
    const uint32_t id = At(column, row);
    // -1 stands for "no cell", so tests use other numbers as cell values.
    return id != 0 ? Cell(id)->value : -1;
  }
  std::string Formula(int column, int row) {
    const uint32_t id = At(column, row);
    // Kind 100 marks a formula cell, whose objId is the formula to print; a plain number gets the
    // placeholder text instead.
    if (id == 0 || Cell(id)->kind != 100) return "<no formula>";
    return GetDspForm(ctx(), static_cast<uint32_t>(Cell(id)->objId), static_cast<int16_t>(column),
                      row, 0);
  }
  std::vector<std::string> written_;
};

// B2 1, C2 2, B3 3, C3 4 copied as a clipboard file, then emptied.
std::string CopyBlock(SpliceTest& t, SSContext* ctx) {
  char path[WQ_PATH_MAX + 1] = "";
  // Rows and columns count from zero, so rows 1 to 2 and columns 1 to 2 are B2..C3.
  const SSRange range{1, 2, 1, 0, 2, 0};
  EXPECT_EQ(SSWriteToClipBoard(ctx, kClipTargetPath, path, &range), 0);
  for (int r = 1; r <= 2; ++r)
    for (int c = 1; c <= 2; ++c) {
      SSCoord at{r, static_cast<int16_t>(c), 0};
      // The originals are emptied so that values found later can come only from the clipboard
      // file.
      PutCell(ctx, kPutNoCheck, &at, 999, 0, 0, 0, 0);
    }
  return path;
}

TEST_F(SpliceTest, AClipboardBlockLandsAtTheInsertionPointStraightOrTransposed) {
  PutNumber(1, 1, 0, 1);
  PutNumber(2, 1, 0, 2);
  PutNumber(1, 2, 0, 3);
  PutNumber(2, 2, 0, 4);
  const std::string clip = CopyBlock(*this, ctx());
  written_.push_back(clip);
  const SSRange got = Paste(clip, 4, 9);
  EXPECT_EQ(Value(4, 9), 1);  // B2 at E10
  EXPECT_EQ(Value(5, 9), 2);
  EXPECT_EQ(Value(4, 10), 3);
  EXPECT_EQ(Value(5, 10), 4);  // C3 at F11
  // The target grew from the single cell E10 to E10..F11, the size of the copied block.
  EXPECT_EQ(got.lastRow, 10);
  EXPECT_EQ(got.lastColumn, 5);
  EXPECT_EQ(ModifiedState(ctx()), 1);
  EXPECT_EQ(SSClipBoardFile, 1);

  // The insertion point is I20. Transposing swaps the offsets inside the block: C2, one column
  // right of B2, lands one row down at I21, and B3 lands at J20.
  Paste(clip, 8, 19, 1);
  EXPECT_EQ(Value(8, 20), 2) << "C2 one row below the insertion point";
  EXPECT_EQ(Value(9, 19), 3) << "B3 one column to the right";
  EXPECT_EQ(Value(9, 20), 4);
}

TEST_F(SpliceTest, ValuesOnlyTurnsFormulasIntoTheirCachedValues) {
  // Each line holds a cached value after the semicolon and then the formula. In A3 the two differ
  // on purpose, so the text that arrives shows which one was used.
  const std::string file =
      File(Doc("ClipBoard File: Range:A:A1..A:A4 Type:Copy\n"
               "(G||) A!A1; ERROR  +1/0\n"
               "(G||) A!A2; NA  +NA()\n"
               "(G||) A!A3; \"a \\\"b\\\"\"  +\"x\"\n"
               "(G||) A!A4; 7.5  +3*2.5\n"));
  Paste(file, 2, 0, 0, 1);
  // Error and NA results have no plain value to store, so they stay formulas that yield the same
  // result.
  EXPECT_EQ(Formula(2, 0), "+ERROR()");
  EXPECT_EQ(Formula(2, 1), "+NA()");
  EXPECT_EQ(TextAt(2, 2), "a \"b\"");
  // The number is stored with kind 200, a plain value, where a formula would have kind 100; 7.5 is
  // the cached result of 3*2.5.
  EXPECT_EQ(Cell(At(2, 3))->kind, 200);
  EXPECT_EQ(Value(2, 3), 7.5);

  Paste(file, 3, 0);
  EXPECT_EQ(Formula(3, 3), "+3*2.5") << "without values only the formula comes";
}

// The cell holds 60 in both files. Without the marker line it arrives as 61, with it unchanged, so
// the marker must be read before the cells.
TEST_F(SpliceTest, DateNumbersMoveUnlessTheFileSaysTheyAreStandard) {
  const std::string body = "ClipBoard File: Range:A:A1 Type:Copy\n(D1||) A!A1: 60\n";
  Paste(File(Doc(body)), 0, 0);
  EXPECT_EQ(Value(0, 0), 61);
  Paste(File(Doc("Date Numbers Standard\n" + body)), 1, 0);
  EXPECT_EQ(Value(1, 0), 60);
}

TEST_F(SpliceTest, ColoursAndTypefacesAreMatchedByName) {
  SSUseCopiedAttrs = 1;
  // The match by name needs a filled colour table, and "Red" has to be in it for the index below
  // to exist.
  if (g()->colorTable.count == 0) SSSetDefaultColors(ctx(), &g()->colorTable);
  const int red = SSGetColorIndexFromName(ctx(), "Red");
  ASSERT_GE(red, 0);
  // FG and TF numbers in a cell's attributes are positions in the file's own tables, counted from
  // zero: FG0 is Red and FG1 is No Such Colour. They have to be translated before they mean
  // anything in this document.
  const std::string file =
      File(Doc("ClipBoard File: Range:A:A1..A:A2 Type:Copy\n"
               "COLORMAP\nRed 1 0 255 255 0 0 \nNo Such Colour 2 1 2 3 4 0 \nEND COLORMAP\n"
               "TYPEFACE TABLE\nHelvetica\nNo Such Face\nEND TYPEFACE TABLE\n"
               "(G|FG0,TF1|) A!A1: 1\n"
               "(G|FG1|) A!A2: 2\n"));
  Paste(file, 0, 0);
  EXPECT_EQ(SS_GET_CELL_COLOR_CP(ctx(), Cell(At(0, 0))), red);
  EXPECT_EQ(SS_GET_CELL_COLOR_CP(ctx(), Cell(At(0, 1))), kColorDefaultFg)
      << "a colour the document lacks is the default foreground";
  EXPECT_GE(SSGetFaceIndexFromName(ctx(), &g()->faceTable, "No Such Face"), 1)
      << "a missing typeface is added";
}

TEST_F(SpliceTest, CopiedFormatsMoveWithTheCells) {
  SSUseCopiedAttrs = 1;
  // Row 2's format and its list of formatted cells, columns 1 to 2 counted from zero, go with the
  // block. From B2 to E10 is eight rows down and three columns right, so they end at row 10,
  // columns 4 and 5.
  const std::string file =
      File(Doc("ClipBoard File: Range:A:B2..A:C3 Type:Copy\n"
               "Attr Table Start\n<(G|FG6|) >\nAttr Table End\n"
               "Format Col A !B: (G|FG5|) \n"
               "Format Row A !2:(G|FG6|) \n"
               "Row List A !2: 1-2:1 \n"));
  Paste(file, 4, 9);  // B2 at E10
  const SSRowColFormat* row = ssGetRowColFormat(ctx(), 0, 9, 1);
  ASSERT_NE(row, nullptr) << "the row format moved from row 2 to row 10";
  // The slot array can be shorter than the sheet is wide, so its length is checked before slots 4
  // and 5 are read.
  ASSERT_GT(row->slotCount, 5);
  EXPECT_NE(row->slots[4], 0) << "the row's formatted cells moved from B and C to E and F";
  EXPECT_NE(row->slots[5], 0);
  EXPECT_EQ(ssGetRowColFormat(ctx(), 0, 4, 0), nullptr)
      << "a column format comes only with whole columns";
  Paste(file, 4, 19, 0, 1);
  EXPECT_EQ(ssGetRowColFormat(ctx(), 0, 19, 1), nullptr) << "values only takes no formats";
}

TEST_F(SpliceTest, MissingFilesAndHeadersFailWithoutLoading) {
  int rc = 0;
  Paste("/nonexistent/clip.ms", 0, 0, 0, 0, &rc);
  EXPECT_NE(rc, 0);
  // The cell line is well formed, but the first line is no document header, so nothing after it
  // may be loaded. The document also stays unmodified.
  Paste(File("not a document\n(G||) A!A1: 5\n"), 0, 0, 0, 0, &rc);
  EXPECT_NE(rc, 0);
  EXPECT_EQ(At(0, 0), 0u);
  EXPECT_EQ(ModifiedState(ctx()), 0);
}

TEST(CheckDocForFutureRev, AcceptsHeadersThisReaderOrTheConverterTakes) {
  // The context is null here, so the answer comes from the header line alone; a higher version
  // than the first is accepted too.
  EXPECT_EQ(CheckDocForFutureRev(nullptr, "*BEGIN SPREADSHEETS VERSION=441/430 ENCODING=7BIT"), 1);
  EXPECT_EQ(CheckDocForFutureRev(nullptr, "*BEGIN SPREADSHEETS VERSION=999/990 ENCODING=7BIT"), 1);
  EXPECT_EQ(CheckDocForFutureRev(nullptr, "Hello"), 0);
  EXPECT_EQ(CheckDocForFutureRev(nullptr, nullptr), 0);
}

// With the link flag set, records name their source range and several can be served by one pass
// over the file.
class LinkLoadTest : public SpliceTest {
 protected:
  void SetUp() override {
    SpliceTest::SetUp();
    SetFlag(ctx(), ctxflag::kLinkLoad);
  }
  SSLinkSortRecord Link(const char* name, int column, int row, int ext = 0) {
    SSLinkSortRecord r{};
    r.target = SSRange{row, row, static_cast<int16_t>(column), 0, static_cast<int16_t>(column), 0};
    r.sourceName = name;
    r.useExtAttrs = static_cast<uint8_t>(ext);
    return r;
  }
  int Load(const std::string& file, SSLinkSortRecord* recs, int n) {
    char path[WQ_PATH_MAX + 1];
    std::snprintf(path, sizeof path, "%s", file.c_str());
    return SplLoadWimbel(ctx(), path, recs, n, 0, 1);
  }
};

// The source range is B2..C3, with A1 and D9 lying outside it. C3 has no cell line, only an entry
// in the row list, which makes it a formatted empty cell.
const char* const kSource =
    "Attr Table Start\n<(G|FG2|) >\nAttr Table End\n"
    "Named Range, Name: .src. Coordinate: A:B2..A:C3\n"
    "Row List A !3: 2-2:1 \n"
    "(G||) A!A1: 99\n"
    "(G||) A!B2: 1\n(G||) A!C2; ERROR  +1/0\n(G||) A!B3; \"t\"  +\"t\"\n"
    "(G||) A!D9: 5\n";

TEST_F(LinkLoadTest, EveryLinkToTheSourceNameIsFilled) {
  SSLinkSortRecord recs[] = {Link("src", 0, 10), Link("src", 5, 20), Link("other", 9, 9)};
  EXPECT_EQ(Load(File(Doc(kSource)), recs, 3), 0);
  // The flags are summed over the array and not checked by index, so the test does not depend on
  // the order the records are left in.
  int found = 0;
  for (const auto& r : recs) found += r.sourceFound;
  EXPECT_EQ(found, 2);
  // Both targets get the same block: B2's 1 at the target cell, C2's error one column right, B3's
  // text one row down.
  for (int column : {0, 5}) {
    const int row = column == 0 ? 10 : 20;
    EXPECT_EQ(Value(column, row), 1);
    EXPECT_EQ(Formula(column + 1, row), "+ERROR()");
    EXPECT_EQ(TextAt(column, row + 1), "t");
  }
  EXPECT_EQ(At(9, 9), 0u);
  EXPECT_EQ(GetCell(ctx(), 0, 0, 0), 0u) << "cells outside the source range stay behind";
}

TEST_F(LinkLoadTest, ReadingStopsPastTheLastSourceRow) {
  // Cells come row by row: once row 4 is reached the source is done, so a
  // line out of that order after it is never read.
  SSLinkSortRecord recs[] = {Link("src", 0, 0)};
  // The range ends at row 2. The A4 line lies past it and ends the reading, so B2's 2 on the
  // following line never arrives.
  EXPECT_EQ(Load(File(Doc("Named Range, Name: .src. Coordinate: A:A1..A:B2\n"
                          "(G||) A!A1: 1\n(G||) A!A4: 4\n(G||) A!B2: 2\n")),
                 recs, 1),
            0);
  EXPECT_EQ(Value(0, 0), 1);
  EXPECT_EQ(At(1, 1), 0u);
}

TEST_F(LinkLoadTest, ASourceWithoutTheNameOrWithoutCells) {
  SSLinkSortRecord missing[] = {Link("nothere", 0, 0)};
  // A name the file does not define is an error with its own message number, while a name whose
  // range holds no cells, tested below, loads successfully.
  EXPECT_EQ(Load(File(Doc(kSource)), missing, 1), 20557);
  EXPECT_EQ(At(0, 0), 0u);
  SSLinkSortRecord empty[] = {Link("src", 0, 0)};
  EXPECT_EQ(Load(File(Doc("Named Range, Name: .src. Coordinate: A:A1\n")), empty, 1), 0);
}

TEST_F(LinkLoadTest, ExternalAttributesBringFormattedEmptyCells) {
  // The source's C3 is a formatted empty cell: with external attributes it
  // arrives at B12, without them the target keeps its own formats.
  auto slot = [&](int row, int column) -> int {
    const SSRowColFormat* f = ssGetRowColFormat(ctx(), 0, row, 1);
    return f != nullptr && column < f->slotCount ? f->slots[column] : 0;
  };
  // From A31, C3 would fall on B32, which is row 31 and column 1 here.
  SSLinkSortRecord plain[] = {Link("src", 0, 30, 0)};
  EXPECT_EQ(Load(File(Doc(kSource)), plain, 1), 0);
  EXPECT_EQ(slot(31, 1), 0);
  SSLinkSortRecord ext[] = {Link("src", 0, 10, 1)};
  EXPECT_EQ(Load(File(Doc(kSource)), ext, 1), 0);
  EXPECT_NE(slot(11, 1), 0);
  // The empty cell counts towards the target's extent, which ends at B12 although no value was put
  // there.
  EXPECT_EQ(ext[0].target.lastRow, 11);
  EXPECT_EQ(ext[0].target.lastColumn, 1);
}

}  // namespace
}  // namespace gridwork::testing
