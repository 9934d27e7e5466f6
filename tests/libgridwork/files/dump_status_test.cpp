// The status block: calculation settings, the "Symbols" record and the size
// it gives the cells that name none, the default number style, the window
// geometry and the visible-cells option.
#include "display/formats/doc_attrs.h"
#include "dump_fixture.h"
#include "files/file_access.h"
#include "model/attr_accessors.h"
#include "model/formats/cell_formats.h"
#include "model/sheet_locale.h"
#include "model/window_record.h"
#include "state/macro_state.h"

namespace gridwork::testing {
namespace {

// Status lines are loaded one at a time into the same document, and the fields they set are read
// back from the globals, the locale, the default attributes and the window. Values carry over from
// one load to the next, so a test first puts in a value that the line should replace or leave
// alone. Later tests also save, to see what the block writes and whether saving changes the
// document. A refused line does not fail the load; it leaves a note in A1.
TEST_F(DumpTest, CalculationStyleWordsGiveTheirOrderAndIterations) {
  struct Case {
    const char* word;
    const char* rev;
    int order;
    int iterations;
  } cases[] = {
      {"R0", "4.41", 1, 1}, {"R25", "4.41", 1, 10}, {"C1234", "4.41", 2, 10},
      {"R3", "3.11", 1, 2}, {"R", "4.41", 1, 1},    {"C7", "4.41", 2, 7},
  };
  for (const Case& c : cases) {
    // 5 is no expected result in the table, so a count the load did not touch would fail.
    g()->iterationCount = 5;
    ASSERT_EQ(Load(Doc(std::string("Calculation Style ") + c.word + "\n", c.rev)), 0);
    EXPECT_EQ(g()->calcOrder, c.order) << c.word;
    EXPECT_EQ(g()->iterationCount, c.iterations) << c.word << " in " << c.rev;
  }
  g()->iterationCount = 5;
  ASSERT_EQ(Load(Doc("Calculation Style N\n")), 0);
  EXPECT_EQ(g()->calcOrder, 0);
  EXPECT_EQ(g()->iterationCount, 5) << "N leaves the count";
  ASSERT_EQ(Load(Doc("Calculation Style Q2\n")), 0);
  EXPECT_EQ(TextAt(0, 0), "Unknown calculation style: Calculation Style Q2");
}

TEST_F(DumpTest, IntervalsAndTheRevert) {
  struct Case {
    int ms;
    int32_t interval;
  } cases[] = {{500, 7000}, {3600000, 3600000}, {3601000, 7000}, {1000, 1000}};
  for (const Case& c : cases) {
    g()->interval = 7000;
    ASSERT_EQ(Load(Doc("Calculation At Interval: " + std::to_string(c.ms) + "\n")), 0);
    // The mode turns to interval even when the number is refused; only the interval keeps its old
    // value.
    EXPECT_EQ(g()->calcMode, 2) << c.ms;
    EXPECT_EQ(g()->interval, c.interval) << c.ms;
  }
  // With this flag set, neither the automatic nor the interval line may switch calculation on;
  // both leave mode 0. Clearing it lets the same automatic line give mode 1.
  ctx()->macro.docFlags |= docflag::kKeepCalcOff;
  ASSERT_EQ(Load(Doc("Calculation Automatic\n")), 0);
  EXPECT_EQ(g()->calcMode, 0) << "a revert without recalculation loads on command";
  ASSERT_EQ(Load(Doc("Calculation At Interval: 2000\n")), 0);
  EXPECT_EQ(g()->calcMode, 0);
  ctx()->macro.docFlags = 0;
  ASSERT_EQ(Load(Doc("Calculation Automatic\n")), 0);
  EXPECT_EQ(g()->calcMode, 1);
}

TEST_F(DumpTest, VisibleCellsOnlyDecidesTheBackgroundAndDisplayOptions) {
  // A combination the save has to settle: visible cells only, with background calculation on and
  // calculation on display off. The save turns both of the others round.
  g()->options |= docopt::kCalcVisibleOnly | docopt::kBackCalc;
  g()->options &= ~docopt::kCalcOnDisplay;
  const std::string saved = Save();
  EXPECT_NE(
      saved.find("Calc Background Enabled: 0\nCalc On Display: 1\nCalc Visible Cells Only:1\n"),
      std::string::npos);
  EXPECT_EQ(g()->options & docopt::kBackCalc, 0u) << "the change stays in the document";
  // Without the line, the option follows the two others.
  ASSERT_EQ(Load(Doc("Calc Background Enabled: 0\nCalc On Display: 1\n")), 0);
  // Background off and display on together mean visible cells only, if no line says otherwise.
  EXPECT_NE(g()->options & docopt::kCalcVisibleOnly, 0u);
  ASSERT_EQ(
      Load(Doc("Calc Background Enabled: 1\nCalc On Display: 1\nCalc Visible Cells Only:0\n")), 0);
  // An explicit 0 turns the option off again after the load before had set it.
  EXPECT_EQ(g()->options & docopt::kCalcVisibleOnly, 0u);
}

TEST_F(DumpTest, SymbolsLineLoadsEveryFieldWhateverTheCurrency) {
  // The number after the currency field is the currency's length, and it decides where the text
  // ends: "US-$" is read whole with 4 although it holds the delimiter, and "EUR" with 2 gives
  // "EU". The locale keeps six characters at most here. Size 4 loads as 14, and alignments of 0
  // become 1 for labels and 2 for numbers.
  struct Case {
    const char* line;
    const char* currency;
    int size, label, number;
  } cases[] = {
      {"Symbols -$- - - 1 0 46 44 1 4 4 2 0 0 P4,FG3", "$", 14, 1, 2},
      {"Symbols -- - - 0 0 46 44 1 12 12 1 3 3 P12", "", 12, 3, 3},          // empty currency
      {"Symbols -US-$- - - 4 0 46 44 0 10 10 1 2 1 P10", "US-$", 10, 2, 1},  // a "-" in it
      {"Symbols -EUR- - - 2 0 46 44 1 9 9 1 4 2 P9", "EU", 9, 4, 2},         // cut to the length
      {"Symbols -ABCDEFGH- - - 8 0 46 44 1 10 10 1 2 1 P10", "ABCDEF", 10, 2, 1},  // six kept
      {"Symbols -kr kr- - - 5 0 46 44 0 16 16 2 1 3 P16", "kr kr", 16, 1, 3},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(Load(Doc(std::string(c.line) + "\n")), 0);
    EXPECT_STREQ(ctx()->locale->currency, c.currency) << c.line;
    EXPECT_EQ(g()->defPointSize, c.size) << c.line;
    EXPECT_EQ(g()->defTextAlign, c.label) << c.line;
    EXPECT_EQ(g()->defNumAlign, c.number) << c.line;
    // The size must arrive in the default attributes as well as in the document's field, since
    // cells take theirs from the attributes.
    EXPECT_EQ(SS_GET_DEF_FSIZE(ctx()), c.size) << c.line;
  }
  // Looks at the state the last case of the loop left.
  EXPECT_EQ(ctx()->numFormat.flags & 1u, 1u) << "a trailing currency from the flag";
  ASSERT_EQ(Load(Doc("Symbols -$- - - 1 0 46 44 1 4 4 2 0 0 P4,FG3,B\n")), 0);
  EXPECT_EQ(SS_GET_DEF_COLOR(ctx()), 3);
  EXPECT_EQ(g()->defFgColor, 3);
  EXPECT_EQ(g()->gridValue, 2);
  EXPECT_EQ(SS_GET_DEF_BOLD(ctx()), 1);
  EXPECT_EQ(SS_GET_DEF_ITALIC(ctx()), 0) << "an unset field becomes off";
  // Fewer than seven fields: nothing is taken.
  ctx()->locale->currency[0] = 'Y';
  ASSERT_EQ(Load(Doc("Symbols -$- - - 1 0 46 44\n")), 0);
  EXPECT_EQ(ctx()->locale->currency[0], 'Y');
}

// Cells that name no size of their own keep the document's, also when the
// "Symbols" line that gives it comes after them; one that names a size
// keeps it. The document's default changed by the settings command alike.
TEST_F(DumpTest, CellsWithoutASizeOfTheirOwnFollowTheDocumentsSize) {
  // The "Symbols" line stands after four cells and a column format but before A5, so sizes are
  // needed both for attributes already in use and for a cell read later.
  ASSERT_EQ(Load(Doc("(DN|B|) A!A1: 1\n"
                     "(DN|I|) A!A2: 2\n"
                     "(DN|B,P12|) A!A3: 3\n"
                     "(DN||) A!A4: 4\n"
                     "Format Col A !B:(DN|U|)  \n"
                     "Symbols -$- - - 1 0 46 44 1 10 10 1 1 2 P10,fg\n"
                     "(DN|B|) A!A5: 5\n")),
            0);
  const auto size = [&](int column, int row) { return SS_GET_CELL_FSIZE(ctx(), At(column, row)); };
  EXPECT_EQ(size(0, 0), 10) << "bold only";
  EXPECT_EQ(size(0, 1), 10) << "italic only";
  EXPECT_EQ(size(0, 2), 12) << "a size of its own";
  EXPECT_EQ(size(0, 3), 10);
  EXPECT_EQ(size(0, 4), 10) << "after the line, from the attribute strings already read";
  EXPECT_EQ(SS_GET_CELL_BOLD(ctx(), At(0, 0)), 1);
  // The row comes first in the coordinate, so this is B1. The cell is empty and takes its
  // attributes from the format of column B.
  const SSCoord b1{0, 1, 0};
  EXPECT_EQ(SS_GET_FSIZE_DEX(ctx(), static_cast<uint16_t>(getEmptyCellDex(ctx(), &b1))), 10)
      << "a column format";
  const std::string saved = Save();
  // The inherited size is not written as P10; in the text the cell still names none, as in the
  // file it came from, while A3 keeps its P12.
  EXPECT_NE(saved.find("(DN|B|) A!A1: 1\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("(DN|B,P12|) A!A3: 3\n"), std::string::npos);

  // Only the size is given; the bold check below sees that the other attributes stay.
  SSSetDocAttrs(ctx(), -1, -1, -1, nullptr, nullptr, 16);
  EXPECT_EQ(size(0, 0), 16);
  EXPECT_EQ(size(0, 1), 16);
  EXPECT_EQ(size(0, 2), 12);
  EXPECT_EQ(SS_GET_CELL_BOLD(ctx(), At(0, 0)), 1) << "and only the size changed";
}

TEST_F(DumpTest, SymbolsAndStylesAsWritten) {
  // The underscore stands for a blank: the save writes "a b" with length 3, and the load keeps the
  // blank.
  std::snprintf(ctx()->locale->currency, sizeof ctx()->locale->currency, "%s", "a_b");
  g()->defTextAlign = 5;
  const std::string saved = Save();
  EXPECT_NE(saved.find("\nDefault Label Style '\n"), std::string::npos);
  EXPECT_NE(saved.find("\nDefault Number Style Gf\n"), std::string::npos);
  EXPECT_NE(saved.find("\nSymbols -a b- - - 3 0 46 44 1 14 14 1 5 2 P14,fg\n"), std::string::npos);
  ASSERT_EQ(Load(saved), 0);
  EXPECT_STREQ(ctx()->locale->currency, "a b") << "the blank stays a blank";
  ssSetLocaleCurrency(ssDocLocale(ctx()), "SIXSIX");
  ASSERT_EQ(Load(Save()), 0);
  EXPECT_EQ(ssLocaleCurrency(ctx()->locale), "SIXSIX") << "a currency of six characters";
  ASSERT_EQ(Load(Doc("Default Number Style F2\n")), 0);
  // The letter and the digit of "F2" part into style 3 and precision 2.
  EXPECT_EQ(SS_GET_DEF_NUM_STYLE(ctx()), 3);
  EXPECT_EQ(SS_GET_DEF_NUM_PREC(ctx()), 2);
  ASSERT_EQ(Load(Doc("Default Number Style zz\n")), 0);
  EXPECT_EQ(SS_GET_DEF_NUM_STYLE(ctx()), 16) << "an unknown style is the entry form";
}

TEST_F(DumpTest, WindowGeometryCellsAndGridAddress) {
  ASSERT_EQ(
      Load(Doc("Window Width: 6000\nWindow Height: 4000\nWindow X Pos: 100\nWindow Y Pos: 200\n"
               "Top Left: A:C10\nOpen Cell: A:D12\nNo Grid Adrress: 1\nPercent Zoom Factor: 150\n"
               "Document Column Width: 12\n")),
      0);
  const SSWindowRec* w = ctx()->curWin;
  EXPECT_EQ(w->desc.width, 6000);
  EXPECT_EQ(w->desc.y, 200);
  // Row 10 is index 9, and column D of the open cell is index 3.
  EXPECT_EQ(w->topLeft.row, 9);
  EXPECT_EQ(w->currentCell.column, 3);
  EXPECT_TRUE(WinFlag(w, SSWinFlag::kHeadersHidden));
  EXPECT_EQ(g()->zoom, 150);
  EXPECT_EQ(ctx()->docColWidth, 12);
  // The load before had hidden the headers, so the 2 must clear the flag and not merely leave it.
  // "12Q" has its row before its column and is refused.
  ASSERT_EQ(Load(Doc("No Grid Adrress: 2\nOpen Cell: 12Q\n")), 0);
  EXPECT_FALSE(WinFlag(ctx()->curWin, SSWinFlag::kHeadersHidden)) << "only 1 sets it";
  EXPECT_EQ(TextAt(0, 0), "Not a cell coordinate: Open Cell: 12Q");
}

}  // namespace
}  // namespace gridwork::testing
