// What the heap tells about an object: the byte size by its type (the size
// copied when an object is journalled or duplicated), its block and type word
// unchecked, and the block statistics, which the heap does not keep.
#include <cstring>

#include "model/cell_store.h"
#include "model/fault_hook.h"
#include "model/object_heap.h"
#include "model/ss_context.h"
#include "model/view_record.h"
#include "model/zarray.h"

namespace gridwork {

namespace {

int32_t readWord(const void* block, int index) {
  int32_t word;
  std::memcpy(&word, static_cast<const char*>(block) + 4 * index, sizeof word);
  return word;
}

}  // namespace

int32_t getObjSize(SSContext* ctx, uint32_t id) {
  OMHeap& h = ctx->heap;
  int type = (id != 0 && id < h.nextId) ? (h.types[id] & kOMTypeMask) : 0;
  void* block = type ? h.objects[id] : nullptr;
  switch (static_cast<OMType>(type)) {
    case OMType::kCell:
      return 32;
    case OMType::kSharedStr:
      return readWord(block, 1);
    case OMType::kFormula:
      return readWord(block, 2);
    case OMType::kArray: {
      auto* a = static_cast<zArray*>(block);
      return a->count * a->elemSize + static_cast<int32_t>(sizeof(zArray));
    }
    case OMType::kChart:
    case OMType::kName:
    case OMType::kRecord10:
    case OMType::kRecord11:
    case OMType::kRecord12:
    case OMType::kRecord13:
      return 88;
    case OMType::kView: {
      auto* view = static_cast<SSView*>(block);
      int16_t rows = 0, columns = 0;
      vpairs_info(ctx, view, 0, &rows, nullptr);
      vpairs_info(ctx, view, 1, &columns, nullptr);
      return 836 + 8 * (rows + columns);
    }
    case OMType::kSmall12:
      return 12;
    case OMType::kSmall24:
      return 24;
    case OMType::kDataExtract:
      return 155;
    case OMType::kSmall16:
      return 16;
  }
  SS_FAULT(ctx);
  return 0;
}

uint16_t LockObjInfo(const SSContext* ctx, uint32_t id, void** block, uint16_t* typeWord) {
  *block = ctx->heap.objects[id];
  *typeWord = ctx->heap.types[id];
  return *typeWord;
}

namespace {
OMMemBlockStats omStats;
OMMemBlockStats om2Stats;

OMMemBlockStats* emptyStats(OMMemBlockStats& stats) {
  stats = {};
  stats.words[2] = 1;
  return &stats;
}
}  // namespace

OMMemBlockStats* OMMemBlockInfo() { return emptyStats(omStats); }
OMMemBlockStats* OM2MemBlockInfo() { return emptyStats(om2Stats); }

}  // namespace gridwork
