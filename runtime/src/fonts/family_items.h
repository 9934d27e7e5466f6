// Making and changing family values of the "FontFamilies" cache.
#pragma once

#include "runtime/font_families.h"
#include "runtime/font_metrics.h"

namespace wqrt::fonts {

// An own deep copy (an empty family for null); null without memory.
FontFamily* CopyFamily(const FontFamily* source);
void FreeFamily(FontFamily* family);
// Appends a member (own copies of both texts): false without memory.
bool AddMember(FontFamily& family, const char* style, const char* recordName);
// The member whose style has the given bold and italic values, or null.
const FontFamilyMember* MemberOfStyle(const FontFamily& family, int bold, int italic);

// The record of a family's style (record name, then record): null, or an error string.
char* FamilyRecord(const char* family, int bold, int italic, FontRecord** record);
// The target metrics of that record's first metrics file: null, or an error string.
char* FamilyTargetMetrics(const char* family, int bold, int italic, FontMetrics** metrics);

}  // namespace wqrt::fonts
