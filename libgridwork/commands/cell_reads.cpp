// The reading side of the cell value commands: the cell-or-range argument,
// the 14-element cell description, and cell and range values.
#include <cstdio>
#include <cstring>
#include <string>

#include "commands/cell_values.h"
#include "commands/command_table.h"
#include "display/formats/display_text.h"
#include "display/formats/general_number.h"
#include "files/attr_strings.h"
#include "formula/command_prompt.h"
#include "formula/compiler/formula_print.h"
#include "formula/eval/evaluator.h"
#include "formula/eval/value_access.h"
#include "host/texts.h"
#include "model/attr_accessors.h"
#include "model/attr_pool.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/formats/attr_desc.h"
#include "model/messages/macro_errors.h"
#include "model/ss_context.h"
#include "model/window_record.h"

namespace gridwork {
namespace {

// All three commands first turn their reference, a text or an integer array, into a range through
// ssMoxGetRngFromDataPtr and raise an error when it gives 0. An array that names no sheet means
// the current window's sheet, or sheet 0 without a window. GiveCellToMox and SSMoxGetCellData then
// use only the first cell of the range, while SSMoxGetRangeData passes the whole of it on.
// GiveCellToMox may also calculate an obsolete cell before describing it.
int16_t CurrentSheet(SSContext* ctx) {
  return ctx->curWin != nullptr ? ctx->curWin->currentCell.sheet : 0;
}

// The test is for a missing element, not for sheet number 0, and the fallback may itself be a
// SheetOr result.
int16_t SheetOr(MoxData element, int16_t fallback) {
  return element != 0 ? static_cast<int16_t>(WqIntFromDataPtr(element)) : fallback;
}

bool InGrid(const SSRange& r) {
  // Limits are zero-based and inclusive, so 701 is the last of 702 columns.
  auto col = [](int c) { return c >= 0 && c <= 701; };
  auto row = [](int32_t v) { return v >= 0 && v <= 32766; };
  auto sheet = [](int s) { return s >= 0 && s <= 255; };
  return col(r.firstColumn) && col(r.lastColumn) && row(r.firstRow) && row(r.lastRow) &&
         sheet(r.firstSheet) && sheet(r.lastSheet);
}

// Cuts one trailing blank.
void CutBlank(std::string& text) {
  if (!text.empty() && text.back() == ' ') text.pop_back();
}

}  // namespace

// Gives 1 with the range filled, or 0 with the caller's range untouched. An array of an
// unsupported size raises instead of giving 0.
int ssMoxGetRngFromDataPtr(SSContext* ctx, MoxData value, SSRange* range) {
  SSRange r{};
  if (WqIsString(value)) {
    const char* text = WqStrPtrFromDataPtr(value);
    if (VfyPrompt(ctx, 1, text, 0) != 0 || Read1(ctx, 1, text, &r) != kPromptItem) return 0;
    // Only negative first coordinates are raised to 0; a negative last one still fails the grid
    // check below.
    if (r.firstColumn < 0) r.firstColumn = 0;
    if (r.firstRow < 0) r.firstRow = 0;
    if (r.firstSheet < 0) r.firstSheet = 0;
  } else if (WqIsArray(value)) {
    const int32_t n = WqArraySize(value);
    const int16_t sheet = CurrentSheet(ctx);
    // Arrays give the column before the row: [3, 7] is column 3, row 7.
    r.firstColumn = static_cast<int16_t>(WqIntFromArray(value, 0));
    r.firstRow = WqIntFromArray(value, 1);
    // Two or three elements name a cell, four or six a range; the third or the last two carry the
    // sheets. Sizes such as 1 or 5 are refused.
    switch (n) {
      case 2:
      case 3:
        r.lastColumn = r.firstColumn;
        r.lastRow = r.firstRow;
        r.firstSheet = r.lastSheet = n == 3 ? SheetOr(WqArrayElement(value, 2), sheet) : sheet;
        break;
      case 4:
      case 6: {
        r.lastColumn = static_cast<int16_t>(WqIntFromArray(value, 2));
        r.lastRow = WqIntFromArray(value, 3);
        r.firstSheet = r.lastSheet = sheet;
        if (n == 6) {
          const MoxData s1 = WqArrayElement(value, 4);
          const MoxData s2 = WqArrayElement(value, 5);
          if (s1 != 0 || s2 != 0) {
            // One sheet given stands for both: with only the second as 4, the range covers sheet 4
            // alone. The first sheet must be settled before the last, which falls back on it.
            r.firstSheet = SheetOr(s1, SheetOr(s2, sheet));
            r.lastSheet = SheetOr(s2, r.firstSheet);
          }
        }
        break;
      }
      default:
        SSMoxAbort(ctx, kMsgMacroFailed, nullptr, XLT("Invalid argument"));
    }
  } else {
    return 0;
  }
  if (!InGrid(r)) return 0;
  *range = r;
  return 1;
}

MoxData GiveCellToMox(SSContext* ctx, MoxData reference, MoxData valueOnlyArg) {
  const int valueOnly = WqIntFromDataPtr(valueOnlyArg);
  SSRange range{};
  if (ssMoxGetRngFromDataPtr(ctx, reference, &range) == 0)
    SSMoxAbort(ctx, kMsgBadReference, nullptr, nullptr);
  const int column = range.firstColumn;
  const int32_t row = range.firstRow;
  const int sheet = range.firstSheet;

  // A position without a cell is described by these defaults: kind 204, empty texts and zeros.
  int kind = 204;
  std::string display, edit, attrText;
  int hAlign = 0, vAlign = 0, wrap = 0, prot = 0, visib = 0, prec = 0;
  double value = 0.0;
  uint32_t id = GetCell(ctx, column, row, sheet);
  if (id != 0) {
    SSCell* cell = CellPtr(ctx, id);
    kind = cell->kind;
    const bool obsolete = (cell->flags & cellflag::kObsolete) != 0;
    const int calcMode = ctx->docGlobals != nullptr ? ctx->docGlobals->calcMode : 1;
    // In mode 1 an obsolete cell is calculated now, so its fresh value is reported; in the other
    // modes it is left as it is.
    if (obsolete && calcMode == 1) {
      CalcCell(ctx, id, column, row, sheet);
      // Nothing fetched before CalcCell is kept: the id, the pointer and the kind are all read
      // again.
      id = GetCell(ctx, column, row, sheet);
      cell = CellPtr(ctx, id);
      kind = cell->kind;
    } else if (obsolete && valueOnly == 0) {
      // Kind 103 replaces the real one only in the full description. In a value-only read it would
      // hide kind 100 from the test below, and a number would go out as text.
      kind = 103;
    }
    SSAttrDesc desc{};
    ssGetCellAttrsForDump(ctx, &desc, cell->attr);
    const double revision = ctx->docGlobals != nullptr ? ctx->docGlobals->revision : 0.0;
    attrText = impexpstr(ctx, revision, desc, cell->kind == 201);
    hAlign = SS_GET_CELL_HALIGN_CP(ctx, cell);
    vAlign = SS_GET_CELL_VALIGN_CP(ctx, cell);
    wrap = SS_GET_CELL_WRAP_TEXT_CP(ctx, cell);
    prot = SS_GET_CELL_PROT_CP(ctx, cell);
    visib = SS_GET_CELL_VISIB_CP(ctx, cell);
    prec = SS_GET_CELL_PREC_CP(ctx, cell);
    value = cell->value;

    char buf[kDspTextSize];
    NewDspStr(ctx, id, cell, -1, buf, 0);
    display = buf;
    // The stored kind is tested here, not the reported one, so a cell reported as 103 still gets
    // its formula text.
    if (cell->kind == 200) {
      char raw[kGeneral15Size];  // "%.15g"
      // The edit text has up to 15 significant digits whatever the cell's format:
      // 0.30000000000000004 gives 0.3, while element 11 carries the full value.
      edit.assign(raw, General15(raw, cell->value));
      CutBlank(display);
      CutBlank(edit);
    } else if (cell->kind == 201 || cell->kind == 204) {
      edit = display;
    } else if (CellIsFormula(ctx, cell->kind)) {
      edit = GetDspForm(ctx, static_cast<uint32_t>(cell->objId), static_cast<int16_t>(column), row,
                        static_cast<int16_t>(sheet));
    }
  }
  if (valueOnly != 0) {
    // Kinds 200 and 100 go out as numbers, anything else as its displayed text, which is empty for
    // a position without a cell.
    if (kind == 200 || kind == 100) return WqMakeFloatData(value);
    return WqMakeStrData(-1, display.c_str());
  }
  MoxData a = WqMakeArray(14);
  // Row comes before column here, the reverse of the order in a reference array.
  a = WqAddIntToArray(a, 0, row);
  a = WqAddIntToArray(a, 1, column);
  a = WqAddIntToArray(a, 2, kind);
  a = WqAddStrToArray(a, 3, display.c_str());
  a = WqAddStrToArray(a, 4, edit.c_str());
  a = WqAddStrToArray(a, 5, attrText.c_str());
  a = WqAddIntToArray(a, 6, hAlign);
  a = WqAddIntToArray(a, 7, wrap);
  a = WqAddIntToArray(a, 8, prot);
  a = WqAddIntToArray(a, 9, visib);
  a = WqAddIntToArray(a, 10, prec);
  a = WqAddFloatToArray(a, 11, value);
  a = WqAddIntToArray(a, 12, sheet);
  a = WqAddIntToArray(a, 13, vAlign);
  return a;
}

MoxData SSMoxGetCellData(SSContext* ctx, MoxData reference) {
  SSRange range{};
  if (ssMoxGetRngFromDataPtr(ctx, reference, &range) == 0)
    SSMoxAbort(ctx, kMsgBadReference, nullptr, nullptr);
  if (GetCell(ctx, range.firstColumn, range.firstRow, range.firstSheet) == 0) return 0;
  SSCellValue v{};
  ssGetCellValue(ctx, 0, range.firstColumn, range.firstRow, range.firstSheet, &v, 0);
  // The order of the tests decides when several flags are set: empty wins over error, and error
  // over text and number.
  if ((v.flags & kValueEmpty) != 0) return 0;
  // Status 3 becomes the not-available value; other error states share one general error value.
  if ((v.flags & kValueError) != 0) return v.status == 3 ? WqSSMakeNaData() : WqSSMakeErrorData();
  if ((v.flags & kValueText) != 0) return WqMakeStrData(-1, v.text != nullptr ? v.text : "");
  if ((v.flags & kValueNumber) != 0) return WqMakeFloatData(v.value);
  return 0;
}

MoxData SSMoxGetRangeData(SSContext* ctx, MoxData reference) {
  SSRange range{};
  if (ssMoxGetRngFromDataPtr(ctx, reference, &range) == 0)
    SSMoxAbort(ctx, kMsgBadRange, nullptr, nullptr);
  // The errors flag is passed for the whole range, and the result goes back to the macro as it
  // comes.
  return ssGetRangeVals(ctx, &range, kRangeValsErrors);
}

namespace cmdentry {
MoxData GiveCellToMox(SSContext* ctx, int32_t, const SSMoxArgs& a) {
  return gridwork::GiveCellToMox(ctx, a[1], a[2]);
}
MoxData SSMoxGetCellData(SSContext* ctx, int32_t, const SSMoxArgs& a) {
  return gridwork::SSMoxGetCellData(ctx, a[1]);
}
MoxData SSMoxGetRangeData(SSContext* ctx, int32_t, const SSMoxArgs& a) {
  return gridwork::SSMoxGetRangeData(ctx, a[1]);
}
}  // namespace cmdentry

}  // namespace gridwork
