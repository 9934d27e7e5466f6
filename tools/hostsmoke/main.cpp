// hostsmoke: a short session of the host stand-in. Starts the task runtime,
// starts an echo task, exchanges a message with it both ways, lets it end
// itself with THIMexit and prints what the runtime did. Exits 0 when all of
// that happened as expected, 1 otherwise.
#include <cstdio>
#include <cstring>
#include <string>

#include "host/tasks.h"
#include "host/testing/tasks_testing.h"

namespace {

constexpr int32_t kRequestType = 112;
constexpr int32_t kReplyType = 113;
constexpr int32_t kEchoExitStatus = 7;
constexpr int32_t kWaitMs = 5000;

// The echo task: answers one request with "echo: <text>" and ends itself.
void EchoTask(int argc, char** argv) {
  void* data = nullptr;
  int32_t length = 0, type = 0, sender = 0;
  if (WqTimedGetMessage(kWaitMs, &data, &length, &type, nullptr, &sender) != 0) THIMexit(1);
  std::string reply = std::string(argc > 1 ? argv[1] : "echo") + ": " +
                      std::string(static_cast<const char*>(data), length);
  WqMessageAbsorbed();
  WqSendMes(sender, reply.data(), static_cast<int32_t>(reply.size()), kReplyType);
  THIMexit(kEchoExitStatus);
}

bool Fail(const char* what) {
  std::printf("FAILED: %s\n", what);
  return false;
}

bool Run() {
  TaskId me = WqHostStart("hostsmoke");
  if (me == 0) return Fail("the runtime did not start");
  const char* argv[] = {"echo", "echo"};
  TaskId echo = WqStartTask("echo", EchoTask, 2, argv, 0);
  if (echo == 0) return Fail("the echo task did not start");
  const int32_t echo_uid = DezoUIDPid(echo);

  const char request[] = "hello, task";
  if (WqSendMes(echo, request, sizeof request - 1, kRequestType) != 0) {
    return Fail("the request was not sent");
  }
  void* data = nullptr;
  int32_t length = 0, type = 0;
  if (WqTimedGetMessage(kWaitMs, &data, &length, &type, nullptr, nullptr) != 0) {
    return Fail("no reply from the echo task");
  }
  std::string reply(static_cast<const char*>(data), length);
  WqMessageAbsorbed();
  if (!hosttest::WaitTaskEnded(echo, kWaitMs)) return Fail("the echo task did not end");

  for (const hosttest::TaskEvent& event : hosttest::TaskEvents()) {
    std::printf("%s\n", hosttest::DescribeTaskEvent(event).c_str());
  }
  std::printf("reply: \"%s\"\n", reply.c_str());
  auto end = hosttest::TaskEndOf(echo_uid);
  if (type != kReplyType || reply != "echo: hello, task") return Fail("wrong reply");
  if (!end || end->status != kEchoExitStatus || end->cause != hosttest::TaskEndCause::kExited) {
    return Fail("the echo task did not end through THIMexit with its status");
  }
  if (DezoMyPid() != me) return Fail("the session task changed");
  std::printf("ok: message exchanged both ways, the echo task ended with status %d\n", end->status);
  return true;
}

}  // namespace

int main() { return Run() ? 0 : 1; }
