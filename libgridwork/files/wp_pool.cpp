// The attribute pool and the beads of the word-processor export. Records
// and beads are task blocks of the exporting context's owner, zero-filled,
// so the bytes a comparison reads are always defined.
#include <cstring>
#include <initializer_list>

#include "files/wp_export.h"
#include "host/memory.h"
#include "host/texts.h"
#include "model/ss_context.h"
#include "siblings/sibling_stubs.h"

namespace gridwork {

// Keeps one shared copy of each distinct attribute record and builds the beads that refer to such
// records. A record is created or copied unpooled, then handed to SSAddWpPooledAttrs, which either
// stores it or frees it and returns an equal one, so callers must go on with the returned pointer.
// The pool array and its two counters are shared by the whole module, and SSInitWpPooledAttrs
// empties them before it stores the default records. Beads are allocated by class and collected in
// an array that ends with a null slot.
alignas(8) uint8_t WPGLOBAL[kWpGlobalSize] = {};
void** pooledAttrs = nullptr;
int32_t numPooledAttrs = 0;
// Slots allocated in pooledAttrs; numPooledAttrs counts those in use and does not exceed it.
int32_t pooledAttrsSize = 0;

namespace {

constexpr int32_t kPoolStep = 25;

// The first word holds the kind together with flags such as the pooled bit, so it is masked before
// any comparison of kinds.
uint32_t KindOf(const void* record) {
  return *static_cast<const uint32_t*>(record) & wpattr::kKindMask;
}

size_t AllocatedSize(int kind) {
  switch (kind) {
    case wpattr::kChar:
    case wpattr::kBoldChar:
      return sizeof(WpCharAttrs);
    case wpattr::kPara:
      return sizeof(WpParaAttrs);
    case wpattr::kStyle:
      return sizeof(WpStyleAttrs);
    case wpattr::kCell:
      return sizeof(WpCellAttrs);
    default:
      return 0;
  }
}

// Entries past the one slot a record is made with are never read: a count
// only the word processor could have set stays inside the block.
int32_t Entries(int16_t count) { return count < 0 ? 0 : count > 1 ? 1 : count; }

int16_t EntryCount(const void* record) {
  switch (KindOf(record)) {
    case wpattr::kPara:
      return static_cast<const WpParaAttrs*>(record)->entryCount;
    case wpattr::kStyle:
      return static_cast<const WpStyleAttrs*>(record)->entryCount;
    default:
      return 0;
  }
}

uint32_t NormalStyle() { return WPEXPORT_WpStyleName(WPGLOBAL, XLT2("WP Style name", "Normal")); }

}  // namespace

// Bytes that carry meaning, as opposed to the allocated size. A paragraph record with entryCount 3
// is cut to one entry, giving the offset of entries plus 16; with count 0 the entry slot is left
// out altogether.
size_t ssWpAttrsComparedSize(const void* record) {
  const int kind = static_cast<int>(KindOf(record));
  const int32_t n = Entries(EntryCount(record));
  switch (kind) {
    case wpattr::kPara:
      return offsetof(WpParaAttrs, entries) + 16 * static_cast<size_t>(n);
    case wpattr::kStyle:
      return offsetof(WpStyleAttrs, entries) + 16 * static_cast<size_t>(n);
    default:
      return AllocatedSize(kind);
  }
}

void* SSCreateWpPooledAttrs(SSContext* ctx, int kind) {
  const size_t size = AllocatedSize(kind);
  if (size == 0) return nullptr;
  void* record = TaskCalloc(OwnerTask(ctx), 1, size);
  if (!record) return nullptr;
  *static_cast<uint32_t*>(record) = static_cast<uint32_t>(kind);
  if (kind == wpattr::kPara) static_cast<WpParaAttrs*>(record)->style = NormalStyle();
  // Bold is set in the values and in the mask alike. The record keeps its own kind, so it never
  // merges with a plain character record.
  if (kind == wpattr::kBoldChar) {
    auto* chars = static_cast<WpCharAttrs*>(record);
    chars->values |= wpattr::kBold;
    chars->mask |= wpattr::kBold;
  }
  return record;
}

void* SSCopyWpPooledAttrs(SSContext* ctx, const void* record) {
  if (!record) return nullptr;
  const size_t size = AllocatedSize(static_cast<int>(KindOf(record)));
  if (size == 0) return nullptr;
  void* copy = TaskCalloc(OwnerTask(ctx), 1, size);
  if (!copy) return nullptr;
  // Only the meaningful bytes are copied; an unused entry slot stays zero from the allocation. The
  // pooled bit is then cleared, since otherwise SSAddWpPooledAttrs would return the copy without
  // storing it.
  std::memcpy(copy, record, ssWpAttrsComparedSize(record));
  *static_cast<uint32_t*>(copy) &= ~wpattr::kPooled;
  return copy;
}

void SSFreeWpPooledAttrs(SSContext* ctx, void* record) { TaskFree(OwnerTask(ctx), record); }

// Takes ownership of the record: after the call the passed pointer may already be freed, and only
// the result may be used. A record that is already pooled comes back unchanged.
void* SSAddWpPooledAttrs(SSContext* ctx, void* record) {
  if (!record) return nullptr;
  auto* word = static_cast<uint32_t*>(record);
  if ((*word & wpattr::kPooled) != 0) return record;
  *word |= wpattr::kPooled;
  const uint32_t kind = KindOf(record);
  const int16_t entries = EntryCount(record);
  const size_t size = ssWpAttrsComparedSize(record);
  for (int32_t i = 0; i < numPooledAttrs; ++i) {
    void* pooled = pooledAttrs[i];
    // Equal kinds and raw counts ensure that the size worked out for the new record also fits the
    // pooled one.
    if (KindOf(pooled) != kind || EntryCount(pooled) != entries) continue;
    // The comparison includes the first word, which is why the pooled bit was set beforehand:
    // without it a new record would never equal a stored one.
    if (std::memcmp(pooled, record, size) == 0) {
      SSFreeWpPooledAttrs(ctx, record);
      return pooled;
    }
  }
  if (numPooledAttrs == pooledAttrsSize) {
    const int32_t room = pooledAttrsSize + kPoolStep;
    auto* grown = static_cast<void**>(
        TaskRealloc(OwnerTask(ctx), pooledAttrs, sizeof(void*) * static_cast<size_t>(room)));
    if (!grown) {
      // Out of memory: a record outside the pool would belong to nobody.
      SSFreeWpPooledAttrs(ctx, record);
      return nullptr;
    }
    pooledAttrs = grown;
    pooledAttrsSize = room;
  }
  // Growing the array moves only the pointers, so record addresses handed out earlier stay valid.
  pooledAttrs[numPooledAttrs++] = record;
  return record;
}

// The kinds all differ, so none of these records merges with another; if every allocation succeeds
// they take slots 0 to 4 in the order listed.
void SSInitWpPooledAttrs(SSContext* ctx) {
  SSFreeWpPooledAttrsArray(ctx);
  for (int kind : {wpattr::kChar, wpattr::kPara, wpattr::kStyle, wpattr::kBoldChar, wpattr::kCell})
    SSAddWpPooledAttrs(ctx, SSCreateWpPooledAttrs(ctx, kind));
}

// Every pointer obtained from the pool is invalid after this. The counters go back to zero, so a
// repeated call finds no records to free.
void SSFreeWpPooledAttrsArray(SSContext* ctx) {
  for (int32_t i = 0; i < numPooledAttrs; ++i) SSFreeWpPooledAttrs(ctx, pooledAttrs[i]);
  TaskFree(OwnerTask(ctx), pooledAttrs);
  pooledAttrs = nullptr;
  numPooledAttrs = pooledAttrsSize = 0;
}

size_t SSedSizeFromClass(int beadClass) {
  // Classes this export never fills keep their 32-bit sizes, widened by the
  // two pointer-wide head fields where they have them.
  constexpr size_t kWide = 2 * (sizeof(uintptr_t) - sizeof(uint32_t));
  switch (beadClass) {
    case bead::kText:
      // The extra byte is the terminator; SSBeadAllocText adds the text length on top.
      return offsetof(WpTextBead, text) + 1;
    case bead::kParagraph:
    case bead::kDocStyle:
      return sizeof(WpBead);
    case bead::kObjectPlacement:
      return sizeof(WpPlacementBead);
    case bead::kObjectData:
      return offsetof(WpObjectBead, data) + 4;
    case 6:
    case 14:
    case 22:
    case 23:
    case 27:
    case 29:
    case 31:
    case 32:
    case 33:
    case 37:
      return 8;
    case 7:
    case 21:
      // These beads end before the second field, so their classes must not join the cases in
      // NewBead that store a record there.
      return offsetof(WpBead, second);
    case 8:
      // With 8-byte pointers kWide is 2 * (8 - 4) = 8, making this 64; with 4-byte pointers it
      // stays 56.
      return 56 + kWide;
    case 9:
      return 120 + kWide;
    case bead::kTableCell:
      return 68 + kWide;
    case bead::kTableRow:
      return sizeof(WpRowBead);
    case 26:
    case 28:
      return 40 + kWide;
    case 12:
      return 472 + kWide;
    case bead::kColour:
      return sizeof(WpColourBead);
    case 18:
      return 2076 + kWide;
    case 20:
      return 404 + kWide;
    case 30:
      return 44 + kWide;
    case bead::kDocStart:
      return sizeof(WpStartBead);
    default:
      return 2660 + kWide;
  }
}

namespace {

WpBead* NewBead(SSContext* ctx, int beadClass, size_t size) {
  auto* b = static_cast<WpBead*>(TaskCalloc(OwnerTask(ctx), 1, size));
  if (!b) return nullptr;
  b->classWord = static_cast<uint32_t>(beadClass);
  switch (beadClass) {
    case bead::kText:
    case bead::kParagraph:
    case bead::kDocStyle:
    case 9:
      // The bead class is passed on as the attribute kind, so the two numberings must agree for
      // these classes. If no record can be made the field is 0 and the bead is still returned.
      b->second = reinterpret_cast<uintptr_t>(SSCreateWpPooledAttrs(ctx, beadClass));
      break;
    case bead::kTableCell:
      b->first = reinterpret_cast<uintptr_t>(SSCreateWpPooledAttrs(ctx, wpattr::kCell));
      b->classWord |= bead::kCellClassBit;
      break;
    default:
      break;
  }
  return b;
}

}  // namespace

WpBead* SSBeadAlloc(SSContext* ctx, int beadClass) {
  return NewBead(ctx, beadClass, SSedSizeFromClass(beadClass));
}

WpBead* SSBeadAllocText(SSContext* ctx, const char* text) {
  const size_t length = std::strlen(text ? text : "");
  WpBead* b = NewBead(ctx, bead::kText, SSedSizeFromClass(bead::kText) + length);
  // The terminator comes from the zero-filled block: "abc" copies 3 bytes and the fourth is
  // already 0. Null text gives an empty bead.
  if (b && length) std::memcpy(reinterpret_cast<WpTextBead*>(b)->text, text, length);
  return b;
}

void SSFreeBeads(SSContext* ctx, void** beads, int32_t count) {
  if (!beads) return;
  // Slot 0 is left alone, and so is the array itself. Attribute records are not freed here; pooled
  // ones go with the pool.
  for (int32_t i = 1; i < count; ++i) {
    TaskFree(OwnerTask(ctx), beads[i]);
    beads[i] = nullptr;
  }
}

void ssAppendBead(SSContext* ctx, WpBeadArray* array, WpBead* b) {
  if (!b) return;
  // Room for the bead and the null slot after it.
  if (array->count + 1 >= array->room) {
    // From an empty array the room goes 0, 64, 128; the second step comes at count 63, as the null
    // slot needs a place too. The other choice applies only when count has run well ahead of room.
    const int32_t room = array->room + 64 > array->count + 2 ? array->room + 64 : array->count + 2;
    auto* grown = static_cast<void**>(
        TaskRealloc(OwnerTask(ctx), array->slots, sizeof(void*) * static_cast<size_t>(room)));
    if (!grown) {
      // The array owns the bead from the call on, so a failed growth frees it and leaves count
      // unchanged.
      TaskFree(OwnerTask(ctx), b);
      return;
    }
    std::memset(grown + array->room, 0, sizeof(void*) * static_cast<size_t>(room - array->room));
    array->slots = grown;
    array->room = room;
  }
  array->slots[array->count++] = b;
  array->slots[array->count] = nullptr;
}

}  // namespace gridwork
