// Range attributes. The walk runs from the last position to the first, so a
// row's slots grow to their final length at the first empty position met.
#include "display/formats/range_attrs.h"

#include <algorithm>

#include "display/formats/format_ranges.h"
#include "formula/recalc/dependency_grid.h"
#include "model/attr_accessors.h"
#include "model/attr_pool.h"
#include "model/cell_store.h"
#include "model/current_window.h"
#include "model/formats/cell_formats.h"
#include "model/range_arith.h"
#include "model/ss_context.h"
#include "model/undo/undo_journal.h"
#include "model/window_record.h"

namespace gridwork {

namespace {

// The set changes nothing but protection. The kProt bit stands beside the value, so a value of 0
// is still a change, one that clears. Only the two low bits count: 5 goes in as 1.
SSAttrSet ProtectionSet(int protection) {
  SSAttrSet set{};
  set.font = kUnsetFontWord;
  set.style = 0xFFFF;
  set.bits = setbit::kProt | static_cast<uint32_t>(protection & 3) << attrbit::kProtShift;
  return set;
}

}  // namespace

int ssSetRangeAllAttrs(SSContext* ctx, const SSRange* range, const SSAttrSet* set,
                       int rowColumnDone) {
  if (ctx->curWin != nullptr) {
    const SSCoord& cur = ctx->curWin->currentCell;
    FrontStoreLastCell(ctx, GetCell(ctx, cur.column, cur.row, cur.sheet), &cur);
  }
  const int firstRow = std::max(range->firstRow, 0), lastRow = std::min(range->lastRow, kMaxRow);
  const int firstCol = std::max<int>(range->firstColumn, 0);
  const int lastCol = std::min<int>(range->lastColumn, kMaxColumn);
  for (int sheet = std::min<int>(range->lastSheet, kMaxSheet);
       sheet >= std::max<int>(range->firstSheet, 0); --sheet) {
    for (int column = lastCol; column >= firstCol; --column) {
      for (int row = lastRow; row >= firstRow; --row) {
        const SSCoord at{row, static_cast<int16_t>(column), static_cast<int16_t>(sheet)};
        if (const uint32_t id = GetCell(ctx, column, row, sheet)) {
          SSCell* cell = CellPtr(ctx, id);
          const uint16_t dex = ssMergedAttrDex(ctx, set, cell->attr);
          // A cell that already has the merged attribute gets no undo note and is not marked
          // changed.
          if (dex == cell->attr) continue;
          NoteCell(ctx, &at, cell);
          // Both indexes are needed, so this must be read before cell->attr is overwritten.
          const bool wrapChanged =
              SS_GET_WRAP_TEXT_DEX(ctx, dex) != SS_GET_WRAP_TEXT_DEX(ctx, cell->attr);
          cell->attr = dex;
          if (wrapChanged) ssScanGraphFormulas(ctx, id);
          SetChanged(ctx, id, -1);
          continue;
        }
        // A slot wins over the row and column formats. Writing one here would cut the position off
        // from later changes to those formats.
        if (rowColumnDone != 0 && getEmptyCellDexInRow(ctx, &at) <= kSlotPlain) continue;
        // The base of the merge is what the empty position shows now, so attributes from its row
        // or column format pass into the new slot.
        const auto shown = static_cast<uint16_t>(getAttrDexForEmptyCell(ctx, &at, 0));
        NoteCell(ctx, &at, nullptr);
        addCellToRowList(ctx, nullptr, sheet, row, column,
                         SlotForAttr(ssMergedAttrDex(ctx, set, shown)));
      }
    }
  }
  return 1;
}

// Takes no undo note and sets no changed mark, unlike the range walk; a caller that needs them
// must see to both.
void setCellStyle(SSContext* ctx, uint32_t cellId, const SSAttrSet* set) {
  SSCell* cell = CellPtr(ctx, cellId);
  cell->attr = ssMergedAttrDex(ctx, set, cell->attr);
}

void Protect(SSContext* ctx, const SSRange* range, int protection) {
  SSRange r = *range;
  // Truncating changes the range, hence the copy. A result of 0 leaves nothing to set.
  if (RngIsRowCol(ctx, &r) != 0 && ssTruncRangeToBounds(ctx, &r) == 0) return;
  const SSAttrSet set = ProtectionSet(protection);
  ssSetRangeAllAttrs(ctx, &r, &set, 0);
}

void ProtectRange(SSContext* ctx, const SSRange* range, int protection) {
  const SSAttrSet set = ProtectionSet(protection);
  SSRange r = *range;
  const bool whole = RngIsRowCol(ctx, &r) != 0;
  if (whole) {
    // The formats come first, over the full range: ssSetRowColAttr does nothing for a range that
    // is not whole, and truncation may make it so. For the same reason whole is worked out
    // beforehand.
    ssSetRowColAttr(ctx, &r, &set);
    if (ssTruncRangeToBounds(ctx, &r) == 0) return;
  }
  ssSetRangeAllAttrs(ctx, &r, &set, whole ? 1 : 0);
}

}  // namespace gridwork
