// A committed document with a chart block, opened by a sheet task as the
// launcher opens it (its window on the fixture's server), and driven by commands sent as macro code
// sends them: the chart's titles and groups read back, a group defined, an edit that reaches
// "ss_update_chart$" once at the next display pass, a row inserted above the chart's ranges, and
// the chart block saved and loaded back.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

#include "../commands/mox_values.h"
#include "display/paint/display_pass.h"
#include "loop_task_fixture.h"
#include "model/ss_context.h"
#include "objects/chart_updates.h"

namespace gridwork::testing {
namespace {

using mox::A;
using mox::I;
using mox::S;
using mox::Show;

std::vector<std::tuple<int32_t, std::string, int32_t>> updates;

MoxData RecordUpdate(int32_t count, const MoxData* args) {
  if (count == 3)
    updates.emplace_back(WqIntFromDataPtr(args[0]), WqStrPtrFromDataPtr(args[1]),
                         WqIntFromDataPtr(args[2]));
  return 0;
}
MoxData CallChartDoc(int32_t count, const MoxData* args) {
  return count > 0 ? MoxbSSCall(args[0]) : 0;
}

class ChartDocumentTest : public LoopTaskTest {
 protected:
  void SetUp() override {
    LoopTaskTest::SetUp();
    updates.clear();
    MoxRegisterFunction("ss_update_chart$", &RecordUpdate);
    MoxRegisterFunction("SS_CALL_CHART_DOC", &CallChartDoc);
  }
  void TearDown() override {
    LoopTaskTest::TearDown();
    MoxRegisterFunction("ss_update_chart$", nullptr);
    MoxRegisterFunction("SS_CALL_CHART_DOC", nullptr);
  }

  // [instance, uid, code, arguments...] through the sheet's macro entry: the
  // result as text, or "error N".
  static std::string Send(const Run& run, int32_t code, std::initializer_list<MoxData> arguments) {
    MoxData args = WqMakeArray(0);
    args = WqWriteArray(args, 0, 0);
    args = WqAddIntToArray(args, 1, run.uid);
    args = WqAddIntToArray(args, 2, code);
    int32_t i = 3;
    for (MoxData a : arguments) args = WqWriteArray(args, i++, a);
    MoxData out = 0;
    const int32_t status = MoxCallByName("SS_CALL_CHART_DOC", &out, 1, args);
    WqFreeData(args);
    const std::string text = status == 0 ? Show(out) : "error " + std::to_string(status);
    WqFreeData(out);
    return text;
  }
  static std::string Group(const Run& run, const char* name) {
    return Send(run, 1282, {A({I(7), S("Sales"), S(name)})});
  }

  // The chart block of a saved file, from its name line to its end.
  static std::string ChartBlock(const std::string& file) {
    const size_t from = file.find("Chart Name: ~Sales~");
    const size_t to = file.find("Chart End", from);
    return from == std::string::npos || to == std::string::npos ? "" : file.substr(from, to - from);
  }
};

TEST_F(ChartDocumentTest, GroupsAreDefinedFollowAnInsertAndAreSavedAndLoadedBack) {
  const std::string path =
      Write("charts.ms", Read(std::string(GW_SOURCE_DIR) + "/tests/libgridwork/objects/fixtures/"
                                                           "chart_sheet.ms"));
  ASSERT_NO_FATAL_FAILURE(Open(path));
  Run& run = run_;
  EXPECT_EQ(Send(run, 1282, {A({I(1), S("Sales")})}), "['A:B1' '' '']");
  EXPECT_EQ(Group(run, "Data"), "[['A:B2..A:B4' 'A:C2..A:C4'] '']");
  ASSERT_EQ(Send(run, 1208, {A({S("Sales"), S("Extra"), I(7), A({S("A:B2..A:C2")})})}), "-");
  EXPECT_EQ(Group(run, "Extra"), "[['A:B2..A:C2'] '']");

  // An edit feeding the chart, shown in the window, redraws it once.
  // (A pass first, so that nothing left over from the load counts.)
  InTask(run, [](SSContext* ctx) {
    ASSERT_EQ(SSSetChartTaskId(ctx, "Sales", 5), 1);
    SetFlag(ctx, ctxflag::kDisplayWanted);
    SSUpdateDisplay(ctx);
  });
  updates.clear();
  ASSERT_EQ(Send(run, 1036, {A({S("A:B3"), S("7")})}), "-");
  ASSERT_TRUE(Settle(run));
  InTask(run, [](SSContext* ctx) { SSUpdateDisplay(ctx); });  // a further pass sends nothing
  ASSERT_EQ(updates.size(), 1u);
  EXPECT_EQ(std::get<1>(updates[0]), "Sales");

  // A row inserted above everything moves every range down one.
  ASSERT_EQ(Send(run, 1141, {S("A:A1"), I(1), I(0)}), "-");
  EXPECT_EQ(Send(run, 1282, {A({I(1), S("Sales")})}), "['A:B2' '' '']");
  EXPECT_EQ(Group(run, "Data"), "[['A:B3..A:B5' 'A:C3..A:C5'] '']");
  EXPECT_EQ(Group(run, "Extra"), "[['A:B3..A:C3'] '']");

  ASSERT_EQ(SaveByCommand(run), 0);
  const std::string block = ChartBlock(Read(path));
  EXPECT_NE(block.find("A:B3..A:C3 ~Data Group~ ~Extra~"), std::string::npos) << block;
  EXPECT_NE(block.find("A:B3..A:B5,A:C3..A:C5 ~Data Group~ ~Data~"), std::string::npos) << block;
  ShutDown(run);

  Run again = Start({"-f", path});
  ASSERT_TRUE(again.ready);
  EXPECT_EQ(Group(again, "Extra"), "[['A:B3..A:C3'] '']");
  EXPECT_EQ(Group(again, "Data"), "[['A:B3..A:B5' 'A:C3..A:C5'] '']");
  ASSERT_EQ(SaveByCommand(again), 0);
  EXPECT_EQ(ChartBlock(Read(path)), block) << "loaded back the same";
}

}  // namespace
}  // namespace gridwork::testing
