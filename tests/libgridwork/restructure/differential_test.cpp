// Random scripts of inserts, deletes, cut-moves, copies, pastes and clears
// on a sheet of a few hundred formulas with formats and a named range,
// checked after every step against a model of the cells kept here: every
// cell the step did not delete is still there with its format, and every
// formula shows the text and the value the model expects. The model holds
// each reference as the cell it points at, so it needs none of the sheet's
// relative arithmetic. Every step runs in its own journal, as its command
// does; it is undone, the sheet must be as before it, and it runs again.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "formula/compiler/ref_parse.h"
#include "model/attr_accessors.h"
#include "model/attr_pool.h"
#include "model/cell_store.h"
#include "model/formats/cell_formats.h"
#include "model/selection_marks.h"
#include "model/undo/undo_journal.h"
#include "restructure/cell_moves.h"
#include "restructure/copy_paste.h"
#include "restructure/insert_delete.h"
#include "restructure_fixture.h"

namespace gridwork::testing {
namespace {

// A column and row counted from 0, held as the absolute target whatever the $ signs say; absCol
// and absRow matter only to the text and to copying. Once valid is false, no step makes it true
// again; only putting back the saved model after an undo does.
struct Ref {
  int col, row;
  bool absCol, absRow, valid = true;
};
// A number cell uses number alone. A formula cell is the sum of its refs plus constant, and number
// is not read.
struct ModelCell {
  bool formula = false;
  double number = 0;
  std::vector<Ref> refs;
  int constant = 0;
  bool bold = false;
};
using Pos = std::pair<int, int>;  // column, row
using Cells = std::map<Pos, ModelCell>;

// One letter up to column 25 and two from 26 on: 25 gives Z, 26 gives AA and 701 gives ZZ, the
// last column onGrid accepts.
std::string columnName(int c) {
  std::string s;
  if (c >= 26) s += char('A' + c / 26 - 1);
  s += char('A' + c % 26);
  return s;
}
std::string refText(const Ref& r) {
  if (!r.valid) return "ERR";
  return (r.absCol ? "$" : "") + columnName(r.col) + (r.absRow ? "$" : "") +
         std::to_string(r.row + 1);
}
// Must match the sheet's own formula text to the letter, since Check compares the strings. The
// constant is written even when it is 0, so the last "+" always has something after it: a
// reference $B3 and constant 4 give "=$B3+4".
std::string formulaText(const ModelCell& c) {
  std::string s = "=";
  for (const Ref& r : c.refs) s += refText(r) + "+";
  return s + std::to_string(c.constant);
}
bool onGrid(int col, int row) { return col >= 0 && col < 702 && row >= 0 && row < 32767; }

// The value of a cell; nullopt for an error or a cycle.
std::optional<double> valueOf(const Cells& cells, Pos p, std::set<Pos>& open) {
  // A position with no cell counts as 0, so a reference to a cleared or never filled cell is no
  // error.
  auto it = cells.find(p);
  if (it == cells.end()) return 0.0;
  if (!it->second.formula) return it->second.number;
  // The set holds the formulas on the path being worked out, so meeting one again means a cycle.
  // The nullopt returns leave their entries behind, which is why each caller at the top starts
  // with an empty set.
  if (open.count(p)) return std::nullopt;
  open.insert(p);
  double sum = it->second.constant;
  for (const Ref& r : it->second.refs) {
    if (!r.valid) return std::nullopt;
    const auto v = valueOf(cells, {r.col, r.row}, open);
    if (!v) return std::nullopt;
    sum += *v;
  }
  // Taken off the path once summed; otherwise =A1+A1, with a formula in A1, would pass for a cycle
  // at the second A1.
  open.erase(p);
  return sum;
}

class RestructureScriptTest : public RestructureTest {
 protected:
  Cells model;
  Ref name{3, 10, true, true};  // the named range "total", one cell
  uint32_t nameId = 0;
  // The generator's output for a seed is fixed by the C++ standard while that of the standard
  // distributions is not, so Rand takes a plain remainder and a seed gives the same script with
  // any library.
  std::mt19937 rng;
  int Rand(int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); }

  // Writes the cell to the sheet and to the model alike. The contents go in first, because the
  // format is set through the pointer of a cell that has to exist by then.
  void Put(Pos p, const ModelCell& c) {
    const std::string at = columnName(p.first) + std::to_string(p.second + 1);
    if (c.formula)
      Enter(at, formulaText(c));
    else
      Enter(at, std::to_string(static_cast<int>(c.number)));
    if (c.bold) {
      SSAttrSet set{};
      set.font = MakeFontWord(255, 255, 1, 3, 7);
      set.style = 0xFFFF;
      set.bits = setbit::kFont;
      ssSetCellAllAttrs(ctx(), CellPtr(ctx(), CellOf(at)), &set);
    }
    model[p] = c;
  }

  // Fills A1..H40, 320 cells, about three in ten of them numbers. The order of the Rand calls
  // decides what a seed builds.
  void Build() {
    SSRelRange rel{};
    RngToRRng(ctx(),
              SSRange{name.row, name.row, static_cast<int16_t>(name.col), 0,
                      static_cast<int16_t>(name.col), 0},
              &rel);
    nameId = NameLookup(ctx(), "total");
    RedefName(ctx(), nameId, &rel);
    for (int col = 0; col < 8; ++col)
      for (int row = 0; row < 40; ++row) {
        ModelCell c;
        c.bold = Rand(4) == 0;
        if (Rand(10) < 3) {
          c.number = Rand(50);
        } else {
          c.formula = true;
          c.constant = Rand(9);
          // One or two references into A1..J45, a little more than the filled block, so some point
          // at empty cells. Nothing stops a formula from pointing at itself or closing a cycle;
          // valueOf copes with both.
          for (int k = 0, n = 1 + Rand(2); k < n; ++k)
            c.refs.push_back(Ref{Rand(10), Rand(45), Rand(3) == 0, Rand(3) == 0});
        }
        Put({col, row}, c);
      }
  }

  // Every reference (and the named range) passes through fn.
  template <typename Fn>
  void eachRef(Fn fn) {
    if (name.valid) fn(name);
    for (auto& [p, c] : model)
      for (Ref& r : c.refs)
        if (r.valid) fn(r);
  }

  // Runs the operation in its own journal as its command does: the range and
  // count for the undo, then the kind; a refused one leaves nothing to undo.
  template <typename Operation>
  int Journalled(int kind, const SSRange& r, int count, Operation operation) {
    ctx()->undo.undoStructRange = r;
    ctx()->undo.undoStructCount = count;
    UndoStart(ctx(), kind);
    const int done = operation();
    if (done == 0) UndoStart(ctx(), 0);
    UndoEnd(ctx());
    return done;
  }
  void Select(int c1, int r1, int c2, int r2) {
    // The old marks go first, so that the steps act on this range alone.
    MarksKill(ctx());
    const SSRange r{r1, r2, static_cast<int16_t>(c1), 0, static_cast<int16_t>(c2), 0};
    PutMark(ctx(), &r);
  }

  void InsertRowsStep(int at, int n) {
    // Both rows come first in an SSRange and the columns after them, unlike the column-first order
    // of Pos and Select.
    SSRange r{at, at, 0, 0, 0, 0};
    ASSERT_EQ(Journalled(8, r, n, [&] { return InsertRows(ctx(), &r, n); }), 1);
    // The keys change, so the cells go into a new map instead of being moved within the one being
    // walked. Inserting 2 rows at row 5 takes row 5 to 7 and leaves row 4; references follow the
    // same rule, with or without $.
    Cells next;
    for (auto& [p, c] : model) next[{p.first, p.second >= at ? p.second + n : p.second}] = c;
    model = next;
    eachRef([&](Ref& r) {
      if (r.row >= at) r.row += n;
    });
  }
  void InsertColsStep(int at, int n) {
    SSRange r{0, 0, static_cast<int16_t>(at), 0, static_cast<int16_t>(at), 0};
    ASSERT_EQ(Journalled(9, r, n, [&] { return InsertCols(ctx(), &r, n); }), 1);
    Cells next;
    for (auto& [p, c] : model) next[{p.first >= at ? p.first + n : p.first, p.second}] = c;
    model = next;
    eachRef([&](Ref& r) {
      if (r.col >= at) r.col += n;
    });
  }
  void DeleteRowsStep(int first, int last) {
    SSRange r{first, last, 0, 0, 0, 0};
    ASSERT_EQ(Journalled(13, r, 0, [&] { return DeleteRows(ctx(), &r); }), 1);
    // Deleting rows 4 to 6 gives n = 3: row 7 becomes row 4, and a reference to row 5 turns into
    // ERR for good, even though another cell now stands there.
    const int n = last - first + 1;
    Cells next;
    for (auto& [p, c] : model)
      if (p.second < first || p.second > last)
        next[{p.first, p.second > last ? p.second - n : p.second}] = c;
    model = next;
    eachRef([&](Ref& r) {
      if (r.row >= first && r.row <= last)
        r.valid = false;
      else if (r.row > last)
        r.row -= n;
    });
  }
  void DeleteColsStep(int first, int last) {
    SSRange r{0, 0, static_cast<int16_t>(first), 0, static_cast<int16_t>(last), 0};
    ASSERT_EQ(Journalled(14, r, 0, [&] { return DeleteCols(ctx(), &r); }), 1);
    const int n = last - first + 1;
    Cells next;
    for (auto& [p, c] : model)
      if (p.first < first || p.first > last)
        next[{p.first > last ? p.first - n : p.first, p.second}] = c;
    model = next;
    eachRef([&](Ref& r) {
      if (r.col >= first && r.col <= last)
        r.valid = false;
      else if (r.col > last)
        r.col -= n;
    });
  }
  // Both corners belong to the range.
  static bool in(Pos p, int c1, int r1, int c2, int r2) {
    return p.first >= c1 && p.first <= c2 && p.second >= r1 && p.second <= r2;
  }
  void CutMoveStep(int c1, int r1, int c2, int r2, int tc, int tr) {
    g()->clipState = 2;
    g()->clipRange = SSRange{r1, r2, static_cast<int16_t>(c1), 0, static_cast<int16_t>(c2), 0};
    Select(tc, tr, tc, tr);
    PasteAtMark(ctx(), 0, 0);
    if (g()->clipState != 0) return;  // refused or nothing to do: the cut stays pending
    const int dc = tc - c1, dr = tr - r1;
    // References to the moved cells follow them, absolute ones too, wherever the formula stands.
    // References to the overwritten target cells keep their position and so read what was moved
    // there.
    eachRef([&](Ref& r) {
      if (in({r.col, r.row}, c1, r1, c2, r2)) r.col += dc, r.row += dr;
    });
    // The first pass drops source and target, the second sets the moved cells down from the
    // untouched model, so the ranges may overlap. Moving A1..A3 to A2 leaves A1 empty and fills
    // A2..A4.
    Cells next;
    for (auto& [p, c] : model)
      if (!in(p, c1, r1, c2, r2) && !in(p, tc, tr, tc + c2 - c1, tr + r2 - r1)) next[p] = c;
    for (auto& [p, c] : model)
      if (in(p, c1, r1, c2, r2)) next[{p.first + dc, p.second + dr}] = c;
    model = next;
  }
  void CopyPasteStep(int c1, int r1, int c2, int r2, int tc, int tr) {
    g()->clipState = 1;
    g()->clipRange = SSRange{r1, r2, static_cast<int16_t>(c1), 0, static_cast<int16_t>(c2), 0};
    Select(tc, tr, tc, tr);
    PasteAtMark(ctx(), 0, 0);
    const int dc = tc - c1, dr = tr - r1;
    // The whole target is emptied first, so an empty source cell blanks its target cell. The loop
    // below reads from model, not next, so an overlapping target does not feed already copied
    // cells back in.
    Cells next = model;
    for (int c = c1; c <= c2; ++c)
      for (int r = r1; r <= r2; ++r) next.erase({c + dc, r + dr});
    for (auto& [p, cell] : model) {
      if (!in(p, c1, r1, c2, r2)) continue;
      ModelCell copy = cell;
      for (Ref& ref : copy.refs) {
        if (!ref.valid) continue;
        // Only the parts without $ shift. Copying C4 to A1 gives dc = -2 and dr = -3: $B$2 stays,
        // while B2 would land on column -1 and becomes ERR. References elsewhere to the source are
        // left as they are.
        if (!ref.absCol) ref.col += dc;
        if (!ref.absRow) ref.row += dr;
        if (!onGrid(ref.col, ref.row)) ref.valid = false;
      }
      next[{p.first + dc, p.second + dr}] = copy;
    }
    model = next;
  }
  void ClearStep(int c1, int r1, int c2, int r2, bool formats) {
    Select(c1, r1, c2, r2);
    UndoStart(ctx(), formats ? 4 : 15);
    ASSERT_EQ(ClearOrDelete(ctx(), formats ? 999 : 997), 1);
    UndoEnd(ctx());
    // Both kinds of clearing take the cells out of the model, but references to them stay valid
    // and read 0. erase returns the next position, which keeps the loop going after a removal.
    for (auto it = model.begin(); it != model.end();)
      it = in(it->first, c1, r1, c2, r2) ? model.erase(it) : std::next(it);
  }

  void Check(const std::string& step) {
    // Values are compared below, so the sheet must be calculated first.
    ReCalc(ctx());
    const SSNameEntry* e = NameEntry(ctx(), nameId);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ((e->flags & nameflag::kUndefined) == 0, name.valid) << step << ": the name";
    if (name.valid) {
      SSRange r{};
      getRngFromNameId(ctx(), nameId, &r, SSCoord{0, 0, 0});
      EXPECT_EQ(r.firstColumn, name.col) << step << ": the name";
      EXPECT_EQ(r.firstRow, name.row) << step << ": the name";
    }
    for (const auto& [p, c] : model) {
      const std::string at = columnName(p.first) + std::to_string(p.second + 1);
      const uint32_t id = CellOf(at);
      ASSERT_NE(id, 0u) << step << ": " << at << " lost";
      const SSCell* cell = CellPtr(ctx(), id);
      // Checked in both directions: a plain cell must not have picked up bold from a neighbour
      // either.
      EXPECT_EQ(SS_GET_CELL_BOLD(ctx(), id) == 1, c.bold) << step << ": " << at;
      if (!c.formula) {
        EXPECT_EQ(cell->kind, 200) << step << ": " << at;
        EXPECT_EQ(cell->value, c.number) << step << ": " << at;
        continue;
      }
      // The text is compared even for formulas in a cycle or over an error; only the value is
      // skipped for those.
      ASSERT_EQ(Formula(at), formulaText(c)) << step << ": " << at;
      std::set<Pos> open;
      const auto v = valueOf(model, p, open);
      if (v) {
        EXPECT_EQ(cell->value, *v) << step << ": " << at;
      }
    }
  }

  // The whole state the steps touch, a line per cell, name and format entry.
  // A formula in or over a cycle or an error shows no value or kind: the
  // model gives it none, and its last result depends on the order of work.
  static constexpr int kBoxColumns = 40, kBoxRows = 260;
  // The cells passed in must be the model that matches the sheet at this moment, since they decide
  // which formula values are left out.
  std::vector<std::string> Snapshot(const Cells& cells) {
    ReCalc(ctx());
    // Anything outside the box would go uncompared, so the used area has to fit in it. EXPECT is
    // used because ASSERT cannot return from a function with a result.
    EXPECT_LT(g()->lastRow, kBoxRows);
    EXPECT_LT(g()->lastColumn, kBoxColumns);
    std::vector<std::string> lines;
    for (int r = 0; r < kBoxRows; ++r)
      for (int c = 0; c < kBoxColumns; ++c) {
        const uint32_t id = GetCell(ctx(), c, r, 0);
        // Empty positions give no line, so a cell that undo lost or left behind shows up as a
        // missing or extra line.
        if (id == 0) continue;
        const SSCell* cell = CellPtr(ctx(), id);
        std::ostringstream line;
        line << columnName(c) << r + 1 << " attr " << cell->attr;
        std::set<Pos> open;
        const bool formula = CellIsFormula(ctx(), cell->kind) != 0;
        if (!formula || valueOf(cells, {c, r}, open))
          line << " kind " << cell->kind << " value " << cell->value;
        if (formula)
          line << " " << GetDspForm(ctx(), static_cast<uint32_t>(cell->objId), int16_t(c), r, 0);
        lines.push_back(line.str());
      }
    for (int isRow : {0, 1})
      for (int n = 0; n < (isRow ? kBoxRows : kBoxColumns); ++n) {
        const SSRowColFormat* e = ssGetRowColFormat(ctx(), 0, n, isRow);
        if (e == nullptr) continue;
        std::ostringstream line;
        line << (isRow ? "row " : "column ") << n << " attr " << e->attr << " slots";
        for (int k = 0; k < e->slotCount; ++k) line << " " << e->slots[k];
        lines.push_back(line.str());
      }
    const SSNameEntry* e = NameEntry(ctx(), nameId);
    std::ostringstream line;
    line << "total flags " << e->flags;
    // An undefined name has no range to ask for, so only its flags are recorded.
    if ((e->flags & nameflag::kUndefined) == 0) {
      SSRange r{};
      getRngFromNameId(ctx(), nameId, &r, SSCoord{0, 0, 0});
      line << " at " << columnName(r.firstColumn) << r.firstRow + 1;
    }
    lines.push_back(line.str());
    return lines;
  }
  // The first line where the two differ, "" when none does.
  static std::string FirstDifference(const std::vector<std::string>& want,
                                     const std::vector<std::string>& got) {
    // Runs to the end of the longer list, so extra lines at the end count as a difference too.
    for (size_t i = 0; i < std::max(want.size(), got.size()); ++i) {
      const std::string w = i < want.size() ? want[i] : "(nothing)";
      const std::string h = i < got.size() ? got[i] : "(nothing)";
      if (w != h) return "want " + w + ", got " + h;
    }
    return "";
  }

  void Script(unsigned seed) {
    rng.seed(seed);
    Build();
    ASSERT_EQ(model.size(), 320u);
    Check("build");
    int steps = 0, undone = 0;
    // A failed ASSERT leaves only the function it stands in, so the loop has to ask whether a step
    // or a check failed.
    for (int step = 0; step < 40 && !HasFatalFailure(); ++step) {
      // Everything random is drawn before the step is chosen, eight numbers each time. That lets
      // run repeat exactly the same step after the undo, and keeps later steps independent of
      // which one was chosen.
      const int c1 = Rand(8), r1 = Rand(40), c2 = c1 + Rand(3), r2 = r1 + Rand(6);
      const int tc = Rand(10), tr = Rand(45);
      const int choice = Rand(8), n = Rand(6);
      std::string what;
      auto run = [&] {
        switch (choice) {
          case 0:
            InsertRowsStep(r1, 1 + n % 3);
            what = "insert rows";
            break;
          case 1:
            InsertColsStep(c1, 1 + n % 2);
            what = "insert columns";
            break;
          case 2:
            DeleteRowsStep(r1, r1 + n % 4);
            what = "delete rows";
            break;
          case 3:
            DeleteColsStep(c1, c1 + n % 3);
            what = "delete columns";
            break;
          case 4:
            CutMoveStep(c1, r1, c2, r2, tc, tr);
            what = "cut-move";
            break;
          case 5:
            CopyPasteStep(c1, r1, c2, r2, tc, tr);
            what = "copy";
            break;
          case 6:
            ClearStep(c1, r1, c2, r2, n % 2 == 0);
            what = "clear";
            break;
          default:
            // A short move up and left, stopped at the edge: from column 1, row 7 it goes to
            // column 0, row 4. It pushes relative references off the grid and often makes source
            // and target overlap.
            CopyPasteStep(c1, r1, c2, r2, std::max(0, c1 - 2), std::max(0, r1 - 3));
            what = "copy up";
            break;
        }
      };
      const std::string at = "seed " + std::to_string(seed) + " step " + std::to_string(step) +
                             " (" + columnName(c1) + std::to_string(r1 + 1) + ".." +
                             columnName(c2) + std::to_string(r2 + 1) + " to " + columnName(tc) +
                             std::to_string(tr + 1) + ", n " + std::to_string(n) + ") ";
      const Cells modelBefore = model;
      const Ref nameBefore = name;
      const std::vector<std::string> before = Snapshot(model);
      run();
      Check(at + what);
      // Zero means the step left nothing to undo, as when a cut-move was refused; such a step is
      // checked once and not repeated.
      if (g()->undoKind != 0 && !HasFatalFailure()) {
        ASSERT_EQ(Undo(ctx()), 1) << at << what;
        // The sheet is back at its earlier state while model still holds the later one, so the
        // saved model is passed.
        ASSERT_EQ(FirstDifference(before, Snapshot(modelBefore)), "") << at << what << " undone";
        ++undone;
        // The steps work from model and name, so both go back before the second run; otherwise the
        // change would be applied to them twice.
        model = modelBefore;
        name = nameBefore;
        run();
        Check(at + what + " again");
      }
      ++steps;
    }
    EXPECT_EQ(steps, 40);
    // Guards against a script that passes because most of its steps did nothing: over 30 of the 40
    // must have been undone and run again.
    EXPECT_GT(undone, 30) << "few steps were refused";
  }
};

// Each seed is its own test with a new fixture object, so model, name and generator start afresh
// and one seed can be run alone.
TEST_F(RestructureScriptTest, Seed1) { Script(1); }
TEST_F(RestructureScriptTest, Seed2) { Script(2); }
TEST_F(RestructureScriptTest, Seed3) { Script(3); }
TEST_F(RestructureScriptTest, Seed4) { Script(4); }
TEST_F(RestructureScriptTest, Seed5) { Script(5); }
TEST_F(RestructureScriptTest, Seed6) { Script(6); }

}  // namespace
}  // namespace gridwork::testing
