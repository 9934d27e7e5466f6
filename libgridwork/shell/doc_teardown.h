// Document teardown: the current window's buffers, the document's contents
// held outside the object heap, the sheets.
//
// Every list is released through FreeAndNullP, which clears its owner's
// field, so a second release of the same owner finds nothing to free.
#pragma once

namespace gridwork {

struct SSContext;

void FreeAndNullP(SSContext* ctx, void** ref);
// The current window's buffers, then (with at most one window left) the
// document's contents.
void SSFreeAlloced(SSContext* ctx);
void SSFreeObjStuff(SSContext* ctx);
void SSFreePlatesStuff(SSContext* ctx);

}  // namespace gridwork
