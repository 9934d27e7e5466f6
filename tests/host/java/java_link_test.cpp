// The Java client link: the port file, the token, a request for another
// task's sheet, and the frames that close a connection (over the limit, cut
// short) while the sheet task goes on. The peer is a plain thread with a
// socket; the link serves from the test's task.
#include "host/java_link.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "../tasks/task_fixture.h"
#include "host/macro_values.h"
#include "host/tasks.h"

namespace {

std::string Frame(MoxData v) {
  int32_t n = 0;
  void* body = MoxWriteDataToBuf(v, &n);
  std::string f(4, '\0');
  for (int i = 0; i < 4; ++i) f[static_cast<size_t>(i)] = static_cast<char>((n >> (8 * i)) & 0xFF);
  f.append(static_cast<const char*>(body), static_cast<size_t>(n));
  MoxDestroyDataBuf(body);
  WqFreeData(v);
  return f;
}

int Connect(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

void SendBytes(int fd, const std::string& bytes) {
  ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

// Everything the peer sends until it closes, at most ten seconds; "closed"
// tells whether it did.
std::string ReadUntilClosed(int fd, bool* closed, size_t enough = SIZE_MAX) {
  std::string got;
  *closed = false;
  for (int waited = 0; waited < 10000 && got.size() < enough; waited += 20) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 20) <= 0) continue;
    char buf[4096];
    const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n <= 0) {
      *closed = true;
      break;
    }
    got.append(buf, static_cast<size_t>(n));
  }
  return got;
}

struct Sheets {
  std::vector<TaskId> started;
  std::atomic<bool> done{false};
};
Sheets* g_sheets = nullptr;

void IdleSheet(int, char**) {
  while (!g_sheets->done) WqDelay(10);
}

TaskId StartIdleSheet(void*) {
  const char* argv[] = {"idle-sheet", nullptr};
  const TaskId t = WqStartTask("idle-sheet", &IdleSheet, 1, argv, WQ_APP_SPREADSHEET);
  g_sheets->started.push_back(t);
  return t;
}

class JavaLinkTest : public TaskTest {
 protected:
  void SetUp() override {
    TaskTest::SetUp();
    char pattern[] = "/tmp/gw-link-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    portFile_ = dir_ + "/port";
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
    TaskTest::TearDown();
  }
  void ReadPortFile(int* port, std::string* token) {
    std::ifstream in(portFile_);
    in >> *port >> *token;
  }
  std::string dir_, portFile_;
};

TEST_F(JavaLinkTest, ThePortFileIsMadeOnceForItsOwnerAlone) {
  ASSERT_EQ(WqJavaLinkListen(portFile_.c_str()), 0);
  struct stat st {};
  ASSERT_EQ(::stat(portFile_.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  int port = 0;
  std::string token;
  ReadPortFile(&port, &token);
  EXPECT_EQ(port, WqJavaLinkPort());
  EXPECT_EQ(token.size(), 32u);
  EXPECT_EQ(token.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(WqJavaLinkListen(portFile_.c_str()), -1) << "an existing file is never taken over";
  EXPECT_EQ(errno, EEXIST);
  volatile int stop = 1;
  WqJavaLinkServe(&StartIdleSheet, nullptr, &stop);
  EXPECT_EQ(WqJavaLinkPort(), 0);
}

TEST_F(JavaLinkTest, OnlyTokenedClientsGetASheetAndBadFramesCloseTheirConnection) {
  Sheets sheets;
  g_sheets = &sheets;
  ASSERT_EQ(WqJavaLinkListen(portFile_.c_str()), 0);
  int port = 0;
  std::string token;
  ReadPortFile(&port, &token);
  const std::string wrong = Frame(WqMakeStrData(-1, "not the token"));
  const std::string right = Frame(WqMakeStrData(-1, token.c_str()));
  MoxData args = WqMakeArray(0);
  args = WqAddIntToArray(args, 0, 0);
  args = WqAddIntToArray(args, 1, 12345);  // no sheet task of this client's
  args = WqAddIntToArray(args, 2, 1000);
  MoxData request = WqAddIntToArray(WqMakeArray(0), 0, -1);
  request = WqWriteArray(request, 1, args);
  const std::string foreign = Frame(request);
  const std::string overLimit("\x01\x00\x00\x01", 4);  // 16 MiB + 1
  std::string cut("\x64\x00\x00\x00", 4);
  cut += "MXB1\x07\x02\x00\x00\x00\x01";

  volatile int stop = 0;
  bool wrongClosed = false, limitClosed = false, cutClosed = false;
  std::string answer;
  std::thread peer([&] {
    const int a = Connect(port);
    SendBytes(a, wrong);
    ReadUntilClosed(a, &wrongClosed);
    ::close(a);
    const int b = Connect(port);
    SendBytes(b, right);
    SendBytes(b, foreign);
    bool ignored = false;
    answer = ReadUntilClosed(b, &ignored, 4);
    // The whole answer frame, then a count over the limit.
    size_t n = 0;
    for (int i = 0; i < 4 && answer.size() >= 4; ++i)
      n |= static_cast<size_t>(static_cast<uint8_t>(answer[static_cast<size_t>(i)])) << (8 * i);
    if (answer.size() < 4 + n) answer += ReadUntilClosed(b, &ignored, 4 + n - answer.size());
    SendBytes(b, overLimit);
    ReadUntilClosed(b, &limitClosed);
    ::close(b);
    const int c = Connect(port);
    SendBytes(c, right);
    SendBytes(c, cut);
    ::shutdown(c, SHUT_WR);
    ReadUntilClosed(c, &cutClosed);
    ::close(c);
    stop = 1;
  });
  WqJavaLinkServe(&StartIdleSheet, nullptr, &stop);
  peer.join();

  EXPECT_TRUE(wrongClosed);
  EXPECT_TRUE(limitClosed);
  EXPECT_TRUE(cutClosed);
  EXPECT_EQ(sheets.started.size(), 2u) << "a sheet task for each client with the token only";
  for (TaskId t : sheets.started) {
    EXPECT_NE(TaskInfo[t].in_use, 0) << "the sheet task goes on";
    EXPECT_NE(TaskInfo[t].flags & WQ_TASK_BOUND, 0u);
  }
  ASSERT_GE(answer.size(), 4u);
  const MoxData reply =
      MoxReadDataFromBuffer(answer.data() + 4, static_cast<int32_t>(answer.size() - 4));
  EXPECT_EQ(WqIntFromArray(reply, 0), -1);
  EXPECT_EQ(WqIntFromArray(reply, 1), 4124);
  EXPECT_STREQ(WqStrPtrFromArray(WqArrayElement(reply, 2), 1), "12345");
  WqFreeData(reply);
  sheets.done = true;
  for (TaskId t : sheets.started) EXPECT_TRUE(hosttest::WaitTaskEnded(t, 10000));
  g_sheets = nullptr;
}

}  // namespace
