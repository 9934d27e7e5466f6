// The OLAP add-in installed as the suite installs it: the host's installer
// loads libcubefuncs by its full path and registers its 23 functions with
// the interpreter and the sheet; a formula naming one compiles to the macro
// row; and a call by name, as the macro row makes it, goes through the
// library's function and the front end's compiled macro (kd5_func) to the
// OLAP client and the server stand-in, failures coming back with the
// client's texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../libgridwork/formula/compiler_fixture.h"
#include "../support/kd5_server_fixture.h"
#include "../support/mox_call_text.h"
#include "../support/sslib_standins.h"
#include "formula/compiler/builtin_table.h"
#include "formula/compiler/func_categories.h"
#include "formula/compiler/function_table.h"
#include "host/suite_libs.h"
#include "host/testing/macro_testing.h"
#include "host/testing/prefs_testing.h"
#include "macros/mox_install.h"
#include "model/formula_tokens.h"
#include "shell/export_table.h"

namespace gridwork::testing {
namespace {

using hosttest::DescribeValue;

class OlapAddinTest : public CompilerTest {
 protected:
  void SetUp() override {
    CompilerTest::SetUp();
    hosttest::ResetInterpreter();
    hosttest::SetMoxCallRecording(true);
    WqAddSuiteLibrary("libgridwork", SSGetExportTable());
    MoxData path = WqMakeStrData(-1, CUBEFUNCS_LIBRARY), count = 0;
    ASSERT_EQ(MoxCallByName("INSTALL_C_LIBRARY@", &count, 1, path), 0) << DescribeValue(count);
    installed_ = DescribeValue(count);
    WqFreeData(count);
    WqFreeData(path);
  }
  void TearDown() override {
    hosttest::SetPreferenceByName("kd5ServerPort", "");
    hosttest::ResetInterpreter();
    CompilerTest::TearDown();
  }

  // A call by name with texts, as the sheet's macro row makes it.
  static std::string CallByName(const char* name, const std::vector<std::string>& texts) {
    std::vector<MoxData> args;
    for (const std::string& t : texts) args.push_back(WqMakeStrData(-1, t.c_str()));
    return gwtest::CallByNameText(name, args);
  }

  std::string installed_;
};

TEST_F(OlapAddinTest, TheInstallerRegistersTheTwentyThreeFunctionsWithTheSheet) {
  EXPECT_EQ(installed_, "23");
  MoxData listed = ssGetFuncStrs(ctx(), "Morvex KD5");
  ASSERT_EQ(WqArraySize(listed), 23);
  EXPECT_STREQ(WqStrFromArray(listed, 0), "KD_DBR(Cube,K1..Kn)");
  EXPECT_STREQ(WqStrFromArray(listed, 22), "KD_TABDIM(Cube,Index)");
  WqFreeData(listed);
  int32_t pair[2];
  const SSFuncEntry* entry = getFuncInfo(ctx(), "KD_TABDIM", pair);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->kind, kKindMacro);

  const Compiled c = Compile("+KD_DBR(\"Sales\",\"2024\",\"East\")");
  ASSERT_NE(c.id, 0u) << c.msg;
  SSFormulaObj* f = FormulaObj(ctx(), c.id);
  EXPECT_EQ(f->flags, 1) << "a formula calling a macro function";
  int rows = 0;
  for (const uint8_t* at = FormulaTokens(f);;) {
    const auto head = TokLoad<SSToken>(at);
    if (head.type == 0 || head.type == 1) break;
    if (head.type == int16_t(SSTokenType::kFunction)) {
      EXPECT_EQ(TokLoad<SSFunctionTok>(at).row, kMacroFuncRow);
      ++rows;
    }
    at += TokenStep(head.type);
  }
  EXPECT_EQ(rows, 1);
  EXPECT_EQ(Print(c.id), "+KD_DBR(\"Sales\",\"2024\",\"East\")");
}

TEST_F(OlapAddinTest, ACallByNameReachesTheServerThroughTheLibraryAndTheFrontEnd) {
  gwtest::Kd5Server server(gwtest::Kd5CubeFile());
  ASSERT_NE(server.port(), 0) << server.error();
  hosttest::SetPreferenceByName("kd5ServerPort", std::to_string(server.port()));
  ASSERT_EQ(SSMoxInstall(), 0);
  gwtest::RegisterSslibStandIns();
  hosttest::ClearRecordedMoxCalls();
  EXPECT_EQ(CallByName("KD_DBR", {"Sales", "2024", "East"}), "0 125.0");
  const auto calls = hosttest::RecordedMoxCalls();
  ASSERT_EQ(calls.size(), 5u);  // and the load-cell action's query and setting
  EXPECT_EQ(calls[1].name, "kd5_func_dbr$");
  ASSERT_EQ(calls[1].args.size(), 1u);
  EXPECT_EQ(hosttest::Describe(calls[1].args[0]), "[\"Sales\", \"2024\", \"East\"]");
  EXPECT_EQ(calls[2].name, "KD_DBR@");
  EXPECT_EQ(calls[2].args.size(), 17u);
  EXPECT_EQ(CallByName("kd_dimsiz", {"Region"}), "0 4.0");
  hosttest::ClearRecordedMoxCalls();
  EXPECT_EQ(CallByName("KD_DIMNM", {"Region", "3"}), "0 \"North\"");
  ASSERT_EQ(hosttest::RecordedMoxCalls().size(), 4u);
  EXPECT_EQ(hosttest::RecordedMoxCalls()[3].name, "ss_set_local_dbl_click_callback@");

  server.Stop();
  MoxInit();
  const std::string failed = CallByName("KD_DBR", {"Sales", "2024", "East"});
  EXPECT_EQ(
      failed.rfind(
          "4193 [\"Cannot execute KD5 operations without a server connection.\", \"127.0.0.1:", 0),
      0u)
      << failed;
  const char* text = nullptr;
  EXPECT_EQ(MoxLastError(&text, nullptr), 4193);
  EXPECT_STREQ(text, "Cannot execute KD5 operations without a server connection.");
}

}  // namespace
}  // namespace gridwork::testing
