// Cell kinds, the state bits of a cell record's flag word, and the packing of
// a cell's address into its record.
//
// Kinds 100-117 are formulas (by the state of their last result), 200-206
// constants and empty cells, 119 and 207 the marks of restructuring. The
// pseudo-kinds 997-999 are accepted by PutCell only and never stored.
#pragma once

#include <cstdint>

#include "state/cell.h"

namespace gridwork {

struct SSContext;

enum class SSCellKind : int16_t {
  kNormal = 100,      // formula, number result (CS_NORMAL)
  kTextNormal = 101,  // formula, text result: value holds the string id
  kInvalid = 102,
  kNa = 103,
  kPending = 104,
  kBoolean = 105,
  kCircular = 106,
  kError = 107,
  kDivZero = 108,
  kUdefName = 109,
  kNumErr = 110,
  kTypErr = 111,
  kRefErr = 112,
  kArgErr = 113,
  kFailErr = 114,
  kDbErr1 = 115,
  kDbErr2 = 116,
  kDbErr3 = 117,
  kNull = 118,
  kMoveTag = 119,  // moved formula awaiting registration
  kConstant = 200,
  kText = 201,
  kDocument = 202,  // text that a double-click launches
  kPicture = 203,   // text marked by the cell-file command and the link loader
  kEmpty = 204,     // no content; keeps attributes, dependents or both
  kNaVal = 205,
  kErrorVal = 206,
  kGorch = 207,  // formula set aside during a restructuring
  kClearBlank = 997,
  kDeleteBlank = 998,
  kRemove = 999,
};

inline constexpr int16_t Kind(SSCellKind k) { return static_cast<int16_t>(k); }

inline int CellIsFormula(SSContext*, int kind) { return kind >= 100 && kind <= 117; }
inline int CellIsText(SSContext*, int kind) { return kind >= 201 && kind <= 203; }
inline int CellIsTextNormal(SSContext*, int kind) {
  return (kind >= 201 && kind <= 203) || kind == 101;
}
inline int CellIsError(SSContext*, int kind) { return kind >= 103 && kind <= 116; }

// Bits of SSCell::flags above the plate (bits 0-9).
namespace cellflag {
inline constexpr uint32_t kPlateMask = 0x3FF;
inline constexpr uint32_t kTagged = 1u << 10;
inline constexpr uint32_t kObsolete = 1u << 11;
inline constexpr uint32_t kInlineDependent = 1u << 12;
inline constexpr uint32_t kArrayPending = 1u << 14;
inline constexpr uint32_t kBeingComputed = 1u << 15;
inline constexpr int kChangedShift = 16;  // bits 16-19: change marks of kinds 0-3
inline constexpr uint32_t kChangedMask = 0xFu << kChangedShift;
inline constexpr uint32_t kRtStateMask = 0xFu << 20;
// Set while a due time-function timer recomputes the cell (ONTIME then
// answers 1).
inline constexpr uint32_t kTimerFired = 1u << 22;
inline constexpr int kListCountShift = 24;  // bits 24-25: obsolete lists holding the cell
inline constexpr uint32_t kListCountMask = 3u << kListCountShift;
inline constexpr uint32_t kWalkMark = 1u << 26;
inline constexpr uint32_t kRepaintAfterCalc = 1u << 27;
// The same bit: a formula placed from a file without its value and not
// computed since; it shows empty, and its computation repaints it.
inline constexpr uint32_t kLoadedNotComputed = kRepaintAfterCalc;
}  // namespace cellflag

// Grid limits.
inline constexpr int kMaxRows = 32767;   // rows 0-32766
inline constexpr int kMaxColumns = 702;  // columns 0-701

inline int CellRow(const SSCell* c) { return static_cast<int>(c->pos & 0xFFFF); }
inline int CellColumn(const SSCell* c) { return static_cast<int>((c->pos >> 16) & 0x3FF); }
inline int CellPlate(const SSCell* c) { return static_cast<int>(c->flags & cellflag::kPlateMask); }

inline void SetCellAddr(SSCell* c, const SSCoord& a) {
  c->pos =
      (static_cast<uint32_t>(a.row) & 0xFFFF) | ((static_cast<uint32_t>(a.column) & 0x3FF) << 16);
  c->flags =
      (c->flags & ~cellflag::kPlateMask) | (static_cast<uint32_t>(a.sheet) & cellflag::kPlateMask);
}

inline SSCoord CellAddr(const SSCell* c) {
  return SSCoord{CellRow(c), static_cast<int16_t>(CellColumn(c)),
                 static_cast<int16_t>(CellPlate(c))};
}

}  // namespace gridwork
