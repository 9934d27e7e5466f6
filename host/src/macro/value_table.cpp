// The slot table: fixed chunks of cells reached through one static array of
// chunk pointers; freed slots wait in a first-in first-out quarantine of
// kFreeReserve slots and then join the free map, which new values take from
// in address order from where the last one was taken, so a slot comes back
// only after that many other frees and values made together lie together.
// The per-task counts of top-level values and their release at task end.
#include "value_table.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <new>

#include "../memory/task_indexed.h"
#include "../taskcore/task_link.h"
#include "slot_free_map.h"

namespace host::values {

namespace {

struct TaskValues {
  size_t topLevel = 0;
};

// The free slots and the task counts; the slots are in table:: (value_table.h).
// The free slots are kept apart from the slots, so that taking one reads no
// cold slot: the quarantine is a ring, the slots out of it a bitmap.
struct Table {
  uint32_t quarantine[kFreeReserve] = {};
  uint32_t quarantineHead = 0;  // ring position of the oldest freed slot
  uint32_t quarantineCount = 0;
  SlotFreeMap free;
  uint32_t cursor = 0;  // where the next slot is looked for
  TaskIndexed<TaskValues> tasks;
};

std::atomic<size_t> g_misuses{0};
std::atomic<bool> g_hookRegistered{false};

// Made when the library loads, never destroyed: task threads may outlive
// exit. A plain pointer, so the hot paths pay no guard of a local static.
Table* const g_table = new Table();

inline Table& T() { return *g_table; }

// The oldest slot of the quarantine.
uint32_t Unquarantine() {
  Table& t = T();
  const uint32_t index = t.quarantine[t.quarantineHead];
  t.quarantineHead = (t.quarantineHead + 1) % kFreeReserve;
  --t.quarantineCount;
  return index;
}

}  // namespace

uint32_t NewSlot() {
  Table& t = T();
  uint32_t index;
  if (!t.free.Empty()) {
    index = static_cast<uint32_t>(t.free.TakeFrom(t.cursor));
    t.cursor = index + 1;
  } else if (table::highWater <= kIndexMask) {
    index = table::highWater;
    Cell*& chunk = table::chunks[index >> kChunkBits];
    if (chunk == nullptr) {
      Cell* fresh = new (std::nothrow) Cell[kChunkSize]();
      if (fresh == nullptr || !t.free.Grow(uint64_t{(index >> kChunkBits) + 1} << kChunkBits)) {
        delete[] fresh;
        return t.quarantineCount > 0 ? Unquarantine() : 0;
      }
      chunk = fresh;
    }
    ++table::highWater;
  } else if (t.quarantineCount > 0) {
    index = Unquarantine();  // the table is full: the quarantine goes too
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
  s.u.raw = 0;
  if (t.quarantineCount == kFreeReserve) t.free.Add(Unquarantine());
  t.quarantine[(t.quarantineHead + t.quarantineCount) % kFreeReserve] = index;
  ++t.quarantineCount;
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
    if (s.kind != Kind::kFree && s.kind != Kind::kRef && (s.bits & kElement) == 0 &&
        s.link == owner)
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
