// The border and shading queries over range lists. The format tables of a
// query (one pointer per row and per column of the grid) live for one call.
#include "display/borders/range_borders.h"

#include <algorithm>
#include <vector>

#include "formula/range_lists.h"
#include "host/memory.h"
#include "model/attr_accessors.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/formats/cell_formats.h"
#include "model/formats/format_arrays.h"
#include "model/formats/typeface_table.h"
#include "model/range_arith.h"
#include "model/row_table.h"
#include "model/ss_context.h"

namespace gridwork {

namespace {

// Serves as both borders and shading of a plain position. CheckForMixedBS reads 16 bytes for the
// one and 4 for the other, so it must not be shorter than 16.
constexpr uint8_t kZeros[16] = {};

// The vectors start out with null entries, and a highest number of -1 means that no row or column
// has a format. One set is refilled for each sheet and range of a query.
struct Tables {
  std::vector<SSRowColFormat*> rows = std::vector<SSRowColFormat*>(kFormatRowSlots);
  std::vector<SSRowColFormat*> columns = std::vector<SSRowColFormat*>(kFormatColumnSlots);
  int highestRow = -1, highestColumn = -1;
};

void CompareEmpty(SSContext* ctx, int sheet, int row, int column, const SSRowColFormat* r,
                  const SSRowColFormat* c) {
  const SSCoord pos{row, static_cast<int16_t>(column), static_cast<int16_t>(sheet)};
  uint8_t borders[16], shades[4];
  getNullCellBSFromPassFrmt(ctx, &pos, borders, shades, r, c);
  CheckForMixedBS(ctx, borders, shades);
}

void ComparePlain(SSContext* ctx) { CheckForMixedBS(ctx, kZeros, kZeros); }

// The part inside the used area, position by position; rows (and, in rows
// without cells, columns) that lie more than one beyond the used area
// without a format end the scan.
void ScanInner(SSContext* ctx, const SSRange& r, const Tables& t) {
  const SSDocGlobals* g = ctx->docGlobals;
  const int sheet = r.firstSheet;
  for (int row = r.firstRow; row <= r.lastRow; ++row) {
    const SSRowColFormat* rowEntry = t.rows[static_cast<size_t>(row)];
    // The first row is exempt, so at least one row is compared. With the last used row 10 and a
    // range 5..100 without row formats, row 11 is still compared and stands for the plain rows
    // after it; row 12 ends the scan.
    if (rowEntry == nullptr && row > g->lastRow + 1 && row != r.firstRow) break;
    const bool cells = ssGetRowTable(ctx, sheet, row) != 0;
    for (int column = r.firstColumn; column <= r.lastColumn; ++column) {
      const SSRowColFormat* colEntry = t.columns[static_cast<size_t>(column)];
      if (!cells) {
        // This leaves the column loop alone; the next row is still scanned. In a row that has
        // cells, each column is looked up.
        if (colEntry == nullptr && column > g->lastColumn + 1 && column != r.firstColumn) break;
        CompareEmpty(ctx, sheet, row, column, rowEntry, colEntry);
        continue;
      }
      const uint32_t id = GetCell(ctx, column, row, sheet);
      if (id != 0)
        CheckForMixedBS(ctx, getBorders(ctx, id), getShades(ctx, id));
      else
        CompareEmpty(ctx, sheet, row, column, rowEntry, colEntry);
    }
  }
}

// Whether a number of first..last has no entry (none past highest has).
bool AnyUnformatted(SSRowColFormat* const* table, int first, int last, int highest) {
  // Numbers past the highest have no entry, so the table need not be read: with highest 4, the
  // span 3..9 is true at once.
  if (last > highest) return true;
  for (int n = first; n <= last; ++n)
    if (table[n] == nullptr) return true;
  return false;
}

// Turns the automatic colour into the number of colours: with a count of 16, 253 becomes 16 and 7
// stays 7. The mixed mark 255 matches neither automatic value and passes through.
uint8_t Automatic(uint8_t colour, uint8_t automatic, int count) {
  return colour == automatic ? static_cast<uint8_t>(count) : colour;
}

// A range of one sheet, its starts at least 0 and its ends inside the grid.
SSRange OnSheet(const SSRange& r, int sheet) {
  // A range that starts beyond the grid comes out with its first number above its last.
  // GetRangeBorders tests for that, while the loops of GetRangeShades then simply do not run.
  return SSRange{std::max(r.firstRow, 0),
                 std::min(r.lastRow, kMaxRow),
                 std::max<int16_t>(r.firstColumn, 0),
                 static_cast<int16_t>(sheet),
                 std::min<int16_t>(r.lastColumn, kMaxColumn),
                 static_cast<int16_t>(sheet)};
}

}  // namespace

int CheckRemainingRangeBS(SSContext* ctx, SSRowColFormat* const* rows,
                          SSRowColFormat* const* columns, int highestRow, int highestColumn,
                          const SSRange* part, int checkPlain) {
  const int sheet = part->firstSheet;
  // Instead of visiting the whole part, each formatted column is compared once, at the part's
  // first row, and below each formatted row once, at its first column. For rows 20..1000 and a
  // highest formatted column of 3, this loop stops at column 3.
  for (int c = part->firstColumn; c <= std::min<int>(part->lastColumn, highestColumn); ++c)
    if (columns[c] != nullptr)
      CompareEmpty(ctx, sheet, part->firstRow, c, rows[part->firstRow], columns[c]);
  for (int r = part->firstRow; r <= std::min(part->lastRow, highestRow); ++r)
    if (rows[r] != nullptr)
      CompareEmpty(ctx, sheet, r, part->firstColumn, rows[r], columns[part->firstColumn]);
  // A plain position lies where a row without a format crosses a column
  // without one.
  return checkPlain != 0 && AnyUnformatted(rows, part->firstRow, part->lastRow, highestRow) &&
                 AnyUnformatted(columns, part->firstColumn, part->lastColumn, highestColumn)
             ? 1
             : 0;
}

int GetRangeBorders(SSContext* ctx, const SSRangeList* list, SSBorderLine* top,
                    SSBorderLine* bottom, SSBorderLine* left, SSBorderLine* right,
                    SSShade* shading) {
  *top = *bottom = *left = *right = SSBorderLine{};
  *shading = SSShade{};
  // The comparison state lives in the sheet context and still holds the previous query, so it has
  // to be reset before the first position.
  CheckForMixedBS(ctx, nullptr, nullptr);
  const SSDocGlobals* g = ctx->docGlobals;
  Tables t;
  for (int i = 0; list != nullptr && i < list->count; ++i) {
    const SSRange& range = list->ranges[i];
    // Sheets above the highest one are not scanned; together they count as one plain position,
    // compared after this loop.
    const int lastSheet = std::min<int>(range.lastSheet, g->highestSheet);
    for (int sheet = std::max<int>(range.firstSheet, 0); sheet <= lastSheet; ++sheet) {
      SSRange inner = OnSheet(range, sheet);
      if (inner.firstRow > inner.lastRow || inner.firstColumn > inner.lastColumn) continue;
      CreateFormatArrayFromRowCol(ctx, &inner, t.rows.data(), t.columns.data(), &t.highestRow,
                                  &t.highestColumn);
      SSRange* parts[2] = {nullptr, nullptr};
      // The split comes after the format tables are built from the full range, because it hands
      // inner back for the position-by-position scan. The up to two remaining parts belong to this
      // function, which frees them below.
      ssSplitRangesForFormat(ctx, &inner, &parts[0], &parts[1]);
      ScanInner(ctx, inner, t);
      bool plain = false;
      for (SSRange* part : parts) {
        if (part == nullptr) continue;
        // The call stands left of the || so that it runs for the second part too, even when a
        // plain position is already known; otherwise that part's formats would go uncompared.
        // Passing 0 then merely spares the search for another plain position.
        plain = CheckRemainingRangeBS(ctx, t.rows.data(), t.columns.data(), t.highestRow,
                                      t.highestColumn, part, plain ? 0 : 1) != 0 ||
                plain;
        TaskFree(OwnerTask(ctx), part);
      }
      // One comparison is enough for both parts, since plain positions are all alike.
      if (plain) ComparePlain(ctx);
      // The state keeps growing over sheets and ranges, so each call overwrites the outputs with
      // the result so far and the last one stands.
      ssRngSetBSState(ctx, top, bottom, right, left, shading);
    }
    if (range.lastSheet > g->highestSheet) {
      ComparePlain(ctx);
      ssRngSetBSState(ctx, top, bottom, right, left, shading);
    }
  }
  // Converted after the comparing, which works on stored colours. A side found mixed keeps its
  // 255.
  const int colours = SSGetNumColors(ctx);
  for (SSBorderLine* side : {top, bottom, left, right})
    side->colour = Automatic(side->colour, 253, colours);
  shading->foreground = Automatic(shading->foreground, 253, colours);
  shading->background = Automatic(shading->background, 254, colours);
  return 0;
}

int GetRangeShades(SSContext* ctx, const SSRangeList* list, SSShade* shading) {
  *shading = SSShade{};
  if (list == nullptr || list->count == 0) return 0;
  // A cell by its shading, an empty position by that of its formats or,
  // unformatted, by the default shading.
  const auto shadeAt = [&](int column, int row, int sheet) {
    const uint32_t id = GetCell(ctx, column, row, sheet);
    if (id != 0) {
      const uint8_t* s = getShades(ctx, id);
      return SSShade{s[0], s[1], s[2], 0};
    }
    const SSCoord at{row, static_cast<int16_t>(column), static_cast<int16_t>(sheet)};
    // A negative index means that neither the row nor the column gives this position a format.
    const int dex = getEmptyCellDex(ctx, &at);
    if (dex < 0) return SSShade{0, 253, 254, 0};
    const uint8_t* s = SS_GET_SHADES_DEX(ctx, static_cast<uint16_t>(dex));
    return SSShade{s[0], s[1], s[2], 0};
  };
  // The first position of the first range is the baseline for the whole list; the loops visit it
  // again, where it equals itself.
  const SSRange first = OnSheet(list->ranges[0], std::max<int>(list->ranges[0].firstSheet, 0));
  *shading = shadeAt(first.firstColumn, first.firstRow, first.firstSheet);
  // Once a field is mixed it is no longer compared, so its 255 is final and is not taken for a
  // shading value.
  bool mixed[3] = {false, false, false};
  for (int i = 0; i < list->count; ++i) {
    const SSRange& range = list->ranges[i];
    for (int sheet = std::max<int>(range.firstSheet, 0);
         sheet <= std::min<int>(range.lastSheet, kMaxSheet); ++sheet) {
      const SSRange r = OnSheet(range, sheet);
      for (int row = r.firstRow; row <= r.lastRow; ++row) {
        for (int column = r.firstColumn; column <= r.lastColumn; ++column) {
          const SSShade s = shadeAt(column, row, sheet);
          const uint8_t got[3] = {s.pattern, s.foreground, s.background};
          uint8_t* have[3] = {&shading->pattern, &shading->foreground, &shading->background};
          for (int f = 0; f < 3; ++f) {
            if (!mixed[f] && got[f] != *have[f]) {
              *have[f] = 255;
              mixed[f] = true;
            }
          }
          // With all three fields mixed nothing further can change. Leaving before the colour
          // conversion is harmless, as it would not alter 255.
          if (mixed[0] && mixed[1] && mixed[2]) return 0;
        }
      }
    }
  }
  // Has to wait until the loops are done: a baseline converted earlier would no longer equal the
  // stored 253 or 254 of the other positions and would be reported as mixed.
  const int colours = SSGetNumColors(ctx);
  shading->foreground = Automatic(shading->foreground, 253, colours);
  shading->background = Automatic(shading->background, 254, colours);
  return 0;
}

}  // namespace gridwork
