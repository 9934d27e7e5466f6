// Host services of the standalone filter library, on the plain C heap, and the
// budget they keep. See filter_runtime.h for the contract.
#include "graphics/filter_runtime.h"

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>

namespace slideconv {
namespace {

std::atomic<std::int64_t> gLive{0};
std::atomic<std::int64_t> gLimit{kModelBudget};
std::atomic<bool> gRefused{false};
std::atomic<std::int64_t> gWork{0};
std::atomic<std::int64_t> gWorkLimit{kWorkBudget};

std::int64_t sizeOf(void* block) {
  return block ? static_cast<std::int64_t>(malloc_usable_size(block)) : 0;
}

// Blocks smaller than this are always granted (and counted): the budget stops the large ones a
// document's sizes ask for, and the many small records of the model never meet a refusal that
// their makers would not expect.
constexpr std::int64_t kLargeBlock = 64 << 10;

// Takes `bytes` more from the budget; false (and remembered) when a large block does not fit.
bool take(std::int64_t bytes) {
  if (bytes <= 0) return true;
  if (gLive.fetch_add(bytes) + bytes > gLimit.load() && bytes >= kLargeBlock) {
    gLive.fetch_sub(bytes);
    gRefused = true;
    return false;
  }
  return true;
}

void give(std::int64_t bytes) {
  // Never below zero: a block from another allocator may come back here.
  std::int64_t live = gLive.load();
  while (!gLive.compare_exchange_weak(live, std::max<std::int64_t>(0, live - bytes))) {
  }
}

void* allocate(size_t size) {
  if (!take(static_cast<std::int64_t>(size))) return nullptr;
  void* p = std::malloc(size);
  give(static_cast<std::int64_t>(size));
  if (p) gLive += sizeOf(p);
  return p;
}

void release(void* block);

void* reallocate(void* block, size_t size) {
  if (size == 0) {
    release(block);
    return nullptr;
  }
  const std::int64_t old = sizeOf(block);
  const std::int64_t more = static_cast<std::int64_t>(size) - old;
  if (!take(more)) return nullptr;
  void* p = std::realloc(block, size);
  give(std::max<std::int64_t>(more, 0));
  if (p) {
    give(old);
    gLive += sizeOf(p);
  }
  return p;
}

void release(void* block) {
  give(sizeOf(block));
  std::free(block);
}

}  // namespace

void modelBudgetReset() {
  gRefused = false;
  gWork = 0;
}

bool modelWorkTake(std::int64_t units) {
  if (units <= 0) return true;
  if (gWork.fetch_add(units) + units > gWorkLimit.load()) {
    gWork.fetch_sub(units);
    gRefused = true;
    return false;
  }
  return true;
}

void modelWorkReset() { gWork = 0; }

std::int64_t modelWorkLimit(std::int64_t units) { return gWorkLimit.exchange(units); }
bool modelBudgetExceeded() { return gRefused.load(); }
std::int64_t modelBudgetLimit(std::int64_t bytes) { return gLimit.exchange(bytes); }

bool modelBudgetShare(std::int64_t bytes) {
  if (bytes >= 0) return take(bytes);
  give(-bytes);
  return true;
}

BudgetWatch::BudgetWatch() : before_(gRefused.exchange(false)) {}

BudgetWatch::~BudgetWatch() {
  if (before_) gRefused = true;
}

BudgetHold::BudgetHold(std::int64_t bytes)
    : held_(take(bytes) ? std::max<std::int64_t>(bytes, 0) : -1) {}

BudgetHold::~BudgetHold() {
  if (held_ > 0) give(held_);
}

extern "C" {

void* gloc(void*, size_t size) { return allocate(size); }

void* regloc(void*, void* block, size_t size) { return reallocate(block, size); }

void gfree(void*, void* block) { release(block); }

void* CVTrealloc(void* block, size_t size) { return reallocate(block, size); }

void* TrueMalloc(size_t size) { return allocate(size); }

void TrueFree(void* block) { release(block); }

void* THIMalloc(size_t size) { return allocate(size); }

void TaskFree(int, void* block) { release(block); }

const char* XLT(const char* text) { return text; }

const char* THIMgetenv(const char* name) { return name ? std::getenv(name) : nullptr; }

FilterDrawable WqGetDrawableFromWidget(FilterWidget widget, int* x, int* y) {
  if (x) *x = 0;
  if (y) *y = 0;
  return widget;
}

FilterDrawable WqSetDrawableOfWidget(FilterWidget, FilterDrawable drawable) { return drawable; }

char* UPbyName(const char*) { return nullptr; }

}  // extern "C"

}  // namespace slideconv
