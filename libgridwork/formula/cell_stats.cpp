// Cell statistics: the cells of every sheet counted by kind, the formatted
// positions of row formats counted as empty cells, and each sheet's used
// extent, which formatted empty cells with the default attributes do not
// widen.
#include <cstring>
#include <vector>

#include "formula/doc_scan.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/shared_formulas.h"
#include "model/ss_context.h"
#include "model/zarray.h"

namespace gridwork {

namespace {

// All three fields stay -1 until a row holds a cell that widens the extent, so a negative lastRow
// marks a sheet with nothing to report.
struct Extent {
  int32_t lastRow = -1;
  int16_t lastColumn = -1;
  int16_t sheet = -1;
};

struct Counts {
  // rtFormulas is a subset of formulas: such a formula raises both counters, and the report later
  // subtracts one from the other.
  int32_t total = 0, values = 0, texts = 0, formulas = 0, empty = 0, rtFormulas = 0;
};

int32_t readInt(SSContext* ctx, uint32_t array, int32_t i) {
  return zReadArray(ctx, array, nullptr, i, nullptr);
}

// An int array read element by element, its header looked up once: the scan
// changes no array.
struct IntArrayReader {
  SSContext* ctx;
  uint32_t id;
  zArray* header;
  IntArrayReader(SSContext* c, uint32_t array)
      : ctx(c), id(array), header(zArrayHeader(c, array)) {}
  int32_t size() const { return header != nullptr ? header->count : 0; }
  int32_t operator[](int32_t i) const {
    // Arrays with a zero intFlag go through zReadArray; the rest are copied straight from element
    // storage, with elemSize as the stride. The 64-bit product keeps a large index from
    // overflowing.
    if (header->intFlag == 0) return zReadArray(ctx, id, header, i, nullptr);
    int32_t v;  // i is below size()
    std::memcpy(&v, zElements(header) + int64_t(i) * header->elemSize, sizeof v);
    return v;
  }
};

// Counts the cells of one sheet into counts and returns its extent.
Extent scanSheet(SSContext* ctx, int sheet, uint32_t rows, Counts& counts) {
  Extent extent;
  const IntArrayReader rowTable(ctx, rows);
  for (int32_t i = 0; i < rowTable.size(); ++i) {
    const auto columns = static_cast<uint32_t>(rowTable[i]);
    // A zero entry is a row without cells; it adds nothing and leaves the extent as it was.
    if (columns == 0) continue;
    int32_t rowLast = -1;
    const IntArrayReader row(ctx, columns);
    for (int32_t j = 0; j < row.size(); ++j) {
      const auto id = static_cast<uint32_t>(row[j]);
      if (id == 0) continue;
      const SSCell* cell = CellPtr(ctx, id);
      ++counts.total;
      // The chain puts a cell in one class at most, with the formula test first. A cell matching
      // none of the tests is a plain value and raises only total; ssScanCellsInfo derives the
      // value count as the remainder.
      if (CellIsFormula(ctx, cell->kind)) {
        ++counts.formulas;
        const SSFormulaObj* f = FormulaObj(ctx, static_cast<uint32_t>(cell->objId));
        if (f != nullptr && f->rtCount != 0) ++counts.rtFormulas;
      } else if (CellIsText(ctx, cell->kind)) {
        ++counts.texts;
      } else if (cell->kind == Kind(SSCellKind::kEmpty)) {
        ++counts.empty;
        // The cell has already been counted; continue only skips the rowLast update below. An
        // empty cell with any other attribute does widen the extent.
        if (cell->attr == ctx->defAttrDex) continue;
      }
      rowLast = j;
    }
    if (rowLast >= 0) {
      // Rows come in ascending order, so the latest one wins, while the column needs a maximum:
      // rows ending at columns 2, 7 and 4 give lastColumn 7.
      extent.lastRow = i;
      if (rowLast > extent.lastColumn) extent.lastColumn = static_cast<int16_t>(rowLast);
    }
  }
  if (extent.lastRow >= 0) extent.sheet = static_cast<int16_t>(sheet);
  return extent;
}

// Counts the entries above zero; a list id of 0 means no list and gives 0.
int32_t liveEntries(SSContext* ctx, uint32_t list) {
  int32_t n = 0;
  for (int32_t i = 0; list != 0 && i < zSizeArray(ctx, list); ++i)
    if (readInt(ctx, list, i) > 0) ++n;
  return n;
}

}  // namespace

// Counts the nonzero slots over all row formats of the sheet. A null sheet, a null bucket and a
// row without slots each add nothing.
int32_t ssNumBlankCellsInRows(SSContext*, const SSPlateRec* sheet) {
  if (sheet == nullptr) return 0;
  int32_t count = 0;
  for (const SSRowColBucket* bucket : sheet->rowFormats.buckets) {
    for (int e = 0; bucket != nullptr && e < bucket->count; ++e) {
      const SSRowColFormat& row = bucket->entries[e];
      for (int c = 0; row.slots != nullptr && c < row.slotCount; ++c)
        if (row.slots[c] != 0) ++count;
    }
  }
  return count;
}

MoxData ssScanCellsInfo(SSContext* ctx) {
  SSDocGlobals* g = ctx->docGlobals;
  Counts counts;
  std::vector<Extent> extents(static_cast<size_t>(g->sheetCount));
  for (int k = 0; k < g->sheetCount; ++k) {
    const uint32_t rows = RowTableOf(g, k);
    // A sheet without a row table ends the whole scan with 0; no result array has been created by
    // then.
    if (rows == 0) return 0;
    const int32_t formatted = ssNumBlankCellsInRows(ctx, &g->sheets[k]);
    // Added to both total and empty, so the value count is unaffected: 10 cells with 2 texts, 3
    // formulas and 1 empty leave 4 values, and 5 formatted positions make it 15 - 6 - 2 - 3, still
    // 4.
    counts.total += formatted;
    counts.empty += formatted;
    extents[static_cast<size_t>(k)] = scanSheet(ctx, k, rows, counts);
  }
  const int32_t contributions = liveEntries(ctx, static_cast<uint32_t>(g->rtContribList));
  const int32_t values[7] = {
      counts.total - counts.empty - counts.texts - counts.formulas,
      counts.texts,
      counts.empty,
      counts.formulas,
      contributions,
      counts.rtFormulas - contributions,
      counts.formulas - counts.rtFormulas,
  };
  // Element 0 is the total, 1 to 7 are the values above in their order, and 8 is the sheet list.
  // Each write returns the handle to go on with, so it must be assigned back.
  MoxData info = WqMakeArray(9);
  info = WqAddIntToArray(info, 0, counts.total);
  for (int i = 0; i < 7; ++i) info = WqAddIntToArray(info, i + 1, values[i]);
  MoxData sheets = WqMakeArray(g->sheetCount);
  for (int k = 0; k < g->sheetCount; ++k) {
    const Extent& e = extents[static_cast<size_t>(k)];
    // Nothing is written for this sheet, but later sheets keep their own number as index.
    if (e.lastRow < 0) continue;
    MoxData entry = WqMakeArray(3);
    entry = WqAddIntToArray(entry, 0, e.lastColumn);
    entry = WqAddIntToArray(entry, 1, e.lastRow);
    entry = WqAddIntToArray(entry, 2, e.sheet);
    sheets = WqWriteArray(sheets, k, entry);
  }
  return WqWriteArray(info, 8, sheets);
}

}  // namespace gridwork
