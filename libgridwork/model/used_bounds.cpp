// Used-area bounds. Rows and columns are scanned from the top index down, so
// each row's scan stops at its rightmost data cell; the tables are read
// through the heap's direct element access.
#include "model/used_bounds.h"

#include <algorithm>

#include "model/cell_kinds.h"
#include "model/doc_globals.h"
#include "model/plate_record.h"
#include "model/ss_context.h"
#include "model/zarray.h"
#include "state/display_context.h"

namespace gridwork {

namespace {

// The elements lie directly behind the zArray header, so a + 1 is the address of element 0. The id
// is not tested here: callers must skip 0 and negative slots first, and the array must hold 32-bit
// integers.
const int32_t* intElements(SSContext* ctx, uint32_t id, int32_t* count) {
  const auto* a = static_cast<const zArray*>(ObjPtr(ctx, id));
  *count = a->count;
  return reinterpret_cast<const int32_t*>(a + 1);
}

void raise(int32_t& field, int32_t value) { field = std::max(field, value); }
// The comparison is made in int, so a value of -1 (nothing found) leaves the field alone. A value
// that is stored must fit 16 bits.
void raise16(uint16_t& field, int32_t value) {
  if (value > field) field = static_cast<uint16_t>(value);
}

}  // namespace

// Buckets and entries are searched in full, with no reliance on their order; only the slots within
// an entry are read from the top down. An entry for row 7 with slots {0, 3, 0, 5, 0} gives column
// 3 and row 7. An entry whose slots are all 0 counts for nothing, not even its row.
void ssComputeBoundsFromRowFormats(SSContext*, const SSPlateRec* sheet, int32_t* row,
                                   int32_t* column) {
  *row = -1;
  *column = -1;
  if (!sheet) return;
  for (const SSRowColBucket* bucket : sheet->rowFormats.buckets) {
    if (!bucket) continue;
    for (int i = 0; i < bucket->count; ++i) {
      const SSRowColFormat& e = bucket->entries[i];
      for (int c = e.slotCount - 1; c >= 0; --c) {
        if (e.slots[c] == 0) continue;
        raise(*column, c);
        raise(*row, e.number);
        break;
      }
    }
  }
}

void ssComputeBounds(SSContext* ctx, int first, int last, SSCoord* used, SSCoord* data) {
  *used = SSCoord{};
  *data = SSCoord{};
  SSDocGlobals* g = ctx->docGlobals;
  if (!g) return;
  int32_t usedRow = 0, usedCol = 0, usedSheet = 0;
  int32_t dataRow = 0, dataCol = 0, dataSheet = 0;
  const uint16_t plainAttr = ctx->defAttrDex;
  // Both ends are clamped, so a caller may pass a span wider than the sheets that exist.
  for (int s = std::min(last, kPlateLimit - 1); s >= first && s >= 0; --s) {
    // A sheet without a record is still scanned through its row table; it then counts in the
    // totals but has no extents to store.
    SSPlateRec* rec = s < g->sheetCount && g->sheets ? &g->sheets[s] : nullptr;
    int32_t fr = -1, fc = -1;
    ssComputeBoundsFromRowFormats(ctx, rec, &fr, &fc);
    if (fr >= 0) raise(usedSheet, s);
    raise(usedRow, fr);
    raise(usedCol, fc);
    // The extents are set before the row table is looked up, so a sheet without cells still loses
    // its old values. The cell scan below can only raise them, and -1 becomes 0.
    if (rec) {
      rec->lastRow = static_cast<uint16_t>(std::max(fr, 0));
      rec->lastColumn = static_cast<uint16_t>(std::max(fc, 0));
      rec->dataLastRow = 0;
      rec->dataLastColumn = 0;
    }
    const uint32_t rowTable = RowTableOf(g, s);
    if (rowTable == 0) continue;
    int32_t sheetUsedRow = -1, sheetDataRow = -1;
    int32_t rowCount = 0;
    const int32_t* rows = intElements(ctx, rowTable, &rowCount);
    for (int32_t r = rowCount - 1; r >= 0; --r) {
      if (rows[r] <= 0) continue;
      int32_t colCount = 0;
      const int32_t* ids = intElements(ctx, static_cast<uint32_t>(rows[r]), &colCount);
      // With an empty cell of its own attributes in column 5 and a number in column 3, the scan
      // sets rowUsed to 5, then rowData to 3, and stops. Going on could not raise either value.
      int32_t rowUsed = -1, rowData = -1;
      for (int32_t c = colCount - 1; c >= 0; --c) {
        if (ids[c] <= 0) continue;
        const auto* cell = static_cast<const SSCell*>(ObjPtr(ctx, static_cast<uint32_t>(ids[c])));
        if (cell->kind == Kind(SSCellKind::kEmpty)) {
          if (cell->attr != plainAttr) raise(rowUsed, c);
          continue;
        }
        rowData = c;
        raise(rowUsed, c);
        break;
      }
      // Row and column maxima are kept apart, so a bound need not be a real cell: content in A10
      // and F2 alone gives row 9, column 5.
      if (rowUsed >= 0) {
        raise(sheetUsedRow, r);
        raise(usedCol, rowUsed);
        if (rec) raise16(rec->lastColumn, rowUsed);
      }
      if (rowData >= 0) {
        raise(sheetDataRow, r);
        raise(dataCol, rowData);
        if (rec) raise16(rec->dataLastColumn, rowData);
      }
    }
    if (sheetUsedRow >= 0) {
      raise(usedSheet, s);
      raise(usedRow, sheetUsedRow);
      if (rec) raise16(rec->lastRow, sheetUsedRow);
    }
    if (sheetDataRow >= 0) {
      raise(dataSheet, s);
      raise(dataRow, sheetDataRow);
      if (rec) raise16(rec->dataLastRow, sheetDataRow);
    }
  }
  *used = SSCoord{usedRow, static_cast<int16_t>(usedCol), static_cast<int16_t>(usedSheet)};
  *data = SSCoord{dataRow, static_cast<int16_t>(dataCol), static_cast<int16_t>(dataSheet)};
}

void ComputeBounds(SSContext* ctx) {
  SSDocGlobals* g = ctx->docGlobals;
  if (!g) return;
  SSCoord used{}, data{};
  ssComputeBounds(ctx, 0, kMaxSheets - 1, &used, &data);
  g->lastRow = used.row;
  g->lastColumn = used.column;
  g->highestSheet = used.sheet;
  g->lastDataRow = data.row;
  g->lastDataColumn = data.column;
}

// Only ssComputeBounds writes the data extents read here; ssLocalComputeBounds leaves them as they
// were. Without document globals the loop does not run and row and column come out 0.
void ssGetDataPlateBounds(SSContext* ctx, int first, int last, SSCoord* bound) {
  int32_t row = 0, column = 0;
  const SSDocGlobals* g = ctx->docGlobals;
  for (int s = std::max(first, 0); g && g->sheets && s <= last && s < g->sheetCount; ++s) {
    raise(row, g->sheets[s].dataLastRow);
    raise(column, g->sheets[s].dataLastColumn);
  }
  *bound = SSCoord{row, static_cast<int16_t>(column), static_cast<int16_t>(std::max(first, last))};
}

// Unlike ssComputeBounds, this counts an empty cell even with plain attributes and ignores row
// slot formats, so the lastRow and lastColumn it stores can differ from those of a full
// computation. The sheet in both results is the start of the span, not the last sheet found in
// use.
void ssLocalComputeBounds(SSContext* ctx, int first, int last, SSCoord* all, SSCoord* content) {
  *all = SSCoord{};
  *content = SSCoord{};
  SSDocGlobals* g = ctx->docGlobals;
  if (!g) return;
  int32_t allRow = 0, allCol = 0, contentRow = 0, contentCol = 0;
  for (int s = std::max(first, 0); s <= last && s < kPlateLimit; ++s) {
    SSPlateRec* rec = s < g->sheetCount && g->sheets ? &g->sheets[s] : nullptr;
    if (rec) {
      rec->lastRow = 0;
      rec->lastColumn = 0;
    }
    const uint32_t rowTable = RowTableOf(g, s);
    if (rowTable == 0) continue;
    int32_t rowCount = 0;
    const int32_t* rows = intElements(ctx, rowTable, &rowCount);
    for (int32_t r = 0; r < rowCount; ++r) {
      if (rows[r] <= 0) continue;
      int32_t colCount = 0;
      const int32_t* ids = intElements(ctx, static_cast<uint32_t>(rows[r]), &colCount);
      for (int32_t c = 0; c < colCount; ++c) {
        if (ids[c] <= 0) continue;
        const auto* cell = static_cast<const SSCell*>(ObjPtr(ctx, static_cast<uint32_t>(ids[c])));
        raise(allRow, r);
        raise(allCol, c);
        if (rec) {
          raise16(rec->lastRow, r);
          raise16(rec->lastColumn, c);
        }
        if (cell->kind != Kind(SSCellKind::kEmpty)) {
          raise(contentRow, r);
          raise(contentCol, c);
        }
      }
    }
  }
  *all = SSCoord{allRow, static_cast<int16_t>(allCol), static_cast<int16_t>(std::max(first, 0))};
  *content = SSCoord{contentRow, static_cast<int16_t>(contentCol),
                     static_cast<int16_t>(std::max(first, 0))};
}

}  // namespace gridwork
