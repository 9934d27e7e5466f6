// Alarms and sleeps, child programs and task signals.
#include <fenv.h>
#include <setjmp.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <sstream>

#include "task_fixture.h"

namespace {

using Clock = std::chrono::steady_clock;

TEST_F(TaskTest, AlarmFiresAfterItsTimeAndDisarms) {
  WqSetAlarm(1, 60000);
  EXPECT_EQ(WqAlarmHasFired(), 0);
  const auto start = Clock::now();
  WqSetAlarm(1, 50);
  while (!WqAlarmHasFired() && Clock::now() - start < std::chrono::seconds(10)) WqDelay(5);
  EXPECT_EQ(WqAlarmHasFired(), 1);
  EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(50));
  WqSetAlarm(0, 0);
  EXPECT_EQ(WqAlarmHasFired(), 0);
}

TEST_F(TaskTest, SleepingTaskLetsOthersRun) {
  bool other_ran_during_sleep = false;
  Clock::duration slept{};
  bool other_ran = false;
  TaskId sleeper = Start("sleeper", [&] {
    auto start = Clock::now();
    WqSleepSeconds(0);  // a plain switch
    WqDelay(100);
    slept = Clock::now() - start;
    other_ran_during_sleep = other_ran;
  });
  TaskId other = Start("other", [&] { other_ran = true; });
  EndOf(sleeper);
  EndOf(other);
  EXPECT_GE(slept, std::chrono::milliseconds(100));
  EXPECT_TRUE(other_ran_during_sleep);
}

TEST_F(TaskTest, ProgramExitStatusComesBack) {
  struct Case {
    std::vector<const char*> argv;
    int status;
  } cases[] = {
      {{"/bin/sh", "-c", "exit 3"}, 3},
      {{"sh", "-c", "exit 0"}, 0},  // found through PATH
      {{"/bin/sh", "-c", "kill -9 $$"}, 128 + 9},
      {{"/nonexistent/program"}, -1},
  };
  for (Case& c : cases) {
    c.argv.push_back(nullptr);
    EXPECT_EQ(THIMpexec(c.argv[0], c.argv.data()), c.status) << c.argv[0] << " " << c.argv.size();
  }
  EXPECT_EQ(THIMpexec("/bin/true", nullptr), 0);
  EXPECT_EQ(THIMpexec(nullptr, nullptr), -1);
}

TEST_F(TaskTest, ProgramGetsAnOddArgumentAsOneArgument) {
  const std::string odd = "a b  'c' \"d\" $HOME; `id` | * \\ end";
  char path[] = "/tmp/taskexecXXXXXX";
  int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  close(fd);
  const char* argv[] = {"/bin/sh", "-c",   "printf %s \"$1\" > \"$2\"; exit $#", "sh", odd.c_str(),
                        path,      nullptr};
  EXPECT_EQ(THIMpexec("/bin/sh", argv), 2) << "two arguments after the script";
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), odd);
  unlink(path);
  const char* printf_argv[] = {"printf", "%.0s", odd.c_str(), nullptr};
  EXPECT_EQ(THIMpexec("/usr/bin/printf", printf_argv), 0);
}

TEST_F(TaskTest, OtherTasksRunWhileAProgramRuns) {
  bool ran = false;
  TaskId other = Start("other", [&] { ran = true; });
  const char* argv[] = {"/bin/sleep", "0.2", nullptr};
  ASSERT_EQ(THIMpexec(argv[0], argv), 0);
  EXPECT_TRUE(ran);
  EndOf(other);
}

struct FpeSeen {
  void* data = nullptr;
  int signo = 0;
  int calls = 0;
};
FpeSeen g_fpe;
sigjmp_buf g_trap;

void RecordFpe(void* data, int signo) {
  g_fpe.data = data;
  g_fpe.signo = signo;
  ++g_fpe.calls;
}

void JumpBack(void* data, int signo) {
  RecordFpe(data, signo);
  siglongjmp(g_trap, 1);
}

double Divide(double a, double b) {
  volatile double x = a, y = b;
  return x / y;
}

// A task's floating-point fault reaches its handler with the task's data;
// the handler leaves with siglongjmp, or returns and the code goes on.
TEST_F(TaskTest, FloatingPointFaultReachesTheTasksHandler) {
  int jumped = 0;
  double returned = 0;
  FpeSeen after_jump, after_return;
  static int context = 0;
  TaskId task = Start("calc", [&] {
    THIMsignal(SIGFPE, JumpBack, &context);
    feenableexcept(FE_DIVBYZERO);
    if (sigsetjmp(g_trap, 1) == 0) {
      volatile double sink = Divide(1.0, 0.0);
      (void)sink;
    } else {
      jumped = 1;
    }
    fedisableexcept(FE_ALL_EXCEPT);
    after_jump = g_fpe;
    g_fpe = {};
    THIMsignal(SIGFPE, RecordFpe, &context);
    feenableexcept(FE_DIVBYZERO);
    returned = Divide(1.0, 0.0);
    fedisableexcept(FE_ALL_EXCEPT);
    after_return = g_fpe;
    THIMsignal(SIGFPE, nullptr, nullptr);
  });
  EndOf(task);
  EXPECT_EQ(jumped, 1);
  EXPECT_EQ(after_jump.data, &context);
  EXPECT_EQ(after_jump.signo, SIGFPE);
  EXPECT_EQ(after_return.calls, 1);
  EXPECT_TRUE(std::isinf(returned));
  EXPECT_EQ(THIMsignal(SIGKILL, RecordFpe, nullptr), -1);
}

}  // namespace
