// CallBuiltin: status mapping, the frame pop, the first-error record, the
// trap, scratch memory, nesting and the IF level. The handler under test is
// a lambda run by a probe handler passed in place of a row's own.
#include <functional>

#include "../functions/frame_harness.h"
#include "formula/eval/fp_recovery.h"
#include "host/tasks.h"
#include "host/testing/memory_testing.h"

namespace gridwork::testing {
namespace {

using Body = std::function<double(SSContext*, int16_t*, int*)>;
// Runs CallBuiltin with a lambda as the builtin's body and checks what comes back. The lambda is
// kept in a global because the handler is a plain function that cannot carry captures. Probe
// stores it, pushes a frame and the arguments, makes the call and checks that the stack top is
// back where it started. A body reports through its return value, the status and the text flag.
// The tests then compare the mapped value with the first-error record, which keeps its first entry
// until it is cleared.
Body gBody;

// gBody must be set before the call, since calling an empty std::function throws.
GW_BUILTIN_HANDLER(probeHandler) { return gBody(ctx, status, textFlag); }

class CallFrameTest : public FrameTest {
 protected:
  // Drops the last lambda before the base fixture is taken down, so no capture outlives the test
  // it refers to.
  void TearDown() override {
    gBody = nullptr;
    FrameTest::TearDown();
  }

  // Runs body as the handler of `row` with the arguments.
  FrameResult Probe(Body body, std::initializer_list<FrameArg> args, int row = 49) {
    gBody = std::move(body);
    FrameResult r;
    // Read before the frame is pushed, so equality with topAfter proves that both the frame and
    // the arguments are gone.
    r.topBefore = ssCalcTop(ctx());
    ssCalcPushFrame(ctx());
    for (const FrameArg& a : args) Push(a);
    int32_t pair[2] = {0, 0};
    r.value = CallBuiltin(ctx(), &r.textFlag, static_cast<int16_t>(row), &probeHandler, pair,
                          &r.style, &r.array, &r.range, r.numberStyle);
    r.topAfter = ssCalcTop(ctx());
    EXPECT_EQ(r.topAfter, r.topBefore);
    return r;
  }

  // The body reads no arguments. With a non-empty argument list, even status 39 therefore ends as
  // an argument error.
  static Body Returns(int16_t status, double value) {
    return [=](SSContext*, int16_t* s, int*) {
      *s = status;
      return value;
    };
  }
};

// Statuses 39, 5, 41, 42, 44 and -1 let the handler's 7.5 through, and the others replace it. Kind
// 0 means that nothing is recorded: statuses 8, 10 and 15 return sSPLTYPE without a record. The
// out-of-range status -1 is recorded as 37, like 5, 42 and 44.
TEST_F(CallFrameTest, StatusesMapToTheirValuesAndKinds) {
  struct Case {
    int16_t status;
    double value;
    int32_t kind;
  };
  const Case cases[] = {
      {39, 7.5, 0},        {0, sSPLARGS, 9},      {1, sSPLARGERR, 12},  {2, sSPLPEND, 7},
      {3, sSPLNA, 7},      {4, sSPLERROR, 7},     {5, 7.5, 37},         {6, sSPLCIRCREF, 2},
      {7, sSPLERROR, 7},   {8, sSPLTYPE, 0},      {9, sSPLNUM, 7},      {10, sSPLTYPE, 0},
      {11, sSPLDIV0, 7},   {12, sSPLREF, 7},      {13, sSPLNAME, 36},   {14, sSPLERROR, 7},
      {15, sSPLTYPE, 0},   {16, sSPLINTERNAL, 7}, {17, sSPLARGS, 17},   {18, sSPLFAIL, 7},
      {19, sSPLDB1, 19},   {27, sSPLDB1, 27},     {35, sSPLDB1, 35},    {36, sSPLERROR, 8},
      {37, sSPLERROR, 10}, {38, sSPLERROR, 11},   {40, sSPLMATHERR, 1}, {41, 7.5, 13},
      {42, 7.5, 37},       {43, sSPLERROR, 36},   {44, 7.5, 37},        {-1, 7.5, 37},
  };
  for (const Case& c : cases) {
    // Without this the record of an earlier case would stay and hide the code of the current one.
    ClearFirstError();
    const FrameResult r = Probe(Returns(c.status, 7.5), {});
    EXPECT_EQ(r.value, c.value) << "status " << c.status;
    EXPECT_EQ(FirstError().recorded, c.kind != 0 ? 1 : 0) << "status " << c.status;
    if (c.kind) {
      EXPECT_EQ(FirstError().code, c.kind) << "status " << c.status;
      EXPECT_EQ(FirstError().builtinRow, 49);
    }
  }
}

TEST_F(CallFrameTest, UnreadArgumentsMakeAnArgsErrorAndTheFrameIsPoppedAnyway) {
  // This item takes slot 0, so after the call the top must be 0 and the slot must still hold 99.
  Push(Num(99));  // an enclosing item below the frame stays
  FrameResult r = Probe(Returns(39, 1.0), {Num(1), Text("t"), Range(0, 0, 1, 1)});
  EXPECT_EQ(r.value, sSPLARGS);
  EXPECT_EQ(FirstError().code, 17);
  EXPECT_EQ(ssCalcTop(ctx()), 0);
  EXPECT_EQ(ssCalcValueAt(ctx(), 0), 99.0);

  // Every argument read: success.
  r = Probe(
      [](SSContext* c, int16_t*, int*) {
        // Consumes the remaining arguments without looking at them, which is enough to avoid the
        // argument error.
        ssFastForward(c);
        return 2.0;
      },
      {Num(1), Num(2)});
  EXPECT_EQ(r.value, 2.0);
}

TEST_F(CallFrameTest, FirstErrorNamesTheArgumentCellAndIsNotOverwritten) {
  const uint32_t na = PutNumber(2, 4, 0, 0.0);  // C5
  // Kind 205 makes getArg return an error status for this cell. The handler passes it on, and it
  // comes out as sSPLNA.
  Cell(na)->kind = 205;
  ClearFirstError();
  FrameResult r = Probe(
      [](SSContext* c, int16_t* s, int*) {
        double v;
        *s = getArg(c, &v);
        return v;
      },
      {Range(2, 4, 2, 4)});
  EXPECT_EQ(r.value, sSPLNA);
  EXPECT_EQ(FirstError().code, 7);
  EXPECT_EQ(FirstError().row, 4);
  EXPECT_EQ(FirstError().column, 2);
  EXPECT_EQ(FirstError().sheet, 0);

  // A later failure keeps the first record.
  r = Probe(Returns(11, 0.0), {});
  // The returned value follows the newer failure, while the record still describes C5.
  EXPECT_EQ(r.value, sSPLDIV0);
  EXPECT_EQ(FirstError().code, 7);
  EXPECT_EQ(FirstError().row, 4);
}

TEST_F(CallFrameTest, OwnValueStatusKeepsTheHandlersNa) {
  ClearFirstError();
  // Status 41 keeps the value the handler returned and records code 13. No argument was fetched,
  // so the record's row is -1.
  FrameResult r = Probe(Returns(41, sSPLNA), {});
  EXPECT_EQ(r.value, sSPLNA);
  EXPECT_EQ(FirstError().code, 13);
  EXPECT_EQ(FirstError().row, -1);  // no argument cell
}

TEST_F(CallFrameTest, TrapsBecomeTheTrapStatusOrAnArithmeticFault) {
  FrameResult r = Probe(
      [](SSContext* c, int16_t*, int*) -> double {
        // Status 9 maps to sSPLNUM. The argument is left unread here, yet the trap status decides
        // the result, not the argument error.
        ssArgDesc(c).trapStatus = 9;
        ssCalcTrap(c);
      },
      {Num(1)});
  EXPECT_EQ(r.value, sSPLNUM);

  // No trap status is set in this call, so the trap counts as an arithmetic fault. It also shows
  // that the 9 of the previous call was not carried over.
  r = Probe([](SSContext* c, int16_t*, int*) -> double { ssCalcTrap(c); }, {});
  EXPECT_EQ(r.value, sSPLMATHERR);

  // A trap status with no value of its own gives 0.
  r = Probe(
      [](SSContext* c, int16_t*, int*) -> double {
        // Status 41 would normally pass on the handler's value, but a trapped handler never
        // returned one.
        ssArgDesc(c).trapStatus = 41;
        ssCalcTrap(c);
      },
      {});
  EXPECT_EQ(r.value, 0.0);

  // A floating-point fault in the handler is caught by the call's own point.
  r = Probe(
      [](SSContext*, int16_t*, int*) {
        // volatile keeps the compiler from working out the division itself, so the fault happens
        // at run time.
        volatile double zero = 0.0;
        return 1.0 / zero;
      },
      {});
  EXPECT_EQ(r.value, sSPLMATHERR);

  // Inside an evaluation's armed point the call shares it: the handler's
  // fault is still the call's, and the evaluation finds none left.
  {
    SSFpRecovery evaluation(ctx(), kFpCalculation);
    r = Probe(
        [](SSContext*, int16_t*, int*) {
          volatile double zero = 0.0;
          return 1.0 / zero;
        },
        {});
    EXPECT_EQ(r.value, sSPLMATHERR);
    EXPECT_FALSE(ssFpFaultPending());
    // A normal call under the same recovery point still succeeds after the fault, so the fault
    // left nothing behind.
    r = Probe(Returns(39, 3.0), {});
    EXPECT_EQ(r.value, 3.0);
  }
}

TEST_F(CallFrameTest, ScratchBlocksAndArrayStringsAreReleasedOnEveryWayOut) {
  const size_t blocks = hosttest::LiveTaskBlocks(task_);
  const size_t misuses = hosttest::MemoryMisuses();
  MoxData texts = Own(WqAddStrToArray(WqMakeArray(0), 0, "scratch text"));
  // The body runs twice, once returning normally and once leaving through the trap, and both ways
  // must release the same things.
  for (bool trap : {false, true}) {
    Probe(
        [trap](SSContext* c, int16_t*, int*) {
          void* a = ssCalcAlloc(c, 64);
          void* b = ssCalcRealloc(c, a, 32);  // stays or moves: one entry either way
          ssCalcCalloc(c, 4, 8);
          // Reallocating a null pointer acts as a new allocation, and that block has to be
          // released as well.
          ssCalcRealloc(c, nullptr, 16);
          EXPECT_NE(b, nullptr);
          // With this set, the fetch goes into the array and yields its element as text, which
          // creates a string the call must release.
          ssArgDesc(c).expandArrays = 1;
          double v;
          EXPECT_EQ(getArg(c, &v), kArgText);
          if (trap) ssCalcTrap(c);
          return 0.0;
        },
        {Array(texts)});
    EXPECT_EQ(hosttest::LiveTaskBlocks(task_), blocks) << "trap " << trap;
    EXPECT_EQ(hosttest::MemoryMisuses(), misuses);
    EXPECT_EQ(ssArgDesc(ctx()).argStrings, 0);
  }
  // The interned text went with its last reference.
  EXPECT_EQ(Refs(mkshared(ctx(), "scratch text")), 0);
}

TEST_F(CallFrameTest, ANestedCallLeavesTheOuterWalkAsItWas) {
  PutNumber(0, 0, 0, 1.0);
  PutNumber(0, 1, 0, 2.0);
  PutNumber(0, 2, 0, 4.0);
  FrameResult r = Probe(
      [this](SSContext* c, int16_t* s, int*) {
        double sum = 0.0, v;
        // Set only for the outer call. If the inner call changed the mode or the walk's position,
        // the sum of 1, 2 and 4 would not come to 7.
        ssArgDesc(c).fetchMode = kFetchSkipEmptyAndText;
        void* outerBlock = ssCalcAlloc(c, 8);
        int16_t t;
        while ((t = getArg(c, &v)) == kArgNumber) {
          sum += v;
          // An inner call in the middle of the walk, as an obsolete cell
          // computed during a fetch would make one.
          FrameResult inner = Call(49, {Num(100), Num(200)});
          EXPECT_EQ(inner.value, 300.0);
        }
        // The inner call has ended by now and may have released only its own blocks, so the outer
        // block must still be the first and only entry.
        EXPECT_EQ(c->calcLists.blockCount, 1);
        EXPECT_EQ(c->calcLists.blocks[0], outerBlock);
        EXPECT_EQ(c->builtinArgs.insideBuiltin, 1);
        *s = t == kArgNone ? kBltOk : t;
        return sum;
      },
      {Range(0, 0, 0, 2)});
  EXPECT_EQ(r.value, 7.0);
  EXPECT_EQ(ctx()->builtinArgs.insideBuiltin, 0);
}

// The counter tells how many builtin calls the task is in at the moment: it is one higher while
// the handler runs and drops back afterwards.
TEST_F(CallFrameTest, TheTaskCountsItsBuiltinCalls) {
  const TaskId me = DezoMyPid();
  const int32_t before = WqSSFuncCallCounter(me);
  int32_t during = 0;
  Probe(
      [&](SSContext*, int16_t*, int*) {
        during = WqSSFuncCallCounter(me);
        return 0.0;
      },
      {});
  EXPECT_EQ(during, before + 1);
  EXPECT_EQ(WqSSFuncCallCounter(me), before);
}

// Two references exist during the call, the test's own and the one the handler returns as its text
// result. The unread argument turns that result into an error, so CallBuiltin must give the
// handler's reference back and clear the text flag, leaving a count of 1.
TEST_F(CallFrameTest, AFailingTextResultGivesItsReferenceBack) {
  const uint32_t sid = mkshared(ctx(), "made by the handler");
  strcopy(ctx(), sid);  // a holder outside the call
  FrameResult r = Probe(
      [sid](SSContext* c, int16_t*, int* text) {
        *text = 1;
        return static_cast<double>(strcopy(c, sid));
      },
      {Num(1)});  // left unread: status 17
  EXPECT_EQ(r.value, sSPLARGS);
  EXPECT_EQ(r.textFlag, 0);
  EXPECT_EQ(Refs(sid), 1);
  strfree(ctx(), sid);
}

// Each -1 starts a level. With the last index at 4, one pop removes 6, 5 and the -1 at index 2,
// which leaves index 1, the entry 3.
TEST_F(CallFrameTest, TheIfRowPopsOneLevelOfTheIfList) {
  int32_t entries[] = {-1, 3, -1, 5, 6};
  auto* list = static_cast<int32_t*>(TaskAlloc(task_, sizeof entries));
  std::memcpy(list, entries, sizeof entries);
  ctx()->calcLists.indexes = list;
  ctx()->calcLists.indexCount = 5;
  ctx()->calcLists.indexLast = 4;
  const SSBuiltinHandler ifHandler = Zbuiltins[118].handler;
  // The table is global, so the row's own handler is put back at the end of the test.
  Zbuiltins[118].handler = &probeHandler;
  Probe(Returns(39, 0.0), {}, 118);
  EXPECT_EQ(ctx()->calcLists.indexLast, 1);
  Probe(Returns(39, 0.0), {}, 49);  // other rows leave it
  EXPECT_EQ(ctx()->calcLists.indexLast, 1);
  Zbuiltins[118].handler = ifHandler;
}

TEST_F(CallFrameTest, ARowWithoutABodyIsAnError) {
  ssCalcPushFrame(ctx());
  int text = 0, style[2] = {0, 0};
  MoxData rs = 0, arr = 0;
  SSRange* range = nullptr;
  // With no handler there is nothing to run, but the frame pushed above must still be popped.
  EXPECT_EQ(CallBuiltin(ctx(), &text, 49, nullptr, nullptr, &rs, &arr, &range, style), sSPLERROR);
  EXPECT_EQ(ssCalcTop(ctx()), -1);
}

}  // namespace
}  // namespace gridwork::testing
