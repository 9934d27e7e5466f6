// Export marker and the basic scalar types shared by every host-function family.
#pragma once

#include <cstdint>

#define HOST_API __attribute__((visibility("default")))

// A task id of the cooperative task runtime. 0 is never a valid task.
typedef int32_t TaskId;
