// What the chart engine reads of a selection: the values or texts of every
// cell of a range list as one flat list, and the split of a chart's data
// range into data, legend labels and axis labels; with them the trimming of
// the empty formatted cells around and inside the data.
#include <string>
#include <vector>

#include "commands/command_table.h"
#include "commands/range_commands.h"
#include "display/formats/display_text.h"
#include "formula/command_prompt.h"
#include "formula/compiler/ref_text.h"
#include "formula/eval/evaluator.h"
#include "formula/eval/value_access.h"
#include "formula/range_lists.h"
#include "formula/typed_values.h"
#include "model/attr_accessors.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/messages/macro_errors.h"
#include "model/range_arith.h"
#include "model/range_walks.h"
#include "model/ss_context.h"
#include "model/used_bounds.h"
#include "objects/chart_labels.h"

namespace gridwork {
namespace {

// Stores one cell of 1183 at the index of the list: a number (or its display
// text), a text when asked for texts, else nothing. Stored in place, so the
// element has no handle of its own until one is asked for.
MoxData StoreCellVectorValue(SSContext* ctx, MoxData list, int32_t index, uint32_t id,
                             const SSCoord& at, bool asText) {
  SSCell* cell = CellPtr(ctx, id);
  switch (cell->kind) {
    case 100:
    case 102:
    case 200: {
      // Numbers are stored unformatted here; the cell's display format matters only when texts are
      // asked for.
      if (!asText) return WqAddFloatToArray(list, index, cell->value);
      char text[kDspTextSize];
      const int length = NewDspStr(ctx, id, cell, -1, text, 1);
      // Without the blank a number keeps for a closing parenthesis.
      if (length > 0 && text[length - 1] == ' ') text[length - 1] = '\0';
      return WqAddStrToArray(list, index, text);
    }
    case 101:
    case 201: {
      // A text cell has no number to give, so its element stays unset, though its place in the
      // list is kept.
      if (!asText) return list;
      if (HasWrapText(ctx, id) != 0)
        return WqAddStrToArray(list, index, ssGetWrapTextForBg(ctx, id, at.row, at.column).c_str());
      SSCellValue v{};
      ssGetCellValue(ctx, 0, at.column, at.row, at.sheet, &v, 0);
      return WqAddStrToArray(list, index,
                             (v.flags & kValueText) != 0 && v.text != nullptr ? v.text : "");
    }
    default:
      // Other kinds store nothing. The caller has already counted the index, so later cells do not
      // move up.
      return list;
  }
}

// A chart label: a text, or a date or time number.
bool IsLabel(SSContext* ctx, int column, int32_t row, int sheet) {
  const uint32_t id = GetCell(ctx, column, row, sheet);
  if (id == 0) return false;
  const SSCell* cell = CellPtr(ctx, id);
  if (cell->kind == 201 || cell->kind == 101) return true;
  if (cell->kind != 200 && cell->kind != 100) return false;
  const int style = SS_GET_CELL_STYLE_CP(ctx, cell);
  // A number counts only with one of these two styles; a plain 2019 heading a column is data, not
  // a label.
  return style == 8 || style == 10;
}

// What the cell walk of one sheet needs and gathers: the last row and column with content, the
// last ones including formatted cells, the default attribute, and the positions to remove.
struct Removal {
  SSCoord content, all;
  uint16_t defaultAttr;
  std::vector<SSCoord> cells;
};

// Only notes positions, removing nothing itself. Beyond the content bounds each visited cell is
// noted, whatever its kind or format. Inside them only an empty cell with the default attribute
// is, so a formatted blank among the data stays.
int NoteRemoval(SSContext* ctx, uint32_t id, SSCoord* at, void* data) {
  auto* r = static_cast<Removal*>(data);
  // Both bounds are inclusive, and passing either one is enough to be outside: with content ending
  // at row 9, column 3, a cell at row 4, column 5 is outside.
  const bool inside = at->row <= r->content.row && at->column <= r->content.column;
  if (!inside) {
    r->cells.push_back(*at);
    return 1;
  }
  const SSCell* cell = CellPtr(ctx, id);
  if (cell->kind == Kind(SSCellKind::kEmpty) && cell->attr == r->defaultAttr)
    r->cells.push_back(*at);
  return 1;
}

}  // namespace

// Takes [references text, texts flag]. The cells follow one another range by range, and within a
// range by sheet, then row, then column.
MoxData SSMoxGetRangeVectorVals(SSContext* ctx, MoxData args) {
  std::string text;
  if (!ssMoxRefText(WqArrayElement(args, 0), &text) || text.empty())
    SSMoxAbort(ctx, kMsgBadRange, nullptr, nullptr);
  const bool asText = WqIntFromArray(args, 1) != 0;
  MoxData list = WqMakeArray(0);
  // Index of the last element used, carried on from range to range; -1 stands for none yet.
  int32_t index = -1;
  int position = 0;
  for (;;) {
    SSRange r{};
    const int before = position;
    const int read = ReadPrompt(ctx, int(SSPromptKind::kArea), text.c_str(), &r, &position);
    if (read == kPromptEnd) break;
    if (read != kPromptItem) {
      // The list is released first because SSMoxAbort does not come back. The message shows the
      // text from the item that failed.
      WqFreeData(list);
      SSMoxAbort(ctx, kMsgBadRange, text.c_str() + before, nullptr);
    }
    ssVfyRange(ctx, &r);
    // A range with nothing left inside the used bounds adds no elements at all, not a run of empty
    // ones.
    if (ssTruncRangeToBounds(ctx, &r) == 0) continue;
    // In this mode the range is calculated before its values are read.
    if (ctx->docGlobals->calcMode == 1) RngCalc(ctx, &r, nullptr);
    const int64_t cells = int64_t(r.lastSheet - r.firstSheet + 1) * (r.lastRow - r.firstRow + 1) *
                          (r.lastColumn - r.firstColumn + 1);
    // Writing the last element first makes the list long enough even if the range ends in empty
    // cells. With index -1 and 6 cells this writes element 5; a following range of 4 cells then
    // writes element 9.
    list = WqWriteArray(list, static_cast<int32_t>(index + cells), 0);
    for (int sheet = r.firstSheet; sheet <= r.lastSheet; ++sheet)
      for (int32_t row = r.firstRow; row <= r.lastRow; ++row)
        for (int column = r.firstColumn; column <= r.lastColumn; ++column) {
          // Advances before the test for a missing cell, so an empty cell still takes up its
          // place.
          ++index;
          const uint32_t id = GetCell(ctx, column, row, sheet);
          if (id == 0) continue;
          const SSCoord at{row, static_cast<int16_t>(column), static_cast<int16_t>(sheet)};
          list = StoreCellVectorValue(ctx, list, index, id, at, asText);
        }
  }
  return list;
}

// Takes [range text, direction] and returns [data, legend labels, axis labels] as reference texts.
// With direction 0 the first row can hold the legend and the first column the axis labels;
// otherwise the two change roles.
MoxData SSMoxGetRangeLegendAxisLabels(SSContext* ctx, MoxData args) {
  const MoxData textValue = WqArrayElement(args, 0);
  std::string text;
  // A value that is no usable text is checked as an empty one, so the prompt check chooses the
  // message.
  const bool bounded = ssMoxRefText(textValue, &text);
  if (const int32_t msg = VfyPrompt(ctx, 1, bounded ? text.c_str() : "", 0); msg != 0)
    SSMoxAbort(ctx, msg, WqStrPtrFromDataPtr(textValue), nullptr);
  SSRange r{};
  Read1(ctx, 1, text.c_str(), &r);
  ssVfyRange(ctx, &r);
  const bool byColumns = WqIntFromArray(args, 1) == 0;
  const int sheet = r.firstSheet;
  bool legend = false, axis = false;
  // Starts one past the corner, because the corner cell belongs to both the first row and the
  // first column and says nothing about either. One label is enough to claim the whole row.
  for (int c = r.firstColumn + 1; c <= r.lastColumn; ++c)
    if (IsLabel(ctx, c, r.firstRow, sheet)) {
      (byColumns ? legend : axis) = true;
      break;
    }
  for (int32_t row = r.firstRow + 1; row <= r.lastRow; ++row)
    if (IsLabel(ctx, r.firstColumn, row, sheet)) {
      (byColumns ? axis : legend) = true;
      break;
    }
  // A single row cannot be given up as labels, since no data would remain; the next line does the
  // same for a single column.
  if (r.firstRow == r.lastRow) (byColumns ? legend : axis) = false;
  if (r.firstColumn == r.lastColumn) (byColumns ? axis : legend) = false;
  // Labels are cut off the data only where they were found: a range
  // without labels stays whole.
  SSRange legendRange = r, axisRange = r;
  // Reduces the part to its first row and takes that row off the source range.
  auto cutFirstRow = [](SSRange& from, SSRange& part) {
    part.lastRow = part.firstRow;
    ++from.firstRow;
  };
  auto cutFirstColumn = [](SSRange& from, SSRange& part) {
    part.lastColumn = part.firstColumn;
    ++from.firstColumn;
  };
  if (legend) byColumns ? cutFirstRow(r, legendRange) : cutFirstColumn(r, legendRange);
  // Copied again after the legend cut, so the axis labels do not include the corner cell.
  axisRange = r;
  if (axis) byColumns ? cutFirstColumn(r, axisRange) : cutFirstRow(r, axisRange);
  if (byColumns) {
    // The legend was cut while the axis column was still in the range, so its start is moved to
    // match the data. For rows 0 to 4 and columns 0 to 3 with both labels, the data is rows 1 to
    // 4, columns 1 to 3, the legend row 0, columns 1 to 3, and the axis column 0, rows 1 to 4.
    legendRange.firstColumn = r.firstColumn;
    axisRange.firstRow = r.firstRow;
  } else {
    legendRange.firstRow = r.firstRow;
    axisRange.firstColumn = r.firstColumn;
  }
  // The array has three elements in each case; those of labels not found stay unset.
  MoxData a = WqMakeArray(3);
  a = WqAddStrToArray(a, 0, getrngstr(ctx, r).c_str());
  if (legend) a = WqAddStrToArray(a, 1, getrngstr(ctx, legendRange).c_str());
  if (axis) a = WqAddStrToArray(a, 2, getrngstr(ctx, axisRange).c_str());
  return a;
}

void SSMoxDeleteEmptyCells(SSContext* ctx) {
  SSDocGlobals* g = ctx->docGlobals;
  // Stays set over all sheets and is cleared at the end, so an early return added in between would
  // have to clear it too.
  SetFlag(ctx, ctxflag::kBulkTransfer);
  for (int sheet = 0; sheet < g->sheetCount && sheet < kMaxSheets; ++sheet) {
    // Made anew for each sheet, so neither bounds nor noted cells carry over.
    Removal removal{};
    removal.defaultAttr = ctx->defAttrDex;
    ssLocalComputeBounds(ctx, sheet, sheet, &removal.all, &removal.content);
    const SSRange whole{0,
                        removal.all.row,
                        0,
                        static_cast<int16_t>(sheet),
                        removal.all.column,
                        static_cast<int16_t>(sheet)};
    RngAction(ctx, &whole, &NoteRemoval, &removal);
    // Removal waits until the walk has ended, so no cell disappears while RngAction is still
    // stepping through the sheet.
    for (const SSCoord& at : removal.cells) RemoveCell(ctx, &at);
  }
  SetFlag(ctx, ctxflag::kBulkTransfer, false);
}

namespace cmdentry {
MoxData SSMoxGetRangeVectorVals(SSContext* ctx, int32_t, const SSMoxArgs& a) {
  return gridwork::SSMoxGetRangeVectorVals(ctx, a[1]);
}
MoxData SSMoxGetRangeLegendAxisLabels(SSContext* ctx, int32_t, const SSMoxArgs& a) {
  return gridwork::SSMoxGetRangeLegendAxisLabels(ctx, a[1]);
}
}  // namespace cmdentry

}  // namespace gridwork
