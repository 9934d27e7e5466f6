// Data blocks of the host: the bytes a memory file object names (a transfer
// between tasks or clients). A block belongs to the task that made it and
// goes when the task ends or when it is dropped. Internal to the host.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "host/api.h"

namespace host::files {

// A new, empty block of the task; its id (never 0).
int32_t NewDataBlock(TaskId owner);
// A copy of the block's bytes; none for an unknown id.
std::optional<std::string> DataBlockBytes(int32_t id);
// Replaces (or, with append, extends) the block's bytes; false for an
// unknown id.
bool SetDataBlockBytes(int32_t id, std::string bytes, bool append = false);
void DropDataBlock(int32_t id);

}  // namespace host::files
