// Data-file import: a plain text file read into cells from a target cell,
// each line into one cell along a row (variant 0) or down a column
// (variant 1), or split into fields across a row (variant 2). The field
// delimiter is the process-wide SSAsciiDelimiter: 0 and 1 any white space
// but line ends, 8 and 127 any white space, 300 grid tokens (words with
// single blanks kept together), any other value exactly that character.
#pragma once

#include <cstdint>
#include <string>

#include "host/macro_values.h"
#include "model/messages/message_numbers.h"
#include "state/cell.h"

namespace gridwork {

struct SSContext;

inline constexpr int kGridTokenDelimiter = 300;

// 1 when the character ends a field under the current delimiter code.
int isdelimiter(SSContext* ctx, int c);
// The position after the next token of the text, or null at its end; the
// token is numeric when it holds only " 0123456789.=-()$,".
const char* GetGridToken(SSContext* ctx, const char* text, std::string* token, int* numeric);

// On entry the range's start cell is the target; on return its end row and
// end column cover what was written. 0, or the message number when the file
// could not be opened.
int ReadDataFile(SSContext* ctx, const char* path, int variant, SSRange* range);
// Transfer kinds 9, 10, 11 run variants 0, 1, 2; 12 is 11 with the comma
// as delimiter for this import only; other kinds read nothing. The import
// cannot be undone.
int SSReadDataFile(SSContext* ctx, const char* path, int kind, SSRange* range);
// Command 1067: [file path, transfer kind, target text].
void SSMoxAsciiImport(SSContext* ctx, MoxData args);

}  // namespace gridwork
