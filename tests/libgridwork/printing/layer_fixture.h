// Tests of the printed page layers: cells given borders and shading as the
// format commands give them, the page's drawing read back from the print
// stream, and a stream of its own for drawing one layer from a page state
// the test sets up.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "display/window_sizing.h"
#include "host/testing/print_testing.h"
#include "model/attr_accessors.h"
#include "model/attr_pool.h"
#include "model/cell_store.h"
#include "model/formats/colour_table.h"
#include "model/print_profile.h"
#include "print_fixture.h"
#include "printing/print_sizes.h"
#include "printing/print_units.h"
#include "runtime/se_device.h"
#include "runtime/text_layout.h"
#include "state/print_state.h"
#include "views/row_col_geometry.h"
#include "views/view_spans.h"

namespace gridwork::testing {

// Line kinds of a border side.
inline constexpr int kThin = 1, kMedium = 2, kThick = 3, kBroken = 4, kDouble = 5;

class LayerTest : public PrintTest {
 protected:
  // A page without grid lines or headers unless a test asks for them; the
  // document's colour table holds the built-in colours and its screen has
  // measured the default font, as opening a window does.
  void SetUp() override {
    PrintTest::SetUp();
    SSSetDefaultColors(ctx_, &ctx_->docGlobals->colorTable);
    ssUpdateMilPixelHtWidth(ctx_, 0);
    Grid(false);
    Headers(false);
  }
  // The cell at the address; an empty one is made as a number and blanked
  // again once it has attributes (Blank), which keeps it as an empty cell.
  SSCell* MakeCell(int column, int row) {
    uint32_t id = GetCell(ctx_, column, row, 0);
    if (id == 0) {
      const SSCoord at{row, static_cast<int16_t>(column), 0};
      id = PutCell(ctx_, kPutNoCheck, &at, 200, 0.0, 0, 0, 0);
      made_.push_back(at);
    }
    return CellPtr(ctx_, id);
  }
  void BlankMade() {
    for (const SSCoord& at : made_) PutCell(ctx_, kPutNoCheck, &at, 998, 0.0, 0, 0, 0);
    made_.clear();
  }
  // Sides top, bottom, left, right (line kinds, 0 none) in one colour.
  void Borders(int column, int row, std::array<int, 4> kinds, int colour = 253) {
    uint8_t sides[16] = {};
    for (int s = 0; s < 4; ++s) {
      sides[4 * s] = static_cast<uint8_t>(kinds[static_cast<size_t>(s)]);
      sides[4 * s + 2] = static_cast<uint8_t>(colour);
    }
    ssSetCellBorders(ctx_, MakeCell(column, row), sides);
    BlankMade();
  }
  void Shade(int column, int row, int pattern, int foreground, int background) {
    ssSetCellShadeParts(ctx_, MakeCell(column, row), pattern, foreground, background);
    BlankMade();
  }
  void Headers(bool on) {
    uint32_t& f = PageSetup().printFlags;
    f = on ? f | pageflag::kPrintHeaders : f & ~pageflag::kPrintHeaders;
  }
  void Grid(bool on, int style = 1) {
    uint32_t& f = PageSetup().gridFlags;
    f = on ? f | kPrintGridLines : f & ~kPrintGridLines;
    ctx_->docGlobals->gridStyle = static_cast<int16_t>(style);
  }

  const hosttest::PrintedPage& Page(size_t i = 0) { return Printed().pages.at(i); }
  // The page's stroked (not filled) polylines and its fills.
  std::vector<hosttest::PrintedPolyline> Strokes(size_t page = 0) {
    std::vector<hosttest::PrintedPolyline> out;
    for (const hosttest::PrintedPolyline& p : Page(page).polylines)
      if (p.stroke && !p.fill) out.push_back(p);
    return out;
  }
  std::vector<hosttest::PrintedPolyline> Fills(size_t page = 0) {
    std::vector<hosttest::PrintedPolyline> out;
    for (const hosttest::PrintedPolyline& p : Page(page).polylines)
      if (p.fill) out.push_back(p);
    return out;
  }
  // The printed width of a column of the current view, in mils, by the
  // metrics a print job sets up from the document's default font.
  int32_t ColumnWidth(int column = 0) {
    SSgetMilPixInfo(ctx_, 1, 0);
    SetUpCharFontsAndSizes(ctx_, SS_GET_DEF_FONT_INFO(ctx_), 128, 1, nullptr);
    const SSPrintState& p = ctx_->print;
    return getColWidth(ctx_, ssCurViewPtr(ctx_), column) * p.digitWidth + p.columnPad;
  }
  std::vector<SSCoord> made_;
  std::vector<std::string> TextsOf(size_t page = 0) {
    std::vector<std::string> out;
    for (const hosttest::PrintedText& t : Page(page).texts) out.push_back(t.text);
    return out;
  }
};

// A print stream of one Letter page for drawing layers straight into:
// what it recorded comes back as the print service reads it.
class PageStream {
 public:
  explicit PageStream(std::string path) : path_(std::move(path)) {
    ok_ = SEinit(path_.c_str()) == 0;
    TmAmSE = 1;
    se_newpage(0, 8500, 11000, 500, 0, 0, 0, nullptr, nullptr, 0, 0, 0);
  }
  hosttest::PrintedSpool End() {
    SEterm();
    TmAmSE = 0;
    return hosttest::ReadPrintSpool(path_);
  }
  bool ok() const { return ok_; }

 private:
  std::string path_;
  bool ok_ = false;
};

}  // namespace gridwork::testing
