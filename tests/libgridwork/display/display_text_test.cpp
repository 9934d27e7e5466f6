// Cell display text in the user's words: put a cell, read what the sheet
// shows for it, on the screen or in a file, in a column width.
#include "display/formats/display_text.h"

#include <gtest/gtest.h>

#include <string>

#include "display_fixture.h"
#include "formula/arrays/array_formulas.h"
#include "model/attr_pool.h"
#include "model/formats/number_format.h"
#include "model/special_values.h"

namespace gridwork::testing {
namespace {

using namespace numstyle;

// The tests put cells on a sheet and compare the exact text Text() reads back, down to the blank
// that most numbers carry at their end on the screen. Number and WithKind fill row 0 from the left
// through a shared column counter, so a cell placed by hand has to keep clear of the columns they
// use. Several tests switch process-wide settings such as showZeroValues halfway, so the order of
// the lines within a test matters; the fixture's tear-down restores them.
class DisplayTextTest : public DisplayTest {
 protected:
  // Style 0 leaves the cell with the sheet's default style and prec is then ignored.
  uint32_t Number(double v, int style = 0, int prec = 15) {
    const uint32_t id = PutNumber(col_++, 0, 0, v);
    if (style != 0) Style(id, style, prec);
    return id;
  }
  // The cell is first stored as a plain number and only its kind is changed afterwards, so v stays
  // in place as the stored result.
  uint32_t WithKind(int kind, double v = 0) {
    const uint32_t id = Number(v);
    Cell(id)->kind = static_cast<int16_t>(kind);
    return id;
  }
  void Align(uint32_t id, int h) { ssSetCellAlign(ctx(), Cell(id), h, 0, 0); }
  int col_ = 0;
};

TEST_F(DisplayTextTest, ZeroSuppressionOnScreenAndInFiles) {
  // The text goes to column 9 because Number and WithKind have taken columns 0 and 1.
  const uint32_t zero = Number(0), formula = WithKind(100, 0), text = PutText(9, 0, 0, "0");
  EXPECT_EQ(Text(zero), "0 ");
  showZeroValues = 0;
  EXPECT_EQ(Text(zero), "");
  EXPECT_EQ(Text(zero, -1, 0), "");
  EXPECT_EQ(Text(formula), "");
  EXPECT_EQ(Text(text), "0");
  // Without the file options only the screen suppresses zeros.
  char out[kDspTextSize];
  // Text() goes through NewDspStr, which hid this same zero off the screen. An explicit options
  // word of 0 asks for no suppression, so the digit comes back, without the trailing blank of the
  // screen form.
  const uint32_t none = 0;
  ssNewDspStr(ctx(), zero, nullptr, -1, out, 0, &none);
  EXPECT_STREQ(out, "0");
}

TEST_F(DisplayTextTest, GeneralNumbersLoseDecimalsBeforeTheyAreCut) {
  // The trailing blank counts towards the width: 3.14159 is 7 characters and the blank makes 8.
  // The file form below gets the same digits, without the blank.
  EXPECT_EQ(Text(Number(3.14159265), 8), "3.14159 ");
  EXPECT_EQ(Text(Number(3.14159265), -1), "3.14159265 ");
  // Twelve digits have no decimals to give up, so the text is cut to 6 digits and two asterisks
  // mark the loss. Width 1 leaves room for one asterisk, width 0 for nothing, and -1 sets no
  // limit.
  EXPECT_EQ(Text(Number(123456789012.0), 8), "123456**");
  EXPECT_EQ(Text(Number(123456789012.0), -1), "1.23456789e+11 ");
  EXPECT_EQ(Text(Number(123456789012.0), 1), "*");
  EXPECT_EQ(Text(Number(123456789012.0), 0), "");
  EXPECT_EQ(Text(Number(3.14159265), 8, 0), "3.14159");
  EXPECT_EQ(Text(Number(1234.5678, kFixed, 4), 7), "1234.**");  // fixed is only cut
}

TEST_F(DisplayTextTest, StatesAndErrorsAreNeverCut) {
  struct Case {
    int kind;
    const char* text;
  };
  for (const Case& c :
       {Case{104, "ERROR"}, Case{206, "ERROR"}, Case{105, "NA"}, Case{106, "PENDING"},
        Case{107, "CIRCULAR"}, Case{108, "ERR#DIV/0"}, Case{109, "ERR#NAME"}, Case{110, "ERR#NUM"},
        Case{111, "ERR#TYPE"}, Case{112, "ERR#REF"}, Case{113, "ERR#ARGS"}, Case{114, "ERR#FAIL"},
        Case{115, "ERR#DB1"}, Case{116, "ERR#DB2"}, Case{117, "ERR#DB3"}, Case{204, ""},
        Case{205, "NA"}}) {
    const uint32_t id = WithKind(c.kind);
    // Alignment 4 repeats ordinary text to fill the column. Together with width 2 it checks that
    // these words are neither repeated nor shortened.
    Align(id, 4);
    EXPECT_EQ(Text(id, 2), c.text) << c.kind;
  }
  showZeroValues = 0;
  // The stored value is 0 and zeros are suppressed here, yet the error must still show: the kind
  // is decided before the value counts.
  EXPECT_EQ(Text(WithKind(108, 0), 3), "ERR#DIV/0");
}

TEST_F(DisplayTextTest, TextCellsAndTextResults) {
  const uint32_t t = PutText(0, 5, 0, "a long text that spills");
  EXPECT_EQ(Text(t, 3), "a long text that spills");
  // For kind 101 the stored value is what mkshared returned for the string, so it stands for the
  // text and must not be shown as a number.
  const uint32_t result = WithKind(101, mkshared(ctx(), "result"));
  EXPECT_EQ(Text(result, 2), "result");
}

TEST_F(DisplayTextTest, NumberStyles) {
  EXPECT_EQ(Text(Number(0, kLogical)), "FALSE ");
  EXPECT_EQ(Text(Number(0.5, kLogical)), "TRUE ");
  // A bar has one asterisk for each whole unit, so 3.7 gives three. It stops at 200, and a
  // negative value gives an empty text without even the blank.
  EXPECT_EQ(Text(Number(3.7, kGraph)), "*** ");
  EXPECT_EQ(Text(Number(250, kGraph)), std::string(200, '*') + " ");
  EXPECT_EQ(Text(Number(-1, kGraph)), "");
  EXPECT_EQ(Text(Number(1234.5, kComma, 2)), "1,234.50 ");
  // The closing bracket takes the place of the trailing blank, so the digits of negative and
  // positive amounts line up at the right.
  EXPECT_EQ(Text(Number(-1234.5, kComma, 2)), "(1,234.50)");
  EXPECT_EQ(Text(Number(-1234.5, kCurrency, 2)), "($1,234.50)");
  EXPECT_EQ(Text(Number(0.125, kPercent, 1)), "12.5%");
  EXPECT_EQ(Text(Number(1234.5, kScientific, 2)), "1.23e+03 ");
  EXPECT_EQ(Text(Number(1234.5, kDefaultNumber, 15)), "1234.5 ");
  EXPECT_EQ(Text(Number(2.5, 14, 15)), "2.5 ");
  EXPECT_EQ(Text(Number(2.5)), "2.5 ");  // the sheet's default style
  EXPECT_EQ(Text(Number(sSPLNOTHING)), "");
  EXPECT_EQ(Text(Number(1234.5, kComma, 2), -1, 0), "1,234.50");
}

TEST_F(DisplayTextTest, DatesAndTimesFromTheHost) {
  const double march1st1999 = 36220;
  // For dates and times the precision byte selects the layout instead of a number of decimals: 1
  // and 5 give two forms of the same day.
  EXPECT_EQ(Text(Number(march1st1999, kDate, 1)), "03/01/99");
  EXPECT_EQ(Text(Number(march1st1999, kDate, 5)), "March 1, 1999");
  EXPECT_EQ(Text(Number(0.5, kTime, 2)), "12:00");
  EXPECT_EQ(Text(Number(-5, kDate, 1)), "######## ");
  // Off the screen a date that can't be shown falls back to its number, and here the trailing
  // blank stays.
  EXPECT_EQ(Text(Number(-5, kDate, 1), -1, 0), "-5 ");
  EXPECT_EQ(Text(Number(-5, kTime, 1)), "######## ");
}

TEST_F(DisplayTextTest, RepeatAlignmentFillsTheWidth) {
  const uint32_t n = Number(7);
  Align(n, 4);
  // The blank is dropped before repeating, and the copies run one past the width here: four sevens
  // for width 3, and three times ab, 6 characters, for width 5. Without a width there is nothing
  // to fill.
  EXPECT_EQ(Text(n, 3), "7777");
  EXPECT_EQ(Text(n, -1), "7 ");
  const uint32_t t = PutText(20, 0, 0, "ab");
  Align(t, 4);
  EXPECT_EQ(Text(t, 5), "ababab");
  const uint32_t bar = Number(2, kGraph);
  Align(bar, 4);
  // A bar's length is its value, so repeating it would change its meaning.
  EXPECT_EQ(Text(bar, 8), "**");
}

TEST_F(DisplayTextTest, HiddenCellsAreShownOnlyOffTheScreen) {
  const uint32_t id = Number(5);
  ssSetCellVisib(ctx(), Cell(id), 1);
  EXPECT_EQ(Text(id), "");
  EXPECT_EQ(Text(id, -1, 0), "5");
  char out[kDspTextSize];
  const uint32_t showHidden = dspopt::kShowHidden;
  ssNewDspStr(ctx(), id, nullptr, -1, out, 1, &showHidden);
  EXPECT_STREQ(out, "5 ");
}

TEST_F(DisplayTextTest, StaleValuesWithoutAutomaticCalculation) {
  const uint32_t id = WithKind(100, 42);
  Cell(id)->flags |= cellflag::kObsolete;
  EXPECT_EQ(Text(id), "42 ");
  g()->calcMode = 0;
  // The obsolete mark alone changes nothing; the word replaces the value only once calcMode is 0
  // and SSCalcShowObsVals is off.
  EXPECT_EQ(Text(id), "OBSOLETE");
  SSCalcShowObsVals = 1;
  EXPECT_EQ(Text(id), "42 ");
}

TEST_F(DisplayTextTest, OutputsOfAnObsoleteArrayAreStale) {
  // A2..A3 = {=...}: the anchor A2 and the output A3.
  const uint32_t anchor = PutNumber(0, 1, 0, 2), output = PutNumber(0, 2, 0, 6);
  Cell(anchor)->kind = 100;
  SSRange r{1, 2, 0, 0, 0, 0};
  const int index = addArrayFormulaRange(ctx(), &r);
  ASSERT_GT(index, 0);
  // The output never gets the obsolete mark itself. Both cells carry the array's index, and the
  // output's text must follow the mark on the anchor.
  for (uint32_t id : {anchor, output}) Cell(id)->arrayForm = static_cast<uint16_t>(index);
  Cell(output)->flags |= cellflag::kArrayPending;
  g()->calcMode = 0;
  EXPECT_EQ(Text(output), "6 ");  // waiting, as after a load, but its array is not obsolete
  Cell(anchor)->flags |= cellflag::kObsolete;
  EXPECT_EQ(Text(output), "OBSOLETE");
  Cell(output)->flags &= ~cellflag::kArrayPending;
  EXPECT_EQ(Text(output), "6 ");  // stored since: its own value
  Cell(output)->flags |= cellflag::kArrayPending;
  SSCalcShowObsVals = 1;
  EXPECT_EQ(Text(output), "6 ");
  // Both marks still stand here, so it is calcMode alone that brings the value back.
  g()->calcMode = 1;
  SSCalcShowObsVals = 0;
  EXPECT_EQ(Text(output), "6 ");
}

TEST_F(DisplayTextTest, AFormulaLoadedWithoutItsValueShowsNothingUntilComputed) {
  const uint32_t id = WithKind(100, 0);
  Cell(id)->flags |= cellflag::kLoadedNotComputed;
  Align(id, 4);
  EXPECT_EQ(Text(id), "");
  EXPECT_EQ(Text(id, 5, 0), "");
  // The file reader and writer see the value as it is.
  ctx()->file.fileInProgress = 1;
  EXPECT_EQ(Text(id, -1, 0), "0");
  ctx()->file.fileInProgress = 0;
  // Either setting must be enough by itself, which is why fileInProgress went back to 0 first.
  ctx()->fileReading = 1;
  EXPECT_EQ(Text(id, -1, 0), "0");
  ctx()->fileReading = 0;
  Cell(id)->flags &= ~cellflag::kLoadedNotComputed;
  EXPECT_EQ(Text(id, -1, 0), "0");
}

TEST_F(DisplayTextTest, TheDocumentsDecimalCharacterGuidesFitting) {
  ctx()->numFormat.decimal = ',';
  ctx()->numFormat.thousands = '.';
  // Fitting has to find the comma to know which digits are decimals: 3,142 and its blank make
  // exactly 6, with the last digit rounded up.
  EXPECT_EQ(Text(Number(3.14159265), 6), "3,142 ");
  EXPECT_EQ(Text(Number(1234.5, kComma, 2)), "1.234,50 ");
}

TEST_F(DisplayTextTest, CellsGivenByRecordAndCentring) {
  // A copy of the record has no id in the sheet, so it is passed with id 0. The returned length,
  // 5, includes the trailing blank.
  SSCell loose = *Cell(Number(12.5));
  char out[kDspTextSize];
  EXPECT_EQ(NewDspStr(ctx(), 0, &loose, -1, out, 1), 5);
  EXPECT_STREQ(out, "12.5 ");
  EXPECT_EQ(NewDspStr(ctx(), 0, nullptr, -1, out, 1), 0);
  char text[16] = "ab";
  center(ctx(), text, 7);
  // Of the 5 blanks to add, 2 go left and 3 right. The text is padded in place, so the buffer must
  // hold the full width and the terminator.
  EXPECT_STREQ(text, "  ab   ");
  char full[16] = "abcdef";
  center(ctx(), full, 3);
  EXPECT_STREQ(full, "abcdef");
}

}  // namespace
}  // namespace gridwork::testing
