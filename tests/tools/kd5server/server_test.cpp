// The server process: a client that sends a byte at a time holds only its own connection, and
// every other client is answered meanwhile.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <string>

#include "../../support/kd5_server_fixture.h"

namespace {

// A connected socket to the server, its receives bounded so that a test never hangs.
int Connect(int port) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  timeval limit{20, 0};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

std::string Line(int fd) {
  std::string line;
  char c = 0;
  while (recv(fd, &c, 1, 0) == 1 && c != '\n') line += c;
  return line;
}

TEST(Kd5Server, AClientSendingAByteAtATimeHoldsOnlyItsOwnConnection) {
  gwtest::Kd5Server server(gwtest::Kd5CubeFile());
  ASSERT_NE(server.port(), 0) << server.error();
  const int slow = Connect(server.port());
  ASSERT_GE(slow, 0);
  ASSERT_EQ(send(slow, "DIM", 3, MSG_NOSIGNAL), 3);  // and nothing more for now
  for (int i = 0; i < 3; ++i) {
    const int other = Connect(server.port());
    ASSERT_GE(other, 0);
    const std::string request = "DIMSIZ\ts:Region\n";
    ASSERT_EQ(send(other, request.data(), request.size(), MSG_NOSIGNAL),
              static_cast<ssize_t>(request.size()));
    EXPECT_EQ(Line(other), "n:4") << "client " << i;
    close(other);
  }
  const std::string rest = "SIZ\ts:Region\n";
  ASSERT_EQ(send(slow, rest.data(), rest.size(), MSG_NOSIGNAL), static_cast<ssize_t>(rest.size()));
  EXPECT_EQ(Line(slow), "n:4");
  close(slow);
}

}  // namespace
