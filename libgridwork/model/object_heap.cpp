// The object heap: allocation, reuse and release of the objects of a sheet
// context.
//
// Both tables hold `nextId` entries as far as callers can see; behind them they
// keep `tableCapacity` entries and grow geometrically, so a fresh id costs no
// reallocation most of the time. A failed allocation leaves the id free: a
// reused id goes back to the head of the free chain, a fresh one stays above
// the next id with type word 0. A failed table growth or resize keeps the old
// tables and block.
#include "model/object_heap.h"

#include <cstring>

#include "model/fault_hook.h"
#include "model/ss_context.h"

namespace gridwork {

int16_t memErr = 0;
int32_t OM2[2] = {0, 0};

const OMSettings StdMemInit = {64000, 0, {}};

namespace {

// Each failure stores its code and, with the crash switch on, calls the hook.
void omError(int16_t code) {
  memErr = code;
  if (OM2[1]) OMcrash(code);
}

// A freed id's object-table entry holds the next id of the free chain.
void* freeLink(uint32_t next) { return reinterpret_cast<void*>(static_cast<uintptr_t>(next)); }
uint32_t freeNext(void* entry) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(entry)); }

bool goodId(const OMHeap& h, uint32_t id) { return OMIsLive(h, id); }

// Makes room for `entries` entries in both tables.
bool growTables(OMHeap& h, uint32_t entries) {
  if (entries <= h.tableCapacity) return true;
  uint32_t capacity = h.tableCapacity ? h.tableCapacity : 2;
  while (capacity < entries) capacity = capacity > UINT32_MAX / 2 ? entries : capacity * 2;
  bool first = h.objects == nullptr;
  auto* objects =
      static_cast<void**>(TaskRealloc(h.ownerTask, h.objects, sizeof(void*) * capacity));
  if (!objects) return false;
  h.objects = objects;
  auto* types =
      static_cast<uint16_t*>(TaskRealloc(h.ownerTask, h.types, sizeof(uint16_t) * capacity));
  if (!types) return false;  // the larger object table is kept; capacity stays
  h.types = types;
  h.tableCapacity = capacity;
  if (first) {
    h.objects[0] = nullptr;
    h.types[0] = 0;
  }
  return true;
}

void pushFree(OMHeap& h, uint32_t id) {
  h.types[id] = 0;
  h.objects[id] = freeLink(h.freeHead);
  h.freeHead = id;
}

}  // namespace

void objDefaults(SSContext* ctx) { ctx->heap.settings = StdMemInit; }

int InitBoomSpace(SSContext* ctx, OMSettings* settings, int) {
  OMHeap& h = ctx->heap;
  h.objects = nullptr;
  h.types = nullptr;
  h.tableCapacity = 0;
  h.liveObjects = 0;
  h.freeHead = 0;
  settings->ready = 1;
  h.idLimit = settings->idLimit * 1024u;
  h.nextId = 1;
  return 1;
}

int objInit(SSContext* ctx) { return InitBoomSpace(ctx, &ctx->heap.settings, 0); }

namespace {

// OMnewObj's body, inlined where the pooled cells are made so that the
// branches their constant arguments rule out go.
[[gnu::always_inline]] inline uint32_t NewObj(SSContext* ctx, int32_t size, uint16_t type, int zero,
                                              WqPool pool, void* block) {
  OMHeap& h = ctx->heap;
  if (type == 0) {
    omError(kMemErrNoType);
    return 0;
  }
  if (size < 0 && !block) {
    omError(kMemErrNegativeSize);
    return 0;
  }
  uint32_t id;
  bool fresh = h.freeHead == 0;
  if (!fresh) {
    id = h.freeHead;
    h.freeHead = freeNext(h.objects[id]);
  } else {
    if (h.nextId >= h.idLimit) {
      omError(kMemErrIdSpace);
      return 0;
    }
    id = h.nextId;
    if (!growTables(h, id + 1)) {
      omError(kMemErrAllocFailed);
      return 0;
    }
    h.objects[id] = nullptr;
  }
  h.types[id] = type;
  void* b;
  if (pool) {
    b = WqPoolAllocate(pool);
    h.types[id] |= kOMPoolBit;
  } else if (block) {
    b = block;
  } else {
    b = TaskAlloc(h.ownerTask, static_cast<size_t>(size));
  }
  if (!b) {
    if (fresh)
      h.types[id] = 0;
    else
      pushFree(h, id);
    omError(kMemErrAllocFailed);
    return 0;
  }
  if (zero && size > 0) std::memset(b, 0, static_cast<size_t>(size));
  if (fresh) h.nextId++;
  h.objects[id] = b;
  h.liveObjects++;
  return id;
}

}  // namespace

uint32_t OMnewObj(SSContext* ctx, int32_t size, uint16_t type, int zero, WqPool pool, void* block) {
  return NewObj(ctx, size, type, zero, pool, block);
}

uint32_t objAlloc(SSContext* ctx, int32_t size, uint16_t type) {
  return OMnewObj(ctx, size, type, 1, nullptr, nullptr);
}

uint32_t objPoolAlloc(SSContext* ctx, int32_t size, uint16_t type, WqPool pool) {
  // Records of 32 bytes (the cells) are cleared with fixed stores, not a call.
  constexpr int32_t kCellRecord = 32;
  if (size != kCellRecord || pool == nullptr) return OMnewObj(ctx, size, type, 1, pool, nullptr);
  const uint32_t id = NewObj(ctx, size, type, 0, pool, nullptr);
  if (id != 0) std::memset(ctx->heap.objects[id], 0, kCellRecord);
  return id;
}

// Pool blocks are never copied, resized or freed as task blocks: the host
// could not tell them from task blocks, so such a call is refused as a bad id.
uint32_t objCopy(SSContext* ctx, uint32_t id) {
  OMHeap& h = ctx->heap;
  if (!goodId(h, id) || (h.types[id] & kOMPoolBit)) {
    if (goodId(h, id)) SS_FAULT(ctx);
    omError(kMemErrBadId);
    return 0;
  }
  void* copy = TaskCopy(h.ownerTask, h.objects[id]);
  if (!copy) {
    omError(kMemErrAllocFailed);
    return 0;
  }
  uint32_t newId = OMnewObj(ctx, 0, h.types[id], 0, nullptr, copy);
  if (newId == 0) TaskFree(h.ownerTask, copy);
  return newId;
}

namespace {

int releaseId(SSContext* ctx, uint32_t id, WqPool pool) {
  OMHeap& h = ctx->heap;
  if (!goodId(h, id) || ((h.types[id] & kOMPoolBit) != 0) != (pool != nullptr)) {
    if (goodId(h, id)) SS_FAULT(ctx);
    omError(kMemErrBadId);
    return -1;
  }
  void* block = h.objects[id];
  if (pool)
    WqPoolFree(pool, block);
  else
    TaskFree(h.ownerTask, block);
  pushFree(h, id);
  h.liveObjects--;
  return 0;
}

}  // namespace

int objFree(SSContext* ctx, uint32_t id) { return releaseId(ctx, id, nullptr); }

int objPoolFree(SSContext* ctx, uint32_t id, WqPool pool) { return releaseId(ctx, id, pool); }

int objResize(SSContext* ctx, uint32_t id, int32_t size) {
  OMHeap& h = ctx->heap;
  if (!goodId(h, id) || (h.types[id] & kOMPoolBit)) {
    if (goodId(h, id)) SS_FAULT(ctx);
    omError(kMemErrBadId);
    return -1;
  }
  if (size < 0) {
    omError(kMemErrNegativeSize);
    return -1;
  }
  // A zero-length request would free the block on some allocators.
  void* block = TaskRealloc(h.ownerTask, h.objects[id], size ? static_cast<size_t>(size) : 1);
  if (!block) {
    omError(kMemErrAllocFailed);
    return -1;
  }
  h.objects[id] = block;
  return 0;
}

int IsValidObj(const SSContext* ctx, uint32_t id) { return goodId(ctx->heap, id) ? 1 : 0; }

uint32_t objNumObjs(const SSContext* ctx) { return ctx->heap.liveObjects; }

int memClose(SSContext* ctx, int, WqPool pool) {
  OMHeap& h = ctx->heap;
  for (uint32_t id = 1; id < h.nextId; ++id) {
    void* block = h.objects[id];
    if (h.types[id] == 0 || block == nullptr) continue;
    if (!(h.types[id] & kOMPoolBit))
      TaskFree(h.ownerTask, block);
    else if (pool)
      WqPoolFree(pool, block);
  }
  TaskFree(h.ownerTask, h.objects);
  TaskFree(h.ownerTask, h.types);
  h.objects = nullptr;
  h.types = nullptr;
  h.tableCapacity = 0;
  h.liveObjects = 0;
  h.freeHead = 0;
  h.nextId = 0;
  // No id can be handed out until objInit runs again.
  h.idLimit = 0;
  h.settings.ready = 0;
  return 0;
}

void objSetMod(SSContext*, uint32_t) {}
void objPSetMod(SSContext*, uint32_t) {}
void OMcrash(int) {}

}  // namespace gridwork
