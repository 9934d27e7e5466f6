// The clipboard file: a copied or cut range written as a short native file
// for another task that asks for the selection as a spreadsheet file. It
// holds the frame, the line naming the source range and the operation, the
// tables that cells refer to (colour map, typefaces, attributes), the range's
// row and column formats and its cells, every formula in full.
#pragma once

#include "state/cell.h"

namespace gridwork {

struct SSContext;
namespace dump {
struct DumpSession;
}

// Target kind of a path: the target is a buffer of at least 1,026 bytes that
// receives the path of the file written, which the requester then owns.
inline constexpr int kClipTargetPath = 0;

// Writes the clipboard file of the range and hands it over: 0, or the suite's
// error code. A path target receives the path of the file; any other kind
// is a host file object (the file-object word and area of a transfer,
// host/selection.h), which gets the file's bytes, and the file goes. The
// file is a new temporary file (exclusive, 0600); a failure after it was
// made leaves it for a path target, as the requester owns it.
int SSWriteToClipBoard(SSContext* ctx, int kind, void* target, const SSRange* range);

// The column formats (whole columns), row formats (whole rows, or rows with
// formatted empty cells) and cells of the range, sheet by sheet up to the
// document's last sheet, in the formula mode.
void SSDumpRange(SSContext* ctx, dump::DumpSession* s, const SSRange* range, double revision,
                 int formulaMode);

}  // namespace gridwork
