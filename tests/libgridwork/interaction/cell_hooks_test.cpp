// Hook macros: which macro each hook kind starts under the document's bit,
// the process-wide bit or neither (then nothing starts, the stroke hook too).
#include "interaction/cell_hooks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../model/sheet_fixture.h"
#include "commands/macro_state.h"
#include "host/testing/tasks_testing.h"

namespace gridwork::testing {
namespace {

class CellHooksTest : public SheetTest {
 protected:
  void TearDown() override {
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
      {kHookDoubleClick, callback::kDoubleClick, callback::kGlobal,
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

}  // namespace
}  // namespace gridwork::testing
