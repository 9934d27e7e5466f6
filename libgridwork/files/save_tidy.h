// The document's scratch arrays, dropped and made again around saving, and
// the tidying that comes before a save.
#pragma once

namespace gridwork {

struct SSContext;

// Tidies the document before saving: recalculates when asked and the
// document calculates automatically, in natural order, before saving; drops
// the timed attributes; makes the scratch arrays afresh.
void SaveMem(SSContext* ctx, int recalc);

// The go-to history and the three scratch arrays (slots 281 and 264-266).
void DelTemps(SSContext* ctx);
void CrtTemps(SSContext* ctx);

}  // namespace gridwork
