// The host's value table: the slots behind MoxData handles and the cells that
// hold values.
//
// A handle is (generation << kIndexBits) | index into one dense table of
// slots; index 0 is never used, so handle 0 is null. A freed slot's
// generation moves on and the slot waits in a quarantine until kFreeReserve
// more slots were freed: a slot comes back at the earliest that many frees
// later, so a stale handle is refused until its slot has been reused 256
// times, more than four million frees on.
//
// Every value is one 16-byte Cell. A top-level value's cell is its slot. An
// array keeps its elements' cells in one block (contiguous, grown
// geometrically, freed in one step); scalars live there inline, with their
// bytes (strings) or box (a number whose text was asked for) beside it. A
// nested array has a slot of its own, which its element cell names. A scalar
// element has a handle only once one is needed (WqArrayElement, or a value
// that WqWriteArray took over keeps its handle): a slot of kind kRef naming
// the array's slot and the index. An element that is replaced or freed takes
// its slot with it, so its handle goes stale like any freed value's.
//
// Slots never move (fixed chunks); blocks move when they grow, so a Cell* of
// an element is good only until the next store into that array. Texts (Bytes,
// Box) never move while their value lives.
//
// Everything here REQUIRES ValuesLock() held, except the lock itself.
#pragma once

#include <cstddef>
#include <cstdint>

#include "../memory/spin_lock.h"
#include "host/api.h"
#include "host/macro_values.h"

namespace host::values {

// kObject: a macro object, the host's two words of it (WqTaskCreateMoxObject).
enum class Kind : uint8_t { kFree, kInt, kFloat, kString, kBinary, kArray, kRef, kObject };
enum class Special : uint8_t { kNone, kError, kNa };

// Cell::bits
constexpr uint8_t kSpecialBits = 3;  // a binary value's Special
constexpr uint8_t kBoxed = 4;        // a number whose payload is its Box
constexpr uint8_t kElement = 8;      // a slot of an element: link is the parent's slot

// String and binary contents, zero-terminated; the text follows the header.
struct Bytes {
  uint32_t length;
  bool shared;     // a static block (the empty text, the special values): never freed
  uint16_t* wide;  // the 16-bit form, made on first request
  char* text() { return reinterpret_cast<char*>(this + 1); }
};

// A number together with its text, made when the text is first asked for.
struct Box {
  int32_t i;
  double f;
  char text[32];
  uint16_t wide[32];
};

struct ArrayBlock;

struct RefPos {
  uint32_t array;  // slot of the array
  uint32_t index;  // element index
};

union Payload {
  uint64_t raw;
  int32_t i;
  double f;
  Bytes* bytes;
  ArrayBlock* array;  // null for an array that never held an element
  Box* box;
  RefPos ref;
  int32_t words[2];  // kObject: the low word, then the high word
};

struct Cell {
  Kind kind;
  uint8_t bits;
  // A slot's generation; an element cell with a link keeps its slot's, so
  // that its handle is made without reading the slot.
  uint8_t generation;
  uint8_t spare;
  // A slot: its owner task at top level, its parent's slot with kElement.
  // An element cell: the slot that gives it a handle (0 for none); for an
  // array element, the array's own slot.
  uint32_t link;
  Payload u;
};
static_assert(sizeof(Cell) == 16);

// An array's elements; the cells follow the header. Cells from size to
// capacity are undefined.
struct ArrayBlock {
  uint32_t size;
  uint32_t capacity;
  uint64_t spare;
  Cell* cells() { return reinterpret_cast<Cell*>(this + 1); }
};
static_assert(sizeof(ArrayBlock) == 16);

constexpr unsigned kIndexBits = 24;
constexpr uint32_t kIndexMask = (1u << kIndexBits) - 1;
constexpr uint32_t kFreeReserve = 1u << 14;
// Longest array: an index at or above this stores nothing.
constexpr int32_t kMaxArrayLength = 1 << 24;

namespace table {
inline SpinLock lock;
}  // namespace table
inline SpinLock& ValuesLock() { return table::lock; }

// ---- Slots (value_table.cpp) ----
constexpr uint32_t kChunkBits = 12;
constexpr uint32_t kChunkSize = 1u << kChunkBits;
constexpr uint32_t kChunks = (kIndexMask + 1) >> kChunkBits;

// The table's storage, read inline on the hot paths. Trivially destructible,
// so task threads still running while the process exits find it intact.
namespace table {
inline Cell* chunks[kChunks];
inline uint32_t highWater = 1;  // lowest index never handed out
inline size_t live = 0;         // values, elements included
}  // namespace table

inline Cell& Slot(uint32_t index) {
  return table::chunks[index >> kChunkBits][index & (kChunkSize - 1)];
}
inline uint32_t IndexOf(MoxData handle) { return handle & kIndexMask; }
inline MoxData HandleOf(uint32_t index) {
  return (static_cast<MoxData>(Slot(index).generation) << kIndexBits) | index;
}
// The live slot of a handle, or null for 0, a stale or a bad handle.
inline Cell* FindSlot(MoxData handle) {
  const uint32_t index = IndexOf(handle);
  if (index - 1 >= table::highWater - 1) return nullptr;  // index 0 wraps
  Cell& s = Slot(index);
  if (s.kind == Kind::kFree || s.generation != (handle >> kIndexBits)) return nullptr;
  return &s;
}
// Values made (+) and freed (-), elements included.
inline void CountLive(ptrdiff_t delta) { table::live += static_cast<size_t>(delta); }
// A fresh slot (kind kFree, bits 0); 0 when the table is full.
uint32_t NewSlot();
void ReleaseSlot(uint32_t index);
// A fresh top-level slot of the kind owned by `owner`; 0 when the table is full.
uint32_t NewTopLevel(Kind kind, TaskId owner);
// Top-level slot bookkeeping when a value is taken into an array (-1) or
// handed out of one (+1).
void CountTopLevel(TaskId owner, int delta);
size_t LiveValues();
size_t LiveTopLevelValues(TaskId task);
void ReleaseTask(TaskId task);
void EnsureTaskEndHook();
void NoteMisuse(const char* call, MoxData handle);
size_t Misuses();

// ---- Values (value_cells.cpp) ----
// The value of an element cell: the array's slot for an array element.
inline Cell* Content(Cell& element) {
  return element.kind == Kind::kArray ? &Slot(element.link) : &element;
}
inline bool IsArray(const Cell* c) { return c != nullptr && c->kind == Kind::kArray; }
inline Special SpecialOf(const Cell& c) { return static_cast<Special>(c.bits & kSpecialBits); }
inline int32_t IntField(const Cell& c) { return (c.bits & kBoxed) ? c.u.box->i : c.u.i; }
inline double FloatField(const Cell& c) { return (c.bits & kBoxed) ? c.u.box->f : c.u.f; }
// The elements of an array slot's value (null for none yet).
inline ArrayBlock* BlockOf(const Cell& array) { return array.u.array; }
inline uint32_t SizeOf(const Cell& array) { return array.u.array ? array.u.array->size : 0; }
// The cell that holds a handle's value (an element's cell for a kRef
// handle), or null.
inline Cell* Find(MoxData handle) {
  Cell* s = FindSlot(handle);
  if (s == nullptr || s->kind != Kind::kRef) return s;
  return &BlockOf(Slot(s->u.ref.array))->cells()[s->u.ref.index];
}
// Bytes of a text; null when out of memory. The empty text is shared.
Bytes* NewBytes(const void* data, size_t length);
Bytes* SpecialBytes(Special special);
// Frees what a scalar cell owns (bytes, box); the cell is left as it was.
void FreeOwnedContents(Cell& c);
// A number without a box, or a shared text: a scalar with nothing to free.
inline bool OwnsNothing(const Cell& c) {
  switch (c.kind) {
    case Kind::kInt:
    case Kind::kFloat:
      return (c.bits & kBoxed) == 0;
    case Kind::kString:
    case Kind::kBinary:
      return c.u.bytes->shared;
    default:
      return false;
  }
}
inline void FreeContents(Cell& c) {
  if (!OwnsNothing(c)) FreeOwnedContents(c);
}
// A copy of a scalar's contents into `to` (kind, bits but kElement, payload);
// false when out of memory.
bool CopyContents(const Cell& from, Cell& to);
// A string's or binary value's text, a number's text (boxing it), else "".
const char* TextOf(Cell* c);
const uint16_t* WideOf(Cell* c);

// ---- Trees (value_trees.cpp) ----
// A new top-level array of `count` null elements; 0 when count is above
// kMaxArrayLength or memory runs out.
MoxData MakeArrayLocked(TaskId owner, int32_t count);
// The element cell at `index` of the array in `slot`, the array lengthened to
// hold it and what was there freed: a null cell to fill, or null when memory
// runs out. The caller fills it and counts the value made.
Cell* PrepareElementSlow(uint32_t arraySlot, int32_t index);
inline Cell* PrepareElement(uint32_t arraySlot, int32_t index) {
  ArrayBlock* b = Slot(arraySlot).u.array;
  const auto at = static_cast<uint32_t>(index);
  if (b != nullptr) {
    if (at < b->size) {
      if (Cell& e = b->cells()[at]; e.kind == Kind::kFree) return &e;
    } else if (at == b->size && at < b->capacity) {  // appending
      b->size = at + 1;
      Cell& e = b->cells()[at];
      e = Cell{};
      return &e;
    }
  }
  return PrepareElementSlow(arraySlot, index);
}
// Frees the element at the index (kept as a null element).
void ClearElement(uint32_t arraySlot, uint32_t index);
// Cuts the array to `keep` elements, freeing the ones cut off.
void TruncateElements(uint32_t arraySlot, uint32_t keep);
// The handle of an existing element, made on first request; 0 for a null element.
MoxData ElementHandleSlow(uint32_t arraySlot, uint32_t index);
inline MoxData ElementHandle(uint32_t arraySlot, uint32_t index) {
  ArrayBlock* b = Slot(arraySlot).u.array;
  if (b == nullptr || index >= b->size) return 0;
  const Cell& e = b->cells()[index];
  if (e.kind == Kind::kFree) return 0;
  if (e.link == 0) return ElementHandleSlow(arraySlot, index);
  return (static_cast<MoxData>(e.generation) << kIndexBits) | e.link;
}
// Frees a top-level value and everything nested in it.
void FreeTopLevel(uint32_t slot);
// A deep copy, top-level and owned by `owner`; 0 when memory runs out.
MoxData CopyTree(const Cell& value, TaskId owner);
// Stores the top-level value in `slot` as element `index` of the array,
// which takes it over: the handle stays good and names the element. False
// (nothing changed) when memory runs out.
bool AdoptElement(uint32_t arraySlot, int32_t index, uint32_t slot);
// Makes every element of the top-level array a top-level value of its owner
// and frees the array itself.
void DetachElements(uint32_t arraySlot);
// The task that owns a value: its own at top level, else its top array's.
TaskId OwnerOf(uint32_t slot);

}  // namespace host::values
