// Hook macros: which macro each hook kind starts under the document's bit,
// the process-wide bit or neither (then nothing starts, the stroke hook too);
// a cell's double-click action; the obsolete style lookup.
#include "interaction/cell_hooks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../model/sheet_fixture.h"
#include "../restructure/restructure_fixture.h"
#include "host/testing/dialogs_testing.h"
#include "host/testing/interpreter_testing.h"
#include "host/testing/prefs_testing.h"
#include "host/testing/tasks_testing.h"
#include "host/testing/texts_testing.h"
#include "model/shared_strings.h"
#include "state/macro_state.h"

namespace gridwork::testing {
namespace {

class CellHooksTest : public SheetTest {
 protected:
  // The document's macros run without asking here; the setting's own test
  // is CellMacroTest.WithoutADisplayAskingMeansNever.
  void SetUp() override {
    SheetTest::SetUp();
    hosttest::SetPreferenceByName("docMacros", "always");
  }
  void TearDown() override {
    hosttest::SetPreferenceByName("docMacros", "");
    for (char*& name : g()->callbackMacros) {
      TaskFree(OwnerTask(ctx()), name);
      name = nullptr;
    }
    SheetTest::TearDown();
  }
  void Name(int index, const char* text) {
    char* copy = static_cast<char*>(TaskAlloc(OwnerTask(ctx()), std::strlen(text) + 1));
    std::strcpy(copy, text);
    g()->callbackMacros[index] = copy;
  }
  // The names of the tasks started by the call, and its result.
  std::pair<int, std::vector<std::string>> Run(int kind) {
    hosttest::ClearTaskEvents();
    const SSCoord at{2, 1, 0};
    const int result = SSCallBack(ctx(), kind, &at);
    std::vector<std::string> started;
    for (const auto& e : hosttest::TaskEvents())
      if (e.kind == hosttest::TaskEventKind::kStarted) started.push_back(e.text);
    return {result, started};
  }
  using Started = std::pair<int, std::vector<std::string>>;
};

TEST_F(CellHooksTest, EachKindStartsItsMacroOnlyUnderABit) {
  Name(callback::kSelect, "my_stroke");
  Name(callback::kDoubleClick, "my_click");
  Name(callback::kLoadCell, "my_pre");
  const struct {
    int kind, index;
    uint32_t bits;
    Started expected;
  } cases[] = {
      {kHookStroke, callback::kSelect, 0, {0, {}}},  // no bit: nothing, not user_callback$
      {kHookStroke, callback::kSelect, callback::kGlobal, {1, {"my_stroke"}}},
      {kHookDoubleClick, callback::kDoubleClick, 0, {0, {}}},
      {kHookDoubleClick, callback::kDoubleClick, callback::kEnabled, {1, {"my_click"}}},
      {kHookDoubleClick,
       callback::kDoubleClick,
       callback::kGlobal,
       {1, {"dbl_click_user_callback$"}}},
      {kHookBeforeEntry, callback::kLoadCell, callback::kEnabled, {1, {"my_pre"}}},
      {kHookAfterReturn, callback::kReturn, callback::kEnabled, {1, {"user_post_cr_callback$"}}},
      {16, callback::kReturn, callback::kEnabled | callback::kGlobal, {0, {}}},
  };
  for (const auto& c : cases) {
    for (uint32_t& bits : ctx()->macro.callbackFlags) bits = 0;
    ctx()->macro.callbackFlags[c.index] = c.bits;
    EXPECT_EQ(Run(c.kind), c.expected) << c.kind << " bits " << c.bits;
  }
}

// The macros (name and argument) that a double click on the cell started.
// Each started macro task runs to its end, and the macro "mymac" keeps the
// argument it got ("" for none).
class CellMacroTest : public RestructureTest {
 protected:
  void SetUp() override {
    RestructureTest::SetUp();
    hosttest::SetPreferenceByName("docMacros", "always");
    hosttest::RegisterMoxFunction("mymac", [this](std::span<const MoxData> args) -> MoxData {
      argument_ = args.empty() ? "" : WqStrPtrFromDataPtr(args[0]);
      return 0;
    });
  }
  void TearDown() override {
    hosttest::SetPreferenceByName("docMacros", "");
    hosttest::UnregisterMoxFunction("mymac");
    RestructureTest::TearDown();
  }
  std::vector<std::string> Click(const char* cell) {
    hosttest::ClearTaskEvents();
    argument_ = "(none)";
    const SSCoord a = Addr(cell);
    SSCellMacro(ctx(), a.column, a.row, a.sheet);
    std::vector<std::string> started;
    for (const auto& e : hosttest::TaskEvents())
      if (e.kind == hosttest::TaskEventKind::kStarted) {
        started.push_back(e.text);
        EXPECT_TRUE(hosttest::WaitTaskEnded(e.task, 5000));
      }
    return started;
  }
  std::string argument_;
};

TEST_F(CellMacroTest, AnAtSignAndANameStartThatMacroWithTheRest) {
  Label("A1", "@mymac rest of it");
  Label("A2", "@mymac");
  Label("A3", "@1x rest");
  Label("A4", "mymac rest");
  Label("A5", "@ rest");
  Enter({{"A6", "12"}});
  const std::vector<std::string> none;
  EXPECT_EQ(Click("A1"), std::vector<std::string>{"mymac"});
  EXPECT_EQ(argument_, "rest of it");
  EXPECT_EQ(Click("A2"), std::vector<std::string>{"mymac"});
  EXPECT_EQ(argument_, "");
  for (const char* cell : {"A3", "A4", "A5", "A6", "B9"}) EXPECT_EQ(Click(cell), none) << cell;
}

// A macro the document names starts only as the host's setting allows: by
// default it asks, which without a display is never; a name the host
// answers itself never starts.
TEST_F(CellMacroTest, WithoutADisplayAskingMeansNever) {
  Label("A1", "@mymac rest");
  Label("A2", "@delete_file@ /etc/passwd");
  hosttest::SetPreferenceByName("docMacros", "");
  hosttest::ForgetDocumentMacroAnswers();
  const std::vector<std::string> none;
  EXPECT_EQ(Click("A1"), none);
  hosttest::SetPreferenceByName("docMacros", "never");
  EXPECT_EQ(Click("A1"), none);
  hosttest::SetPreferenceByName("docMacros", "always");
  EXPECT_EQ(Click("A2"), none);
  EXPECT_EQ(Click("A1"), std::vector<std::string>{"mymac"});
}

TEST_F(CellMacroTest, ADocumentCellLaunchesAndTheHookComesFirst) {
  const SSCoord b1 = Addr("B1");
  mkplate(ctx(), 0);
  PutCell(ctx(), kPutCheckLimit, &b1, static_cast<int>(SSCellKind::kDocument), 0.0,
          static_cast<int32_t>(mkshared(ctx(), "report.txt more")), 0, 0);
  hosttest::RegisterMoxFunction("ss_launch", [this](std::span<const MoxData> args) -> MoxData {
    argument_ = args.empty() ? "" : WqStrPtrFromDataPtr(args[0]);
    return 0;
  });
  EXPECT_EQ(Click("B1"), std::vector<std::string>{"ss_launch"});
  EXPECT_EQ(argument_, "report.txt");
  hosttest::UnregisterMoxFunction("ss_launch");
  Label("A1", "@mymac rest");
  ctx()->macro.callbackFlags[callback::kDoubleClick] = callback::kGlobal;
  EXPECT_EQ(Click("A1"), std::vector<std::string>{"dbl_click_user_callback$"});
  ctx()->macro.callbackFlags[callback::kDoubleClick] = 0;
}

TEST(GetStyleTest, FailsWithItsMessageAndTheTaskGoesOn) {
  ASSERT_NE(WqHostStart("get-style"), 0);
  hosttest::ClearShownMessages();
  EXPECT_EQ(GetStyle(), -1);
  const auto shown = hosttest::ShownMessages();
  ASSERT_FALSE(shown.empty());
  EXPECT_NE(shown.back().text.find("GetStyle Called"), std::string::npos);
}

}  // namespace
}  // namespace gridwork::testing
