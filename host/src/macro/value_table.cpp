// The value table: slot storage, handles, making, deep copy and free of value
// trees, and release of a task's values at its end. Trees are walked with an
// explicit stack so that deep nesting cannot exhaust the thread's stack.
#include "value_table.h"

#include <cstdio>
#include <memory>
#include <mutex>
#include <new>
#include <utility>

#include "../memory/task_indexed.h"
#include "../memory/task_link.h"

namespace host::values {

namespace {

constexpr uint32_t kChunkBits = 12;
constexpr uint32_t kChunkSize = 1u << kChunkBits;
constexpr size_t kKeptCapacity = 64;

struct TaskValues {
  size_t topLevel = 0;
};

struct Table {
  std::vector<std::unique_ptr<Value[]>> chunks;
  uint32_t highWater = 1;  // lowest index never handed out
  uint32_t freeHead = 0;
  size_t live = 0;
  TaskIndexed<TaskValues> tasks;
};

SpinLock g_lock;
std::atomic<size_t> g_misuses{0};
std::atomic<bool> g_hookRegistered{false};

// Made when the library loads, never destroyed: task threads may outlive
// exit. A plain pointer, so the hot paths pay no guard of a local static.
Table* const g_table = new Table();

inline Table& T() { return *g_table; }

inline Value& Slot(uint32_t index) {
  return T().chunks[index >> kChunkBits][index & (kChunkSize - 1)];
}

MoxData HandleOf(uint32_t index, const Value& v) {
  return (static_cast<MoxData>(v.generation) << kIndexBits) | index;
}

void CountTopLevel(TaskId owner, int delta) {
  TaskValues& tv = T().tasks.For(owner);
  tv.topLevel += static_cast<size_t>(static_cast<ptrdiff_t>(delta));
}

// A fresh slot of the kind; contained in `parent` when it is not 0.
Value* MakeSlot(Kind kind, TaskId owner, uint32_t parent, MoxData* handle) {
  Table& t = T();
  uint32_t index;
  if (t.freeHead != 0) {
    index = t.freeHead;
    t.freeHead = Slot(index).nextFree;
  } else {
    if (t.highWater > kIndexMask) {
      *handle = 0;
      return nullptr;
    }
    index = t.highWater;
    if ((index >> kChunkBits) >= t.chunks.size()) {
      try {
        t.chunks.push_back(std::make_unique<Value[]>(kChunkSize));
      } catch (const std::bad_alloc&) {
        *handle = 0;
        return nullptr;
      }
    }
    ++t.highWater;
  }
  Value& v = Slot(index);
  v.kind = kind;
  v.special = Special::kNone;
  v.textCached = false;
  v.owner = owner;
  v.parent = parent;
  v.i = 0;
  v.f = 0.0;
  ++t.live;
  if (parent == 0) CountTopLevel(owner, +1);
  *handle = HandleOf(index, v);
  return &v;
}

void ReleaseSlot(uint32_t index) {
  Table& t = T();
  Value& v = Slot(index);
  if (v.parent == 0) CountTopLevel(v.owner, -1);
  v.kind = Kind::kFree;
  v.generation = v.generation == (1u << (32 - kIndexBits)) - 1 ? 1 : v.generation + 1;
  // Small buffers stay with the slot for its next value; big ones go.
  if (v.bytes.capacity() > kKeptCapacity) std::string().swap(v.bytes);
  else v.bytes.clear();
  if (v.elements.capacity() > kKeptCapacity) std::vector<MoxData>().swap(v.elements);
  else v.elements.clear();
  if (!v.wide.empty()) std::vector<uint16_t>().swap(v.wide);
  v.nextFree = t.freeHead;
  t.freeHead = index;
  --t.live;
}

void CopyScalar(const Value& from, Value& to) {
  to.special = from.special;
  to.i = from.i;
  to.f = from.f;
  if (from.kind == Kind::kString || from.kind == Kind::kBinary) to.bytes = from.bytes;
}

}  // namespace

SpinLock& ValuesLock() { return g_lock; }

Value* Find(MoxData handle) {
  uint32_t index = IndexOf(handle);
  if (index == 0 || index >= T().highWater) return nullptr;
  Value& v = Slot(index);
  if (v.kind == Kind::kFree || v.generation != (handle >> kIndexBits)) return nullptr;
  return &v;
}

Value* Make(Kind kind, TaskId owner, MoxData* handle) {
  EnsureTaskEndHook();
  return MakeSlot(kind, owner, 0, handle);
}

Value* MakeElement(Kind kind, MoxData array, int32_t index, MoxData* handle) {
  Value* a = Find(array);
  if (!a || a->kind != Kind::kArray || index < 0 || index >= kMaxArrayLength) return nullptr;
  if (static_cast<size_t>(index) >= a->elements.size()) {
    try {
      a->elements.resize(static_cast<size_t>(index) + 1, 0);
    } catch (const std::bad_alloc&) {
      return nullptr;
    }
  }
  return MakeSlot(kind, a->owner, IndexOf(array), handle);
}

void PlaceElement(MoxData array, int32_t index, MoxData element) {
  MoxData& slot = Find(array)->elements[static_cast<size_t>(index)];
  if (slot != 0) FreeTree(slot);
  slot = element;
}

MoxData MakeArrayLocked(TaskId owner, int32_t count) {
  if (count < 0) count = 0;
  if (count > kMaxArrayLength) return 0;
  MoxData h;
  Value* v = Make(Kind::kArray, owner, &h);
  if (!v) return 0;
  try {
    v->elements.assign(static_cast<size_t>(count), 0);
  } catch (const std::bad_alloc&) {
    FreeTree(h);
    return 0;
  }
  return h;
}

Value& At(uint32_t index) { return Slot(index); }

void DetachElements(MoxData array) {
  Value* a = Find(array);
  if (!a || a->kind != Kind::kArray) return;
  for (MoxData e : a->elements) {
    Value* v = Find(e);
    if (!v) continue;
    v->parent = 0;
    v->owner = a->owner;
    CountTopLevel(v->owner, +1);
  }
  std::vector<MoxData>().swap(a->elements);
}

void FreeTree(MoxData handle) {
  Value* root = Find(handle);
  if (!root) return;
  if (root->elements.empty()) {  // scalars and empty arrays: no walk
    ReleaseSlot(IndexOf(handle));
    return;
  }
  // A short array of scalars (a cell description, a reference) needs no
  // pending list; the slots go back in the walk's order all the same.
  if (root->elements.size() <= 32) {
    uint32_t kids[32];
    size_t n = 0;
    bool flat = true;
    for (MoxData e : root->elements) {
      if (e == 0) continue;
      if (!Slot(IndexOf(e)).elements.empty()) {
        flat = false;
        break;
      }
      kids[n++] = IndexOf(e);
    }
    if (flat) {
      ReleaseSlot(IndexOf(handle));
      while (n > 0) ReleaseSlot(kids[--n]);
      return;
    }
  }
  std::vector<uint32_t> pending{IndexOf(handle)};
  while (!pending.empty()) {
    uint32_t index = pending.back();
    pending.pop_back();
    for (MoxData e : Slot(index).elements)
      if (e != 0) pending.push_back(IndexOf(e));
    ReleaseSlot(index);
  }
}

MoxData CopyTree(MoxData handle, TaskId owner) {
  const Value* root = Find(handle);
  if (!root) return 0;
  MoxData copy;
  Value* top = MakeSlot(root->kind, owner, 0, &copy);
  if (!top) return 0;
  // Pairs of (source, copy) arrays whose elements are still to be copied.
  std::vector<std::pair<MoxData, MoxData>> pending;
  try {
    CopyScalar(*root, *top);
    if (root->kind == Kind::kArray) pending.emplace_back(handle, copy);
    while (!pending.empty()) {
      auto [src, dst] = pending.back();
      pending.pop_back();
      const std::vector<MoxData>& from = Find(src)->elements;
      Find(dst)->elements.assign(from.size(), 0);
      for (size_t j = 0; j < from.size(); ++j) {
        const Value* e = Find(from[j]);
        if (!e) continue;
        MoxData child;
        Value* c = MakeSlot(e->kind, owner, IndexOf(dst), &child);
        if (!c) throw std::bad_alloc();
        CopyScalar(*e, *c);
        Find(dst)->elements[j] = child;
        if (e->kind == Kind::kArray) pending.emplace_back(from[j], child);
      }
    }
  } catch (const std::bad_alloc&) {
    FreeTree(copy);
    return 0;
  }
  return copy;
}

bool StoreElement(MoxData array, int32_t index, MoxData element) {
  Value* a = Find(array);
  Value* e = Find(element);
  if (!a || a->kind != Kind::kArray || !e || index < 0 || index >= kMaxArrayLength) return false;
  std::vector<MoxData>& elements = a->elements;
  if (static_cast<size_t>(index) >= elements.size()) {
    try {
      elements.resize(static_cast<size_t>(index) + 1, 0);
    } catch (const std::bad_alloc&) {
      return false;
    }
  }
  MoxData old = elements[static_cast<size_t>(index)];
  if (old != 0) FreeTree(old);
  elements[static_cast<size_t>(index)] = element;
  if (e->parent == 0) CountTopLevel(e->owner, -1);
  e->parent = IndexOf(array);
  e->owner = a->owner;
  return true;
}

size_t LiveValues() { return T().live; }

size_t LiveTopLevelValues(TaskId task) {
  const TaskValues* tv = T().tasks.Find(task);
  return tv ? tv->topLevel : 0;
}

void ReleaseTask(TaskId task) {
  std::lock_guard<SpinLock> guard(g_lock);
  if (LiveTopLevelValues(task) == 0) return;
  Table& t = T();
  for (uint32_t index = 1; index < t.highWater; ++index) {
    Value& v = Slot(index);
    if (v.kind != Kind::kFree && v.parent == 0 && v.owner == task) FreeTree(HandleOf(index, v));
  }
}

void EnsureTaskEndHook() { RegisterTaskEndHookOnce(g_hookRegistered, &ReleaseTask); }

void NoteMisuse(const char* call, MoxData handle) {
  g_misuses.fetch_add(1, std::memory_order_relaxed);
  std::fprintf(stderr, "%s: value %u refused\n", call, static_cast<unsigned>(handle));
}

size_t Misuses() { return g_misuses.load(std::memory_order_relaxed); }

}  // namespace host::values
