// The document checks as a macro reaches them: a sheet task opened on a
// committed file answers the structure check (1056) and the document
// information (1296) through MoxbSSCall. The report is written in the
// task's current folder, the test's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../model/sheet_task_fixture.h"
#include "commands/mox_dispatch.h"
#include "formula/recalc/formula_cells.h"
#include "formula/structure_check.h"
#include "host/interpreter.h"
#include "host/testing/macro_testing.h"
#include "model/cell_store.h"
#include "model/fault_hook.h"

namespace gridwork::testing {
namespace {

namespace fs = std::filesystem;

// Opens sheet tasks on files and puts the structure check, the grid check and the document
// information to them as macro calls, then damages a dependency by hand to see that the checks
// notice. Call sends the request through a registered macro function, and InTask gives a test the
// task's context for the damage. Verify runs the structure check and loads its report into
// report_, which Has searches, so Has speaks of the latest Verify.
class DocChecksTest : public SheetTaskTest {
 protected:
  void SetUp() override {
    SheetTaskTest::SetUp();
    MoxRegisterFunction("SS_CALL_CHECKS", &CallEntry);
    saved_ = fs::current_path();
    fs::current_path(dir_);
  }
  // The current folder belongs to the whole process. It is put back before the base class tears
  // down, so that later tests do not start in this test's folder.
  void TearDown() override {
    fs::current_path(saved_);
    MoxRegisterFunction("SS_CALL_CHECKS", nullptr);
    SheetTaskTest::TearDown();
  }
  static MoxData CallEntry(int32_t count, const MoxData* args) {
    return count > 0 ? MoxbSSCall(args[0]) : 0;
  }
  static std::string Fixture(const char* name) {
    return std::string(GW_SOURCE_DIR) + "/tests/libgridwork/commands/fixtures/" + name;
  }
  // [0, uid, code, argument]; the result, which the caller frees.
  static MoxData Call(const Run& run, int32_t code, MoxData argument = 0) {
    MoxData args = WqMakeArray(0);
    args = WqWriteArray(args, 0, 0);
    args = WqAddIntToArray(args, 1, run.uid);
    args = WqAddIntToArray(args, 2, code);
    // A zero argument is left out altogether, so the command then sees an array of three elements
    // and no null fourth one.
    if (argument != 0) args = WqWriteArray(args, 3, argument);
    MoxData out = 0;
    EXPECT_EQ(MoxCallByName("SS_CALL_CHECKS", &out, 1, args), 0);
    WqFreeData(args);
    return out;
  }
  // Returns the check's own verdict, 1 for passed and 0 for failed. A failed verdict is still a
  // successful call, since Call expects status 0 either way.
  int32_t Verify(const Run& run) {
    MoxData result = Call(run, 1056);
    EXPECT_EQ(WqArraySize(result), 1);
    const int32_t passed = WqIntFromArray(result, 0);
    WqFreeData(result);
    report_ = Read(PathOf(kVerifyReportName));
    return passed;
  }
  bool Has(const std::string& text) const { return report_.find(text) != std::string::npos; }

  fs::path saved_;
  std::string report_;
};

TEST_F(DocChecksTest, AnEmptyDocumentPassesTheCheck) {
  Run run = Start({"-f", Fixture("verify_empty.ms")});
  ASSERT_TRUE(run.ready);
  EXPECT_EQ(Verify(run), 1);
  // rfind with start position 0 can match only at the very beginning, so this asks whether the
  // report starts with that line.
  EXPECT_EQ(report_.rfind("SS structure entries of interest are:\n", 0), 0u);
  EXPECT_TRUE(Has("  ssP->top_left = A:A1 (col,row)(0,0)\n"));
  EXPECT_TRUE(Has("  ssP->open_cell = A:A1 (col,row)(0,0)\n"));
  EXPECT_TRUE(Has("Checking views, number views = "));
  EXPECT_TRUE(Has("\nNames List Follows - there are 0 entries in the name list\n"));
  EXPECT_TRUE(Has("Successful SS verification\n"));
}

TEST_F(DocChecksTest, ReferencesPassUntilADependentIsLost) {
  Run run = Start({"-f", Fixture("verify_refs.ms")});
  ASSERT_TRUE(run.ready);
  EXPECT_EQ(Verify(run), 1) << report_;
  EXPECT_TRUE(Has("self reference\n"));
  EXPECT_TRUE(Has("    validating range A:A1..A:A2\n"));
  // Failures are marked with "!!!!" in the report. Having none now ties the mark found below to
  // the dropped pointer.
  EXPECT_FALSE(Has("!!!!"));
  // Takes B1 off the list of cells that depend on A1 and leaves B1's formula alone, so the formula
  // and the back pointers now disagree.
  InTask(run, [](SSContext* ctx) { rem_bkptr(ctx, GetCell(ctx, 0, 0, 0), GetCell(ctx, 1, 0, 0)); });
  EXPECT_EQ(Verify(run), 0);
  EXPECT_TRUE(Has("!!!!missing back pointer\n"));
  EXPECT_TRUE(Has("Failed SS verification\n"));
}

// The grid check (1275) over every formula of the example budget: silent
// while the grid is whole; a dropped dependent makes the fault hook fire,
// and the check changes no cell.
TEST_F(DocChecksTest, GridCheckFaultsOnlyOnALostDependent) {
  Run run = Start({"-f", std::string(GW_SOURCE_DIR) + "/examples/budget.ms"});
  ASSERT_TRUE(run.ready);
  // The fault count keeps running across tasks, so each check is compared with a count taken
  // shortly before it, not with zero.
  uint64_t faults = SSFaultCount();
  WqFreeData(Call(run, 1275));
  EXPECT_EQ(SSFaultCount(), faults) << "the example's grid is whole";
  MoxData before = Call(run, 1296, WqMakeIntData(1));
  // A1 of the fixture is referenced by B1: drop that back-pointer.
  Run refs = Start({"-f", Fixture("verify_refs.ms")});
  ASSERT_TRUE(refs.ready);
  faults = SSFaultCount();
  WqFreeData(Call(refs, 1275));
  EXPECT_EQ(SSFaultCount(), faults);
  double value = 0.0;
  InTask(refs, [&](SSContext* ctx) {
    // B1's value is noted before the damage, so that the comparison after the check can show it
    // was left as it was.
    value = CellPtr(ctx, GetCell(ctx, 1, 0, 0))->value;
    rem_bkptr(ctx, GetCell(ctx, 0, 0, 0), GetCell(ctx, 1, 0, 0));
  });
  WqFreeData(Call(refs, 1275));
  EXPECT_GT(SSFaultCount(), faults);
  InTask(refs,
         [&](SSContext* ctx) { EXPECT_EQ(CellPtr(ctx, GetCell(ctx, 1, 0, 0))->value, value); });
  // The first document's counts must be the same after the other task's checks, including the one
  // that raised faults.
  MoxData after = Call(run, 1296, WqMakeIntData(1));
  EXPECT_EQ(hosttest::DescribeValue(before), hosttest::DescribeValue(after));
  WqFreeData(before);
  WqFreeData(after);
}

// Request 1 returns nine counts and request 2 a list of the functions used. In this fixture 6
// cells are counted, 3 of them formulas and 1 a text.
TEST_F(DocChecksTest, DocumentInformationCountsCellsAndNamesFunctions) {
  Run run = Start({"-f", Fixture("verify_refs.ms")});
  ASSERT_TRUE(run.ready);
  MoxData cells = Call(run, 1296, WqMakeIntData(1));
  ASSERT_EQ(WqArraySize(cells), 9);
  EXPECT_EQ(WqIntFromArray(cells, 0), 6);  // total
  EXPECT_EQ(WqIntFromArray(cells, 2), 1);  // texts
  EXPECT_EQ(WqIntFromArray(cells, 4), 3);  // formulas
  WqFreeData(cells);
  // The request number may come bare, as above, or as the first element of an array, as here. The
  // names sit one level down, in element 0 of the result.
  MoxData functions = Call(run, 1296, WqAddIntToArray(WqMakeArray(1), 0, 2));
  ASSERT_EQ(WqArraySize(WqArrayElement(functions, 0)), 1);
  EXPECT_STREQ(WqStrPtrFromArray(WqArrayElement(functions, 0), 0), "SUM");
  WqFreeData(functions);
  // An unknown request is no error: Call still expects status 0, and the result is null.
  EXPECT_EQ(Call(run, 1296, WqMakeIntData(3)), 0u);
}

}  // namespace
}  // namespace gridwork::testing
