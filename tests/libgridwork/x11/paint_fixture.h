// Painting over the fixture's X server: the main window of a sheet context
// of the test's task, laid out and painted as start-up does, with helpers
// that store cells, run the display pass and read the screen back by the
// boxes of the layout (X[c], Y[r]: the corner of a cell's box).
#pragma once

#include "sheet_window_fixture.h"

#include <string>

#include "display/paint/display_pass.h"
#include "display/paint/grid_painting.h"
#include "display/paint/painter_services.h"
#include "display/window_sizing.h"
#include "model/attr_pool.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/shared_strings.h"
#include "model/units.h"

namespace gridwork::testing {

class PaintTest : public SheetWindowTest {
 protected:
  void SetUp() override {
    SheetWindowTest::SetUp();
    MakeMainWindow();
    Win()->desc.width = 9000;
    Win()->desc.height = 5000;
    SSTmModify(ctx(), &Win()->desc, 0);
    ASSERT_EQ(PaintAll(ctx()), 0);
    Pass();
  }

  uint32_t Number(int column, int row, double value) {
    const SSCoord at{row, static_cast<int16_t>(column), 0};
    return PutCell(ctx(), kPutCheckLimit, &at, 200, value, 0, 0, 0);
  }
  uint32_t Text(int column, int row, const std::string& text) {
    const SSCoord at{row, static_cast<int16_t>(column), 0};
    return PutCell(ctx(), kPutCheckLimit, &at, 201, 0.0,
                   static_cast<int32_t>(mkshared(ctx(), text.c_str())), 0, 0);
  }
  uint32_t Empty(int column, int row) {
    const SSCoord at{row, static_cast<int16_t>(column), 0};
    return PutCell(ctx(), kPutCheckLimit, &at, 999, 0.0, 0, 0, 0);
  }
  SSCell* At(uint32_t id) { return CellPtr(ctx(), id); }

  // The display pass as the main loop runs it.
  void Pass() {
    SetFlag(ctx(), ctxflag::kDisplayWanted);
    SSUpdateDisplay(ctx());
    WqSync();
  }

  int32_t X(int c) { return ScrColX(ctx(), c); }
  int32_t Y(int r) { return ScrRowY(ctx(), r); }
  int32_t W(int c) { return ScrColPixelWidth(ctx(), c); }
  int32_t H(int r) { return ScrRowPixelHeight(ctx(), r); }
  int32_t Id(int r, int c) { return Win()->scrCellId[r * Win()->numScrCols + c]; }

  gwtest::Shot Shot(const std::string& name = "") {
    gwtest::Shot s = Screen(Win()->hostWindow);
    if (!name.empty()) gwtest::WritePng(s, gwtest::ShotPath(name));
    return s;
  }
  static uint32_t White() { return 0xffffff; }
  // Pixels of the area that are not the background.
  static int Ink(const gwtest::Shot& s, int x, int y, int w, int h) {
    return w * h - s.count(x, y, w, h, White());
  }
  // Ink of the box of screen cell (r, c).
  int BoxInk(const gwtest::Shot& s, int r, int c) { return Ink(s, X(c), Y(r), W(c), H(r)); }
};

}  // namespace gridwork::testing
