// Go-to commands from macros in a live sheet window: to a name on another
// sheet (which becomes the selection) and to a cell, to labels, marks and
// special cells with their refusals, and to the end of the document or of
// the sheet.
#include "macro_window_fixture.h"
// The fixture comes first: it brings gtest in before any X11 header.

#include <fstream>
#include <sstream>
#include <string>

#include "model/selection_marks.h"
#include "model/window_record.h"

namespace gridwork {
namespace {

class MacroGotoTest : public testing::MacroWindowTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(MacroWindowTest::SetUp());
    // The budget with a long label in D5, a second sheet and a name on it.
    std::ifstream in(std::string(GW_SOURCE_DIR) + "/examples/budget.ms");
    std::stringstream text;
    text << in.rdbuf();
    std::string doc = text.str();
    const std::string extra =
        "('||) A!D5: abcdefghijklmnopqrstuvwxyz012345XXXX\n"
        "(DN||) B!A1: 1\n"
        "Named Range, Name: .far. Coordinate: B:C5..B:D6\n";
    doc.insert(doc.find("*END SPREADSHEETS"), extra);
    ASSERT_NO_FATAL_FAILURE(Open(Write("goto.ms", doc)));
  }
  SSCoord Cursor() {
    SSCoord c{};
    InTask(run_, [&](SSContext* ctx) { c = ctx->curWin->currentCell; });
    return c;
  }
  int Marks() {
    int n = 0;
    InTask(run_, [&](SSContext* ctx) { n = InfoMarks(ctx, 1); });
    return n;
  }
  // The status and the error's [text, argument] of a call.
  int32_t Refused(int32_t code, std::initializer_list<MoxData> args, std::string* text,
                  std::string* arg = nullptr) {
    MoxData error = 0;
    const int32_t status = Call(code, args, &error);
    if (status != 0 && error != 0) {
      if (text) *text = WqStrFromArray(error, 0);
      if (arg) *arg = WqStrFromArray(error, 1);
    }
    WqFreeData(error);
    return status;
  }
};

bool At(const SSCoord& c, int32_t row, int16_t column, int16_t sheet) {
  return c.row == row && c.column == column && c.sheet == sheet;
}

TEST_F(MacroGotoTest, ANameOnAnotherSheetIsShownAndSelectedACellOnlyMoves) {
  ASSERT_EQ(Call(1126, {Texts({"far"})}), 0);
  EXPECT_TRUE(At(Cursor(), 4, 2, 1));
  InTask(run_, [](SSContext* ctx) {
    EXPECT_EQ(ctx->curWin->sheetShown, 1);
    SSRange r{};
    ASSERT_EQ(InfoMarks(ctx, 1), 1);
    ASSERT_EQ(GetMark(ctx, 0, 0, &r), 0);
    EXPECT_EQ(r.firstRow, 4);
    EXPECT_EQ(r.lastRow, 5);
    EXPECT_EQ(r.firstColumn, 2);
    EXPECT_EQ(r.lastColumn, 3);
    EXPECT_EQ(r.firstSheet, 1);
  });
  ASSERT_EQ(Call(1126, {Texts({"D4"})}), 0);
  EXPECT_TRUE(At(Cursor(), 3, 3, 1));
  EXPECT_EQ(Marks(), 1);
  std::string text, arg;
  EXPECT_EQ(Refused(1126, {Texts({"%%"})}, &text, &arg) != 0, true);
  EXPECT_EQ(arg, "%%");
  // The end of this sheet: its one cell.
  ASSERT_EQ(Call(1134, {WqMakeIntData(1)}), 0);
  EXPECT_TRUE(At(Cursor(), 0, 0, 1));
}

TEST_F(MacroGotoTest, LabelsMarksAndSpecialCells) {
  ASSERT_EQ(Call(1127, {Texts({"pen"})}), 0);
  EXPECT_TRUE(At(Cursor(), 2, 0, 0));
  // Forty characters are searched by their first 32.
  ASSERT_EQ(Call(1127, {Texts({"abcdefghijklmnopqrstuvwxyz012345YYYYYYYY"})}), 0);
  EXPECT_TRUE(At(Cursor(), 4, 3, 0));
  std::string text, arg;
  EXPECT_EQ(Refused(1127, {Texts({"no such words"})}, &text), 20501);
  EXPECT_EQ(text, "Cannot find \"no such words\"");
  // A text with a format's percent signs is shown as it is.
  EXPECT_EQ(Refused(1128, {Texts({"%s%d%n"})}, &text), 20501);
  EXPECT_EQ(text, "Cannot find \"%s%d%n\"");

  ASSERT_EQ(Call(1205, {Texts({"B2..C3"})}), 0);
  EXPECT_EQ(Refused(1129, {}, &text), 20590);
  EXPECT_EQ(Refused(1131, {Texts({})}, &text), 20500);  // index 0: no error cell
  MoxData four = WqMakeArray(0);
  four = WqAddIntToArray(four, 0, 4);
  EXPECT_EQ(Refused(1131, {four}, &text), 20500);  // no circular reference
  for (int bad : {6, -1}) {
    MoxData index = WqMakeArray(0);
    index = WqAddIntToArray(index, 0, bad);
    EXPECT_EQ(Refused(1132, {index}, &text, &arg), 4135) << bad;
    EXPECT_EQ(arg, std::to_string(bad));
  }
}

TEST_F(MacroGotoTest, HomeAndTheEndOfTheDocument) {
  ASSERT_EQ(Call(1134, {WqMakeIntData(0)}), 0);
  EXPECT_TRUE(At(Cursor(), 6, 3, 0));  // D7
  ASSERT_EQ(Call(1133, {}), 0);
  EXPECT_TRUE(At(Cursor(), 0, 0, 0));
  InTask(run_,
         [](SSContext* ctx) { EXPECT_EQ(std::string(EditLineOf(ctx->curWin)->text), "Item"); });
}

}  // namespace
}  // namespace gridwork
