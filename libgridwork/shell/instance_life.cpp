// Making and freeing sheet instances (instance_life.h).
#include "shell/instance_life.h"

#include <cstring>

#include "host/memory.h"
#include "model/instance_registry.h"
#include "model/ss_context.h"
#include "shell/context_init.h"

namespace gridwork {

// Keeps ssxs a gapless array of n_ssxs context pointers: creation appends a context under the next
// uid, and freeing closes the gap before the context is destroyed. Freeing by uid and by task both
// end in WqFreeSSX, which works by position.
SSContext* SSCreateMainSSX(TaskId task) {
  SSContext* ctx = nullptr;
  const int32_t uid = ::SSCreateSSX(task, 1);
  if (uid == 0 || ::SSGetSSXFromUid(uid, &ctx) != 0) return nullptr;
  return ctx;
}

// Does nothing unless ctx still sits at position, so a stale index cannot remove another instance.
void WqFreeSSX(SSContext* ctx, int32_t position) {
  if (position < 0 || position >= n_ssxs || ssxs[position] != ctx) return;
  // With n_ssxs 4 and position 1, the two pointers behind it move down one slot.
  std::memmove(ssxs + position, ssxs + position + 1,
               sizeof(SSContext*) * static_cast<size_t>(n_ssxs - position - 1));
  --n_ssxs;
  if (n_ssxs == 0) {
    TrueFree(ssxs);
    ssxs = nullptr;
  } else if (void* shrunk = TrueRealloc(ssxs, sizeof(SSContext*) * static_cast<size_t>(n_ssxs))) {
    ssxs = static_cast<SSContext**>(shrunk);
  }
  ssFreeSSXObj(ctx);
}

int WqFreeSSXbyUID(int32_t uid) {
  int32_t position = -1;
  SSContext* ctx = nullptr;
  if (SSRetrieveSSX(uid, &position, &ctx) != 0) return -1;
  WqFreeSSX(ctx, position);
  return 0;
}

}  // namespace gridwork

using gridwork::n_ssxs;
using gridwork::SSContext;
using gridwork::ssxs;

extern "C" {

int32_t SSCreateSSX(TaskId task, int32_t main) {
  // The array grows first: a failed context leaves one spare slot, no gap.
  auto* grown = static_cast<SSContext**>(
      TrueRealloc(ssxs, sizeof(SSContext*) * static_cast<size_t>(n_ssxs + 1)));
  if (!grown) return 0;
  // Stored before initSS can fail, as the old block may already be gone.
  ssxs = grown;
  SSContext* ctx = gridwork::initSS(task);
  if (!ctx) return 0;
  const int32_t uid = ++gridwork::ssx_uid;
  gridwork::SetFlag(ctx, gridwork::ctxflag::kWindowless, main == 0);
  ctx->instanceUid = uid;
  ssxs[n_ssxs++] = ctx;
  return uid;
}

int32_t SSFreeSSXbyUID(int32_t uid) { return gridwork::WqFreeSSXbyUID(uid); }

void WqFreeSSXbyPID(TaskId task) {
  // Counting down, a removal shifts only entries already visited.
  for (int32_t i = n_ssxs - 1; i >= 0; --i) {
    if (i < n_ssxs && gridwork::OwnerTask(ssxs[i]) == task) gridwork::WqFreeSSX(ssxs[i], i);
  }
}

}  // extern "C"
