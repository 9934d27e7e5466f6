// The cell store's lookups and type accessors, and the small cell helpers.
//
// A type-1 object is a cell record when it came from the cell pool; other
// type-1 blocks (scratch buffers, key texts) report their kind only when they
// are at least a cell record long, so a short block is never read past its end.
#include "model/cell_store.h"

#include <sys/time.h>

#include <cstring>

#include "host/memory.h"
#include "host/texts.h"
#include "model/attr_accessors.h"
#include "model/cell_kinds.h"
#include "model/cell_lookup.h"
#include "model/doc_globals.h"
#include "model/fault_hook.h"
#include "model/range_walks.h"
#include "model/row_table.h"
#include "model/shared_strings.h"
#include "model/ss_context.h"
#include "model/view_record.h"
#include "model/window_record.h"
#include "state/cell.h"

namespace gridwork {

namespace {

SSCell* cellRecord(SSContext* ctx, uint32_t id) {
  uint16_t word = ObjTypeWord(ctx, id);
  void* block = ObjPtr(ctx, id);
  if (!(word & kOMPoolBit) && TaskBlockSize(block) < sizeof(SSCell)) return nullptr;
  return static_cast<SSCell*>(block);
}

}  // namespace

int ObjType(SSContext* ctx, uint32_t id) {
  if (!IsValidObj(ctx, id)) {
    SS_FAULT(ctx);
    return 0;
  }
  int type = ObjTypeWord(ctx, id) & kOMTypeMask;
  if (type != static_cast<int>(OMType::kCell)) return type;
  SSCell* cell = cellRecord(ctx, id);
  return cell ? cell->kind : type;
}

void ssNoteCellsChanged(SSContext* ctx) { ++ctx->cells.storeEpoch; }

void SetType(SSContext* ctx, uint32_t id, int type, int isCell) {
  if (!IsValidObj(ctx, id)) {
    SS_FAULT(ctx);
    return;
  }
  uint16_t& word = ctx->heap.types[id];
  if (!isCell) {
    word = static_cast<uint16_t>((word & ~kOMTypeMask) | (type & kOMTypeMask));
    return;
  }
  ssNoteCellsChanged(ctx);
  SSCell* cell = cellRecord(ctx, id);
  if (!cell) {
    SS_FAULT(ctx);
    return;
  }
  word = static_cast<uint16_t>((word & ~kOMTypeMask) | static_cast<uint16_t>(OMType::kCell));
  if (cell->kind == Kind(SSCellKind::kTextNormal) && type != Kind(SSCellKind::kTextNormal) &&
      cell->value != 0.0) {
    strfree(ctx, static_cast<uint32_t>(cell->value));
    cell->value = 0.0;
  }
  cell->kind = static_cast<int16_t>(type);
}

int32_t* vpairs_info(SSContext*, SSView* view, int columns, int16_t* count, int32_t** spans) {
  int32_t* first = ViewSpans(view);
  if (columns) first += 2 * view->rowSpanCount;
  if (count) *count = columns ? view->colSpanCount : view->rowSpanCount;
  if (spans) *spans = first;
  return first;
}

uint32_t GetCell(SSContext* ctx, int column, int row, int plate) {
  return ssCellAt(ctx, column, row, plate);
}

SSCell* CellPtr(SSContext* ctx, uint32_t id) { return static_cast<SSCell*>(ObjPtr(ctx, id)); }

int HasProtection(SSContext* ctx, uint32_t id) { return SS_GET_CELL_PROT(ctx, id); }

int32_t ssGetCurTimeOfDay(SSContext*) {
  timeval now{};
  WqGetTimeOfDay(&now);
  return static_cast<int32_t>(now.tv_sec);
}

int ok_to_delete(SSContext* ctx) { return TestFlag(ctx, ctxflag::kMayNotDelete) ? 0 : 1; }

void fs_gen() {}

int ssCheckAddr(SSContext* ctx, uint32_t id, const SSCoord* addr) {
  const SSCell* c = CellPtr(ctx, id);
  if (CellRow(c) == addr->row && CellColumn(c) == addr->column && CellPlate(c) == addr->sheet)
    return 1;
  int32_t widget = ctx->curWin ? ctx->curWin->hostWindow : 0;
  WqErrorMessage(widget, 1, nullptr, "Cell Address Error");
  return 0;
}

void ssCheckCellAddr(SSContext* ctx) {
  SSaction(ctx, [](SSContext* c, uint32_t id, SSCoord* addr, void*) {
    ssCheckAddr(c, id, addr);
    return 1;
  });
}

}  // namespace gridwork
