// Rebuilding the Java client's window records when the attribute pools are
// made anew (or a full reset asks for it): each record is made again, so
// pools, cells and objects are all sent again, keeping only the word that
// binds it to its client's task.
#include "model/java_client/java_pool_sizes.h"

#include "model/java_client/java_client_rec.h"
#include "model/ss_context.h"
#include "model/window_record.h"

namespace gridwork {

void JavaResetPoolSizes(SSContext* ctx) {
  if (ctx->windows == nullptr) return;
  for (int i = 0; i < ctx->winCount; ++i) {
    SSWindowRec* w = &ctx->windows[i];
    if (w->javaClient == nullptr) continue;
    const int32_t bound = w->javaClient->boundWord;
    SSFreeJavaInfo(ctx, w);
    if (SSJavaClientRec* rec = JavaCreateTaskInfo(ctx, w)) rec->boundWord = bound;
  }
}

}  // namespace gridwork
