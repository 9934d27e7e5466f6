// Restore slots: what a trial run changes comes back whole, texts with their
// reference counts, and a second restore changes nothing.
#include "formula/whatif/restore_slots.h"
#include "recalc_fixture.h"

namespace gridwork::testing {
namespace {

using RestoreSlotsTest = RecalcTest;

TEST_F(RestoreSlotsTest, ATextCellAndItsStringCountComeBack) {
  const uint32_t id = Set("A1", "hello");
  const auto text = static_cast<uint32_t>(Cell(id)->objId);
  const int32_t before = Refs(text);
  const uint16_t attr = Cell(id)->attr;
  AddBksRecord(ctx(), id, 0);
  EXPECT_EQ(Refs(text), before + 1);
  Set("A1", "42");  // the trial run puts a number there
  EXPECT_EQ(Refs(text), before);
  ClearBksRecord(ctx(), 0);
  EXPECT_EQ(Cell(id)->kind, 201);
  EXPECT_EQ(static_cast<uint32_t>(Cell(id)->objId), text);
  EXPECT_EQ(Cell(id)->attr, attr);
  EXPECT_EQ(Refs(text), before);
  ClearBksRecord(ctx(), 0);  // the list is empty now
  EXPECT_EQ(static_cast<uint32_t>(Cell(id)->objId), text);
  EXPECT_EQ(Refs(text), before);
}

TEST_F(RestoreSlotsTest, ValuesKindsAndTheObsoleteFlagComeBack) {
  Set("A1", "3");
  const uint32_t f = Set("B1", "=A1*2");
  ReCalc(ctx());
  const uint32_t a = Id("A1");
  AddBksRecord(ctx(), a, 4);
  AddBksRecord(ctx(), f, 4);
  Set("A1", "10");
  ReCalc(ctx());
  EXPECT_EQ(Value("B1"), 20.0);
  ClearBksRecord(ctx(), 4);
  EXPECT_EQ(Value("A1"), 3.0);
  EXPECT_EQ(Value("B1"), 6.0);
  EXPECT_FALSE(Obsolete("B1"));
  EXPECT_EQ(ctx()->whatIfSlots[4]->first, nullptr);
}

TEST_F(RestoreSlotsTest, SlotsAboveNineAreRefused) {
  const uint32_t id = Set("A1", "1");
  AddBksRecord(ctx(), id, 10);
  ClearBksRecord(ctx(), 10);
  AddBksRecord(ctx(), id, -1);
  for (SSBksSlot* s : ctx()->whatIfSlots) EXPECT_EQ(s, nullptr);
  ClearBksRecord(ctx(), 3);  // an absent slot does nothing
}

}  // namespace
}  // namespace gridwork::testing
