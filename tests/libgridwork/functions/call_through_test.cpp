// The functions that call out: a macro function named in a formula (its
// arguments as macro values, its result as a cell value, its errors, the
// sheet made the current task, the two trace lines), remote calculation and
// the graph pseudo-function.
#include <string>

#include "formula/compiler/function_table.h"
#include "frame_harness.h"
#include "host/interpreter.h"
#include "host/testing/interpreter_testing.h"
#include "host/testing/macro_testing.h"
#include "host/testing/texts_testing.h"
#include "host/texts.h"
#include "model/doc_names.h"

namespace gridwork::testing {
namespace {

constexpr int kGraph = 0, kRemote = 162, kMacro = 163;

class CallThroughTest : public FrameTest {
 protected:
  void TearDown() override {
    hosttest::UnregisterMoxFunction("SHOW_ARGS$");
    FrameTest::TearDown();
  }
  // Calls the macro function of that name as a formula would.
  FrameResult Macro(const std::string& name, std::initializer_list<FrameArg> args) {
    int32_t pair[2] = {0, 0};
    func_id(ctx(), name.data(), name.data() + name.size(), pair);
    return Call(kMacro, args, pair);
  }
};

TEST_F(CallThroughTest, MacroFunctionResultsBecomeCellValues) {
  std::string seen;
  hosttest::RegisterMoxFunction("SHOW_ARGS$", [&](std::span<const MoxData> args) -> MoxData {
    seen = args.empty() ? "" : hosttest::DescribeValue(args[0]);
    for (size_t i = 1; i < args.size(); ++i) seen += " " + hosttest::DescribeValue(args[i]);
    if (args.empty()) return WqSSMakeNaData();
    return WqIsString(args[0]) ? WqMakeStrData(-1, "done") : WqMakeFloatData(42);
  });
  FrameResult r = Macro("SHOW_ARGS$", {Num(1.5), Addr(2, 4, 1), Num(sSPLEMPTY), Num(sSPLNA)});
  EXPECT_EQ(r.value, 42.0);
  EXPECT_EQ(seen, "1.5 [2, 4, 1] null #NA");
  EXPECT_EQ(hosttest::MoxTaskMaster(), WqActiveTask());
  r = Macro("SHOW_ARGS$", {Text("x")});
  ASSERT_EQ(r.textFlag, 1);
  EXPECT_STREQ(SharedText(ctx(), static_cast<uint32_t>(r.value)), "done");
  strfree(ctx(), static_cast<uint32_t>(r.value));
  EXPECT_EQ(Macro("SHOW_ARGS$", {}).value, sSPLNA);
  EXPECT_EQ(Macro("NO_SUCH_FN$", {}).value, sSPLNAME);
  // The failed call is kept for the cell's explanation.
  EXPECT_EQ(WqStrFromArray(ctx()->calls.callError, 1), std::string("NO_SUCH_FN$"));
  EXPECT_EQ(ctx()->calls.macroDepth, 0);
}

TEST_F(CallThroughTest, TracingWritesACallAndAReturnLine) {
  hosttest::RegisterMoxFunction("SHOW_ARGS$",
                                [](std::span<const MoxData>) -> MoxData { return 0; });
  ssSetDocText(ctx(), textbuf::kDocName, "budget.ms");
  hosttest::ClearTracedLines();
  hosttest::QuietTracer(true);
  const int32_t saved = WQTrace;
  WQTrace = 1;
  Macro("SHOW_ARGS$", {});
  WQTrace = saved;
  hosttest::QuietTracer(false);
  const auto lines = hosttest::TracedLines();
  hosttest::ClearTracedLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "Spreadsheet <budget.ms> calling function 'SHOW_ARGS$' from cell A:A1 \n");
  EXPECT_EQ(lines[1],
            "Spreadsheet <budget.ms> returned from function 'SHOW_ARGS$' in cell A:A1 \n");
}

TEST_F(CallThroughTest, RemoteCalculationGivesZeroAndTheGraphNeedsALiveChart) {
  EXPECT_EQ(Call(kRemote, {}).value, 0.0);
  ClearFirstError();
  // An id that names no chart (here a cell) reads no chart record.
  const uint32_t cell = PutNumber(0, 0, 0, 1);
  FrameResult r = Call(kGraph, {Num(cell), Num(0), Range(0, 0, 0, 0)});
  EXPECT_EQ(r.value, sSPLERROR);
  EXPECT_EQ(ctx()->calls.chartSent, 0);
}

}  // namespace
}  // namespace gridwork::testing
