// Task memory in the context's owner task.
#include "formula/eval/host_values.h"

#include "model/ss_context.h"

namespace gridwork {

// Allocates, resizes and frees blocks through the context's owner task, so a block must be resized
// and freed with a context that has the same owner.
void* ssTaskAlloc(SSContext* ctx, size_t size) { return TaskAlloc(OwnerTask(ctx), size); }
void* ssTaskCalloc(SSContext* ctx, size_t count, size_t size) {
  return TaskCalloc(OwnerTask(ctx), count, size);
}
void* ssTaskRealloc(SSContext* ctx, void* block, size_t size) {
  return TaskRealloc(OwnerTask(ctx), block, size);
}
void ssTaskFree(SSContext* ctx, void* block) { TaskFree(OwnerTask(ctx), block); }

}  // namespace gridwork
