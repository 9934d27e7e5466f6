// Macro arrays into the grid: an array result spread over an array formula's
// output cells (reshaped to the range, one cell per element, the anchor
// keeping the first element as its own value), and the cell writers that
// the spreading and the macro commands share. Every store goes through
// PutCell; a refused store leaves its cell as it was and the walk goes on.
#include "formula/arrays/array_grid.h"

#include "formula/arrays/array_formulas.h"
#include "formula/arrays/array_values.h"
#include "formula/eval/evaluator.h"
#include "formula/style_arrays.h"
#include "formula/typed_input.h"
#include "model/attr_accessors.h"
#include "model/attr_pool.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/shared_strings.h"
#include "model/special_values.h"
#include "model/ss_context.h"
#include "model/window_record.h"

namespace gridwork {

namespace {

// The writers below pass 0.0 together with kNaVal and kErrorVal, so in an output cell the kind
// alone carries the state. The anchor differs: ssPutArrayIntoGrid keeps the special double as its
// value and derives its kind from that.
constexpr int kNaVal = 205, kErrorVal = 206, kNumber = 200, kText = 201;

// The value an error element stands for.
double errorElementValue(MoxData e) { return WqSSIsNa(e) ? sSPLNA : sSPLERROR; }

// The anchor's own value: element 0 of row 0 of sheet 0.
double anchorValue(SSContext* ctx, MoxData cube, int* textFlag) {
  *textFlag = 0;
  // A cube with a missing first element gives 0.0, which makes the anchor a number cell, whereas a
  // missing element elsewhere in the range becomes a blank cell.
  const MoxData e = getDataFromArray(ctx, cube, 0, 0, 0);
  if (WqIsNumber(e)) return WqFloatFromDataPtr(e);
  if (WqIsString(e)) {
    const uint32_t sid = mkshared(ctx, WqStrPtrFromDataPtr(e));
    if (sid == 0) return 0.0;
    *textFlag = 1;
    // Takes the one reference that the anchor will hold. The string id travels as a double, which
    // represents every 32-bit id exactly; textFlag is what tells it from a number.
    return static_cast<double>(strcopy(ctx, sid));
  }
  if (WqIsBinary(e)) return errorElementValue(e);
  return 0.0;
}

}  // namespace

uint32_t PutValueIntoCell(SSContext* ctx, const SSCoord* addr, double value, int kind,
                          int arrayIndex, int32_t textId) {
  // Only sSPLERROR is translated here. Callers that hold another special value must choose the
  // kind themselves, as ssPutMoxDataInGrid does for sSPLNA.
  if (value == sSPLERROR) {
    kind = kErrorVal;
    value = 0.0;
  }
  const uint32_t id = PutCell(ctx, kPutCheckLimit, addr, kind, value, textId, arrayIndex, 0);
  // Leaves before any field is touched, so a refused store keeps the old link, flag and text of
  // the cell.
  if (id == 0) return 0;
  SSCell* cell = CellPtr(ctx, id);
  // The narrowing keeps every valid index: the table stops at kMaxArrayRanges, 63999, below the
  // 65535 that 16 bits hold.
  cell->arrayForm = static_cast<uint16_t>(arrayIndex);
  // The cell now holds a fresh result. With the flag left on, the evaluator would run the array
  // formula again before reading it.
  cell->flags &= ~cellflag::kArrayPending;
  cell->objId = textId;
  return id;
}

uint32_t PutStringIntoCell(SSContext* ctx, const SSCoord* addr, const char* text, int /*kind*/,
                           int arrayIndex) {
  const uint32_t sid = mkshared(ctx, text);
  if (sid == 0) return 0;
  const uint32_t id =
      PutCell(ctx, kPutCheckLimit, addr, kText, 0.0, static_cast<int32_t>(sid), arrayIndex, 0);
  if (id == 0) {
    strcopy(ctx, sid);  // balance the release of a string no cell took
    strfree(ctx, sid);
    return 0;
  }
  // The cell is looked up from the id that PutCell returned, since the address may have had no
  // cell before the store.
  SSCell* cell = CellPtr(ctx, id);
  cell->arrayForm = static_cast<uint16_t>(arrayIndex);
  cell->flags &= ~cellflag::kArrayPending;
  cell->objId = static_cast<int32_t>(sid);
  return id;
}

void PutMoxDataInCell(SSContext* ctx, MoxData element, const SSCoord* addr, int arrayIndex,
                      int typed) {
  if (WqIsString(element)) {
    if (typed && ctx->curWin) {
      // LoadCell takes no address and works on the window's current cell, so the target is made
      // current for the call and the user's position put back afterwards. arrayIndex plays no part
      // on this path; without a current window the text is stored as a plain text cell instead.
      const SSCoord saved = ctx->curWin->currentCell;
      ctx->curWin->currentCell = *addr;
      LoadCell(ctx, WqStrPtrFromDataPtr(element));
      ctx->curWin->currentCell = saved;
    } else {
      PutStringIntoCell(ctx, addr, WqStrPtrFromDataPtr(element), kText, arrayIndex);
    }
    return;
  }
  if (WqIsNumber(element)) {
    const double v = WqFloatFromDataPtr(element);
    // Numbers below sSPLFLOOR are special values, not data; here they all become not-available
    // cells, with no separate error case.
    if (v < sSPLFLOOR)
      PutValueIntoCell(ctx, addr, 0.0, kNaVal, arrayIndex, 0);
    else
      PutValueIntoCell(ctx, addr, v, kNumber, arrayIndex, 0);
  } else if (WqIsBinary(element)) {
    PutValueIntoCell(ctx, addr, 0.0, WqSSIsNa(element) ? kNaVal : kErrorVal, arrayIndex, 0);
  } else {
    PutValueIntoCell(ctx, addr, 0.0, Kind(SSCellKind::kEmpty), arrayIndex, 0);
  }
}

int ssPutMoxDataInGrid(SSContext* ctx, MoxData cube, MoxData displayStyle, double* value,
                       int* textFlag, const SSRange* range, int arrayIndex, int numberStyle,
                       int precision, int* changed) {
  for (int s = range->firstSheet; s <= range->lastSheet; ++s) {
    const MoxData sheet = WqArrayElement(cube, s - range->firstSheet);
    for (int32_t r = range->firstRow; r <= range->lastRow; ++r) {
      const MoxData row = WqArrayElement(sheet, r - range->firstRow);
      for (int c = range->firstColumn; c <= range->lastColumn; ++c) {
        // The anchor holds the formula, so it must not be overwritten by a value cell. Its element
        // goes back through value and textFlag, and ssPutArrayIntoGrid stores it.
        if (s == range->firstSheet && r == range->firstRow && c == range->firstColumn) continue;
        const SSCoord at{r, static_cast<int16_t>(c), static_cast<int16_t>(s)};
        // Has to be asked before the store, which creates the cell; the display style further down
        // is applied only to cells that were there already.
        const bool existed = GetCell(ctx, c, r, s) != 0;
        const MoxData e = WqArrayElement(row, c - range->firstColumn);
        uint32_t id = 0;
        bool styled = true;
        if (WqIsNumber(e)) {
          // Special values are matched by equality first. The range test after them then turns
          // what is left beyond plus or minus sSPLFLOOR into an error cell, and NaN too, since
          // both of its comparisons are false.
          const double v = WqFloatFromDataPtr(e);
          if (v == sSPLNA)
            id = PutValueIntoCell(ctx, &at, 0.0, kNaVal, arrayIndex, 0);
          else if (v == sSPLERROR)
            id = PutValueIntoCell(ctx, &at, 0.0, kErrorVal, arrayIndex, 0);
          else if (v == sSPLNOTHING)
            id = PutValueIntoCell(ctx, &at, v, kNumber, arrayIndex, 0);
          else if (!(v >= sSPLFLOOR && v <= -sSPLFLOOR))
            id = PutValueIntoCell(ctx, &at, 0.0, kErrorVal, arrayIndex, 0);
          else
            id = PutValueIntoCell(ctx, &at, v, kNumber, arrayIndex, 0);
        } else if (WqIsString(e)) {
          id = PutStringIntoCell(ctx, &at, WqStrPtrFromDataPtr(e), kText, arrayIndex);
          // A text takes no number style, so the style call below is skipped for it.
          styled = false;
        } else if (WqIsBinary(e)) {
          id = PutValueIntoCell(ctx, &at, 0.0, WqSSIsNa(e) ? kNaVal : kErrorVal, arrayIndex, 0);
        } else {
          id = PutValueIntoCell(ctx, &at, 0.0, Kind(SSCellKind::kClearBlank), arrayIndex, 0);
        }
        if (id != 0 && styled) ssSetCalcNumStyle(ctx, id, numberStyle, precision);
        if (id != 0 && displayStyle != 0 && existed &&
            SetCellPAttrsFromStyleFormat(ctx, id, displayStyle, 1) != 0)
          *changed = 1;
      }
    }
  }
  *value = anchorValue(ctx, cube, textFlag);
  return 1;
}

int ssPutArrayIntoGrid(SSContext* ctx, MoxData result, MoxData displayStyle, uint32_t id,
                       const SSCoord* /*addr*/, int numberStyle, int precision, int* changed) {
  // The result is only read; a reshaped copy is made where the shape differs.
  MoxData copy = result, shaped = 0;
  const int arrayIndex = CellPtr(ctx, id)->arrayForm;
  double value = 0.0;
  int textFlag = 0;
  SSRange range{};
  if (arrayIndex == 0 || !ssReadArrayEntry(ctx, arrayIndex, &range)) {
    // Fails for an error element, or when the text could not be shared. The walk below then
    // repeats the descent through element 0 to find the element and choose between sSPLNA and
    // sSPLERROR.
    if (!ssGetOneDatumFromArray(ctx, copy, &textFlag, &value)) {
      MoxData first = copy;
      while (WqIsArray(first)) first = WqArrayElement(first, 0);
      value = errorElementValue(first);
    }
  } else {
    int32_t s = 0, r = 0, c = 0;
    getArrayDimensions(ctx, copy, &s, &r, &c);
    // Example: the list 1, 2, 3, 4, 5 has dimensions 0, 0, 5, while a range of two rows and three
    // columns needs 1, 2, 3. ssShaper makes the rows 1, 2, 3 and 4, 5, not available; the anchor
    // then takes 1.
    if (s != range.lastSheet - range.firstSheet + 1 || r != range.lastRow - range.firstRow + 1 ||
        c != range.lastColumn - range.firstColumn + 1) {
      shaped = ssShaper(ctx, &range, copy, 1);
      copy = shaped;
    }
    ssPutMoxDataInGrid(ctx, copy, displayStyle, &value, &textFlag, &range, arrayIndex, numberStyle,
                       precision, changed);
  }
  int16_t kind;
  // The text test must come first: value is then a string id, and comparing it with sSPLFLOOR
  // would class the cell as a number.
  if (textFlag)
    kind = kStateText;
  else if (value >= sSPLFLOOR)
    kind = kStateNumber;
  else
    kind = getCellStateFromErrorVal(ctx, value);
  fixCellFormulaStyles(ctx, id);
  SetType(ctx, id, kind, 1);
  // The anchor is written last, after the stores of the other cells and after SetType, through a
  // pointer fetched at that point.
  SSCell* cell = CellPtr(ctx, id);
  cell->value = value;
  cell->arrayForm = static_cast<uint16_t>(arrayIndex);
  // shaped is set only when a reshaped copy was made, so the caller's result is never freed here.
  WqFreeData(shaped);
  return 1;
}

void fixCellFormulaStyles(SSContext*, uint32_t) {}

}  // namespace gridwork
