// The row and column format section of the native file, both ways.
//
// Grammar (one logical line each; sheet letters default to "A"):
//   column  := "Format Col " [sheet "!"] column-letters ":" attribute-string
//   row     := "Format Row " [sheet "!"] row-from-1 ":" attribute-string
//   list    := "Row List " sheet " !" row-from-1 ": " run{0,15}
//   run     := first-column "-" last-column ":" attribute-table-number " "
//   older   := "Row-Col List:" ...                 accepted and ignored
// A list fills the slots of the row of the last row line (its own sheet and
// row are not read). The writer gives each sheet its column formats, then
// its row formats, each followed by its lists: runs of equal slots from the
// last column down, a new list line before a run would make the line reach
// 80 characters.
#pragma once

#include <functional>
#include <string_view>

#include "display/formats/format_loading.h"

namespace gridwork {

struct SSContext;
class SSAttrStrHash;
namespace dump {
struct DumpSession;
}

// What the reader keeps between the lines of one load.
struct SSRowColLoadState {
  CurRowColFormatInfo current{};  // the last format line taken
  CurRowColFormatInfo listRow{};  // the row of the last row line taken
  bool haveListRow = false;
};

using SSLoadNote = std::function<void(std::string_view message)>;

// Takes the line when it belongs to the section: true, after applying it
// or ignoring it (with a note for a sheet outside 0-255, an unknown
// attribute string or a run outside the grid or the attribute table).
bool ssLoadRowColFormatLine(SSContext* ctx, std::string_view line, SSAttrStrHash* attrs,
                            SSRowColLoadState* state, const SSLoadNote& note);

// Applies the runs of one list line to the current row.
void ssLoadPairsToFormat(SSContext* ctx, const SSRowColLoadState& state, std::string_view runs,
                         const SSAttrStrHash& attrs, const SSLoadNote& note);

// Writes the section of every sheet.
void DumpRowColFormats(SSContext* ctx, double revision, dump::DumpSession* s);
// One format line (with the lists of a row); a plain entry without slots
// writes nothing.
void DumpOneRCFormat(SSContext* ctx, double revision, dump::DumpSession* s,
                     const SSRowColFormat& entry, int isRow, int sheet);
// The list lines of a row.
void DumpArrayToPairs(SSContext* ctx, dump::DumpSession* s, const SSRowColFormat& row,
                      const std::string& sheetLetters);

}  // namespace gridwork
