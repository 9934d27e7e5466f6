// The attribute pools: default records, hashing, interning, the setters, the
// merges, and the file writer's expansion and renumbering.
#include "model/attr_pool.h"

#include <gtest/gtest.h>

#include <cstring>

#include "attr_fixture.h"
#include "model/attr_accessors.h"
#include "model/fault_hook.h"
#include "model/formats/attr_desc.h"

namespace gridwork::testing {
namespace {

// Compares two records byte by byte, so the inherit index and the flag bits count as much as the
// border, font and style indexes.
bool SameAttr(const SSCellAttr& a, const SSCellAttr& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST_F(AttrTest, NewPoolsHoldTheDefaultRecords) {
  // Record 0 is what a new cell points at (defAttrDex is 0). It has no local parts and inherits
  // from record 1, the sheet default, so a change to record 1 shows through it.
  EXPECT_TRUE(SameAttr(Rec(0), SSCellAttr{0, 0, 0, 1, 0}));
  EXPECT_TRUE(SameAttr(Rec(1), SSCellAttr{0, 0, 0, 1, attrbit::kSheetDefault}));
  EXPECT_EQ(pools().attrs.count, 2);
  EXPECT_EQ(ctx()->defAttrDex, 0);
  ASSERT_EQ(pools().borders.count, 1);
  ASSERT_EQ(pools().fonts.count, 1);
  ASSERT_EQ(pools().styles.count, 1);
  const SSBorderRec zero{};
  EXPECT_EQ(std::memcmp(BorderRecAt(pools(), 0), &zero, sizeof zero), 0);
  EXPECT_EQ(FontRecAt(pools(), 0)->word, 0u);
  EXPECT_EQ(StyleRecAt(pools(), 0)->style, 0);
  // A font slot shares its index with the font record, and the slot of record 0 starts without a
  // font.
  EXPECT_EQ(pools().fontSlots[0].font, nullptr);
}

// The position of a byte weighs in the hash: two bytes of 255 give 765, three times 255, where a
// plain sum would give 510.
TEST(AttrHash, FoldsEveryByteBelowTheTableSize) {
  const uint8_t one[] = {200};
  const uint8_t two[] = {255, 255};
  EXPECT_EQ(SSHashBuf(one, 1), 200);
  EXPECT_EQ(SSHashBuf(two, 2), 765);
  uint8_t all[20];
  std::memset(all, 0xFF, sizeof all);
  // A long run of high bytes must still land inside the bucket table, so the result may neither
  // turn negative nor reach kAttrHashSize.
  const int h = SSHashBuf(all, sizeof all);
  EXPECT_GE(h, 0);
  EXPECT_LT(h, kAttrHashSize);
}

TEST_F(AttrTest, SameBufQuickComparesWordsAndRefusesOddSizes) {
  const uint8_t a[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  uint8_t b[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  EXPECT_EQ(SameBufQuick(ctx(), a, b, 8), 1);
  // The changed byte lies in the last word, so a comparison that stopped one word early would
  // still answer 1.
  b[7] = 9;
  EXPECT_EQ(SameBufQuick(ctx(), a, b, 8), 0);
  const uint64_t faults = SSFaultCount();
  // Six bytes are not a whole number of words. The call counts a fault and answers 0 even though
  // both arguments are the same buffer.
  EXPECT_EQ(SameBufQuick(ctx(), a, a, 6), 0);
  EXPECT_EQ(SSFaultCount(), faults + 1);
}

TEST_F(AttrTest, EqualRecordsInternToOneIndex) {
  const SSCellAttr r{0, 0, 0, 1, attrbit::kLocalColor | 7};
  const uint16_t first = SSAttrDex(ctx(), &r);
  // Indexes 0 and 1 are taken by the default records, so the first interned attribute gets 2. The
  // border, font and style pools start with a single record, so their first new index is 1.
  EXPECT_EQ(first, 2);
  EXPECT_EQ(SSAttrDex(ctx(), &r), first);
  const SSCellAttr other{0, 0, 0, 1, attrbit::kLocalColor | 8};
  EXPECT_EQ(SSAttrDex(ctx(), &other), 3);

  const SSFontRec font{MakeFontWord(2, 12, 1, 0, 0)};
  const uint16_t f = SSFontDex(ctx(), &font);
  EXPECT_EQ(f, 1);
  EXPECT_EQ(SSFontDex(ctx(), &font), f);
  // Interning a font makes its slot but attaches no font to it.
  EXPECT_EQ(pools().fontSlots[f].font, nullptr);
  const SSStyleRec style{4, 2, {0, 0}};
  EXPECT_EQ(SSStyleDex(ctx(), &style), SSStyleDex(ctx(), &style));
  SSBorderRec border{};
  border.sides[0] = 2;
  EXPECT_EQ(SSBorderDex(ctx(), &border), 1);
  EXPECT_EQ(SSBorderDex(ctx(), &border), 1);
}

TEST_F(AttrTest, InternedAttributeRecordsInheritFromTheSheetDefault) {
  // The record is passed in with inherit index 0, yet it is stored with 1. The pool sets the link
  // itself and does not rely on the caller's value.
  const SSCellAttr r{0, 0, 0, 0, attrbit::kLocalColor | 9};
  const uint16_t dex = SSAttrDex(ctx(), &r);
  EXPECT_EQ(Rec(dex).inheritDex, 1);
}

// Word i lands at index i because word 0 is already record 0. The second loop looks the records up
// again by index after all the growth, which is how holders must keep them: as indexes, not as
// pointers from before an insertion.
TEST_F(AttrTest, IndexesStayValidAsThePoolsGrow) {
  for (uint32_t i = 1; i <= 3000; ++i) {
    const SSFontRec font{i};
    ASSERT_EQ(SSFontDex(ctx(), &font), i);
  }
  for (uint32_t i = 1; i <= 3000; ++i) {
    ASSERT_EQ(FontRecAt(pools(), static_cast<uint16_t>(i))->word, i);
  }
}

TEST_F(AttrTest, APoolRefusesRecordsBeyondSixteenBitIndexes) {
  // Record 0 plus these 65535 words fill every index that sixteen bits can express.
  for (uint32_t i = 1; i < 0x10000; ++i) {
    const SSFontRec font{i};
    ASSERT_EQ(SSFontDex(ctx(), &font), i);
  }
  const uint64_t faults = SSFaultCount();
  const SSFontRec beyond{0x10000};
  // A refused record answers 0, which is also the valid index of the default font. The fault count
  // is therefore what tells a refusal from a hit, and the pool's count must stay at 0x10000.
  EXPECT_EQ(SSFontDex(ctx(), &beyond), 0);
  EXPECT_EQ(SSFaultCount(), faults + 1);
  EXPECT_EQ(pools().fonts.count, 0x10000);
}

TEST_F(AttrTest, SettingTheSameColourGivesTheSameIndex) {
  SSCell a = Cell(0);
  SSCell b = Cell(0);
  ssSetCellColor(ctx(), &a, 5);
  // Setting colour 5 again, on this cell or on another that started from the same record, builds
  // an equal record, and interning hands back the index already in use.
  const uint16_t once = a.attr;
  ssSetCellColor(ctx(), &a, 5);
  EXPECT_EQ(a.attr, once);
  ssSetCellColor(ctx(), &b, 5);
  EXPECT_EQ(b.attr, once);
  EXPECT_NE(Rec(once).bits & attrbit::kLocalColor, 0u);
  EXPECT_EQ(SS_GET_CELL_COLOR_CP(ctx(), &a), 5);
}

TEST_F(AttrTest, FontKeepValuesMergeIntoTheCurrentFont) {
  SetDocumentDefaults();
  SSCell c = Cell(0);
  // The values 255, 255, 3 and 7 mean "keep" for their parts of the font word. Size 14 thus comes
  // from the sheet default, while bold is replaced.
  ssSetCellFont(ctx(), &c, MakeFontWord(255, 255, 1, 3, 7));  // bold only
  EXPECT_EQ(SS_GET_CELL_BOLD_CP(ctx(), &c), 1);
  EXPECT_EQ(SS_GET_CELL_FSIZE_CP(ctx(), &c), 14);
  EXPECT_EQ(SS_GET_CELL_ITALIC_CP(ctx(), &c), 0);

  const uint16_t bold = c.attr;
  const int32_t records = pools().attrs.count;
  // A word made up of keep values resolves to the font already there, so neither the cell's index
  // nor the number of records changes.
  ssSetCellFont(ctx(), &c, kUnsetFontWord);
  EXPECT_EQ(c.attr, bold);
  EXPECT_EQ(pools().attrs.count, records);
}

TEST_F(AttrTest, StyleBordersAndShadesKeepTheOtherParts) {
  SSCell c = Cell(0);
  // The style sits in the low byte and the precision in the next one. The second call passes 255
  // as the style, so style 3 stays while the precision goes from 2 to 4.
  ssSetCellStyle(ctx(), &c, 3 | 2 << 8);
  ssSetCellStyle(ctx(), &c, 255 | 4 << 8);  // precision only
  EXPECT_EQ(SS_GET_CELL_STYLE_CP(ctx(), &c), 3);
  EXPECT_EQ(SS_GET_CELL_PREC_CP(ctx(), &c), 4);

  // Shades and sides share one border record. Setting the sides afterwards must carry the shades
  // over into the new record, or 1, 2, 3 would be lost.
  ssSetCellShadeParts(ctx(), &c, 1, 2, 3);
  uint8_t sides[16] = {1, 0, 0, 0, 2};
  ssSetCellBorders(ctx(), &c, sides);
  const SSBorderRec* b = SS_GET_CELL_BORDERS_CP(ctx(), &c);
  EXPECT_EQ(b->sides[4], 2);
  EXPECT_EQ(b->shades[0], 1);
  EXPECT_EQ(b->shades[2], 3);
  EXPECT_EQ(b->shades[3], 0);
}

TEST_F(AttrTest, AllAttrsWithoutPartsChangesNothing) {
  SSCell c = Cell(0);
  const SSAttrSet none{};
  EXPECT_EQ(ssSetCellAllAttrs(ctx(), &c, &none), 0);
  EXPECT_EQ(c.attr, 0);
  EXPECT_EQ(pools().attrs.count, 2);
}

TEST_F(AttrTest, AllAttrsOnTheSheetDefaultReachEveryInheritingCell) {
  SSCell plain = Cell(0);
  SSCell def = Cell(1);
  SSAttrSet set{};
  // The colour value occupies the low byte, and the setbit flags tell which of the items packed
  // into the word are meant.
  set.bits = 9 | setbit::kColor | (2u << attrbit::kHAlignShift) | setbit::kAlign;
  EXPECT_EQ(ssSetCellAllAttrs(ctx(), &def, &set), 1);
  // The sheet default is changed in place: the cell keeps index 1 and no record is added. The
  // plain cell on record 0 has no local colour or alignment, so it reads 9 and 2 through its
  // inherit link.
  EXPECT_EQ(def.attr, 1);
  EXPECT_EQ(pools().attrs.count, 2);
  EXPECT_NE(Rec(1).bits & attrbit::kSheetDefault, 0u);
  EXPECT_EQ(SS_GET_CELL_COLOR_CP(ctx(), &plain), 9);
  EXPECT_EQ(SS_GET_CELL_HALIGN_CP(ctx(), &plain), 2);
}

TEST_F(AttrTest, MergeWithKeepBordersCopiesTheResolvedBordersAsLocal) {
  SSCell c = Cell(0);
  uint8_t sides[16] = {3, 1, 2, 0, 0, 0, 0, 0, 4};
  ssSetCellBorders(ctx(), &c, sides);
  ssSetCellShadeParts(ctx(), &c, 7, 8, 9);
  SSAttrSet keep{};
  // A border record filled with 0xFF asks to keep every side and shade. The merge then resolves
  // the borders of the record it starts from and stores them as local.
  std::memset(&keep.borders, 0xFF, sizeof keep.borders);
  keep.bits = setbit::kBorders;
  const uint16_t merged = ssMergedAttrDex(ctx(), &keep, c.attr);
  EXPECT_EQ(std::memcmp(SS_GET_BORDERS_DEX(ctx(), merged), SS_GET_BORDERS_DEX(ctx(), c.attr),
                        sizeof(SSBorderRec)),
            0);
  EXPECT_NE(Rec(merged).bits & attrbit::kLocalBorders, 0u);

  // A record that had no borders of its own takes the default's, now local.
  const uint16_t fromDefault = ssMergedAttrDex(ctx(), &keep, 0);
  EXPECT_NE(Rec(fromDefault).bits & attrbit::kLocalBorders, 0u);
  EXPECT_EQ(SS_GET_CELL_BRDR_DEX(ctx(), fromDefault), 0);
}

TEST_F(AttrTest, MergeReplacesOnlyTheGivenItems) {
  SetDocumentDefaults();
  SSCell c = Cell(0);
  ssSetCellAlign(ctx(), &c, 3, 1, 1);
  SSAttrSet set{};
  // Keep values leave the cell's own items alone: horizontal alignment 7 keeps 3, wrap 3 keeps 1
  // and style 255 keeps the default's 16. Vertical alignment 2, size 20, italic 1 and precision 2
  // are taken over.
  set.font = MakeFontWord(255, 20, 3, 1, 7);
  set.style = 255 | 2 << 8;
  set.bits = setbit::kFont | setbit::kStyle | setbit::kAlign | (7u << attrbit::kHAlignShift) |
             (2u << attrbit::kVAlignShift) | (3u << attrbit::kWrapShift);
  const uint16_t m = ssMergedAttrDex(ctx(), &set, c.attr);
  EXPECT_EQ(SS_GET_FSIZE_DEX(ctx(), m), 20);
  EXPECT_EQ(SS_GET_ITALIC_DEX(ctx(), m), 1);
  EXPECT_EQ(SS_GET_BOLD_DEX(ctx(), m), 0);
  EXPECT_EQ(SS_GET_STYLE_DEX(ctx(), m), 16);
  EXPECT_EQ(SS_GET_PREC_DEX(ctx(), m), 2);
  EXPECT_EQ(SS_GET_HALIGN_DEX(ctx(), m), 3);
  EXPECT_EQ(SS_GET_VALIGN_DEX(ctx(), m), 2);
  EXPECT_EQ(SS_GET_WRAP_TEXT_DEX(ctx(), m), 1);
}

TEST_F(AttrTest, MergedDexAppliesTheLocalPartsOfOneRecordOntoAnother) {
  SSCell from = Cell(0);
  ssSetCellColor(ctx(), &from, 4);
  ssSetCellProt(ctx(), &from, 1);
  SSCell onto = Cell(0);
  ssSetCellStyle(ctx(), &onto, 5 | 1 << 8);
  ssSetCellColor(ctx(), &onto, 6);
  // The first index supplies the parts and the second is the base. Colour 4 overrides 6, and style
  // 5 survives because the first record has no local style.
  const uint16_t m = ssMergedDex(ctx(), from.attr, onto.attr);
  EXPECT_EQ(SS_GET_COLOR_DEX(ctx(), m), 4);
  EXPECT_EQ(SS_GET_PROT_DEX(ctx(), m), 1);
  EXPECT_EQ(SS_GET_STYLE_DEX(ctx(), m), 5);
}

// Record 0 has nothing local, so the dump gives codes for "not set" and not the values a reader
// would inherit. The 7 for horizontal alignment and the 3 for wrap are the same codes that a merge
// takes as "keep".
TEST_F(AttrTest, DumpOfTheDefaultRecordIsAllUnset) {
  SSAttrDesc d;
  ssGetCellAttrsForDump(ctx(), &d, 0);
  EXPECT_EQ(d.numStyle, 11);
  EXPECT_EQ(d.precision, 15);
  EXPECT_EQ(d.hAlign, 7);
  EXPECT_EQ(d.vAlign, 7);
  EXPECT_EQ(d.wrap, 3);
  EXPECT_EQ(d.visibility, 3);
  EXPECT_EQ(d.protection, 3);
  EXPECT_EQ(d.colour, 255);
  EXPECT_EQ(d.fontWord, kUnsetFontWord);
  const SSBorderLine none{};
  EXPECT_EQ(std::memcmp(&d.borders[0], &none, sizeof none), 0);
}

TEST_F(AttrTest, DumpWritesTheDefaultSizeAsUnsetOutsideTheSheetDefault) {
  SetDocumentDefaults();
  SSCell c = Cell(0);
  ssSetCellFont(ctx(), &c, MakeFontWord(255, 255, 1, 3, 7));
  SSAttrDesc d;
  ssGetCellAttrsForDump(ctx(), &d, c.attr);
  // The merged font word holds size 14, but as that equals the sheet default's size it is written
  // as 255. Record 1 itself must write 14, since that is where the others get it from.
  EXPECT_EQ(FontSize(d.fontWord), 255u);
  EXPECT_EQ(FontBold(d.fontWord), 1u);
  ssGetCellAttrsForDump(ctx(), &d, 1);
  EXPECT_EQ(FontSize(d.fontWord), 14u);
  EXPECT_EQ(d.numStyle, 16);
  EXPECT_EQ(d.colour, 253);
}

TEST_F(AttrTest, RenumberingCountsOnlyTheRecordsCellsUse) {
  SSCell unused = Cell(0);
  ssSetCellColor(ctx(), &unused, 3);  // record 2, used by no cell
  SSCell used = Cell(0);
  ssSetCellColor(ctx(), &used, 4);  // record 3
  const uint32_t cell = HeapCell(used.attr);
  // The grid has two levels: the sheet's row table holds column tables, and a column table holds
  // cell ids. The cell goes to column 2 of row 1, and the extents set below cover just that
  // address.
  const uint32_t cols = xMakeArray(ctx(), 4, 0, 1024, 32, 1);
  zWriteArray(ctx(), cols, 2, &cell);
  const uint32_t rows = xMakeArray(ctx(), 4, 0, 4096, 4096, 1);
  zWriteArray(ctx(), rows, 1, &cols);
  globals_->handles[0] = static_cast<int32_t>(rows);
  globals_->lastRow = 1;
  globals_->lastColumn = 2;

  ssShrinkAttrTableForDump(ctx());
  ASSERT_EQ(pools().renumberCount, 4);
  const SSAttrRenumber* t = pools().renumber;
  EXPECT_TRUE(AttrRenumberUsed(t[0]));
  EXPECT_TRUE(AttrRenumberUsed(t[1]));
  EXPECT_FALSE(AttrRenumberUsed(t[2]));
  EXPECT_TRUE(AttrRenumberUsed(t[3]));
  // New numbers close the gap left by the unused record 2, so record 3 becomes 2. Records 0 and 1
  // count as used and keep their numbers although the one cell here uses neither.
  EXPECT_EQ(AttrRenumberNew(t[0]), 0);
  EXPECT_EQ(AttrRenumberNew(t[1]), 1);
  EXPECT_EQ(AttrRenumberNew(t[3]), 2);
}

}  // namespace
}  // namespace gridwork::testing
