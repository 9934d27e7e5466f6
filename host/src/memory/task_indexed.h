// Per-task records looked up by task id without hashing on the hot path:
// ids 0 to kDirect-1 index a flat array of pointers, any other id goes to a
// map. Records are created on first use and never freed (an id that is reused
// finds its old, emptied record), so a pointer to one stays valid; the tables
// themselves are made once with new and never destroyed.
// REQUIRES: the caller serialises access (each family holds its own lock).
#pragma once

#include <cstddef>
#include <map>
#include <memory>

#include "host/api.h"

namespace host {

template <typename Record>
class TaskIndexed {
 public:
  static constexpr TaskId kDirect = 4096;

  // The task's record, made on first use.
  Record& For(TaskId task) {
    if (task >= 0 && task < kDirect) {
      if (!direct_) direct_ = std::make_unique<Record*[]>(kDirect);
      Record*& slot = direct_[task];
      if (!slot) slot = new Record();
      return *slot;
    }
    std::unique_ptr<Record>& slot = others_[task];
    if (!slot) slot = std::make_unique<Record>();
    return *slot;
  }

  // The task's record, or null when the task never had one.
  Record* Find(TaskId task) const {
    if (task >= 0 && task < kDirect) return direct_ ? direct_[task] : nullptr;
    auto it = others_.find(task);
    return it == others_.end() ? nullptr : it->second.get();
  }

  template <typename Fn>
  void ForEach(Fn&& fn) const {
    if (direct_) {
      for (TaskId t = 0; t < kDirect; ++t)
        if (direct_[t]) fn(t, *direct_[t]);
    }
    for (const auto& [t, rec] : others_) fn(t, *rec);
  }

 private:
  // Never destroyed (see above): task threads may still run while the
  // process exits.
  std::unique_ptr<Record*[]> direct_;
  std::map<TaskId, std::unique_ptr<Record>> others_;
};

}  // namespace host
