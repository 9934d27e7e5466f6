// Undo against a snapshot: random scripts of the commands that journal, on a
// few hundred cells with shared strings and formulas. Before each command
// the whole state is taken; the command runs, is undone, the state must be
// the snapshot again, and the command runs once more so the script goes on.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>

#include "../commands/command_fixture.h"
#include "formula/compiler/formula_print.h"
#include "formula/recalc/recalc.h"
#include "model/attr_pool.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/formats/cell_formats.h"
#include "model/shared_formulas.h"
#include "model/shared_strings.h"
#include "model/undo/undo_journal.h"
#include "model/window_record.h"
#include "state/display_context.h"

namespace gridwork::testing {
namespace {

constexpr int kRows = 24, kColumns = 8;

class UndoDifferentialTest : public CommandTest {
 protected:
  std::string Snapshot() {
    ReCalc(ctx_);
    std::ostringstream out;
    for (int r = 0; r < kRows; ++r) {
      for (int c = 0; c < kColumns; ++c) {
        const uint32_t id = GetCell(ctx_, c, r, 0);
        if (id == 0) continue;
        const SSCell* cell = CellPtr(ctx_, id);
        out << c << "," << r << " k" << cell->kind << " a" << cell->attr;
        if (CellIsText(ctx_, cell->kind)) {
          const auto sid = static_cast<uint32_t>(cell->objId);
          out << " t'" << SharedText(ctx_, sid) << "' n"
              << static_cast<SSSharedStr*>(ObjPtr(ctx_, sid))->refCount;
        } else if (CellIsFormula(ctx_, cell->kind)) {
          // Not its value: a restored formula is calculated again, where
          // the one before may have held a value not yet recalculated.
          const auto fid = static_cast<uint32_t>(cell->objId);
          out << " f'" << GetDspForm(ctx_, fid, int16_t(c), r, 0) << "' n"
              << FormulaObj(ctx_, fid)->refCount;
        } else {
          out << " v" << cell->value;
        }
        out << "\n";
      }
    }
    for (int isRow : {0, 1}) {
      for (int n = 0; n < (isRow ? kRows : kColumns); ++n) {
        const SSRowColFormat* e = ssGetRowColFormat(ctx_, 0, n, isRow);
        if (!e) continue;
        out << (isRow ? "row " : "col ") << n << " a" << e->attr;
        for (int s = 0; s < e->slotCount; ++s) out << " " << e->slots[s];
        out << "\n";
      }
    }
    const SSCoord cur = ctx_->curWin ? ctx_->curWin->currentCell : SSCoord{};
    out << "cur " << cur.row << "," << cur.column << "\n";
    return out.str();
  }

  std::string Ref(int c, int r) { return std::string(1, char('A' + c)) + std::to_string(r + 1); }

  // One command of the script, chosen and parameterised by the generator.
  void Command(std::mt19937& rng) {
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    const int c = pick(kColumns), r = pick(kRows);
    static const char* const kTexts[] = {"apple",     "pear", "plum",         "=A1+1",
                                         "=B2&\"x\"", "12.5", "=SUM(A1..B3)", "\"fig"};
    switch (pick(5)) {
      case 0: {  // an entry into one cell
        MoxData a = WqAddStrToArray(WqMakeArray(0), 0, Ref(c, r).c_str());
        a = WqAddStrToArray(a, 1, kTexts[pick(8)]);
        Call(1036, {a});
        WqFreeData(a);
        break;
      }
      case 1: {  // a numeric series over a block
        const int c2 = std::min(kColumns - 1, c + pick(3)), r2 = std::min(kRows - 1, r + pick(6));
        MoxData a = WqAddStrToArray(WqMakeArray(0), 0, (Ref(c, r) + ".." + Ref(c2, r2)).c_str());
        a = WqAddFloatToArray(a, 1, pick(50));
        a = WqAddFloatToArray(a, 2, 1 + pick(3));
        Call(1117, {a});
        WqFreeData(a);
        break;
      }
      case 2: {  // a range of texts and numbers put at once
        MoxData row = WqMakeArray(0);
        for (int i = 0; i < 3; ++i)
          row = i == 1 ? WqAddFloatToArray(row, i, pick(9))
                       : WqAddStrToArray(row, i, kTexts[pick(3)]);
        MoxData data = WqWriteArray(WqMakeArray(0), 0, row);
        const std::string target =
            Ref(std::min(c, kColumns - 3), r) + ".." + Ref(std::min(c, kColumns - 3) + 2, r);
        UndoStart(ctx_, 2);
        Call(1254, {WqMakeStrData(-1, target.c_str()), data});
        UndoEnd(ctx_);
        WqFreeData(data);
        break;
      }
      case 3:
      case 4: {  // a row or column format set or removed
        const int isRow = pick(2);
        SSCell attr{};
        attr.attr = FormatDex();
        UndoStart(ctx_, 11);
        if (pick(3) == 0) {
          DelFormatFromRowCol(ctx_, 0, isRow, isRow ? r : c);
        } else {
          SetFormatForRowCol(ctx_, 0, isRow, isRow ? r : c, &attr);
        }
        UndoEnd(ctx_);
        break;
      }
    }
  }
  // An attribute index of the pool, from a locked cell outside the area.
  uint16_t FormatDex() {
    if (formatDex_ == 0) {
      const SSCoord at{500, 20, 0};
      const uint32_t id = PutCell(ctx_, kPutCheckLimit, &at, 200, 1.0, 0, 0, 0);
      ssSetCellProt(ctx_, CellPtr(ctx_, id), 1);
      formatDex_ = CellPtr(ctx_, id)->attr;
    }
    return formatDex_;
  }
  uint16_t formatDex_ = 0;
};

TEST_F(UndoDifferentialTest, EveryCommandUndoesToItsSnapshot) {
  int undone = 0;
  for (unsigned seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    for (int step = 0; step < 120; ++step) {
      std::mt19937 rng(seed * 1000 + static_cast<unsigned>(step));
      const std::string before = Snapshot();
      Command(rng);
      if (ctx_->docGlobals->undoKind != 0) {
        ASSERT_EQ(Undo(ctx_), 1);
        ++undone;
      }
      ASSERT_EQ(Snapshot(), before) << "step " << step;
      std::mt19937 again(seed * 1000 + static_cast<unsigned>(step));
      Command(again);
    }
  }
  EXPECT_GT(undone, 300);  // few commands were refused
}

}  // namespace
}  // namespace gridwork::testing
