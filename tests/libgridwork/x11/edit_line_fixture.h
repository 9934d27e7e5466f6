// A sheet window with its edit line shown: the strip's windows made as
// start-up makes them, the first paint done, and helpers that open the
// current cell, type, and read the edit line's window back.
#pragma once

#include "paint_fixture.h"

#include <string>

#include "host/testing/texts_testing.h"
#include "interaction/edit_line/edit_layout.h"
#include "interaction/edit_line/edit_session.h"
#include "interaction/edit_line/edit_text.h"
#include "interaction/edit_line/edit_x.h"

namespace gridwork::testing {

class EditLineTest : public PaintTest {
 protected:
  void SetUp() override {
    showEditLine_ = 1;
    PaintTest::SetUp();
    PostFrd(ctx(), 1);
    hosttest::ClearShownMessages();
  }
  SSEditLineRec* Line() { return Win()->editor; }
  SSEditLineRec* InCell() { return &Win()->inCellEditor; }
  // Makes the cell current and posts it, as the loop does after a move.
  void Go(int column, int row) {
    Win()->currentCell = SSCoord{row, static_cast<int16_t>(column), 0};
    SetWinFlag(Win(), SSWinFlag::kEditLineRefresh);
    PostFrd(ctx(), 0);
  }
  // Opens the current cell and types the text into both editors, as a key
  // press of the grid window does.
  void Type(const std::string& text) {
    for (char c : text) {
      const char s[2] = {c, '\0'};
      int refused = 0;
      if (!HandleTyping(ctx(), Line(), s, &refused) && !refused)
        HandleTyping(ctx(), InCell(), s, &refused);
    }
  }
  gwtest::Shot EditShot(const std::string& name = "") {
    WqSync();
    const gwtest::Shot s =
        gwtest::Grab(test_, Line()->window, 0, 0, static_cast<unsigned>(Line()->windowWidth),
                     static_cast<unsigned>(Line()->windowHeight));
    if (!name.empty()) gwtest::WritePng(s, gwtest::ShotPath(name));
    return s;
  }
  bool Shown(const std::string& part) {
    for (const auto& m : hosttest::ShownMessages())
      if (m.shown.find(part) != std::string::npos) return true;
    return false;
  }
  double Value(int column, int row) {
    const uint32_t id = GetCell(ctx(), static_cast<int16_t>(column), row, 0);
    return id ? CellPtr(ctx(), id)->value : -1.0;
  }
};

}  // namespace gridwork::testing
