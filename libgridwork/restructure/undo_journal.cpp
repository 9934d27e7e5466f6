// The undo journal. Until the journal lands nothing captures: a command's
// changes are not recorded, so noting a cell, an object or a row or column
// format does nothing. The
// replay's deferred releases are kept, since the shared pools rely on them.
#include "restructure/undo_journal.h"

#include "model/ss_context.h"
#include "model/zarray.h"

namespace gridwork {

void NoteCell(SSContext*, const SSCoord*, const SSCell*) {}

// Nothing was recorded, so there is nothing to undo.
int Undo(SSContext*) { return 0; }

void NoteObject(SSContext*, int, uint32_t, const void*, int32_t) {}

void NoteRowColFormat(SSContext*, int, const SSRowColFormat*, int, int) {}
int NoteArrayFormEntry(SSContext*, const SSRange*, int) { return 0; }
void NoteOpenCell(SSContext*, const SSCoord*) {}

void ssDeferRelease(SSContext* ctx, uint32_t id) {
  if (ctx->undo.deferredReleases == 0)
    ctx->undo.deferredReleases = static_cast<int32_t>(xMakeArray(ctx, 4, 0, 64, 64, 1));
  int32_t entry = static_cast<int32_t>(id);
  if (ctx->undo.deferredReleases != 0)
    zWriteArray(ctx, static_cast<uint32_t>(ctx->undo.deferredReleases), -1, &entry);
}

}  // namespace gridwork
