// The pending-object record: one zero-filled object record per context, a
// task block of its owner that the document's release frees. It is never on
// a sheet's list; the new-object stroke and the chart command read it.
#include "commands/objects/inset_commands.h"
#include "host/memory.h"
#include "model/ss_context.h"
#include "objects/sheet_object.h"

namespace gridwork {

SSObject* ssPendingObject(SSContext* ctx) {
  SSObject*& pending = ctx->ui.drag.pendingObject;
  if (pending == nullptr) {
    pending = static_cast<SSObject*>(TaskCalloc(OwnerTask(ctx), 1, sizeof(SSObject)));
    if (pending != nullptr) pending->childTaskId = -1;
  }
  return pending;
}

void ssClearPendingObject(SSObject* pending) {
  pending->name[0] = pending->path[0] = pending->buttonText[0] = pending->macro[0] = '\0';
  pending->flags &= ~objflag::kButtonKindMask;
}

}  // namespace gridwork
