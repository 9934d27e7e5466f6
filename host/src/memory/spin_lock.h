// A cheap lock for the stand-in's shared tables. Tasks run one at a time under
// the task runtime's baton, so the lock is almost never contended; it exists
// so that a thread outside the baton (a test, a hook) cannot tear a table.
// Not recursive: code holding it never calls back into its own family.
#pragma once

#include <atomic>
#include <thread>

namespace host {

class SpinLock {
 public:
  constexpr SpinLock() = default;
  SpinLock(const SpinLock&) = delete;
  SpinLock& operator=(const SpinLock&) = delete;

  void lock() {
    if (held_.exchange(true, std::memory_order_acquire)) Wait();
  }
  void unlock() { held_.store(false, std::memory_order_release); }

 private:
  // The contended case, out of line so that the callers' quick paths need
  // no frame.
  [[gnu::noinline]] void Wait() {
    do {
      while (held_.load(std::memory_order_relaxed)) std::this_thread::yield();
    } while (held_.exchange(true, std::memory_order_acquire));
  }

  std::atomic<bool> held_{false};
};

}  // namespace host
