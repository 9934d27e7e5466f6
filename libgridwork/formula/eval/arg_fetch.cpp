// The argument walk: stack items first, then a range cell by cell or a macro
// array element by element when the settings ask for it, each fetch handing
// back one value and its type.
//
// Walk positions of a level the array lacks are -1, so one step past them
// ends that level at once. Range walks are bounded by the grid's last row,
// column and sheet, so a range that reaches past the grid still ends.
#include "formula/eval/arg_fetch.h"

#include <algorithm>
#include <cstring>

#include "formula/arrays/array_values.h"
#include "formula/eval/calc_stack.h"
#include "formula/eval/evaluator.h"
#include "formula/eval/host_values.h"
#include "model/cell_kinds.h"
#include "model/cell_lookup.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/fault_hook.h"
#include "model/row_table.h"
#include "model/shared_strings.h"
#include "model/special_values.h"
#include "model/ss_context.h"
#include "model/zarray.h"

namespace gridwork {

namespace {

constexpr int16_t kSkip = -1;

// An empty cell, empty value or absent element: skipped, type 7, or 0.
int16_t emptyByMode(const SSArgDesc& d, double* value) {
  if (d.fetchMode == kFetchSkipEmptyAndText || d.fetchMode == kFetchSkipEmpty) return kSkip;
  if (d.fetchMode == kFetchEmptyAsType7) return kArgEmpty;
  *value = 0.0;
  return kArgNumber;
}

// Interns a macro-array text for the rest of the call.
int16_t deliverArrayText(SSContext* ctx, const char* text, double* value, bool asNumber) {
  SSArgDesc& d = ssArgDesc(ctx);
  const uint32_t id = strcopy(ctx, mkshared(ctx, text));
  if (d.argStrings == 0) d.argStrings = static_cast<int32_t>(xMakeArray(ctx, 4, 0, 256, 256, 1));
  const int32_t element = static_cast<int32_t>(id);
  if (d.argStrings) zWriteArray(ctx, static_cast<uint32_t>(d.argStrings), -1, &element);
  *value = static_cast<double>(id);
  return asNumber ? kArgNumber : kArgText;
}

// A number found in a macro array: the number, or the type of its state
// (value 0).
int16_t arrayNumberType(double x, double* value) {
  if (ssIsNumber(x) && x != sSPLFLOOR) {
    *value = x;
    return kArgNumber;
  }
  *value = 0.0;
  if (x == sSPLINTERNAL) return kArgObsolete;
  if (x == sSPLNA) return kArgNa;
  if (x == sSPLCIRC) return kArgError;
  return kArgPending;
}

// One element of the walked array.
int16_t arrayElement(SSContext* ctx, MoxData e, double* value) {
  const SSArgDesc& d = ssArgDesc(ctx);
  if (e == 0) return emptyByMode(d, value);
  if (WqIsNumber(e)) return arrayNumberType(WqFloatFromDataPtr(e), value);
  if (WqIsString(e)) return deliverArrayText(ctx, WqStrPtrFromDataPtr(e), value, d.textAsNumber);
  return kArgBadType;
}

// Moves the array walk past the end of a line; false when the walk is over.
bool advanceArrayLine(SSArgDesc& d) {
  const int16_t rowStart = d.arrayRows == 0 ? -1 : 0;
  if (!d.walkDown) {
    if (d.arrayColumn >= d.arrayColumns) d.arrayColumn = 0, ++d.arrayRow;
    if (d.arrayRow >= d.arrayRows) d.arrayRow = rowStart, ++d.arrayPlane;
  } else {
    if (d.arrayRow >= d.arrayRows) d.arrayRow = rowStart, ++d.arrayColumn;
    if (d.arrayColumn >= d.arrayColumns) d.arrayColumn = 0, ++d.arrayPlane;
  }
  return d.arrayPlane < d.arrayPlanes;
}

// Moves the range walk past the end of a line; false when the walk is over.
bool advanceRangeLine(SSArgDesc& d) {
  const SSRange& r = d.range;
  const int32_t lastRow = std::min<int32_t>(r.lastRow, kMaxRows - 1);
  const int16_t lastColumn = std::min<int16_t>(r.lastColumn, kMaxColumns - 1);
  const int16_t lastSheet = std::min<int16_t>(r.lastSheet, kPlateLimit - 1);
  if (!d.walkDown) {
    if (d.walkColumn > lastColumn) d.walkColumn = r.firstColumn, ++d.walkRow;
    if (d.walkRow > lastRow) d.walkRow = r.firstRow, ++d.walkSheet;
  } else {
    if (d.walkRow > lastRow) d.walkRow = r.firstRow, ++d.walkColumn;
    if (d.walkColumn > lastColumn) d.walkColumn = r.firstColumn, ++d.walkSheet;
  }
  return d.walkSheet <= lastSheet;
}

// A plain list, or rows of one length in each plane.
bool rowsOfOneLength(SSContext* ctx, MoxData array) {
  if (ssArrayIsVector(ctx, array)) return true;
  return WqIsArray(WqArrayElement(WqArrayElement(array, 0), 0)) ? ssArrayIsPerfectCube(ctx, array)
                                                                : ssArrayIsPerfectPlane(ctx, array);
}

// Starts the walk of a macro array; 0 when it is walked, else the type.
int16_t startArrayWalk(SSContext* ctx, MoxData array) {
  SSArgDesc& d = ssArgDesc(ctx);
  int32_t planes = 0, rows = 0, columns = 0;
  if (!getArrayDimensions(ctx, array, &planes, &rows, &columns)) return kArgBadType;
  if (d.wholePlanes && !rowsOfOneLength(ctx, array)) return kArgBadType;
  d.arrayWalk = 1;
  d.array = array;
  d.arrayRows = rows;
  d.arrayColumns = static_cast<int16_t>(std::min<int32_t>(columns, INT16_MAX));
  d.arrayPlanes = static_cast<int16_t>(std::min<int32_t>(planes, INT16_MAX));
  d.arrayColumn = 0;
  d.arrayRow = rows == 0 ? -1 : 0;
  d.arrayPlane = planes == 0 ? -1 : 0;
  return 0;
}

// A special value read from a stack slot: its type (value as stored).
int16_t stackStateType(const SSArgDesc& d, double v, double* value) {
  *value = v;
  if (v == sSPLCIRCREF) return kArgCircular;
  if (v == sSPLNUM) return kArgNum;
  if (v == sSPLERROR || v == sSPLCIRC) return kArgError;
  if (v == sSPLMATHERR) return kArgMathErr;
  if (v == sSPLEMPTY) return emptyByMode(d, value);
  if (v == sSPLPEND) return kArgPending;
  if (v == sSPLINTERNAL) return kArgObsolete;
  if (v == sSPLNA) return kArgNa;
  if (v == sSPLDIV0) return kArgDiv0;
  if (v == sSPLFAIL) return kArgFail;
  return kArgBadType;
}

// An obsolete cell read by a function is computed by the evaluator (natural
// order only); 2 when that ended on a circular reference.
int calcOne(SSContext* ctx, uint32_t id, const SSCoord* addr, int32_t* origin) {
  return CalcOne(ctx, id, addr, origin);
}

}  // namespace

SSArgDesc& ssArgDesc(SSContext* ctx) { return ctx->builtinArgs.desc; }

SSContext* InitArgDesc(SSContext* ctx, int keep) {
  SSArgDesc& d = ssArgDesc(ctx);
  int32_t i = ssCalcFrameMarker(ctx);
  if (i < 0) {
    // No frame: the call sees no arguments and pops nothing.
    SS_FAULT(ctx);
    i = ssCalcTop(ctx) + 1;
  }
  d.frameIndex = static_cast<int16_t>(i);
  d.nextArg = static_cast<int16_t>(i + 1);
  d.rangeWalk = d.arrayWalk = d.walkDown = d.wholePlanes = 0;
  if (!keep) {
    if (d.argStrings != 0) SS_FAULT(ctx);
    d.argStrings = 0;
  }
  return ctx;
}

int16_t getArg(SSContext* ctx, double* value) {
  int32_t style;
  return getArgWithStyle(ctx, value, &style);
}

int16_t getArgWithStyle(SSContext* ctx, double* value, int32_t* style) {
  SSArgDesc& d = ssArgDesc(ctx);
  *value = 0.0;
  *style = 0;
  for (;;) {
    d.argCell = SSCoord{-1, -1, -1};
    if (d.arrayWalk) {
      if (!advanceArrayLine(d)) {
        d.arrayWalk = 0;
        if (!d.expand) return kArgRangeEnd;
      } else {
        const MoxData e = getDataFromArray(ctx, d.array, d.arrayPlane, d.arrayRow, d.arrayColumn);
        if (!d.walkDown)
          ++d.arrayColumn;
        else
          ++d.arrayRow;
        const int16_t t = arrayElement(ctx, e, value);
        if (t != kSkip) return t;
        continue;
      }
    }
    if (d.rangeWalk) {
      if (!advanceRangeLine(d)) {
        d.rangeWalk = 0;
        if (!d.expand) return kArgRangeEnd;
        continue;
      }
      const uint32_t id = ssCellAt(ctx, d.walkColumn, d.walkRow, d.walkSheet);
      d.argCell = SSCoord{d.walkRow, d.walkColumn, d.walkSheet};
      if (!d.walkDown)
        ++d.walkColumn;
      else
        ++d.walkRow;
      const int16_t t = getArgCellValue(ctx, id, value);
      if (t != kSkip) return t;
      continue;
    }
    const int32_t top = ssCalcTop(ctx);
    if (d.nextArg > top) return kArgNone;
    const int32_t i = d.nextArg++;
    const double v = ssCalcValueAt(ctx, i);
    if (ssIsNumber(v)) {
      *value = v;
      *style = ssCalcStyleAt(ctx, i);
      return kArgNumber;
    }
    if (v == sSPLTEXT) {
      d.nextArg = static_cast<int16_t>(i + 3);
      if (d.fetchMode == kFetchSkipEmptyAndText) continue;
      *style = ssCalcStyleAt(ctx, i + 1);
      *value = ssCalcValueAt(ctx, i + 1);
      return kArgText;
    }
    if (v == sSPLRANGE) {
      d.range = ssUnpackRange(ssCalcValueAt(ctx, i + 1), ssCalcValueAt(ctx, i + 2));
      d.walkColumn = d.range.firstColumn;
      d.walkRow = d.range.firstRow;
      d.walkSheet = d.range.firstSheet;
      d.rangeWalk = 1;
      d.nextArg = static_cast<int16_t>(i + 4);
      if (d.expand) continue;
      return kArgRange;
    }
    if (v == sSPLADDR) {
      const SSCoord a = ssUnpackCoord(ssCalcValueAt(ctx, i + 1));
      d.walkRow = a.row, d.walkColumn = a.column, d.walkSheet = a.sheet;
      d.argCell = a;
      d.nextArg = static_cast<int16_t>(i + 3);
      *value = sSPLADDR;
      return kArgAddress;
    }
    if (v == sSPLMOX) {
      const MoxData array = ssUnpackHandle(ssCalcValueAt(ctx, i + 1));
      d.nextArg = static_cast<int16_t>(i + 3);
      if (!d.expandArrays) {
        if (d.firstOfArray) return getFirstValueFromArray(ctx, array, value);
        *value = ssPackHandle(array);
        return kArgArray;
      }
      if (const int16_t t = startArrayWalk(ctx, array)) return t;
      if (d.expand) continue;
      return kArgRange;
    }
    const int16_t t = stackStateType(d, v, value);
    if (t != kSkip) return t;
  }
}

int16_t getArgCellValue(SSContext* ctx, uint32_t cellId, double* value) {
  SSArgDesc& d = ssArgDesc(ctx);
  if (cellId == 0) return emptyByMode(d, value);
  const SSCell* cell = static_cast<const SSCell*>(ObjPtr(ctx, cellId));
  if (cell->flags & cellflag::kObsolete) {
    const int r =
        ssArgCalcCell(ctx, cellId, &d.argCell, &ctx->calcStack.current.cellId, value, &d.range);
    if (r < kArgNumber) return static_cast<int16_t>(r);
    cell = static_cast<const SSCell*>(ObjPtr(ctx, cellId));
  }
  double v = cell->value;
  if (v == sSPLNOTHING) v = 0.0;
  switch (cell->kind) {
    case 100:
    case 200:
      *value = v;
      return kArgNumber;
    case 101:
    case 201:
      if (d.fetchMode == kFetchSkipEmptyAndText) return kSkip;
      *value = cell->kind == 201 ? static_cast<double>(static_cast<uint32_t>(cell->objId)) : v;
      return d.textAsNumber ? kArgNumber : kArgText;
    case 204:
      return emptyByMode(d, value);
    default:
      break;
  }
  *value = v;
  if (cell->flags & cellflag::kObsolete) return kArgObsolete;
  const int kind = cell->kind;
  // A typed not-available or error constant is a state like a formula's.
  if (kind == kStateNa || kind == 205) return kArgNa;
  if (kind == 206) return kArgPending;
  if (kind == kStateCircular) return kArgError;
  if (kind == kStateError || kind == kStatePending || (kind >= kStateDiv0 && kind <= kStateDb3))
    return kArgPending;
  // Kinds no value is read from.
  if (d.fetchMode == kFetchSkipEmptyAndText || d.fetchMode == kFetchSkipEmpty) return kSkip;
  return d.fetchMode == kFetchEmptyAsType7 ? kArgEmpty : kArgPending;
}

namespace {

// One stored cell for the tight walk: 1 when its number went to out, 0 when
// it is passed over as the fetch passes it in mode 1, -1 when getArg must
// read it.
inline int tightCell(const SSContext* ctx, uint32_t id, double* out) {
  if (id == 0) return 0;
  const auto* cell = static_cast<const SSCell*>(ObjPtr(ctx, id));
  if (cell->flags & cellflag::kObsolete) return -1;
  switch (cell->kind) {
    case 100:
    case 200:
      *out = cell->value == sSPLNOTHING ? 0.0 : cell->value;
      return 1;
    case 101:
    case 201:
    case 204:
      return 0;
    default:
      return -1;
  }
}

inline uint32_t slotOf(const zArray* table, int32_t i) {
  uint32_t v;
  std::memcpy(&v, reinterpret_cast<const uint8_t*>(table + 1) + 4 * static_cast<size_t>(i), 4);
  return v;
}

}  // namespace

int ssArgRangeNumbers(SSContext* ctx, double* out, int max) {
  SSArgDesc& d = ssArgDesc(ctx);
  if (!d.rangeWalk || !d.expand || d.walkDown || d.fetchMode != kFetchSkipEmptyAndText) return 0;
  // advanceRangeLine's bounds, taken once: nothing is computed in here, so
  // neither the range nor the tables move. The position is kept in locals
  // and written back wherever the walk stops.
  const SSRange r = d.range;
  const int32_t lastRow = std::min<int32_t>(r.lastRow, kMaxRows - 1);
  const int lastColumn = std::min<int16_t>(r.lastColumn, kMaxColumns - 1);
  const int lastSheet = std::min<int16_t>(r.lastSheet, kPlateLimit - 1);
  int column = d.walkColumn, sheet = d.walkSheet;
  int32_t row = d.walkRow;
  int n = 0;
  auto stop = [&]() {
    d.walkColumn = static_cast<int16_t>(column);
    d.walkRow = row;
    d.walkSheet = static_cast<int16_t>(sheet);
    return n;
  };
  while (n < max) {
    if (column > lastColumn) column = r.firstColumn, ++row;
    if (row > lastRow) row = r.firstRow, ++sheet;
    if (sheet > lastSheet) {
      d.rangeWalk = 0;
      return stop();
    }
    const uint32_t rowsId = ValidPlate(sheet) ? RowTableOf(ctx->docGlobals, sheet) : 0;
    const auto* rows = rowsId ? static_cast<const zArray*>(ObjPtr(ctx, rowsId)) : nullptr;
    const int32_t rowCount = rows ? rows->count : 0;
    if (column < 0) column = 0;  // columns before 0 hold no cell
    if (column == lastColumn && column == r.firstColumn) {
      // One column: down its rows with the sheet's row table in hand.
      for (; row <= lastRow; ++row) {
        if (n == max) return stop();
        const uint32_t cols = row >= 0 && row < rowCount ? slotOf(rows, row) : 0;
        if (cols == 0) continue;
        const auto* table = static_cast<const zArray*>(ObjPtr(ctx, cols));
        if (column >= table->count) continue;
        const int k = tightCell(ctx, slotOf(table, column), &out[n]);
        if (k < 0) return stop();
        n += k;
      }
      continue;
    }
    // The row's column table once, then its cells up to the last column;
    // past its stored cells the row holds nothing.
    const uint32_t cols = row >= 0 && row < rowCount ? slotOf(rows, row) : 0;
    const auto* table = cols ? static_cast<const zArray*>(ObjPtr(ctx, cols)) : nullptr;
    const int end = table ? std::min(lastColumn + 1, table->count) : 0;
    for (; column < end; ++column) {
      if (n == max) return stop();
      const int k = tightCell(ctx, slotOf(table, column), &out[n]);
      if (k < 0) return stop();
      n += k;
    }
    column = lastColumn + 1;
  }
  return stop();
}

int ssArgCalcCell(SSContext* ctx, uint32_t cellId, const SSCoord* addr, int32_t* origin,
                  double* value, const SSRange*) {
  if (calcOne(ctx, cellId, addr, origin) != 2) return kArgNumber;
  if (CellPtr(ctx, cellId)->kind == kStateCircular) {
    *value = sSPLCIRCREF;
    return kArgCircular;
  }
  *value = 0.0;
  return kArgError;
}

int getArgDimensions(SSContext* ctx, int32_t* planes, int32_t* rows, int32_t* columns) {
  const SSArgDesc& d = ssArgDesc(ctx);
  *planes = 1;
  if (d.rangeWalk) {
    *planes = d.range.lastSheet - d.range.firstSheet + 1;
    *rows = d.range.lastRow - d.range.firstRow + 1;
    *columns = d.range.lastColumn - d.range.firstColumn + 1;
    return 1;
  }
  if (d.arrayWalk) return getArrayDimensions(ctx, d.array, planes, rows, columns);
  return 0;
}

int16_t getArgItemFromArray(SSContext* ctx, int32_t plane, int32_t row, int32_t column,
                            double* value) {
  const SSArgDesc& d = ssArgDesc(ctx);
  *value = 0.0;
  if (d.rangeWalk) {
    SSCellValue cv;
    ssGetCellValue(ctx, ctx->calcStack.current.cellId,
                   static_cast<int16_t>(d.range.firstColumn + column), d.range.firstRow + row,
                   static_cast<int16_t>(d.range.firstSheet + plane), &cv, 1);
    if (cv.flags & kValueNumber) {
      *value = cv.value;
      return kArgNumber;
    }
    if (cv.flags & kValueText) {
      *value = static_cast<double>(static_cast<uint32_t>(cv.string));
      return kArgText;
    }
    if (cv.flags & kValueError)
      return cv.status == 3 ? kArgNa : cv.status == 4 ? kArgPending : kArgError;
    return kArgEmpty;
  }
  if (!d.arrayWalk) return kArgBadType;
  const MoxData e = getDataFromArray(ctx, d.array, d.arrayPlanes == 0 ? -1 : plane,
                                     d.arrayRows == 0 ? -1 : row, column);
  if (e == 0) return kArgEmpty;
  if (WqIsNumber(e)) return arrayNumberType(WqFloatFromDataPtr(e), value);
  if (WqIsString(e)) return deliverArrayText(ctx, WqStrPtrFromDataPtr(e), value, false);
  return kArgBadType;
}

int16_t getFirstValueFromArray(SSContext* ctx, MoxData array, double* value) {
  if (WqIsArray(array)) {
    MoxData e = WqArrayElement(array, 0);
    if (WqIsArray(e)) e = WqArrayElement(e, 0);
    if (WqIsString(e)) return deliverArrayText(ctx, WqStrPtrFromDataPtr(e), value, false);
    if (WqIsNumber(e)) {
      *value = WqFloatFromDataPtr(e);
      return kArgNumber;
    }
  }
  *value = ssPackHandle(array);
  return kArgArray;
}

void ssFreeArgStringsArray(SSContext* ctx, uint32_t listId) {
  if (listId == 0) return;
  const int32_t n = zSizeArray(ctx, listId);
  for (int32_t i = 0; i < n; ++i) {
    const int32_t id = zReadArray(ctx, listId, nullptr, i, nullptr);
    if (id > 0) strfree(ctx, static_cast<uint32_t>(id));
  }
  KillArray(ctx, listId);
}

int32_t ssFastForward(SSContext* ctx) {
  SSArgDesc& d = ssArgDesc(ctx);
  d.nextArg = static_cast<int16_t>(ssCalcTop(ctx) + 1);
  return d.nextArg;
}

int IsSplError(SSContext*, int16_t type) {
  return type == kArgPending || type == kArgNa || type == kArgCircular || type == kArgObsolete;
}

int CellInRange(SSContext*, int32_t row, int16_t column, int32_t firstRow, int32_t lastRow,
                int16_t firstColumn, int16_t lastColumn) {
  return firstRow <= row && row <= lastRow && firstColumn <= column && column <= lastColumn;
}

}  // namespace gridwork
