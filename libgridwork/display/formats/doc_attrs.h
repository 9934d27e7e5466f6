// The document's default character attributes.
#pragma once

namespace gridwork {

struct SSContext;

// Changes the document's default bold, italic (0 or non-zero), underline
// (0 none, 1 single, 2 double), colour (a colour table name; unknown names
// give the automatic 253), typeface (the name of typeface table entry 0) and
// point size; -1, an empty or null text and a size below 1 leave the part
// alone. Windows are marked for repainting.
void SSSetDocAttrs(SSContext* ctx, int bold, int italic, int underline, const char* colourName,
                   const char* faceName, int size);

}  // namespace gridwork
