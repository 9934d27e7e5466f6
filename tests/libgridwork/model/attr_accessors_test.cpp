// The attribute readers: inheritance from the sheet default, the four lookup
// forms, display alignment and the sheet-default readers.
#include "model/attr_accessors.h"

#include <gtest/gtest.h>

#include "attr_fixture.h"

namespace gridwork::testing {
namespace {

TEST_F(AttrTest, ACellWithoutItsOwnPartsReadsTheSheetDefault) {
  SetDocumentDefaults();
  // Attribute index 0 gives the cell no parts of its own, so each reader below has to fall back on
  // the defaults set in the line before.
  const uint32_t id = HeapCell(0);
  EXPECT_EQ(SS_GET_CELL_FSIZE(ctx(), id), 14);
  EXPECT_EQ(SS_GET_CELL_FACE(ctx(), id), 0);
  EXPECT_EQ(SS_GET_CELL_STYLE(ctx(), id), 16);
  EXPECT_EQ(SS_GET_CELL_PREC(ctx(), id), 15);
  EXPECT_EQ(SS_GET_CELL_COLOR(ctx(), id), 253);
  EXPECT_EQ(SS_GET_CELL_HALIGN(ctx(), id), 0);
  EXPECT_EQ(SS_GET_CELL_STYLE_INFO(ctx(), id)->style, 16);
  EXPECT_EQ(SS_GET_CELL_FONT_INFO(ctx(), id)->word, MakeFontWord(0, 14, 0, 0, 0));
}

TEST_F(AttrTest, AClearLocalFlagIgnoresTheRecordsOwnPart) {
  SetDocumentDefaults();
  // Face 3, size 30, with bold, italic and underline set: every part differs from the default, so
  // a reader that used this font would show it.
  const SSFontRec big{MakeFontWord(3, 30, 1, 1, 1)};
  const SSCellAttr r{SSFontDex(ctx(), &big), 0, 0, 1, 0};  // font named, not local
  const uint16_t dex = SSAttrDex(ctx(), &r);
  const SSCell c = Cell(dex);
  // The default's face 0 and size 14 come back, not 3 and 30: naming a font in the record has no
  // effect until the local flag is set.
  EXPECT_EQ(SS_GET_CELL_FACE_CP(ctx(), &c), 0);
  EXPECT_EQ(SS_GET_CELL_FSIZE_CP(ctx(), &c), 14);
  EXPECT_EQ(SS_GET_CELL_BOLD_CP(ctx(), &c), 0);
  EXPECT_EQ(SS_CELL_HAS_LOCAL_FONT(ctx(), &c), 0);
}

TEST_F(AttrTest, TheFourFormsAgree) {
  SSCell c = Cell(0);
  ssSetCellFont(ctx(), &c, MakeFontWord(2, 11, 2, 1, 3));
  ssSetCellAlign(ctx(), &c, 3, 2, 1);
  ssSetCellVisib(ctx(), &c, 2);
  ssSetCellProt(ctx(), &c, 1);
  // Made after the setters because they change the attribute index in c; taken earlier, the heap
  // cell would carry an index without these settings.
  const uint32_t id = HeapCell(c.attr);
  struct Item {
    const char* name;
    // One value read by cell id, by cell record and by attribute index. The expected values are
    // the arguments given to the setters above, in the order face, size, bold, italic, underline
    // and then horizontal, vertical, wrap.
    int byId, byRecord, byIndex;
    int expected;
  };
  const Item items[] = {
      {"face", SS_GET_CELL_FACE(ctx(), id), SS_GET_CELL_FACE_CP(ctx(), &c),
       SS_GET_FACE_DEX(ctx(), c.attr), 2},
      {"size", SS_GET_CELL_FSIZE(ctx(), id), SS_GET_CELL_FSIZE_CP(ctx(), &c),
       SS_GET_FSIZE_DEX(ctx(), c.attr), 11},
      {"bold", SS_GET_CELL_BOLD(ctx(), id), SS_GET_CELL_BOLD_CP(ctx(), &c),
       SS_GET_BOLD_DEX(ctx(), c.attr), 2},
      {"italic", SS_GET_CELL_ITALIC(ctx(), id), SS_GET_CELL_ITALIC_CP(ctx(), &c),
       SS_GET_ITALIC_DEX(ctx(), c.attr), 1},
      {"underline", SS_GET_CELL_ULINE(ctx(), id), SS_GET_CELL_ULINE_CP(ctx(), &c),
       SS_GET_ULINE_DEX(ctx(), c.attr), 3},
      {"halign", SS_GET_CELL_HALIGN(ctx(), id), SS_GET_CELL_HALIGN_CP(ctx(), &c),
       SS_GET_HALIGN_DEX(ctx(), c.attr), 3},
      {"valign", SS_GET_CELL_VALIGN(ctx(), id), SS_GET_CELL_VALIGN_CP(ctx(), &c),
       SS_GET_VALIGN_DEX(ctx(), c.attr), 2},
      {"wrap", SS_GET_CELL_WRAP_TEXT(ctx(), id), SS_GET_CELL_WRAP_TEXT_CP(ctx(), &c),
       SS_GET_WRAP_TEXT_DEX(ctx(), c.attr), 1},
      {"visibility", SS_GET_CELL_VISIB(ctx(), id), SS_GET_CELL_VISIB_CP(ctx(), &c),
       SS_GET_VISIB_DEX(ctx(), c.attr), 2},
      {"protection", SS_GET_CELL_PROT(ctx(), id), SS_GET_CELL_PROT_CP(ctx(), &c),
       SS_GET_PROT_DEX(ctx(), c.attr), 1},
  };
  for (const Item& i : items) {
    EXPECT_EQ(i.byId, i.expected) << i.name;
    EXPECT_EQ(i.byRecord, i.expected) << i.name;
    EXPECT_EQ(i.byIndex, i.expected) << i.name;
  }
  EXPECT_EQ(SS_CELL_HAS_LOCAL_ALIGN(ctx(), &c), 1);
  // No setter above touched the colour, so its local flag stays clear while alignment has one.
  EXPECT_EQ(SS_CELL_HAS_LOCAL_COLOR(ctx(), &c), 0);
}

TEST_F(AttrTest, DisplayAlignmentOfGeneralCellsFollowsTheirKind) {
  const SSCell text = Cell(0, 201);
  const SSCell textFormula = Cell(0, 101);
  const SSCell number = Cell(0, 200);
  // With general alignment, 0, the kind of the cell decides: 201 and 101, text and a text formula,
  // show as 1, and the number 200 as 2.
  EXPECT_EQ(SS_GET_CELL_DISP_HALIGN_CP(ctx(), &text), 1);
  EXPECT_EQ(SS_GET_CELL_DISP_HALIGN_CP(ctx(), &textFormula), 1);
  EXPECT_EQ(SS_GET_CELL_DISP_HALIGN_CP(ctx(), &number), 2);
  SSCell centred = Cell(0, 201);
  ssSetCellAlign(ctx(), &centred, 3, 0, 0);
  // An alignment of the cell's own wins over its kind: this text cell shows 3 and not 1.
  EXPECT_EQ(SS_GET_CELL_DISP_HALIGN_CP(ctx(), &centred), 3);
}

TEST_F(AttrTest, ShadesAndBorderIndexesResolveThroughTheBorderRecord) {
  SSCell c = Cell(0);
  ssSetCellShadeParts(ctx(), &c, 1, 2, 3);
  const SSBorderRec* b = SS_GET_CELL_BORDERS_CP(ctx(), &c);
  // The shades are not copied out: the pointer leads 16 bytes into the border record itself.
  EXPECT_EQ(SS_GET_CELL_SHADES_CP(ctx(), &c), reinterpret_cast<const uint8_t*>(b) + 16);
  EXPECT_EQ(SS_GET_CELL_BORDER_INFO_CP(ctx(), &c), b);
  const uint32_t id = HeapCell(c.attr);
  EXPECT_EQ(SS_GET_CELL_BRDR_DEX_CID(ctx(), id), SS_GET_CELL_BRDR_DEX(ctx(), c.attr));
  // The shades gave the cell a border record of its own at index 1, while a cell with no settings
  // stays at index 0.
  EXPECT_EQ(getBorderDex(ctx(), id), 1);
  const uint32_t plain = HeapCell(0);
  EXPECT_EQ(getBorderDex(ctx(), plain), 0);
}

TEST_F(AttrTest, SheetDefaultReadersIgnoreItsLocalFlags) {
  SetDocumentDefaults();
  EXPECT_EQ(SS_GET_DEF_FSIZE(ctx()), 14);
  EXPECT_EQ(SS_GET_DEF_NUM_STYLE(ctx()), 16);
  EXPECT_EQ(SS_GET_DEF_NUM_PREC(ctx()), 15);
  // Style and precision share one word, the style in the low byte and the precision in the next:
  // 16 + 15 * 256 = 3856.
  EXPECT_EQ(SS_GET_DEF_NUM_STYLE_INFO(ctx()), 16u | 15u << 8);
  EXPECT_EQ(SS_GET_DEF_COLOR(ctx()), 253);
  EXPECT_EQ(SS_GET_DEF_FG_COLOR(ctx()), 253);
  EXPECT_EQ(SS_GET_DEF_BG_COLOR(ctx()), 254);

  // Colour bits without the local colour flag are still the default's colour.
  pools().attrs.index[1]->bits =
      (pools().attrs.index[1]->bits & ~attrbit::kLocalColor & ~0xFFu) | 42;
  // For a cell a clear flag means its colour is passed over in favour of the default. The default
  // has nothing to fall back on, so its own bits are read whatever the flag says.
  EXPECT_EQ(SS_GET_DEF_COLOR(ctx()), 42);
}

}  // namespace
}  // namespace gridwork::testing
