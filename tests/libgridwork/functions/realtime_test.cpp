// Real-time feeds in the user's words: formulas subscribe and contribute,
// the requests leave in one registration call from the timer, feed values
// come back through the put-data command, items are shared, unsubscribed
// once their last cell goes, and keys that could alias are refused. The
// host's feed macros are replaced by recording doubles.
#include <gtest/gtest.h>

#include <string>

#include "../formula/recalc_fixture.h"
#include "commands/cell_values.h"
#include "formula/recalc/timer_list.h"
#include "formula/rt_items.h"
#include "frame_harness.h"
#include "host/testing/interpreter_testing.h"
#include "host/testing/macro_testing.h"
#include "interaction/timed_activities.h"
#include "model/special_values.h"

namespace gridwork::testing {
namespace {

// Follows real-time requests from a typed formula out to the feed and back. A formula creates or
// joins an item, a row on sheet kRtPlate, and its cell keeps that row in rtRow. Subscriptions wait
// until the to-do list is run; values pushed in through SSMoxPutData mark the cells obsolete, and
// ReCalc then brings the values into them. The host macros are stubs returning 0 whose calls are
// recorded, so the tests judge by the item's state and by the recorded arguments.
const std::string kSep(1, '\x1e');

class RealTimeTest : public RecalcTest {
 protected:
  void SetUp() override {
    RecalcTest::SetUp();
    Mode(0);
    for (const char* name : {"ss_rt_register_all$", "ss_rt_unregister$", "ss_rt_uncontrib$",
                             "ss_rt_contrib$", "ss_mv_contrib$"})
      hosttest::RegisterMoxFunction(name, [](std::span<const MoxData>) -> MoxData { return 0; });
    hosttest::ClearRecordedMoxCalls();
    hosttest::SetMoxCallRecording(true);
  }
  void TearDown() override {
    // These names must match the ones registered in SetUp; one left out here would stay registered
    // for later tests.
    for (const char* name : {"ss_rt_register_all$", "ss_rt_unregister$", "ss_rt_uncontrib$",
                             "ss_rt_contrib$", "ss_mv_contrib$"})
      hosttest::UnregisterMoxFunction(name);
    RecalcTest::TearDown();
  }
  // The calls of one macro, each as the compact text of its arguments.
  std::vector<std::string> Calls(const std::string& name) {
    std::vector<std::string> out;
    for (const auto& c : hosttest::RecordedMoxCalls()) {
      if (c.name != name) continue;
      std::string args;
      for (const auto& a : c.args) args += (args.empty() ? "" : " ") + hosttest::Describe(a);
      out.push_back(args);
    }
    return out;
  }
  std::string KeyOf(int32_t row) {
    // Column 1 of an item's row holds the key as a string id in objId; a row without that cell
    // gives an empty key.
    const uint32_t id = GetCell(ctx(), 1, row, kRtPlate);
    return id ? SharedText(ctx(), static_cast<uint32_t>(Cell(id)->objId)) : "";
  }
  // Column 0 holds the state as a number. The row must exist, since the cell is read without a
  // check.
  double State(int32_t row) { return Cell(GetCell(ctx(), 0, row, kRtPlate))->value; }
  int32_t ItemOf(const std::string& a1) { return Cell(Id(a1))->rtRow; }
  void PutData(int32_t row, double value) {
    MoxData item = WqMakeArray(0);
    item = WqAddIntToArray(item, 0, row);
    item = WqAddFloatToArray(item, 1, value);
    item = WqAddIntToArray(item, 2, 0);
    // The item moves into the outer array, so just the outer array and the mode are freed below.
    // Each array call returns the handle to go on with, which is why the results are assigned
    // back.
    MoxData items = WqWriteArray(WqMakeArray(0), 0, item);
    MoxData mode = WqMakeIntData(3);
    SSMoxPutData(ctx(), mode, items);
    WqFreeData(items);
    WqFreeData(mode);
  }
};

std::string Q(const std::string& s) { return "\"" + s + "\""; }

TEST_F(RealTimeTest, KeysNameTheRequestAndEqualRequestsShareAnItem) {
  Set("A1", "=RTS(\"rt\",\"tib\",\"text\")");
  Set("A2", "=RTS(\"rt\",\"tib\",\"text\")");
  Set("A3", "=MVGET(\"name:3\")");
  EXPECT_EQ(KindOf("A1"), kStateNa);
  EXPECT_EQ(ItemOf("A1"), ItemOf("A2"));
  // The third part, tss, is not typed in the formula. For MVGET the typed name:3 is split and
  // stored with the number first, followed by LAST.
  EXPECT_EQ(KeyOf(ItemOf("A1")), "rt*" + kSep + "tib" + kSep + "tss" + kSep + "text");
  EXPECT_EQ(KeyOf(ItemOf("A3")),
            "rt*" + kSep + "wqmv" + kSep + "3" + kSep + "name" + kSep + "LAST");
  EXPECT_EQ(State(ItemOf("A1")), kRtWaiting);
  EXPECT_TRUE(Calls("ss_rt_register_all$").empty());  // nothing leaves during the calculation
  SSAddNowTodoList(ctx());
  // Deadlines are moved back instead of making the test wait for them.
  for (SSTimerItem* item = ctx()->display.timers; item; item = item->next)
    item->deadline -= 1.0;  // past the grace of timer items
  SSCheckTodoList(ctx());
  const std::string a1 = std::to_string(ItemOf("A1")), a3 = std::to_string(ItemOf("A3"));
  // One call covers both items: each entry holds the key's second part, the remaining parts
  // joined, and the item's row, without the leading rt* part. A2 adds no entry because it shares
  // A1's row.
  EXPECT_EQ(Calls("ss_rt_register_all$"),
            std::vector<std::string>{"[[" + Q("tib") + ", " + Q("tss" + kSep + "text") + ", " + a1 +
                                     "], [" + Q("wqmv") + ", " +
                                     Q("3" + kSep + "name" + kSep + "LAST") + ", " + a3 + "]]"});
  EXPECT_EQ(ctx()->calls.rtPending, 0u);

  // A key part holding the separator, a malformed mode or feed number.
  Set("B1", std::string("a") + '\x1e' + "b");
  // Parts are joined with the separator, so a part containing it could make two requests look
  // alike: "a", "b" and the single part held by B1 would give the same text.
  Set("B2", "=RTS(\"rt\",\"tib\",B1)");
  Set("B3", "=RTS(\"rtx\",\"tib\",\"t\")");
  Set("B4", "=MVGET(\"name:x\")");
  for (const char* a : {"B2", "B3", "B4"}) EXPECT_EQ(KindOf(a), kStateError) << a;
}

TEST_F(RealTimeTest, FeedValuesArriveThroughPutData) {
  Set("A1", "=RTS(\"rt\",\"tib\",\"x\")");
  Set("A2", "=A1*2");
  const int32_t row = ItemOf("A1");
  PutData(row, 21);
  EXPECT_EQ(State(row), kRtData);
  // Arriving data changes the item and marks the cell; the value shows up in A1, and from there in
  // A2, after ReCalc.
  EXPECT_TRUE(Obsolete("A1"));
  ReCalc(ctx());
  EXPECT_EQ(Value("A1"), 21.0);
  EXPECT_EQ(Value("A2"), 42.0);
  // Read again without its arguments: no new request.
  SSCheckTodoList(ctx());
  // The list was run just before, so a registration left from the first reading is dropped here
  // and cannot be taken for a new one.
  hosttest::ClearRecordedMoxCalls();
  PutData(row, 5);
  ReCalc(ctx());
  EXPECT_EQ(Value("A1"), 5.0);
  SSCheckTodoList(ctx());
  EXPECT_TRUE(Calls("ss_rt_register_all$").empty());
}

TEST_F(RealTimeTest, HeldSubscriptionsMakeRowsButSendNothing) {
  g()->options |= docopt::kRtNoAutoSubscribe;
  SetFlag(ctx(), ctxflag::kRtLive, false);
  Set("A1", "=RTS(\"rt\",\"tib\",\"x\")");
  EXPECT_EQ(State(ItemOf("A1")), kRtWaiting);
  EXPECT_EQ(ctx()->calls.rtPending, 0u);
}

TEST_F(RealTimeTest, TheLastCellLeavingUnsubscribesTheItemOnce) {
  Set("A1", "=RTS(\"rt\",\"tib\",\"x\")");
  Set("A2", "=RTS(\"rt\",\"tib\",\"x\")");
  const int32_t row = ItemOf("A1");
  Set("A1", "1");
  // A2 still uses the item, so the first cell to leave must send nothing.
  EXPECT_TRUE(Calls("ss_rt_unregister$").empty());
  Set("A2", "2");
  EXPECT_EQ(Calls("ss_rt_unregister$"),
            std::vector<std::string>{Q(kSep + "tib" + kSep + "tss" + kSep + "x") + " " +
                                     std::to_string(row)});
  EXPECT_EQ(State(row), kRtRequestAgain);
}

TEST_F(RealTimeTest, OnceOnlyItemsGoStaleAfterTheirData) {
  Set("A1", "=MVGETONCE(\"feed:1\")");
  const int32_t row = ItemOf("A1");
  PutData(row, 3);
  ReCalc(ctx());
  EXPECT_EQ(Value("A1"), 3.0);
  // The cell keeps its 3 although the item is already stale and unsubscribed.
  EXPECT_EQ(State(row), kRtStale);
  EXPECT_EQ(Calls("ss_rt_unregister$").size(), 1u);
}

TEST_F(RealTimeTest, ContributionsAreSentAtOnce) {
  Set("B1", "7");
  Set("A1", "=RTINSERT(\"ins\",\"gw\",\"svc\",\"rec\",B1)");
  EXPECT_EQ(KindOf("A1"), kStateNa);
  const int32_t row = ItemOf("A1");
  EXPECT_EQ(State(row), kRtContributed);
  // No to-do list is run here, unlike for subscriptions. The value travels as the number 7.0 but
  // appears as 7 in the key, which also ends with the contributing cell.
  EXPECT_EQ(Calls("ss_rt_contrib$"),
            std::vector<std::string>{std::to_string(row) + " " + Q("ins") + " " + Q("gw") + " " +
                                     Q("svc") + " " + Q("rec") + " 7.0"});
  EXPECT_EQ(KeyOf(row),
            "rti*" + kSep + "gw" + kSep + "svc" + kSep + "rec" + kSep + "7" + kSep + "A:A1");
}

class RealTimeFrameTest : public FrameTest {};

TEST_F(RealTimeFrameTest, AttrsStoresSlotsAndClampsTheShadeStyle) {
  // Names are followed by their values, but "nothing" takes none, since "bold" after it is still
  // read as a name. The shade style 25 is held to 18 in slot 10, and 1.7 is stored as 1 in slot 0.
  FrameResult r =
      Call(155, {Text("SHADE_STYLE"), Num(25), Text("nothing"), Text("bold"), Num(1.7)});
  EXPECT_EQ(r.value, sSPLNOTHING);
  ASSERT_NE(r.style, 0u);
  EXPECT_EQ(WqIntFromArray(r.style, 10), 18);
  EXPECT_EQ(WqIntFromArray(r.style, 0), 1);
  WqFreeData(r.style);
}

TEST_F(RealTimeFrameTest, ReleasingADocumentDropsTheTaskItems) {
  hosttest::ClearRecordedMoxCalls();
  hosttest::SetMoxCallRecording(true);
  SSContext* other = initSS(task_);
  ssFreeSSXObj(other);
  int tossed = 0;
  for (const auto& c : hosttest::RecordedMoxCalls())
    if (c.name == "rt_toss_all_task_items$" && c.args.size() == 1 && c.args[0].i == WqMyTaskUID())
      ++tossed;
  EXPECT_EQ(tossed, 1);
}

}  // namespace
}  // namespace gridwork::testing
