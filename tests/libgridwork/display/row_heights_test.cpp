// Row heights from fonts, and the document's default character attributes.
#include "display/row_heights.h"

#include <gtest/gtest.h>

#include "display/formats/doc_attrs.h"
#include "format_fixture.h"
#include "host/testing/memory_testing.h"
#include "host/testing/texts_testing.h"
#include "host/texts.h"
#include "model/formats/typeface_table.h"
#include "model/window_record.h"

namespace gridwork::testing {
namespace {

// Checks how tall a row must be for its fonts and what setting document-wide attributes changes.
// One helper turns a point size into an attribute index for a cell or a row format, and the other
// reads back the largest size found for a row of sheet 0. Expectations are relative to the
// document's default point size, which the later tests change through SSSetDocAttrs.
class RowHeightsTest : public FormatTest {
 protected:
  uint16_t Sized(int points) {
    SSAttrSet set{};
    set.font = MakeFontWord(255, static_cast<uint32_t>(points), 3, 3, 7);
    set.bits = setbit::kFont;
    return ssMergedAttrDex(ctx(), &set, 0);
  }
  int Needed(int row) { return GetMaxFontSize(ctx(), RowTableOf(g(), 0), 0, row); }
};

TEST_F(RowHeightsTest, TallestFontOfTheRow) {
  const int def = g()->defPointSize;
  Cell(PutNumber(0, 1, 0, 1.0))->attr = Sized(def + 6);
  Cell(PutNumber(3, 1, 0, 1.0))->attr = Sized(def - 4);
  EXPECT_EQ(Needed(1), def + 6);
  Cell(PutNumber(0, 2, 0, 1.0))->attr = Sized(def - 4);
  EXPECT_EQ(Needed(2), def);  // never below the default size
  // A row without cells: its format's attributes.
  Add(0, 1, 5, Sized(def + 2));
  Slot(4, 5, Sized(def + 10));
  // Of the two sizes given for row 5, def + 10 wins over def + 2. Row 9 was given nothing and
  // falls back to the default.
  EXPECT_EQ(Needed(5), def + 10);
  EXPECT_EQ(Needed(9), def);
}

TEST_F(RowHeightsTest, DocumentAttributes) {
  const int size = g()->defPointSize + 4;
  SSSetDocAttrs(ctx(), 1, -1, 2, "no such colour", "Courier", size);
  EXPECT_EQ(SS_GET_DEF_BOLD(ctx()), 1);
  EXPECT_EQ(SS_GET_DEF_ITALIC(ctx()), 0);
  EXPECT_EQ(SS_GET_DEF_ULINE(ctx()), 2);
  // An unknown colour name does not stop the call: the other parts are still applied and the
  // colour reads 253.
  EXPECT_EQ(SS_GET_DEF_COLOR(ctx()), 253);
  EXPECT_EQ(SS_GET_DEF_FACE(ctx()), 0);
  // The default face keeps index 0; the name stored at that index is what changes.
  EXPECT_STREQ(SSGetFontNameFromIndex(ctx(), &g()->faceTable, 0), "Courier");
  EXPECT_EQ(SS_GET_DEF_FSIZE(ctx()), size);
  EXPECT_EQ(g()->defPointSize, size);
  EXPECT_TRUE(WinFlag(&ctx()->windows[0], SSWinFlag::kFullRepaint));
  // -1, empty texts and sizes below 1 leave their parts.
  SSSetDocAttrs(ctx(), -1, 1, -1, "", nullptr, 0);
  EXPECT_EQ(SS_GET_DEF_BOLD(ctx()), 1);
  EXPECT_EQ(SS_GET_DEF_ITALIC(ctx()), 1);
  EXPECT_EQ(SS_GET_DEF_ULINE(ctx()), 2);
  EXPECT_EQ(SS_GET_DEF_FSIZE(ctx()), size);
  EXPECT_STREQ(SSGetFontNameFromIndex(ctx(), &g()->faceTable, 0), "Courier");
}

TEST_F(RowHeightsTest, AWindowThatCannotBeLaidOutStopsTheSizeGrowingAfterALimit) {
  // Both sizes' font records exist before allocations fail.
  const int asked = g()->defPointSize + 1;
  SSSetDocAttrs(ctx(), -1, -1, -1, nullptr, nullptr, asked);
  SSSetDocAttrs(ctx(), -1, -1, -1, nullptr, nullptr, asked + 1);
  ctx()->windows[0].numScrRows = 4;  // every layout asks for arrays anew
  hosttest::ClearShownMessages();
  hosttest::FailAllocations(100000, 0);
  SSSetDocAttrs(ctx(), -1, -1, -1, nullptr, nullptr, asked);
  hosttest::FailAllocations(0);
  EXPECT_EQ(g()->defPointSize, asked);  // not grown without bound, not left grown
  const std::string text = WqGetStr(27699);
  int tooSmall = 0;
  // Counts messages by substring, since the shown text may hold more than the string itself. More
  // than one proves that several sizes were tried, fewer than 20 that the attempts are bounded.
  for (const auto& m : hosttest::ShownMessages())
    tooSmall += m.shown.find(text) != std::string::npos;
  EXPECT_GT(tooSmall, 1);
  EXPECT_LT(tooSmall, 20);
}

}  // namespace
}  // namespace gridwork::testing
