// The OLAP client builtins against the server stand-in: values and texts as
// the server answers them, arguments as texts, numbers and missing ones, the
// server's refusals passed on with their code and texts, and the client's
// own error when there is no server to reach; against a scripted server, the
// whole call's deadline and the answers the protocol does not have.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "../../support/kd5_server_fixture.h"
#include "../../support/mox_call_text.h"
#include "host/interpreter.h"
#include "host/testing/interpreter_testing.h"
#include "host/testing/macro_testing.h"
#include "host/testing/olap_testing.h"
#include "host/testing/prefs_testing.h"

namespace {

using hosttest::DescribeValue;

constexpr char kNoConnection[] = "Cannot execute KD5 operations without a server connection.";

class OlapClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hosttest::ResetInterpreter();
    ASSERT_NE(server_.port(), 0) << server_.error();
    hosttest::SetPreferenceByName("kd5ServerPort", std::to_string(server_.port()));
    base_ = hosttest::LiveValues();
  }
  void TearDown() override {
    hosttest::SetPreferenceByName("kd5ServerPort", "");
    EXPECT_EQ(hosttest::LiveValues(), base_) << "values leaked";
  }

  static std::string Call(const char* name, const std::vector<MoxData>& args) {
    return gwtest::CallByNameText(name, args);
  }
  static MoxData S(const char* text) { return WqMakeStrData(-1, text); }
  static MoxData N(double value) { return WqMakeFloatData(value); }

  gwtest::Kd5Server server_{gwtest::Kd5CubeFile()};
  size_t base_ = 0;
};

TEST_F(OlapClientTest, AnswersComeBackAsNumbersAndTexts) {
  EXPECT_EQ(Call("KD_DBR@", {S("Sales"), S("2024"), S("East")}), "0 125.0");
  EXPECT_EQ(Call("kd_dbr@", {S("Sales"), N(2024), S("East"), 0, 0, 0}), "0 125.0");
  EXPECT_EQ(Call("KD_DIMSIZ@", {S("Region")}), "0 4.0");
  EXPECT_EQ(Call("KD_DIMNM@", {S("Region"), WqMakeIntData(3)}), "0 \"North\"");
  EXPECT_EQ(Call("KD_DBRS@", {S("Notes"), S("2024"), S("Comment")}), "0 \"a good year\"");
  EXPECT_EQ(Call("KD_DBSS@", {S("tab\there"), S("Notes"), S("2023"), S("Comment")}),
            "0 \"tab\there\"");
  EXPECT_EQ(Call("KD_DBRS@", {S("Notes"), S("2023"), S("Comment")}), "0 \"tab\there\"");
  EXPECT_EQ(Call("KD_ELWEIGHT@", {S("Product"), S("All products"), S("Plums")}), "0 0.5");
  EXPECT_EQ(Call("KD_TABDIM@", {S("Stock"), N(1)}), "0 \"Product\"");
}

TEST_F(OlapClientTest, RefusalsKeepTheServersCodeAndTexts) {
  EXPECT_EQ(Call("KD_DIMNM@", {S("Region"), N(9)}), "4193 [\"Index out of range\", \"9\"]");
  EXPECT_EQ(Call("KD_DBR@", {S("Sales"), 0, S("East")}),
            "4193 [\"Too few elements for the cube\", \"Sales\"]");
  EXPECT_EQ(Call("KD_DNEXT@", {S("Region"), S("Centre")}),
            "4193 [\"Unknown element\", \"Region:Centre\"]");
  EXPECT_EQ(Call("KD_DIMSIZ@", {S("Region"), S("extra")}),
            "4193 [\"Too many arguments\", \"KD_DIMSIZ@\"]");
  EXPECT_EQ(Call("KD_DIMSIZ@", {WqMakeArray(1)}),
            "4193 [\"An OLAP argument must be a text or a number\", \"KD_DIMSIZ@ argument 1\"]");
}

TEST_F(OlapClientTest, WithoutAServerTheClientSaysSo) {
  hosttest::SetPreferenceByName("kd5ServerPort", "");
  EXPECT_EQ(
      Call("KD_DIMSIZ@", {S("Region")}),
      std::string("4193 [\"") + kNoConnection + "\", \"no server port is set (kd5ServerPort)\"]");
  hosttest::SetPreferenceByName("kd5ServerPort", std::to_string(server_.port()));
  server_.Stop();
  const std::string answer = Call("KD_DIMSIZ@", {S("Region")});
  EXPECT_EQ(answer.rfind(std::string("4193 [\"") + kNoConnection + "\", \"127.0.0.1:", 0), 0u)
      << answer;
  EXPECT_NE(answer.find("Connection refused"), std::string::npos) << answer;
}

// A server of one connection that reads the request and then answers as the test says: a
// whole line, or a byte of a line that never ends every 20 ms until the client goes.
class ScriptedServer {
 public:
  explicit ScriptedServer(std::string answer, bool drip = false)
      : answer_(std::move(answer)), drip_(drip) {
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener_, 1) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      return;
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Run(); });
  }
  ~ScriptedServer() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    close(listener_);
  }
  int port() const { return port_; }

 private:
  void Run() {
    pollfd p{listener_, POLLIN, 0};
    while (!stop_ && poll(&p, 1, 20) == 0) {
    }
    if (stop_) return;
    const int client = accept(listener_, nullptr, nullptr);
    char c = 0;
    while (recv(client, &c, 1, 0) == 1 && c != '\n') {
    }
    if (!drip_) {
      send(client, answer_.data(), answer_.size(), MSG_NOSIGNAL);
    } else {
      while (!stop_ && send(client, "s", 1, MSG_NOSIGNAL) == 1)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    close(client);
  }

  std::string answer_;
  bool drip_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

class ScriptedClientTest : public ::testing::Test {
 protected:
  void SetUp() override { hosttest::ResetInterpreter(); }
  void TearDown() override { hosttest::SetPreferenceByName("kd5ServerPort", ""); }
  std::string Ask(ScriptedServer& server) {
    hosttest::SetPreferenceByName("kd5ServerPort", std::to_string(server.port()));
    return gwtest::CallByNameText("KD_DIMSIZ@", {WqMakeStrData(-1, "Region")});
  }
};

// A server that answers a byte at a time cannot hold the call past its deadline (10 s, here
// 300 ms): every receive gets a byte, the call as a whole runs out.
TEST_F(ScriptedClientTest, ADrippingServerFailsTheCallAtItsDeadline) {
  const auto saved = hosttest::SetOlapCallDeadline(std::chrono::milliseconds(300));
  ScriptedServer server("", true);
  ASSERT_NE(server.port(), 0);
  const std::string answer = Ask(server);
  hosttest::SetOlapCallDeadline(saved);
  EXPECT_EQ(answer.rfind(std::string("4193 [\"") + kNoConnection + "\", \"127.0.0.1:", 0), 0u)
      << answer;
  EXPECT_NE(answer.find("no answer within 0.30 s"), std::string::npos) << answer;
}

// What the protocol does not have is the client's own error naming it: an error code other than
// the protocol's, and a number that is not finite.
TEST_F(ScriptedClientTest, AnswersOutsideTheProtocolAreTheClientsErrors) {
  {
    ScriptedServer server("e:-5\tDisk on fire\tcube 7\n");
    ASSERT_NE(server.port(), 0);
    EXPECT_EQ(Ask(server),
              "4193 [\"The KD5 server answered an error this client does not know\", "
              "\"error -5: Disk on fire (cube 7)\"]");
  }
  {
    ScriptedServer server("n:inf\n");
    ASSERT_NE(server.port(), 0);
    const std::string answer = Ask(server);
    EXPECT_EQ(answer.rfind("4193 [\"The KD5 server's answer cannot be read\"", 0), 0u) << answer;
  }
}

}  // namespace
