// Typeface names to indexes of the document's typeface table, for the
// attribute merges.
#pragma once

namespace gridwork {

struct SSContext;

// The index of the name in the document's typeface table (entry 0 is never
// matched), adding the name when missing; -1 when the table is full.
int ssGetAddFontFace(SSContext* ctx, const char* name);

}  // namespace gridwork
