// The calculation stack: pushes with the overflow check, pops of whole
// items, operand pairs, status pushes and growth to the stack's limit.
#include "formula/eval/calc_stack.h"
#include "../model/sheet_fixture.h"
#include "model/fault_hook.h"
#include "model/special_values.h"

#include <cmath>
#include <cstring>

namespace gridwork::testing {
namespace {

// Checks the calculation stack by pushing items through the fixture's context and reading back
// slots, kinds, styles and states. One item can take several slots: a text pushed on an empty
// stack leaves the top at 2. So the tests distinguish slot pops (doCalcPop, CalcPop) from
// whole-item pops (ssCalcSetItem, PopPair). The helpers push a plain number with the overflow
// check off and read the top index, which is -1 for an empty stack.
class CalcStackTest : public SheetTest {
 protected:
  void PushValue(double v, int32_t style = 0) { CalcDoPush(ctx(), &v, 0, style); }
  int32_t Top() { return ssCalcTop(ctx()); }
};

// The pushes go through all five values in turn, and the ones too large in either direction come
// back as sSPLMATHERR. 3e307 is still a finite double, so the check's limit lies below real
// overflow, while sSPLDB3 and sSPLNOTHING must pass through it unchanged.
TEST_F(CalcStackTest, TheOverflowCheckTurnsHugeValuesIntoArithmeticFaults) {
  ctx()->calcStack.current = SSCalcCurrent{77, SSCoord{4, 2, 1}};
  ctx()->calcStack.help = SSHelpRecord{};
  // The help record names cell 77, the id of the current cell, and the position expected below (4,
  // 2, 1) is the current cell's.
  ctx()->calcStack.help.cellId = 77;
  const double values[] = {3e307, sSPLDB3, sSPLNOTHING, -INFINITY, 5.0};
  const double pushed[] = {sSPLMATHERR, sSPLDB3, sSPLNOTHING, sSPLMATHERR, 5.0};
  for (int i = 0; i < 5; ++i) {
    CalcPush(ctx(), &values[i], 1);
    EXPECT_EQ(ssCalcValueAt(ctx(), Top()), pushed[i]) << i;
  }
  const SSHelpRecord& h = ctx()->calcStack.help;
  EXPECT_EQ(h.recorded, 1);
  EXPECT_EQ(h.code, 1);
  EXPECT_EQ(h.row, 4);
  EXPECT_EQ(h.column, 2);
  EXPECT_EQ(h.sheet, 1);
  // Without the check the value goes on unchanged.
  const double big = 3e307;
  CalcPush(ctx(), &big, 0);
  EXPECT_EQ(ssCalcValueAt(ctx(), Top()), 3e307);
}

// Popping an empty stack gives sSPLERROR, but leaves the caller's style at 42 and the top at -1.
// The two later pops differ on an empty value: CalcPop replaces it with the context's emptyValue,
// while doCalcPop hands over the raw sSPLEMPTY.
TEST_F(CalcStackTest, PopsOfAnEmptyStackAndOfEmptyValues) {
  double v = 1.0;
  int32_t style = 42;
  doCalcPop(ctx(), &v, &style);
  EXPECT_EQ(v, sSPLERROR);
  EXPECT_EQ(style, 42);
  EXPECT_EQ(Top(), -1);
  PushValue(sSPLEMPTY, 9);
  PushValue(sSPLEMPTY);
  CalcPop(ctx(), &v, &style);
  EXPECT_EQ(v, ctx()->emptyValue);
  doCalcPop(ctx(), &v, &style);
  EXPECT_EQ(v, sSPLEMPTY);
  EXPECT_EQ(style, 9);
}

// Items are popped in the reverse of the push order, each pop removing all slots of one item, so a
// wrong slot count for one kind would spoil the items under it.
TEST_F(CalcStackTest, WholeItemsPopIntoOperands) {
  const SSRange range{3, 9, 1, 0, 4, 2};
  const SSCoord addr{700, 5, 3};
  ssCalcPushRange(ctx(), range);
  ssCalcPushAddr(ctx(), addr);
  ssCalcPushText(ctx(), 1234, 0);
  // This id has its top bit set, so a signed conversion on the way through the stack would show in
  // the unsigned comparison below.
  ssCalcPushArray(ctx(), 0x89abcdef);
  PushValue(sSPLCIRCREF);
  PushValue(sSPLNOTHING);
  PushValue(-2.5);

  SSCalcItem item{};
  // The state is preset to 200 and must still be 200 after seven valid items. The pending value at
  // the end then turns it to 104.
  int16_t state = 200;
  int32_t style = 0;
  auto pop = [&] {
    ssCalcSetItem(ctx(), &item, &state, &style);
    return item.kind;
  };
  EXPECT_EQ(pop(), kItemNumber);
  EXPECT_EQ(item.value, -2.5);
  EXPECT_EQ(pop(), kItemEmpty);
  EXPECT_EQ(item.value, sSPLNOTHING);
  EXPECT_EQ(pop(), kItemCircular);
  EXPECT_EQ(item.value, sSPLCIRC);
  EXPECT_EQ(pop(), kItemArray);
  EXPECT_EQ(item.array, 0x89abcdefu);
  EXPECT_EQ(pop(), kItemText);
  EXPECT_EQ(item.string, 1234);
  EXPECT_EQ(pop(), kItemAddress);
  EXPECT_EQ(std::memcmp(&item.address, &addr, sizeof addr), 0);
  EXPECT_EQ(pop(), kItemRange);
  EXPECT_EQ(std::memcmp(&item.range, &range, sizeof range), 0);
  EXPECT_EQ(state, 200);
  EXPECT_EQ(Top(), -1);

  // A pending status is no operand: it pops as an invalid item, and its value is replaced by
  // sSPLERROR.
  PushValue(sSPLPEND);
  EXPECT_EQ(pop(), kItemInvalid);
  EXPECT_EQ(item.value, sSPLERROR);
  EXPECT_EQ(state, 104);
}

TEST_F(CalcStackTest, PushItemRoundTripsAndRefusesKindsWithoutAStackForm) {
  SSCalcItem text{};
  text.kind = kItemText;
  text.string = 55;
  EXPECT_EQ(ssCalcPushItem(ctx(), &text), 1);
  EXPECT_EQ(Top(), 2);
  // The fault count is compared with its earlier value, so faults counted before this point do not
  // matter.
  const uint64_t faults = SSFaultCount();
  SSCalcItem range{};
  range.kind = kItemRange;
  // A range item is refused with one counted fault, and the text under it keeps its three slots, 0
  // to 2.
  ssCalcPushItem(ctx(), &range);
  EXPECT_EQ(SSFaultCount(), faults + 1);
  EXPECT_EQ(Top(), 2);
}

TEST_F(CalcStackTest, PopPairNeedsTwoSlotsAndValidOperands) {
  SSCalcItem l, r;
  int16_t state;
  int32_t ls, rs;
  PushValue(1.0);
  // One slot is not enough for a pair. The result is 0, and the outputs are still filled in as
  // errors, with state 104.
  EXPECT_EQ(PopPair(ctx(), &l, &r, &state, &ls, &rs), 0);
  EXPECT_EQ(l.kind, kItemInvalid);
  EXPECT_EQ(r.value, sSPLERROR);
  EXPECT_EQ(state, 104);
  PushValue(2.0, 7);
  ssCalcPushText(ctx(), 9, 3);
  // The right operand is the one pushed last, so the text lands in r and 2.0 with style 7 in l.
  EXPECT_EQ(PopPair(ctx(), &l, &r, &state, &ls, &rs), 1);
  EXPECT_EQ(l.value, 2.0);
  EXPECT_EQ(ls, 7);
  EXPECT_EQ(r.kind, kItemText);
  EXPECT_EQ(rs, 3);  // a text's style is on its id slot
  EXPECT_EQ(state, 200);
  PushValue(2.0);
  PushValue(sSPLERROR);
  EXPECT_EQ(PopPair(ctx(), &l, &r, &state, &ls, &rs), 0);
}

TEST_F(CalcStackTest, PushStatusDropsTheRestOfTheItem) {
  PushValue(8.0);
  ssCalcPushArray(ctx(), 3);
  double v;
  int32_t s;
  doCalcPop(ctx(), &v, &s);
  // Only the popped value is handed over, so PushStatus must tell from it that the rest of an
  // array item still lies on the stack. The status ends up in slot 1, directly above the 8.0.
  PushStatus(ctx(), v);
  EXPECT_EQ(Top(), 1);
  EXPECT_EQ(ssCalcValueAt(ctx(), 1), sSPLERROR);
  EXPECT_EQ(ssCalcValueAt(ctx(), 0), 8.0);
  ssCalcSetTop(ctx(), 0);
  ssCalcPushRange(ctx(), SSRange{0, 1, 0, 0, 1, 0});
  doCalcPop(ctx(), &v, &s);
  PushStatus(ctx(), v);
  EXPECT_EQ(Top(), 1);
  // These four statuses are pushed as they are, unlike the array and range values above.
  for (double kept : {sSPLNA, sSPLPEND, sSPLCIRC, sSPLCIRCREF}) {
    PushStatus(ctx(), kept);
    EXPECT_EQ(ssCalcValueAt(ctx(), Top()), kept);
  }
}

TEST_F(CalcStackTest, TheStackGrowsToItsLimitAndRefusesTheNextPush) {
  // Slot i gets value i and style i, so a slot lost or shifted while the stack grows shows up in
  // the reads at 12345 and 32766.
  for (int32_t i = 0; i < kCalcStackLimit; ++i) PushValue(i, i);
  EXPECT_EQ(Top(), kCalcStackLimit - 1);
  EXPECT_EQ(ssCalcValueAt(ctx(), 12345), 12345.0);
  EXPECT_EQ(ssCalcStyleAt(ctx(), 32766), 32766);
  // The refused push throws and leaves the top where it was.
  EXPECT_THROW(PushValue(1.0), SSCalcStackFull);
  EXPECT_EQ(Top(), kCalcStackLimit - 1);
  ssCalcSetTop(ctx(), -1);
}

}  // namespace
}  // namespace gridwork::testing
