// The OLAP add-in end to end: a sheet task opened from a committed document
// whose formulas call the add-in's functions computes them against the
// server stand-in, through the sheet's macro row, the library's function,
// the front end's compiled macro (kd5_func, installed by SSMoxInstall; no
// forwarder registered) and the host's OLAP client; with the server
// stopped, a recalculation shows the error in those cells and the client's
// texts reach the sheet as the call's error, and once a server answers again
// F9 computes them anew. With the macro library in
// place of its stand-in, a KD_DIMNM cell's double click starts the
// add-in's element picker through the cell's own double-click hook.
#include <gtest/gtest.h>

#include <mutex>
#include <string>

#include "../libgridwork/model/sheet_task_fixture.h"
#include "../support/kd5_server_fixture.h"
#include "../support/macro_command.h"
#include "../support/sslib_standins.h"
#include "commands/mox_dispatch.h"
#include "host/interpreter.h"
#include "host/macro_values.h"
#include "host/suite_libs.h"
#include "host/tasks.h"
#include "host/testing/interpreter_testing.h"
#include "host/testing/prefs_testing.h"
#include "interaction/cell_hooks.h"
#include "macros/mox_install.h"
#include "model/doc_globals.h"
#include "shell/context_init.h"
#include "shell/export_table.h"
#include "state/call_state.h"
#include "state/macro_state.h"

namespace gridwork::testing {
namespace {

constexpr int32_t kCellValue = 1000;
constexpr int32_t kRangeCalc = 1283;
constexpr int32_t kNoServer = 4193;
constexpr int32_t kKeyCommand = 1049;  // a logical key, as the window's keys send it
constexpr int32_t kRecalcKey = 44;     // F9

// The spreadsheet module's add-in installer (a procedure of its compiled
// library module, whose code is still to come): the host's installer with
// the add-in's full path.
MoxData InstallAddins(int32_t, const MoxData*) {
  MoxData path = WqMakeStrData(-1, CUBEFUNCS_LIBRARY), count = 0;
  MoxCallByName("INSTALL_C_LIBRARY@", &count, 1, path);
  WqFreeData(path);
  return count;
}

class OlapSheetTest : public SheetTaskTest {
 protected:
  void SetUp() override {
    SheetTaskTest::SetUp();
    hosttest::ResetInterpreter();
    hosttest::SetMoxCallRecording(true);
    WqAddSuiteLibrary("libgridwork", SSGetExportTable());
    // The builtin road to the sheets, as a program of the host registers it.
    MoxRegisterFunction("MoxbSSCall", &gwtest::SheetCallEntry);
    ASSERT_EQ(SSMoxInstall(), 0);
    MoxRegisterFunction("ss_install_addin_functions@", &InstallAddins);
    if (standIns_) gwtest::RegisterSslibStandIns();
    // The first sheet context of the process runs the installer; when an
    // earlier test made that context, it is run here as start-up would.
    if (SSLoadedStrings) MoxCallByName("ss_install_addin_functions@", nullptr, 0);
  }
  void TearDown() override {
    SheetTaskTest::TearDown();
    hosttest::SetPreferenceByName("kd5ServerPort", "");
    hosttest::SetPreferenceByName("docMacros", "");
    hosttest::ResetInterpreter();
  }

  // [instance, uid, code, arguments...] as a macro issues it; the status.
  int32_t Command(int32_t uid, int32_t code, const std::string& text, int32_t number,
                  MoxData* result = nullptr) {
    MoxData argText = WqMakeStrData(-1, text.c_str()), argNumber = WqMakeIntData(number);
    const int32_t status =
        gwtest::SendMacroCommand("MoxbSSCall", uid, code, {argText, argNumber}, result);
    WqFreeData(argText);
    WqFreeData(argNumber);
    return status;
  }

  // The cell as command 1000 gives its value: a number or a text.
  std::string Shown(int32_t uid, const char* cell) {
    MoxData value = 0;
    const int32_t status = Command(uid, kCellValue, cell, 1, &value);
    const std::string text = status != 0         ? "status " + std::to_string(status)
                             : WqIsNumber(value) ? std::to_string(WqFloatFromDataPtr(value))
                                                 : WqStrPtrFromDataPtr(value);
    WqFreeData(value);
    return text;
  }

  bool standIns_ = true;
};

TEST_F(OlapSheetTest, ASheetComputesTheCubeFunctionsAndShowsErrorsWithoutTheServer) {
  gwtest::Kd5Server server(gwtest::Kd5CubeFile());
  ASSERT_NE(server.port(), 0) << server.error();
  hosttest::SetPreferenceByName("kd5ServerPort", std::to_string(server.port()));
  const std::string doc =
      Write("olap.ms", Read(std::string(GW_SOURCE_DIR) + "/tests/addins/fixtures/olap_sheet.ms"));
  Run run = Start({"-f", doc});
  ASSERT_TRUE(run.ready);
  hosttest::ClearRecordedMoxCalls();
  ASSERT_EQ(Command(run.uid, kRangeCalc, "A1..A3", 1), 0);
  EXPECT_EQ(Shown(run.uid, "A1"), std::to_string(4.0));
  EXPECT_EQ(Shown(run.uid, "A2"), std::to_string(125.0));
  EXPECT_EQ(Shown(run.uid, "A3"), "East");  // the first element of Region in the file
  // The first KD_DBR computed gave the document its load-cell action, a command that let the
  // sheet compute A3 once more; from then on each cell is computed once.
  hosttest::ClearRecordedMoxCalls();
  ASSERT_EQ(Command(run.uid, kRangeCalc, "A1..A3", 1), 0);
  int callbacks = 0;
  for (const hosttest::RecordedMoxCall& c : hosttest::RecordedMoxCalls())
    if (c.name == "ss_set_local_dbl_click_callback@") ++callbacks;
  EXPECT_EQ(callbacks, 1) << "KD_DIMNM gives its cell the double-click action at each computing";

  server.Stop();
  hosttest::ClearRecordedMoxCalls();
  ASSERT_EQ(Command(run.uid, kRangeCalc, "A1..A3", 1), 0);
  for (const char* cell : {"A1", "A2", "A3"}) EXPECT_EQ(Shown(run.uid, cell), "ERROR") << cell;
  int failed = 0;
  for (const hosttest::RecordedMoxCall& c : hosttest::RecordedMoxCalls())
    if (c.name == "KD_DIMSIZ" || c.name == "KD_DBR" || c.name == "KD_DIMNM") {
      EXPECT_EQ(c.status, kNoServer) << c.name;
      ++failed;
    }
  EXPECT_EQ(failed, 3);
  InTask(run, [](SSContext* ctx) {
    const MoxData error = ctx->calls.callError;
    ASSERT_NE(error, 0);
    EXPECT_STREQ(WqStrFromArray(error, 1), "KD_DIMNM");
    EXPECT_STREQ(WqStrFromArray(error, 3),
                 "Cannot execute KD5 operations without a server connection.");
    EXPECT_EQ(std::string(WqStrFromArray(error, 2)).rfind("127.0.0.1:", 0), 0u)
        << WqStrFromArray(error, 2);
  });

  // A server that answers again: F9 computes the cells left in error once more, in a minimal
  // recalculation too.
  gwtest::Kd5Server again(gwtest::Kd5CubeFile());
  ASSERT_NE(again.port(), 0) << again.error();
  hosttest::SetPreferenceByName("kd5ServerPort", std::to_string(again.port()));
  InTask(run, [](SSContext* ctx) { ctx->docGlobals->options |= docopt::kMinimalRecalc; });
  MoxData f9 = WqAddIntToArray(WqMakeArray(0), 0, kRecalcKey);
  ASSERT_EQ(gwtest::SendMacroCommand("MoxbSSCall", run.uid, kKeyCommand, {f9}), 0);
  WqFreeData(f9);
  EXPECT_EQ(Shown(run.uid, "A1"), std::to_string(4.0));
  EXPECT_EQ(Shown(run.uid, "A2"), std::to_string(125.0));
  EXPECT_EQ(Shown(run.uid, "A3"), "East");
}

// The library's own hook procedures in place of the stand-in.
class OlapDoubleClickTest : public OlapSheetTest {
 protected:
  OlapDoubleClickTest() { standIns_ = false; }
};

TEST_F(OlapDoubleClickTest, ADoubleClickOnADimensionNameCellStartsTheElementPicker) {
  gwtest::Kd5Server server(gwtest::Kd5CubeFile());
  ASSERT_NE(server.port(), 0) << server.error();
  hosttest::SetPreferenceByName("kd5ServerPort", std::to_string(server.port()));
  hosttest::SetPreferenceByName("docMacros", "always");
  static std::mutex mu;
  static std::string picked;
  static int pickerRuns = 0;
  {
    std::lock_guard<std::mutex> guard(mu);
    picked.clear();
    pickerRuns = 0;
  }
  hosttest::RegisterMoxFunction("kd5_formula_dbl_click$", [](std::span<const MoxData> args) {
    std::lock_guard<std::mutex> guard(mu);
    ++pickerRuns;
    if (!args.empty() && WqIsString(args[0])) picked = WqStrPtrFromDataPtr(args[0]);
    return MoxData{0};
  });
  const std::string doc =
      Write("olap.ms", Read(std::string(GW_SOURCE_DIR) + "/tests/addins/fixtures/olap_sheet.ms"));
  Run run = Start({"-f", doc});
  ASSERT_TRUE(run.ready);
  ASSERT_EQ(Command(run.uid, kRangeCalc, "A1..A3", 1), 0);
  EXPECT_EQ(Shown(run.uid, "A3"), "East");
  // The library told the sheet: the hook is the document's own.
  InTask(run, [](SSContext* ctx) {
    const char* name = ctx->docGlobals->callbackMacros[callback::kDoubleClick];
    EXPECT_STREQ(name ? name : "", "kd5_formula_dbl_click$");
    EXPECT_NE(ctx->macro.callbackFlags[callback::kDoubleClick] & callback::kEnabled, 0u);
  });

  int started = 0;
  InTask(run, [&](SSContext* ctx) { started = SSCellMacro(ctx, 0, 2, 0); });
  EXPECT_EQ(started, 1);
  bool ran = false;
  for (int waited = 0; waited < 20000 && !ran; waited += 5) {
    {
      std::lock_guard<std::mutex> guard(mu);
      ran = pickerRuns > 0;
    }
    if (!ran) WqDelay(5);
  }
  ASSERT_TRUE(ran) << "the double click did not start the picker";
  std::lock_guard<std::mutex> guard(mu);
  EXPECT_EQ(pickerRuns, 1);
  // The picker is told the document and the cell.
  EXPECT_NE(picked.find("olap.ms"), std::string::npos) << picked;
  EXPECT_NE(picked.find("A3"), std::string::npos) << picked;
}

}  // namespace
}  // namespace gridwork::testing
