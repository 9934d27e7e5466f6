// The document's headers and footers record: freeing it, whole or one set,
// and the record operations that nothing in the system calls but that the
// record has always offered.
#pragma once

#include <cstdint>

namespace gridwork {

struct SSContext;
struct SSHdrsFtrs;
struct SSHdrFtrLine;
struct SSHdrFtrPage;

// Frees the texts and line arrays of the document's headers and footers.
void freeHdrsFtrs(SSContext* ctx, SSHdrsFtrs* hdrsFtrs);
// Frees one set's lines and texts; its margins stay.
void freeHdrFtrPage(SSContext* ctx, SSHdrFtrPage* page);
// Frees one array of header or footer lines with its texts; the array
// becomes null and its count 0.
void freeHdrFtrLines(SSContext* ctx, SSHdrFtrLine*& lines, int32_t& count);
// Frees the sets in use, clears the special-page flags and gives every set
// margins of 500 mils.
void InitHdrFtrs(SSContext* ctx, SSHdrsFtrs* hdrsFtrs);
void HdrFtr();
// The point size of a legacy font size index (14 for an unknown one).
int get21AtmFontSize(SSContext* ctx, int ignored, int index);

}  // namespace gridwork
