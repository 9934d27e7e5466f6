// Selecting records: the criteria headings are matched to the database's
// fields, then each criteria row narrows a working list of all records by
// its conditions (AND) and what is left joins the row list (OR). A blank
// first criteria row selects every record; a blank later one is ignored.
#include "functions/db_criteria.h"

#include <strings.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "functions/db_criteria_internal.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/shared_strings.h"
#include "model/ss_context.h"

namespace gridwork {
namespace dbcrit {

namespace {

// The result starts zeroed, so a read that stores nothing leaves no flag set, and the value then
// counts neither as text nor as empty. The id of the cell now being calculated goes along with
// each read.
SSCellValue ReadCell(SSContext* ctx, int16_t column, int32_t row, int16_t sheet, int force) {
  SSCellValue v{};
  ssGetCellValue(ctx, ctx->calcStack.current.cellId, column, row, sheet, &v, force);
  return v;
}

// Tests the pointer as well as the flag, so callers may dereference text after a true answer.
bool IsText(const SSCellValue& v) { return (v.flags & kValueText) != 0 && v.text != nullptr; }

int Fail(SSContext* ctx, int32_t code) {
  ctx->db.errorCode = code;
  return 0;
}

// The absolute field column of each criteria heading (-1 for a heading that
// names no field), or a database error code.
int32_t MatchHeadings(Selection& s, const SSRange& criteria, std::vector<int16_t>& fields) {
  SSContext* ctx = s.ctx;
  for (int16_t c = criteria.firstColumn; c <= criteria.lastColumn; ++c) {
    const SSCellValue h = ReadCell(ctx, c, criteria.firstRow, criteria.firstSheet, 1);
    // Must precede the text test: an empty cell is no text either and would otherwise be reported
    // as kCriteriaHeading.
    if (IsEmptyValue(h) || (IsText(h) && h.text[0] == '\0')) return dberr::kEmptyHeading;
    if (!IsText(h)) return dberr::kCriteriaHeading;
    // Stays -1 when nothing matches. With duplicate database headings the leftmost wins, because
    // the scan stops at the first match.
    int16_t field = -1;
    for (int16_t k = s.db.firstColumn; k <= s.db.lastColumn; ++k) {
      const SSCellValue d = ReadCell(ctx, k, s.db.firstRow, s.db.firstSheet, 1);
      if (!IsText(d)) {
        // Reached only for headings left of the match; a non-text heading further right goes
        // unnoticed.
        if (!s.ignoreCase) return dberr::kInputHeading;
        continue;
      }
      const bool equal =
          s.ignoreCase ? strcasecmp(d.text, h.text) == 0 : std::strcmp(d.text, h.text) == 0;
      if (equal) {
        field = k;
        break;
      }
    }
    // One entry per criteria column, -1 included, so that GetRowList can index by the column's
    // offset in the criteria.
    fields.push_back(field);
  }
  return 0;
}

// One criteria cell under its heading's field (-1 none).
int32_t ApplyCondition(Selection& s, uint32_t id, const SSCoord& at, int16_t field) {
  SSContext* ctx = s.ctx;
  const SSCell* cell = CellPtr(ctx, id);
  const int kind = cell->kind;
  // The cell's own kind decides here: a typed text is parsed for an operator, while a text
  // produced by a formula is handled further down.
  if (CellIsText(ctx, kind)) {
    if (field < 0) return dberr::kNoCondition;
    return CompCriteria(s, field, SharedText(ctx, static_cast<uint32_t>(cell->objId)));
  }
  if (kind == 200) {
    if (field < 0) return dberr::kNoCondition;
    return GetValRowList(s, field, kEq, cell->value);
  }
  if (!CellIsFormula(ctx, kind)) return dberr::kNoCondition;
  // Without a field the formula itself is the condition and is worked out per record; with a field
  // it is read once and only its result is compared.
  if (field < 0) return GetFormRowList(s, id, at);
  const SSCellValue v = ReadCell(ctx, at.column, at.row, at.sheet, 1);
  if (v.flags & kValueNumber) return GetValRowList(s, field, kEq, v.value);
  // The result is an operand for equality, not a condition to parse: a formula giving ">5" does
  // not go through CompCriteria.
  if (IsText(v)) return GetStrRowList(s, field, kEq, v.text);
  return dberr::kNoCondition;
}

// Restores every record to the working list. Entry i is the record i + 1 rows below the headings:
// with headings in row 4, entry 0 is row 5.
void Refill(Selection& s) {
  for (int32_t i = 0; i < s.dataRows; ++i) s.working[i] = s.db.firstRow + 1 + i;
}

}  // namespace

// Takes the record's index, not its sheet row, so the same i addresses s.working.
SSCellValue FieldValue(const Selection& s, int32_t i, int16_t column) {
  return ReadCell(s.ctx, column, s.db.firstRow + 1 + i, s.db.firstSheet, 1);
}

}  // namespace dbcrit

using namespace dbcrit;

int GetRowList(SSContext* ctx, const SSRange* database, const SSRange* criteria, int32_t* rowList,
               int caseInsensitive) {
  SSDbState& st = ctx->db;
  st.errorCode = 0;
  // The range and the unclamped row count are recorded before the checks, so they are set even
  // when the call fails.
  st.range = *database;
  st.dataRows = database->lastRow - database->firstRow;
  if (st.dataRows < 1) return Fail(ctx, dberr::kInputRows);
  // The caller's list needs room for this many entries, at most kDbRowListSize; records beyond
  // that are not looked at.
  const int32_t rows = std::min(st.dataRows, kDbRowListSize);
  if (criteria == nullptr) {
    for (int32_t i = 0; i < rows; ++i) rowList[i] = database->firstRow + 1 + i;
    return 1;
  }
  if (criteria->lastRow - criteria->firstRow < 1) return Fail(ctx, dberr::kCriteriaRows);
  if (criteria->lastColumn - criteria->firstColumn + 1 > 256)
    return Fail(ctx, dberr::kCriteriaWide);

  // Owned here and only borrowed by the Selection, so it must keep its size while s is in use.
  std::vector<int32_t> working(static_cast<size_t>(rows));
  Selection s{ctx, *database, rows, caseInsensitive != 0, working.data()};
  std::vector<int16_t> fields;
  if (const int32_t err = MatchHeadings(s, *criteria, fields)) return Fail(ctx, err);

  Refill(s);
  // False means the working list still has to be joined to rowList. Starting false makes a blank
  // first row join the full list; after a join it stays true across blank rows, which therefore
  // add nothing.
  bool merged = false;
  const int16_t sheet = criteria->firstSheet;
  for (int32_t row = criteria->firstRow + 1; row <= criteria->lastRow; ++row) {
    for (int16_t c = criteria->firstColumn; c <= criteria->lastColumn; ++c) {
      const uint32_t id = GetCell(ctx, c, row, sheet);
      if (id == 0 || CellPtr(ctx, id)->kind == 204) continue;  // no condition
      // Set before the condition runs, so a row with at least one condition is joined even if it
      // excluded every record.
      merged = false;
      const SSCoord at{row, c, sheet};
      const int32_t err = ApplyCondition(s, id, at, fields[c - criteria->firstColumn]);
      // Rows joined earlier are already in rowList at this point, which is why a failed call's
      // list is unusable.
      if (err != 0) return Fail(ctx, err);
    }
    if (!merged) {
      // Each record keeps its own slot, so one that satisfies two criteria rows appears once.
      // Slots of unselected records are left as the caller filled them, which leaves gaps between
      // the selected ones.
      for (int32_t i = 0; i < rows; ++i)
        if (working[i] != kExcluded) rowList[i] = working[i];
      merged = true;
      // The next row is an alternative and must start from all records, not from those this row
      // left.
      Refill(s);
    }
  }
  return 1;
}

int IsFieldName(SSContext* ctx, const SSRange* database, const char* name, int32_t* index,
                int allowBlanks) {
  for (int16_t k = database->firstColumn; k <= database->lastColumn; ++k) {
    const SSCellValue v = ReadCell(ctx, k, database->firstRow, database->firstSheet, 1);
    if (IsText(v)) {
      // A null name matches nothing, but the scan still runs to its end or to a heading that stops
      // it. The index is written only on a match.
      if (name != nullptr && std::strcmp(v.text, name) == 0) {
        *index = k - database->firstColumn;
        return 1;
      }
      continue;
    }
    // Stopping here hides a matching heading further right: with headings "A", blank, "B", the
    // name "B" is found only when allowBlanks is set.
    if (!(allowBlanks && IsEmptyValue(v))) return 0;
  }
  return 0;
}

// Only kDbRangeOutput changes the checks; the other kinds are treated alike, and database is read
// for output ranges alone.
int VerifyDbRng(SSContext* ctx, const SSRange* database, const SSRange* range, int kind,
                int calculate, int allowBlanks) {
  if (range->firstSheet != range->lastSheet) return 0;
  for (int16_t c = range->firstColumn; c <= range->lastColumn; ++c) {
    const SSCellValue v = ReadCell(ctx, c, range->firstRow, range->firstSheet, calculate);
    if (!IsText(v)) return 0;
    int32_t index = 0;
    if (kind == kDbRangeOutput && !IsFieldName(ctx, database, v.text, &index, allowBlanks))
      return 0;
  }
  return 1;
}

}  // namespace gridwork
