// The object heap of a sheet context: maps 32-bit object ids to memory blocks
// and 16-bit type words.
//
// Invariants: id 0 is never handed out; both tables hold exactly `nextId`
// meaningful entries (the capacity behind them may be larger); an id in use
// has a non-zero type word and its block in the object table; a freed id has
// type word 0 and its object-table entry holds the next id of the free chain.
// Freed ids are reused last-freed-first, before any fresh id. Every block is
// owned by the heap's owner task (or by a host pool when bit 15 of its type
// word is set) and is released by objFree/objPoolFree or by memClose.
#pragma once

#include <cstdint>

#include "host/memory.h"

namespace gridwork {

struct SSContext;

// Heap settings block (64 bytes), copied from StdMemInit.
struct OMSettings {
  uint32_t idLimit;  // ids are handed out below idLimit x 1024
  uint16_t ready;    // 1 once objInit has run
  uint8_t reserved[58];
};
static_assert(sizeof(OMSettings) == 64);

struct OMHeap {
  TaskId ownerTask;      // every block is allocated, copied and freed in this task
  void** objects;        // block of id n; for a freed id, the next free id
  uint16_t* types;       // type word of id n; 0 = not in use
  uint32_t liveObjects;  // ids in use
  uint32_t nextId;       // lowest id never handed out
  uint32_t freeHead;     // most recently freed id, 0 = empty chain
  uint32_t idLimit;      // ids are handed out below this value
  OMSettings settings;
  uint32_t tableCapacity;  // entries allocated in both tables (>= nextId)
};

// Whether the id names an object in use (IsValidObj's answer, in line for
// the readers that ask per cell).
inline bool OMIsLive(const OMHeap& h, uint32_t id) {
  return id != 0 && id < h.nextId && h.types[id] != 0;
}

// Type word: bits 0-4 object type, bits 5-14 the owner's, bit 15 pool block.
inline constexpr uint16_t kOMTypeMask = 0x001F;
inline constexpr uint16_t kOMOwnerBits = 0x7FE0;
inline constexpr uint16_t kOMPoolBit = 0x8000;

// Object types of the sheet module (low five bits of the type word).
enum class OMType : uint16_t {
  kCell = 1,
  kSharedStr = 2,
  kFormula = 3,
  kArray = 4,
  kChart = 5,
  kName = 6,
  kView = 8,
  kRecord10 = 10,
  kRecord11 = 11,
  kRecord12 = 12,
  kRecord13 = 13,
  kSmall12 = 14,
  kSmall24 = 15,
  kDataExtract = 16,
  kSmall16 = 18,
};

// Heap error codes kept in memErr.
enum MemErrCode : int16_t {
  kMemErrNoType = 1,
  kMemErrBadId = 3,
  kMemErrIdSpace = 4,
  kMemErrAllocFailed = 28,
  kMemErrNegativeSize = 29,
};

// Process-wide: code of the last heap error, and the crash switch (OM2[1]):
// while it is non-zero every heap error also calls OMcrash.
extern int16_t memErr;
extern int32_t OM2[2];

extern const OMSettings StdMemInit;

void objDefaults(SSContext* ctx);
int InitBoomSpace(SSContext* ctx, OMSettings* settings, int unused);
int objInit(SSContext* ctx);

// Allocators: the new id, or 0 with memErr set.
uint32_t objAlloc(SSContext* ctx, int32_t size, uint16_t type);
// REQUIRES: size is at most the pool's block size.
uint32_t objPoolAlloc(SSContext* ctx, int32_t size, uint16_t type, WqPool pool);
uint32_t OMnewObj(SSContext* ctx, int32_t size, uint16_t type, int zero, WqPool pool, void* block);
uint32_t objCopy(SSContext* ctx, uint32_t id);

// 0, or -1 with memErr set.
int objFree(SSContext* ctx, uint32_t id);
int objPoolFree(SSContext* ctx, uint32_t id, WqPool pool);
// The block may move; callers re-read the object pointer afterwards.
int objResize(SSContext* ctx, uint32_t id, int32_t size);

int IsValidObj(const SSContext* ctx, uint32_t id);
uint32_t objNumObjs(const SSContext* ctx);
// Releases every live object and both tables; objInit must run before reuse.
int memClose(SSContext* ctx, int ignored, WqPool pool);
int32_t getObjSize(SSContext* ctx, uint32_t id);
uint16_t LockObjInfo(const SSContext* ctx, uint32_t id, void** block, uint16_t* typeWord);

// Statistics record of the block-info queries; the heap keeps no statistics.
struct OMMemBlockStats {
  int32_t words[10];
};
static_assert(sizeof(OMMemBlockStats) == 40);
OMMemBlockStats* OMMemBlockInfo();
OMMemBlockStats* OM2MemBlockInfo();

// Hooks that do nothing.
void objSetMod(SSContext* ctx, uint32_t id);
void objPSetMod(SSContext* ctx, uint32_t id);
void OMcrash(int code);

}  // namespace gridwork
