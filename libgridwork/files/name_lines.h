// The named-range lines of the native file, both ways, and the making of a
// name entry from a file line.
//
// Grammar (one logical line each):
//   name     := "Named Range, Name: ." name-text ". Coordinate: " range-text
//   relative := "Relative Named Range, Name: ." name-text ". tCol:" int " tRow:" int
//               " tSheet:" int " bCol:" int " bRow:" int " bSheet:" int
//               " tColAbs:" int " tRowAbs:" int " tSheetAbs:" int
//               " bColAbs:" int " bRowAbs:" int " bSheetAbs:" int
// A name text runs to the next "." (at most 60 characters are read, 30
// taken); a range text is a cell or an area of at most 20 characters. A
// name whose range is absolute is written in the first form, resolved at
// the current cell; one with a relative component in the second, as
// stored. Undefined names and external links are not written here.
//
// Names read are added as they come, without looking for an entry of the
// same name; their lines come before the cells, so the formulas find them.
#pragma once

#include <cstdint>

#include "formula/compiler/ref_types.h"

namespace gridwork {

struct SSContext;
namespace dump {
struct DumpSession;
}

// A new defined entry under the name (its bad characters replaced, then
// repaired by FixName when still no valid range name) holding the range;
// its id, 0 when the object heap is full.
uint32_t ssCreateName(SSContext* ctx, const char* name, const SSRelRange& range);

// The repaired form of a name: blanks become "_", a reserved name gets "1",
// short names are filled with "a" to three characters, the result is cut
// to 26 and every digit among the first three characters gets an "X" put
// in front of the whole name. REQUIRES: out holds 30 bytes.
void FixName(SSContext* ctx, const char* name, char* out);

// Writes one line per defined plain or relative name, in list order.
void DumpNames(SSContext* ctx, dump::DumpSession* s, int ignored);

}  // namespace gridwork
