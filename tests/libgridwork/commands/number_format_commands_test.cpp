// Number formats in words, the currency and decimal convention, and the
// font, colour and custom-style queries, through the command entry.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "command_fixture.h"
#include "commands/format_commands.h"
#include "files/file_access.h"
#include "formula/compiler/vocabulary.h"
#include "host/default_fonts.h"
#include "model/doc_globals.h"
#include "model/font_faces.h"
#include "model/formats/colour_table.h"
#include "model/messages/macro_errors.h"
#include "model/preferences.h"
#include "model/sheet_locale.h"
#include "runtime/string_compare.h"
#include "shell/export_table.h"

namespace gridwork::testing {
namespace {

// Checks the commands that describe and change number formats, the currency and decimal settings,
// fonts, colours and custom styles. I, S and Array build the arguments. Query runs a command that
// is expected to succeed, frees its arguments and leaves the result for the test to free, while
// SetCurrency does this for 1138 and returns only the status. Within a test the context carries
// over, so a setting made by one call is what the next one reads, and Redrawn is called between
// steps to drop an earlier redraw mark.
MoxData I(int32_t v) { return WqMakeIntData(v); }
MoxData S(const char* s) { return WqMakeStrData(-1, s); }
// The items become part of the array, so freeing the array is enough. A 0 leaves its place empty:
// Array({0, I(1)}) carries a value only in element 1.
MoxData Array(std::initializer_list<MoxData> values) {
  MoxData a = WqMakeArray(static_cast<int32_t>(values.size()));
  int i = 0;
  for (MoxData v : values) a = WqWriteArray(a, i++, v);
  return a;
}

std::vector<std::string> Texts(MoxData a) {
  std::vector<std::string> out;
  for (int32_t i = 0; i < WqArraySize(a); ++i) out.emplace_back(WqStrFromArray(a, i));
  return out;
}

class NumberFormatCommandTest : public CommandTest {
 protected:
  // A new document's colours, as the task's start gives them.
  void SetUp() override {
    CommandTest::SetUp();
    SSSetDefaultColors(ctx_, &ctx_->docGlobals->colorTable);
  }
  // A failing code is reported, but the test goes on with whatever the call left in the result.
  // ASSERT cannot be used here, because it needs a function that returns void.
  MoxData Query(int code, std::initializer_list<MoxData> args = {}) {
    MoxData out = 0;
    EXPECT_EQ(Call(code, args, &out), 0) << code;
    for (MoxData a : args) WqFreeData(a);
    return out;
  }
  int32_t SetCurrency(MoxData args) {
    const int32_t status = Call(1138, {args});
    WqFreeData(args);
    return status;
  }
  // Whether the last call asked for a redraw; clears the mark.
  bool Redrawn() {
    const bool wanted = TestFlag(ctx_, ctxflag::kDisplayWanted);
    SetFlag(ctx_, ctxflag::kDisplayWanted, false);
    return wanted;
  }
};

TEST_F(NumberFormatCommandTest, FormatDescriptionsByStyleAndPrecision) {
  struct Case {
    int style, precision;
    const char* name;
    const char* sub;  // null: none
  };
  // For dates and times the precision picks the pattern: style 8 gives dd.mm.yyyy with 13 and
  // mm/dd/yy with 7, and style 10 gives hh:mm with 3.
  const Case cases[] = {
      {8, 13, "Date", "dd.mm.yyyy"},     {8, 7, "Date", "mm/dd/yy"},
      {10, 7, "Time", "hh:mm:ss AM/PM"}, {10, 3, "Time", "hh:mm"},
      {6, 2, "General", nullptr},        {5, 2, "Currency", "Leading Symbol"},
      {4, 3, "Scientific", nullptr},     {-1, 0, "Unstyled", nullptr},
  };
  for (const Case& c : cases) {
    MoxData d = ssGetNumberFormatForBg(ctx_, c.style, c.precision);
    ASSERT_EQ(WqArraySize(d), 14);
    EXPECT_STREQ(WqStrPtrFromArray(d, 0), c.name) << c.style;
    if (c.sub != nullptr)
      EXPECT_STREQ(WqStrPtrFromArray(d, 1), c.sub) << c.style << "/" << c.precision;
    else
      EXPECT_EQ(WqArrayElement(d, 1), 0u) << c.style;
    WqFreeData(d);
  }
  // Bit 0 of currencyPos puts the symbol behind the number, so the same style 5 and precision 2
  // now read "Trailing Symbol".
  ctx_->locale->currencyPos |= 1;
  MoxData trailing = ssGetNumberFormatForBg(ctx_, 5, 2);
  EXPECT_STREQ(WqStrPtrFromArray(trailing, 1), "Trailing Symbol");
  WqFreeData(trailing);
}

TEST_F(NumberFormatCommandTest, TheDefaultFormatAndARangesFormat) {
  MoxData d = Query(1188);
  const std::string currency = ssLocaleCurrency(ctx_->locale);
  EXPECT_STREQ(WqStrPtrFromArray(d, 0), "Unstyled");
  EXPECT_EQ(WqArrayElement(d, 1), 0u);
  EXPECT_EQ(WqIntFromArray(d, 2), 1);
  EXPECT_EQ(WqIntFromArray(d, 3), 15);
  EXPECT_EQ(WqStrFromArray(d, 4), currency);
  EXPECT_EQ(WqStrFromArray(d, 5), currency);
  // Entry i of this list is element 6 + i of the description, so the words fill elements 6 to 11.
  const std::vector<std::string> words{"AM", "PM", TrueStr, FalseStr, ",", "."};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(WqStrFromArray(d, 6 + i), words[static_cast<size_t>(i)]);
  EXPECT_EQ(WqIntFromArray(d, 12), -1);
  EXPECT_EQ(WqIntFromArray(d, 13), -1);
  WqFreeData(d);

  Type("A1", "1");
  // The style and precision pair sits in element 2, with the two places before it left empty. 1219
  // then gives the 13 back as element 3 of the description.
  MoxData text = S("A1"), style = Array({0, 0, Array({I(8), I(13)})});
  ASSERT_EQ(Call(1293, {text, style}), 0);
  WqFreeData(text);
  WqFreeData(style);
  d = Query(1219, {Array({S("A1..A1")})});
  EXPECT_STREQ(WqStrPtrFromArray(d, 0), "Date");
  EXPECT_EQ(WqIntFromArray(d, 3), 13);
  EXPECT_STREQ(WqStrPtrFromArray(d, 1), "dd.mm.yyyy");
  WqFreeData(d);
  // Text that names no range, and a bare string in place of the array, both give null with status
  // 0, not an error.
  EXPECT_EQ(Query(1219, {Array({S("no range here")})}), 0u);
  EXPECT_EQ(Query(1219, {S("A1")}), 0u) << "not an array";
}

TEST_F(NumberFormatCommandTest, CurrencyTextAndDecimalComma) {
  // The nine letters are cut to six.
  ASSERT_EQ(SetCurrency(Array({S("ABCDEFGHI")})), 0);
  EXPECT_EQ(ssLocaleCurrency(ssDocLocale(ctx_)), "ABCDEF");
  MoxData got = Query(1206);
  EXPECT_STREQ(WqStrPtrFromArray(got, 0), "ABCDEF");
  WqFreeData(got);

  // Drops the mark the currency text may have left, so the next check sees only the decimal
  // change.
  Redrawn();
  // With the comma as decimal mark, arguments are separated by a semicolon. The semicolon is the
  // comment character under the decimal point, so that role has to pass to foreignComment.
  ASSERT_EQ(SetCurrency(Array({0, I(1)})), 0);
  EXPECT_EQ(ctx_->argSeparator, ';');
  EXPECT_EQ(ctx_->commentChar, foreignComment[0]);
  EXPECT_EQ(ctx_->numFormat.decimal, ',');
  EXPECT_TRUE(Redrawn());
  ASSERT_EQ(SetCurrency(Array({0, I(1)})), 0);
  EXPECT_FALSE(Redrawn()) << "nothing changed";
  ASSERT_EQ(SetCurrency(Array({0, I(0)})), 0);
  EXPECT_EQ(ctx_->argSeparator, ',');
  EXPECT_EQ(ctx_->commentChar, ';');

  ASSERT_EQ(ctx_->locale->currencyPos & 1, 0) << "the symbol leads";
  Redrawn();
  // The symbol already leads, so a 0 changes nothing and asks for no redraw. The 1.0 below does
  // change it, which also shows that a float is accepted as the switch.
  ASSERT_EQ(SetCurrency(Array({0, 0, I(0)})), 0);
  EXPECT_FALSE(Redrawn());
  ASSERT_EQ(SetCurrency(Array({0, 0, WqMakeFloatData(1.0)})), 0);
  EXPECT_TRUE(Redrawn());

  ASSERT_EQ(SetCurrency(Array({S("kr"), I(1), I(1)})), 0);
  got = Query(1206);
  EXPECT_STREQ(WqStrPtrFromArray(got, 0), "kr");
  // The switches were given as 1 but are read back as -1.
  EXPECT_EQ(WqIntFromArray(got, 1), -1);
  EXPECT_EQ(WqIntFromArray(got, 2), -1);
  WqFreeData(got);
}

TEST_F(NumberFormatCommandTest, FontsSizesColoursAndTypefaces) {
  MoxData sizes = Query(1105);
  std::vector<int> got;
  for (int32_t i = 0; i < WqArraySize(sizes); ++i) got.push_back(WqIntFromArray(sizes, i));
  EXPECT_EQ(got, (std::vector<int>{6, 8, 10, 12, 14, 18, 24, 36}));
  WqFreeData(sizes);

  // The typeface string is a global outside the context, so it is put back for later tests. Only
  // EXPECT checks stand in between, so a failed one does not skip the restore.
  const std::string savedFace = SSEditTypeFaceStr;
  SSEditTypeFaceStr.clear();
  MoxData face = Query(1258);
  EXPECT_STREQ(WqStrPtrFromDataPtr(face), WqDefaultSansSerifFont);
  WqFreeData(face);
  SSEditTypeFaceStr = "Courier";
  face = Query(1258);
  EXPECT_STREQ(WqStrPtrFromDataPtr(face), "Courier");
  WqFreeData(face);
  SSEditTypeFaceStr = savedFace;

  MoxData colours = Query(1065);
  ASSERT_EQ(WqArraySize(colours), ctx_->docGlobals->colorTable.count);
  const SSColorEntry& e = ctx_->docGlobals->colorTable.entries[2];
  const MoxData entry = WqArrayElement(colours, 2);
  EXPECT_STREQ(WqStrPtrFromArray(entry, 0), e.name);
  EXPECT_EQ(WqIntFromArray(entry, 4), e.k);
  WqFreeData(colours);

  MoxData def = Query(1032);
  EXPECT_STREQ(WqStrPtrFromArray(def, 0), ctx_->docGlobals->faceTable.names[0]);
  WqFreeData(def);

  using Names = MoxData (*)();
  // The function is looked up by name in the export table, which ends at the entry with a null
  // name. The cast must match the function's real form: no arguments, one MoxData returned.
  Names rev2 = nullptr;
  for (WqShlibFunc* f = SSGetExportTable(); f->name != nullptr; ++f)
    if (std::strcmp(f->name, "SSMoxGetRev2Typefaces") == 0) rev2 = reinterpret_cast<Names>(f->func);
  ASSERT_NE(rev2, nullptr);
  MoxData names = rev2();
  EXPECT_EQ(Texts(names),
            (std::vector<std::string>{"Times", "Bookman", "New Century Schoolbook", "Zapf Chancery",
                                      "Palatino", "Courier", "Helvetica", "Helvetica Narrow",
                                      "Avant Garde", "Symbol", "Zapf Dingbats"}));
  WqFreeData(names);
}

TEST_F(NumberFormatCommandTest, CustomStylesAreReplacedWhole) {
  EXPECT_EQ(Query(1267, {I(29)}), 0u);
  // Selector 30 replaces the list and 29 reads it. The 4 is not text and is dropped, so two of the
  // three items remain.
  WqFreeData(Query(1267, {I(30), Array({S("first"), I(4), S("second")})}));
  MoxData styles = Query(1267, {I(29)});
  EXPECT_EQ(Texts(styles), (std::vector<std::string>{"first", "second"}));
  WqFreeData(styles);
  // An empty array is a valid list and clears the styles; a string is no list and is refused
  // below.
  WqFreeData(Query(1267, {I(30), Array({})}));
  EXPECT_EQ(Query(1267, {I(29)}), 0u);
  EXPECT_EQ(ctx_->docGlobals->customStyles.count, 0);
  MoxData number = I(30), text = S("not a list");
  // Call is used directly because Query expects status 0, so the arguments are freed by hand.
  EXPECT_EQ(Call(1267, {number, text}), kMsgMacroFailed);
  WqFreeData(number);
  WqFreeData(text);
}

}  // namespace
}  // namespace gridwork::testing
