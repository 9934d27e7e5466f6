// The document's colour table: named CMYK colours addressed by a small index
// (at most 254 entries, 0-253), the 47 built-in colours of a new document,
// lookups by index and name, and colour-number conversions.
//
// Index 253 stands for the default foreground and 254 for the default
// background whenever they lie beyond the table's count; 255 means no colour
// in attribute records. The name "WorkArea Foreground" stands for 253 in
// every lookup. Entry arrays and names are task blocks of the context's
// owner; the two default colours are process-wide (profile_colors.h).
#pragma once

#include <cstdint>

#include "state/display_context.h"

namespace gridwork {

struct SSContext;

inline constexpr int kMaxColors = 254;
inline constexpr int kColorDefaultFg = 253;
inline constexpr int kColorDefaultBg = 254;
inline constexpr int kColorUnset = 255;
inline constexpr int kBuiltinColorCount = 47;
inline constexpr const char* kWorkAreaForeground = "WorkArea Foreground";
inline constexpr const char* kWorkAreaBackground = "WorkArea Background";

// Frees the table's entries and fills it with the 47 built-in colours.
void SSSetDefaultColors(SSContext* ctx, SSColorTable* table);
// Frees the table's names and entries; the table is then empty.
void freeColorMap(SSContext* ctx, SSColorTable* table);
// Appends an entry with a copy of name (null: an empty name); nothing when
// the table is full or memory runs out.
void SSAddColorDefToTable(SSContext* ctx, SSColorTable* table, const char* name, int c, int m,
                          int y, int k, int32_t value, int flag);

// Lookups in the document's table (ctx->docGlobals->colorTable).
// The entry for 0..count-1, the default foreground for 253 and background
// for 254 (when beyond the count), else null.
const SSColorEntry* SSGetColorFromIndex(SSContext* ctx, int index);
// The entry's name for 0..count-1, "WorkArea Foreground" for 253, else null.
const char* SSGetColorNameFromIndex(SSContext* ctx, int index);
// The first index whose name equals name exactly; 253 for "WorkArea
// Foreground"; else -1.
int SSGetColorIndexFromName(SSContext* ctx, const char* name);
// The same ignoring case (Astrcmp).
int SSGetColorIndexFromCaselessName(SSContext* ctx, const char* name);
// 1 and the components of entry index, or 0 when index is no entry.
int SSGetColorComponents(SSContext* ctx, int index, int* c, int* m, int* y, int* k);

// c = 255 - r, m = 255 - g, y = 255 - b, then the grey part moves to k.
void RGBtoCMYK(SSContext* ctx, int r, int g, int b, int* c, int* m, int* y, int* k);
// Indexes in a numbering with two more fixed entries: 0 and 1 stay, every
// other index gains (loses) 2.
int SSColorToAtmColor(SSContext* ctx, int index);
int AtmColorToSSColor(SSContext* ctx, int index);

// Sets the colour index of the cell with that object id.
void setColor(SSContext* ctx, uint32_t cellIndex, int colour);
void mergeColorAttrs();

}  // namespace gridwork
