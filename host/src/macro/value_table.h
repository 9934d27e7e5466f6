// The host's value table: the slots behind MoxData handles.
//
// A handle is (generation << kIndexBits) | index; index 0 is never used, so
// handle 0 is null, and a freed slot's generation moves on so that a stale
// handle reads as absent. Slots live in fixed chunks and never move, so a
// Value& stays valid while the value lives. An array lists its elements'
// handles (0 for a null element); each element records its parent array, and
// only top-level values (parent 0) belong to a task directly.
//
// Everything here REQUIRES ValuesLock() held, except the lock itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "host/api.h"
#include "host/macro_values.h"
#include "../memory/spin_lock.h"

namespace host::values {

enum class Kind : uint8_t { kFree, kInt, kFloat, kString, kBinary, kArray };
enum class Special : uint8_t { kNone, kError, kNa };

struct Value {
  Kind kind = Kind::kFree;
  Special special = Special::kNone;
  uint8_t generation = 1;
  bool textCached = false;  // `bytes` holds a number's text
  TaskId owner = 0;
  uint32_t parent = 0;      // index of the containing array; 0 at top level
  uint32_t nextFree = 0;
  int32_t i = 0;
  double f = 0.0;
  std::string bytes;              // string and binary contents, a number's text
  std::vector<MoxData> elements;  // array elements
  std::vector<uint16_t> wide;     // cached 16-bit form of `bytes`, zero-terminated
};

constexpr unsigned kIndexBits = 26;
constexpr uint32_t kIndexMask = (1u << kIndexBits) - 1;
// Longest array: an index at or above this stores nothing.
constexpr int32_t kMaxArrayLength = 1 << 24;

SpinLock& ValuesLock();

// The live value of a handle, or null for 0, a stale or a bad handle.
Value* Find(MoxData handle);
// A fresh value of the kind, top-level and owned by `owner`; null (with handle
// 0) when the table is full.
Value* Make(Kind kind, TaskId owner, MoxData* handle);
// A fresh value of the kind made as a child of the array, which is grown to
// hold element `index` (PlaceElement then puts it there); null (handle 0)
// when the array is no live array or the table is full.
Value* MakeElement(Kind kind, MoxData array, int32_t index, MoxData* handle);
// Puts a child made by MakeElement at the index, freeing what was there.
void PlaceElement(MoxData array, int32_t index, MoxData element);
// A new top-level array of `count` null elements; 0 when count is above
// kMaxArrayLength or the table is full.
MoxData MakeArrayLocked(TaskId owner, int32_t count);
// The live value at a table index (no check).
Value& At(uint32_t index);
// Makes every element of the array a top-level value of the array's owner
// and empties the array.
void DetachElements(MoxData array);
// Frees the value and everything nested in it.
void FreeTree(MoxData handle);
// A deep copy, top-level and owned by `owner`; 0 when the table is full.
MoxData CopyTree(MoxData handle, TaskId owner);
// Stores `element` (already top-level, not null) as element `index` of the
// array, freeing what was there; grows the array as needed.
bool StoreElement(MoxData array, int32_t index, MoxData element);

// Index of a handle (no check).
inline uint32_t IndexOf(MoxData handle) { return handle & kIndexMask; }

size_t LiveValues();
size_t LiveTopLevelValues(TaskId task);
void ReleaseTask(TaskId task);
void EnsureTaskEndHook();
void NoteMisuse(const char* call, MoxData handle);
size_t Misuses();

}  // namespace host::values
