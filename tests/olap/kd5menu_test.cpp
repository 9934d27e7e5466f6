// The KD5 menu's procedures with the scripted dialog answerer against the OLAP server stand-in
// (entered as "Sales server" in an admin file of the test's; anna "apple" of ADMN, ben "pear"):
// the checks every menu procedure makes first, connecting and logging in without the password
// staying anywhere, the password change, and the creation of dimensions and cubes in a local
// data directory.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../support/kd5_server_fixture.h"
#include "../support/mox_call_text.h"
#include "host/interpreter.h"
#include "host/tasks.h"
#include "host/testing/dialogs_testing.h"
#include "host/testing/interpreter_testing.h"
#include "host/testing/macro_testing.h"
#include "host/testing/prefs_testing.h"
#include "host/testing/texts_testing.h"
#include "macros/mox_install.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are on disk, so the later searches for a password see what
// was really written. A file that cannot be opened comes back as an empty string, with no failure
// raised here.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The answer is one text: the status first, then a blank and the described value. "0 1" is
// therefore status 0 with the value 1, while a refusal reads 4193 followed by its list of two
// strings. The tests compare this whole text.
std::string Call(const char* name, const std::vector<MoxData>& args = {}) {
  return gwtest::CallByNameText(name, args);
}
MoxData S(const char* text) { return WqMakeStrData(-1, text); }

std::string SysVar(const char* name) { return hosttest::DescribeValue(MoxGetSysVar(name)); }

// Owns one temporary directory for the life of the object. The constructor makes it under a unique
// name and the destructor removes it with everything the test left inside, so tests cannot meet
// each other's files.
class Folder {
 public:
  Folder() {
    // mkdtemp writes the unique name over the six X's in place, so this has to be a writable array
    // and not a pointer to a literal. When it fails it returns null and the path stays empty.
    char pattern[] = "/tmp/gw-kd5m-XXXXXX";
    path_ = mkdtemp(pattern) ? pattern : "";
  }
  ~Folder() {
    // The overload that takes an error code reports a failed removal there instead of throwing,
    // which must not happen in a destructor.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Googletest builds a new fixture object for each test, so each one gets its own two folders and
// its own server. Interpreter state, queued answers and preferences live outside the object, which
// is why SetUp and TearDown reset them by hand.
class Kd5MenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hosttest::ResetInterpreter();
    ASSERT_EQ(SSMoxInstall(), 0);
    // The server is started by its member initializer, before SetUp runs, so a failed start can
    // only be noticed here. A fatal failure in SetUp skips the test body, but TearDown still runs.
    ASSERT_NE(server_.port(), 0) << server_.error();
    hosttest::ClearDialogAnswers();
    hosttest::ClearShownDialogs();
    hosttest::ClearTracedLines();
    hosttest::QuietTracer(true);
  }
  void TearDown() override {
    // The gateway engine is stopped while the server still exists, since the members are destroyed
    // only after TearDown.
    Call("RT_STOP_ENGINE@", {S("kd5gtwy")});
    Call("KD_CLEAR@");
    // An empty value counts as not set. Without this the directory preferences would go on naming
    // folders that are deleted with the fixture, and the first test, which expects them missing,
    // would depend on the order of the tests.
    for (const char* key : {"kd5_admin_dir@", "kd5_data_dir@", "kd5_home_dir@", "kd5ServerPort",
                            "KD5SubsetAdvMode", "KD5PollCube"})
      hosttest::SetPreferenceByName(key, "");
    hosttest::ClearDialogAnswers();
    hosttest::QuietTracer(false);
    hosttest::ResetInterpreter();
  }
  // Kept out of SetUp because the first test needs to start with neither directory set.
  void Settings() {
    hosttest::SetPreferenceByName("kd5_admin_dir@", admin_.path());
    hosttest::SetPreferenceByName("kd5_data_dir@", data_.path());
  }
  // KD5 > Connect... with the first server of the list, as that user.
  std::string Connect(const char* user, const char* password) {
    // The answer must be queued before the call, because the procedure opens its box and takes the
    // answer while it runs. An answer is a set of control values and the button that ends the box;
    // "0" picks the first row of the server list.
    hosttest::QueueDialogAnswer(
        {{{"server_list", "0"}, {"username", user}, {"password", password}}, "OK"});
    return Call("KD5_CONNECT@");
  }

  // Order matters here: members are built in the order they are declared, and the server's
  // initializer reads admin_.path(). Destruction goes the other way, so the server is gone before
  // its folder is removed.
  Folder admin_, data_;
  gwtest::Kd5Server server_{gwtest::Kd5CubeFile(), admin_.path(), "Sales server"};
};

TEST_F(Kd5MenuTest, MenuProceduresCheckTheConnectionAndTheDataDirectoryFirst) {
  // The settings are added one at a time from here on, so each call gets exactly one check
  // further: first no login, then no admin directory, then no data directory.
  const std::string offline = "4193 [\"Not logged into KD5 Server\", \"KD5\"]";
  for (const char* procedure : {"KD5_CREATE_CUBE@", "KD5_CREATE_DIMENSION@"})
    EXPECT_EQ(Call(procedure), offline) << procedure;
  EXPECT_EQ(Call("KD5_CHANGE_PASSWORD@"),
            "4193 [\"Cannot change password when not connected to a server\", \"KD5\"]");
  // Each refusal of Connect says where the missing setting is made; Login without a server
  // chosen is Connect.
  for (const char* procedure : {"KD5_CONNECT@", "KD5_LOGIN_DLG@"})
    EXPECT_EQ(Call(procedure),
              "4193 [\"No admin file directory specified for KD5 server -- cannot connect.\", "
              "\"KD5 > Options...: KD5 Admin File Directory\"]")
        << procedure;
  hosttest::SetPreferenceByName("kd5_admin_dir@", admin_.path());
  EXPECT_EQ(Call("KD5_CONNECT@"),
            "4193 [\"No data directory specified for KD5 server -- cannot connect.\", "
            "\"KD5 > Options...: KD5 Database Directory\"]");
  // KD_LOGIN@ works without a data directory, unlike Connect. It gets past the login check while
  // the directory is still missing, so the create procedures now reach their second refusal.
  ASSERT_EQ(Call("KD_LOGIN@", {S("Sales server"), S("anna"), S("apple")}), "0 1");
  for (const char* procedure : {"KD5_CREATE_CUBE@", "KD5_CREATE_DIMENSION@"})
    EXPECT_EQ(Call(procedure),
              "4193 [\"Please specify KD5 Data Directory using Options dialog\", \"KD5\"]")
        << procedure;
  EXPECT_TRUE(hosttest::ShownDialogs().empty()) << "no box before the checks pass";
}

// The password reaches the client once; the system variables, the connection list, the trace
// and every file keep none, and the password field starts empty.
TEST_F(Kd5MenuTest, ConnectingKeepsNoPassword) {
  Settings();
  EXPECT_EQ(Connect("anna", "plum"), "4193 [\"Invalid user name or password\", \"anna\"]");
  // A refused login leaves the list unset, which shows as null. After the disconnect at the end of
  // this test it is an empty list instead.
  EXPECT_EQ(SysVar("KD5ServerList@"), "null");
  EXPECT_EQ(Connect("anna", "apple"), "0 1");
  EXPECT_EQ(SysVar("KD5ConnString@"), "\"KD5 on Sales server\"");
  EXPECT_EQ(SysVar("KD5UserName@"), "\"anna\"");
  EXPECT_EQ(SysVar("KD5Password@"), "\"\"");
  // A row holds the server, the user and a third string that stays empty where a password could
  // stand.
  EXPECT_EQ(SysVar("KD5ServerList@"), "[[\"Sales server\", \"anna\", \"\"]]");
  EXPECT_EQ(Call("KD_HAS_SERVER_CONNECTION$"), "0 1");
  // Again: the list marks the connected server, the user is offered, the password is not.
  hosttest::ClearShownDialogs();
  EXPECT_EQ(Connect("anna", "apple"), "0 1");
  const auto shown = hosttest::ShownDialogs();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].resource, "kd5_conn");
  EXPECT_NE(std::find(shown[0].texts.begin(), shown[0].texts.end(), "Sales server (CON)"),
            shown[0].texts.end());
  EXPECT_EQ(SysVar("KD5ServerList@"), "[[\"Sales server\", \"anna\", \"\"]]");
  // The trace was last cleared in SetUp, so this covers both successful connects and not just the
  // second.
  for (const std::string& line : hosttest::TracedLines())
    EXPECT_EQ(line.find("apple"), std::string::npos) << line;
  for (const std::string& file : {server_.cubeFile(), admin_.path() + "/kd5.adm"})
    EXPECT_EQ(ReadAll(file).find("apple"), std::string::npos) << file;
  // A restart logs in again on the kept session, without a box.
  hosttest::ClearShownDialogs();
  // No answer is queued for this call, and KD5Password@ is empty, so the new login can only come
  // from what the session kept.
  EXPECT_EQ(Call("KD5_RESTART_GATEWAY$", {WqMakeIntData(1)}), "0 1");
  EXPECT_TRUE(hosttest::ShownDialogs().empty());
  EXPECT_EQ(Call("KD5_DISCONNECT@", {WqMakeIntData(1)}), "0 1");
  EXPECT_EQ(Call("KD_HAS_SERVER_CONNECTION$"), "0 0");
  EXPECT_EQ(SysVar("KD5ServerList@"), "[]");
}

TEST_F(Kd5MenuTest, APasswordChangeNeedsTheSamePasswordTwice) {
  Settings();
  ASSERT_EQ(Connect("ben", "pear"), "0 1");
  // Answers are used in the order they were queued: "quince" goes to the first prompt and "quinse"
  // to the second, which differ in one letter.
  hosttest::QueueDialogAnswer({{{"new_pwd", "quince"}}, "OK"});
  hosttest::QueueDialogAnswer({{{"new_pwd", "quinse"}}, "OK"});
  EXPECT_EQ(Call("KD5_CHANGE_PASSWORD@"),
            "4193 [\"Passwords do not match, Nothing changed\", \"KD5\"]");
  // The old password still being accepted shows that the mismatch changed nothing on the server.
  EXPECT_EQ(Call("KD_LOGIN@", {S("Sales server"), S("ben"), S("pear")}), "0 1");
  const auto asked = hosttest::ShownDialogs();
  // The shown boxes are not cleared in this test, so index 0 is the box of Connect and the two
  // password prompts are 1 and 2. The check is fatal because the lines below index into the list.
  ASSERT_GE(asked.size(), 3u);
  EXPECT_NE(std::find(asked[1].texts.begin(), asked[1].texts.end(),
                      "Please enter new password for ben on Sales server"),
            asked[1].texts.end());
  EXPECT_NE(std::find(asked[2].texts.begin(), asked[2].texts.end(),
                      "Please re-enter new password for ben on Sales server"),
            asked[2].texts.end());
  hosttest::QueueDialogAnswer({{{"new_pwd", "quince"}}, "OK"});
  hosttest::QueueDialogAnswer({{{"new_pwd", "quince"}}, "OK"});
  EXPECT_EQ(Call("KD5_CHANGE_PASSWORD@"), "0 1");
  EXPECT_EQ(Call("KD_LOGIN@", {S("Sales server"), S("ben"), S("pear")}),
            "4193 [\"Invalid user name or password\", \"ben\"]");
  EXPECT_EQ(Call("KD_LOGIN@", {S("Sales server"), S("ben"), S("quince")}), "0 1");
  EXPECT_EQ(ReadAll(server_.cubeFile()).find("quince"), std::string::npos);
}

TEST_F(Kd5MenuTest, DimensionNamesAreShortLowerCaseFileNames) {
  Settings();
  ASSERT_EQ(Connect("anna", "apple"), "0 1");
  struct Case {
    const char* name;
    const char* answer;
  };
  // Each name breaks one rule. "regionsxy" has 9 characters, one over the limit; "../x" is short
  // and has no capitals, so it gets as far as the check of the name itself.
  const Case cases[] = {
      {"regionsxy", "4193 [\"Dimension name cannot exceed 8 characters\", \"KD5\"]"},
      {"Region", "4193 [\"Dimension name cannot have uppercase characters\", \"KD5\"]"},
      {"../x", "4193 [\"Invalid dimension name\", \"../x\"]"},
      {".x", "4193 [\"Invalid dimension name\", \".x\"]"},
  };
  for (const Case& c : cases) {
    hosttest::QueueDialogAnswer({{{"dim_name", c.name}}, "OK"});
    EXPECT_EQ(Call("KD5_CREATE_DIMENSION@"), c.answer) << c.name;
  }
  // The new dimension's worksheet, copied from the installation's empty one, opens in a sheet
  // of its own (recorded here).
  char* const installed = DezoMorvexDir;
  std::string install = std::string(GW_BINARY_DIR) + "/install";
  // The global now points into the local string, which must stay alive and unchanged until the old
  // pointer is put back near the end of the test. Otherwise later tests would read freed memory.
  DezoMorvexDir = install.data();
  hosttest::RegisterMoxFunction("OPEN_DOC@",
                                [](std::span<const MoxData>) { return WqMakeIntData(41); });
  hosttest::QueueDialogAnswer({{{"dim_name", "city"}}, "OK"});
  EXPECT_EQ(Call("KD5_CREATE_DIMENSION@"), "0 \"" + data_.path() + "/city.mdi\"");
  EXPECT_EQ(Call("KD_DIMLIST@"), "0 [\"city\"]");
  std::vector<std::string> files;
  for (const auto& e : fs::directory_iterator(data_.path())) files.push_back(e.path().filename());
  // Directory iteration has no fixed order, so the names are sorted before they are compared.
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"city.dim", "city.mdi"}));
  DezoMorvexDir = installed;
  EXPECT_FALSE(fs::exists(fs::path(data_.path()).parent_path() / "x.dim"));
}

TEST_F(Kd5MenuTest, ACubeTakesItsStringDimensionLast) {
  Settings();
  // Each stream is a temporary that closes at the end of its statement, so the files are complete
  // before Connect. N lines are numeric elements and the S line is a string element, which makes
  // Remark the string dimension.
  std::ofstream(data_.path() + "/region.dim") << "dimension Region\nN East\nN West\n";
  std::ofstream(data_.path() + "/remark.dim") << "dimension Remark\nS Comment 40\n";
  std::ofstream(data_.path() + "/year.dim") << "dimension Year\nN 2024\n";
  ASSERT_EQ(Connect("anna", "apple"), "0 1");
  // The lists hold "(none)" and then Region, Remark and Year.
  hosttest::QueueDialogAnswer({{{"new_cube", "Plan"}}, "OK"});
  // With "(none)" at 0, the rows are Region 1, Remark 2 and Year 3. Choosing 2 and then 3 puts
  // Remark before Year, which is refused.
  hosttest::QueueDialogAnswer({{{"dim1", "2"}, {"dim2", "3"}}, "OK"});
  EXPECT_EQ(Call("KD5_CREATE_CUBE@"),
            "4193 [\"Dimension Remark contains strings and is not the last dimension in the "
            "cube\", \"KD5\"]");
  EXPECT_FALSE(fs::exists(data_.path() + "/Plan.tab"));
  EXPECT_EQ(Call("KD_TABLIST@"), "0 []");
  // Only one answer is queued for each bad name, since the refusal comes before the box for the
  // dimensions.
  hosttest::QueueDialogAnswer({{{"new_cube", ""}}, "OK"});
  EXPECT_EQ(Call("KD5_CREATE_CUBE@"), "4193 [\"No Cube Name provided\", \"KD5\"]");
  hosttest::QueueDialogAnswer({{{"new_cube", "../x"}}, "OK"});
  EXPECT_EQ(Call("KD5_CREATE_CUBE@"), "4193 [\"Invalid cube name\", \"../x\"]");
  hosttest::QueueDialogAnswer({{{"new_cube", "Plan"}}, "OK"});
  // Rows 3, 1 and 2 give Year, Region, Remark: the cube keeps the order of choice, not that of the
  // list, and the string dimension is last.
  hosttest::QueueDialogAnswer({{{"dim1", "3"}, {"dim2", "1"}, {"dim3", "2"}}, "OK"});
  EXPECT_EQ(Call("KD5_CREATE_CUBE@"), "0 1");
  EXPECT_EQ(Call("KD_DIMLIST@", {S("Plan")}), "0 [\"Year\", \"Region\", \"Remark\"]");
  EXPECT_TRUE(fs::exists(data_.path() + "/Plan.tab"));
  EXPECT_FALSE(fs::exists(fs::path(data_.path()).parent_path() / "x.tab"));
}

TEST_F(Kd5MenuTest, SavesClearsAndHoldsReportWhatHappened) {
  Settings();
  ASSERT_EQ(Connect("ben", "pear"), "0 1");
  EXPECT_EQ(Call("KD5_SAVE_SERVER_CUBES@"),
            "4193 [\"You must be a member of the ADMN group to save server cubes\", \"KD5\"]");
  ASSERT_EQ(Connect("anna", "apple"), "0 1");
  hosttest::ClearShownDialogs();
  EXPECT_EQ(Call("KD5_SAVE_SERVER_CUBES@"), "0 1");
  EXPECT_EQ(Call("KD5_CLEAR_CUBES@"), "0 1");
  const auto shown = hosttest::ShownDialogs();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].texts.at(0),
            "Server cubes saved.\nIf you modified any local cubes, be sure to save them using "
            "Cubes->save");
  EXPECT_EQ(shown[1].texts.at(0), "Memory has been Cleared");
  EXPECT_EQ(Call("KD5_GET_SERVER_CUBE_LIST$"),
            "0 [\"Sales server:Sales\", \"Sales server:Stock\", \"Sales server:Notes\"]");
  struct Case {
    const char* procedure;
    std::vector<const char*> args;
    const char* answer;
  };
  // The rows run in order and build on each other. The first release gives up the hold taken above
  // it and answers 1; the same release again finds nothing held and answers 0.
  const Case cases[] = {
      {"KD5_RESERVE_CUBE$", {"Sales server:Sales"}, "0 1"},
      {"KD5_LOCK_CUBE$", {"Sales server:Sales"}, "0 1"},
      {"KD5_RELEASE_CUBE$", {"Sales server:Sales"}, "0 1"},
      {"KD5_RELEASE_CUBE$", {"Sales server:Sales"}, "0 0"},
      {"KD5_RESERVE_CUBE$", {"Sales server:Nowhere"}, "0 0"},
      {"KD5_RESERVE_CUBE$", {"Stock"}, "0 1"},  // unqualified: the last session's server
      {"KD5_RESERVE_CUBE$", {"Elsewhere:Stock"}, "0 0"},
      {"KD5_RESERVE_ELEMENT$", {"Sales server:Region", "East"}, "0 1"},
      {"KD5_LOCK_ELEMENT$", {"Sales server:Region", "East"}, "0 1"},
      {"KD5_RELEASE_ELEMENT$", {"Sales server:Region", "East"}, "0 1"},
      {"KD5_RELEASE_ELEMENT$", {"Sales server:Region", "Nowhere"}, "0 0"},
  };
  for (const Case& c : cases) {
    std::vector<MoxData> args;
    for (const char* a : c.args) args.push_back(S(a));
    EXPECT_EQ(Call(c.procedure, args), c.answer) << c.procedure << " " << c.args[0];
  }
}

// The dialog tasks of a sheet are kept by kind; when the sheet quits they end, after the
// changed local cubes are saved if the user wants.
TEST_F(Kd5MenuTest, TheSheetsDialogTasksEndWithIt) {
  Settings();
  std::ofstream(data_.path() + "/year.dim") << "dimension Year\nN 2024\n";
  std::ofstream(data_.path() + "/plan.tab") << "cube Plan Year\n";
  const MoxData sheet = WqMakeIntData(7);
  EXPECT_EQ(
      Call("KD5_ADD_TO_SS_TASKLIST$", {WqCopyData(sheet), WqMakeIntData(99), WqMakeIntData(2)}),
      "0 99");
  EXPECT_EQ(Call("KD5_GET_SS_TASK$", {WqCopyData(sheet), WqMakeIntData(2)}), "0 99");
  // Kind 1 is valid but has no task yet, so it answers null. Kind 5 is unknown and is an error.
  EXPECT_EQ(Call("KD5_GET_SS_TASK$", {WqCopyData(sheet), WqMakeIntData(1)}), "0 null");
  EXPECT_EQ(Call("KD5_GET_SS_TASK$", {WqCopyData(sheet), WqMakeIntData(5)}),
            "4193 [\"Undefined KD5 dialog task requested.\", \"KD5\"]");
  EXPECT_EQ(
      Call("KD5_ADD_TO_SS_TASKLIST$", {WqCopyData(sheet), WqMakeIntData(98), WqMakeIntData(0)}),
      "4193 [\"Cannot register dialog task.\", \"KD5\"]");
  // This write is what marks the local cube as changed, so ending the tasks asks whether to save
  // and takes the "yes" queued below.
  EXPECT_EQ(Call("KD_DBS@", {WqMakeIntData(3), S("Plan"), S("2024")}), "0 3.0");
  hosttest::QueueDialogAnswer({{}, "yes"});
  EXPECT_EQ(Call("KD5_END_ALL_SS_TASKS$", {WqCopyData(sheet)}), "0 1");
  EXPECT_EQ(Call("KD_LOCAL_CUBES_MODIFIED$"), "0 0");
  EXPECT_NE(ReadAll(data_.path() + "/plan.tab").find("value Plan 2024 3"), std::string::npos);
  EXPECT_EQ(Call("KD5_GET_SS_TASK$", {sheet, WqMakeIntData(2)}), "0 null");
}

TEST_F(Kd5MenuTest, OptionsKeepTheDirectoriesAndAskToRestartOnAChange) {
  Settings();
  ASSERT_EQ(Connect("anna", "apple"), "0 1");
  Folder other;
  hosttest::ClearShownDialogs();
  hosttest::QueueDialogAnswer(
      {{{"db_dir", other.path()}, {"kd5_dir", "/home/kd5"}, {"adv_mode", "1"}}, "OK"});
  hosttest::QueueDialogAnswer({{}, "yes"});
  EXPECT_EQ(Call("KD5_OPTIONS_DLG@"), "0 1");
  EXPECT_EQ(Call("KD5_DATA_DIR@"), "0 \"" + other.path() + "\"");
  EXPECT_EQ(Call("KD5_HOME_DIR@"), "0 \"/home/kd5\"");
  EXPECT_EQ(Call("PREFERENCES@", {S("KD5SubsetAdvMode")}), "0 \"1\"");
  const auto shown = hosttest::ShownDialogs();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].title, "MORVEX KD5 PANORAMAS - Options");
  EXPECT_EQ(shown[1].texts.at(0),
            "Changing options requires restarting kd5 gateway. Restart gateway now?");
  EXPECT_EQ(Call("KD_HAS_SERVER_CONNECTION$"), "0 1") << "logged in again on the kept session";
  // The directory is looked up again on each call, so clearing the preference takes effect at
  // once.
  hosttest::SetPreferenceByName("kd5_home_dir@", "");
  EXPECT_EQ(Call("KD5_HOME_DIR@"),
            "4193 [\"Home directory for local KD5 files not specified.\", \"KD5\"]");
}

// The browse information and the query kept per cube start from the cube's defaults (first
// dimension down, second across, every element; a query of every value) and give back what was
// set; the query dialog leaves its query for the dialog's task, which the host lacks.
TEST_F(Kd5MenuTest, CubeAndQueryInformationStartFromTheCubesDefaults) {
  Settings();
  const char* cube = "Sales server:Sales";
  EXPECT_EQ(Call("KD5_QUERY_DLG$", {S(cube), WqMakeIntData(7), 0, WqMakeIntData(1), S("Region")}),
            "4193 [\"Not logged into KD5 Server\", \"KD5\"]");
  ASSERT_EQ(Call("KD_LOGIN@", {S("Sales server"), S("anna"), S("apple")}), "0 1");
  const std::string layout =
      "[[[\"Year\", null, [\"ALL\", [], null]]], [[\"Region\", null, [\"ALL\", [], null]]], []]";
  EXPECT_EQ(Call("KD5_GET_DEFAULT_CUBE_LAYOUT$", {S(cube)}), "0 " + layout);
  EXPECT_EQ(Call("KD5_GET_CUBE_INFO$", {S(cube)}), "0 [\"Sales server:Sales\", [\"(Unnamed)\", " +
                                                       layout + ", [0, 1, 0, 1, 16, 0, 0, null]]]");
  EXPECT_EQ(Call("KD5_SET_CUBE_INFO$", {S(cube), S("kept")}), "0 1");
  EXPECT_EQ(Call("KD5_SET_CUBE_INFO$", {S("Sales server:Stock"), S("other")}), "0 1");
  // Setting a cube a second time drops its old entry and adds the new one at the end, so Stock
  // comes before Sales in the list below. The lookup ignores case.
  EXPECT_EQ(Call("KD5_SET_CUBE_INFO$", {S(cube), S("kept again")}), "0 1");
  EXPECT_EQ(Call("KD5_GET_CUBE_INFO$", {S("sales server:SALES")}), "0 \"kept again\"");
  EXPECT_EQ(SysVar("KD5_cube_dim_list@"),
            "[[\"Sales server:Stock\", \"other\"], [\"Sales server:Sales\", \"kept again\"]]");

  EXPECT_EQ(Call("KD5_GET_QUERY_INFO$", {S(cube), WqMakeIntData(7)}),
            "0 [\"\", \"Sales server:Sales\", [[\"ALL\", [], null], [\"ALL\", [], null]], 0, 0, 0, "
            "null, null, [7, 0, -1]]");
  // The dialog's task is a builder program the host does not have: its error, with the query
  // left where the task would read it and Region the dimension to grey.
  EXPECT_EQ(Call("KD5_QUERY_DLG$", {S(cube), WqMakeIntData(7), 0, WqMakeIntData(1), S("Region")}),
            "4135 [\"The application builder is not part of this system\", \"KD5Query.mbo\"]");
  // The last number was -1 when no dimension was named. It is now 1, the position of Region in the
  // cube, counted from 0 after Year.
  EXPECT_EQ(SysVar("KD5_query_list@"),
            "[[\"Sales server:Sales\", [\"\", \"Sales server:Sales\", [[\"ALL\", [], null], "
            "[\"ALL\", [], null]], 0, 0, 0, null, null, [7, 0, 1]]]]");
  // The entry the dialog left for this cube is replaced, so the list still holds one.
  EXPECT_EQ(Call("KD5_SET_QUERY_INFO$", {S(cube), S("mine")}), "0 1");
  EXPECT_EQ(SysVar("KD5_query_list@"), "[[\"Sales server:Sales\", \"mine\"]]");
}

}  // namespace
