// The window transfers: each calls its body through the slot
// (transfer_hooks.h); an empty slot leaves the request alone.
#include "restructure/transfer_hooks.h"

#include "restructure/transfers.h"

namespace gridwork {

namespace {
constinit SSTransferHooks hooks{};
}  // namespace

SSTransferHooks& ssTransferHooks() { return hooks; }

void ssDoWinXferIn(SSContext* ctx, const void* body, int option) {
  if (hooks.winXferIn) hooks.winXferIn(ctx, body, option);
}

void ssDoWinXferPaste(SSContext* ctx) {
  if (hooks.winXferPaste) hooks.winXferPaste(ctx);
}

}  // namespace gridwork
