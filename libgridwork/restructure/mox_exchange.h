// Cell ranges to and from macro values, and the query tool's data into
// cells. Outgoing: a range as an array of rows of display texts. Incoming:
// a table (rows, and a description whose second element lists the columns
// by name and type) written from the current cell on, each text loaded as a
// typed entry; a text beginning with "+" or "=", or any text of a text
// column (type 6), loads as a label. Tables from a transfer change cells
// under undo kind 10; tables of a link load under the link's own loading.
#pragma once

#include "host/macro_values.h"
#include "host/selection.h"
#include "state/cell.h"

namespace gridwork {

struct SSContext;

inline constexpr int kMoxTextLimit = 1096;  // longest text taken from a table
inline constexpr int kMoxTextColumn = 6;    // column type whose values are labels

// Copies at most limit bytes of source to dest (limit + 1 bytes), each TAB
// and newline a blank.
void rmvTabsAndNewLines(SSContext* ctx, const char* source, char* dest, int limit);
// Loads the text as the entry of the current cell: 1, or 0 when the load
// failed with an error code set.
int ssDoLoadMoxDataInCell(SSContext* ctx, const char* text, int columnType);
// Writes the table from the current cell on (with a heading row of column
// names when heading is set) and leaves the current cell at the last cell
// written; for the edit line, puts the first text found into both editors
// instead. 1, or 0 when a cell could not be loaded (the cells written stay).
int SSDoReadMoxData(SSContext* ctx, MoxData rows, MoxData description, int editLine, int heading);

// A link's source data (element 0 the rows, element 1 the description)
// loaded at the range's start; the range's end becomes the last cell
// written. The query tool's data has a heading row unless the source name
// begins with "headerless"; a macro-data file's has none. 0, or 1 on failure.
int SSLoadQueryData(SSContext* ctx, const char* sourceName, SSRange* range, MoxData data);
int SSLoadMoxData(SSContext* ctx, SSRange* range, MoxData data);

// Incoming transfers: a macro data table, and the query tool's data read
// by its macro "dbase_get_data_from_file@". The result of SSDoReadMoxData,
// or 0 when the data could not be stored or converted.
int SSReadMoxData(SSContext* ctx, WqTransferRecord* record, int editLine);
int SSReadQueryData(SSContext* ctx, WqTransferRecord* record, int editLine);
// Answers a request for macro data: the range's start sheet as rows of
// display texts. 0, or the host's error code (shown to the user).
int SSWriteAsMoxData(SSContext* ctx, WqTransferRecord* record, const SSRange* range);
// Answers a request for a word-processor document: the range written by the
// word-processor export into the record's file object. 0, or an error code.
int SSWriteBeads(SSContext* ctx, WqTransferRecord* record, const SSRange* range);

}  // namespace gridwork
