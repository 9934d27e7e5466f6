// The cell format commands through the command entry: the attribute
// information read and applied, number styles and their precisions, faces,
// borders and shading with the outline, the zero-value switch across
// documents, and undo of one attribute change.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "command_fixture.h"
#include "commands/attr_change_set.h"
#include "display/formats/display_text.h"
#include "model/attr_accessors.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/font_faces.h"
#include "model/formats/colour_table.h"
#include "model/messages/macro_errors.h"
#include "model/preferences.h"
#include "model/undo/undo_journal.h"
#include "shell/context_init.h"

namespace gridwork::testing {
namespace {

// The information array of 1293 and 1292 has nine elements. The tests use 0 for borders, 1 for
// character attributes, 2 for number style and precision, 3 for the colour, 4 for horizontal
// alignment, 6 for wrap, 7 for protection and 8 for visibility. The character array holds bold,
// italic, underline, face and size in that order. When setting, a null or missing element leaves
// that attribute as it is.
constexpr int kSetAttrs = 1293, kGetAttrs = 1292, kGetBorders = 1040;

// An array of the values (0 stays a null element); the array takes them.
MoxData Array(std::initializer_list<MoxData> values) {
  // The array is made at its full size and filled by index, so positions hold even after nulls.
  // Array({0, Array({I(1)})}) has no borders in element 0 and bold on in element 1.
  MoxData a = WqMakeArray(static_cast<int32_t>(values.size()));
  int i = 0;
  for (MoxData v : values) a = WqWriteArray(a, i++, v);
  return a;
}
MoxData I(int32_t v) { return WqMakeIntData(v); }
MoxData S(const char* s) { return WqMakeStrData(-1, s); }

class FormatCommandTest : public CommandTest {
 protected:
  // A new document's colours, as the task's start gives them.
  void SetUp() override {
    // The base SetUp has to run first because the next line uses ctx_. The tests give and read
    // colours by name, and those names are looked up in this table.
    CommandTest::SetUp();
    SSSetDefaultColors(ctx_, &ctx_->docGlobals->colorTable);
  }
  // The arguments are column first, but SSCoord takes the row first. Number(1, 4, 1) puts 1 into
  // B5.
  uint32_t Number(int column, int32_t row, double value) {
    const SSCoord at{row, static_cast<int16_t>(column), 0};
    return PutCell(ctx_, kPutCheckLimit, &at, 200, value, 0, 0, 0);
  }
  // Gives null where no cell is stored. The tests look the cell up again after each command
  // instead of holding on to the pointer.
  const SSCell* Cell(int column, int32_t row) {
    const uint32_t id = GetCell(ctx_, column, row, 0);
    return id != 0 ? CellPtr(ctx_, id) : nullptr;
  }
  // Takes over info and frees it with everything nested in it, so an array passed here cannot be
  // used again. The status is returned unchecked because some tests expect a refusal.
  int32_t Set(const char* range, MoxData info) {
    MoxData text = S(range);
    const int32_t status = Call(kSetAttrs, {text, info});
    WqFreeData(text);
    WqFreeData(info);
    return status;
  }
  // Frees extra as well, while the caller frees the answer. An extra of 0 passes a null second
  // argument.
  MoxData Get(int code, const char* range, MoxData extra = 0) {
    MoxData text = S(range), out = 0;
    EXPECT_EQ(Call(code, {text, extra}, &out), 0) << code << " " << range;
    WqFreeData(text);
    WqFreeData(extra);
    return out;
  }
  // [kind, colour] of a border array's element, "" without a colour.
  static std::string Line(MoxData borders, int element) {
    // The elements used by the tests are 0 for the outline, 1 for the top, 3 for the left, 4 for
    // the right and 5 for the shade. A line of kind 1 in the foreground colour becomes "1,WorkArea
    // Foreground". The pieces read here still belong to the border array and are not freed.
    const MoxData line = WqArrayElement(borders, element);
    std::string text = std::to_string(WqIntFromArray(line, 0));
    if (WqArrayElement(line, 1) != 0) text += std::string(",") + WqStrPtrFromArray(line, 1);
    return text;
  }
};

TEST_F(FormatCommandTest, NoCodeOfTheFormatCommandsIsAnInvalidCode) {
  // Gives A1 a stored cell for the commands that name it.
  Number(0, 0, 1);
  struct Case {
    int code;
    std::initializer_list<MoxData> args;
  };
  const Case cases[] = {
      {1040, {S("A1")}},
      {1039, {S("A1"), I(0)}},
      {1292, {S("A1"), I(1)}},
      {1293, {S("A1"), Array({0, Array({I(1)})})}},
      {1116, {Array({I(0)})}},
      {1073, {Array({I(1)})}},
      {1103, {}},
      {1169, {}},
      {1170, {}},
      {1171, {}},
      {1032, {}},
      {1065, {}},
      {1105, {}},
      {1135, {}},
      {1138, {Array({0, 0, I(0)})}},
      {1188, {}},
      {1206, {}},
      {1219, {Array({S("A1")})}},
      {1258, {}},
      {1267, {I(29)}},
      {1267, {I(30), Array({})}},
  };
  for (const Case& c : cases) {
    MoxData out = 0;
    const int32_t status = Call(c.code, c.args, &out);
    // These four codes are still recognised, but answer with a text of their own instead of the
    // one for an unknown code.
    const bool retired = c.code == 1103 || (c.code >= 1169 && c.code <= 1171);
    if (retired) {
      EXPECT_EQ(status, kMsgMacroFailed) << c.code;
      EXPECT_EQ(ErrorText(out), "Macro not supported") << c.code;
    } else {
      // The output holds an error only when the status is not 0, so its text is read only then.
      EXPECT_EQ(status, 0) << c.code << " " << (status != 0 ? ErrorText(out) : "");
    }
    WqFreeData(out);
    // The arguments were made once with the table, and each case is run once, so they are freed
    // right after their call.
    for (MoxData a : c.args) WqFreeData(a);
  }
}

TEST_F(FormatCommandTest, StylesAndPrecisionsFollowTheStylesRules) {
  // Without custom styles the number 42 names no style, which the last case relies on when it
  // expects style 2 with precision 2.
  ASSERT_EQ(ctx_->docGlobals->customStyles.count, 0);
  struct Case {
    std::initializer_list<int> given;
    int style, precision;
  };
  const Case cases[] = {
      {{8, 20}, 8, 1},  {{3, 12}, 3, 15}, {{99}, 2, 15},   {{14, 0}, 2, 2}, {{10, 3}, 10, 3},
      {{10, 4}, 10, 0}, {{1, 5}, 1, 0},   {{3, -1}, 3, 4}, {{42, 3}, 2, 2},
  };
  for (const Case& c : cases) {
    Number(0, 0, 5);
    // Every case starts from style 3 with precision 4. The 4 expected for {3, -1} is this
    // precision, kept because -1 gives none.
    ASSERT_EQ(Set("A1", Array({0, 0, Array({I(3), I(4)})})), 0);
    MoxData style = WqMakeArray(0);
    int i = 0;
    for (int v : c.given) style = WqAddIntToArray(style, i++, v);
    // A precision the style does not take is replaced by one that depends on the style: {10, 3}
    // keeps its 3, while {10, 4} ends at 0 and {3, 12} at 15.
    ASSERT_EQ(Set("A1", Array({0, 0, style})), 0);
    EXPECT_EQ(SS_GET_CELL_STYLE_CP(ctx_, Cell(0, 0)), c.style) << *c.given.begin();
    EXPECT_EQ(SS_GET_CELL_PREC_CP(ctx_, Cell(0, 0)), c.precision) << *c.given.begin();
  }
  const uint16_t before = Cell(0, 0)->attr;
  ASSERT_EQ(Set("A1", Array({0, 0, Array({I(255)})})), 0);
  EXPECT_EQ(Cell(0, 0)->attr, before) << "[255] changes nothing";
}

TEST_F(FormatCommandTest, CellsThatDifferOnlyInBoldShareTheirOtherCharacterAttributes) {
  Number(0, 0, 1);
  Number(0, 1, 2);
  ASSERT_EQ(Set("A1..A2", Array({0, Array({I(0), I(1), I(2), S("Courier"), I(18)})})), 0);
  // Only A1 turns bold, so the two cells now differ in that one attribute and agree in the other
  // four.
  ASSERT_EQ(Set("A1", Array({0, Array({I(1)})})), 0);
  MoxData info = Get(kGetAttrs, "A1..A2");
  ASSERT_EQ(WqArraySize(info), 9);
  EXPECT_EQ(WqArrayElement(info, 0), 0u) << "no borders asked for";
  const MoxData chars = WqArrayElement(info, 1);
  // The element itself is null here. An integer 0 would instead say that both cells are not bold.
  EXPECT_EQ(WqArrayElement(chars, 0), 0u) << "bold differs";
  EXPECT_EQ(WqIntFromArray(chars, 1), 1);
  EXPECT_EQ(WqIntFromArray(chars, 2), 2);
  EXPECT_STREQ(WqStrPtrFromArray(chars, 3), "Courier");
  EXPECT_EQ(WqIntFromArray(chars, 4), 18);
  WqFreeData(info);

  // Borders only for an integer flag; a text leaves element 0 out.
  info = Get(kGetAttrs, "A1..A2", I(1));
  EXPECT_TRUE(WqIsArray(WqArrayElement(info, 0)));
  WqFreeData(info);
  info = Get(kGetAttrs, "A1..A2", S("1"));
  EXPECT_EQ(WqArrayElement(info, 0), 0u);
  WqFreeData(info);
}

TEST_F(FormatCommandTest, BoldAloneAndAlignmentKeepTheRest) {
  Number(1, 1, 1);
  // Sets italic and underline without bold, and centres the cell with horizontal alignment 3.
  // Later steps check that these survive.
  ASSERT_EQ(Set("B2", Array({0, Array({I(0), I(1), I(1)}), 0, 0, I(3)})), 0);
  const int face = SS_GET_CELL_FACE_CP(ctx_, Cell(1, 1));
  const int size = SS_GET_CELL_FSIZE_CP(ctx_, Cell(1, 1));
  // The character array has a single element, so italic, underline, face and size are missing from
  // it and must stay.
  ASSERT_EQ(Set("B2", Array({0, Array({I(1)})})), 0);
  const SSCell* c = Cell(1, 1);
  EXPECT_EQ(SS_GET_CELL_BOLD_CP(ctx_, c), 1);
  EXPECT_EQ(SS_GET_CELL_ITALIC_CP(ctx_, c), 1);
  EXPECT_EQ(SS_GET_CELL_ULINE_CP(ctx_, c), 1);
  EXPECT_EQ(SS_GET_CELL_FACE_CP(ctx_, c), face);
  EXPECT_EQ(SS_GET_CELL_FSIZE_CP(ctx_, c), size);

  // Horizontal 5 is no alignment: the centring stays, the wrap is set.
  ASSERT_EQ(Set("B2", Array({0, 0, 0, 0, I(5), 0, I(1)})), 0);
  EXPECT_EQ(SS_GET_CELL_HALIGN_CP(ctx_, Cell(1, 1)), 3);
  EXPECT_EQ(SS_GET_CELL_WRAP_TEXT_CP(ctx_, Cell(1, 1)), 1);

  // A colour alone, protection and visibility.
  ASSERT_EQ(Set("B2", Array({0, 0, 0, S(kWorkAreaForeground), 0, 0, 0, I(1), I(1)})), 0);
  EXPECT_EQ(SS_GET_CELL_COLOR_CP(ctx_, Cell(1, 1)), kColorDefaultFg);
  EXPECT_EQ(SS_GET_CELL_PROT_CP(ctx_, Cell(1, 1)), 1);
  EXPECT_EQ(SS_GET_CELL_VISIB_CP(ctx_, Cell(1, 1)), 1);
}

TEST_F(FormatCommandTest, FacesComeFromTheTableOrAreAddedUntilItIsFull) {
  Number(0, 0, 1);
  SSFaceTable& faces = ctx_->docGlobals->faceTable;
  ASSERT_EQ(Set("A1", Array({0, Array({0, 0, 0, S("Courier")})})), 0);
  const int courier = SS_GET_CELL_FACE_CP(ctx_, Cell(0, 0));
  // The count is taken after Courier is known, so the second use of the same name must leave it
  // unchanged.
  const int count = faces.count;
  ASSERT_EQ(Set("A1", Array({0, Array({0, 0, 0, S("Courier")})})), 0);
  EXPECT_EQ(faces.count, count) << "a face is added once";
  EXPECT_EQ(SS_GET_CELL_FACE_CP(ctx_, Cell(0, 0)), courier);

  // Each added face is named after the count before it was added, so a face's name and index
  // agree.
  while (faces.count < kMaxFontFaces)
    ASSERT_GE(SSAddFontFace(ctx_, &faces, ("Face " + std::to_string(faces.count)).c_str()), 0);
  EXPECT_EQ(Set("A1", Array({0, Array({0, 0, 0, S("A New Face")})})), kMsgFaceTableFull);
  // This is refused with the same message as a full table, since a face at index 255 could not be
  // told apart from a request to keep the current face.
  EXPECT_EQ(Set("A1", Array({0, Array({0, 0, 0, S("Face 255")})})), kMsgFaceTableFull)
      << "index 255 is the keep value";
  EXPECT_EQ(Set("A1", Array({0, Array({0, 0, 0, S("Courier")})})), 0) << "known faces still apply";
}

TEST_F(FormatCommandTest, AnOutlineGoesOnTheOuterEdgesOnly) {
  // The inner block is read before the outline is set, to have its lines for comparison
  // afterwards.
  MoxData inner = Get(kGetBorders, "C3..E5");
  const std::string innerTop = Line(inner, 1), innerLeft = Line(inner, 3);
  MoxData outline = Array({I(1), S(kWorkAreaForeground)});
  // The outline is element 0 of the border array, which in turn is element 0 of the information.
  // Set frees all three levels.
  ASSERT_EQ(Set("B2..F6", Array({Array({outline})})), 0);

  MoxData top = Get(kGetBorders, "B2..F2");
  EXPECT_EQ(Line(top, 0), "-1");
  EXPECT_EQ(Line(top, 1), "1,WorkArea Foreground");
  // A -1 means that the cells of the range do not agree on this side. A side without a line in all
  // of them reads as 0.
  EXPECT_EQ(Line(top, 3), "-1") << "B2 has an outline on its left, C2 none";
  MoxData left = Get(kGetBorders, "B2..B6");
  EXPECT_EQ(Line(left, 3), "1,WorkArea Foreground");
  MoxData after = Get(kGetBorders, "C3..E5");
  // C3..E5 lies just inside the outlined edge, so its lines must be the ones read at the start.
  EXPECT_EQ(Line(after, 1), innerTop);
  EXPECT_EQ(Line(after, 3), innerLeft);
  EXPECT_EQ(Line(after, 0), "-1");
  for (MoxData a : {inner, top, left, after}) WqFreeData(a);

  // The set of borders is one undo step.
  ASSERT_EQ(ctx_->docGlobals->undoKind, static_cast<int>(SSUndoKind::kAttributes));
  ASSERT_EQ(Undo(ctx_), 1);
  MoxData undone = Get(kGetBorders, "B2..F2");
  // The top row had the same top line as the inner block before the outline, so innerTop also
  // serves as its old value.
  EXPECT_EQ(Line(undone, 1), innerTop);
  WqFreeData(undone);
}

TEST_F(FormatCommandTest, ShadesCountFromZeroWithNineteenForNoPattern) {
  Number(0, 0, 1);
  // A new array is built for each call because Set frees what it is given. The shade is element 5
  // of the borders and holds the pattern and two colours.
  auto setShade = [&](int pattern) {
    MoxData shade = Array({I(pattern), S(kWorkAreaForeground), S(kWorkAreaBackground)});
    return Set("A1", Array({Array({0, 0, 0, 0, 0, shade})}));
  };
  ASSERT_EQ(setShade(3), 0);
  // The cell stores the pattern one higher than the command counts it, so 3 is stored as 4 and
  // read back as 3. Pattern 19 is stored as 0 and reads back as 19.
  EXPECT_EQ(SS_GET_CELL_SHADES_CP(ctx_, Cell(0, 0))[0], 4);
  EXPECT_EQ(SS_GET_CELL_SHADES_CP(ctx_, Cell(0, 0))[1], kColorDefaultFg);
  EXPECT_EQ(SS_GET_CELL_SHADES_CP(ctx_, Cell(0, 0))[2], kColorDefaultBg);
  MoxData b = Get(kGetBorders, "A1");
  EXPECT_EQ(WqIntFromArray(WqArrayElement(b, 5), 0), 3);
  EXPECT_STREQ(WqStrPtrFromArray(WqArrayElement(b, 5), 2), kWorkAreaBackground);
  WqFreeData(b);
  ASSERT_EQ(setShade(19), 0);
  EXPECT_EQ(SS_GET_CELL_SHADES_CP(ctx_, Cell(0, 0))[0], 0);
  b = Get(kGetBorders, "A1");
  EXPECT_EQ(WqIntFromArray(WqArrayElement(b, 5), 0), 19);
  WqFreeData(b);

  // 1039 is kept as a code and changes nothing.
  const uint16_t before = Cell(0, 0)->attr;
  MoxData text = S("A1"), out = 0;
  EXPECT_EQ(Call(1039, {text, Array({Array({I(2)})})}, &out), 0);
  EXPECT_EQ(out, 0u);
  EXPECT_EQ(Cell(0, 0)->attr, before);
  WqFreeData(text);
}

TEST_F(FormatCommandTest, AColourOnlyLineKeepsTheLine) {
  Number(0, 0, 1);
  ASSERT_EQ(Set("A1", Array({Array({0, Array({I(3), S(kWorkAreaForeground)})})})), 0);
  const char* firstName = ctx_->docGlobals->colorTable.entries[1].name;
  // A line kind of -1 changes the colour and keeps the kind set before.
  ASSERT_EQ(Set("A1", Array({Array({0, Array({I(-1), S(firstName)})})})), 0);
  const uint8_t* top = SS_GET_CELL_BORDERS_CP(ctx_, Cell(0, 0))->sides;
  // The top side comes first in sides. Its first two bytes still hold kind 3, and the third holds
  // the colour's index, 1 because the name came from entries[1].
  EXPECT_EQ(top[0], 3);
  EXPECT_EQ(top[1], 3);
  EXPECT_EQ(top[2], 1);
}

TEST_F(FormatCommandTest, BadListsAreRefusedWithTheirText) {
  MoxData out = 0;
  MoxData text = S("not a range!");
  const int32_t status = Call(kGetBorders, {text}, &out);
  // The exact number is left open within this range, but the other two commands must then return
  // the same one for the same text.
  EXPECT_GE(status, 20575);
  EXPECT_LE(status, 20580);
  EXPECT_EQ(ErrorArgument(out), "not a range!");
  WqFreeData(out);
  EXPECT_EQ(Call(kSetAttrs, {text, Array({0, Array({I(1)})})}), status);
  EXPECT_EQ(Call(kGetAttrs, {text, I(1)}), status);
  WqFreeData(text);
}

TEST_F(FormatCommandTest, WholeColumnsTakeAColumnFormatAndTheirCells) {
  // B5 is the only cell entered, so column B is tested with a stored cell and column C without
  // one.
  Number(1, 4, 1);
  ASSERT_EQ(Set("B..C", Array({0, Array({I(1)})})), 0);
  EXPECT_EQ(SS_GET_CELL_BOLD_CP(ctx_, Cell(1, 4)), 1);
  // No cell was entered in these rows, so the bold found here can come only from the column's
  // format.
  MoxData info = Get(kGetAttrs, "C100..C200");
  EXPECT_EQ(WqIntFromArray(WqArrayElement(info, 1), 0), 1) << "the column format counts";
  WqFreeData(info);
}

TEST_F(FormatCommandTest, AnOutlineOnWholeColumnsGoesIntoTheirFormats) {
  Number(1, 4, 1);
  MoxData outline = Array({I(2), S(kWorkAreaForeground)});
  ASSERT_EQ(Set("B..D", Array({Array({outline})})), 0);
  // Far below the used area the column formats carry the sides.
  MoxData b = Get(kGetBorders, "B500..B500");
  EXPECT_EQ(Line(b, 3), "2,WorkArea Foreground");
  MoxData c = Get(kGetBorders, "C500..C500");
  // C lies between the outer columns, so its left side reads as 0. The outline goes only to the
  // left of B and the right of D.
  EXPECT_EQ(WqIntFromArray(WqArrayElement(c, 3), 0), 0) << "no line inside";
  MoxData d = Get(kGetBorders, "D500..D500");
  EXPECT_EQ(Line(d, 4), "2,WorkArea Foreground");
  // B5 is a stored cell with attributes of its own, so the line has to be set on it as well as on
  // the column.
  EXPECT_EQ(SS_GET_CELL_BORDERS_CP(ctx_, Cell(1, 4))->sides[8], 2) << "the cell's left side";
  for (MoxData a : {b, c, d}) WqFreeData(a);
}

TEST_F(FormatCommandTest, ZeroValuesBlankInEveryDocumentOfTheProcess) {
  // The switch belongs to the process and not to a document, so its value is put back for the
  // tests that follow.
  const int16_t saved = showZeroValues;
  SSContext* other = initSS(task_);
  const SSCoord a1{0, 0, 0};
  const uint32_t id = PutCell(other, kPutCheckLimit, &a1, 200, 0.0, 0, 0, 0);
  char text[kDspTextSize];
  ASSERT_EQ(Call(1073, {Array({I(1)})}), 0);
  // The command went through ctx_, but the text is made for a zero in the other document, which
  // shows that the switch reaches both.
  NewDspStr(other, id, CellPtr(other, id), -1, text, 1);
  EXPECT_STRNE(text, "");
  ASSERT_EQ(Call(1073, {Array({I(0)})}), 0);
  EXPECT_TRUE(TestFlag(ctx_, ctxflag::kDisplayWanted));
  NewDspStr(other, id, CellPtr(other, id), -1, text, 1);
  EXPECT_STREQ(text, "");
  // This document was made by the test itself, so the test has to free it.
  ssFreeSSXObj(other);
  showZeroValues = saved;

  const int16_t copied = SSUseCopiedAttrs;
  ASSERT_EQ(Call(1116, {Array({I(7)})}), 0);
  // Any nonzero value is stored as 1, as the 7 shows. This switch is process-wide too and is
  // restored below.
  EXPECT_EQ(SSUseCopiedAttrs, 1);
  ASSERT_EQ(Call(1116, {Array({I(0)})}), 0);
  EXPECT_EQ(SSUseCopiedAttrs, 0);
  SSUseCopiedAttrs = copied;
}

}  // namespace
}  // namespace gridwork::testing
