// Sheet tests in the user's words: entries are typed into cells named as
// the user names them ("B2", "B:C7") and cells are read back as the sheet
// shows them, after a recalculation of the document.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "../formula/eval_fixture.h"
#include "display/formats/display_text.h"
#include "formula/compiler/ref_parse.h"
#include "formula/recalc/recalc.h"
#include "formula/typed_input.h"
#include "model/preferences.h"
#include "model/row_table.h"
#include "model/window_record.h"

namespace gridwork::testing {

class SheetWordsTest : public EvalTest {
 protected:
  void SetUp() override {
    EvalTest::SetUp();
    savedShowZeros_ = showZeroValues;
    showZeroValues = 1;  // a result of 0 reads "0", not blank
  }
  void TearDown() override {
    showZeroValues = savedShowZeros_;
    EvalTest::TearDown();
  }

  // The cell or range the text names, on sheet A unless it says otherwise.
  SSRange Rng(const std::string& text) {
    SSRange r{};
    EXPECT_TRUE(ssPrsArea(ctx(), text.c_str(), &r, 0)) << text;
    return r;
  }
  SSCoord Addr(const std::string& cell) {
    const SSRange r = Rng(cell);
    return SSCoord{r.firstRow, r.firstColumn, r.firstSheet};
  }

  // Types the text into the cell, as accepted from the edit line.
  void Enter(const std::string& cell, const std::string& text) {
    const SSCoord a = Addr(cell);
    mkplate(ctx(), a.sheet);
    ctx()->curWin->currentCell = a;
    EXPECT_NE(LoadCell(ctx(), text.c_str()), 0) << cell << " " << text;
  }
  void Enter(std::initializer_list<std::pair<const char*, const char*>> cells) {
    for (const auto& [cell, text] : cells) Enter(cell, text);
  }

  // A text cell holding exactly the text (no prefix or number reading); the
  // empty text removes the cell.
  void Label(const std::string& cell, const char* text) {
    const SSCoord a = Addr(cell);
    mkplate(ctx(), a.sheet);
    if (*text == '\0')
      RemoveCell(ctx(), &a);
    else
      PutText(a.column, a.row, a.sheet, text);
  }

  uint32_t CellOf(const std::string& cell) {
    const SSCoord a = Addr(cell);
    return GetCell(ctx(), a.column, a.row, a.sheet);
  }

  // The cell as the sheet shows it after recalculation ("" for no cell).
  std::string Shown(const std::string& cell) {
    ReCalc(ctx());
    const uint32_t id = CellOf(cell);
    if (id == 0) return "";
    char text[kDspTextSize];
    NewDspStr(ctx(), id, CellPtr(ctx(), id), -1, text, 0);
    std::string s(text);
    const size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
  }
  int Kind(const std::string& cell) { return CellPtr(ctx(), CellOf(cell))->kind; }

  int16_t savedShowZeros_ = 0;
};

}  // namespace gridwork::testing
