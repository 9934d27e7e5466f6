// The document globals: what belongs to the loaded document itself, pointed to
// by the sheet context. The handle table names the document's lists by object
// id (0 = none), one slot per list; the slots are fixed.
//
// This record is extended by the sheet-context work: its remaining fields
// (calculation settings, defaults, page setup, colour and typeface tables, the
// per-sheet records) follow the handle table, so the slots keep their place.
#pragma once

#include <cstdint>

namespace gridwork {

// Slots of the handle table.
namespace handle {
inline constexpr int kFirstRowTable = 0;        // 0-255: row table of sheet n
inline constexpr int kSpecialRowTables = 256;   // 256-259: row tables of the special plates
inline constexpr int kViews = 260;
inline constexpr int kTempViews = 261;
inline constexpr int kNames = 262;
inline constexpr int kCalcTemps = 264;          // 264-266
inline constexpr int kCharts = 267;
inline constexpr int kFreeSlotArrays = 269;     // arrays with free slots
inline constexpr int kVolatileCells = 270;      // 270-279: PREDICT ... REF callers
inline constexpr int kFurtherFormulaCells = 280;
inline constexpr int kGotoHistory = 281;
inline constexpr int kStringHash = 282;
inline constexpr int kRtKeyHash = 283;
inline constexpr int kFormulaHash = 284;
inline constexpr int kGoalCells = 285;
inline constexpr int kLocaleSymbols = 286;
inline constexpr int kArrayFormulas = 287;
inline constexpr int kDataExtracts = 288;
inline constexpr int kChartState = 289;
inline constexpr int kCount = 290;
}  // namespace handle

struct SSDocGlobals {
  int32_t callbackSettings[4];
  double revision;
  int16_t calcNesting;
  int32_t handles[handle::kCount];
  // The sheet-context work appends the remaining document fields here.
};

}  // namespace gridwork
