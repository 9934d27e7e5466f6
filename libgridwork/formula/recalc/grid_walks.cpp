// Walks over a cell's dependents and precedents that change nothing but
// what they report: saving the dependents of a what-if run's start cell in
// the current restore slot, and listing a cell's dependents or the
// references of its formula as texts for the macro language. Every walk
// keeps its frames on an explicit work stack, so a long chain cannot
// overflow the task's stack, and uses the cell's walk mark: the dependent
// walks as the visited set (a cell reached along many paths is handled
// once), the precedent walk as the formulas on the current path (a circle
// ends; a cell is listed once per path, up to a bound). Every mark set by a
// walk is cleared before the walk returns.
#include <cstring>
#include <string>
#include <vector>

#include "formula/compiler/ref_parse.h"
#include "formula/compiler/ref_text.h"
#include "formula/formula_links.h"
#include "formula/names/named_ranges.h"
#include "formula/recalc/dependency_grid.h"
#include "formula/recalc/formula_cells.h"
#include "formula/recalc/grid_internal.h"
#include "formula/recalc/precedent_walk.h"
#include "host/macro_values.h"
#include "model/cell_kinds.h"
#include "model/cell_lookup.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/fault_hook.h"
#include "model/formula_tokens.h"
#include "model/object_heap.h"
#include "model/range_arith.h"
#include "model/shared_formulas.h"
#include "model/ss_context.h"

namespace gridwork {

namespace {

bool isCell(SSContext* ctx, uint32_t id) {
  return id != 0 && IsValidObj(ctx, id) &&
         (ObjTypeWord(ctx, id) & kOMTypeMask) == uint16_t(OMType::kCell);
}

bool marked(SSContext* ctx, uint32_t id) {
  return (CellPtr(ctx, id)->flags & cellflag::kWalkMark) != 0;
}

void clearMarks(SSContext* ctx, const std::vector<uint32_t>& cells) {
  for (uint32_t id : cells) CellPtr(ctx, id)->flags &= ~cellflag::kWalkMark;
}

}  // namespace

void ssStoreBksVals(SSContext* ctx, uint32_t target, uint32_t start, const SSCoord* addr) {
  const int slot = ctx->whatIf.currentSlot;
  auto save = [&](uint32_t id) {
    if (ssGridHooks().addBksRecord) ssGridHooks().addBksRecord(ctx, id, slot);
  };
  std::vector<uint32_t> markedCells;
  std::vector<SSGridDepCursor> stack;
  // Entering a cell: the target and special sheets end the walk there.
  auto enter = [&](uint32_t id, SSCoord at) {
    if (id == target) return;
    if (id == 0) {
      SS_FAULT(ctx);
      return;
    }
    if (!isCell(ctx, id) || marked(ctx, id) || at.sheet >= kMaxSheets) return;
    CellPtr(ctx, id)->flags |= cellflag::kWalkMark;
    markedCells.push_back(id);
    stack.push_back(ssGridCursorAt(id, at));
  };
  enter(start, *addr);
  while (!stack.empty()) {
    const uint32_t dep = ssGridNextDependent(ctx, stack.back());
    if (dep == 0) {
      stack.pop_back();
      continue;
    }
    if (!isCell(ctx, dep) || marked(ctx, dep)) continue;
    save(dep);
    enter(dep, CellAddr(CellPtr(ctx, dep)));
  }
  clearMarks(ctx, markedCells);
}

MoxData ssGetCellBackPtrs(SSContext* ctx, MoxData list, uint32_t cell, const SSCoord* addr,
                          int recursive) {
  if (cell != 0 && (!isCell(ctx, cell) || marked(ctx, cell))) return list;
  std::vector<uint32_t> markedCells;
  std::vector<SSGridDepCursor> stack;
  if (cell != 0) {
    CellPtr(ctx, cell)->flags |= cellflag::kWalkMark;
    markedCells.push_back(cell);
  }
  stack.push_back(ssGridCursorAt(cell, *addr));
  char text[64];
  while (!stack.empty()) {
    bool fromBlock = false;
    const uint32_t dep = ssGridNextDependent(ctx, stack.back(), &fromBlock);
    if (dep == 0) {
      stack.pop_back();
      continue;
    }
    if (!isCell(ctx, dep) || marked(ctx, dep)) continue;
    const SSCoord at = CellAddr(CellPtr(ctx, dep));
    if (!fromBlock && at.sheet >= kMaxSheets) continue;
    getfullstrcord(ctx, text, sizeof text, at);
    list = WqAddStrToArray(list, WqArraySize(list), text);
    CellPtr(ctx, dep)->flags |= cellflag::kWalkMark;
    markedCells.push_back(dep);
    if (recursive) stack.push_back(ssGridCursorAt(dep, at));
  }
  clearMarks(ctx, markedCells);
  return list;
}

MoxData ssGetAllCellRef(SSContext* ctx, uint32_t cell, MoxData list, int recursive) {
  // One frame per formula being read: its cell, the offset of its next
  // token, and the cells of a range or name still to descend into.
  struct Frame {
    uint32_t id;
    SSCoord at;
    int32_t offset;
    bool descending;
    SSRange range;
    SSCoord next;
  };
  std::vector<Frame> stack;
  int32_t count = WqArraySize(list);
  auto isFormula = [&](uint32_t id) {
    if (!isCell(ctx, id) || marked(ctx, id)) return false;
    const SSCell* c = CellPtr(ctx, id);
    return CellIsFormula(ctx, c->kind) && c->objId != 0;
  };
  auto enter = [&](uint32_t id, SSCoord at) {
    if (!isFormula(id)) return;
    CellPtr(ctx, id)->flags |= cellflag::kWalkMark;
    stack.push_back(Frame{id, at, static_cast<int32_t>(sizeof(SSFormulaObj)), false, {}, {}});
  };
  auto add = [&](const std::string& text) { list = WqAddStrToArray(list, count++, text.c_str()); };
  // The cells of a range are visited sheets outermost, then rows, then
  // columns; only the used area can hold formulas.
  auto descendInto = [&](Frame& f, SSRange r) {
    if (ssTruncRangeToBounds(ctx, &r) == 0) return;
    f.descending = true;
    f.range = r;
    f.next = SSCoord{r.firstRow, r.firstColumn, r.firstSheet};
  };
  if (cell != 0 && isCell(ctx, cell)) enter(cell, CellAddr(CellPtr(ctx, cell)));
  while (!stack.empty() && count < kMaxCellRefTexts) {
    Frame& f = stack.back();
    if (f.descending) {
      const SSCoord at = f.next;
      if (at.sheet > f.range.lastSheet) {
        f.descending = false;
        continue;
      }
      if (++f.next.column > f.range.lastColumn) {
        f.next.column = f.range.firstColumn;
        if (++f.next.row > f.range.lastRow) {
          f.next.row = f.range.firstRow;
          ++f.next.sheet;
        }
      }
      if (at.sheet >= 0 && at.sheet < kMaxSheets)
        enter(ssCellAt(ctx, at.column, at.row, at.sheet), at);
      continue;
    }
    const auto fid = static_cast<uint32_t>(CellPtr(ctx, f.id)->objId);
    SSFormulaObj* formula = FormulaObj(ctx, fid);
    const int32_t size = formula != nullptr ? getObjSize(ctx, fid) : 0;
    const uint8_t* base = reinterpret_cast<const uint8_t*>(formula);
    int16_t type = int16_t(SSTokenType::kEnd);
    if (formula != nullptr && f.offset + 4 <= size)
      std::memcpy(&type, base + f.offset, sizeof type);
    const int step = TokenStep(type);
    if (type == int16_t(SSTokenType::kMarker) || type == int16_t(SSTokenType::kEnd) || step == 0 ||
        f.offset + step > size) {
      CellPtr(ctx, f.id)->flags &= ~cellflag::kWalkMark;
      stack.pop_back();
      continue;
    }
    const uint8_t* tok = base + f.offset;
    f.offset += step;
    const SSCoord origin = f.at;
    switch (static_cast<SSTokenType>(type)) {
      case SSTokenType::kCellRef: {
        const auto t = TokLoad<SSCellRefTok>(tok);
        SSCoord at{};
        CoordFromRef(ctx, &at, &t, &origin);
        add(getstrcord(ctx, at));
        if (recursive && at.sheet >= 0 && at.sheet < kMaxSheets)
          enter(ssCellAt(ctx, at.column, at.row, at.sheet), at);
        break;
      }
      case SSTokenType::kRange: {
        const auto t = TokLoad<SSRangeRefTok>(tok);
        SSRange r{};
        RngFromRef(ctx, &r, &t, &origin);
        add(getrngstr(ctx, r));
        if (recursive) descendInto(f, r);
        break;
      }
      case SSTokenType::kRangeName: {
        const auto t = TokLoad<SSNameTok>(tok);
        const SSNameEntry* e = NameEntry(ctx, static_cast<uint32_t>(t.nameId));
        if (e == nullptr || e->name == nullptr) break;
        SSRange r{};
        getRngFromNameP(ctx, e, &r, ssCurrentCell(ctx));
        add(getrngstr(ctx, r) + " <" + e->name + ">");
        if (recursive) descendInto(f, r);
        break;
      }
      default:
        break;
    }
  }
  for (const Frame& f : stack) CellPtr(ctx, f.id)->flags &= ~cellflag::kWalkMark;
  return list;
}

}  // namespace gridwork
