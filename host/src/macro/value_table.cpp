// The slot table: fixed chunks of cells reached through one static array of
// chunk pointers, a first-in first-out free queue with its reserve, the
// per-task counts of top-level values and their release at task end.
#include "value_table.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <new>

#include "../memory/task_indexed.h"
#include "../memory/task_link.h"

namespace host::values {

namespace {

struct TaskValues {
  size_t topLevel = 0;
};

// The free queue and the task counts; the slots are in table:: (value_table.h).
struct Table {
  uint32_t freeHead = 0;  // oldest free slot
  uint32_t freeTail = 0;  // newest free slot
  uint32_t freeCount = 0;
  TaskIndexed<TaskValues> tasks;
};

std::atomic<size_t> g_misuses{0};
std::atomic<bool> g_hookRegistered{false};

// Made when the library loads, never destroyed: task threads may outlive
// exit. A plain pointer, so the hot paths pay no guard of a local static.
Table* const g_table = new Table();

inline Table& T() { return *g_table; }

uint32_t PopFree() {
  Table& t = T();
  const uint32_t index = t.freeHead;
  t.freeHead = Slot(index).u.nextFree;
  if (t.freeHead == 0) t.freeTail = 0;
  --t.freeCount;
  return index;
}

}  // namespace

uint32_t NewSlot() {
  Table& t = T();
  uint32_t index;
  if (t.freeCount > kFreeReserve) {
    index = PopFree();
  } else if (table::highWater <= kIndexMask) {
    index = table::highWater;
    Cell*& chunk = table::chunks[index >> kChunkBits];
    if (chunk == nullptr) {
      chunk = new (std::nothrow) Cell[kChunkSize]();
      if (chunk == nullptr) return t.freeCount > 0 ? PopFree() : 0;
    }
    ++table::highWater;
  } else if (t.freeCount > 0) {
    index = PopFree();  // the table is full: the reserve goes too
  } else {
    return 0;
  }
  Cell& s = Slot(index);
  s.kind = Kind::kFree;
  s.bits = 0;
  s.link = 0;
  s.u.raw = 0;
  return index;
}

void ReleaseSlot(uint32_t index) {
  Table& t = T();
  Cell& s = Slot(index);
  s.kind = Kind::kFree;
  s.bits = 0;
  ++s.generation;
  s.u.nextFree = 0;
  if (t.freeTail != 0) Slot(t.freeTail).u.nextFree = index;
  else t.freeHead = index;
  t.freeTail = index;
  ++t.freeCount;
}

uint32_t NewTopLevel(Kind kind, TaskId owner) {
  EnsureTaskEndHook();
  const uint32_t index = NewSlot();
  if (index == 0) return 0;
  Cell& s = Slot(index);
  s.kind = kind;
  s.link = static_cast<uint32_t>(owner);
  CountTopLevel(owner, +1);
  ++table::live;
  return index;
}

void CountTopLevel(TaskId owner, int delta) {
  TaskValues& tv = T().tasks.For(owner);
  tv.topLevel += static_cast<size_t>(static_cast<ptrdiff_t>(delta));
}

size_t LiveValues() { return table::live; }

size_t LiveTopLevelValues(TaskId task) {
  const TaskValues* tv = T().tasks.Find(task);
  return tv ? tv->topLevel : 0;
}

void ReleaseTask(TaskId task) {
  std::lock_guard<SpinLock> guard(ValuesLock());
  if (LiveTopLevelValues(task) == 0) return;
  const auto owner = static_cast<uint32_t>(task);
  for (uint32_t index = 1; index < table::highWater; ++index) {
    const Cell& s = Slot(index);
    if (s.kind != Kind::kFree && s.kind != Kind::kRef && (s.bits & kElement) == 0 && s.link == owner)
      FreeTopLevel(index);
  }
}

void EnsureTaskEndHook() { RegisterTaskEndHookOnce(g_hookRegistered, &ReleaseTask); }

void NoteMisuse(const char* call, MoxData handle) {
  g_misuses.fetch_add(1, std::memory_order_relaxed);
  std::fprintf(stderr, "%s: value %u refused\n", call, static_cast<unsigned>(handle));
}

size_t Misuses() { return g_misuses.load(std::memory_order_relaxed); }

}  // namespace host::values
