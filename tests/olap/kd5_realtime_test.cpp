// The OLAP gateway's real-time engine over the host's feed connector: a server's channel is
// known once the client is logged into it, and RT_ANY_SPLIT tells whether any item is
// subscribed on the gateway's channels (here against a loopback listener that takes the
// connector's lines).
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "../support/kd5_server_fixture.h"
#include "../support/mox_call_text.h"
#include "../support/scratch_folder.h"
#include "host/interpreter.h"
#include "host/testing/interpreter_testing.h"
#include "host/testing/prefs_testing.h"

namespace {

// Runs the gateway's real-time engine from outside, through calls by name whose results come back
// as text: a status number, then the value or the error's parts. One test walks a fixed sequence:
// a server and a loopback listener are started, the port is put in the environment, and only then
// come the login and the subscriptions. Each later step relies on the state left by the earlier
// ones.
std::string Call(const char* name, const std::vector<MoxData>& args = {}) {
  return gwtest::CallByNameText(name, args);
}
MoxData S(const std::string& text) { return WqMakeStrData(-1, text.c_str()); }

// Accepts the feed connector and reads its lines until the test ends.
class FeedListener {
 public:
  // The port is left at zero, so the system picks a free one and getsockname reads it back. If any
  // step fails, port_ stays 0 and no thread starts, which the test checks before going on.
  FeedListener() {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        ::listen(fd_, 1) != 0 || ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &n) != 0)
      return;
    port_ = ntohs(a.sin_port);
    thread_ = std::thread([this] {
      int client = -1;
      while (!stop_) {
        // One thread serves both sockets by polling the listener until a client is accepted and
        // the client from then on. The 50 ms limit lets it notice stop_ when nothing arrives.
        pollfd p{client >= 0 ? client : fd_, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0) continue;
        if (client < 0) {
          client = ::accept(fd_, nullptr, nullptr);
          continue;
        }
        char buf[512];
        if (::read(client, buf, sizeof buf) <= 0) break;
      }
      if (client >= 0) ::close(client);
    });
  }
  ~FeedListener() {
    stop_ = true;
    // The thread must have ended before the listening socket is closed, since it may still be
    // polling it.
    if (thread_.joinable()) thread_.join();
    if (fd_ >= 0) ::close(fd_);
  }
  int port() const { return port_; }

 private:
  int fd_ = -1, port_ = 0;
  // Atomic because the destructor sets it while the thread reads it.
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

TEST(Kd5RealTime, ChannelsOfLoggedInServersAndTheirSubscriptions) {
  hosttest::ResetInterpreter();
  // Locals are destroyed in reverse order: the listener goes first, then the server, and last the
  // folder the server was given.
  testsupport::ScratchFolder admin("gw-kd5rt");
  gwtest::Kd5Server server(gwtest::Kd5CubeFile(), admin.path(), "Sales server");
  ASSERT_NE(server.port(), 0) << server.error();
  FeedListener feed;
  ASSERT_NE(feed.port(), 0);
  ::setenv("WQ_FEED_PORT", std::to_string(feed.port()).c_str(), 1);
  hosttest::SetPreferenceByName("kd5_admin_dir@", admin.path());

  EXPECT_EQ(Call("RT_GET_SERVER_CHANNEL$", {S("kd5gtwy"), S("Sales server")}),
            "4193 [\"Cannot execute KD5 operations without a server connection.\", \"not "
            "logged into Sales server\"]");
  EXPECT_EQ(Call("RT_ANY_SPLIT", {S("other")}), "4193 [\"Unknown real-time engine\", \"other\"]");
  ASSERT_EQ(Call("KD_LOGIN@", {S("Sales server"), S("anna"), S("apple")}), "0 1");
  // Both names match regardless of case, and the answer carries the registered spelling.
  EXPECT_EQ(Call("RT_GET_SERVER_CHANNEL$", {S("KD5GTWY"), S("sales server")}),
            "0 \"kd5gtwy/Sales server\"");
  EXPECT_EQ(Call("RT_ANY_SPLIT", {S("kd5gtwy")}), "0 0");

  // A subscription on another feed's topic is not the gateway's; one on its channel is, until
  // it is released.
  auto item = [](const char* topic, int row) {
    // An item is its topic, its name and a number; unregistering below uses the last two.
    MoxData r = WqAddStrToArray(0, 0, topic);
    r = WqAddStrToArray(r, 1, "Sales,2024,East");
    return WqAddIntToArray(r, 2, row);
  };
  MoxData list = WqWriteArray(WqMakeArray(0), 0, item("quotes", 1));
  ASSERT_EQ(Call("ss_rt_register_all$", {list}), "0 null");
  // The item's name is the same as in the next step, so the topic alone decides whether it counts.
  EXPECT_EQ(Call("RT_ANY_SPLIT"), "0 0");
  list = WqWriteArray(WqMakeArray(0), 0, item("kd5gtwy/Sales server", 2));
  ASSERT_EQ(Call("ss_rt_register_all$", {list}), "0 null");
  EXPECT_EQ(Call("RT_ANY_SPLIT"), "0 1");
  ASSERT_EQ(Call("ss_rt_unregister$", {S("Sales,2024,East"), WqMakeIntData(2)}), "0 null");
  // The "quotes" item with number 1 was never released, yet the answer is 0 again.
  EXPECT_EQ(Call("RT_ANY_SPLIT"), "0 0");
  list = WqWriteArray(WqMakeArray(0), 0, item("kd5gtwy/Sales server", 3));
  ASSERT_EQ(Call("ss_rt_register_all$", {list}), "0 null");
  ASSERT_EQ(Call("rt_toss_all_task_items$"), "0 null");
  EXPECT_EQ(Call("RT_ANY_SPLIT"), "0 0");

  // The engine is stopped while the listener still runs and before the settings are undone.
  Call("RT_STOP_ENGINE@", {S("kd5gtwy")});
  ::unsetenv("WQ_FEED_PORT");
  hosttest::SetPreferenceByName("kd5_admin_dir@", "");
  hosttest::ResetInterpreter();
}

}  // namespace
