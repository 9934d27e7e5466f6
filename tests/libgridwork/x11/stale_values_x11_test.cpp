// Stale and missing values in the window of a sheet task calculated on
// command, driven through the server: a new input makes the outputs of the
// array formula over it show the stale mark until F9 computes it again, and
// a formula read without its value shows nothing until F9 computes it.
#include <gtest/gtest.h>

#include "../../support/x11_fixture.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <string>

#include "display/formats/display_text.h"
#include "display/paint/painter_services.h"
#include "host/testing/prefs_testing.h"
#include "loop_task_fixture.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/preferences.h"
#include "model/window_record.h"

namespace gridwork {
namespace {

class StaleValuesTest : public testing::LoopTaskTest {
 protected:
  void TearDown() override {
    hosttest::SetPreference(7422, "0");
    SSCalcShowObsVals = 0;
    LoopTaskTest::TearDown();
  }

  std::string Document(const std::string& cells) {
    return Write("stale.ms",
                 "*BEGIN SPREADSHEETS VERSION=441/430 ENCODING=7BIT\n"
                 "Spreadsheet Dump Rev 4.41 Line Length 80\n"
                 "Calculation On Command\n" +
                     cells + "*END SPREADSHEETS\n");
  }

  // What the sheet shows in a cell, and the dark pixels of its box on the
  // screen (the screen row and column are the sheet's: no scrolling here).
  std::string Shown(int column, int row) {
    std::string text;
    InTask(run_, [&](SSContext* ctx) {
      char out[kDspTextSize];
      out[0] = '\0';
      if (const uint32_t id = GetCell(ctx, column, row, 0)) NewDspStr(ctx, id, nullptr, -1, out, 1);
      text = out;
    });
    return text;
  }
  int Ink(const gwtest::Shot& shot, int column, int row) {
    int dark = 0;
    InTask(run_, [&](SSContext* ctx) {
      const int x = ScrColX(ctx, column) + 1, y = ScrRowY(ctx, row) + 1;
      const int w = ScrColPixelWidth(ctx, column) - 3, h = ScrRowPixelHeight(ctx, row) - 3;
      dark = w * h - shot.count(x, y, w, h, 0xffffffu);
    });
    return dark;
  }
  void Recalculate() { gwtest::PressKey(test_, XK_F9); }
};

TEST_F(StaleValuesTest, AnArraysOutputsShowTheStaleMarkUntilF9) {
  ASSERT_NO_FATAL_FAILURE(
      Open(Document("(DN||) A!A1: 1\n(DN||) A!A2: 2\n(DN||) A!A3: 3\n"
                    "(DN||) A!B1; 2  ~A:B1..A:B3~  =A1..A3*2\n(DN||) A!B2: 4\n(DN||) A!B3: 6\n")));
  // The outputs of a loaded array are its cells of kind 200 with the array's index.
  EXPECT_EQ(Shown(1, 1), "4 ");
  const int computed = Ink(WorkArea(window_), 1, 2);
  EXPECT_GT(computed, 0);
  Focus(window_);
  gwtest::TypeText(test_, "5");
  gwtest::PressKey(test_, XK_Return);
  ASSERT_TRUE(WaitFor(run_, [](SSContext* ctx) {
    const uint32_t a1 = GetCell(ctx, 0, 0, 0);
    return a1 != 0 && CellPtr(ctx, a1)->value == 5.0;
  }));
  Settle(run_);
  EXPECT_EQ(Shown(1, 1), "OBSOLETE");
  EXPECT_EQ(Shown(1, 2), "OBSOLETE");
  const gwtest::Shot stale = WorkArea(window_, "stale_array_outputs");
  EXPECT_GT(Ink(stale, 1, 2), computed);  // the eight letters, not the two digits
  Recalculate();
  ASSERT_TRUE(WaitFor(run_, [](SSContext* ctx) {
    const uint32_t b3 = GetCell(ctx, 1, 2, 0);
    return b3 != 0 && CellPtr(ctx, b3)->value == 6.0 &&
           (CellPtr(ctx, b3)->flags & cellflag::kArrayPending) == 0 &&
           CellPtr(ctx, GetCell(ctx, 1, 0, 0))->value == 10.0;
  }));
  Settle(run_);
  EXPECT_EQ(Shown(1, 0), "10 ");
  EXPECT_EQ(Shown(1, 2), "6 ");
  EXPECT_EQ(Ink(WorkArea(window_, "stale_array_computed"), 1, 2), computed);
}

TEST_F(StaleValuesTest, AFormulaReadWithoutItsValueShowsNothingUntilF9) {
  hosttest::SetPreference(7422, "1");  // stale values are shown: this one has none
  ASSERT_NO_FATAL_FAILURE(Open(Document("(DN||) A!A1: 21\n(DN||) A!B1;   =A1*2\n")));
  EXPECT_EQ(Shown(1, 0), "");
  EXPECT_EQ(Ink(WorkArea(window_, "stale_no_value"), 1, 0), 0);
  Focus(window_);
  Recalculate();
  ASSERT_TRUE(WaitFor(run_, [](SSContext* ctx) {
    const uint32_t b1 = GetCell(ctx, 1, 0, 0);
    return b1 != 0 && (CellPtr(ctx, b1)->flags & cellflag::kLoadedNotComputed) == 0;
  }));
  Settle(run_);
  EXPECT_EQ(Shown(1, 0), "42 ");
  EXPECT_GT(Ink(WorkArea(window_, "stale_no_value_computed"), 1, 0), 0);
}

}  // namespace
}  // namespace gridwork
