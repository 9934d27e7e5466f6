// Database extract: the chosen fields of the records a criteria range
// selects, copied below the field names of an output range, optionally
// without repeated records; and the two row-list steps it is built from.
//
// A row list holds one entry per data row of the database: the sheet row of
// a selected record, or -1 (GetRowList, db_criteria.h).
#pragma once

#include <cstdint>

#include "state/cell.h"

namespace gridwork {

struct SSContext;

// Sorts the row list so that the selected rows come first in ascending
// order (entries compared as unsigned numbers, so -1 sorts last); the number
// of selected rows.
int32_t CompressRowList(SSContext* ctx, int32_t* rowList, int32_t count);

// Sets to -1 every selected entry of the row list (count entries, compressed
// first) whose record equals an earlier record in the field columns
// (absolute columns of the sheet): same kinds, equal numbers, equal texts
// byte for byte. Of each group of equal records the first row stays.
void RmvAllDuplicates(SSContext* ctx, int16_t sheet, int32_t* rowList, int32_t count,
                      const int16_t* fieldColumns, int32_t fieldCount);

// Copies the selected records (case-sensitive criteria) into the rows below
// the output range's field names, emptying the last extract range first when
// clearLast is set (keeping formats). An output range of one row takes every
// record; a taller one its rows below the names. 1 when records remained
// that did not fit; else 0, also when the selection failed (the database
// error code says why), an output heading names no field, the output is
// wider than the database or a cell could not be stored. The registry entry
// is not used.
int DbExtract(SSContext* ctx, const SSRange* database, const SSRange* criteria,
              const SSRange* output, uint32_t entry, int unique, int clearLast,
              const SSRange* lastExtract);

}  // namespace gridwork
