// Test API of the dialog pokes and Java notices (host/notices.h): the notice
// log, most recent 256, oldest first, with each value as DescribeValue told it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/api.h"

namespace hosttest {

struct JavaNotice {
  int16_t window = 0;
  int32_t code = 0;
  std::string value;
};

HOST_API std::vector<JavaNotice> JavaNotices();
HOST_API void ClearJavaNotices();

}  // namespace hosttest
