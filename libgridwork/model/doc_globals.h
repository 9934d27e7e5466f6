// The document globals: what belongs to the loaded document itself, pointed to
// by the sheet context and made by makeSS. The handle table names the
// document's lists by object id (0 = none), one slot per list; the slots are
// fixed.
//
// Ownership: the block, the sheet array, the tables' entry arrays and their
// texts are task blocks of the context's owner; the lists named by the handle
// table live in the object heap and go with it.
#pragma once

#include <cstdint>

#include "model/font_faces.h"
#include "model/plate_record.h"
#include "model/print_profile.h"
#include "state/cell.h"
#include "state/display_context.h"

namespace gridwork {

// The document's copy source (clipState): none, a copy, or a cut that waits
// for its paste.
namespace copymode {
inline constexpr int16_t kNone = 0;
inline constexpr int16_t kCopy = 1;
inline constexpr int16_t kCut = 2;
}  // namespace copymode

// Slots of the handle table.
namespace handle {
inline constexpr int kFirstRowTable = 0;       // 0-255: row table of sheet n
inline constexpr int kSpecialRowTables = 256;  // 256-259: row tables of the special plates
inline constexpr int kViews = 260;
inline constexpr int kTempViews = 261;
inline constexpr int kNames = 262;
inline constexpr int kCalcTemps = 264;  // 264-266
inline constexpr int kCharts = 267;
inline constexpr int kFreeSlotArrays = 269;  // arrays with free slots
inline constexpr int kVolatileCells = 270;   // 270-279: PREDICT ... REF callers
inline constexpr int kPredictCells = 270;
inline constexpr int kRandCells = 271;
inline constexpr int kTodayCells = 272;
inline constexpr int kNowCells = 273;
inline constexpr int kIndirectCells = 274;
inline constexpr int kOffsetCells = 275;
inline constexpr int kFurtherFormulaCells = 280;
inline constexpr int kGotoHistory = 281;
inline constexpr int kStringHash = 282;
inline constexpr int kRtKeyHash = 283;
inline constexpr int kFormulaHash = 284;
inline constexpr int kGoalCells = 285;
inline constexpr int kLocaleSymbols = 286;
inline constexpr int kArrayFormulas = 287;
inline constexpr int kDataExtracts = 288;  // the database registry: entry ids in file order
inline constexpr int kChartState = 289;
inline constexpr int kCount = 290;
}  // namespace handle

// Plates: 0-255 the user's sheets, 256 chart formulas, 257 real-time items,
// 258 reserved, 259 the scratch plate of sorting.
inline constexpr int kMaxSheets = 256;
inline constexpr int kChartPlate = 256;
inline constexpr int kRtPlate = 257;
inline constexpr int kSortPlate = 259;
inline constexpr int kPlateLimit = 260;

// Option bits of SSDocGlobals::options.
namespace docopt {
inline constexpr uint32_t kRedrawAllCharts = 0x2;
inline constexpr uint32_t kAutoChartUpdate = 0x4;
inline constexpr uint32_t kBit3 = 0x8;
inline constexpr uint32_t kShowPageBreaks = 0x10;
inline constexpr uint32_t kMinimalRecalc = 0x20;
inline constexpr uint32_t kBackCalc = 0x40;
inline constexpr uint32_t kCalcOnDisplay = 0x80;
inline constexpr uint32_t kRtInsertOnDisplay = 0x100;
inline constexpr uint32_t kCalcTypeConversion = 0x400;
inline constexpr uint32_t kRtNoAutoSubscribe = 0x800;
inline constexpr uint32_t kNoAutoLinkUpdate = 0x1000;
inline constexpr uint32_t kCalcVisibleOnly = 0x10000;
inline constexpr uint32_t kViewFormulas = 0x20000;
inline constexpr uint32_t kOptimalRecalc = 0x40000;
inline constexpr uint32_t kCalcBeforeSave = 0x80000;
inline constexpr uint32_t kNoRtOnDemandOnOpen = 0x100000;
inline constexpr uint32_t kNoAutoStartRtInsert = 0x200000;
}  // namespace docopt

// A list of text pairs (hooks, comments): count and entries; the second text
// may be null.
struct SSTextPair {
  char* first;
  char* second;
};
struct SSTextPairList {
  int32_t count;
  SSTextPair* entries;
};

struct SSDocGlobals {
  int32_t callbackSettings[4];
  double revision;  // file format revision: current version / 100 at creation
  int16_t calcNesting;
  int32_t handles[handle::kCount];
  int32_t reservedCount;
  int32_t zoom;        // percent
  int16_t zoomButton;  // the corner button switched the zoom to 120
  int16_t calcStackTop;
  int16_t calcOrder;            // 0 natural, 1 by rows, 2 by columns
  int32_t interval;             // interval recalculation period, ms
  int16_t calcMode;             // 0 on command, 1 automatic, 2 at intervals
  int16_t recalcBeforeDisplay;  // the next display pass recalculates first
  int16_t iterationCount;
  int16_t sheetCountWord;
  // The used bound (cells with content, formatted empty cells, row slot
  // formats): the cell store raises it as cells are placed, ComputeBounds
  // recomputes it exactly.
  int16_t highestSheet;
  int32_t lastRow;
  int16_t lastColumn;
  int16_t cellPlaced;  // set whenever a cell is placed
  int16_t defNumAlign;
  int16_t defTextAlign;
  int16_t gotoPosition;
  int16_t clipState;  // copymode: what the copy source was made by
  int16_t undoKind;
  int16_t defPointSize;
  int16_t gridStyle;
  int32_t defFgColor;
  int32_t defBgColor;
  SSRange clipRange;
  int16_t linkUpdateState;
  SSHdrsFtrs hdrsFtrs;
  SSPageSetup pageSetup;
  SSColorTable colorTable;
  SSFaceTable faceTable;
  SSCustomStyles customStyles;
  SSTextPairList fileComments;
  int32_t rtContribList;  // int array of real-time contribution cells
  int32_t sheetCount;     // SSPlateRec records in `sheets`
  SSPlateRec* sheets;
  int32_t startSheet;
  // The data bound (cells with content only), as ComputeBounds left it.
  int32_t lastDataRow;
  int16_t lastDataColumn;
  uint32_t options;           // docopt bits
  SSTextPairList hooks;       // the document's hook lines
  char* callbackMacros[4];    // double-click, load-cell, Return and select macros
  int16_t windowCount;        // window placements read from the file
  int16_t extLinkCount;       // names with a source path (external links)
  int32_t linkSerialCounter;  // the last link serial given (CrtISR)
  int16_t gridValue;          // the grid-line pattern of the "Symbols" line
  // The last row and column that sheet objects cover (SSUpdateObjBounds).
  int32_t objLastRow;
  int16_t objLastColumn;
  int16_t linkedObjCount;  // the objects whose document lives in a file of its own
};

struct SSContext;

// Makes the document globals, the pools, the lists and sheet 0 (the second
// argument is ignored). 0 when the globals could not be allocated.
int makeSS(SSContext* ctx, int unused);
// Empties the what-if slots of the context.
void initBksPools(SSContext* ctx);
// Frees the document's custom-style list (its texts too) and empties it.
void freeCustomStyles(SSContext* ctx);

// The row table of a plate (0-259), 0 when none.
inline uint32_t RowTableOf(const SSDocGlobals* g, int plate) {
  return static_cast<uint32_t>(g->handles[plate]);
}

}  // namespace gridwork
