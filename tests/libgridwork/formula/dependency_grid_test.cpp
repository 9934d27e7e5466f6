// Range and name records: sorted dependent lists, the empty-record counts,
// the clean-up threshold and what the rebuild keeps.
#include "grid_fixture.h"
#include "model/fault_hook.h"

namespace gridwork::testing {
namespace {

using DependencyGridTest = GridTest;

// The tests add ranges and names to the context's grid, attach and detach dependent ids, and
// compare the records with the counters in Hash(). A record must exist before a dependent can be
// attached to it. Losing the last dependent only marks and counts a record as empty; it is freed
// later by a rebuild, which ssCleanUpRngHash starts once there are enough records and enough
// garbage. Record pointers held by a test therefore stay usable only until their record is freed.
std::vector<int32_t> Deps(const SSGridRangeRec* rec) {
  return std::vector<int32_t>(rec->dependents, rec->dependents + rec->dependentCount);
}

TEST_F(DependencyGridTest, DependentListsStaySortedWithoutDuplicates) {
  const SSRange r = Rng(0, 0, 3, 3);
  SSGridRangeRec* rec = ssAddRngToGrid(ctx(), &r);
  for (int32_t id : {50, 10, 30, 70, 20, 60, 40})
    EXPECT_EQ(ssAddRngBackPtr(ctx(), static_cast<uint32_t>(id), &r), 1) << id;
  EXPECT_EQ(Deps(rec), (std::vector<int32_t>{10, 20, 30, 40, 50, 60, 70}));
  // The return value tells whether the list changed: an id already present gives 0 and leaves the
  // count at 7.
  EXPECT_EQ(ssAddRngBackPtr(ctx(), 40, &r), 0);
  EXPECT_EQ(ssAddRngBackPtr(ctx(), 10, &r), 0);
  EXPECT_EQ(rec->dependentCount, 7);
  EXPECT_EQ(ssRmvRngBackPtr(ctx(), 40, &r), 1);
  EXPECT_EQ(ssRmvRngBackPtr(ctx(), 45, &r), 0);
  EXPECT_EQ(Deps(rec), (std::vector<int32_t>{10, 20, 30, 50, 60, 70}));
  EXPECT_EQ(ssRngHasBackPtr(ctx(), &r, 70), 1);
  EXPECT_EQ(ssRngHasBackPtr(ctx(), &r, 40), 0);
  // findKeyID gives an index inside the list even when the key is absent: 5 lies before the first
  // entry and gives 0, 99 lies after the last of six and gives 5. A caller has to compare the
  // entry found with its key.
  EXPECT_EQ(findKeyID(5, rec->dependents, 1), 0);
  EXPECT_EQ(findKeyID(99, rec->dependents, rec->dependentCount), rec->dependentCount - 1);
}

TEST_F(DependencyGridTest, LastDependentGoneCountsTheRecordEmptyOnce) {
  const SSRange r = Rng(1, 1, 1, 9);
  SSGridRangeRec* rec = ssAddRngToGrid(ctx(), &r);
  ssAddRngBackPtr(ctx(), 12, &r);
  // Only the first removal finds the id. The other two must not count the record as empty again,
  // or the clean-up would overrate the garbage.
  for (int i = 0; i < 3; ++i) ssRmvRngBackPtr(ctx(), 12, &r);
  EXPECT_EQ(rec->dependents, nullptr);
  EXPECT_EQ(Hash().emptyRangeRecords, 1);
  EXPECT_TRUE(rec->flags & kGridRecEmpty);
  // Asking for the range again revives the record, uncounted.
  EXPECT_EQ(ssAddRngToGrid(ctx(), &r), rec);
  EXPECT_EQ(Hash().emptyRangeRecords, 0);
  EXPECT_FALSE(rec->flags & kGridRecEmpty);
  EXPECT_EQ(Hash().rangeRecords, 1);
}

TEST_F(DependencyGridTest, BackPointerOfAnUnknownRangeFaultsAndChangesNothing) {
  const SSRange r = Rng(5, 5, 6, 6);
  const uint64_t faults = SSFaultCount();
  EXPECT_EQ(ssAddRngBackPtr(ctx(), 3, &r), 0);
  EXPECT_EQ(ssRmvRngBackPtr(ctx(), 3, &r), 0);
  // Each of the two calls raises one fault, and neither creates the missing record.
  EXPECT_EQ(SSFaultCount(), faults + 2);
  EXPECT_EQ(Hash().rangeRecords, 0);
}

// n records on distinct ranges, the first `empty` of them emptied.
void MakeRecords(SSContext* ctx, int n, int empty) {
  for (int i = 0; i < n; ++i) {
    const SSRange r{i, i, 0, 0, 1, 0};
    ssAddRngToGrid(ctx, &r);
    ssAddRngBackPtr(ctx, 1000 + i, &r);
    // Adding and then removing the dependent is what makes a record count as empty; one that has
    // just been added without dependents is not counted.
    if (i < empty) ssRmvRngBackPtr(ctx, 1000 + i, &r);
  }
}

TEST_F(DependencyGridTest, CleanUpRebuildsFromTwoHundredFiftyRecordsHalfGarbage) {
  MakeRecords(ctx(), 249, 249);
  ssCleanUpRngHash(ctx());
  EXPECT_EQ(Hash().rangeRecords, 249);  // below 250: never rebuilt
  EXPECT_EQ(Hash().emptyRangeRecords, 249);
}

TEST_F(DependencyGridTest, RebuildFreesEmptyRecordsAndRelistsTheRest) {
  // The tables are made with the document; an emptied half of 250 is garbage.
  MakeRecords(ctx(), 250, 125);
  // 125 empty of 250 records is exactly half, which is enough to start the rebuild.
  ssCleanUpRngHash(ctx());
  EXPECT_EQ(Hash().rangeRecords, 125);
  EXPECT_EQ(Hash().emptyRangeRecords, 0);
  EXPECT_EQ(Hash().emptyNameRecords, 0);
  // Emptied ranges are gone from hash and blocks; the live ones are listed once.
  const SSRange gone{0, 0, 0, 0, 1, 0}, live{200, 200, 0, 0, 1, 0};
  // With 0 as the third argument the call only looks the range up, so a freed one gives null and
  // is not created anew.
  EXPECT_EQ(ssGetAddRngToRngBlocks(ctx(), &gone, 0, nullptr), nullptr);
  SSGridRangeRec* rec = ssGetAddRngToRngBlocks(ctx(), &live, 0, nullptr);
  ASSERT_NE(rec, nullptr);
  const SSGridBlock* b = ssGetGridCellList(ctx(), 0, 200, 0);
  int listed = 0;
  for (int i = 0; i < GridBlockCount(b); ++i) listed += GridBlockEntry(b, i) == rec;
  EXPECT_EQ(listed, 1);
  EXPECT_EQ(GridBlockCount(ssGetGridCellList(ctx(), 0, 0, 0)), 1);  // of rows 0, 100, 200
  // Fewer than half garbage: nothing happens.
  const SSRange extra{0, 0, 2, 0, 2, 0};
  ssAddRngToGrid(ctx(), &extra);
  ssAddRngBackPtr(ctx(), 5, &extra);
  ssRmvRngBackPtr(ctx(), 5, &extra);
  // One empty record of 126 is below both limits, so it stays and is still counted.
  ssCleanUpRngHash(ctx());
  EXPECT_EQ(Hash().rangeRecords, 126);
}

TEST_F(DependencyGridTest, RedefinitionsCountAsGarbage) {
  MakeRecords(ctx(), 250, 0);
  const SSRange r = Rng(0, 0, 0, 0);
  ssGridAddName(ctx(), "Rate", &r, 1);
  // The dependent keeps the name record in use, since a rebuild drops empty name records.
  ssGridAddNameBackPtr(ctx(), "Rate", 9);
  // Each redefinition raises the counter by two, so 125 of them give 250, and the clean-up weighs
  // half the counter.
  for (int i = 0; i < 125; ++i) ssGridRedefName(ctx(), "Rate", &r, 1);
  EXPECT_EQ(Hash().redefinitions, 250);
  ssCleanUpRngHash(ctx());  // 125 of 251 is below half
  EXPECT_EQ(Hash().redefinitions, 250);
  // Now 126 of 251 records' worth is garbage, just over half. The rebuild resets the counter but
  // frees no record, as none is empty.
  ssGridRedefName(ctx(), "Rate", &r, 1);
  ssCleanUpRngHash(ctx());
  EXPECT_EQ(Hash().redefinitions, 0);
  EXPECT_EQ(Hash().rangeRecords, 250);
  EXPECT_EQ(Hash().nameRecords, 1);
}

TEST_F(DependencyGridTest, NameRecordsByText) {
  const SSRange r = Rng(0, 0, 0, 4);
  EXPECT_EQ(ssGetNameHashBlock(ctx(), "Total"), nullptr);
  SSGridNameRec* rec = ssGridAddName(ctx(), "Total", &r, 1);
  EXPECT_EQ(ssGridAddName(ctx(), "Total", &r, 1), rec);
  EXPECT_EQ(Hash().nameRecords, 1);
  EXPECT_EQ(ssGetNameHashBlock(ctx(), "total"), nullptr);  // case-sensitive
  EXPECT_EQ(ssGridAddNameBackPtr(ctx(), "Total", 8), 1);
  EXPECT_EQ(ssGridNameHasBackPtr(ctx(), "Total", 8), 1);
  // Renaming moves the same record to its new text together with its dependents: id 8 is later
  // removed under the new name.
  EXPECT_EQ(ssChangeName(ctx(), "Total", "Sum of all"), 1);
  EXPECT_EQ(ssGetNameHashBlock(ctx(), "Total"), nullptr);
  EXPECT_EQ(ssGetNameHashBlock(ctx(), "Sum of all"), rec);
  EXPECT_EQ(ssChangeName(ctx(), "Total", "x"), 0);
  EXPECT_EQ(ssGridRmvNameBackPtr(ctx(), "Sum of all", 8), 1);
  EXPECT_EQ(Hash().emptyNameRecords, 1);
  // Called directly, the rebuild has no threshold and frees even a single empty record, so rec
  // must not be used after this.
  SSReBuildRngBlocks(ctx());
  EXPECT_EQ(ssGetNameHashBlock(ctx(), "Sum of all"), nullptr);
  EXPECT_EQ(Hash().nameRecords, 0);
}

}  // namespace
}  // namespace gridwork::testing
