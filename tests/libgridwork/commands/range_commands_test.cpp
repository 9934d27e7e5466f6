// The reference and range query commands through the command entry: text to
// range and the absolute forms, the range utilities of 1267, precedents and
// dependents, the range state, dates, vector values, chart labels and the
// trimming of empty formatted cells.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "command_fixture.h"
#include "commands/range_commands.h"
#include "formula/compiler/ref_parse.h"
#include "interaction/edit_line/edit_session.h"
#include "interaction/edit_line/edit_text.h"
#include "model/attr_accessors.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/messages/macro_errors.h"
#include "model/preferences.h"
#include "model/row_table.h"
#include "model/window_record.h"

namespace gridwork::testing {
namespace {

// Calls the range commands with built MoxData arguments and checks the returned values, the error
// texts or the cells left behind. Run() consumes its arguments; Value() adds the expectation of
// success, and Func() and FuncStatus() go through 1267 with a utility number first. Results belong
// to the test, which frees them. Ranges come back as first column, first row, last column, last
// row, first sheet and last sheet, all counted from 0. The last fixture opens an edit line and
// applies 1156 to its marked text.
constexpr int kRangeFuncs = 1267;

// The array takes over the values put into it, so freeing the outer one is enough, nested arrays
// included. A 0 in the list becomes a null element, which is how tests leave an element out.
MoxData Array(std::initializer_list<MoxData> values) {
  MoxData a = WqMakeArray(static_cast<int32_t>(values.size()));
  int i = 0;
  for (MoxData v : values) a = WqWriteArray(a, i++, v);
  return a;
}
MoxData I(int32_t v) { return WqMakeIntData(v); }
MoxData S(const char* s) { return WqMakeStrData(-1, s); }

std::vector<int> Ints(MoxData a) {
  std::vector<int> out;
  for (int32_t i = 0; i < WqArraySize(a); ++i) out.push_back(WqIntFromArray(a, i));
  return out;
}

std::vector<std::string> Texts(MoxData a) {
  std::vector<std::string> out;
  for (int32_t i = 0; i < WqArraySize(a); ++i)
    out.push_back(WqArrayElement(a, i) != 0 ? WqStrPtrFromArray(a, i) : "<null>");
  return out;
}

class RangeCommandTest : public CommandTest {
 protected:
  // Calls the code with the arguments (freed afterwards); the status, and
  // the result in *out (freed unless kept).
  int32_t Run(int code, std::initializer_list<MoxData> args, MoxData* out = nullptr) {
    MoxData result = 0;
    const int32_t status = Call(code, args, &result);
    // Arguments are gone after the call whatever its status; a test that still needs one must pass
    // WqCopyData of it.
    for (MoxData a : args) WqFreeData(a);
    if (out != nullptr)
      *out = result;
    else
      WqFreeData(result);
    return status;
  }
  MoxData Value(int code, std::initializer_list<MoxData> args) {
    MoxData out = 0;
    // On failure out holds the error rather than a result, and its text goes into the message.
    EXPECT_EQ(Run(code, args, &out), 0) << code << " " << (out ? ErrorText(out) : "");
    return out;
  }
  MoxData Func(int number, MoxData value = 0) { return Value(kRangeFuncs, {I(number), value}); }
  int32_t FuncStatus(int number, MoxData value, MoxData* error) {
    return Run(kRangeFuncs, {I(number), value}, error);
  }
  // Null means either that the reference could not be read or that no cell is stored there, so a
  // check for null proves a missing cell only with a valid reference.
  const SSCell* Cell(const char* ref) {
    SSRange r{};
    if (PrsCell(ctx_, ref, &r) == 0) return nullptr;
    const uint32_t id = GetCell(ctx_, r.firstColumn, r.firstRow, r.firstSheet);
    return id != 0 ? CellPtr(ctx_, id) : nullptr;
  }
  void Bold(const char* range, int bold, int italic = -1) {
    // A negative italic leaves that element null, so the call carries no italic setting. The
    // character array holds bold, italic and underline in that order.
    MoxData characters = Array({I(bold), italic >= 0 ? I(italic) : 0});
    ASSERT_EQ(Run(1293, {S(range), Array({0, characters})}), 0) << range;
  }
};

TEST_F(RangeCommandTest, NoCodeOfTheQueriesIsAnInvalidCode) {
  Type("A1", "=B1+1");
  // This setting is not reached through ctx_, so the test puts it back itself once it has checked
  // that the calls leave it at 1.
  const int16_t movement = SSCursorMovement;
  struct Case {
    int code;
    std::initializer_list<MoxData> args;
  };
  // The values are created here, before the first call, and Run() frees them, so a case can be run
  // only once.
  const Case cases[] = {
      {1187, {S("A1")}},
      {1264, {S("A1")}},
      {1278, {S("A1")}},
      {1017, {}},
      {1018, {Array({S("a"), S("b")})}},
      {1058, {Array({S("A1"), I(1), I(1)})}},
      {1316, {Array({I(0), I(0), I(0)}), I(1)}},
      {1317, {S("A1"), I(0)}},
      {1027, {Array({S("A1")})}},
      {1028, {Array({S("A1"), I(0)})}},
      {1048, {Array({S("A1")})}},
      {1046, {Array({I(36526), I(10)})}},
      {1047, {Array({S("2000-01-01")})}},
      {1030, {Array({I(1)})}},
      {1031, {}},
      {1045, {}},
      {1183, {Array({S("A1..B2")})}},
      {1184, {Array({S("A1..C4"), I(0)})}},
  };
  for (const Case& c : cases) {
    MoxData out = 0;
    const int32_t status = Run(c.code, c.args, &out);
    EXPECT_EQ(status, 0) << c.code << " " << (status != 0 ? ErrorText(out) : "");
    WqFreeData(out);
  }
  EXPECT_EQ(SSCursorMovement, 1);
  SSCursorMovement = movement;
  const int numbers[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
                         15, 19, 20, 21, 22, 23, 24, 25, 28, 29, 30, 32, 33, 36};
  for (int n : numbers) {
    // Utilities that need no value fall through to the default and get a null one.
    MoxData value = 0;
    switch (n) {
      case 1:
        value = S("B");
        break;
      case 2:
      case 9:
      case 24:
        value = I(0);
        break;
      case 3:
      case 4:
      case 7:
      case 19:
      case 33:
        value = S("A1");
        break;
      case 5:
      case 8:
        value = Array({I(0), I(0), I(1), I(1)});
        break;
      case 6:
        value = Array({I(0), I(0)});
        break;
      case 10:
        value = S("A:");
        break;
      case 28:
        value = Array({I(0), I(1000)});
        break;
      case 36:
        value = Array({S("A1")});
        break;
      default:
        break;
    }
    MoxData out = 0;
    const int32_t status = FuncStatus(n, value, &out);
    EXPECT_EQ(status, 0) << n << " " << (status != 0 ? ErrorText(out) : "");
    WqFreeData(out);
  }
  // Numbers without a utility still succeed, with a null result; Func() checks the status 0.
  for (int n : {18, 37, 0}) EXPECT_EQ(Func(n), 0u) << n;
}

TEST_F(RangeCommandTest, TextsBecomeRangesAndAbsoluteForms) {
  MoxData r = Value(1187, {S("A:B2..C5")});
  // B2..C5 gives columns 1 to 2 and rows 1 to 4, on sheet 0 at both ends.
  EXPECT_EQ(Ints(r), (std::vector<int>{1, 1, 2, 4, 0, 0}));
  WqFreeData(r);
  // 1187 reads a single range: a list gives null with status 0, just as an unreadable text does.
  EXPECT_EQ(Value(1187, {S("A1,B2")}), 0u);
  EXPECT_EQ(Value(1187, {S("nonsense!")}), 0u);
  // A relative form the plain reader refuses resolves against the current cell.
  r = Value(1187, {S("$B$2")});
  EXPECT_EQ(Ints(r), (std::vector<int>{1, 1, 1, 1, 0, 0}));
  WqFreeData(r);

  MoxData list = Func(33, S("A1,B2"));
  ASSERT_EQ(WqArraySize(list), 2);
  EXPECT_EQ(Ints(WqArrayElement(list, 1)), (std::vector<int>{1, 1, 1, 1, 0, 0}));
  WqFreeData(list);
  // One unreadable entry drops the whole list, the good A1 included.
  EXPECT_EQ(Func(33, S("A1,!!")), 0u);

  MoxData a = Value(1278, {S("$B$2")});
  EXPECT_EQ(WqIntFromDataPtr(a), 0);
  WqFreeData(a);
  // The row of $B2 is relative, which makes the answer nonzero; $B$2 above is fixed in both parts
  // and gives 0.
  a = Value(1278, {S("$B2")});
  EXPECT_NE(WqIntFromDataPtr(a), 0);
  WqFreeData(a);
  MoxData absolute = Value(1264, {S("B2")});
  ASSERT_TRUE(WqIsString(absolute));
  // The absolute text is checked by asking 1278 about it rather than by its spelling. A copy is
  // passed because the original is still needed for the message and is freed below.
  a = Value(1278, {WqCopyData(absolute)});
  EXPECT_EQ(WqIntFromDataPtr(a), 0) << WqStrPtrFromDataPtr(absolute);
  WqFreeData(a);
  WqFreeData(absolute);
  EXPECT_EQ(Value(1278, {S("%%")}), 0u);
  EXPECT_EQ(Value(1264, {I(3)}), 0u);
  // A text longer than the work text is refused whole.
  const std::string longText = "A1," + std::string(1100, ' ') + "B2";
  // The text has 3 + 1100 + 2 = 1105 characters, and both references in it are good, so the length
  // alone causes the null result.
  EXPECT_EQ(Func(33, S(longText.c_str())), 0u);
}

TEST_F(RangeCommandTest, TheUtilitiesConvertAndReportTheirErrors) {
  // Columns count from 0: 26 single letters and 26 * 26 = 676 pairs make 702 names, so 701 is ZZ
  // and 702 is the first number refused.
  MoxData t = Func(2, I(701));
  EXPECT_STREQ(WqStrPtrFromDataPtr(t), "ZZ");
  WqFreeData(t);
  MoxData error = 0;
  EXPECT_EQ(FuncStatus(2, I(702), &error), kMsgMacroFailed);
  EXPECT_EQ(ErrorText(error), "Invalid column number");
  EXPECT_EQ(ErrorArgument(error), "702");
  WqFreeData(error);
  EXPECT_EQ(FuncStatus(9, I(256), &error), kMsgMacroFailed);
  EXPECT_EQ(ErrorText(error), "Invalid sheet number");
  WqFreeData(error);
  struct Bad {
    int number;
    int32_t status;
  };
  // The same unreadable text gives a different status for a column, a cell and a sheet, and comes
  // back as the argument each time.
  for (const Bad& b : {Bad{1, 20577}, Bad{3, 20580}, Bad{10, 20579}}) {
    EXPECT_EQ(FuncStatus(b.number, S("1$$"), &error), b.status) << b.number;
    EXPECT_EQ(ErrorArgument(error), "1$$") << b.number;
    WqFreeData(error);
  }
  MoxData n = Func(1, S("AB"));
  // A is 0 and Z is 25, so AA is 26 and AB is 27.
  EXPECT_EQ(WqIntFromDataPtr(n), 27);
  WqFreeData(n);
  n = Func(3, S("A:D7"));
  EXPECT_EQ(Ints(n), (std::vector<int>{3, 6, 0}));
  WqFreeData(n);

  // The start sheet stays the current one, the end sheet is given (a cell
  // on sheet C makes the document three sheets long).
  const SSCoord onC{0, 0, 2};
  PutCell(ctx_, kPutCheckLimit, &onC, 200, 1.0, 0, 0, 0);
  MoxData text = Func(5, Array({I(0), I(0), I(1), I(1), 0, I(2)}));
  ASSERT_TRUE(WqIsString(text));
  // Reading the text back through 1187 shows that the null element 4 became sheet 0 and the given
  // element 5 stayed 2.
  MoxData range = Value(1187, {WqCopyData(text)});
  EXPECT_EQ(Ints(range), (std::vector<int>{0, 0, 1, 1, 0, 2})) << WqStrPtrFromDataPtr(text);
  WqFreeData(range);
  WqFreeData(text);

  // 20 and 21 make the two special values, 22 and 23 test for them, and -1 stands for true. The
  // values exclude each other: the one from 20 is not an error to 23. The first test gets a copy
  // because the second consumes the original.
  for (int pair : {20, 21}) {
    MoxData special = Func(pair);
    MoxData isNa = Func(22, WqCopyData(special));
    MoxData isError = Func(23, special);
    EXPECT_EQ(WqIntFromDataPtr(isNa), pair == 20 ? -1 : 0);
    EXPECT_EQ(WqIntFromDataPtr(isError), pair == 21 ? -1 : 0);
    WqFreeData(isNa);
    WqFreeData(isError);
  }
  // Ending with 0 leaves the switch that 24 sets turned off.
  for (int on : {1, 0}) {
    WqFreeData(Func(24, I(on)));
    MoxData shown = Func(25);
    EXPECT_EQ(WqIntFromDataPtr(shown), on ? -1 : 0);
    WqFreeData(shown);
  }
}

TEST_F(RangeCommandTest, PrecedentsOfACircleEndListingEachPath) {
  Type("A1", "=B1+1");
  Type("B1", "=C1+1");
  Type("C1", "=A1+D1..D2");
  MoxData list = Value(1058, {Array({S("A1"), I(1), I(1)})});
  // The walk goes A1, B1, C1 and back to A1, which is listed when the circle closes but not walked
  // again; then comes the other operand of C1, kept as one range.
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"A:B1", "A:C1", "A:A1", "A:D1..A:D2"}));
  WqFreeData(list);
  // Without the third element only the direct precedents are listed.
  list = Value(1058, {Array({S("A1"), I(1)})});
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"A:B1"}));
  WqFreeData(list);
  // A second element of 0 turns the question round: A1 is the cell whose formula uses B1.
  list = Value(1058, {Array({S("B1"), I(0)})});
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"A:A1"}));
  WqFreeData(list);
  MoxData error = 0;
  EXPECT_NE(Run(1058, {Array({S("!x"), I(1)})}, &error), 0);
  WqFreeData(error);
}

TEST_F(RangeCommandTest, AChainOfPrecedentsIsWalkedWithoutDeepRecursion) {
  // One compiled "the cell above" serves every cell of the chain.
  Type("A2", "=A1");
  const int32_t above = Cell("A2")->objId;
  constexpr int32_t kChain = 32766;
  // Rows 2 to 32765 are A3 to A32766. They are stored directly with the object of A2, so no
  // further formula text is compiled.
  for (int32_t row = 2; row < kChain; ++row) {
    const SSCoord at{row, 0, 0};
    PutCell(ctx_, kPutCheckLimit, &at, 100, 0.0, above, 0, 1);
  }
  const std::string last = "A" + std::to_string(kChain);
  MoxData list = Value(1058, {Array({S(last.c_str()), I(1), I(1)})});
  // Starting at A32766, the precedents are A32765 up to A1, which makes 32765; the last of them,
  // at index 32764, is A1.
  ASSERT_EQ(WqArraySize(list), kChain - 1);
  EXPECT_STREQ(WqStrPtrFromArray(list, kChain - 2), "A:A1");
  WqFreeData(list);
}

TEST_F(RangeCommandTest, RangeStateReportsWhatTheCellsShare) {
  Type("A1", "1");
  Type("A2", "2");
  Bold("A1..A2", 1, 0);
  Bold("A2", 1, 1);
  MoxData st = Value(1027, {Array({S("A1..A2")})});
  // Both cells are bold, giving 1, but only A2 is italic, and 2 reports that the cells differ.
  EXPECT_EQ(WqIntFromArray(st, 0), 1);
  EXPECT_EQ(WqIntFromArray(st, 1), 2);
  WqFreeData(st);
  struct Case {
    int underline, single, dbl;
  };
  for (const Case& c : {Case{1, 1, 0}, Case{2, 0, 1}}) {
    MoxData characters = Array({0, 0, I(c.underline)});
    ASSERT_EQ(Run(1293, {S("A1..A2"), Array({0, characters})}), 0);
    st = Value(1027, {Array({S("A1..A2")})});
    EXPECT_EQ(WqIntFromArray(st, 2), c.single) << c.underline;
    EXPECT_EQ(WqIntFromArray(st, 3), c.dbl) << c.underline;
    WqFreeData(st);
  }
  // A2 keeps underline 2 from the last round of the loop while A1 gets 1, so both the single and
  // the double state are mixed.
  ASSERT_EQ(Run(1293, {S("A1"), Array({0, Array({0, 0, I(1)})})}), 0);
  st = Value(1027, {Array({S("A1..A2")})});
  EXPECT_EQ(WqIntFromArray(st, 2), 2);
  EXPECT_EQ(WqIntFromArray(st, 3), 2);
  WqFreeData(st);

  MoxData p0 = Value(1028, {Array({S("A1..A2"), I(0)})});
  MoxData p1 = Value(1028, {Array({S("A1..A2"), S("anything")})});
  // A text as the second element is accepted and answers as 0 does.
  EXPECT_EQ(Ints(p0), Ints(p1));
  WqFreeData(p0);
  WqFreeData(p1);
  MoxData error = 0;
  EXPECT_EQ(Run(1027, {Array({S("")})}, &error), 20576);
  WqFreeData(error);
}

TEST_F(RangeCommandTest, LastCellIsTheCellAnEntryReplaced) {
  Type("C4", "42");
  Bold("C4", 1);
  Type("C4", "9");  // the entry records the cell it replaces
  MoxData last = Value(1045, {});
  ASSERT_EQ(WqArraySize(last), 10);
  // C4 is column 2, row 3 and sheet 0, the sheet being element 9. The contents are the old 42, not
  // the 9 just typed.
  EXPECT_EQ(WqIntFromArray(last, 0), 2);
  EXPECT_EQ(WqIntFromArray(last, 1), 3);
  EXPECT_EQ(WqIntFromArray(last, 2), 200);
  // Only the first two characters are compared, so anything that follows the number is left open.
  EXPECT_EQ(std::string(WqStrPtrFromArray(last, 3)).substr(0, 2), "42");
  EXPECT_EQ(std::string(WqStrPtrFromArray(last, 4)).substr(0, 2), "42");
  EXPECT_EQ(WqIntFromArray(last, 5), 0);
  const std::string attrs = WqStrPtrFromArray(last, 6);
  EXPECT_EQ(attrs.front(), '(') << attrs;
  EXPECT_NE(attrs.find('B'), std::string::npos) << attrs;  // the bold of the record
  EXPECT_EQ(WqFloatFromArray(last, 8), 42.0);
  EXPECT_EQ(WqIntFromArray(last, 9), 0);
  WqFreeData(last);

  // The next entry goes to sheet B, so that sheet has to exist first.
  mkplate(ctx_, 1);
  Type("B:D7", "text");  // an empty cell: its place, and kind 0
  last = Value(1045, {});
  EXPECT_EQ(WqIntFromArray(last, 0), 3);
  EXPECT_EQ(WqIntFromArray(last, 1), 6);
  EXPECT_EQ(WqIntFromArray(last, 2), 0);
  EXPECT_EQ(WqIntFromArray(last, 9), 1);
  WqFreeData(last);
}

TEST_F(RangeCommandTest, DatesConvertBothWays) {
  MoxData d = Value(1046, {Array({I(36526), I(10)})});
  EXPECT_EQ(Texts(d), (std::vector<std::string>{"2000-01-01"}));
  WqFreeData(d);
  // Serials out of range give an empty text with status 0. 109940 lies 73414 days after 36526,
  // which makes it 2201-01-01.
  for (int serial : {109940, 0, -5}) {
    d = Value(1046, {Array({I(serial), I(10)})});
    EXPECT_EQ(Texts(d), (std::vector<std::string>{""})) << serial;
    WqFreeData(d);
  }
  d = Value(1047, {Array({S("1999-03-01 13:30")})});
  // 1999-03-01 is 306 days before 36526, hence 36220; the time of day is dropped, and 10 is the
  // same format number that 1046 takes.
  EXPECT_EQ(Ints(d), (std::vector<int>{36220, 10}));
  WqFreeData(d);
  d = Value(1047, {Array({S("no date")})});
  // An unreadable date is reported in the result as serial -1, not as a failed call.
  EXPECT_EQ(Ints(d), (std::vector<int>{-1, 0}));
  WqFreeData(d);
}

TEST_F(RangeCommandTest, VectorValuesListRangesInOrder) {
  Type("A1", "1");
  Type("B1", "text");
  Type("A2", "3");
  Type("C5", "4");
  // Each range is read row by row, so the order is A1, B1, A2, B2 and then C5, with a null holding
  // the place of a cell that gives no number.
  MoxData v = Value(1183, {Array({S("A1..B2,C5")})});
  ASSERT_EQ(WqArraySize(v), 5);
  EXPECT_EQ(WqFloatFromArray(v, 0), 1.0);
  EXPECT_EQ(WqArrayElement(v, 1), 0u);  // a text without the as-text flag
  EXPECT_EQ(WqFloatFromArray(v, 2), 3.0);
  EXPECT_EQ(WqArrayElement(v, 3), 0u);  // no cell
  EXPECT_EQ(WqFloatFromArray(v, 4), 4.0);
  WqFreeData(v);
  v = Value(1183, {Array({S("A1..B1"), I(1)})});
  // With the flag set the number comes back as text too.
  EXPECT_EQ(Texts(v), (std::vector<std::string>{"1", "text"}));
  WqFreeData(v);
  MoxData error = 0;
  EXPECT_EQ(Run(1183, {Array({S("A1,!!")})}, &error), 20576);
  // The error names only the entry that could not be read, not the whole list.
  EXPECT_EQ(ErrorArgument(error), "!!");
  WqFreeData(error);
}

TEST_F(RangeCommandTest, ChartLabelsSplitOffTheirRowAndColumn) {
  for (const char* label : {"B1", "C1", "A2", "A3", "A4"}) Type(label, "x");
  for (const char* number : {"B2", "C2", "B3", "C3", "B4", "C4"}) Type(number, "1");
  MoxData l = Value(1184, {Array({S("A1..C4"), I(0)})});
  // The data range comes first, then the labels above it, then those to its left; the empty corner
  // A1 belongs to none of them.
  EXPECT_EQ(Texts(l), (std::vector<std::string>{"A:B2..A:C4", "A:B1..A:C1", "A:A2..A:A4"}));
  WqFreeData(l);
  l = Value(1184, {Array({S("A1..C1"), I(0)})});
  // A single row leaves no data below it, so the element for the labels above is null.
  EXPECT_EQ(WqArrayElement(l, 1), 0u);
  WqFreeData(l);
}

TEST_F(RangeCommandTest, DeletingEmptyCellsTrimsToTheData) {
  Type("C10", "5");
  Type("A1", "1");
  // Formats out to Z100, default-formatted empties inside, and one empty
  // bold cell inside that stays.
  for (const SSCoord& at : {SSCoord{99, 25, 0}, SSCoord{1, 1, 0}})
    PutCell(ctx_, kPutCheckLimit, &at, 204, 0.0, 0, 0, 0);
  Bold("Z100", 1);
  Bold("B2", 1);
  // SSCoord takes the row first, unlike the arrays: {4, 1, 0} is B5 and {20, 0, 0} below is A21.
  const SSCoord inside{4, 1, 0};
  PutCell(ctx_, kPutCheckLimit, &inside, 204, 0.0, 0, 0, 0);
  const SSCoord below{20, 0, 0};
  PutCell(ctx_, kPutCheckLimit, &below, 204, 0.0, 0, 0, 0);
  ASSERT_NE(Cell("B5"), nullptr);
  ASSERT_NE(Cell("Z100"), nullptr);
  // The data ends at column C and row 10. Z100 and A21 lie outside and go, even the bold one; B5
  // lies inside but has no format of its own and goes too; B2 is inside and bold, so it stays.
  WqFreeData(Func(32));
  EXPECT_EQ(Cell("Z100"), nullptr);
  EXPECT_EQ(Cell("A21"), nullptr);
  EXPECT_EQ(Cell("B5"), nullptr);
  ASSERT_NE(Cell("B2"), nullptr);
  EXPECT_EQ(Cell("B2")->kind, 204);
  EXPECT_NE(Cell("C10"), nullptr);
  EXPECT_NE(Cell("A1"), nullptr);
}

TEST_F(RangeCommandTest, SheetStringsAndForeignNames) {
  char text[16] = "B";
  EXPECT_EQ(ssAddCellToSheetString(ctx_, text), 0);
  EXPECT_STREQ(text, "B:A1");
  // The text is changed in place. 0 says that a cell was added, and 1 that the text already had
  // one and was left as it was.
  EXPECT_EQ(ssAddCellToSheetString(ctx_, text), 1);
  EXPECT_STREQ(text, "B:A1");
  char name[16] = "sales", out[20] = "";
  // A nonzero return goes with a changed name, here put into capitals; the name below that already
  // has them returns 0.
  EXPECT_NE(AdjustRangeNameForForeignSS(ctx_, name, out, 15, 100), 0);
  EXPECT_STREQ(out, "SALES");
  char plain[16] = "SALES", same[20] = "";
  EXPECT_EQ(AdjustRangeNameForForeignSS(ctx_, plain, same, 15, 3), 0);
  MoxData error = 0;
  // Utility 36 wants its text inside an array. A bare text fails with status 1, and the
  // explanation arrives as the argument.
  EXPECT_EQ(FuncStatus(36, S("A1"), &error), 1);
  EXPECT_EQ(ErrorArgument(error), "Invalid cell string passed");
  WqFreeData(error);
}

// The edit line of the instance's window opened on C5 with the text typed
// and the whole text marked, as a drag marks it.
class FormulaReferenceTest : public RangeCommandTest {
 protected:
  // Returns null when there is no window or editing can't be turned on, so tests must check it
  // before using the record.
  SSEditLineRec* Open(const char* text) {
    if (ctx_->curWin == nullptr || EditOn(ctx_, 0) == 0) return nullptr;
    SSEditLineRec* r = EditLineOf(ctx_->curWin);
    // A windowless instance never lays its editors out: give them the
    // length a window's editors get.
    r->lengthLimit = ctx_->curWin->inCellEditor.lengthLimit = kEditTextMax;
    LoadEditLine(ctx_, r, text);
    // The end of the mark is the index of the last marked character: the 10 characters of
    // "=A1+B2..C3" give 0 to 9.
    SelectEditLineText(ctx_, r, 0, static_cast<int>(std::strlen(r->text)) - 1);
    return r;
  }
  std::string Cycle(SSEditLineRec* r) {
    WqFreeData(Value(1156, {}));
    return r->text;
  }
};

TEST_F(FormulaReferenceTest, FourCallsCycleTheMarkersOfEveryReference) {
  SSEditLineRec* r = Open("=A1+B2..C3");
  ASSERT_NE(r, nullptr) << "no window to edit in";
  // The cycle runs from relative to both parts fixed, then row only, then column only, and back to
  // relative.
  EXPECT_EQ(Cycle(r), "=$A$1+$B$2..$C$3");
  EXPECT_EQ(Cycle(r), "=A$1+B$2..C$3");
  EXPECT_EQ(Cycle(r), "=$A1+$B2..$C3");
  EXPECT_EQ(Cycle(r), "=A1+B2..C3");
  EXPECT_EQ(r->marked, 1);
  EXPECT_EQ(r->markStart, 0);
  // The mark follows the changing length of the text and ends on the same span it began with.
  EXPECT_EQ(r->markEnd, 9);
}

TEST_F(FormulaReferenceTest, TheFirstReferenceDecidesForTheOthers) {
  SSEditLineRec* r = Open("=$A1+B2");
  ASSERT_NE(r, nullptr);
  // $A1 is followed by the relative form, and B2 is given that form as well; stepping on its own
  // it would have become $B$2.
  EXPECT_EQ(Cycle(r), "=A1+B2");
}

TEST_F(FormulaReferenceTest, ALexerErrorLeavesTextAndSpan) {
  SSEditLineRec* r = Open("=A1+\"open");
  ASSERT_NE(r, nullptr);
  const std::string before = r->text;
  // The A1 before the unclosed string stays unchanged too, and the command still returns 0, which
  // Value() checks.
  EXPECT_EQ(Cycle(r), before);
  EXPECT_EQ(r->marked, 1);
  EXPECT_EQ(r->markEnd, static_cast<int>(before.size()) - 1);
}

}  // namespace
}  // namespace gridwork::testing
