// User formats X and Y through registered macro functions, macro style
// arrays on cells, and merging style arrays.
#include "display/formats/user_formats.h"

#include <gtest/gtest.h>

#include <string>

#include "display_fixture.h"
#include "formula/style_arrays.h"
#include "host/interpreter.h"
#include "model/attr_accessors.h"
#include "model/formats/number_format.h"
#include "model/formats/typeface_table.h"

namespace gridwork::testing {
namespace {

// What the last user-format call was given.
std::string gDescription;
// The lambdas registered in SetUp capture nothing, so what a call received reaches the tests
// through these globals, which keep their values until the next call.
double gValue = 0;

// Answers "<value> units" and, for Y, asks for bold red text as well.
MoxData UserFormat(int32_t count, const MoxData* args, bool restyle) {
  if (count != 2) return 0;
  gDescription.clear();
  for (int i = 0; i < WqArraySize(args[0]); ++i)
    gDescription += std::string(WqStrPtrFromArray(args[0], i)) + "|";
  gValue = WqFloatFromDataPtr(args[1]);
  // The cast drops the fraction, so 12.75 becomes "12 units" while gValue keeps the full number.
  const std::string text = std::to_string(static_cast<int>(gValue)) + " units";
  if (!restyle) return WqMakeStrData(-1, text.c_str());
  MoxData style = WqAddIntToArray(0, 0, 1);
  style = WqAddStrToArray(style, 4, "red");
  // A restyling answer is an array with the text at index 0 and the nested style array at index 1;
  // a plain answer is just the string.
  MoxData result = WqAddStrToArray(0, 0, text.c_str());
  return WqWriteArray(result, 1, style);
}

class UserFormatTest : public DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    MoxRegisterFunction("ss_user_format_x",
                        [](int32_t n, const MoxData* a) { return UserFormat(n, a, false); });
    MoxRegisterFunction("ss_user_format_y",
                        [](int32_t n, const MoxData* a) { return UserFormat(n, a, true); });
  }
  void TearDown() override {
    // Registration is by name and takes no context, so the functions are removed here to keep them
    // from reaching later tests.
    MoxRegisterFunction("ss_user_format_x", nullptr);
    MoxRegisterFunction("ss_user_format_y", nullptr);
    DisplayTest::TearDown();
  }
};

TEST_F(UserFormatTest, StyleXShowsTheMacrosText) {
  const uint32_t id = PutNumber(0, 0, 0, 12.75);
  Style(id, numstyle::kUserX, 3);
  EXPECT_EQ(Text(id), "12 units");
  EXPECT_EQ(gValue, 12.75);
  // Positions match those of style arrays: face at 3, colour at 4, size at 5. The last element is
  // the precision given to Style, and the loop leaves a bar after every element.
  EXPECT_EQ(gDescription, "0|0|0|Helvetica|WorkArea Foreground|14|0|user_format_x|3|");
  EXPECT_EQ(WqSSFuncCallCounter(task_), 0);
}

TEST_F(UserFormatTest, StyleYMayRestyleTheCell) {
  const uint32_t id = PutNumber(0, 0, 0, 3);
  Style(id, numstyle::kUserY, 0);
  EXPECT_EQ(Text(id), "3 units");
  // The cell is restyled as a side effect of producing its text, so these reads must follow the
  // Text call.
  EXPECT_EQ(SS_GET_CELL_BOLD(ctx(), id), 1);
  EXPECT_EQ(SS_GET_CELL_COLOR(ctx(), id), 6);
}

TEST_F(UserFormatTest, WithoutTheMacroTheNumberIsGeneral) {
  MoxRegisterFunction("ss_user_format_x", nullptr);
  const uint32_t id = PutNumber(0, 0, 0, 2.5);
  Style(id, numstyle::kUserX, 15);
  EXPECT_EQ(Text(id), "2.5 ");
  char out[kDspTextSize];
  EXPECT_EQ(getXYStr(ctx(), 2.5, 15, out, id, numstyle::kUserX), 0);
  // The buffer starts uninitialised, so the empty string is written by the failing call itself.
  EXPECT_STREQ(out, "");
}

TEST_F(UserFormatTest, StyleArraysChangeOnlyWhatTheyName) {
  const uint32_t id = PutNumber(0, 0, 0, 1);
  // Elements may be added in any order, since the index alone decides which attribute is meant.
  MoxData style = WqMakeArray(0);
  style = WqAddIntToArray(style, 2, 2);
  style = WqAddStrToArray(style, 3, "Times");
  style = WqAddIntToArray(style, 5, 18);
  style = WqAddIntToArray(style, 6, 3);
  style = WqAddStrToArray(style, 4, "No such colour");
  style = WqAddIntToArray(style, 10, 4);
  style = WqAddStrToArray(style, 11, "Blue");
  style = WqAddStrToArray(style, 12, "WorkArea Background");
  EXPECT_EQ(SetCellPAttrsFromStyleFormat(ctx(), id, style, 0), 1);
  EXPECT_EQ(SS_GET_CELL_ULINE(ctx(), id), 2);
  EXPECT_EQ(SSGetFontNameFromIndex(ctx(), &g()->faceTable, SS_GET_CELL_FACE(ctx(), id)),
            std::string("Times"));
  EXPECT_EQ(SS_GET_CELL_FSIZE(ctx(), id), 18);
  EXPECT_EQ(SS_GET_CELL_HALIGN(ctx(), id), 3);
  EXPECT_EQ(SS_GET_CELL_COLOR(ctx(), id), 253);  // unknown names leave it
  const uint8_t* shades = SS_GET_CELL_SHADES(ctx(), id);
  // The stored pattern is one higher than the number given at index 10: 4 becomes 5.
  EXPECT_EQ(shades[0], 5);
  EXPECT_EQ(shades[1], 16);
  EXPECT_EQ(shades[2], 254);
  // The same array again changes nothing.
  EXPECT_EQ(SetCellPAttrsFromStyleFormat(ctx(), id, style, 0), 0);
  // Neither call consumed the array, so the test still has to free it.
  WqFreeData(style);
}

TEST_F(UserFormatTest, MergingStyleArrays) {
  EXPECT_EQ(SSAddStyles(ctx(), 0, 0), 0u);
  MoxData a = WqAddIntToArray(0, 0, 1);
  a = WqAddIntToArray(a, 5, 10);
  MoxData b = WqAddIntToArray(0, 5, 12);
  b = WqAddIntToArray(b, 7, 4);
  MoxData merged = SSAddStyles(ctx(), a, b);
  // The result reaches to the highest index of either array: 7 in b makes 8 elements. Where both
  // name an index, the second wins, so 12 replaces 10 at index 5. Index 3, named by neither, stays
  // 0.
  ASSERT_EQ(WqArraySize(merged), 8);
  EXPECT_EQ(WqIntFromArray(merged, 0), 1);
  EXPECT_EQ(WqIntFromArray(merged, 5), 12);
  EXPECT_EQ(WqIntFromArray(merged, 7), 4);
  EXPECT_EQ(WqArrayElement(merged, 3), 0u);
  MoxData copy = SSAddStyles(ctx(), 0, a);
  // With one side missing the result is still a new array, which is why a and copy are both freed
  // below.
  EXPECT_NE(copy, a);
  EXPECT_EQ(WqIntFromArray(copy, 5), 10);
  for (MoxData v : {a, b, merged, copy}) WqFreeData(v);
}

}  // namespace
}  // namespace gridwork::testing
