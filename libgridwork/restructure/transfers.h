// Transfers of data to other tasks through the host's selection service.
#pragma once

#include <cstdint>

namespace gridwork {

// Answers a request for this task's data (the transfer record) and
// completes it.
void SSnewXferOut(int32_t hostWindow, void* record);

}  // namespace gridwork
