// Growable arrays: a 24-byte header and a run of fixed-size elements stored as
// one object of type 4 in the object heap, named by its id and grown in place.
//
// Invariants: the object is exactly element size x count + 24 bytes; elements
// follow the header. Int arrays (32-bit ids or integers) read 0 past their end
// and zero-fill when they grow. A free slot is an element whose bytes are all
// 0xFF (-1 in an int array). The free-slot field counts free slots; it is
// negative while the array is registered in the document's list of arrays with
// free slots (handle 269), which the idle pass compacts and rebuilds. Element
// pointers are valid until the next operation that resizes the array.
#pragma once

#include <cstdint>

#include "state/cell.h"

namespace gridwork {

struct SSContext;

struct zArray {
  int16_t intFlag;    // non-zero: 32-bit integer elements
  int32_t count;      // elements, free slots included
  int32_t elemSize;   // bytes per element
  int32_t freeSlots;  // free slots; negative = registered (absolute value counts)
  int32_t userWord;   // the owner's, 0 at creation
  int32_t reserved;   // keeps the elements at offset 24
};
static_assert(sizeof(zArray) == 24);

inline uint8_t* zElements(zArray* a) { return reinterpret_cast<uint8_t*>(a + 1); }

// Elements longer than the free-slot pattern cannot be FF-removed.
inline constexpr int kFreeSlotPatternSize = 50;

// The free-slot state of the sheet context: the 0xFF pattern written over a
// removed element, filled on the context's first FF-removal.
struct SSFreeSlotPattern {
  int32_t filled;
  uint8_t bytes[kFreeSlotPatternSize];
};

// The header of an array, or null (after SSFault) when id is not an array.
zArray* zArrayHeader(SSContext* ctx, uint32_t id);

// The hints are accepted and recorded nowhere: growth is always exact.
uint32_t xMakeArray(SSContext* ctx, int32_t elemSize, int32_t count, int32_t hint1, int32_t hint2,
                    int intFlag);
// Int arrays: element i, 0 past the end. Others: copies element i to dest.
int32_t zReadArray(SSContext* ctx, uint32_t id, zArray* header, int32_t i, void* dest);
void* ReadArrayP(SSContext* ctx, uint32_t id, int32_t i);
// i = -1 appends. Writing at or past the count grows the array to i + 1.
void zWriteArray(SSContext* ctx, uint32_t id, int32_t i, const void* src);
// zWriteArray for a table filled one element at a time (the loader's row
// tables): a block that must grow gets room for half as many elements again,
// so it is resized a logarithmic number of times. The count stays exact; the
// room is the block's size beyond it. False when the write was refused.
bool zWriteArrayGrowing(SSContext* ctx, uint32_t id, int32_t i, const void* src);
int32_t zSizeArray(SSContext* ctx, uint32_t id);
int32_t RmvElement(SSContext* ctx, uint32_t id, int32_t i);
void InsertArrayElement(SSContext* ctx, uint32_t id, int32_t i, const void* src);
// Index of the first element equal to the key (element-size bytes), or -1.
int32_t zSrchArray(SSContext* ctx, uint32_t id, const void* key);
int32_t zSrchArray(SSContext* ctx, uint32_t id, int32_t value);
int32_t InvSrchArray(SSContext* ctx, uint32_t id, int32_t from, int32_t value, int32_t* element);
void KillArray(SSContext* ctx, uint32_t id);
uint32_t CopyArray(SSContext* ctx, uint32_t id);

// Free slots and idle compaction.
int32_t FFRmvElement(SSContext* ctx, uint32_t id, int32_t i);
void DenseArray(SSContext* ctx, uint32_t id);
int array_qualified(SSContext* ctx, uint32_t id);
void Janitor(SSContext* ctx);

// Local time zone's offset from UTC in seconds, east positive; refreshed by
// every idle pass.
extern int32_t SSGMTOffset;
void ssSetGMTOffset();

void AddRngHash(SSContext* ctx, uint16_t* mask, const SSRange* range);

// Hooks that do nothing.
void AddBackToEmpt(SSContext* ctx);
void SetReftoEmpt(SSContext* ctx);
void PutEmptyTag(SSContext* ctx);

}  // namespace gridwork
