// Change marks of cells and rows, the touched-block filter and range touches.
//
// A cell keeps four marks (flag bits 16-19), one per window index; a row keeps
// the same four in the user word of its column table, so row marks survive
// the removal of the row's cells. Kind -1 means all four.
#include <cstring>

#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/java_client/java_notes.h"
#include "model/row_table.h"
#include "model/ss_context.h"
#include "model/zarray.h"

namespace gridwork {

namespace {

// The marks a kind stands for (0 for a kind outside -1..3).
uint32_t markBits(int kind) {
  if (kind == -1) return 0xF;
  if (kind >= 0 && kind <= 3) return 1u << kind;
  return 0;
}

zArray* rowColumns(SSContext* ctx, int plate, int row) {
  uint32_t columns = ssGetRowTable(ctx, plate, row);
  return columns ? static_cast<zArray*>(ObjPtr(ctx, columns)) : nullptr;
}

int32_t intAt(const zArray* a, int32_t i) {
  int32_t v;
  std::memcpy(&v, zElements(const_cast<zArray*>(a)) + 4 * static_cast<int64_t>(i), sizeof v);
  return v;
}

bool bitSet(const uint8_t* map, int n) {
  int k = n & 127;
  return (map[(k >> 3) & 15] >> (k & 7)) & 1;
}

}  // namespace

void SetChanged(SSContext* ctx, uint32_t id, int kind) {
  SSCell* c = CellPtr(ctx, id);
  JavaNoteCell(ctx, CellColumn(c), CellRow(c), CellPlate(c));
  c->flags |= markBits(kind) << cellflag::kChangedShift;
  SetRowChanged(ctx, CellPlate(c), CellRow(c), kind, 1);
}

void SetChangedInRow(SSContext* ctx, uint32_t id, int kind, uint32_t columns) {
  SSCell* c = CellPtr(ctx, id);
  JavaNoteCell(ctx, CellColumn(c), CellRow(c), CellPlate(c));
  const uint32_t bits = markBits(kind);
  c->flags |= bits << cellflag::kChangedShift;
  auto* a = static_cast<zArray*>(ObjPtr(ctx, columns));
  a->userWord = static_cast<int32_t>(static_cast<uint32_t>(a->userWord) | bits);
}

void ResetChanged(SSContext* ctx, uint32_t id, int kind) {
  CellPtr(ctx, id)->flags &= ~(markBits(kind) << cellflag::kChangedShift);
}

int GetChanged(SSContext* ctx, uint32_t id, int kind) {
  uint32_t bits = markBits(kind);
  if (bits == 0) return 1;
  return (CellPtr(ctx, id)->flags >> cellflag::kChangedShift) & bits ? 1 : 0;
}

int32_t* ssGetRowP(SSContext* ctx, int plate, int row) {
  zArray* a = rowColumns(ctx, plate, row);
  return a ? reinterpret_cast<int32_t*>(zElements(a)) : nullptr;
}

int SetRowChanged(SSContext* ctx, int plate, int row, int kind, int on) {
  zArray* a = rowColumns(ctx, plate, row);
  if (!a) return 0;
  uint32_t bits = markBits(kind);
  if (on)
    a->userWord = static_cast<int32_t>(static_cast<uint32_t>(a->userWord) | bits);
  else
    a->userWord = static_cast<int32_t>(static_cast<uint32_t>(a->userWord) & ~bits);
  return 1;
}

int GetRowChanged(SSContext* ctx, int plate, int row, int kind) {
  zArray* a = rowColumns(ctx, plate, row);
  uint32_t bits = markBits(kind);
  if (!a || bits == 0) return 0;
  return (static_cast<uint32_t>(a->userWord) & bits) ? 1 : 0;
}

void SSTouchRng(SSContext* ctx, const SSRange* r) {
  if (!ctx->docGlobals) return;
  const int firstSheet = r->firstSheet < 0 ? 0 : r->firstSheet;
  const int lastSheet = r->lastSheet < kPlateLimit ? r->lastSheet : kPlateLimit - 1;
  const int firstRow = r->firstRow < 0 ? 0 : r->firstRow;
  const int firstColumn = r->firstColumn < 0 ? 0 : r->firstColumn;
  const int lastRow = r->firstRow < 0 ? kMaxRows - 1 : r->lastRow;
  const int lastColumn = r->firstColumn < 0 ? kMaxColumns - 1 : r->lastColumn;
  for (int p = firstSheet; p <= lastSheet; ++p) {
    uint32_t rows = RowTableOf(ctx->docGlobals, p);
    if (rows == 0) continue;
    int rowEnd = lastRow;
    if (rowEnd >= zSizeArray(ctx, rows)) rowEnd = zSizeArray(ctx, rows) - 1;
    for (int row = firstRow; row <= rowEnd; ++row) {
      zArray* a = rowColumns(ctx, p, row);
      if (!a) continue;
      int columnEnd = lastColumn < a->count ? lastColumn : a->count - 1;
      for (int column = firstColumn; column <= columnEnd; ++column) {
        uint32_t id = static_cast<uint32_t>(intAt(a, column));
        if (id != 0 && CellPtr(ctx, id)->kind != Kind(SSCellKind::kEmpty)) {
          SetChanged(ctx, id, ctx->cells.changeKind);
          a = rowColumns(ctx, p, row);
        }
      }
    }
  }
}

void SetTouched(SSContext*, uint8_t* columns, uint8_t* rows, uint8_t* plates, const SSCoord* addr) {
  auto set = [](uint8_t* map, int n) {
    int k = n & 127;
    map[(k >> 3) & 15] = static_cast<uint8_t>(map[(k >> 3) & 15] | (1u << (k & 7)));
  };
  set(columns, addr->column);
  set(rows, addr->row);
  set(plates, addr->sheet);
}

void TouchedAction(SSContext* ctx, const uint8_t* columns, const uint8_t* rows,
                   const uint8_t* plates, SSTouchedFn fn, void* data, int special) {
  if (!ctx->docGlobals) return;
  auto visitPlate = [&](int p) {
    uint32_t table = RowTableOf(ctx->docGlobals, p);
    int rowCount = zSizeArray(ctx, table);
    for (int row = 0; row < rowCount; ++row) {
      if (!bitSet(rows, row)) continue;
      zArray* a = rowColumns(ctx, p, row);
      if (!a) continue;
      for (int column = 0; column < a->count; ++column) {
        if (!bitSet(columns, column)) continue;
        uint32_t id = static_cast<uint32_t>(intAt(a, column));
        if (id == 0) continue;
        SSCoord addr{row, static_cast<int16_t>(column), static_cast<int16_t>(p)};
        fn(ctx, id, &addr, data);
        a = rowColumns(ctx, p, row);  // the action may have changed the row
        if (!a) break;
      }
    }
  };
  for (int p = 0; p < kMaxSheets; ++p) {
    if (!bitSet(plates, p)) continue;
    if (RowTableOf(ctx->docGlobals, p) == 0) break;
    visitPlate(p);
  }
  if (special && RowTableOf(ctx->docGlobals, kChartPlate) != 0) visitPlate(kChartPlate);
}

}  // namespace gridwork
