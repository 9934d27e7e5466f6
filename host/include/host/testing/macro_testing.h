// Test API of the host's macro values: live counts, ownership and a plain
// C++ picture of a value for assertions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "host/api.h"
#include "host/macro_values.h"

namespace hosttest {

enum class ValueKind { kNull, kInt, kFloat, kString, kBinary, kError, kNa, kArray, kObject };

// A snapshot of a value and everything nested in it.
struct ValueView {
  ValueKind kind = ValueKind::kNull;
  int32_t i = 0;
  double f = 0.0;     // a macro object: i its low word, f its high word
  std::string bytes;  // string and binary contents
  std::vector<ValueView> elements;
  bool operator==(const ValueView&) const = default;
};

HOST_API ValueView InspectValue(MoxData value);
// Compact text of a value: 7, 2.5, 3.0, "text", bin:616263, #ERROR, #NA,
// null, [1, "a", [2.0]], obj:high:low.
HOST_API std::string Describe(const ValueView& value);
HOST_API std::string DescribeValue(MoxData value);

// Live values of the whole table, nested elements included.
HOST_API size_t LiveValues();
// Top-level values that the task owns.
HOST_API size_t LiveTaskValues(TaskId task);
HOST_API bool IsLiveValue(MoxData value);
// True for a live value that is an element of an array.
HOST_API bool IsElementValue(MoxData value);
// Owner task of a live value (an element reports its array's), else 0.
HOST_API TaskId ValueOwner(MoxData value);
// Frees every top-level value of the task (what task end does).
HOST_API void ReleaseTaskValues(TaskId task);
// Bytes of freed value blocks kept for reuse (0 where they are not kept).
HOST_API size_t KeptValueBytes();
// Calls refused for a stale handle, an element freed on its own, a store
// into something that is not an array or past the longest array.
HOST_API size_t ValueMisuses();

// What a task handed the host when it ended with WqExitWithData.
struct ExitData {
  int32_t uid = 0;  // the task's uid
  int32_t code = 0;
  ValueView data;
};
// Ends through WqExitWithData, oldest first (the latest 256 are kept).
HOST_API std::vector<ExitData> TaskExitData();

}  // namespace hosttest
