// A call by name with an argument array, as the sheet's macro row makes it,
// told as "status value" (the value described by hosttest::Describe).
#pragma once

#include <string>
#include <vector>

#include "host/interpreter.h"
#include "host/testing/macro_testing.h"

namespace gwtest {

// The array takes the arguments over; it and the result are freed.
inline std::string CallByNameText(const char* name, const std::vector<MoxData>& args) {
  MoxData list = WqMakeArray(0);
  for (size_t i = 0; i < args.size(); ++i)
    list = WqWriteArray(list, static_cast<int32_t>(i), args[i]);
  MoxData result = 0;
  const int32_t status = MoxCallByNameMoxArgArray(name, &result, list);
  const std::string out = std::to_string(status) + " " + hosttest::DescribeValue(result);
  WqFreeData(result);
  WqFreeData(list);
  return out;
}

}  // namespace gwtest
