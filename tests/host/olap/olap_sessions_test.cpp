// The OLAP client's logins, routing, lists, password change, holds, queries, browser chunks
// and local cubes, against the server stand-in entered in an admin file of a temporary folder
// (anna "apple" of ADMN, ben "pear"), and a local data directory of the test's own.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../../support/kd5_server_fixture.h"
#include "../../support/mox_call_text.h"
#include "host/interpreter.h"
#include "host/testing/interpreter_testing.h"
#include "host/testing/macro_testing.h"
#include "host/testing/prefs_testing.h"

namespace {

namespace fs = std::filesystem;

// Each test calls builtins by name through Call and compares the whole answer as one text: a code,
// a blank and the value, so "0 125.0" is a success and "4193 [...]" a refusal with its texts. The
// fixture starts a server entered in an admin file in a folder of its own and names that folder in
// a preference, which the logins need before they can find the server. Sessions, query handles and
// local cubes are kept between calls, so the order of the calls in a test is part of what it
// checks. TearDown ends that state and then compares the count of live values with the one taken
// in SetUp.
constexpr char kNoConnection[] = "Cannot execute KD5 operations without a server connection.";

// A file that cannot be opened reads as an empty text, because nothing is then copied into the
// stream.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

MoxData S(const char* text) { return WqMakeStrData(-1, text); }
MoxData N(double value) { return WqMakeFloatData(value); }
// The array starts empty and grows by one at index i, so the handle that comes back replaces the
// old one on every turn.
MoxData List(const std::vector<const char*>& names) {
  MoxData a = WqMakeArray(0);
  for (size_t i = 0; i < names.size(); ++i)
    a = WqAddStrToArray(a, static_cast<int32_t>(i), names[i]);
  return a;
}
MoxData Array(const std::vector<MoxData>& items) {
  MoxData a = WqMakeArray(0);
  for (size_t i = 0; i < items.size(); ++i) a = WqWriteArray(a, static_cast<int32_t>(i), items[i]);
  return a;
}
// A KD5_SUBSET_INFO$: name, elements, single element.
MoxData Subset(const char* name, const std::vector<const char*>& elements) {
  return Array({S(name), List(elements), 0});
}
// The helpers build new values for each call; a value needed by several calls is passed as a
// WqCopyData copy until its last use.
std::string Call(const char* name, const std::vector<MoxData>& args) {
  return gwtest::CallByNameText(name, args);
}

class Folder {
 public:
  Folder() {
    // mkdtemp writes the chosen name over the X's, so the pattern must be a writable array and not
    // a string literal.
    char pattern[] = "/tmp/gw-kd5c-XXXXXX";
    path_ = mkdtemp(pattern) ? pattern : "";
  }
  ~Folder() {
    std::error_code ignored;
    // The overload with an error code does not throw for a file system error, which a destructor
    // must not let out.
    fs::remove_all(path_, ignored);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

class OlapSessionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The order matters: the interpreter is reset first, and the count of live values comes last,
    // so what the set-up itself keeps is not taken for a leak.
    hosttest::ResetInterpreter();
    ASSERT_NE(server_.port(), 0) << server_.error();
    hosttest::SetPreferenceByName("kd5_admin_dir@", admin_.path());
    base_ = hosttest::LiveValues();
  }
  void TearDown() override {
    // The gateway with its sessions and the local cubes go before the count, so the count is
    // compared without them.
    Call("RT_STOP_ENGINE@", {S("kd5gtwy")});
    Call("KD_CLEAR@", {});
    for (const char* key : {"kd5_admin_dir@", "kd5_data_dir@", "kd5ServerPort"})
      hosttest::SetPreferenceByName(key, "");
    EXPECT_EQ(hosttest::LiveValues(), base_) << "values leaked";
  }
  std::string Login(const char* user, const char* password) {
    return Call("KD_LOGIN@", {S("Sales server"), S(user), S(password)});
  }

  // The folder is declared before the server because the server's initializer uses its path;
  // destruction runs the other way, so the server is gone before its folder is removed.
  Folder admin_;
  gwtest::Kd5Server server_{gwtest::Kd5CubeFile(), admin_.path(), "Sales server"};
  size_t base_ = 0;
};

TEST_F(OlapSessionsTest, ALoginServesNamesWithItsServerInFront) {
  EXPECT_EQ(Call("KD_HAS_SERVER_CONNECTION$", {}), "0 0");
  // A name with a server in front fails in the client while there is no session for that server,
  // and the second text says which one is missing.
  EXPECT_EQ(Call("KD_DBR@", {S("Sales server:Sales"), S("2024"), S("East")}),
            std::string("4193 [\"") + kNoConnection + "\", \"not logged into Sales server\"]");
  EXPECT_EQ(Login("anna", "plum"), "4193 [\"Invalid user name or password\", \"anna\"]");
  EXPECT_EQ(Call("KD_LOGIN@", {S("Elsewhere"), S("anna"), S("apple")}),
            "4193 [\"Unknown KD5 server Elsewhere\", \"Elsewhere\"]");
  // Neither a wrong password nor an unknown server name may leave a half-made session behind.
  EXPECT_EQ(Call("KD_HAS_SERVER_CONNECTION$", {}), "0 0");
  // The server's name is matched without regard to case, and the later calls still reach the
  // session under the spelling of the admin file.
  EXPECT_EQ(Call("KD_LOGIN@", {S("sales SERVER"), S("anna"), S("apple")}), "0 1");
  EXPECT_EQ(Call("KD_HAS_SERVER_CONNECTION$", {}), "0 1");
  EXPECT_EQ(Call("KD5_USING_SERVER7", {}), "0 1");
  EXPECT_EQ(Call("KD_DBR@", {S("Sales server:Sales"), N(2024), S("East")}), "0 125.0");
  // The value to write comes first, then the cube and its elements; the answer is the value
  // written.
  EXPECT_EQ(Call("KD_DBS@", {N(7), S("Sales server:Sales"), N(2023), S("West")}), "0 7.0");
  EXPECT_EQ(Call("KD_DIMSIZ@", {S("Region")}), "0 4.0") << "unqualified: the last session";
  EXPECT_EQ(Call("KD_TABLIST@", {S("Sales server")}),
            "0 [\"Sales server:Sales\", \"Sales server:Stock\", \"Sales server:Notes\"]");
  // The plain list gives bare dimension names even for a qualified cube; the next call gives the
  // same names with the server in front.
  EXPECT_EQ(Call("KD_DIMLIST@", {S("Sales server:Stock")}), "0 [\"Product\", \"Year\"]");
  EXPECT_EQ(Call("KD_DIMLIST_WITH_SERVER$", {S("Sales server:Stock")}),
            "0 [\"Sales server:Product\", \"Sales server:Year\"]");
  // Dimension positions count from 1, so 2 is the second dimension of Notes.
  EXPECT_EQ(Call("KD_TABDIM_WITH_SERVER$", {S("Sales server:Notes"), N(2)}),
            "0 \"Sales server:Remark\"");
  EXPECT_EQ(Call("KD_ELEMLIST$", {S("Sales server:Year")}),
            "0 [\"2023\", \"2024\", \"All years\"]");
  // Stopping the gateway drops the session, and the same call then gets the refusal it had before
  // the first login.
  EXPECT_EQ(Call("RT_STOP_ENGINE@", {S("kd5gtwy")}), "0 1");
  EXPECT_EQ(Call("KD_HAS_SERVER_CONNECTION$", {}), "0 0");
  EXPECT_EQ(Call("KD_TABLIST@", {S("Sales server")}),
            std::string("4193 [\"") + kNoConnection + "\", \"not logged into Sales server\"]");
}

// The password travels once: the server keeps a hash, the client the session, and an empty
// password takes up the kept session again while the server knows it.
TEST_F(OlapSessionsTest, PasswordsAreNotKeptAndChangeOnTheServer) {
  EXPECT_EQ(Login("ben", "pear"), "0 1");
  EXPECT_EQ(Login("ben", ""), "0 1") << "the kept session";
  // The call names no user: the change applies to the one logged in, ben, whose old password is
  // refused from then on and whose new one is accepted.
  EXPECT_EQ(Call("KD_CHGPWD@", {S("Sales server"), S("quince")}), "0 1");
  EXPECT_EQ(Login("ben", "pear"), "4193 [\"Invalid user name or password\", \"ben\"]");
  EXPECT_EQ(Login("ben", "quince"), "0 1");
  const std::string saved = ReadAll(server_.cubeFile());
  // The words are searched as plain text in the server's cube file; anna's is among them although
  // she does not log in here.
  for (const char* secret : {"pear", "quince", "apple"})
    EXPECT_EQ(saved.find(secret), std::string::npos) << secret;
  // The whole file is compared, so it holds one line with the quoted name and the port, and
  // nothing about users.
  EXPECT_EQ(ReadAll(admin_.path() + "/kd5.adm"),
            "\"Sales server\" " + std::to_string(server_.port()) + "\n");
  Call("RT_STOP_ENGINE@", {S("kd5gtwy")});
  EXPECT_EQ(Login("ben", ""), "4193 [\"Invalid user name or password\", \"ben\"]")
      << "no session kept after the gateway stopped";
}

TEST_F(OlapSessionsTest, TheAdminFileNamesLoopbackPortsOnly) {
  // The temporary stream replaces the fixture's file and closes at the end of the statement, so
  // the lines are on disk before the first login reads them.
  std::ofstream(admin_.path() + "/kd5.adm")
      << "# servers\n\"Far\" 10.1.2.3:4000\n\"Bare\"\n\"Near\" localhost:" << server_.port()
      << "\n";
  EXPECT_EQ(Call("KD_LOGIN@", {S("Far"), S("anna"), S("apple")}),
            "4193 [\"The admin file names 10.1.2.3:4000 for Far: only loopback ports are "
            "allowed\", \"Far\"]");
  EXPECT_EQ(Call("KD_LOGIN@", {S("Bare"), S("anna"), S("apple")}),
            "4193 [\"The admin file gives no port for Bare\", \"Bare\"]");
  // Near is the fixture's own server under another name: a host is accepted in front of the port
  // when it is the local one.
  EXPECT_EQ(Call("KD_LOGIN@", {S("Near"), S("anna"), S("apple")}), "0 1");
  // The file still exists and Near has just been reached, yet a login without the folder
  // preference is refused.
  hosttest::SetPreferenceByName("kd5_admin_dir@", "");
  EXPECT_EQ(Call("KD_LOGIN@", {S("Near"), S("anna"), S("apple")}),
            "4193 [\"No admin file directory specified for KD5 server -- cannot connect.\", "
            "\"Near\"]");
}

TEST_F(OlapSessionsTest, HoldsAreTheSessions) {
  EXPECT_EQ(Call("KD_TRESERVE@", {S("Sales server:Sales")}),
            std::string("4193 [\"") + kNoConnection + "\", \"not logged into Sales server\"]");
  EXPECT_EQ(Login("ben", "pear"), "0 1");
  EXPECT_EQ(Call("KD_TLOCK@", {S("Sales server:Sales")}), "0 1");
  // The lock refuses a write even from the session that holds it; the release below ends it.
  EXPECT_EQ(Call("KD_DBS@", {N(1), S("Sales server:Sales"), N(2023), S("West")}),
            "4193 [\"The cube is locked\", \"Sales\"]");
  EXPECT_EQ(Call("KD_TRELEASE@", {S("Sales server:Sales")}), "0 1");
  EXPECT_EQ(Call("KD_ERESERVE@", {S("Sales server:Region"), S("West")}), "0 1");
  EXPECT_EQ(Call("KD_ERELEASE@", {S("Sales server:Region"), S("West")}), "0 1");
  // Ben can hold cubes and elements, but saving a cube needs membership of ADMN, which he lacks.
  EXPECT_EQ(Call("KD_TSAVE@", {S("Sales server:Sales")}),
            "4193 [\"You must be a member of the ADMN group\", \"ben\"]");
}

TEST_F(OlapSessionsTest, QueriesComeAsRecordsAndToAFile) {
  EXPECT_EQ(Login("anna", "apple"), "0 1");
  // Sales in 2024, every region, zeros skipped.
  auto query = [] {
    // The third item has one subset for each dimension of the cube, in the cube's order: a list
    // with just 2024, then ALL with an empty list. A lambda builds it anew for each call.
    return Array({S("q"), S("Sales server:Sales"), Array({Subset("", {"2024"}), Subset("ALL", {})}),
                  N(0), N(0), N(1), N(0), N(0)});
  };
  // A record is the element names followed by the value. Region has four elements, but only the
  // two with a value in 2024 come back.
  EXPECT_EQ(Call("KD_PROCESS_QUERY$", {query()}),
            "0 [[\"2024\", \"East\", 125.0], [\"2024\", \"West\", 75.0]]");
  EXPECT_EQ(Call("KD_PROCESS_QUERY_FOR_FIRST_RECORD$", {query()}), "0 [\"2024\", \"East\", 125.0]");
  const std::string started = Call("KD_START_QUERY$", {query()});
  // Checked before the handle is parsed: from a refusal such as "4193 [" the text after two
  // characters would still parse, as 93.
  ASSERT_EQ(started.substr(0, 2), "0 ");
  const int handle = std::stoi(started.substr(2));
  EXPECT_EQ(Call("KD_NEXT_QUERY$", {WqMakeIntData(handle)}), "0 [\"2024\", \"East\", 125.0]");
  EXPECT_EQ(Call("KD_NEXT_QUERY$", {WqMakeIntData(handle)}), "0 [\"2024\", \"West\", 75.0]");
  // The end of the records is a plain 0 instead of an array, and it does not close the query: the
  // handle lasts until KD_END_QUERY$.
  EXPECT_EQ(Call("KD_NEXT_QUERY$", {WqMakeIntData(handle)}), "0 0");
  EXPECT_EQ(Call("KD_END_QUERY$", {WqMakeIntData(handle)}), "0 1");
  EXPECT_EQ(Call("KD_NEXT_QUERY$", {WqMakeIntData(handle)}),
            "4193 [\"No such query\", \"" + std::to_string(handle) + "\"]");
  Folder out;
  const std::string file = out.path() + "/sales.csv";
  // The answer is the number of records written. In the file texts are quoted and numbers stand
  // bare, 125 and not 125.0.
  EXPECT_EQ(Call("KD_PROCESS_QUERY_TO_FILE$", {query(), S(file.c_str())}), "0 2");
  EXPECT_EQ(ReadAll(file), "\"2024\",\"East\",125\n\"2024\",\"West\",75\n");
  // A finished export leaves no file with the .saving suffix beside it.
  EXPECT_FALSE(fs::exists(file + ".saving"));
}

// A browser retrieval gives its grid in chunks of rows, as values or as the formulas that
// read them, and ends when cancelled.
TEST_F(OlapSessionsTest, BrowserChunksGiveTheGridRowByRow) {
  EXPECT_EQ(Login("anna", "apple"), "0 1");
  auto layout = [] {
    // The first list of the layout becomes the rows and the second the columns, so East and West
    // give two rows with the three elements of Year across; the third list is empty here.
    MoxData region = Array({S("Region"), 0, Subset("", {"East", "West"})});
    MoxData year = Array({S("Year"), 0, Subset("ALL", {})});
    return Array({Array({region}), Array({year}), WqMakeArray(0)});
  };
  const std::string data = Call("KD_BROWSER_DATA$", {S("Sales server:Sales"), layout()});
  ASSERT_EQ(data.substr(0, 2), "0 ");
  const MoxData handle = WqMakeIntData(std::stoi(data.substr(2)));
  // The last column is the total over the years: 100 + 125 = 225 for East and 0 + 75 = 75 for
  // West. Zeros stay in the grid, unlike in the query above.
  EXPECT_EQ(Call("KD_BROWSER_GET_NEXT_DATA_CHUNK$", {WqCopyData(handle)}),
            "0 [0, [[100.0, 125.0, 225.0], [0.0, 75.0, 75.0]]]");
  // Both rows fitted in the first chunk, so the second call answers 0; the handle stays known
  // until it is cancelled.
  EXPECT_EQ(Call("KD_BROWSER_GET_NEXT_DATA_CHUNK$", {WqCopyData(handle)}), "0 0");
  EXPECT_EQ(Call("KD_BROWSER_CANCEL_BROWSER_RETRIEVAL$", {WqCopyData(handle)}), "0 1");
  // The first 32 characters are the 7 of the code and opening quote and the 25 of the message, so
  // the rest of the answer is not compared.
  EXPECT_EQ(Call("KD_BROWSER_GET_NEXT_DATA_CHUNK$", {handle}).substr(0, 32),
            "4193 [\"No such browser retrieval");
  const std::string formulas = Call("KD_BROWSER_FORMULAS$", {S("Sales server:Sales"), layout()});
  const MoxData f = WqMakeIntData(std::stoi(formulas.substr(2)));
  // Each formula names the elements in the cube's order, year before region, although the layout
  // puts Region first.
  EXPECT_EQ(Call("KD_BROWSER_GET_NEXT_FORMULA_CHUNK$", {WqCopyData(f)}),
            "0 [0, [[\"=KD_DBR(\\\"Sales server:Sales\\\",\\\"2023\\\",\\\"East\\\")\", "
            "\"=KD_DBR(\\\"Sales server:Sales\\\",\\\"2024\\\",\\\"East\\\")\", "
            "\"=KD_DBR(\\\"Sales server:Sales\\\",\\\"All years\\\",\\\"East\\\")\"], "
            "[\"=KD_DBR(\\\"Sales server:Sales\\\",\\\"2023\\\",\\\"West\\\")\", "
            "\"=KD_DBR(\\\"Sales server:Sales\\\",\\\"2024\\\",\\\"West\\\")\", "
            "\"=KD_DBR(\\\"Sales server:Sales\\\",\\\"All years\\\",\\\"West\\\")\"]]]");
  Call("KD_BROWSER_CANCEL_BROWSER_RETRIEVAL$", {f});
  // A dimension of the cube that stands in none of the three lists is refused by name; here Year
  // is left out.
  EXPECT_EQ(Call("KD_BROWSER_DATA$", {S("Sales server:Sales"),
                                      Array({Array({Array({S("Region"), 0, Subset("ALL", {})})}),
                                             WqMakeArray(0), WqMakeArray(0)})}),
            "4193 [\"Cannot find dimension Year in layout lists.\", \"Year\"]");
}

// Local cubes live in the data directory: made at once in their file, written in memory,
// saved through a temporary file, and named only as files that stay in the folder.
TEST_F(OlapSessionsTest, LocalCubesAreFilesOfTheDataDirectory) {
  // This folder is removed when the test body ends, before TearDown calls KD_CLEAR@.
  Folder data;
  std::ofstream(data.path() + "/region.dim") << "dimension Region\nN East\nN West\n";
  std::ofstream(data.path() + "/year.dim") << "dimension Year\nN 2024\n";
  // The preference takes several folders split by semicolons, and one that does not exist does not
  // stop the dimensions of the next from being found.
  hosttest::SetPreferenceByName("kd5_data_dir@", "/nonexistent;" + data.path());
  EXPECT_EQ(Call("KD_DIMLIST@", {}), "0 [\"Region\", \"Year\"]");
  EXPECT_EQ(Call("KD_TCREATE@", {S("../x"), S("Year")}), "4193 [\"Invalid cube name\", \"../x\"]");
  EXPECT_EQ(Call("KD_TCREATE@", {S(".hidden"), S("Year")}),
            "4193 [\"Invalid cube name\", \".hidden\"]");
  // With a single folder named, there is one place where the new cube's file can be expected.
  hosttest::SetPreferenceByName("kd5_data_dir@", data.path());
  EXPECT_EQ(Call("KD_TCREATE@", {S("Plan"), S("Year"), S("Region")}), "0 1");
  EXPECT_TRUE(fs::exists(data.path() + "/Plan.tab"));
  EXPECT_EQ(Call("KD_TABLIST@", {}), "0 [\"Plan\"]");
  // Creating the cube has already written its file, so it does not count as modified; the write
  // below does, until everything is saved.
  EXPECT_EQ(Call("KD_LOCAL_CUBES_MODIFIED$", {}), "0 0");
  EXPECT_EQ(Call("KD_DBS@", {N(5), S("Plan"), N(2024), S("East")}), "0 5.0");
  EXPECT_EQ(Call("KD_LOCAL_CUBES_MODIFIED$", {}), "0 1");
  EXPECT_EQ(Call("KD_SAVEALL@", {}), "0 1");
  EXPECT_EQ(Call("KD_LOCAL_CUBES_MODIFIED$", {}), "0 0");
  // This write comes after the save and is there to be lost: KD_CLEAR@ forgets the cubes in
  // memory, and the next reads take Plan from its file again.
  EXPECT_EQ(Call("KD_DBS@", {N(6), S("Plan"), N(2024), S("West")}), "0 6.0");
  EXPECT_EQ(Call("KD_CLEAR@", {}), "0 1");
  EXPECT_EQ(Call("KD_DBR@", {S("Plan"), N(2024), S("East")}), "0 5.0") << "saved";
  EXPECT_EQ(Call("KD_DBR@", {S("Plan"), N(2024), S("West")}), "0 0.0") << "cleared unsaved";
  EXPECT_EQ(Call("KD_DSAVE@", {S("Region")}), "0 1");
  // Saving a dimension that was not changed gives back the same bytes.
  EXPECT_EQ(ReadAll(data.path() + "/region.dim"), "dimension Region\nN East\nN West\n");
  EXPECT_EQ(Call("KD_RSAVE1@", {S("Plan")}),
            "4193 [\"KD5 rules are not available: the OLAP stand-in keeps no rules\", "
            "\"Plan\"]");
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(data.path())) names.push_back(e.path().filename());
  // A directory is listed in no set order, so the names are sorted before the exact comparison,
  // which also shows that no temporary file was left.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Plan.tab", "region.dim", "year.dim"}));
  // The refused name ../x would have put its file here, beside the data folder.
  EXPECT_FALSE(fs::exists(fs::path(data.path()).parent_path() / "x.tab"));
}

}  // namespace
