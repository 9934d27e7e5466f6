// Typeface names to indexes of the document's typeface table.
#pragma once

namespace gridwork {

struct SSContext;

// The index of the name in the document's typeface table; -1 when the table
// does not hold it.
int ssGetAddFontFace(SSContext* ctx, const char* name);

}  // namespace gridwork
