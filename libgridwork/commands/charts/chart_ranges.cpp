// What the chart dialogs ask of range texts: whether a range starts with
// labels, lists of ranges compacted and exploded into cells, and where the
// legend text of each series sits for a chart type (with command 1195).
#include <cstring>
#include <string>
#include <vector>

#include "commands/charts/chart_commands.h"
#include "commands/command_table.h"
#include "formula/command_prompt.h"
#include "formula/compiler/ref_parse.h"
#include "formula/compiler/ref_text.h"
#include "host/memory.h"
#include "host/texts.h"
#include "model/attr_accessors.h"
#include "model/cell_store.h"
#include "model/messages/macro_errors.h"
#include "model/messages/message_numbers.h"
#include "model/range_arith.h"
#include "model/ss_context.h"
#include "objects/chart_record.h"
#include "objects/chart_series.h"

namespace gridwork {
namespace {

// Answers questions about range texts and chart types with macro arrays. ssParseRngForChart tests
// whether the edge strips of a range look like labels, ssChartCompactRanges joins touching ranges,
// and ssChartExplodeRanges lists single cells. The legend part walks a list of type names along a
// row or column, stepping by the span and lead that typeRow finds in the table.
// SSMoxGetLegendLabels then turns the resulting [row, column] pairs into addresses.
constexpr size_t kRangeTextMax = 64;

struct ChartTypeRow {
  const char* name;
  int code;
  int span;  // data rows (or columns) one series takes
  int lead;  // 1 when the first of them holds the X values
};
// The names are lookup keys, matched exactly and with case. ssTypeIsXYUnPaired also searches them
// for "X-Y" and "Paired", so renaming a row can change how far ssGetLegendCells steps.
constexpr ChartTypeRow kMainChartTypes[] = {{"Comparative Bar", 1, 1, 0},
                                            {"Hidden Bar", 2, 1, 0},
                                            {"Stacked Bar", 3, 1, 0},
                                            {"League Bar", 4, 1, 0},
                                            {"Line", 5, 1, 0},
                                            {"Marker", 6, 1, 0},
                                            {"Line & Marker", 7, 1, 0},
                                            {"HiLo1", 8, 2, 0},
                                            {"HiLo2", 9, 2, 0},
                                            {"HLCO1", 10, 4, 0},
                                            {"HLCO2", 11, 4, 0},
                                            {"Pie", 12, 1, 0},
                                            {"Strata", 13, 1, 0},
                                            {"Histogram", 14, 1, 0},
                                            {"Bubble", 15, 2, 0},
                                            {"Curve", 16, 1, 0},
                                            {"X-Y Line", 17, 2, 1},
                                            {"X-Y Marker", 18, 2, 1},
                                            {"X-Y Line & Marker", 19, 2, 1},
                                            {"X-Y Area", 20, 2, 1},
                                            {"X-Y Curve", 21, 2, 1},
                                            {"X-Y Bubble", 22, 3, 1},
                                            {"X-Y Paired Bubble", 23, 3, 1},
                                            {"X-Y HiLo1", 24, 3, 1},
                                            {"X-Y HiLo2", 25, 3, 1},
                                            {"X-Y HLCO1", 26, 5, 1},
                                            {"X-Y HLCO2", 27, 5, 1}};

const ChartTypeRow* typeRow(const char* name) {
  for (const ChartTypeRow& row : kMainChartTypes)
    if (name != nullptr && std::strcmp(row.name, name) == 0) return &row;
  return nullptr;
}

// Gives "" for a missing element, a value that is not a string, or no array at all; the caller's
// parse then decides what that means.
std::string elementText(MoxData array, int32_t i) {
  if (array == 0 || !WqIsArray(array) || i >= WqArraySize(array) ||
      !WqIsString(WqArrayElement(array, i)))
    return {};
  const char* s = WqStrPtrFromArray(array, i);
  return s != nullptr ? s : "";
}

SSRange parseOrAbort(SSContext* ctx, const std::string& text) {
  SSRange r{};
  if (PrsArea(ctx, text.c_str(), &r) == 0) SSMoxAbort(ctx, kMsgBadRange, text.c_str(), nullptr);
  return r;
}

bool emptyCorner(SSContext* ctx, const SSRange& r) {
  const uint32_t id = GetCell(ctx, r.firstColumn, r.firstRow, r.firstSheet);
  // No cell at all and a cell of kind 204 both count as empty.
  return id == 0 || CellPtr(ctx, id)->kind == 204;
}

}  // namespace

// Returns 1 only if each cell of the strip passes. Kinds 201 and 101 pass at once; kinds 200, 100
// and 102 pass only with style 8 or 10; a missing cell or another kind fails the strip.
int ssVfyCheckStyle(SSContext* ctx, const SSRange& r) {
  int looked = 0;
  int style = -1;  // the style of the strip's dates and times, once one is seen
  for (int sheet = r.firstSheet; sheet <= r.lastSheet; ++sheet)
    for (int32_t row = r.firstRow; row <= r.lastRow; ++row)
      for (int column = r.firstColumn; column <= r.lastColumn; ++column) {
        const uint32_t id = GetCell(ctx, column, row, sheet);
        if (id == 0) return 0;
        const SSCell* cell = CellPtr(ctx, id);
        ++looked;
        if (cell->kind == 201 || cell->kind == 101) continue;
        if (cell->kind != 200 && cell->kind != 100 && cell->kind != 102) return 0;
        const int own = SS_GET_CELL_STYLE_CP(ctx, cell);
        // The first such style binds the rest: styles 8, 8, 10 fail at the third cell.
        if ((own != 8 && own != 10) || (style >= 0 && own != style)) return 0;
        style = own;
      }
  // A strip without cells answers 0. ssParseRngForChart produces one when the range has a single
  // column or row and the corner is left out.
  return looked > 0 ? 1 : 0;
}

// The arguments are [range, orientation, row flag, column flag]; the result is [first row holds
// labels, first column holds labels] as 0 or 1.
MoxData ssParseRngForChart(SSContext* ctx, MoxData args) {
  const std::string text = elementText(args, 0);
  const SSRange r = parseOrAbort(ctx, text);
  const std::string o = elementText(args, 1);
  // Any other text counts as 2. Only 3 and 4 change the strips below; 1 and 2 are handled alike.
  const int orientation = o == "Row" ? 1 : o == "Sheet-Row" ? 3 : o == "Sheet-Column" ? 4 : 2;
  const bool rowFlag = WqIntFromArray(args, 2) != 0, columnFlag = WqIntFromArray(args, 3) != 0;
  // a becomes the top strip and b the left strip, both without the corner. For B2:E6 they are
  // C2:E2 and B3:B6.
  SSRange a = r, b = r;
  // Here the strip runs through the sheets: one cell, next to the corner, on each sheet of the
  // range. Orientation 3 does the same for b with the cell below the corner.
  if (orientation == 4) {
    a.lastRow = a.firstRow;
    a.firstColumn = a.lastColumn = static_cast<int16_t>(r.firstColumn + 1);
  } else {
    a.lastRow = a.firstRow;
    a.firstColumn = static_cast<int16_t>(r.firstColumn + 1);
    a.lastSheet = a.firstSheet;
  }
  if (orientation == 3) {
    b.firstRow = b.lastRow = r.firstRow + 1;
    b.lastColumn = b.firstColumn;
  } else {
    b.lastColumn = b.firstColumn;
    b.firstRow = r.firstRow + 1;
    b.lastSheet = b.firstSheet;
  }
  int first = 0, second = 0;
  // With both flags set, an empty corner settles the matter and the strips are not read. In the
  // other cases a strip that was not asked for stays 0.
  if (rowFlag && columnFlag && emptyCorner(ctx, r)) {
    first = second = 1;
  } else {
    if (rowFlag) first = ssVfyCheckStyle(ctx, a);
    if (columnFlag) second = ssVfyCheckStyle(ctx, b);
  }
  MoxData out = WqAddIntToArray(WqMakeArray(0), 0, first);
  return WqAddIntToArray(out, 1, second);
}

// Each range is compared only with the last one kept, so order matters: A1, A2, A3 become A1:A3,
// while A1, A3, A2 stay three. Element 0 must parse; later missing elements are skipped.
MoxData ssChartCompactRanges(SSContext* ctx, MoxData texts) {
  std::vector<SSRange> list{parseOrAbort(ctx, elementText(texts, 0))};
  for (int32_t i = 1; i < WqArraySize(texts); ++i) {
    if (WqArrayElement(texts, i) == 0) continue;
    const std::string text = elementText(texts, i);
    SSRange n{};
    if (PrsArea(ctx, text.c_str(), &n) == 0) SSMoxAbort(ctx, kMsgBadRange, text.c_str(), nullptr);
    // The reference is into list, so it must not be used after the push_back below, which may move
    // the elements.
    SSRange& q = list.back();
    const bool rows = n.firstRow == q.firstRow && n.lastRow == q.lastRow;
    const bool columns = n.firstColumn == q.firstColumn && n.lastColumn == q.lastColumn;
    const bool sheets = n.firstSheet == q.firstSheet && n.lastSheet == q.lastSheet;
    bool merged = false;
    // Two equal extents guarantee that the joined range is still a full block. The third must
    // start right after the last one ends, so a range given twice is not merged and appears twice.
    if (int(rows) + int(columns) + int(sheets) >= 2) {
      if (!rows) {
        if ((merged = n.firstRow == q.lastRow + 1)) q.lastRow = n.lastRow;
      } else if (!columns) {
        if ((merged = n.firstColumn == q.lastColumn + 1)) q.lastColumn = n.lastColumn;
      } else if ((merged = n.firstSheet == q.lastSheet + 1)) {
        q.lastSheet = n.lastSheet;
      }
    }
    if (!merged) list.push_back(n);
  }
  std::string out;
  for (const SSRange& r : list) {
    char text[kRangeTextMax];
    getfullrngstr(ctx, text, sizeof text, r);
    if (!out.empty()) out += ',';
    out += text;
  }
  return WqMakeStrData(-1, out.c_str());
}

// Goes sheet by sheet, then row by row: A1:B2 gives A1, B1, A2, B2. Cells in overlapping ranges
// are listed again for each range. A value that is no string, or a text that gives no series,
// returns 0.
MoxData ssChartExplodeRanges(SSContext* ctx, MoxData text) {
  if (text == 0 || !WqIsString(text)) return 0;
  SSChartSeries* series = ssSeriesFromRngStr(ctx, WqStrPtrFromDataPtr(text));
  if (series == nullptr) return 0;
  MoxData out = WqMakeArray(0);
  int32_t n = 0;
  for (int32_t i = 0; i < series->rangeCount; ++i) {
    const SSRange& r = series->ranges[i].range;
    for (int sheet = r.firstSheet; sheet <= r.lastSheet; ++sheet)
      for (int32_t row = r.firstRow; row <= r.lastRow; ++row)
        for (int column = r.firstColumn; column <= r.lastColumn; ++column) {
          char address[kRangeTextMax];
          getfullstrcord(ctx, address, sizeof address,
                         SSCoord{row, static_cast<int16_t>(column), static_cast<int16_t>(sheet)});
          out = WqAddStrToArray(out, n++, address);
        }
  }
  ssFreeSeries(ctx, series);
  return out;
}

int ssGetMainTypeFromStr(SSContext*, const char* name) {
  const ChartTypeRow* row = typeRow(name);
  return row != nullptr ? row->code : -1;
}

// An unknown name returns 0 but still sets span 1 and lead 0, so ssGetLegendCells can go on
// without testing the result.
int ssGetLegendPos(SSContext*, const char* name, int* span, int* lead) {
  const ChartTypeRow* row = typeRow(name);
  *span = row != nullptr ? row->span : 1;
  *lead = row != nullptr ? row->lead : 0;
  return row != nullptr ? 1 : 0;
}

// A substring test, independent of the table: "X-Y Bubble" gives 1, "X-Y Paired Bubble" gives 0.
int ssTypeIsXYUnPaired(SSContext*, const char* name) {
  return name != nullptr && std::strstr(name, "X-Y") != nullptr &&
                 std::strstr(name, "Paired") == nullptr
             ? 1
             : 0;
}

MoxData ssGetLegendCells(SSContext* ctx, MoxData typeNames, const SSRange& r) {
  // A single cell counts as a row, with room for one series.
  const bool alongRow = r.firstRow == r.lastRow;
  const int32_t count = alongRow ? r.lastColumn - r.firstColumn + 1 : r.lastRow - r.firstRow + 1;
  MoxData out = WqMakeArray(0);
  int32_t offset = 0;
  for (int32_t i = 0; i < WqArraySize(typeNames) && i < count; ++i) {
    const std::string name = elementText(typeNames, i);
    int span = 1, lead = 0;
    ssGetLegendPos(ctx, name.c_str(), &span, &lead);
    MoxData pair = WqMakeArray(0);
    pair = WqAddIntToArray(pair, 0, alongRow ? r.firstRow : r.firstRow + offset + lead);
    pair = WqAddIntToArray(pair, 1, alongRow ? r.firstColumn + offset + lead : r.firstColumn);
    out = WqAddDataToArray(out, i, pair);
    WqFreeData(pair);
    // Unpaired X-Y series share one X row or column, so each moves on by one less than its span.
    // Two "X-Y Line" entries over B1:E1 have span 2 and lead 1 and land on C1 and D1; two "HiLo1"
    // entries move by 2 and land on B1 and D1.
    offset += span - (ssTypeIsXYUnPaired(ctx, name.c_str()) ? 1 : 0);
  }
  return out;
}

MoxData SSMoxGetLegendLabels(SSContext* ctx, MoxData args) {
  const MoxData types = WqIsArray(args) ? WqArrayElement(args, 0) : 0;
  if (types == 0 || !WqIsArray(types))
    SSMoxAbort(ctx, kMsgMacroFailed, nullptr, XLT("Chart types must be an array"));
  const MoxData legend = WqArrayElement(args, 1);
  if (legend == 0 || !WqIsString(legend))
    SSMoxAbort(ctx, kMsgMacroFailed, nullptr, XLT("Invalid legend range specified"));
  const char* text = WqStrPtrFromDataPtr(legend);
  SSRange r{};
  // The legend text must read as one cell or range; any other result of Read1 aborts.
  if (Read1(ctx, int(SSPromptKind::kCellOrRange), text, &r) != kPromptItem)
    SSMoxAbort(ctx, kMsgBadRange, text, nullptr);
  MoxData cells = ssGetLegendCells(ctx, types, r);
  MoxData out = 0;
  for (int32_t i = 0; i < WqArraySize(cells); ++i) {
    const MoxData pair = WqArrayElement(cells, i);
    // The pair is [row, column], the order SSCoord takes; the sheet comes from the legend range.
    const SSCoord at{WqIntFromArray(pair, 0), static_cast<int16_t>(WqIntFromArray(pair, 1)),
                     r.firstSheet};
    // The array is made with the first label, so an empty list of types returns 0 and not an empty
    // array.
    out = WqAddStrToArray(out != 0 ? out : WqMakeArray(0), i, getstrcord(ctx, at).c_str());
  }
  WqFreeData(cells);
  return out;
}

namespace cmdentry {
MoxData SSMoxGetLegendLabels(SSContext* ctx, int32_t, const SSMoxArgs& a) {
  return gridwork::SSMoxGetLegendLabels(ctx, a[1]);
}
}  // namespace cmdentry

}  // namespace gridwork
