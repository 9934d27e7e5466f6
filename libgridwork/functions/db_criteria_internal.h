// What the parts of the criteria selection share: the working list of one
// criteria row and the conditions that narrow it. Internal to
// restructure/db_*.cpp.
#pragma once

#include <cstdint>

#include "formula/eval/value_access.h"
#include "state/cell.h"

namespace gridwork {

struct SSContext;

namespace dbcrit {

// A working-list entry of a record that a condition excluded.
inline constexpr int32_t kExcluded = -2;

// Comparison operators, by their formula token codes.
inline constexpr int kEq = 16;
inline constexpr int kGt = 17;
inline constexpr int kGe = 18;
inline constexpr int kLt = 19;
inline constexpr int kLe = 20;
inline constexpr int kNe = 21;

// One selection: the database, the comparison mode and the working list
// (one entry per data row: its sheet row, or kExcluded).
struct Selection {
  SSContext* ctx;
  SSRange db;
  int32_t dataRows;
  bool ignoreCase;
  int32_t* working;
};

// The value of the field cell (absolute column) of data row i, computed
// first when obsolete.
SSCellValue FieldValue(const Selection& s, int32_t i, int16_t column);
inline bool IsEmptyValue(const SSCellValue& v) { return (v.flags & kValueEmpty) != 0; }

// Each narrows the working list and answers 0, or a database error code.
// A text condition (an operator and its operand, or a plain text).
int32_t CompCriteria(Selection& s, int16_t column, const char* text);
// The field cell's number compared with the value.
int32_t GetValRowList(Selection& s, int16_t column, int op, double value);
// The field cell's text compared with the operand (a glob pattern for = and <>).
int32_t GetStrRowList(Selection& s, int16_t column, int op, const char* operand);
// A computed condition: the formula cell at its address, evaluated once per
// record shifted down to it.
int32_t GetFormRowList(Selection& s, uint32_t cellId, const SSCoord& at);

}  // namespace dbcrit
}  // namespace gridwork
