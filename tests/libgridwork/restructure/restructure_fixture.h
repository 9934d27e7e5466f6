// A sheet for the restructuring tests, in the user's words: cells are typed
// ("=B3+B10"), formulas read back as the edit line shows them, and the
// messages the operations raise are kept as the pending command error.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "../functions/sheet_words.h"
#include "formula/compiler/formula_print.h"
#include "formula/names/named_ranges.h"
#include "model/cell_kinds.h"
#include "model/doc_globals.h"
#include "model/ss_context.h"

namespace gridwork::testing {

class RestructureTest : public SheetWordsTest {
 protected:
  void SetUp() override {
    SheetWordsTest::SetUp();
    ctx()->display.pendingError.commandRunning = 1;
  }
  void TearDown() override {
    ctx()->display.pendingError.commandRunning = 0;
    ssFreeNameEntries(ctx());
    SheetWordsTest::TearDown();
  }

  // The formula of the cell as the edit line shows it, "" for none.
  std::string Formula(const std::string& cell) {
    const uint32_t id = CellOf(cell);
    if (id == 0 || !CellIsFormula(ctx(), CellPtr(ctx(), id)->kind)) return "";
    const SSCoord a = Addr(cell);
    return GetDspForm(ctx(), static_cast<uint32_t>(CellPtr(ctx(), id)->objId), a.column, a.row,
                      a.sheet);
  }
  // The message the last refusal raised (0 none), cleared for the next.
  int32_t Message() {
    SSPendingMacroError& e = ctx()->display.pendingError;
    const int32_t n = e.number;
    e.number = 0;
    return n;
  }
  std::string MessageText() {
    const char* t = ctx()->display.pendingError.text;
    return t != nullptr ? t : "";
  }
  // Every insert and delete flag of the move state is clear.
  bool ModesClear() {
    const SSMoveState& m = ctx()->moves;
    return m.insertMode == 0 && m.insertRows == 0 && m.insertCols == 0 && m.deleteMode == 0 &&
           m.deleteRows == 0 && m.deleteCols == 0 && m.deleteSheets == 0 &&
           m.sheetsRestructuring == 0 && m.active == 0 && m.checkOnly == 0;
  }
};

}  // namespace gridwork::testing
