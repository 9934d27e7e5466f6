// The host's data blocks (data_blocks.h), guarded by one mutex.
#include "data_blocks.h"

#include <cstring>
#include <map>
#include <mutex>

#include "../internal/task_hooks.h"
#include "host/testing/files_testing.h"

namespace host::files {
namespace {

// Keeps byte strings under positive ids in one map shared by the tasks, each block owned by a
// task. The functions that reach the map hold its mutex throughout and hand out copies, so no
// caller keeps a reference into it. A hook registered at static initialization erases a task's
// blocks when it ends.
struct Block {
  TaskId owner = 0;
  std::string bytes;
};

struct Blocks {
  std::mutex mu;
  std::map<int32_t, Block> byId;
  int32_t last = 0;
};

Blocks& B() {
  static auto* blocks = new Blocks();  // never destroyed: task ends run late
  return *blocks;
}

void ReleaseTask(TaskId task) {
  Blocks& b = B();
  std::lock_guard<std::mutex> guard(b.mu);
  // erase returns the next valid iterator; stepping on from the erased one would be undefined.
  for (auto it = b.byId.begin(); it != b.byId.end();)
    it = it->second.owner == task ? b.byId.erase(it) : std::next(it);
}

struct Registration {
  Registration() { host::RegisterTaskEndHook(&ReleaseTask); }
} gRegistration;

}  // namespace

int32_t NewDataBlock(TaskId owner) {
  Blocks& b = B();
  std::lock_guard<std::mutex> guard(b.mu);
  // After INT32_MAX the count restarts at 1, so an id is never 0 or negative, and ids still in use
  // are skipped.
  do b.last = b.last == INT32_MAX ? 1 : b.last + 1;
  while (b.byId.count(b.last) != 0);
  b.byId[b.last].owner = owner;
  return b.last;
}

std::optional<std::string> DataBlockBytes(int32_t id) {
  Blocks& b = B();
  std::lock_guard<std::mutex> guard(b.mu);
  auto it = b.byId.find(id);
  if (it == b.byId.end()) return std::nullopt;
  return it->second.bytes;
}

bool SetDataBlockBytes(int32_t id, std::string bytes, bool append) {
  Blocks& b = B();
  std::lock_guard<std::mutex> guard(b.mu);
  auto it = b.byId.find(id);
  // A dropped id is refused here, not created anew without an owner.
  if (it == b.byId.end()) return false;
  if (append)
    it->second.bytes += bytes;
  else
    it->second.bytes = std::move(bytes);
  return true;
}

void DropDataBlock(int32_t id) {
  Blocks& b = B();
  std::lock_guard<std::mutex> guard(b.mu);
  b.byId.erase(id);
}

}  // namespace host::files

namespace hosttest {

void NewMemoryFileObject(TaskId task, void* area, const std::string& bytes) {
  const int32_t block = host::files::NewDataBlock(task);
  host::files::SetDataBlockBytes(block, bytes);
  // The area holds only the block's id, so it needs room for four bytes; memcpy makes its
  // alignment irrelevant.
  std::memcpy(area, &block, sizeof block);
}

std::string MemoryFileObjectBytes(const void* area) {
  int32_t block = 0;
  std::memcpy(&block, area, sizeof block);
  // An unknown id reads the same as an empty block.
  return host::files::DataBlockBytes(block).value_or(std::string());
}

}  // namespace hosttest
