// Arrays and the trees they make: element storage and growth, element
// handles made on request, take-over of written values, deep copy and free.
// Trees are walked without recursion (a free keeps its pending arrays in
// their own slots' link fields), so deep nesting cannot exhaust the stack.
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

#include "small_blocks.h"
#include "value_table.h"

namespace host::values {
namespace {

// Keeps an array's elements as cells in one block hung on the array's table slot. A plain value
// lies in its cell; a nested array has its own slot, linked from the cell and linking back to its
// parent. A plain element gets a slot once a handle to it is asked for or a written value is
// adopted. Copy and free walk the tree with a list of arrays still to visit, and changes of
// ownership must keep CountLive and CountTopLevel in step.
constexpr uint32_t kFirstCapacity = 4;

// SmallFree and SmallResize are given sizes computed here, so pass the block's capacity, not its
// size, which may be smaller.
size_t BlockBytes(uint32_t capacity) {
  return sizeof(ArrayBlock) + size_t{capacity} * sizeof(Cell);
}

ArrayBlock* NewBlock(uint32_t count) {
  auto* b = static_cast<ArrayBlock*>(SmallAlloc(BlockBytes(count)));
  if (b == nullptr) return nullptr;
  b->size = b->capacity = count;
  b->spare = 0;
  return b;
}

// Frees the elements below the array in `root` and the root's slot; counts
// the elements freed (the root itself is the caller's to count). Arrays
// still to visit are chained through their slots' link fields.
void FreeArrays(uint32_t root) {
  ptrdiff_t freed = 0;
  uint32_t pending = 0;
  uint32_t current = root;
  for (;;) {
    if (ArrayBlock* b = Slot(current).u.array) {
      for (Cell *e = b->cells(), *end = e + b->size; e != end; ++e) {
        if (e->kind == Kind::kFree) continue;
        ++freed;
        if (e->kind == Kind::kArray) {
          // The link to the parent is no longer needed, so it carries the chain, ending in 0. For
          // [1, [2, 3]] the outer pass counts 2 and chains the inner array, the inner pass counts
          // 2 more, and CountLive gets -4.
          Slot(e->link).link = pending;
          pending = e->link;
          continue;
        }
        FreeContents(*e);
        if (e->link != 0) ReleaseSlot(e->link);
      }
      SmallFree(b, BlockBytes(b->capacity));
    }
    ReleaseSlot(current);
    if (pending == 0) break;
    current = pending;
    pending = Slot(current).link;
  }
  CountLive(-freed);
}

// Frees an element cell's value and leaves the cell null.
void FreeElement(Cell& e) {
  if (e.kind == Kind::kFree) return;
  if (e.kind == Kind::kArray) {
    FreeArrays(e.link);
  } else {
    FreeContents(e);
    if (e.link != 0) ReleaseSlot(e.link);
  }
  // FreeArrays counted only what lay below a nested array; this counts the element itself.
  CountLive(-1);
  e = Cell{};
}

}  // namespace

MoxData MakeArrayLocked(TaskId owner, int32_t count) {
  if (count < 0) count = 0;
  if (count > kMaxArrayLength) return 0;
  const uint32_t slot = NewTopLevel(Kind::kArray, owner);
  if (slot == 0) return 0;
  if (count > 0) {
    ArrayBlock* b = NewBlock(static_cast<uint32_t>(count));
    if (b == nullptr) {
      FreeTopLevel(slot);
      return 0;
    }
    std::memset(static_cast<void*>(b->cells()), 0, size_t(count) * sizeof(Cell));
    Slot(slot).u.array = b;
  }
  return HandleOf(slot);
}

// Gives a null cell to write into: an existing element is freed first, an index past the end
// extends the array. The pointer holds only until the block is resized or freed.
Cell* PrepareElementSlow(uint32_t arraySlot, int32_t index) {
  Cell& a = Slot(arraySlot);
  ArrayBlock* b = a.u.array;
  const auto at = static_cast<uint32_t>(index);
  if (b != nullptr && at < b->size) {
    FreeElement(b->cells()[at]);
    return &b->cells()[at];
  }
  const uint32_t size = b != nullptr ? b->size : 0;
  if (b == nullptr || at >= b->capacity) {
    // Doubling keeps repeated appends cheap, and a far index takes just what it needs: index 0
    // without a block gives 4; with capacity 8, index 8 gives 16 and index 20 gives 21.
    uint32_t capacity = b != nullptr ? b->capacity * 2 : kFirstCapacity;
    if (capacity < at + 1) capacity = at + 1;
    if (capacity > uint32_t(kMaxArrayLength)) capacity = kMaxArrayLength;
    auto* grown = static_cast<ArrayBlock*>(
        SmallResize(b, b != nullptr ? BlockBytes(b->capacity) : 0, BlockBytes(capacity)));
    if (grown == nullptr) return nullptr;
    grown->size = size;
    grown->capacity = capacity;
    grown->spare = 0;
    a.u.array = b = grown;
  }
  // Clears skipped cells too, so a gap reads as nulls: size 3 and index 6 clear cells 3 to 6.
  std::memset(static_cast<void*>(b->cells() + size), 0, size_t{at + 1 - size} * sizeof(Cell));
  b->size = at + 1;
  return &b->cells()[at];
}

void ClearElement(uint32_t arraySlot, uint32_t index) {
  ArrayBlock* b = Slot(arraySlot).u.array;
  if (b != nullptr && index < b->size) FreeElement(b->cells()[index]);
}

void TruncateElements(uint32_t arraySlot, uint32_t keep) {
  ArrayBlock* b = Slot(arraySlot).u.array;
  if (b == nullptr || keep >= b->size) return;
  for (uint32_t j = keep; j < b->size; ++j) FreeElement(b->cells()[j]);
  b->size = keep;
}

// The array must have a block and the index must lie below its size. A nested array already has
// its slot in link; a plain element gets a kRef slot on the first request, and later ones reuse
// it.
MoxData ElementHandleSlow(uint32_t arraySlot, uint32_t index) {
  Cell& e = Slot(arraySlot).u.array->cells()[index];
  if (e.link == 0) {
    const uint32_t ref = NewSlot();
    if (ref == 0) return 0;
    Cell& s = Slot(ref);
    s.kind = Kind::kRef;
    s.bits = kElement;
    s.link = arraySlot;
    // Array slot and index are stored instead of the cell's address, which a resize may change.
    s.u.ref = RefPos{arraySlot, index};
    e.link = ref;
    e.generation = s.generation;
  }
  return HandleOf(e.link);
}

// Takes a top-level slot only, since link is read as the owner, and reads it before the slot is
// released.
void FreeTopLevel(uint32_t slot) {
  Cell& s = Slot(slot);
  CountTopLevel(static_cast<TaskId>(s.link), -1);
  CountLive(-1);
  if (s.kind == Kind::kArray) {
    FreeArrays(slot);
  } else {
    FreeContents(s);
    ReleaseSlot(slot);
  }
}

MoxData CopyTree(const Cell& value, TaskId owner) {
  const uint32_t top = NewTopLevel(value.kind, owner);
  if (top == 0) return 0;
  if (value.kind != Kind::kArray) {
    if (!CopyContents(value, Slot(top))) {
      // The slot becomes a plain integer, so FreeTopLevel meets no half-made contents; the owner
      // stays in link for its count.
      Slot(top) = Cell{Kind::kInt, 0, Slot(top).generation, 0, static_cast<uint32_t>(owner), {}};
      FreeTopLevel(top);
      return 0;
    }
    return HandleOf(top);
  }
  // (source block, copy's slot) of the arrays whose elements are still to copy.
  std::vector<std::pair<const ArrayBlock*, uint32_t>> pending;
  bool ok = true;
  try {
    if (value.u.array != nullptr && value.u.array->size > 0)
      pending.emplace_back(value.u.array, top);
    while (ok && !pending.empty()) {
      const auto [from, to] = pending.back();
      pending.pop_back();
      ArrayBlock* b = NewBlock(from->size);
      if (b == nullptr) {
        ok = false;
        break;
      }
      // Hung on its slot before it is filled, so FreeTopLevel can reach it after a later failure.
      // The cells are zeroed first, so those not yet copied read as null to that walk.
      Slot(to).u.array = b;
      Cell* source = const_cast<ArrayBlock*>(from)->cells();
      Cell* cells = b->cells();
      std::memset(static_cast<void*>(cells), 0, size_t{from->size} * sizeof(Cell));
      for (uint32_t j = 0; j < from->size && ok; ++j) {
        const Cell& e = source[j];
        if (e.kind == Kind::kFree) continue;
        if (e.kind == Kind::kArray) {
          const uint32_t child = NewSlot();
          if (child == 0) {
            ok = false;
            break;
          }
          Slot(child) = Cell{Kind::kArray, kElement, Slot(child).generation, 0, to, {}};
          cells[j] = Cell{Kind::kArray, 0, Slot(child).generation, 0, child, {}};
          const ArrayBlock* inner = Slot(e.link).u.array;
          if (inner != nullptr && inner->size > 0) pending.emplace_back(inner, child);
        } else if (!CopyContents(e, cells[j])) {
          cells[j] = Cell{};
          ok = false;
          break;
        }
        CountLive(+1);
      }
    }
  } catch (const std::bad_alloc&) {
    ok = false;
  }
  if (ok && pending.empty()) return HandleOf(top);
  FreeTopLevel(top);
  return 0;
}

// Moves a top-level value into an element without copying its contents. The cell is prepared
// first: if that fails, the value is unchanged and still top-level.
bool AdoptElement(uint32_t arraySlot, int32_t index, uint32_t slot) {
  Cell* e = PrepareElement(arraySlot, index);
  if (e == nullptr) return false;
  Cell& v = Slot(slot);
  CountTopLevel(static_cast<TaskId>(v.link), -1);
  if (v.kind == Kind::kArray) {
    *e = Cell{Kind::kArray, 0, v.generation, 0, slot, {}};
    v.bits |= kElement;
    v.link = arraySlot;
  } else {
    *e = Cell{v.kind, v.bits, v.generation, 0, slot, v.u};
    // The value now lies in the cell, so its old slot turns into a reference to the element and
    // still leads to it.
    v.kind = Kind::kRef;
    v.bits = kElement;
    v.link = arraySlot;
    v.u.ref = RefPos{arraySlot, static_cast<uint32_t>(index)};
  }
  return true;
}

// The reverse of AdoptElement, for a top-level array: its elements become top-level values of the
// same owner, and the array is left empty.
void DetachElements(uint32_t arraySlot) {
  Cell& a = Slot(arraySlot);
  const uint32_t owner = a.link;
  ArrayBlock* b = a.u.array;
  if (b == nullptr) return;
  for (uint32_t j = 0; j < b->size; ++j) {
    Cell& e = b->cells()[j];
    if (e.kind == Kind::kFree) continue;
    if (e.kind == Kind::kArray) {
      Slot(e.link).bits &= static_cast<uint8_t>(~kElement);
      Slot(e.link).link = owner;
    } else {
      const uint32_t s = e.link != 0 ? e.link : NewSlot();
      if (s == 0) {  // the table is full: the value goes
        FreeContents(e);
        CountLive(-1);
        continue;
      }
      Cell& slot = Slot(s);
      slot = Cell{e.kind, e.bits, slot.generation, 0, owner, e.u};
    }
    CountTopLevel(static_cast<TaskId>(owner), +1);
  }
  SmallFree(b, BlockBytes(b->capacity));
  a.u.array = nullptr;
}

// Climbs until a slot without kElement, whose link is the task and not a parent. A reference into
// an inner array passes the inner slot, then the outer one.
TaskId OwnerOf(uint32_t slot) {
  const Cell* s = &Slot(slot);
  while ((s->bits & kElement) != 0) s = &Slot(s->link);
  return static_cast<TaskId>(s->link);
}

}  // namespace host::values
