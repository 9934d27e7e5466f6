// Indexes of the search lines of exact table lookups. An exact VLOOKUP or
// HLOOKUP scans its table's first column or row cell by cell, some length/2
// cells per call; a sheet of many lookups into one table pays that on every
// call. The index of a line holds, for the cells the scan would read, the
// first position of each number and of each text (by bytes, and upper-cased
// for the case-blind X forms) and the first cell in an error state, so the
// scan's answer comes from a few comparisons:
//   - the first equal cell wins (numbers compared as dbl_equal does);
//   - the plain forms stop at an error cell before the match, with its kind;
//   - an empty cell counts as the number 0.
//
// An index is kept while no cell of the document is stored, removed or
// retyped (the cell store's epoch, ssNoteCellsChanged), and is made only for
// lines of constants: a line holding a formula is scanned as before, and so
// is every line while a what-if trial has put values into cells. Indexes
// belong to the context and are freed with its document.
#pragma once

#include <cstdint>

#include "functions/lookup_args.h"

namespace gridwork {

struct SSContext;
struct SSLookupIndexes;

// What an index says of an exact search: not used (scan instead), or the
// match position (from 0), or no match with the failing status.
struct SSLookupAnswer {
  bool used = false;
  int32_t match = -1;
  int16_t status = 0;
};

// The answer for the held table (a range whose walk stands at its first
// cell) searched over its first length cells down its first column
// (vertical) or along its first row.
SSLookupAnswer ssLookupIndexFind(SSContext* ctx, const lookup::Key& key, int32_t length,
                                 bool vertical, bool skipOthers, bool ignoreCase);

// Frees the context's indexes.
void ssFreeLookupIndexes(SSContext* ctx);

}  // namespace gridwork
