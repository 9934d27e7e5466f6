// A sheet whose cells are entered as typed formulas: the text is compiled
// at the cell and stored with recalculation asked for. On-command mode
// computes each entered cell at once; automatic mode leaves it obsolete.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../model/sheet_fixture.h"
#include "formula/compiler/compiler.h"
#include "formula/eval/evaluator.h"
#include "formula/formula_links.h"
#include "model/shared_strings.h"

namespace gridwork::testing {

class EvalTest : public SheetTest {
 protected:
  void SetUp() override {
    SheetTest::SetUp();
    g()->calcMode = 0;
  }
  void TearDown() override {
    ssForgetFormulaLang(ctx());
    SheetTest::TearDown();
  }

  static SSCoord At(int column, int row, int sheet = 0) {
    return SSCoord{row, static_cast<int16_t>(column), static_cast<int16_t>(sheet)};
  }

  uint32_t Formula(int column, int row, const std::string& text) {
    std::vector<char> buf(text.begin(), text.end());
    buf.push_back('\0');
    int32_t msg = 0;
    int16_t pos = 0;
    const uint32_t f = GetExp(ctx(), buf.data(), static_cast<int16_t>(column), row, 0, &msg, &pos);
    EXPECT_NE(f, 0u) << text << ": message " << msg << " at " << pos;
    if (f == 0) return 0;
    const SSCoord a = At(column, row);
    return PutCell(ctx(), kPutCheckLimit, &a, 100, 0.0, static_cast<int32_t>(f), 0, 1);
  }

  uint32_t CellAt(int column, int row) { return GetCell(ctx(), column, row, 0); }
  int KindAt(int column, int row) { return Cell(CellAt(column, row))->kind; }
  double ValueAt(int column, int row) { return Cell(CellAt(column, row))->value; }
  std::string TextAt(int column, int row) {
    return SharedText(ctx(), static_cast<uint32_t>(ValueAt(column, row)));
  }
  int Calc(int column, int row) { return CalcCell(ctx(), CellAt(column, row), column, row, 0); }
};

}  // namespace gridwork::testing
