// End to end through the host's feed connector and the test tree's feed
// server: a sheet task opened from a file holding RTS formulas shows NA,
// sends one subscription per item from its message loop, and shows the
// values the server sends back through the put-data command.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "commands/mox_dispatch.h"
#include "host/interpreter.h"
#include "host/macro_values.h"
#include "host/tasks.h"
#include "host/testing/tasks_testing.h"
#include "model/instance_registry.h"
#include "shell/shutdown.h"
#include "shell/task_entry.h"

namespace gridwork::testing {
namespace {

constexpr int kWaitMs = 10000;

// The builtin road to the sheets, as a program of the host registers it.
MoxData SheetCall(int32_t count, const MoxData* args) {
  return count > 0 ? MoxbSSCall(args[0]) : 0;
}

std::string FixtureFile(const char* name) {
  const char* dir = std::getenv("GW_FEED_FIXTURE_DIR");
  return dir ? std::string(dir) + "/" + name : std::string();
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class FeedTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string port = ReadAll(FixtureFile("port"));
    ASSERT_FALSE(port.empty()) << "no feed server (GW_FEED_FIXTURE_DIR)";
    setenv("WQ_FEED_PORT", std::to_string(std::atoi(port.c_str())).c_str(), 1);
    ASSERT_NE(WqHostStart("feed-test"), 0);
    MoxRegisterFunction("MoxbSSCall", &SheetCall);
    path_ = FixtureFile("feed.ms");
    std::ofstream(path_) << "*BEGIN SPREADSHEETS VERSION=441/430 ENCODING=7BIT\n"
                            "Spreadsheet Dump Rev 4.41 Line Length 80\n"
                            "(DN||) A!A1; 0  =RTS(\"rt\",\"tib\",\"IBM\")\n"
                            "(DN||) A!A2; 0  =RTS(\"rt\",\"tib\",\"QUOTE\")\n"
                            "(DN||) A!A3; 0  =RTS(\"rt\",\"tib\",\"SILENT\")\n"
                            "*END SPREADSHEETS\n";
  }

  bool Ready(TaskId task) {
    for (const hosttest::TaskEvent& e : hosttest::TaskEvents())
      if (e.kind == hosttest::TaskEventKind::kReady && e.task == task) return true;
    return false;
  }

  // The cell's value as command 1000 gives it (value only): a float, or a
  // text such as "NA".
  std::string CellValue(int32_t uid, const char* cell) {
    MoxData args = WqMakeArray(0);
    args = WqWriteArray(args, 0, 0);
    args = WqAddIntToArray(args, 1, uid);
    args = WqAddIntToArray(args, 2, 1000);
    args = WqAddStrToArray(args, 3, cell);
    args = WqAddIntToArray(args, 4, 1);
    MoxData result = 0;
    const int32_t status = MoxCallByName("MoxbSSCall", &result, 1, args);
    WqFreeData(args);
    std::string text = status != 0          ? "status " + std::to_string(status)
                       : WqIsNumber(result) ? std::to_string(WqFloatFromDataPtr(result))
                                            : WqStrPtrFromDataPtr(result);
    WqFreeData(result);
    return text;
  }

  std::string path_;
};

TEST_F(FeedTest, ASheetShowsNaThenTheValueTheFeedSends) {
  const char* argv[] = {"gridwork", "-f", path_.c_str(), nullptr};
  const TaskId sheet = WqStartTask("feed-sheet", &SSruzudid, 3, argv, WQ_APP_SPREADSHEET);
  ASSERT_NE(sheet, 0);
  for (int waited = 0; !Ready(sheet); waited += 10) {
    ASSERT_LT(waited, kWaitMs) << "the sheet task did not get ready";
    WqDelay(10);
  }
  const int32_t uid = DezoUIDPid(sheet);
  // The server may answer before the first look on a busy machine, so the
  // shown NA is checked on a key it never answers.
  const std::string first = CellValue(uid, "A1");
  EXPECT_TRUE(first == "NA" || first == std::to_string(42.5)) << first;
  std::string a1, a2;
  for (int waited = 0; waited < kWaitMs; waited += 50) {
    a1 = CellValue(uid, "A1");
    a2 = CellValue(uid, "A2");
    if (a1 != "NA" && a2 != "NA") break;
    WqDelay(50);
  }
  EXPECT_EQ(a1, std::to_string(42.5));
  EXPECT_EQ(a2, std::to_string(1.0));  // two values: the cell shows the first
  EXPECT_EQ(CellValue(uid, "A3"), "NA");
  const std::string log = ReadAll(FixtureFile("log"));
  EXPECT_NE(log.find("SUB " + std::to_string(uid) + " "), std::string::npos) << log;
  EXPECT_NE(log.find(" tib tss%1EIBM"), std::string::npos) << log;

  VfyContext(sheet);
  if (SSContext* ctx = ::WqGetSSTaskInfo(sheet)) SSShutDown(ctx);
  VfyContext(WqInTask());
  WqSendMes(sheet, "", 0, 1);
  EXPECT_TRUE(hosttest::WaitTaskEnded(sheet, kWaitMs));
  // The server logs the release when it has read it.
  const std::string toss = "TOSS " + std::to_string(uid);
  for (int waited = 0; ReadAll(FixtureFile("log")).find(toss) == std::string::npos; waited += 10) {
    ASSERT_LT(waited, kWaitMs) << "the server heard no release";
    WqDelay(10);
  }
}

}  // namespace
}  // namespace gridwork::testing
