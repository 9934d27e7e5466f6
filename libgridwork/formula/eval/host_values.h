// The function library's task memory: task blocks in the context's owner
// task. The shapes of macro arrays are formula/arrays/array_values.h.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/macro_values.h"
#include "host/memory.h"

namespace gridwork {

struct SSContext;

// Task memory of the context's owner task; null when the host refuses.
void* ssTaskAlloc(SSContext* ctx, size_t size);
void* ssTaskCalloc(SSContext* ctx, size_t count, size_t size);
void* ssTaskRealloc(SSContext* ctx, void* block, size_t size);
void ssTaskFree(SSContext* ctx, void* block);

}  // namespace gridwork
