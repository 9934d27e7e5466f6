// The one wiring place: every hook slot of the lower floors and every row
// of the built-in table is set at load, and a sheet task whose wiring left
// a slot empty does not start, naming the slot.
#include <gtest/gtest.h>

#include <string>

#include "../model/sheet_task_fixture.h"
#include "formula/compiler/builtin_table.h"
#include "model/current_window.h"
#include "model/java_client/java_hooks.h"
#include "shell/task_entry.h"
#include "shell/wiring.h"

namespace gridwork {
namespace {

class WiringTest : public testing::SheetTaskTest {
 protected:
  void TearDown() override {
    ssWireHooks();
    SheetTaskTest::TearDown();
  }

  // Starts a sheet task and gives its exit status and what it wrote to
  // standard error.
  std::pair<int, std::string> StartUnwired() {
    ::testing::internal::CaptureStderr();
    Run run = Start({"-B"});
    const int status = run.ready ? -1 : EndStatus(run);
    return {status, ::testing::internal::GetCapturedStderr()};
  }
};

TEST_F(WiringTest, EverySlotIsSetAtLoad) {
  EXPECT_EQ(ssUnwiredHook(), nullptr) << ssUnwiredHook();
  for (int row = 0; row < kBuiltinRows; ++row) EXPECT_NE(Zbuiltins[row].handler, nullptr) << row;
}

TEST_F(WiringTest, AnEmptySlotFailsTheStartWithItsName) {
  struct Case {
    void (*unset)();
    const char* name;
  };
  const Case cases[] = {
      {[] { ssJavaHooks().flush = nullptr; }, "SSJavaHooks.flush"},
      {[] {
         SSFrontEndHooks hooks = ssFrontEndHooks();
         hooks.getDspPageNum = nullptr;
         SetFrontEndHooks(hooks);
       },
       "SSFrontEndHooks.getDspPageNum"},
      {[] { Zbuiltins[12].handler = nullptr; }, "Zbuiltins[12] bltMIRR"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.unset();
    EXPECT_STREQ(ssUnwiredHook(), c.name);
    const auto [status, err] = StartUnwired();
    EXPECT_EQ(status, kExitStartupFailed);
    EXPECT_NE(err.find(std::string("the hook ") + c.name + " is not installed"), std::string::npos)
        << err;
    ssWireHooks();
    EXPECT_EQ(ssUnwiredHook(), nullptr);
  }
}

}  // namespace
}  // namespace gridwork
