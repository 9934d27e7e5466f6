// A sheet task that cannot open or lock its document ends through
// SSExitWithData: the starter gets the number, the host's text for it and
// the path, and the lock is not left behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../model/sheet_task_fixture.h"
#include "host/files.h"
#include "host/testing/files_testing.h"
#include "host/testing/macro_testing.h"
#include "host/texts.h"
#include "model/doc_open.h"

namespace gridwork {
namespace {

using StartupExitTest = testing::SheetTaskTest;

// The exit data the task handed over, or a null view when it left none.
hosttest::ValueView ExitOf(int32_t uid, int32_t* code) {
  hosttest::ValueView data;
  for (const hosttest::ExitData& e : hosttest::TaskExitData())
    if (e.uid == uid) {
      *code = e.code;
      data = e.data;
    }
  return data;
}

TEST_F(StartupExitTest, OpenAndLockFailuresHandTheNumberTextAndPathBack) {
  const std::string foreign = Write("letter.txt", "Dear reader,\n");
  const std::string locked = Write("locked.ms", testing::kSmallDoc);
  int readOnly = 0;
  ASSERT_EQ(AFTaskLockFile(locked.c_str(), self_, &readOnly, 0), 0);
  struct Case {
    std::vector<std::string> switches;
    std::string path;
    int32_t code;
  };
  const Case cases[] = {{{"-B", "-f", foreign}, foreign, kErrNotSpreadsheet},
                        {{"-z", "-f", locked}, locked, WQ_ERR_FILE_LOCKED}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    Run run = Start(c.switches);
    ASSERT_FALSE(run.ready);
    EXPECT_EQ(EndStatus(run), c.code);
    int32_t code = 0;
    const hosttest::ValueView data = ExitOf(run.uid, &code);
    EXPECT_EQ(code, c.code);
    ASSERT_EQ(data.kind, hosttest::ValueKind::kArray);
    ASSERT_EQ(data.elements.size(), 2u);
    EXPECT_EQ(data.elements[0].bytes, WqGetStr(c.code));
    EXPECT_EQ(data.elements[1].bytes, c.path);
    EXPECT_EQ(hosttest::HeldLocks(c.path, run.task, false), 0u);
    EXPECT_EQ(hosttest::HeldLocks(c.path, run.task, true), 0u);
  }
  AFTaskUnlockFile(locked.c_str(), self_, 0);
}

}  // namespace
}  // namespace gridwork
