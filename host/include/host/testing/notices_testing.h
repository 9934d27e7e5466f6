// Test API of the dialog pokes and Java notices (host/notices.h,
// host/java_client.h): the notice log, most recent 256, oldest first, with
// each value as DescribeValue told it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/api.h"

namespace hosttest {

// kind: "notice" (WqJavaNotifier, QueueMsgToJavaClient), "init", "core",
// "display", "menubar", "menuitem", "info", "pointer" (host/java_client.h).
struct JavaNotice {
  int16_t window = 0;
  int32_t code = 0;
  std::string value;
  std::string kind = "notice";
};

HOST_API std::vector<JavaNotice> JavaNotices();
HOST_API void ClearJavaNotices();

}  // namespace hosttest
