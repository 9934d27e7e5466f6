// The four interning pools of cell attributes: hashing, interning, and the
// making and tossing of the pools with their default records.
//
// A pool's nodes come from a host pool of the owner task; its chain heads,
// index array and (for fonts) loaded-font slots are task blocks. Index arrays
// grow by doubling but only `count` entries are meaningful.
#include "model/attr_pool.h"

#include <cstring>
#include <type_traits>

#include "model/fault_hook.h"
#include "model/java_client/java_pool_sizes.h"
#include "model/ss_context.h"

namespace gridwork {
namespace {

// Indexes are 16-bit and the renumbering table keeps 16 bits per number.
constexpr int32_t kMaxPoolRecords = 0x10000;

template <typename Rec>
void MakePool(SSContext* ctx, SSInternPool<Rec>& p) {
  p.hash = static_cast<SSPoolNode<Rec>**>(
      TaskCalloc(OwnerTask(ctx), kAttrHashSize, sizeof(SSPoolNode<Rec>*)));
  p.pool = WqPoolCreate(OwnerTask(ctx), kAttrNodesPerChunk, sizeof(SSPoolNode<Rec>));
  p.count = 0;
  p.capacity = 0;
  p.index = nullptr;
}

template <typename Rec>
void TossPool(SSContext* ctx, SSInternPool<Rec>& p) {
  if (p.pool != nullptr) WqPoolDestroy(p.pool);
  TaskFree(OwnerTask(ctx), p.index);
  TaskFree(OwnerTask(ctx), p.hash);
  p = SSInternPool<Rec>{};
}

// Grows the index array (and for fonts the slots) so that entry `count - 1`
// exists. Doubling keeps interning at a constant cost.
template <typename Rec>
void GrowIndex(SSContext* ctx, SSInternPool<Rec>& p, SSFontSlot** slots) {
  if (p.count <= p.capacity) return;
  int32_t capacity = p.capacity == 0 ? 16 : p.capacity * 2;
  while (capacity < p.count) capacity *= 2;
  p.index = static_cast<Rec**>(TaskRealloc(OwnerTask(ctx), p.index, capacity * sizeof(Rec*)));
  if (slots != nullptr) {
    *slots = static_cast<SSFontSlot*>(
        TaskRealloc(OwnerTask(ctx), *slots, capacity * sizeof(SSFontSlot)));
    // New slots hold no font yet.
    if (*slots != nullptr)
      std::memset(*slots + p.capacity, 0,
                  static_cast<size_t>(capacity - p.capacity) * sizeof(SSFontSlot));
  }
  p.capacity = capacity;
}

// Step 1 of interning: the index of an equal record on its chain, or -1.
template <typename Rec>
int32_t Find(SSContext* ctx, const SSInternPool<Rec>& p, int h, const Rec* rec) {
  for (const SSPoolNode<Rec>* n = p.hash[h]; n != nullptr; n = n->next) {
    if (SameBufQuick(ctx, &n->record, rec, sizeof(Rec))) return n->index;
  }
  return -1;
}

// Step 2: a new node at the head of chain h holding a copy of the record.
// `slots` (fonts only) grows with the index array and the new slot is zeroed.
template <typename Rec>
SSPoolNode<Rec>* Add(SSContext* ctx, SSInternPool<Rec>& p, int h, const Rec* rec,
                     SSFontSlot** slots) {
  auto* n = static_cast<SSPoolNode<Rec>*>(WqPoolAllocate(p.pool));
  n->next = p.hash[h];
  p.hash[h] = n;
  std::memcpy(&n->record, rec, sizeof(Rec));
  n->index = p.count;
  ++p.count;
  GrowIndex(ctx, p, slots);
  p.index[n->index] = &n->record;
  if (slots != nullptr) (*slots)[n->index] = SSFontSlot{};
  return n;
}

// The chain is chosen by the bytes given; `onAdd` may then adjust the copy
// stored in a new node.
template <typename Rec>
uint16_t Intern(SSContext* ctx, SSInternPool<Rec>& p, const Rec* rec, SSFontSlot** slots = nullptr,
                std::type_identity_t<void (*)(Rec&)> onAdd = nullptr) {
  const int h = SSHashBuf(rec, sizeof(Rec));
  const int32_t found = Find(ctx, p, h, rec);
  if (found >= 0) return static_cast<uint16_t>(found);
  if (p.count >= kMaxPoolRecords) {
    // A wrapped index would name another record: keep the default instead.
    SS_FAULT(ctx);
    return 0;
  }
  SSPoolNode<Rec>* n = Add(ctx, p, h, rec, slots);
  if (onAdd != nullptr) onAdd(n->record);
  return static_cast<uint16_t>(n->index);
}

}  // namespace

int SSHashBuf(const void* bytes, int n) {
  const auto* b = static_cast<const uint8_t*>(bytes);
  int h = 0;
  for (int i = 0; i < n; ++i) {
    h = 2 * h + b[i];
    while (h >= kAttrHashSize) h -= kAttrHashSize;
  }
  return h;
}

int SameBufQuick(SSContext* ctx, const void* a, const void* b, int n) {
  if (n % 4 != 0) {
    SS_FAULT(ctx);
    return 0;
  }
  const auto* x = static_cast<const uint8_t*>(a);
  const auto* y = static_cast<const uint8_t*>(b);
  for (int i = 0; i < n; i += 4) {
    uint32_t wx;
    uint32_t wy;
    std::memcpy(&wx, x + i, 4);
    std::memcpy(&wy, y + i, 4);
    if (wx != wy) return 0;
  }
  return 1;
}

// The stored copy always inherits from the sheet default.
uint16_t SSAttrDex(SSContext* ctx, const SSCellAttr* record) {
  return Intern(ctx, ctx->attrPools.attrs, record, nullptr,
                [](SSCellAttr& r) { r.inheritDex = 1; });
}

uint16_t SSBorderDex(SSContext* ctx, const SSBorderRec* record) {
  return Intern(ctx, ctx->attrPools.borders, record);
}

uint16_t SSStyleDex(SSContext* ctx, const SSStyleRec* record) {
  return Intern(ctx, ctx->attrPools.styles, record);
}

uint16_t SSFontDex(SSContext* ctx, const SSFontRec* record) {
  SSAttrPools& pools = ctx->attrPools;
  return Intern(ctx, pools.fonts, record, &pools.fontSlots);
}

void InitAttrPool(SSContext* ctx) {
  SSAttrPools& pools = ctx->attrPools;
  MakePool(ctx, pools.attrs);

  const SSCellAttr defaults{0, 0, 0, 1, 0};
  ctx->defAttrDex = SSAttrDex(ctx, &defaults);
  const SSCellAttr sheetDefault{0, 0, 0, 0, attrbit::kSheetDefault};
  SSAttrDex(ctx, &sheetDefault);
  pools.attrs.index[0]->inheritDex = 1;

  MakePool(ctx, pools.borders);
  const SSBorderRec noBorders{};
  SSBorderDex(ctx, &noBorders);
  MakePool(ctx, pools.fonts);
  const SSFontRec noFont{0};
  SSFontDex(ctx, &noFont);
  MakePool(ctx, pools.styles);
  const SSStyleRec noStyle{};
  SSStyleDex(ctx, &noStyle);
}

void TossAttrPool(SSContext* ctx) {
  SSAttrPools& pools = ctx->attrPools;
  TossPool(ctx, pools.attrs);
  TossPool(ctx, pools.borders);
  TossPool(ctx, pools.fonts);
  TossPool(ctx, pools.styles);
  TaskFree(OwnerTask(ctx), pools.fontSlots);
  pools.fontSlots = nullptr;
  TaskFree(OwnerTask(ctx), pools.renumber);
  pools.renumber = nullptr;
  pools.renumberCount = 0;
  JavaResetPoolSizes(ctx);
}

}  // namespace gridwork
