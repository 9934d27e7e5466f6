// The builtins that reach the spreadsheet module, as compiled code calls
// them: command procedures send their command through builtin 355
// (MoxbSSCall) to the sheet the macro works on, and an error the command
// raises is raised at the call, where a trap catches it; builtin 432 with
// selector 6 is ssXUtil, here making and freeing a windowless instance.
#include <gtest/gtest.h>

#include <string>

#include "../../support/mox_test_modules.h"
#include "../model/sheet_task_fixture.h"
#include "host/interpreter.h"
#include "host/suite_libs.h"
#include "host/testing/interpreter_testing.h"
#include "model/instance_registry.h"
#include "shell/export_table.h"
#include "shell/instance_life.h"

namespace gridwork::testing {
namespace {

const char* const kModule = R"(module sheetcalls "pgms/test/sheetcalls"
command SS_GIVE_CELL$(CELL) = 1000(CELL)
command SS_NO_SUCH_COMMAND$() = 1400(1)

function SHOWN$(CELL)
  local D
  D = SS_GIVE_CELL$(CELL)
  return TRIM@(D[3])
end

function TRAPPED$()
  try
    SS_NO_SUCH_COMMAND$()
  catch
    return [ERROR_NUMBER@(), ERROR_STRING@()]
  end
  return "not trapped"
end

function INSTANCE@()
  local UID
  UID = MODULE_UTILITY@(6, [1])
  return UID
end
)";

class SheetBuiltinsTest : public SheetTaskTest {
 protected:
  void SetUp() override {
    SheetTaskTest::SetUp();
    hosttest::ResetInterpreter();
    WqAddSuiteLibrary("libgridwork", SSGetExportTable());
    modules_.Install(kModule);
  }
  void TearDown() override {
    MoxbSetMacroSheet(0);
    SheetTaskTest::TearDown();
    hosttest::ResetInterpreter();
  }
  gwtest::TestModules modules_;
};

TEST_F(SheetBuiltinsTest, CommandProceduresReachTheSheetTheMacroWorksOn) {
  const std::string doc = Write("cells.ms",
                                "*BEGIN SPREADSHEETS VERSION=441/430 ENCODING=7BIT\n"
                                "Spreadsheet Dump Rev 4.41 Line Length 80\n"
                                "('||) A!A1: hello\n"
                                "(DN||) A!B1: 42\n"
                                "*END SPREADSHEETS\n");
  Run run = Start({"-f", doc});
  ASSERT_TRUE(run.ready);
  MoxbSetMacroSheet(run.uid);
  MoxData a1 = WqMakeStrData(-1, "A1"), b1 = WqMakeStrData(-1, "B1");
  EXPECT_EQ(gwtest::CallText("shown$", {a1}), "0 \"hello\"");
  EXPECT_EQ(gwtest::CallText("shown$", {b1}), "0 \"42\"");
  WqFreeData(a1);
  WqFreeData(b1);
  EXPECT_EQ(gwtest::CallText("trapped$"), "0 [4135, \"Invalid command code\"]");
  // Without a sheet the command goes nowhere: the sheet's entry refuses it.
  MoxbSetMacroSheet(0);
  MoxData cell = WqMakeStrData(-1, "A1");
  EXPECT_EQ(gwtest::CallText("shown$", {cell}).rfind("4124 ", 0), 0u);
  WqFreeData(cell);
}

TEST_F(SheetBuiltinsTest, TheModuleUtilitysSelectorSixIsTheWindowlessInstanceUtility) {
  MoxData result = 0;
  ASSERT_EQ(MoxCallByName("instance@", &result, 0), 0) << hosttest::DescribeValue(result);
  const int32_t uid = WqIntFromDataPtr(result);
  WqFreeData(result);
  SSContext* ctx = nullptr;
  ASSERT_EQ(SSGetSSXFromUid(uid, &ctx), 0) << uid;
  EXPECT_NE(ctx, nullptr);
  SSFreeSSXbyUID(uid);
  MoxData seven = WqMakeIntData(7);
  EXPECT_EQ(gwtest::CallText("module_utility@", {seven}),
            "4135 [\"No module utility has that selector\", \"7\"]");
  WqFreeData(seven);
}

}  // namespace
}  // namespace gridwork::testing
