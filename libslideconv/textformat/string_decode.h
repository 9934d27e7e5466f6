// Quoted strings of the graphics text format as read: the bytes between the quotes (a backslash
// keeps the next byte, a line break with the blank after it is the writer's continuation and is
// dropped), then decoded by the header's form: 7-bit escapes and backslash escapes for version
// 300 and later, the old 2.1 escapes below it. The result is appended to the token's values.
#pragma once

#include <string>

namespace slideconv {

struct GEstate;
struct CvtFileRec;

// Reads a quoted string from its opening quote on.
void cvtReadStr(GEstate* ge, CvtFileRec* rec);

namespace grtext {

// Decodes collected string bytes and appends the string to the token's values.
void addDecodedString(GEstate* ge, CvtFileRec* rec, const std::string& bytes);

}  // namespace grtext

}  // namespace slideconv
