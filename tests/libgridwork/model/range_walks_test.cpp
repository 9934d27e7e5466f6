// Range predicates, the sparse walkers and the used-area bounds over a small
// constructed document.
#include "model/range_walks.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/attr_pool.h"
#include "model/cell_kinds.h"
#include "model/formats/cell_formats.h"
#include "model/range_arith.h"
#include "model/range_overlap.h"
#include "model/used_bounds.h"
#include "sheet_fixture.h"

namespace gridwork::testing {
namespace {

// Builds small sheets and checks range predicates, walkers that call back for each position found,
// and the used-area bounds. A callback answers 1 to go on and 0 to stop, and RngAction and
// RngActionAll return 0 when they were stopped. Recorder keeps the ids and coordinates it was
// given, so tests can compare the order as well as the number of visits. Ranges are written here
// as row, column and sheet of each corner, although SSRange stores both rows first.
SSRange Rng(int r1, int c1, int s1, int r2, int c2, int s2) {
  return SSRange{r1,
                 r2,
                 static_cast<int16_t>(c1),
                 static_cast<int16_t>(s1),
                 static_cast<int16_t>(c2),
                 static_cast<int16_t>(s2)};
}

TEST(RangePredicates, OverlapAndContainment) {
  struct Case {
    SSRange a, b;
    int overlap, inRng, inCube;
  };
  // The three numbers are the answers of RngXRng, RngInRng and RngInCube. In the last case sheet 1
  // lies within sheets 0 to 3, so the cube test accepts it, while RngInRng refuses because the
  // first sheets, 1 and 0, differ.
  const Case cases[] = {
      // Sharing only the corner C3.
      {Rng(0, 0, 0, 2, 2, 0), Rng(2, 2, 0, 5, 5, 0), 1, 0, 0},
      // Side by side, no shared cell.
      {Rng(0, 0, 0, 2, 2, 0), Rng(0, 3, 0, 2, 5, 0), 0, 0, 0},
      // Sheets 0-2 inside sheet 0: rows and columns and the first sheet
      // count for RngInRng, all three sheets for RngInCube.
      {Rng(1, 1, 0, 2, 2, 2), Rng(0, 0, 0, 9, 9, 0), 1, 1, 0},
      // Other first sheet.
      {Rng(1, 1, 1, 2, 2, 1), Rng(0, 0, 0, 9, 9, 0), 0, 0, 0},
      {Rng(1, 1, 1, 2, 2, 1), Rng(0, 0, 0, 9, 9, 3), 1, 0, 1},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(RngXRng(nullptr, &k.a, &k.b), k.overlap);
    // Overlap must not depend on the order of the arguments. Containment does, so it is asked one
    // way.
    EXPECT_EQ(RngXRng(nullptr, &k.b, &k.a), k.overlap);
    EXPECT_EQ(RngInRng(nullptr, &k.a, &k.b), k.inRng);
    EXPECT_EQ(RngInCube(nullptr, &k.a, &k.b), k.inCube);
  }
  // c sits on the far corner of r and shows that the corners belong to the range; d is the same
  // position one sheet further on.
  const SSCoord c{2, 2, 0}, d{2, 2, 1};
  const SSRange r = Rng(0, 0, 0, 2, 2, 0);
  EXPECT_EQ(CoordInRng(nullptr, &c, &r), 1);
  EXPECT_EQ(CoordInRng(nullptr, &d, &r), 0);
  EXPECT_EQ(CoordInCoord(nullptr, &c, &c), 1);
  EXPECT_EQ(CoordInCoord(nullptr, &c, &d), 0);
}

class RangeWalkTest : public SheetTest {
 protected:
  // A kind-204 cell with an attribute of its own.
  uint32_t PutFormattedEmpty(int column, int row, int sheet) {
    // The parameters name the column first, as PutNumber does, while SSCoord starts with the row.
    SSCoord a{row, static_cast<int16_t>(column), static_cast<int16_t>(sheet)};
    const uint32_t id = PutCell(ctx(), kPutCheckLimit, &a, Kind(SSCellKind::kEmpty), 0, 0, 0, 0);
    if (id != 0) ssSetCellStyle(ctx(), Cell(id), 2 | 3 << 8);
    return id;
  }
};

struct Visit {
  uint32_t id;
  SSCoord at;
};

struct Recorder {
  std::vector<Visit> seen;
  size_t stopAt = 0;  // answer 0 on this visit (1-based); 0 never
};

int Record(SSContext*, uint32_t id, SSCoord* at, void* data) {
  auto* r = static_cast<Recorder*>(data);
  r->seen.push_back({id, *at});
  // The visit is recorded before the comparison, so the stopping visit is in the list too. The
  // size is at least 1 here, which is why a stopAt of 0 never matches.
  return r->seen.size() == r->stopAt ? 0 : 1;
}

// SSaction is given no data pointer, so the callback records into a global that the test has to
// clear first.
std::vector<int> g_plates;
int RecordPlate(SSContext*, uint32_t, SSCoord* at, void*) {
  g_plates.push_back(at->sheet);
  return 0;  // ends only this plate's walk
}

TEST_F(RangeWalkTest, VisitsExistingCellsInStoreOrderAndStops) {
  // The cells are put in descending order of row and column, so a walk in order of insertion would
  // fail the check below.
  for (int row : {7, 3})
    for (int column : {4, 1}) PutNumber(column, row, 0, row * 10 + column);
  PutNumber(0, 3, 1, 1);
  Recorder all;
  const SSRange whole = Rng(0, 0, 0, kMaxRow, kMaxColumn, 1);
  EXPECT_EQ(RngAction(ctx(), &whole, &Record, &all), 1);
  ASSERT_EQ(all.seen.size(), 5u);
  // Each entry is row, column, sheet. The walk goes sheet by sheet, then by row, then by column.
  const int order[][3] = {{3, 1, 0}, {3, 4, 0}, {7, 1, 0}, {7, 4, 0}, {3, 0, 1}};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(all.seen[i].at.row, order[i][0]);
    EXPECT_EQ(all.seen[i].at.column, order[i][1]);
    EXPECT_EQ(all.seen[i].at.sheet, order[i][2]);
    EXPECT_EQ(all.seen[i].id, GetCell(ctx(), order[i][1], order[i][0], order[i][2]));
  }
  EXPECT_EQ(ctx()->moves.walkCount, 5);

  Recorder none;
  const SSRange missing = Rng(100, 0, 0, 200, kMaxColumn, 1);
  // Finding no cell is a complete walk, so the answer is 1.
  EXPECT_EQ(RngAction(ctx(), &missing, &Record, &none), 1);
  EXPECT_TRUE(none.seen.empty());
  EXPECT_EQ(ctx()->moves.walkCount, 0);

  Recorder third;
  third.stopAt = 3;
  EXPECT_EQ(RngAction(ctx(), &whole, &Record, &third), 0);
  // walkCount starts anew with each walk: 5, then 0, and now 3, which includes the visit that
  // stopped it.
  EXPECT_EQ(ctx()->moves.walkCount, 3);
}

TEST_F(RangeWalkTest, WholeDocumentWalksReachTheHiddenPlates) {
  PutNumber(0, 0, 0, 1);
  PutNumber(1, 0, 0, 2);
  SSCoord chart{0, 0, 256};
  ASSERT_NE(PutCell(ctx(), kPutNoCheck, &chart, 200, 3, 0, 0, 0), 0u);
  g_plates.clear();
  SSaction(ctx(), &RecordPlate);
  // Sheet 0 holds two cells but appears once, because the callback's 0 ends the walk of that
  // plate. The walk still goes on to plate 256.
  EXPECT_EQ(g_plates, (std::vector<int>{0, 256}));
}

TEST_F(RangeWalkTest, FormatOnlyPositionsComeWithIdZero) {
  // Picks an attribute other than the document's default, so that the position carries a format of
  // its own.
  const uint16_t attr = ctx()->defAttrDex == 1 ? 2 : 1;
  ASSERT_NE(addCellToRowList(ctx(), nullptr, 0, 4, 6, SlotForAttr(attr)), nullptr);
  PutNumber(2, 4, 0, 5);
  Recorder all;
  const SSRange whole = Rng(0, 0, 0, 10, 10, 0);
  EXPECT_EQ(RngActionAll(ctx(), &whole, &Record, &all), 1);
  ASSERT_EQ(all.seen.size(), 2u);
  // Row 4 has a real cell in column 2 and just a format in column 6, so the first visit has an id
  // and the second has 0.
  EXPECT_NE(all.seen[0].id, 0u);
  EXPECT_EQ(all.seen[1].id, 0u);
  EXPECT_EQ(all.seen[1].at.row, 4);
  EXPECT_EQ(all.seen[1].at.column, 6);
  Recorder stop;
  stop.stopAt = 2;
  EXPECT_EQ(RngActionAll(ctx(), &whole, &Record, &stop), 0);
}

TEST_F(RangeWalkTest, FormattedEmptyCellsCountForTheUsedBoundOnly) {
  ASSERT_NE(PutFormattedEmpty(5, 40, 0), 0u);
  ASSERT_NE(PutFormattedEmpty(2, 9, 0), 0u);
  SSCoord used{}, data{};
  ssComputeBounds(ctx(), 0, 0, &used, &data);
  EXPECT_EQ(used.row, 40);
  EXPECT_EQ(used.column, 5);
  // Neither cell holds data, so the data bound stays at the origin while the used bound reaches
  // row 40 and column 5.
  EXPECT_EQ(data.row, 0);
  EXPECT_EQ(data.column, 0);
  EXPECT_EQ(data.sheet, 0);

  Recorder all;
  const SSRange whole = Rng(0, 0, 0, kMaxRow, kMaxColumn, 0);
  EXPECT_EQ(RngAction(ctx(), &whole, &Record, &all), 1);
  // The walker does visit both cells: they exist as objects even though they hold no data.
  EXPECT_EQ(all.seen.size(), 2u);
}

TEST_F(RangeWalkTest, BoundsFollowDataCellsAndRowFormats) {
  PutNumber(3, 20, 0, 1);
  PutText(7, 2, 0, "wide");
  ASSERT_NE(addCellToRowList(ctx(), nullptr, 0, 500, 10, SlotForAttr(2)), nullptr);
  ComputeBounds(ctx());
  EXPECT_GE(g()->lastRow, 500);
  EXPECT_GE(g()->lastColumn, 10);
  // Row and column are separate maxima: row 20 comes from the cell at (20, 3) and column 7 from
  // the one at (2, 7). The corner (20, 7) itself is empty.
  EXPECT_EQ(g()->lastDataRow, 20);
  EXPECT_EQ(g()->lastDataColumn, 7);
  SSCoord bound{};
  ssGetDataPlateBounds(ctx(), 0, 0, &bound);
  EXPECT_EQ(bound.row, 20);
  EXPECT_EQ(bound.column, 7);

  // Removing the cells brings the bounds back on the next computation.
  SSCoord a{20, 3, 0}, b{2, 7, 0};
  RemoveCell(ctx(), &a);
  RemoveCell(ctx(), &b);
  ComputeBounds(ctx());
  EXPECT_EQ(g()->lastDataRow, 0);
  EXPECT_EQ(g()->lastDataColumn, 0);
  // The format at row 500 outlives the removed cells and still holds the used bound there, while
  // the data bounds return to 0.
  EXPECT_EQ(g()->lastRow, 500);
}

}  // namespace
}  // namespace gridwork::testing
