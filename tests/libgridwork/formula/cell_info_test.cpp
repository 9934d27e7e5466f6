// The cell-status help as "ss_post_error_help_" receives it: codes out of
// range, the glossary contexts of the keyed texts, the status, function and
// cell parts, the failed macro call and the recursion limit, and a
// translation that asks for more parts than it is given.
#include "formula/cell_info.h"

#include <sys/resource.h>

#include <string>
#include <vector>

#include "formula/compiler/builtin_table.h"
#include "host/testing/interpreter_testing.h"
#include "model/calc_depth.h"
#include "recalc_fixture.h"

namespace gridwork::testing {
namespace {

// Collects the help texts that HelpCellInfo and HelpOnStatus post, so that the tests can compare
// them word for word. SetUp registers a function that stores each posted text, and Explain fills
// the help record from which the text is built. Help then asks for one code and returns the single
// text it produced. The translators are global hooks that some tests replace, so they are saved in
// SetUp and restored in TearDown.
std::vector<std::string> posted;
std::vector<std::string> contexts;

class CellInfoTest : public RecalcTest {
 protected:
  void SetUp() override {
    RecalcTest::SetUp();
    // Both lists live outside the fixture, so entries from an earlier test would otherwise still
    // be there.
    posted.clear();
    contexts.clear();
    hosttest::RegisterMoxFunction("ss_post_error_help_", [](std::span<const MoxData> args) {
      posted.push_back(args.empty() ? "<none>" : WqStrFromDataPtr(args[0]));
      return MoxData{0};
    });
    saved_ = ssTranslators();
  }
  void TearDown() override {
    ssTranslators() = saved_;
    hosttest::UnregisterMoxFunction("ss_post_error_help_");
    // Cleared while the context still exists, before the base fixture is taken down.
    ctx()->calcStack.help = SSHelpRecord{};
    RecalcTest::TearDown();
  }
  std::string Help(int32_t code) {
    posted.clear();
    HelpCellInfo(ctx(), code);
    // Each request must post exactly one text. If none arrives, an empty string is returned, so
    // the caller's comparison fails without reading past the list.
    EXPECT_EQ(posted.size(), 1u);
    return posted.empty() ? "" : posted[0];
  }
  // The explanation: the cell explained, the function row, the cell named.
  void Explain(uint32_t cell, int32_t row, SSCoord named) {
    SSHelpRecord& h = ctx()->calcStack.help;
    h.cellId = static_cast<int32_t>(cell);
    h.builtinRow = row;
    h.row = named.row;
    h.column = named.column;
    h.sheet = named.sheet;
  }
  SSTranslators saved_{};
};

TEST_F(CellInfoTest, CodesOutsideTheTableTakeTheTextOfCode16) {
  const uint32_t cell = Set("B2", "=1/0");
  Explain(cell, 0, At("A1"));
  // Type 108 is what the text shows as ERR#DIV/0.
  SetType(ctx(), cell, 108, 1);
  const std::string sixteen = Help(16);
  EXPECT_EQ(sixteen,
            "This cell contains status ERR#DIV/0 because \ninvalid arguments are passed to "
            "the function. ");
  // 0 and 39 lie just outside the table's codes, and both must give the same text as 16.
  EXPECT_EQ(Help(0), sixteen);
  EXPECT_EQ(Help(39), sixteen);
}

TEST_F(CellInfoTest, KeyedTextsAreTranslatedInTheirGlossaryContexts) {
  // Returns the text unchanged, so only the contexts are observed.
  ssTranslators().xlt2 = [](const char* context, const char* text) {
    contexts.push_back(context);
    return text;
  };
  // The contexts are compared in order and with repeats: code 9 asks for sshelp-20 twice, and code
  // 1 asks for no keyed text at all.
  const struct {
    int32_t code;
    std::vector<std::string> contexts;
  } cases[] = {{9, {"sshelp-19", "sshelp-20", "sshelp-20"}},
               {7, {"sshelp-9", "sshelp-10", "sscalc-11", "sscalc-12"}},
               {3, {"sshelp-0"}},
               {1, {}}};
  for (const auto& c : cases) {
    // Help clears only the posted texts, so the contexts are cleared here for each code.
    contexts.clear();
    Help(c.code);
    EXPECT_EQ(contexts, c.contexts) << c.code;
  }
}

TEST_F(CellInfoTest, PartsNameTheFunctionTheCellAndTheirStates) {
  const uint32_t cell = Set("C3", "=SUM(A1)");
  SetType(ctx(), cell, 105, 1);  // NA
  const uint32_t named = Set("A1", "=2");
  SetType(ctx(), named, 104, 1);  // ERROR
  Explain(cell, 20, At("A1"));
  // The name is taken from the function table, so the expected text follows whatever row 20 is
  // called there.
  const std::string sum = Zbuiltins[20].name;
  EXPECT_EQ(Help(7), "This cell contains status NA because\nthe built in function " + sum +
                         " references the cell\nA:A1 which has status ERROR");
  Explain(cell, kMacroFuncRow, At("D9"));  // no cell there
  EXPECT_EQ(Help(4),
            "This cell contains status NA because it references cell\nA:D9 which has "
            "status 'empty'");
  EXPECT_EQ(Help(17),
            "This cell contains status NA because the built in function\nMACRO is being "
            "passed too many arguments.");
  // Sheet 300 yields no cell name, so the text has nothing between the line break and "which has
  // status".
  Explain(cell, kRemoteCalcRow, SSCoord{0, 0, 300});
  EXPECT_EQ(Help(4),
            "This cell contains status NA because it references cell\n which has status "
            "'empty'");
  EXPECT_EQ(Help(13),
            "This cell contains status NA because the built in function RCALC was "
            "executed.");
}

TEST_F(CellInfoTest, FailedMacroCallIsToldWithOrWithoutItsDetail) {
  // Element 1 is the called function, 2 the failing statement and 3 the error message.
  MoxData call = WqMakeArray(4);
  call = WqAddStrToArray(call, 1, "my_fn$");
  call = WqAddStrToArray(call, 2, "x = 2");
  call = WqAddStrToArray(call, 3, "Bad value");
  ctx()->calls.callError = call;
  const std::string lead = "This cell has ERROR status because\n when it called function ";
  EXPECT_EQ(Help(36), lead + "\"my_fn$\" the\n\"Bad value\" error occured\nwith \"x = 2\".");
  call = WqAddStrToArray(call, 2, "");
  // Adding to the array returns the handle to use from then on, so callError is set again. With
  // element 2 empty, the "with" clause disappears from the text.
  ctx()->calls.callError = call;
  EXPECT_EQ(Help(36), lead + "\"my_fn$\" the\n\"Bad value\" error occured.");
  // A translation with more marks than parts reads no further argument.
  ssTranslators().xlt = [](const char* text) { return text[0] == '"' ? "%s%d%s%s%s%n" : text; };
  EXPECT_EQ(Help(36), lead + "my_fn$Bad value%n");
  // Cleared before the array is freed, so the context is not left with a dead handle.
  ctx()->calls.callError = 0;
  WqFreeData(call);
}

TEST_F(CellInfoTest, RecursionLimitComesFromTheStackSize) {
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_STACK, &saved), 0);
  rlimit eight = saved;
  // 8u << 20 is 8 MiB, the stack size that gives the expected limit of 500.
  eight.rlim_cur = 8u << 20;
  ASSERT_EQ(setrlimit(RLIMIT_STACK, &eight), 0);
  const int32_t depth = SSCalcDepth;
  // Set to -1 so that the depth is worked out from the new stack size and not taken from an
  // earlier result.
  SSCalcDepth = -1;
  const std::string text = Help(38);
  // The stack limit applies to the whole process, so it is put back before the text is checked.
  setrlimit(RLIMIT_STACK, &saved);
  SSCalcDepth = depth;
  EXPECT_EQ(text,
            "This cell has ERROR status because the \n the calculation recursion limit of "
            "500 has reached\n");
}

TEST_F(CellInfoTest, StatusHelpRecomputesTheCellAndPostsItsCode) {
  Set("A1", "0");
  Set("B1", "=1/A1");
  Set("C1", "=B1+1");
  ReCalc(ctx());
  const SSCoord c1 = At("C1");
  HelpOnStatus(ctx(), &c1);
  ASSERT_EQ(posted.size(), 1u);
  // Only the start of the text is compared: rfind with position 0 can match nowhere else.
  EXPECT_EQ(posted[0].rfind("This cell contains status ERROR because it references cell\n", 0), 0u)
      << posted[0];
  // The record must be free again after the recomputation, with no cell left to explain.
  EXPECT_EQ(ctx()->calcStack.help.cellId, 0);
}

}  // namespace
}  // namespace gridwork::testing
