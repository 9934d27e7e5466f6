// The argument road of the database functions: the three arguments
// (database, field, criteria), the selection of the records, and the mean
// and the squared deviations of the selected numbers. The plain forms count
// a numeric field from 0 and check the database's headings; the X forms
// count from 1, pass over headings that are no texts and compare criteria
// without regard to case.
//
// The database range, its data-row count and the database error code live
// in the context (SSDbState) for the running call.
#pragma once

#include <cstdint>

#include "formula/eval/value_access.h"
#include "state/cell.h"

namespace gridwork {

struct SSContext;

// Fetches the input (a range on one sheet, else 4, or 35 across sheets),
// the field (a column offset, or a heading's name) and the optional
// criteria (a range on one sheet, else 4 or 35); status 39, or the failing
// status (14 for a name that matches no heading, 17 for a fourth argument).
void getDbArgs(SSContext* ctx, int16_t* status, SSRange* input, int32_t* field, SSRange* criteria,
               bool* hasCriteria, int x);

// The selected records of one call: one row-list entry per data row (the
// sheet row, or -1; scratch memory of the call), the database's sheet and
// the field's sheet column. The call keeps its own copy, since computing a
// cell may run another database function.
struct SSDbSelection {
  int32_t* rows = nullptr;
  int32_t count = 0;
  int16_t sheet = 0;
  int32_t fieldColumn = 0;
};

// Runs getDbArgs, checks the field and (plain form) the database, and
// selects the records. 1 with the selection, or 0 with the database error
// code set (or, in the X form, status 14 and the code left at 0).
int DbGetRowList(SSContext* ctx, int16_t* status, SSDbSelection* out, int x);

// The field cell of selected entry i (rows[i] >= 0), computed first when
// obsolete.
SSCellValue ssDbFieldValue(SSContext* ctx, const SSDbSelection& s, int32_t i);

// 1 with the mean of the field's numbers over the selection; 0 with status
// 11 when there is none.
int DbbltAvg(SSContext* ctx, const SSDbSelection& s, double* mean, int16_t* status);
// 1 with the sum of the squared deviations from that mean and the count of
// numbers; 0 when DbbltAvg fails.
int DbbltVar(SSContext* ctx, const SSDbSelection& s, double* sumOfSquares, int32_t* count,
             int16_t* status);

}  // namespace gridwork
