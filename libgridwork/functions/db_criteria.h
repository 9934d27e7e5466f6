// Database criteria: which records of a database range satisfy a criteria
// range, for the database worksheet functions and the database commands.
//
// A database is a range on one sheet whose first row holds the field names
// (headings) and whose other rows are the records. A criteria range has
// headings in its first row naming fields; each further row is one
// alternative (OR), whose non-empty cells must all hold (AND). A condition
// is a text (an operator "=", ">", ">=", "<", "<=" or "<>" and an operand,
// or a text compared with "=", glob patterns for "=" and "<>"), a number or
// a formula under a field heading (equality with its value), or a formula
// under a heading that names no field (computed once per record, shifted
// down as if it stood beside it).
//
// Failures leave a database error code in the context (SSDbState, dberr).
#pragma once

#include <cstdint>

#include "state/cell.h"

namespace gridwork {

struct SSContext;

namespace dberr {
inline constexpr int32_t kArgument = 1;          // an argument of a database function
inline constexpr int32_t kBadNumber = 9;         // a numeric operand could not be read
inline constexpr int32_t kInputRows = 19;        // the database has fewer than 2 rows
inline constexpr int32_t kCriteriaRows = 20;     // the criteria have fewer than 2 rows
inline constexpr int32_t kCriteriaWide = 22;     // the criteria have more than 256 columns
inline constexpr int32_t kEmptyHeading = 24;     // a criteria heading is empty
inline constexpr int32_t kInputHeading = 25;     // a database heading is no text (case counting)
inline constexpr int32_t kCriteriaHeading = 26;  // a criteria heading is no text
inline constexpr int32_t kNoCondition = 27;   // a condition without a field, or of no usable kind
inline constexpr int32_t kEmptyOperand = 28;  // an operator other than = and <> has no operand
inline constexpr int32_t kOpenQuote = 29;     // a quoted operand has no closing quote
inline constexpr int32_t kBadOperand = 30;    // neither number, quoted text, cell, date nor time
inline constexpr int32_t kBadOperator = 31;
inline constexpr int32_t kOutsideRef = 32;   // a computed condition's outside reference is relative
inline constexpr int32_t kNoInsideRef = 33;  // a computed condition refers to no database cell
inline constexpr int32_t kNotNumeric = 34;   // a computed condition gives no number
}  // namespace dberr

// Row-list capacity: one entry per data row of the largest database.
inline constexpr int kDbRowListSize = 32768;

// Fills rowList (which the caller filled with -1) with the sheet row number
// of every data row that satisfies the criteria; a null criteria range
// selects every data row. caseInsensitive compares headings and text
// conditions without regard to case and passes over database headings that
// are no texts. Records the database range and its data-row count in the
// context. 1, or 0 with the database error code set (the list must then not
// be used).
int GetRowList(SSContext* ctx, const SSRange* database, const SSRange* criteria, int32_t* rowList,
               int caseInsensitive);

// 1 and the column offset of the first heading of the database equal to the
// name (strcmp); 0 when none. The scan stops at the first heading that is no
// text; with allowBlanks empty headings are passed over.
int IsFieldName(SSContext* ctx, const SSRange* database, const char* name, int32_t* index,
                int allowBlanks);

// Kinds of VerifyDbRng.
inline constexpr int kDbRangeDatabase = 0;
inline constexpr int kDbRangeCriteria = 1;
inline constexpr int kDbRangeOutput = 2;

// 1 when the range lies on one sheet and every cell of its first row holds
// a text (read with ssGetCellValue, which gets calculate), and for an output
// range each of them names a field of the database; else 0.
int VerifyDbRng(SSContext* ctx, const SSRange* database, const SSRange* range, int kind,
                int calculate, int allowBlanks);

}  // namespace gridwork
