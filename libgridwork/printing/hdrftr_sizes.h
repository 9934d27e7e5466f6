// Heights of header and footer lines and sets, in mils, and the document's
// tallest header and footer (cached in the print state until the record is
// replaced). Heights come from the face, size, bold and italic of each part
// with text; underline, strike-through and colour do not change them.
#pragma once

#include <cstdint>

namespace gridwork {

struct SSContext;
struct SSHdrsFtrs;
struct SSHdrFtrLine;
struct SSHdrFtrPage;
struct SSPageSetup;

// The greatest height of the line's parts with text (0 for none), and each
// part's descent (0 without text).
int32_t SSHdrFtrLineHeight(SSContext* ctx, const SSHdrFtrLine* line, int32_t* leftDescent,
                           int32_t* centreDescent, int32_t* rightDescent);
// The set's margin plus the heights of its header (footer) lines.
void getPageHdrAndFtrHeight(SSContext* ctx, const SSHdrFtrPage* page, int32_t* header,
                            int32_t* footer);
// The greatest of those over the sets in use (first, final, even and odd,
// or base).
void getMaxHdrFtrHeight(SSContext* ctx, const SSHdrsFtrs* record, int32_t* header, int32_t* footer);
// getMaxHdrFtrHeight, kept until SSSetHdrsFtrs replaces the record.
void getHdrFtrSizes(SSContext* ctx, const SSHdrsFtrs* record, const SSPageSetup* setup,
                    int32_t* header, int32_t* footer);

}  // namespace gridwork
