// The cell store's type accessors and the view-span reader.
//
// A type-1 object is a cell record when it came from the cell pool; other
// type-1 blocks (scratch buffers, key texts) report their kind only when they
// are at least a cell record long, so a short block is never read past its end.
#include "model/cell_store.h"

#include "host/memory.h"
#include "model/cell.h"
#include "model/fault_hook.h"
#include "model/ss_context.h"
#include "model/view_record.h"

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
  SSCell* cell = cellRecord(ctx, id);
  if (!cell) {
    SS_FAULT(ctx);
    return;
  }
  word = static_cast<uint16_t>((word & ~kOMTypeMask) | static_cast<uint16_t>(OMType::kCell));
  // A kind-101 cell holds its text result's string id in its value; releasing
  // that string when the kind changes arrives with the shared-string pool.
  cell->kind = static_cast<int16_t>(type);
}

int32_t* vpairs_info(SSContext*, SSView* view, int columns, int16_t* count, int32_t** spans) {
  int32_t* first = ViewSpans(view);
  if (columns) first += 2 * view->rowSpanCount;
  if (count) *count = columns ? view->colSpanCount : view->rowSpanCount;
  if (spans) *spans = first;
  return first;
}

}  // namespace gridwork
