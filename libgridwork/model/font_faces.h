// The document's typeface table: the family names that font records index
// by their typeface byte. Names and the array are task blocks of the
// context's owner; the table holds at most 256 names.
#pragma once

#include <cstdint>

#include "host/default_fonts.h"

namespace gridwork {

struct SSContext;

inline constexpr int kMaxFontFaces = 256;

struct SSFaceTable {
  int32_t count;
  char** names;
};

// Appends the family name as the host maps it to the font map's family
// (MapFontFamily, the suite's family); the new entry's index, or -1 when the
// table is full.
int SSAddFontFace(SSContext* ctx, SSFaceTable* table, const char* family);
// Frees the table's names; the table is then empty.
void freeFontFaceTable(SSContext* ctx, SSFaceTable* table);

// The host's default sans-serif family.
inline const char* const& wqDefaultSansSerifFont = WqDefaultSansSerifFont;

// Loads the heading font into the context: the table's first family (the
// default sans-serif one without a table) at the document's default size,
// at least 10 points, bold; getXFontStruct's result.
int SSSetColFont(SSContext* ctx);

}  // namespace gridwork
