// The Java client link: the port file, the token, a request for another
// task's sheet or instance, the frames that close a connection (over the
// limit, cut short) while the sheet task goes on, and silent peers that
// hold nobody up. The peer is a plain thread with a
// socket; the link serves from the test's task.
#include "host/java_link.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "../taskcore/task_fixture.h"
#include "host/interpreter.h"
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

// A port file that no process holds locked, left by a launcher that was
// killed, is replaced; one that is held, or that holds anything but a port
// line, is refused as ever.
TEST_F(JavaLinkTest, APortFileLeftByALauncherThatIsGoneIsReplaced) {
  const std::string stale = "41234 0123456789abcdef0123456789abcdef\n";
  auto write = [&](const std::string& path, const std::string& text) {
    std::ofstream(path) << text;
  };
  const std::string other = dir_ + "/other";
  write(other, "41234 not a port line\n");
  EXPECT_EQ(WqJavaLinkListen(other.c_str()), -1);
  EXPECT_EQ(errno, EEXIST);
  std::ifstream kept(other);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "41234 not a port line\n");

  const std::string held = dir_ + "/held";
  write(held, stale);
  const int holder = ::open(held.c_str(), O_RDONLY);
  ASSERT_EQ(::flock(holder, LOCK_EX), 0) << "as a live launcher holds it";
  EXPECT_EQ(WqJavaLinkListen(held.c_str()), -1);
  EXPECT_EQ(errno, EEXIST);
  ::close(holder);

  write(portFile_, stale);
  ::chmod(portFile_.c_str(), 0644);
  ASSERT_EQ(WqJavaLinkListen(portFile_.c_str()), 0);
  int port = 0;
  std::string token;
  ReadPortFile(&port, &token);
  EXPECT_EQ(port, WqJavaLinkPort());
  EXPECT_NE(token, "0123456789abcdef0123456789abcdef");
  struct stat st {};
  ASSERT_EQ(::stat(portFile_.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  volatile int stop = 1;
  WqJavaLinkServe(&StartIdleSheet, nullptr, &stop);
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

// The answer frame that follows on the connection, decoded; null when none
// came whole.
MoxData ReadAnswer(int fd) {
  bool ignored = false;
  std::string got = ReadUntilClosed(fd, &ignored, 4);
  if (got.size() < 4) return 0;
  size_t n = 0;
  for (int i = 0; i < 4; ++i)
    n |= static_cast<size_t>(static_cast<uint8_t>(got[static_cast<size_t>(i)])) << (8 * i);
  if (got.size() < 4 + n) got += ReadUntilClosed(fd, &ignored, 4 + n - got.size());
  if (got.size() < 4 + n) return 0;
  return MoxReadDataFromBuffer(got.data() + 4, static_cast<int32_t>(n));
}

std::string Request(int32_t serial, MoxData instance, int32_t uid, int32_t code) {
  MoxData args = WqMakeArray(3);
  if (instance != 0) args = WqWriteArray(args, 0, instance);
  args = WqAddIntToArray(args, 1, uid);
  args = WqAddIntToArray(args, 2, code);
  MoxData request = WqAddIntToArray(WqMakeArray(0), 0, serial);
  return Frame(WqWriteArray(request, 1, args));
}

// Twenty peers that connect and say nothing, and one that sends the token
// with a NUL and more bytes after it, hold up no client with the token: it is
// answered long before their handshakes run out. Its requests for an
// instance it does not own are refused as another task's.
TEST_F(JavaLinkTest, SilentPeersHoldNobodyUpAndOnlyTheWholeTokenPasses) {
  Sheets sheets;
  g_sheets = &sheets;
  ASSERT_EQ(WqJavaLinkListen(portFile_.c_str()), 0);
  int port = 0;
  std::string token;
  ReadPortFile(&port, &token);
  const std::string right = Frame(WqMakeStrData(-1, token.c_str()));
  std::string padded = token;
  padded += std::string("\0more", 5);
  const std::string longer =
      Frame(WqMakeStrData(static_cast<int32_t>(padded.size()), padded.data()));

  volatile int stop = 0;
  bool longerClosed = false;
  long long servedMs = -1;
  std::vector<MoxData> answers;
  std::thread peer([&] {
    std::vector<int> silent;
    for (int i = 0; i < 20; ++i) silent.push_back(Connect(port));
    const int x = Connect(port);
    SendBytes(x, longer);
    ReadUntilClosed(x, &longerClosed);
    ::close(x);
    const auto began = std::chrono::steady_clock::now();
    const int b = Connect(port);
    SendBytes(b, right);
    SendBytes(b, Request(-1, 0, 0, 1000));
    answers.push_back(ReadAnswer(b));
    servedMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now() - began)
                   .count();
    // Its own sheet task's uid with an element 0 that names no instance of
    // that task: one that is no one's, one that is no uid.
    const int32_t own = DezoUIDPid(sheets.started.at(0));
    SendBytes(b, Request(-2, WqMakeIntData(987654), own, 1000));
    answers.push_back(ReadAnswer(b));
    SendBytes(b, Request(-3, WqMakeStrData(-1, "1"), own, 1000));
    answers.push_back(ReadAnswer(b));
    ::close(b);
    for (int fd : silent) ::close(fd);
    stop = 1;
  });
  WqJavaLinkServe(&StartIdleSheet, nullptr, &stop);
  peer.join();

  EXPECT_TRUE(longerClosed) << "the token followed by a NUL and more bytes is refused";
  ASSERT_EQ(sheets.started.size(), 1u) << "a sheet task for the client with the token only";
  EXPECT_GE(servedMs, 0);
  EXPECT_LT(servedMs, 4000) << "served before any silent handshake ran out";
  ASSERT_EQ(answers.size(), 3u);
  for (MoxData a : answers) {
    ASSERT_NE(a, 0);
    EXPECT_EQ(WqIntFromArray(a, 1), 4124);
    WqFreeData(a);
  }
  sheets.done = true;
  for (TaskId t : sheets.started) EXPECT_TRUE(hosttest::WaitTaskEnded(t, 10000));
  g_sheets = nullptr;
}

// A command's error raised by its number and a path alone (a file error, an
// import the sheet cannot hold) reaches the client with its message text,
// as one raised with a text keeps that text.
MoxData FailingSheetCall(int32_t count, const MoxData* args) {
  const MoxData call = count > 0 ? args[0] : 0;
  const int32_t number = WqIntFromArray(call, 3);
  MoxStrAbort(number, number == 4135 ? "File not writable" : nullptr, "/the/path");
}

TEST_F(JavaLinkTest, ErrorAnswersCarryTheirMessageText) {
  Sheets sheets;
  g_sheets = &sheets;
  MoxRegisterFunction("MoxbSSCall", &FailingSheetCall);
  ASSERT_EQ(WqJavaLinkListen(portFile_.c_str()), 0);
  int port = 0;
  std::string token;
  ReadPortFile(&port, &token);
  struct Case {
    int32_t number;
    const char* text;
  };
  const Case cases[] = {{10280, "No space left on device"},
                        {10265, "Permission denied"},
                        {10254, "No such file or directory"},
                        {27704, "Malformed number"},
                        {20580, "Invalid cell"},
                        {4135, "File not writable"}};
  volatile int stop = 0;
  std::vector<MoxData> answers;
  std::thread peer([&] {
    const int b = Connect(port);
    SendBytes(b, Frame(WqMakeStrData(-1, token.c_str())));
    // The first request only learns the sheet's uid through its refusal.
    SendBytes(b, Request(-1, 0, 0, 1000));
    WqFreeData(ReadAnswer(b));
    const int32_t own = DezoUIDPid(sheets.started.at(0));
    int32_t serial = -2;
    for (const Case& c : cases) {
      MoxData args = WqAddIntToArray(WqMakeArray(3), 1, own);
      args = WqAddIntToArray(WqAddIntToArray(args, 2, 1037), 3, c.number);
      SendBytes(b, Frame(WqWriteArray(WqAddIntToArray(WqMakeArray(0), 0, serial--), 1, args)));
      answers.push_back(ReadAnswer(b));
    }
    ::close(b);
    stop = 1;
  });
  WqJavaLinkServe(&StartIdleSheet, nullptr, &stop);
  peer.join();
  MoxRegisterFunction("MoxbSSCall", nullptr);

  ASSERT_EQ(answers.size(), std::size(cases));
  for (size_t i = 0; i < answers.size(); ++i) {
    ASSERT_NE(answers[i], 0);
    EXPECT_EQ(WqIntFromArray(answers[i], 1), cases[i].number);
    const MoxData error = WqArrayElement(answers[i], 2);
    EXPECT_STREQ(WqStrPtrFromArray(error, 0), cases[i].text) << cases[i].number;
    EXPECT_STREQ(WqStrPtrFromArray(error, 1), "/the/path");
    WqFreeData(answers[i]);
  }
  sheets.done = true;
  for (TaskId t : sheets.started) EXPECT_TRUE(hosttest::WaitTaskEnded(t, 10000));
  g_sheets = nullptr;
}

}  // namespace
