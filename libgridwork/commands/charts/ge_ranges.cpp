// Command 1279: the data behind a range text as the graphics engine reads
// it, cut into header rows, header columns and the main range, each read in
// the order an orientation needs (1 rows, 2 columns, 3 sheet by row, 4 sheet
// by column).
#include <string>
#include <vector>

#include "commands/charts/chart_commands.h"
#include "commands/command_table.h"
#include "commands/range_commands.h"
#include "formula/compiler/ref_parse.h"
#include "formula/compiler/ref_text.h"
#include "formula/compiler/ref_types.h"
#include "formula/eval/value_access.h"
#include "formula/names/named_ranges.h"
#include "formula/typed_values.h"
#include "model/cell_store.h"
#include "model/ss_context.h"
#include "objects/chart_labels.h"

namespace gridwork {
namespace {

// The longest range text evaluated; a longer one is refused whole, never
// cut into another range.
constexpr size_t kRangeTextMax = 255;
// Room for one cell address; rangeText doubles it to 128 because a range is written as two
// corners.
constexpr size_t kAddressMax = 64;

// The defaults describe a cell without a usable value, so readCell can return early with only the
// address filled in.
struct GERangeCell {
  int32_t kind = 0;  // 0 no value, 1 text, 2 number
  std::string address;
  std::string text;
  float number = 0.0f;
};

// One slice of a range, as cut by buildList: its own range text and the cells inside it.
struct GERangeItem {
  std::string rangeText;
  std::vector<GERangeCell> cells;
};

using GERangeList = std::vector<GERangeItem>;

// The flags are set by SSVfyGERng only when a strip was really cut off. Without its flag, a
// strip's text and list stay empty, whatever header count was asked for.
struct GERangeStrInfo {
  bool hasRows = false, hasColumns = false;
  GERangeList rows, columns, main;
  std::string rowsText, columnsText, mainText;
};

// How buildList slices a range: one item per sheet, per column or per row.
enum class Order { kPlate, kColumn, kRow };

std::string rangeText(SSContext* ctx, const SSRange& r) {
  char text[2 * kAddressMax];
  getfullrngstr(ctx, text, sizeof text, r);
  return text;
}

// Every cell of the range yields an entry, even one with no record in the cell store, so positions
// in an item's list always match positions in the range.
GERangeCell readCell(SSContext* ctx, int sheet, int32_t row, int column) {
  GERangeCell c;
  char address[kAddressMax];
  const SSCoord at{row, static_cast<int16_t>(column), static_cast<int16_t>(sheet)};
  getfullstrcord(ctx, address, sizeof address, at);
  c.address = address;
  const uint32_t id = GetCell(ctx, column, row, sheet);
  if (id == 0) return c;
  SSCellValue v{};
  ssGetCellValue(ctx, 0, at.column, row, at.sheet, &v, 0);
  // Text is tested before numbers, so a value flagged as both is read as text. Wrapped text comes
  // from its own store rather than from the value.
  if (v.flags & kValueText) {
    c.kind = 1;
    c.text = HasWrapText(ctx, id) != 0 ? ssGetWrapTextForBg(ctx, id, row, column)
                                       : (v.text != nullptr ? v.text : "");
  } else if ((v.flags & kValueNumber) && !(v.flags & (kValueEmpty | kValueError))) {
    // Empty and error values never get here and keep kind 0. The number is narrowed to float, so
    // 16777217 comes out as 16777216.
    c.kind = 2;
    c.number = static_cast<float>(v.value);
  }
  return c;
}

// Bounds are inclusive. For A1:B3 on one sheet, kColumn gives two items of three cells, kRow three
// items of two cells, and kPlate one item of six.
GERangeList buildList(SSContext* ctx, const SSRange& r, Order order) {
  GERangeList list;
  const auto item = [&](SSRange part) {
    GERangeItem it;
    it.rangeText = rangeText(ctx, part);
    // Within an item the order is fixed whatever the slicing: sheet outermost, then row, then
    // column.
    for (int s = part.firstSheet; s <= part.lastSheet; ++s)
      for (int32_t row = part.firstRow; row <= part.lastRow; ++row)
        for (int col = part.firstColumn; col <= part.lastColumn; ++col)
          it.cells.push_back(readCell(ctx, s, row, col));
    list.push_back(std::move(it));
  };
  if (order == Order::kPlate) {
    for (int s = r.firstSheet; s <= r.lastSheet; ++s) {
      SSRange part = r;
      part.firstSheet = part.lastSheet = static_cast<int16_t>(s);
      item(part);
    }
  } else if (order == Order::kColumn) {
    for (int c = r.firstColumn; c <= r.lastColumn; ++c) {
      SSRange part = r;
      part.firstColumn = part.lastColumn = static_cast<int16_t>(c);
      item(part);
    }
  } else {
    for (int32_t row = r.firstRow; row <= r.lastRow; ++row) {
      SSRange part = r;
      part.firstRow = part.lastRow = row;
      item(part);
    }
  }
  return list;
}

// Unless keepRelative is set, all six parts are marked absolute, so RRngToRng is given nothing
// relative to the origin. Only text that is itself a defined name keeps its relative parts,
// resolved at the macro's origin. rel is a copy, so the caller's reference is unchanged.
SSRange ssAbsRRngToRng(SSContext* ctx, SSRelRange rel, SSCoord origin, bool keepRelative) {
  if (!keepRelative)
    rel.firstColumnAbs = rel.firstRowAbs = rel.firstSheetAbs = rel.secondColumnAbs =
        rel.secondRowAbs = rel.secondSheetAbs = 1;
  SSRange out{};
  RRngToRng(ctx, rel, &out, origin);
  return out;
}

// Cuts the text into the main range and the header strips; false when it
// does not parse.
bool SSVfyGERng(SSContext* ctx, int orientation, int rowsCount, int columnsCount,
                const std::string& text, GERangeStrInfo* info, SSRange* rows, SSRange* columns,
                SSRange* main) {
  // Looked up on the whole text, so an expression that merely contains a name does not count as
  // one.
  const bool isName = GetNameID(ctx, text.c_str()) != 0;
  SSRelRange rel{};
  if (PrsRArea(ctx, text.c_str(), &rel) == 0) return false;
  SSRange m = ssAbsRRngToRng(ctx, rel, ssMoxOrigin(ctx), isName);
  if (rowsCount > 0 || columnsCount > 0) {
    // Both strips start as the whole range, copied before m is trimmed. With one header row and
    // one header column, A1:D10 gives rows B1:D1, columns A2:A10 and main B2:D10, and A1 falls
    // out.
    SSRange c = m, r = m;
    // The strict comparison keeps at least one column in the main range. Three header columns on a
    // range three columns wide cut nothing, and no column strip is reported.
    if (columnsCount > 0 && columnsCount < m.lastColumn - m.firstColumn + 1) {
      c.lastColumn = static_cast<int16_t>(c.firstColumn + columnsCount - 1);
      m.firstColumn = static_cast<int16_t>(m.firstColumn + columnsCount);
      info->hasColumns = true;
    } else {
      columnsCount = 0;
    }
    if (rowsCount > 0 && rowsCount < m.lastRow - m.firstRow + 1) {
      r.lastRow = r.firstRow + rowsCount - 1;
      m.firstRow += rowsCount;
      info->hasRows = true;
    } else {
      rowsCount = 0;
    }
    // The corner block belongs to neither strip.
    if (info->hasRows && info->hasColumns) {
      // Uses the counts just applied, which are both above zero whenever both flags are set.
      c.firstRow += rowsCount;
      r.firstColumn = static_cast<int16_t>(r.firstColumn + columnsCount);
    }
    *rows = r;
    *columns = c;
  }
  // These helpers collapse one dimension of a range to its first sheet, row or column.
  const auto firstSheet = [](SSRange* x) { x->lastSheet = x->firstSheet; };
  const auto firstRow = [](SSRange* x) { x->lastRow = x->firstRow; };
  const auto firstColumn = [](SSRange* x) { x->lastColumn = x->firstColumn; };
  // Orientations 1 and 2 read a single sheet. 3 and 4 keep the sheets of the main range but reduce
  // it to its first row or column: A1:C5 over three sheets becomes A1:C1 on each with 3, which
  // buildList then turns into three items of three cells. Other values leave the ranges as cut.
  switch (orientation) {
    case 1:
    case 2:
      firstSheet(&m);
      firstSheet(rows);
      firstSheet(columns);
      break;
    case 3:
      firstRow(&m);
      firstRow(columns);
      firstSheet(rows);
      break;
    case 4:
      firstColumn(&m);
      firstColumn(rows);
      firstSheet(columns);
      break;
    default:
      break;
  }
  *main = m;
  return true;
}

// Fills info from the text and returns false for null, overlong or unparsable text. Negative
// header counts are taken as 0. The texts stored are those of the ranges after cutting, not the
// source text.
bool SSEvaluateGEString(SSContext* ctx, const char* text, int orientation, int rowsCount,
                        int columnsCount, GERangeStrInfo* info) {
  if (text == nullptr) return false;
  const std::string source(text);
  if (source.size() > kRangeTextMax) return false;
  SSRange rows{}, columns{}, main{};
  if (!SSVfyGERng(ctx, orientation, rowsCount < 0 ? 0 : rowsCount,
                  columnsCount < 0 ? 0 : columnsCount, source, info, &rows, &columns, &main))
    return false;
  info->mainText = rangeText(ctx, main);
  // Orientations 3 and 4 give one item per sheet and 2 one per column; 1 and any unknown value
  // give one per row.
  info->main = buildList(ctx, main,
                         orientation == 3 || orientation == 4 ? Order::kPlate
                         : orientation == 2                   ? Order::kColumn
                                                              : Order::kRow);
  // The header strips are sliced the same way for every orientation: column headers by column, row
  // headers by row.
  if (info->hasColumns) {
    info->columnsText = rangeText(ctx, columns);
    info->columns = buildList(ctx, columns, Order::kColumn);
  }
  if (info->hasRows) {
    info->rowsText = rangeText(ctx, rows);
    info->rows = buildList(ctx, rows, Order::kRow);
  }
  return true;
}

// Builds a list of [range text, cells], where cells is a list of [address, value] pairs. A cell of
// kind 0 is written as the number 0.0, so in the result it can be told from a real zero only by
// looking at the sheet.
MoxData genDataPtrFromGEList(const GERangeList& list) {
  MoxData out = WqMakeArray(0);
  int32_t i = 0;
  for (const GERangeItem& item : list) {
    MoxData cells = WqMakeArray(0);
    int32_t k = 0;
    for (const GERangeCell& c : item.cells) {
      MoxData pair = WqAddStrToArray(WqMakeArray(0), 0, c.address.c_str());
      if (c.kind == 1)
        pair = WqAddStrToArray(pair, 1, c.text.c_str());
      else
        pair = WqAddFloatToArray(pair, 1, c.kind == 2 ? static_cast<double>(c.number) : 0.0);
      // The inner array is handed over here and neither used nor freed afterwards; the same goes
      // for cells and entry below.
      cells = WqWriteArray(cells, k++, pair);
    }
    MoxData entry = WqAddStrToArray(WqMakeArray(0), 0, item.rangeText.c_str());
    entry = WqWriteArray(entry, 1, cells);
    out = WqWriteArray(out, i++, entry);
  }
  return out;
}

}  // namespace

MoxData getDataForGEString(SSContext* ctx, const char* text, int orientation, int headerRows,
                           int headerColumns) {
  GERangeStrInfo info;
  if (!SSEvaluateGEString(ctx, text, orientation, headerRows, headerColumns, &info)) return 0;
  // Slots 0 to 2 hold the texts of the rows, columns and main range, slots 3 to 5 their lists in
  // the same order. Slots 3 and 4 are written only when that strip exists, so a reader must expect
  // them unset.
  MoxData out = WqMakeArray(6);
  out = WqAddStrToArray(out, 0, info.rowsText.c_str());
  out = WqAddStrToArray(out, 1, info.columnsText.c_str());
  out = WqAddStrToArray(out, 2, info.mainText.c_str());
  if (info.hasRows) out = WqWriteArray(out, 3, genDataPtrFromGEList(info.rows));
  if (info.hasColumns) out = WqWriteArray(out, 4, genDataPtrFromGEList(info.columns));
  return WqWriteArray(out, 5, genDataPtrFromGEList(info.main));
}

// args holds the range text, the orientation, the header row count and the header column count.
// Anything but an array that starts with a text gives 0 rather than an error message.
MoxData SSMoxEvaluateGERng(SSContext* ctx, MoxData args) {
  if (args == 0 || !WqIsArray(args) || !WqIsString(WqArrayElement(args, 0))) return 0;
  return getDataForGEString(ctx, WqStrPtrFromArray(args, 0), WqIntFromArray(args, 1),
                            WqIntFromArray(args, 2), WqIntFromArray(args, 3));
}

namespace cmdentry {
MoxData SSMoxEvaluateGERng(SSContext* ctx, int32_t, const SSMoxArgs& a) {
  return gridwork::SSMoxEvaluateGERng(ctx, a[1]);
}
}  // namespace cmdentry

}  // namespace gridwork
