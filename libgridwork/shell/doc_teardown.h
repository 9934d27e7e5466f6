// Document teardown: the current window's buffers, the document's contents
// held outside the object heap, the sheets; and the document's scratch
// arrays, dropped and made again around saving.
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
void SSFreeWindowStuff(SSContext* ctx);
void SSFreeObjStuff(SSContext* ctx);
void SSFreePlatesStuff(SSContext* ctx);

// Tidies the document before saving: recalculates when asked and the
// document calculates automatically, in natural order, before saving; drops
// the timed attributes; makes the scratch arrays afresh.
void SaveMem(SSContext* ctx, int recalc);

// The go-to history and the three scratch arrays (slots 281 and 264-266).
void DelTemps(SSContext* ctx);
void CrtTemps(SSContext* ctx);

}  // namespace gridwork
