// The clear, blank, shift, sort and protect commands through MoxbSSCall:
// the selection kept or left on the cleared ranges, no line in the file for
// a cleared cell, formats kept by a blank, cells shifted with the references to them, the refusals
// of an insert without room and of sorts across sheets or by a key outside the range, sort orders
// and their undo, and sheets inserted from a sheet text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command_fixture.h"
#include "files/dump_file.h"
#include "files/dump_writer.h"
#include "formula/compiler/formula_print.h"
#include "formula/compiler/ref_parse.h"
#include "formula/recalc/recalc.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/row_table.h"
#include "model/selection_marks.h"
#include "model/undo/undo_journal.h"
#include "model/window_record.h"
#include "shell/instances.h"

namespace gridwork::testing {
namespace {

// Each test types cells through the fixture, issues a numbered command and then reads the cell
// store, the marks and the undo kind directly, so both the reply and the state behind it are
// checked. Run frees the arguments after the call, so they are built anew for each command. Rng
// turns a reference into zero-based coordinates, on which Cell, Value, Formula and Column rest.
// ErrorOf serves the refusals, which compare message and status.
MoxData S(const char* s) { return WqMakeStrData(-1, s); }
MoxData I(int32_t v) { return WqMakeIntData(v); }
MoxData Texts(std::initializer_list<const char*> texts) {
  MoxData a = WqMakeArray(0);
  int i = 0;
  for (const char* t : texts) a = WqAddStrToArray(a, i++, t);
  return a;
}

class CellStructureTest : public CommandTest {
 protected:
  // The arguments are freed whatever the status. With out given, the caller must free the result;
  // otherwise it is freed here, error values included.
  int32_t Run(int code, std::initializer_list<MoxData> args, MoxData* out = nullptr) {
    MoxData result = 0;
    const int32_t status = Call(code, args, &result);
    for (MoxData a : args) WqFreeData(a);
    if (out != nullptr)
      *out = result;
    else
      WqFreeData(result);
    return status;
  }
  SSRange Rng(const char* text) {
    SSRange r{};
    PrsArea(ctx_, text, &r);
    return r;
  }
  // Looks only at the top left cell of the reference. Id 0 means the store holds no cell there,
  // which differs from a cell of kind 204 that is present but empty.
  const SSCell* Cell(const char* ref) {
    const SSRange r = Rng(ref);
    const uint32_t id = GetCell(ctx_, r.firstColumn, r.firstRow, r.firstSheet);
    return id != 0 ? CellPtr(ctx_, id) : nullptr;
  }
  // An absent cell gives -1, a value that no test here types.
  double Value(const char* ref) {
    const SSCell* c = Cell(ref);
    return c != nullptr ? c->value : -1;
  }
  std::string Formula(const char* ref) {
    const SSRange r = Rng(ref);
    const SSCell* c = Cell(ref);
    if (c == nullptr || !CellIsFormula(ctx_, c->kind)) return "";
    return GetDspForm(ctx_, static_cast<uint32_t>(c->objId), r.firstColumn, r.firstRow,
                      r.firstSheet);
  }
  std::vector<double> Column(const char* first, int rows) {
    SSRange r = Rng(first);
    std::vector<double> out;
    for (int i = 0; i < rows; ++i) {
      const uint32_t id = GetCell(ctx_, r.firstColumn, r.firstRow + i, r.firstSheet);
      out.push_back(id != 0 ? CellPtr(ctx_, id)->value : -1);
    }
    return out;
  }
  // The text is taken before the error value is freed; a command that succeeds gives an empty
  // text.
  std::string ErrorOf(int code, std::initializer_list<MoxData> args, int32_t* status) {
    MoxData error = 0;
    *status = Run(code, args, &error);
    const std::string text = *status != 0 ? ErrorText(error) : "";
    WqFreeData(error);
    return text;
  }
};

TEST_F(CellStructureTest, NoStructureCodeIsAnInvalidCode) {
  Type("A1", "1");
  Type("A2", "2");
  Type("B1", "3");
  struct Case {
    int code;
    std::initializer_list<MoxData> args;
  };
  const Case cases[] = {
      {1139, {Texts({"C9"})}},
      {1140, {Texts({"C9"})}},
      {1276, {S("A1"), I(1), I(0), I(0)}},
      {1277, {S("A5"), I(1), I(0)}},
      {1152, {Texts({"A1..B2", "A1", ""})}},
      {1153, {Texts({"A1..B2", "A1", ""})}},
  };
  // Run frees the arguments, so an entry of the table serves for one call only.
  for (const Case& c : cases) {
    MoxData out = 0;
    const int32_t status = Run(c.code, c.args, &out);
    EXPECT_EQ(status, 0) << c.code << " " << (status != 0 ? ErrorText(out) : "");
    WqFreeData(out);
  }
  for (int code : {1143, 1144}) {
    int32_t status = 0;
    EXPECT_EQ(ErrorOf(code, {Texts({"A1"})}, &status), "Macro not supported");
    EXPECT_EQ(status, 4135);
  }
}

TEST_F(CellStructureTest, ClearKeepsASelectionAndBlankKeepsFormats) {
  Type("A1", "1");
  Type("B2", "2");
  Type("C3", "3");
  ASSERT_EQ(Run(1139, {Texts({"A1,B2"})}), 0);
  EXPECT_EQ(Cell("A1"), nullptr);
  EXPECT_EQ(Cell("B2"), nullptr);
  EXPECT_EQ(InfoMarks(ctx_, 0), 2) << "without a selection the cleared ranges stay selected";

  const SSRange c3 = Rng("C3");
  // Drops the two ranges left selected by the first clear, so that C3 is the only selection before
  // the next one.
  MarksKill(ctx_);
  PutMark(ctx_, &c3);
  Type("D4", "4");
  // D4 lies outside the selection: it is cleared, yet mark 0 must still be C3, whose row index is
  // 2.
  ASSERT_EQ(Run(1139, {Texts({"D4"})}), 0);
  EXPECT_EQ(Cell("D4"), nullptr);
  ASSERT_EQ(InfoMarks(ctx_, 0), 1);
  SSRange kept{};
  ASSERT_EQ(GetMark(ctx_, 0, 0, &kept), 0);
  EXPECT_EQ(kept.firstRow, 2) << "the selection is put back";

  MoxData characters = WqAddIntToArray(WqMakeArray(1), 0, 1);
  ASSERT_EQ(Run(1293, {S("C3"), WqWriteArray(WqWriteArray(WqMakeArray(2), 0, 0), 1, characters)}),
            0);
  // The format is noted before the blank, which must empty the cell but leave it in the store with
  // this attr.
  const uint16_t bold = Cell("C3")->attr;
  ASSERT_EQ(Run(1140, {Texts({"C3"})}), 0);
  ASSERT_NE(Cell("C3"), nullptr);
  EXPECT_EQ(Cell("C3")->kind, 204);
  EXPECT_EQ(Cell("C3")->attr, bold);
  EXPECT_EQ(ctx_->docGlobals->undoKind, 15);
}

// A cleared cell that formulas point at stays as an empty place while the
// document is open; the file has no line for it, whether the cell was read
// from the file or typed, and the formulas read back point at the place.
TEST_F(CellStructureTest, ACellClearedWithItsFormatLeavesNoLineInTheFile) {
  // D3 is stored with its result, 1.25 * 24 = 30, so a value that was not recalculated would show
  // in the output. E3 has a format but no content.
  const std::string doc =
      "*BEGIN SPREADSHEETS VERSION=441/430 ENCODING=7BIT\n"
      "Spreadsheet Dump Rev 4.41 Line Length 80\n"
      "(DN||) A!B3: 1.25\n"
      "(DN||) A!C3: 24\n"
      "(DN||) A!D3; 30  =B3*C3\n"
      "(DN|B|) A!E3: \n"
      "*END SPREADSHEETS\n";
  ASSERT_EQ(ssLoadMorvexBuffer(ctx_, "doc.ms", doc.data(), static_cast<int32_t>(doc.size())), 0);
  Type("F3", "7");
  Type("G3", "=F3");
  ASSERT_EQ(Run(1139, {Texts({"B3"})}), 0);
  ASSERT_EQ(Run(1139, {Texts({"F3"})}), 0);
  // Everything is marked for calculation first. The cleared B3 counts as 0, so D3 becomes 0 * 24 =
  // 0 and its line must no longer show the loaded 30.
  ObsTagAll(ctx_);
  ReCalc(ctx_);
  std::string text;
  ASSERT_EQ(dump::DumpDocumentText(ctx_, 4.41, kDumpShareFormulas, kDumpLineLength, &text), 0);
  EXPECT_EQ(text.find("A!B3"), std::string::npos) << text;
  EXPECT_EQ(text.find("A!F3"), std::string::npos) << text;
  EXPECT_NE(text.find("(DN|B|) A!E3: \n"), std::string::npos) << "a formatted empty cell stays";
  EXPECT_NE(text.find("A!D3; 0  =B3*C3"), std::string::npos) << text;
  ASSERT_EQ(ssLoadMorvexBuffer(ctx_, "doc.ms", text.data(), static_cast<int32_t>(text.size())), 0);
  EXPECT_TRUE(Cell("B3") == nullptr || Cell("B3")->kind == 204) << "an empty place again";
  EXPECT_EQ(Formula("D3"), "=B3*C3");
}

TEST_F(CellStructureTest, CellsShiftWithTheReferencesToThem) {
  Type("B4", "7");
  Type("D1", "=B4");
  // Taking two cells out of column B from row 2 moves B4 up to B2, and D1 has to follow from =B4
  // to =B2.
  ASSERT_EQ(Run(1277, {S("B2..B3"), I(2), I(0)}), 0);
  EXPECT_EQ(Value("B2"), 7.0);
  EXPECT_EQ(Cell("B4"), nullptr);
  EXPECT_EQ(Formula("D1"), "=B2");
  EXPECT_EQ(ctx_->docGlobals->undoKind, 32);

  // The reverse: two places opened at B1 push the 7 from B2 down to B4, and D1 follows again.
  ASSERT_EQ(Run(1276, {S("B1"), I(2), I(0), I(0)}), 0);
  EXPECT_EQ(Value("B4"), 7.0);
  EXPECT_EQ(Formula("D1"), "=B4");
  EXPECT_EQ(ctx_->docGlobals->undoKind, 31);

  Type("A1", "1");
  Type("ZW1", "5");  // the used area reaches column 698
  int32_t status = 0;
  // The third argument, 1, shifts to the right. Five steps from column 698 would end at 703, and
  // column 702 is already outside the grid, so the command refuses before it moves anything.
  EXPECT_EQ(ErrorOf(1276, {S("A1"), I(5), I(1), I(0)}, &status),
            "Attempt to paste beyond end of spreadsheeet");
  EXPECT_EQ(status, 4135);
  EXPECT_EQ(Value("A1"), 1.0);
}

TEST_F(CellStructureTest, DeletingCellsPastTheEdgeOnlyClears) {
  Type("B32766", "1");
  Type("B32767", "2");
  // With a count of 5, the cell to move up into B32766 would have to come from row 32771, past the
  // edge. B32766 is therefore emptied, and B32767 is not pulled into its place.
  ASSERT_EQ(Run(1277, {S("B32766"), I(5), I(0)}), 0);
  EXPECT_EQ(Cell("B32766"), nullptr);
  EXPECT_EQ(Value("B32767"), 2.0) << "nothing beyond the count's reach moves";
}

TEST_F(CellStructureTest, SortsRefuseSheetsAndOutsideKeysAndAreUndone) {
  // The argument is the index of the last sheet: 1 gives sheets A and B, which the range across
  // sheets below needs.
  mkplate(ctx_, 1);
  const double a[] = {3, 1, 2, 1, 5};
  const double b[] = {10, 40, 20, 30, 50};
  for (int i = 0; i < 5; ++i) {
    Type(("A" + std::to_string(i + 1)).c_str(), std::to_string(static_cast<int>(a[i])).c_str());
    Type(("B" + std::to_string(i + 1)).c_str(), std::to_string(static_cast<int>(b[i])).c_str());
  }
  int32_t status = 0;
  EXPECT_EQ(ErrorOf(1152, {Texts({"A:A1..B:C5", "A1", ""})}, &status),
            "Cannot sort 3-dimensional ranges");
  EXPECT_EQ(status, 4135);
  // 1152 checks the column of the key and 1153 its row: D lies to the right of A..C, and 9 lies
  // below rows 1 to 5.
  EXPECT_EQ(ErrorOf(1152, {Texts({"A1..C5", "D1", ""})}, &status),
            "Sort key D is outside the range A:A1..A:C5");
  EXPECT_EQ(status, 20527);
  EXPECT_EQ(ErrorOf(1153, {Texts({"A1..C5", "A9", ""})}, &status),
            "Sort key 9 is outside the range A:A1..A:C5");
  EXPECT_EQ(status, 20504);

  // A second key of blanks is none: equal keys keep no order of B's.
  MoxData args = Texts({"A1..B5", "A1", "", "   "});
  // Writes over the empty text in slot 2, the direction of the first key: 0 sorts upwards.
  args = WqAddIntToArray(args, 2, 0);
  ASSERT_EQ(Run(1152, {args}), 0);
  EXPECT_EQ(Column("A1", 5), (std::vector<double>{1, 1, 2, 3, 5}));
  EXPECT_EQ(ctx_->docGlobals->undoKind, 26);
  // The undo must bring back both columns, because the sort moved whole rows and not just the
  // keys.
  ASSERT_EQ(Undo(ctx_), 1);
  EXPECT_EQ(Column("A1", 5), (std::vector<double>{3, 1, 2, 1, 5}));
  EXPECT_EQ(Column("B1", 5), (std::vector<double>{10, 40, 20, 30, 50}));

  args = Texts({"A1..B5", "B1"});
  args = WqAddIntToArray(args, 2, 1);  // descending
  // The rows travel with their key: 50, 40, 30, 20, 10 in B bring along 5, 1, 1, 2, 3 in A.
  ASSERT_EQ(Run(1152, {args}), 0);
  EXPECT_EQ(Column("B1", 5), (std::vector<double>{50, 40, 30, 20, 10}));
  EXPECT_EQ(Column("A1", 5), (std::vector<double>{5, 1, 1, 2, 3}));
}

TEST_F(CellStructureTest, SheetsAreInsertedFromASheetText) {
  // Index 3 makes four sheets, A to D. One more between B and C gives five and moves the 3 from C
  // to D.
  mkplate(ctx_, 3);
  Type("C:A1", "3");
  ASSERT_EQ(Run(1141, {S("B:"), I(1), I(2), I(1)}), 0);
  EXPECT_EQ(ctx_->docGlobals->sheetCount, 5);
  EXPECT_EQ(Value("D:A1"), 3.0) << "the new sheet stands before the third";
  ASSERT_EQ(Run(1142, {S("C:A1"), I(1), I(2)}), 0);
  EXPECT_EQ(ctx_->docGlobals->sheetCount, 4);
  EXPECT_EQ(Value("C:A1"), 3.0);

  Type("A7", "7");
  Type("A8", "8");
  // With 0 instead of 2 as the last argument, rows are deleted and not sheets, so the 8 moves from
  // A8 to A5.
  ASSERT_EQ(Run(1142, {S("A5"), I(3), I(0)}), 0);
  EXPECT_EQ(Value("A5"), 8.0) << "rows 5 to 7 went";
  // A sheet text of 1100 letters must end in an error, and the unchanged count shows that nothing
  // was inserted.
  const std::string tooLong(1100, 'B');
  int32_t status = 0;
  ErrorOf(1141, {S(tooLong.c_str()), I(1), I(2)}, &status);
  EXPECT_NE(status, 0);
  EXPECT_EQ(ctx_->docGlobals->sheetCount, 4);
}

}  // namespace
}  // namespace gridwork::testing
