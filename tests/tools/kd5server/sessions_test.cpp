// Logins, sessions, password change, holds and saves of the server, answered in process on
// the committed test file (anna "apple" of ADMN, ben "pear").
#include "sessions.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "../../support/kd5_server_fixture.h"
#include "cube_file.h"

namespace kd5server {
namespace {

// Gives the bytes as they are on disk, so a test can search a saved file for a password or compare
// it before and after a save.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Each test works on its own copy of the cube file in a new folder, because saves write over
// state_.cubeFile. Requests pass through the wire encoding and Serve, but through no socket.
class SessionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the folder's name over the X characters, so the pattern has to be a writable
    // array and not a pointer to a literal.
    char pattern[] = "/tmp/gw-kd5s-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    state_.cubeFile = dir_ + "/sales.cube";
    std::filesystem::copy_file(gwtest::Kd5CubeFile(), state_.cubeFile);
    std::string error;
    ASSERT_TRUE(ReadCubeFile(ReadAll(state_.cubeFile), &state_.model, &error)) << error;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Takes a request line without its line feed and returns the reply without one; pop_back removes
  // the line feed that EncodeReply puts last. A line that does not decode gives "bad request: ",
  // which no reply kind starts with, so it cannot pass for a server's answer.
  std::string Ask(const std::string& line) {
    kd5wire::Request request;
    std::string reason;
    if (!kd5wire::DecodeRequest(line, &request, &reason)) return "bad request: " + reason;
    std::string reply = kd5wire::EncodeReply(Serve(state_, request));
    reply.pop_back();
    return reply;
  }
  // A session's token, or "" when the login is refused.
  std::string Login(const std::string& user, const std::string& password) {
    const std::string reply = Ask("LOGIN\ts:" + user + "\ts:" + password);
    // rfind with position 0 tests the start of the reply only, and substr(2) cuts off the kind, so
    // "s:ab" gives "ab". An error reply starts with "e:" and gives "".
    return reply.rfind("s:", 0) == 0 ? reply.substr(2) : "";
  }
  // The inner operation travels as a text field and the fields after it simply follow:
  // "DBR\ts:Sales" becomes WITH, the token, s:DBR, s:Sales.
  std::string With(const std::string& token, const std::string& rest) {
    return Ask("WITH\ts:" + token + "\ts:" + rest);
  }

  std::string dir_;
  ServerState state_;
};

TEST_F(SessionsTest, ALoginGivesASessionAndKeepsNoPassword) {
  const std::string anna = Login("anna", "apple");
  ASSERT_EQ(anna.size(), 32u);
  EXPECT_EQ(anna.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_NE(Login("anna", "apple"), anna) << "each login its own session";
  // A wrong password, an unknown user, a user name in another case and an empty password all get
  // the same message, so the reply's message does not tell which part was wrong. User names are
  // thus case-sensitive, unlike cube names.
  for (const char* wrong : {"LOGIN\ts:anna\ts:pear", "LOGIN\ts:nobody\ts:apple",
                            "LOGIN\ts:Anna\ts:apple", "LOGIN\ts:anna\ts:"})
    EXPECT_EQ(Ask(wrong).rfind("e:4193\tInvalid user name or password\t", 0), 0u) << wrong;
  EXPECT_EQ(With(anna, "SESSION"), "n:1");
  EXPECT_EQ(With(anna, "DBR\ts:Sales\ts:2024\ts:East"), "n:125");
  EXPECT_EQ(With(anna, "SAVEALL"), "n:1");
  EXPECT_EQ(ReadAll(state_.cubeFile).find("apple"), std::string::npos);
  EXPECT_EQ(With(anna, "LOGOUT"), "n:1");
  // The argument tells the two refusals apart: a token whose session is over gives "the session
  // has ended", while a request sent without WITH gives the name of its operation.
  EXPECT_EQ(With(anna, "SESSION"), "e:4193\tNot logged in\tthe session has ended");
  EXPECT_EQ(Ask("SESSION"), "e:4193\tNot logged in\tSESSION");
  EXPECT_EQ(Ask("TSAVE\ts:Sales"), "e:4193\tNot logged in\tTSAVE");
}

TEST_F(SessionsTest, APasswordChangeTakesTheNewOneAndIsSavedAsAHash) {
  const std::string ben = Login("ben", "pear");
  ASSERT_FALSE(ben.empty());
  EXPECT_EQ(With(ben, "CHGPWD\ts:"), "e:4193\tA password cannot be empty\tben");
  EXPECT_EQ(With(ben, "CHGPWD\ts:quince"), "n:1");
  EXPECT_EQ(Login("ben", "pear"), "");
  EXPECT_NE(Login("ben", "quince"), "");
  // No save is asked for between the change and this read: CHGPWD itself writes the file, even for
  // ben, who may not use SAVEALL.
  const std::string saved = ReadAll(state_.cubeFile);
  EXPECT_EQ(saved.find("quince"), std::string::npos);
  struct stat info {};
  ASSERT_EQ(stat(state_.cubeFile.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  // The saved file gives the same logins to a server that reads it.
  ServerState again;
  std::string error;
  ASSERT_TRUE(ReadCubeFile(saved, &again.model, &error)) << error;
  // The request is built directly, without the wire. A text reply carries a token; a refused login
  // would be an error reply.
  EXPECT_EQ(Serve(again, {"LOGIN",
                          {{kd5wire::FieldKind::kText, 0, "ben"},
                           {kd5wire::FieldKind::kText, 0, "quince"}}})
                .kind,
            kd5wire::ReplyKind::kText);
}

TEST_F(SessionsTest, ReservationsAndLocksKeepOthersWritesOff) {
  const std::string anna = Login("anna", "apple"), ben = Login("ben", "pear");
  const std::string write = "DBS\tn:1\ts:Sales\ts:2023\ts:West";
  EXPECT_EQ(With(anna, "TRESERVE\ts:sales"), "n:1");
  // A reservation leaves its holder free to write. The same write is refused from ben and also
  // from a request without any session.
  EXPECT_EQ(With(anna, write), "n:1");
  EXPECT_EQ(With(ben, write), "e:4193\tThe cube is reserved by another user\tSales");
  EXPECT_EQ(Ask(write), "e:4193\tThe cube is reserved by another user\tSales");
  EXPECT_EQ(With(ben, "TRELEASE\ts:Sales"), "e:4193\tHeld by another user\tSales");
  EXPECT_EQ(With(ben, "TLOCK\ts:Sales"), "e:4193\tHeld by another user\tSales");
  EXPECT_EQ(With(anna, "TLOCK\ts:Sales"), "n:1");
  // A lock is stricter than a reservation: it stops the writes of its own holder too.
  EXPECT_EQ(With(anna, write), "e:4193\tThe cube is locked\tSales");
  // One release ends both the reservation and the lock, which ben's write on the next line depends
  // on.
  EXPECT_EQ(With(anna, "TRELEASE\ts:Sales"), "n:1");
  EXPECT_EQ(With(ben, write), "n:1");
  EXPECT_EQ(With(ben, "ERESERVE\ts:Region\ts:west"), "n:1");
  // An element's reservation covers only cells at that element, so the write to East below goes
  // through. The reply spells it West, as the model does, though it was reserved as "west".
  EXPECT_EQ(With(anna, write), "e:4193\tThe element is reserved by another user\tRegion:West");
  EXPECT_EQ(With(anna, "DBS\tn:2\ts:Sales\ts:2023\ts:East"), "n:2");
  EXPECT_EQ(With(anna, "ERELEASE\ts:Region\ts:North"), "e:4193\tNothing is held\tRegion:North");
  EXPECT_EQ(With(ben, "ELOCK\ts:Region\ts:Nowhere"), "e:4193\tUnknown element\tRegion:Nowhere");
  EXPECT_EQ(With(ben, "LOGOUT"), "n:1");
  EXPECT_EQ(With(anna, write), "n:1") << "a session's holds end with it";
}

TEST_F(SessionsTest, OnlyAdministratorsCreateAndSaveServerCubes) {
  const std::string anna = Login("anna", "apple"), ben = Login("ben", "pear");
  EXPECT_EQ(With(ben, "TCREATE\ts:Plan\ts:Year"),
            "e:4193\tYou must be a member of the ADMN group\tben");
  EXPECT_EQ(With(ben, "SAVEALL"), "e:4193\tYou must be a member of the ADMN group\tben");
  EXPECT_EQ(With(anna, "TCREATE\ts:Plan\ts:Year\ts:Region"), "n:1");
  EXPECT_EQ(With(anna, "DBS\tn:42\ts:Plan\ts:2024\ts:North"), "n:42");
  EXPECT_EQ(With(anna, "RSAVE1\ts:Plan"), "e:4193\tThis server keeps no rules\tRSAVE1");
  EXPECT_EQ(With(anna, "TSAVE\ts:Plan"), "n:1");
  EXPECT_FALSE(std::filesystem::exists(state_.cubeFile + ".saving"));
  CubeModel saved;
  std::string error;
  ASSERT_TRUE(ReadCubeFile(ReadAll(state_.cubeFile), &saved, &error)) << error;
  // Comparing the written texts checks that TSAVE of one cube left the rest of the file in step
  // with the model in memory.
  EXPECT_EQ(WriteCubeFile(saved), WriteCubeFile(state_.model));
  ASSERT_NE(saved.FindCube("Plan"), nullptr);
  EXPECT_EQ(saved.FindCube("Plan")->numbers.size(), 1u);
}

// A save that cannot write (past the file-size limit, as on a full disk) leaves the old file
// whole and says why; a file an earlier save left beside it is in nobody's way.
TEST_F(SessionsTest, AFailedSaveKeepsTheOldFile) {
  const std::string anna = Login("anna", "apple");
  const std::string before = ReadAll(state_.cubeFile);
  {
    // By default SIGXFSZ ends the process. Ignored, it lets the write fail with an error that the
    // server can report.
    const auto saved = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit limited = old;
    // Only the soft limit is lowered. The hard limit stays, so the old value can be set again
    // without privileges.
    limited.rlim_cur = 1;
    setrlimit(RLIMIT_FSIZE, &limited);
    const std::string reply = With(anna, "SAVEALL");
    // The limit applies to the whole process, so it is lifted before any check prints, as output
    // sent to a file would fail as well.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, saved);
    // Only the start is compared, because the system's own reason follows the file name.
    EXPECT_EQ(reply.rfind("e:4193\tThe cubes cannot be saved\t" + state_.cubeFile + ": ", 0), 0u)
        << reply;
  }
  EXPECT_EQ(ReadAll(state_.cubeFile), before);
  // The single entry is the cube file, so the failed save has removed whatever it had begun to
  // write.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_),
                          std::filesystem::directory_iterator()),
            1);
  // The unnamed stream closes at the end of this statement, so the left-over text is on disk
  // before the save starts.
  std::ofstream(state_.cubeFile + ".saving") << "left over";
  EXPECT_EQ(With(anna, "SAVEALL"), "n:1");
}

}  // namespace
}  // namespace kd5server
