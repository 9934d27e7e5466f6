// The document's headers and footers.
#pragma once

#include <cstdint>

namespace gridwork {

struct SSContext;
struct SSHdrsFtrs;
struct SSHdrFtrLine;

// Frees the texts and line arrays of the document's headers and footers.
void freeHdrsFtrs(SSContext* ctx, SSHdrsFtrs* hdrsFtrs);
// Frees one array of header or footer lines with its texts; the array
// becomes null and its count 0.
void freeHdrFtrLines(SSContext* ctx, SSHdrFtrLine*& lines, int32_t& count);

}  // namespace gridwork
