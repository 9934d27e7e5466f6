// The cell-status help: why a cell shows its status, worded from fixed
// texts (glossary keys, kept letter for letter), the status words of the
// explained and the referenced cell, the worksheet function involved and
// the referenced cell's address, and handed to the macro function
// "ss_post_error_help_", which shows it.
//
// The explanation comes from the context's explanation record (ctx->
// calcStack.help) as the recomputation of the cell left it, and for code 36
// from the last failed macro call (ctx->calls.callError).
#pragma once

#include <cstddef>
#include <cstdint>

namespace gridwork {

struct SSContext;
struct SSCoord;

// The variable parts of the texts (getFieldStr).
inline constexpr int kFieldStatus = 1;     // status word of the explained cell
inline constexpr int kFieldFunction = 2;   // name of the function row
inline constexpr int kFieldRef = 3;        // address of the referenced cell
inline constexpr int kFieldRefStatus = 4;  // status word of the referenced cell

// Recomputes the cell with the explanation record armed and posts the help
// for the code it leaves (18 for an obsolete cell).
void HelpOnStatus(SSContext* ctx, const SSCoord* addr);
// Builds and posts the help for an explanation code; a code outside 1-38
// is taken as 16.
void HelpCellInfo(SSContext* ctx, int32_t code);
// The concatenation of the texts that are not null, as a task block of the
// context's owner (null when it cannot be allocated).
char* getMessageStr(SSContext* ctx, const char* p1, const char* p2, const char* p3, const char* p4,
                    const char* p5, const char* p6, const char* p7, const char* p8);
// The status word of a cell kind (103-117), the empty text for any other.
const char* getErrorStr(SSContext* ctx, int kind);
// Writes one variable part into out (size bytes, cut to fit; empty for a
// field without a text).
void getFieldStr(SSContext* ctx, int field, char* out, size_t size);

}  // namespace gridwork
