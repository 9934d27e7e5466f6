// Precedent and dependent lists in the user's words: what a cell's entry
// collects, adding and removing entries, and which entries are tagged on
// screen for the current window.
#include "display/ref_dep_lists.h"

#include <string>
#include <vector>

#include "../functions/sheet_words.h"
#include "display/window_fit.h"
#include "formula/compiler/range_text.h"
#include "formula/compiler/ref_text.h"
#include "formula/names/named_ranges.h"
#include "formula/recalc/formula_cells.h"
#include "model/view_record.h"

namespace gridwork::testing {
namespace {

// Entries are compared as texts: Items turns what an entry collected into strings, and the
// expected strings are built with the same Text functions, so the tests do not depend on how
// addresses are spelled.
class RefDepListsTest : public SheetWordsTest {
 protected:
  void SetUp() override {
    SheetWordsTest::SetUp();
    // Plate 1 is the sheet the tests address as "B:"; it has to exist before formulas or names
    // refer to it.
    mkplate(ctx(), 1);
    // A window of 10 rows and 5 columns of the default size.
    SSScreenUnits& u = ctx()->units;
    u.xMils = u.yMils = 1000;
    u.xPixels = u.yPixels = 90;
    u.charWidthPx = 8;
    u.colGapPx = u.rowGapPx = 3;
    SSWindowRec* w = ctx()->curWin;
    // A 12-point row is 12 * 90 / 72 = 15 pixels, 18 with its gap, and 180 / 18 gives 10 rows. A
    // column is 10 * 8 + 3 = 83 pixels, and 415 / 83 gives 5 columns.
    w->gridHeightPx = 180;
    w->gridWidthPx = 415;
    w->scrRowCap = 10;
    w->scrColCap = 5;
    auto* view = static_cast<SSView*>(ObjPtr(ctx(), static_cast<uint32_t>(w->view)));
    view->defRowHeight = 12;
    view->defColWidth = 10;
    w->currentCell = SSCoord{0, 0, 0};
    // Runs last because it fits the rows and columns from the units, sizes and defaults set above;
    // the on-screen tags depend on that fit.
    ssVfyWindow(ctx(), 0);
  }

  SSRefDepList& Precedents() { return ctx()->refDepLists.precedents; }
  SSRefDepList& Dependents() { return ctx()->refDepLists.dependents; }

  // The entry's items as range texts, cells as one-cell ranges.
  std::vector<std::string> Items(const SSRefDepEntry& e) {
    std::vector<std::string> out;
    for (int i = 0; i < e.itemCount; ++i) {
      const SSRange& r = e.items[i].place;
      // The leading digit keeps the item's kind in the comparison, so a cell and a range of one
      // cell do not pass for each other.
      out.push_back(e.items[i].kind == refdep::kCellItem
                        ? "1 " + Text(SSCoord{r.firstRow, r.firstColumn, r.firstSheet})
                        : "2 " + Text(r));
    }
    return out;
  }
  std::string Text(const SSCoord& c) {
    char text[64];
    getfullstrcord(ctx(), text, sizeof text, c);
    return text;
  }
  std::string Text(const SSRange& r) {
    char text[128];
    DspOneRange(ctx(), &r, text, sizeof text);
    return text;
  }
};

TEST_F(RefDepListsTest, PrecedentsAreTheFormulasReferences) {
  Enter({{"A1", "5"}, {"B1", "=A1+SUM(C1..C3)"}});
  // A cell without references is still listed, with no items and a null item array. The result is
  // 1 here and 2 for the next cell, the length of the list after each call.
  EXPECT_EQ(ssAddCellToRefCellList(ctx(), Addr("A1")), 1);
  EXPECT_EQ(Precedents().entries[0].itemCount, 0);
  EXPECT_EQ(Precedents().entries[0].items, nullptr);
  EXPECT_EQ(Precedents().entries[0].flags & (refdep::kPrecedent | refdep::kDependent),
            refdep::kPrecedent);
  EXPECT_EQ(ssAddCellToRefCellList(ctx(), Addr("B1")), 2);
  EXPECT_EQ(Items(Precedents().entries[1]),
            (std::vector<std::string>{"1 " + Text(Addr("A1")), "2 " + Text(Rng("C1..C3"))}));
}

TEST_F(RefDepListsTest, NamesGiveTheirRanges) {
  SSRelRange rel{};
  RngToRRng(ctx(), Rng("D2..E4"), &rel);
  RedefName(ctx(), NameLookup(ctx(), "costs"), &rel);
  RngToRRng(ctx(), Rng("B:A1"), &rel);
  RedefName(ctx(), NameLookup(ctx(), "rate"), &rel);
  Enter("A5", "=SUM(costs)*rate");
  ssAddCellToRefCellList(ctx(), Addr("A5"));
  // "rate" names a single cell, yet it comes back as a range item ("2 "), unlike a cell written
  // directly in a formula.
  EXPECT_EQ(Items(Precedents().entries[0]),
            (std::vector<std::string>{"2 " + Text(Rng("D2..E4")), "2 " + Text(Rng("B:A1"))}));
}

TEST_F(RefDepListsTest, RemovingTakesTheFirstEntryOfTheCell) {
  Enter("A3", "=A1");
  ssAddCellToRefCellList(ctx(), Addr("A3"));
  ssDelCellFromRefCellList(ctx(), Addr("C9"));  // not listed: the only entry stays
  ASSERT_EQ(Precedents().count, 1);
  Enter("A3", "=A2");
  ssAddCellToRefCellList(ctx(), Addr("A4"));
  ssAddCellToRefCellList(ctx(), Addr("A3"));
  // The list is A3, A4, A3 at this point, since a cell may be listed twice. Taking the first A3
  // leaves A4 at index 0 and the later A3 at index 1, whose item is A2, the reference of the newer
  // formula.
  ssDelCellFromRefCellList(ctx(), Addr("A3"));
  ASSERT_EQ(Precedents().count, 2);
  EXPECT_EQ(Text(Precedents().entries[0].cell), Text(Addr("A4")));
  EXPECT_EQ(Items(Precedents().entries[1]), (std::vector<std::string>{"1 " + Text(Addr("A2"))}));
  ssDelCellFromRefCellList(ctx(), Addr("A3"));
  ssDelCellFromRefCellList(ctx(), Addr("A4"));
  EXPECT_EQ(Precedents().count, 0);
  // Removing the last entry also resets the array pointer, so an empty list has count 0 and null
  // entries.
  EXPECT_EQ(Precedents().entries, nullptr);
  ssDelCellFromRefCellList(ctx(), Addr("A4"));  // an empty list stays empty
}

TEST_F(RefDepListsTest, DependentsAreDirectAndThroughRanges) {
  Enter({{"A1", "1"}, {"C1", "=A1*2"}, {"C2", "=SUM(A1..A3)"}, {"C3", "=A2"}});
  // A dependent on a special plate (the real-time sheet) is not listed.
  const uint32_t feed = PutNumber(0, 0, 257, 1.0);
  ASSERT_NE(feed, 0u);
  // The dependent is attached by hand, as no formula links the two cells; rem_bkptr below takes it
  // off again.
  add_bkptr(ctx(), CellOf("A1"), feed);
  EXPECT_EQ(ssAddCellToDepCellList(ctx(), Addr("A1")), 1);
  EXPECT_EQ(Dependents().entries[0].flags & (refdep::kPrecedent | refdep::kDependent),
            refdep::kDependent);
  // C1 refers to A1 itself and C2 reaches it through A1..A3. C3 refers to A2 only, so it stays
  // out.
  EXPECT_EQ(Items(Dependents().entries[0]),
            (std::vector<std::string>{"1 " + Text(Addr("C1")), "1 " + Text(Addr("C2"))}));
  // Collecting the dependents must not leave its walk mark set on the cell.
  EXPECT_EQ(CellPtr(ctx(), CellOf("A1"))->flags & cellflag::kWalkMark, 0u);
  rem_bkptr(ctx(), CellOf("A1"), feed);
  // An empty cell inside a range has its range's dependents.
  ssAddCellToDepCellList(ctx(), Addr("A3"));
  // A3 was never entered, so its dependent can only be found through the range A1..A3 that C2
  // sums.
  EXPECT_EQ(Items(Dependents().entries[1]), (std::vector<std::string>{"1 " + Text(Addr("C2"))}));
  ssDelCellFromDepCellList(ctx(), Addr("A3"));
  ssDelCellFromDepCellList(ctx(), Addr("A1"));
}

TEST_F(RefDepListsTest, OnlyEntriesOfTheWindowsSheetAreTaggedAndARefitTagsAgain) {
  Enter({{"A2", "=B3"}, {"B:A2", "=A:B3"}, {"A40", "=A41"}});
  // The current cell's sheet decides which entries can be tagged, so it is set before they are
  // added.
  ctx()->curWin->currentCell = Addr("A1");
  ssAddCellToRefCellList(ctx(), Addr("A2"));
  ssAddCellToRefCellList(ctx(), Addr("B:A2"));
  ssAddCellToRefCellList(ctx(), Addr("A40"));
  const SSRefDepEntry* e = Precedents().entries;
  EXPECT_NE(e[0].flags & refdep::kOnScreen, 0u);
  EXPECT_EQ(e[0].items[0].shown, 1);
  EXPECT_EQ(e[1].flags & refdep::kOnScreen, 0u);  // its item is on screen, its sheet is not
  EXPECT_EQ(e[2].flags & refdep::kOnScreen, 0u);  // below the window
  // With 10 rows from index 35 the window covers indexes 35 to 44: A40, at index 39, comes into
  // view and A2, at index 1, leaves it. The refit alone has to change the tags, as no entry is
  // added again.
  ctx()->curWin->topLeft.row = 35;
  ssVfyWindow(ctx(), 0);
  // The array is fetched again after the refit instead of relying on the old pointer.
  e = Precedents().entries;
  EXPECT_EQ(e[0].flags & refdep::kOnScreen, 0u);
  EXPECT_NE(e[2].flags & refdep::kOnScreen, 0u);
  for (const char* cell : {"A2", "B:A2", "A40"}) ssDelCellFromRefCellList(ctx(), Addr(cell));
}

}  // namespace
}  // namespace gridwork::testing
