// Argument fetch inside a built-in call: what each setting delivers from
// stack items, range walks and macro-array walks.
#include <functional>
#include <utility>
#include <vector>

#include "../functions/frame_harness.h"
#include "host/testing/macro_testing.h"

namespace gridwork::testing {
namespace {

using Fetched = std::vector<std::pair<int16_t, double>>;
// The handler is passed to the call as a bare function and cannot capture anything, so its setup
// and its results travel through these two globals.
std::function<void(SSContext*)> gSetup;
Fetched gFetched;

// Reads every argument with the settings gSetup makes, recording each
// fetch, and ends at type 0 (or after 64 fetches).
GW_BUILTIN_HANDLER(fetchAll) {
  gFetched.clear();
  // The setup runs inside the call and before the first recorded fetch. Arguments it fetches
  // itself are therefore missing from gFetched.
  if (gSetup) gSetup(ctx);
  double v;
  for (int i = 0; i < 64; ++i) {
    const int16_t t = getArg(ctx, &v);
    // The pair is stored before the end test, so a complete list closes with the type 0 entry.
    gFetched.emplace_back(t, v);
    if (t == kArgNone) break;
  }
  return 0.0;
}

// Fetch builds a frame from the given arguments, runs fetchAll over it as a built-in and returns
// what was recorded. Tests compare whole lists, or just the types where the values do not matter.
class ArgFetchTest : public FrameTest {
 protected:
  void TearDown() override {
    // A setup may hold references to locals of the finished test, so it must not outlive it.
    gSetup = nullptr;
    FrameTest::TearDown();
  }

  Fetched Fetch(std::initializer_list<FrameArg> args, std::function<void(SSContext*)> setup = {}) {
    gSetup = std::move(setup);
    ssCalcPushFrame(ctx());
    // The depth is taken after the frame is opened, less one. The call has to remove the arguments
    // and that one entry too.
    const int32_t below = ssCalcTop(ctx()) - 1;
    for (const FrameArg& a : args) Push(a);
    int text = 0, style[2] = {0, 0};
    MoxData rs = 0, arr = 0;
    SSRange* range = nullptr;
    CallBuiltin(ctx(), &text, 49, &fetchAll, nullptr, &rs, &arr, &range, style);
    EXPECT_EQ(ssCalcTop(ctx()), below);
    return gFetched;
  }

  static std::vector<int16_t> Types(const Fetched& f) {
    std::vector<int16_t> t;
    for (const auto& [type, value] : f) t.push_back(type);
    return t;
  }

  // Walks ranges and arrays item by item and skips empty cells and texts. Texts inside a macro
  // array are still delivered, as the next tests show.
  static void SumLike(SSContext* c) {
    SSArgDesc& d = ssArgDesc(c);
    d.fetchMode = kFetchSkipEmptyAndText;
    d.expand = 1;
    d.expandArrays = 1;
  }
};

using TypeList = std::vector<int16_t>;

TEST_F(ArgFetchTest, StackItemsAndTheirTypes) {
  EXPECT_EQ(Fetch({}), (Fetched{{kArgNone, 0.0}}));
  const Fetched f = Fetch({Num(2.5), Text("t"), Omitted(), Num(sSPLNA), Num(sSPLERROR),
                           Num(sSPLCIRCREF), Num(sSPLPEND), Num(sSPLDIV0), Num(sSPLEMPTY),
                           Addr(3, 7, 1), Num(sSPLMATHERR), Num(sSPLINTERNAL), Num(sSPLREF)});
  // An omitted argument and sSPLREF share type 8, so only the value tells them apart. An empty
  // value arrives as an ordinary number.
  EXPECT_EQ(Types(f), (TypeList{36, 14, 8, 3, 4, 6, 2, 11, 36, 15, 40, 16, 8, 0}));
  EXPECT_EQ(f[0].second, 2.5);
  // A text is delivered as its shared string id, and interning the same text again finds the same
  // id.
  EXPECT_EQ(f[1].second, mkshared(ctx(), "t"));
  EXPECT_EQ(f[2].second, sSPLNOTHING);
  EXPECT_EQ(f[8].second, 0.0);  // an empty value in mode 0
}

TEST_F(ArgFetchTest, SumLikeWalkDeliversOnlyNumbersAndArrayTexts) {
  PutNumber(0, 0, 0, 1.0);
  PutText(0, 1, 0, "skip");
  Cell(PutNumber(0, 2, 0, 0.0))->kind = 204;                      // formatted empty
  PutNumber(0, 4, 0, 5.0);                                        // A4 absent
  const uint32_t kept = strcopy(ctx(), mkshared(ctx(), "kept"));  // held, so its id stays
  MoxData arr = Own(WqAddStrToArray(WqAddDblToArray(WqMakeArray(0), 0, 9), 1, "kept"));
  const Fetched f = Fetch({Range(0, 0, 0, 4), Text("skip too"), Array(arr)}, SumLike);
  // Of the range only A1 and A5 are left, and the text argument vanishes, but the text in the
  // array comes through as type 14.
  EXPECT_EQ(f,
            (Fetched{{36, 1.0}, {36, 5.0}, {36, 9.0}, {14, static_cast<double>(kept)}, {0, 0.0}}));
  EXPECT_EQ(Refs(kept), 1);  // the call's reference went with the call
}

TEST_F(ArgFetchTest, EmptyCellsByFetchMode) {
  PutNumber(0, 1, 0, 3.0);  // A1 absent, A2 = 3
  // By default an absent cell reads as the number 0 and cannot be told from a real zero;
  // kFetchEmptyAsType7 makes the difference visible.
  EXPECT_EQ(Fetch({Range(0, 0, 0, 1)}), (Fetched{{36, 0.0}, {36, 3.0}, {0, 0.0}}));
  EXPECT_EQ(Types(Fetch({Range(0, 0, 0, 1)},
                        [](SSContext* c) { ssArgDesc(c).fetchMode = kFetchEmptyAsType7; })),
            (TypeList{7, 36, 0}));
}

TEST_F(ArgFetchTest, CellStatesAndTextResults) {
  Cell(PutNumber(0, 0, 0, 0.0))->kind = 104;  // ERROR
  Cell(PutNumber(0, 1, 0, 0.0))->kind = 107;  // CIRCULAR
  Cell(PutNumber(0, 2, 0, 0.0))->kind = 105;  // NA
  const uint32_t sid = mkshared(ctx(), "result");
  // A cell of kind 101 holds a string id in its number, so it is given a reference of its own.
  Cell(PutNumber(0, 3, 0, static_cast<double>(strcopy(ctx(), sid))))->kind = 101;
  // States from cells use other types than the same values on the stack: an ERROR cell gives 2
  // where sSPLERROR gave 4, and a CIRCULAR cell gives 4 where sSPLCIRCREF gave 6.
  EXPECT_EQ(Fetch({Range(0, 0, 0, 3)}),
            (Fetched{{2, 0.0}, {4, 0.0}, {3, 0.0}, {14, double(sid)}, {0, 0.0}}));
  EXPECT_EQ(Types(Fetch({Range(0, 3, 0, 3)}, [](SSContext* c) { ssArgDesc(c).textAsNumber = 1; })),
            (TypeList{36, 0}));
}

TEST_F(ArgFetchTest, AHeldRangeAnnouncesItselfThenItsCellsThenItsEnd) {
  PutNumber(1, 0, 0, 1.0);
  PutNumber(2, 0, 0, 2.0);
  PutNumber(1, 1, 0, 3.0);
  int32_t dims[3] = {0, 0, 0};
  double item = 0.0;
  int16_t itemType = -1;
  const Fetched f = Fetch({Range(1, 0, 2, 1), Num(7)}, [&](SSContext* c) {
    ssArgDesc(c).expand = 0;
    double v;
    // With expand at 0 the range is first announced as one item. That fetch happens in the setup,
    // so the recorded list starts with the cells.
    ASSERT_EQ(getArg(c, &v), kArgRange);
    getArgDimensions(c, &dims[0], &dims[1], &dims[2]);
    // Reads the first cell of the second row directly. It does not advance the walk: all four
    // cells still follow.
    itemType = getArgItemFromArray(c, 0, 1, 0, &item);
  });
  EXPECT_EQ(dims[0], 1);
  EXPECT_EQ(dims[1], 2);
  EXPECT_EQ(dims[2], 2);
  EXPECT_EQ(itemType, kArgNumber);
  EXPECT_EQ(item, 3.0);
  // Four cells, then 38 for the end of the range, then the number 7 and the end of the arguments.
  EXPECT_EQ(Types(f), (TypeList{36, 36, 36, 36, 38, 36, 0}));  // C2 absent reads 0
  EXPECT_EQ(f[5].second, 7.0);
}

TEST_F(ArgFetchTest, MacroArraysFirstValueWholeOrWalked) {
  MoxData rows = MakeRows({{1, 2}, {3, 4}});
  // Defaults: only the first value.
  EXPECT_EQ(Fetch({Array(rows)}), (Fetched{{36, 1.0}, {0, 0.0}}));
  // As a whole.
  Fetched f = Fetch({Array(rows)}, [](SSContext* c) { ssArgDesc(c).firstOfArray = 0; });
  ASSERT_EQ(Types(f), (TypeList{42, 0}));
  // The value of a type 42 item is the array's handle packed into a double, not a copy of its
  // contents.
  EXPECT_EQ(ssUnpackHandle(f[0].second), rows);
  // Walked across and down, once each.
  auto walk = [](int down) {
    // down is captured by value because the returned setup runs after walk has returned.
    return [down](SSContext* c) {
      SumLike(c);
      ssArgDesc(c).walkDown = static_cast<int16_t>(down);
    };
  };
  EXPECT_EQ(Fetch({Array(rows), Num(9)}, walk(0)),
            (Fetched{{36, 1}, {36, 2}, {36, 3}, {36, 4}, {36, 9}, {0, 0}}));
  // Going down, the first column comes first: 1, 3, then 2, 4. A flat list has a single row, so
  // its order stays the same.
  EXPECT_EQ(Fetch({Array(rows)}, walk(1)), (Fetched{{36, 1}, {36, 3}, {36, 2}, {36, 4}, {0, 0}}));
  EXPECT_EQ(Fetch({Array(MakeArray({5, 6}))}, walk(1)), (Fetched{{36, 5}, {36, 6}, {0, 0}}));
  // Three levels: planes of rows.
  MoxData cube = Own(WqAddArrayToArray(WqAddArrayToArray(WqMakeArray(0), 0, rows), 1, rows));
  EXPECT_EQ(Types(Fetch({Array(cube)}, walk(0))), (TypeList{36, 36, 36, 36, 36, 36, 36, 36, 0}));
  // Ragged rows are refused when whole planes are asked for.
  MoxData ragged = MakeRows({{1, 2}, {3}});
  // The rows have lengths 2 and 1, so the array arrives as one item of type 8 and none of its
  // numbers are delivered.
  EXPECT_EQ(Types(Fetch({Array(ragged)},
                        [](SSContext* c) {
                          SumLike(c);
                          ssArgDesc(c).wholePlanes = 1;
                        })),
            (TypeList{8, 0}));
}

TEST_F(ArgFetchTest, ReadingTwiceKeepsTheFirstPassStrings) {
  MoxData arr = Own(WqAddStrToArray(WqMakeArray(0), 0, "twice"));
  const Fetched f = Fetch({Array(arr), Num(1)}, [](SSContext* c) {
    SumLike(c);
    double v;
    EXPECT_EQ(getArg(c, &v), kArgText);
    // Starting over must keep the list of strings taken so far: it holds the reference from the
    // first pass, which is released when the call ends.
    InitArgDesc(c, 1);
    EXPECT_EQ(zSizeArray(c, static_cast<uint32_t>(ssArgDesc(c).argStrings)), 1);
  });
  EXPECT_EQ(Types(f), (TypeList{14, 36, 0}));
  EXPECT_EQ(ssArgDesc(ctx()).argStrings, 0);
}

TEST_F(ArgFetchTest, StateTypesTellStatesFromWrongTypes) {
  // Only 2, 3, 6 and 16 count as states. Types 4 and 8 do not, although error values arrive under
  // them too.
  for (int16_t t = -1; t <= 42; ++t)
    EXPECT_EQ(IsSplError(ctx(), t), t == 2 || t == 3 || t == 6 || t == 16) << t;
}

}  // namespace
}  // namespace gridwork::testing
