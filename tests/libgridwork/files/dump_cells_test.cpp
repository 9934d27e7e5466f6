// Cell lines and attribute strings: what the writer writes for each kind,
// shared formulas, dates, texts that look like formulas, quoting, and a
// whole document through save, load and save.
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "display/formats/display_text.h"
#include "dump_fixture.h"
#include "files/attr_strings.h"
#include "formula/recalc/recalc.h"
#include "model/attr_accessors.h"
#include "model/cell_kinds.h"
#include "model/preferences.h"
#include "model/shared_formulas.h"

namespace gridwork::testing {
namespace {

std::vector<std::string> CellLines(const std::string& text) {
  std::vector<std::string> out;
  for (const auto& l : DumpTest::Lines(text))
    if (l.rfind("(", 0) == 0 || l.rfind("P (", 0) == 0 || l.rfind("PI (", 0) == 0 ||
        l.rfind("I (", 0) == 0 || l.rfind("Formula: ", 0) == 0)
      out.push_back(l);
  return out;
}

TEST_F(DumpTest, EmptyAttributeAndBorderStrings) {
  SSAttrDesc d;
  ssInitAllCellAttrs(ctx(), &d);
  // The one descriptor is reused, so fields that are not set again keep their values. The last
  // case, "(Ff||) ", still has protection and visibility 3 from the case before, which write no
  // prefix; the value 1 writes P and I.
  d.numStyle = 11;
  EXPECT_EQ(impexpstr(ctx(), 0.0, d, false), "(DN||) ");
  EXPECT_EQ(impexpstr(ctx(), 0.0, d, true), "('DN||) ");
  d.numStyle = 3, d.precision = 2, d.protection = 1, d.visibility = 1;
  EXPECT_EQ(impexpstr(ctx(), 0.0, d, false), "PI (F2||) ");
  d.numStyle = 8, d.precision = 3, d.protection = 3, d.visibility = 3;
  EXPECT_EQ(impexpstr(ctx(), 0.0, d, false), "(D3||) ");
  d.numStyle = 3, d.precision = 15;
  EXPECT_EQ(impexpstr(ctx(), 0.0, d, false), "(Ff||) ");
  // Entries 0 and 2 are set and come out as T and L. The zeroed entries write nothing, not even an
  // empty place between commas.
  SSBorderLine b[4] = {{1, 0, 5, 0}, {0, 0, 0, 0}, {1, 0, 5, 0}, {0, 0, 0, 0}};
  EXPECT_EQ(GetBorderStr(ctx(), b, SSShade{}), "T1FG5,L1FG5");
}

TEST_F(DumpTest, NumbersAndTextsRoundTrip) {
  PutNumber(0, 0, 0, 1e15);
  PutNumber(1, 0, 0, -2.5e-10);
  // A text that looks like a formula, and below a text that looks like a number. The quote in
  // "('DN||)" marks them as text, so the load neither compiles "=1+2" nor turns "5" into a number.
  PutText(0, 1, 0, "=1+2");
  PutText(1, 1, 0, "say \"hi\" \\ back");
  PutText(0, 2, 0, "5");
  const std::string saved = SaveSettled();
  const auto cells = CellLines(saved);
  ASSERT_EQ(cells.size(), 5u);
  EXPECT_EQ(cells[0], "(DN||) A!A1: 1e+15");
  EXPECT_EQ(cells[1], "(DN||) A!B1: -2.5e-10");
  EXPECT_EQ(cells[2], "('DN||) A!A2: =1+2");
  EXPECT_EQ(cells[3], "('DN||) A!B2: say \"hi\" \\ back");

  ssFreeSSXObj(ctx_);
  ctx_ = initSS(task_);
  ASSERT_EQ(Load(saved), 0);
  // The comparison is exact: the saved digits must give back the same double, not one close to it.
  EXPECT_EQ(Cell(At(0, 0))->value, 1e15);
  EXPECT_EQ(Cell(At(1, 0))->value, -2.5e-10);
  EXPECT_EQ(Cell(At(0, 1))->kind, 201);
  EXPECT_EQ(TextAt(0, 1), "=1+2");
  EXPECT_EQ(TextAt(1, 1), "say \"hi\" \\ back");
  EXPECT_EQ(TextAt(0, 2), "5");
  EXPECT_EQ(RenumberFormulas(Save()), RenumberFormulas(saved));
}

TEST_F(DumpTest, NumberTextsReadAsStrtodReadsThem) {
  // Short decimals take a shortcut; the rest (exponents, hexadecimal, long
  // mantissas, a leading "+") go the general way. Both give strtod's value.
  const char* texts[] = {"0",
                         "-0",
                         "12",
                         "-7.25",
                         "0.1",
                         ".5",
                         "5.",
                         "-.5",
                         "1e3",
                         "2.5E-3",
                         "0x1A",
                         "+4",
                         "12abc",
                         "3.5.6",
                         "9007199254740993",
                         "0.30000000000000004",
                         "123456789012345678901",
                         "."};
  std::string body;
  int row = 1;
  for (const char* t : texts) body += "(DN||) A!A" + std::to_string(row++) + ": " + t + "\n";
  ASSERT_EQ(Load(Doc(body)), 0);
  for (int i = 0; i < static_cast<int>(std::size(texts)); ++i) {
    // Trailing characters are ignored, so "12abc" gives 12 and "3.5.6" gives 3.5, while "." holds
    // no number and gives 0. 9007199254740993 is 2^53 + 1, which no double holds, so the rounding
    // must agree too.
    const double want = std::strtod(texts[i], nullptr);
    const double got = Cell(At(0, i))->value;
    EXPECT_EQ(got, want) << texts[i];
    // -0 and 0 compare equal, so the sign needs its own check.
    EXPECT_EQ(std::signbit(got), std::signbit(want)) << texts[i];
  }
}

TEST_F(DumpTest, ASheetNamedBetweenCellLinesTakesTheLaterCells) {
  // "B" names sheet B until the sheets table gives the name to sheet A.
  ASSERT_EQ(Load(Doc("(DN||) B!A1: 1\n(DN||) B!A2: 2\nSHEETS TABLE\nSheet A: ~B~\n"
                     "END SHEETS TABLE\n(DN||) B!A3: 3\n")),
            0);
  // The third argument of At is the sheet. The first two lines went to sheet 1 and the line after
  // the table to sheet 0. A reader that kept the sheet found earlier for the name "B" would put A3
  // on sheet 1.
  EXPECT_NE(At(0, 1, 1), 0u);
  EXPECT_EQ(At(0, 2, 1), 0u);
  ASSERT_NE(At(0, 2), 0u);
  EXPECT_EQ(Cell(At(0, 2))->value, 3.0);
}

TEST_F(DumpTest, TenCellsSharingAFormulaWriteItOnce) {
  for (int row = 0; row < 10; ++row) {
    // Each row compiles the text anew, so sharing must come from equal formulas and not from one
    // id handed to ten cells.
    const uint32_t f = Compile("=1+2", 1, row);
    ASSERT_NE(f, 0u);
    SSCoord a{row, 1, 0};
    ASSERT_NE(PutCell(ctx(), kPutCheckLimit, &a, 100, 3.0, static_cast<int32_t>(f), 0, 0), 0u);
  }
  const std::string saved = SaveSettled();
  const auto cells = CellLines(saved);
  // Ten cell lines and one "Formula: " line.
  ASSERT_EQ(cells.size(), 11u);
  EXPECT_EQ(cells[0], "(DN||) A!B1; 3  =1+2");
  EXPECT_EQ(Count(saved, "Formula: "), 1);
  int dots = 0;
  // The first cell has ";" and the formula in full; the nine others have "." and refer to it by
  // number.
  for (const auto& l : cells) dots += l.find(". 3  ") != std::string::npos;
  EXPECT_EQ(dots, 9);

  ssFreeSSXObj(ctx_);
  ctx_ = initSS(task_);
  getBlocks(ctx(), 1, 1);
  ASSERT_EQ(Load(saved), 0);
  const int32_t first = Cell(At(1, 0))->objId;
  ASSERT_NE(first, 0);
  for (int row = 0; row < 10; ++row) {
    ASSERT_NE(At(1, row), 0u) << row;
    EXPECT_EQ(Cell(At(1, row))->kind, 100);
    // Cells are compared with the first one rather than with a fixed id, since ids in a new
    // document need not match the old ones.
    EXPECT_EQ(Cell(At(1, row))->objId, first) << row;
    EXPECT_EQ(Cell(At(1, row))->value, 3.0);
  }
  EXPECT_EQ(RenumberFormulas(Save()), RenumberFormulas(saved));
}

TEST_F(DumpTest, SharedLineWithoutItsFormulaIsLost) {
  // No "Formula: " line defines 77, so B1 is not made. Notes go below the last row, and with no
  // cells read that is A1.
  ASSERT_EQ(Load(Doc("(DN||) A!B1. 3  77\n")), 0);
  EXPECT_EQ(At(1, 0), 0u);
  EXPECT_EQ(TextAt(0, 0).rfind("Formula Lost: ", 0), 0u);
}

TEST_F(DumpTest, DateNumbersShiftUnlessStandard) {
  ASSERT_EQ(Load(Doc("(D1||) A!A1: 60\n(D1||) A!A2: 59\n")), 0);
  // Without the "Date Numbers Standard" line, 60 is read as 61 while 59 stays. With the line, as
  // below, 60 stays 60.
  EXPECT_EQ(Cell(At(0, 0))->value, 61.0);
  EXPECT_EQ(Cell(At(0, 1))->value, 59.0);
  EXPECT_EQ(SS_GET_CELL_STYLE(ctx(), At(0, 0)), 8);
  ssFreeSSXObj(ctx_);
  ctx_ = initSS(task_);
  ASSERT_EQ(Load(Doc("Date Numbers Standard\n(D1||) A!A1: 60\n")), 0);
  EXPECT_EQ(Cell(At(0, 0))->value, 60.0);
}

TEST_F(DumpTest, FormulaWithTextResultKeepsQuotesAndBackslashes) {
  // Once the C++ escapes are gone, the line holds "a\"b\\c" as the value, which is a"b\c when
  // read. It differs from the formula's own result, "x", to show that the load keeps the saved
  // value.
  ASSERT_EQ(Load(Doc("(DN||) A!A1; \"a\\\"b\\\\c\"  =\"x\"\n")), 0);
  const uint32_t id = At(0, 0);
  ASSERT_NE(id, 0u);
  EXPECT_EQ(Cell(id)->kind, 101);
  // For a text result, the cell's value field holds the id of a shared text, not a number.
  EXPECT_STREQ(SharedText(ctx(), static_cast<uint32_t>(Cell(id)->value)), "a\"b\\c");
  EXPECT_NE(Save(kDumpFullFormulas).find("(DN||) A!A1; \"a\\\"b\\\\c\"  =\"x\"\n"),
            std::string::npos);
}

TEST_F(DumpTest, BadFormulaIsKeptAsTextWithANote) {
  ASSERT_EQ(Load(Doc("(DN||) A!B1; 0  =1+\n")), 0);
  EXPECT_EQ(Cell(At(1, 0))->kind, 201);
  EXPECT_EQ(TextAt(1, 0), "=1+");
  // The note is in A2, below row 1 where the bad cell stands.
  EXPECT_EQ(TextAt(0, 1).rfind("Trouble with cell: ", 0), 0u);
}

TEST_F(DumpTest, PrefixesShareOnePooledAttribute) {
  ASSERT_EQ(Load(Doc("(F2|B|) A!A1: 1.5\n(F2|B|) A!A2: 2\nPI (DN||) A!A3: 3\n")), 0);
  // Equal prefixes must lead to the same attribute id, not merely to equal formats.
  EXPECT_EQ(Cell(At(0, 0))->attr, Cell(At(0, 1))->attr);
  EXPECT_EQ(SS_GET_CELL_STYLE(ctx(), At(0, 0)), 3);
  EXPECT_EQ(SS_GET_CELL_PREC(ctx(), At(0, 0)), 2);
  EXPECT_EQ(SS_GET_CELL_PROT(ctx(), At(0, 2)), 1);
  const std::string saved = SaveSettled();
  // Loading fills the unnamed font fields with the defaults: the face is the
  // document's first, which the attribute text leaves unnamed.
  EXPECT_NE(saved.find("(F2|B|) A!A1: 1.5\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("PI (DN||) A!A3: 3\n"), std::string::npos);
  ssFreeSSXObj(ctx_);
  ctx_ = initSS(task_);
  ASSERT_EQ(Load(saved), 0);
  EXPECT_EQ(RenumberFormulas(Save()), RenumberFormulas(saved));
}

TEST_F(DumpTest, AFormulaWithoutItsValueWaitsToBeComputed) {
  // The value before the two blanks is missing: nothing cached to show.
  ASSERT_EQ(Load(Doc("Calculation On Command\n(DN||) A!A1: 4\n(DN||) A!B1;   =A1*2\n")), 0);
  const uint32_t id = At(1, 0);
  ASSERT_NE(id, 0u);
  EXPECT_EQ(Cell(id)->kind, 100);
  EXPECT_NE(Cell(id)->flags & cellflag::kLoadedNotComputed, 0u);
  EXPECT_NE(Cell(id)->flags & cellflag::kObsolete, 0u);  // the next recalculation computes it
  char shown[kDspTextSize];
  // This setting is global and outlasts the document, so it is put back for later tests. No ASSERT
  // stands in between that could leave the test early.
  const int16_t showObsolete = SSCalcShowObsVals;
  SSCalcShowObsVals = 1;  // even with stale values shown there is none
  NewDspStr(ctx(), id, nullptr, -1, shown, 1);
  EXPECT_STREQ(shown, "");
  SSCalcShowObsVals = showObsolete;
  // Saved before it is computed, it is written without a value again.
  EXPECT_NE(Save(kDumpFullFormulas).find("(DN||) A!B1;   =A1*2\n"), std::string::npos);
  // A1 holds 4, so B1 becomes 8, and the saved line then has a value before the two blanks.
  ReCalc(ctx());
  EXPECT_EQ(Cell(id)->flags & cellflag::kLoadedNotComputed, 0u);
  NewDspStr(ctx(), id, nullptr, -1, shown, 1);
  EXPECT_STREQ(shown, "8 ");
  EXPECT_NE(Save(kDumpFullFormulas).find("(DN||) A!B1; 8  =A1*2\n"), std::string::npos);
}

TEST_F(DumpTest, ArrayFormulaRangeRoundTrips) {
  // The "Formula: 9" line gives its number to the formula of the line before it, and B1 then
  // refers to that number. Both cells name the array's range between tildes.
  ASSERT_EQ(Load(Doc("(DN||) A!A1; 3  ~A:A1..A:B2~  =1+2\nFormula: 9\n"
                     "(DN||) A!B1. 3  ~A:A1..A:B2~  9\n")),
            0);
  ASSERT_NE(At(0, 0), 0u);
  EXPECT_NE(Cell(At(0, 0))->arrayForm, 0);
  const std::string saved = SaveSettled();
  EXPECT_NE(saved.find("~A:A1..A:B2~  =1+2\n"), std::string::npos);
  ssFreeSSXObj(ctx_);
  ctx_ = initSS(task_);
  ASSERT_EQ(Load(saved), 0);
  EXPECT_EQ(RenumberFormulas(Save()), RenumberFormulas(saved));
}

}  // namespace
}  // namespace gridwork::testing

namespace gridwork::testing {
namespace {

// A file that cannot be opened gives an empty string, which the caller has to check.
std::string ReadFixture(const char* name) {
  std::ifstream in(std::string(GW_SOURCE_DIR) + "/tests/libgridwork/files/fixtures/" + name);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST_F(DumpTest, ExampleDocumentSavesLoadsAndSavesAlike) {
  const std::string file = ReadFixture("budget.ss");
  ASSERT_FALSE(file.empty());
  ASSERT_EQ(Load(file), 0);
  EXPECT_EQ(TextAt(0, 2), "Ink \"black\" \\ blue");
  EXPECT_EQ(Cell(At(2, 2))->value, 60.0);
  EXPECT_EQ(Cell(At(1, 3))->kind, 100);
  EXPECT_EQ(SS_GET_CELL_PROT(ctx(), At(1, 3)), 1);
  // E2 and F3 belong to one array formula, so they must share the formula object.
  EXPECT_EQ(Cell(At(4, 1))->objId, Cell(At(5, 2))->objId);
  EXPECT_NE(Cell(At(5, 2))->arrayForm, 0);
  EXPECT_EQ(Cell(At(3, 5))->kind, 101);
  // No notes: the row after the last is empty.
  EXPECT_EQ(At(0, 6), 0u);
  // The reference is the first save, not the fixture, whose layout may differ from what the writer
  // produces.
  const std::string first = SaveSettled();
  ssFreeSSXObj(ctx_);
  ctx_ = initSS(task_);
  getBlocks(ctx(), 1, 1);
  ASSERT_EQ(Load(first), 0);
  EXPECT_EQ(RenumberFormulas(Save()), RenumberFormulas(first));
}

}  // namespace
}  // namespace gridwork::testing
