// Shifting the cell store. A row table's element r is row r's column table,
// a column table's element c the cell in column c (0 or -1 none). Whatever a
// shift would push past the grid's far edge is removed first: the callers
// have emptied those rows or columns, and a table that is left is freed here
// so that nothing leaks.
#include "restructure/store_shifts.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "formula/recalc/formula_cells.h"
#include "host/memory.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/formats/cell_formats.h"
#include "model/row_table.h"
#include "model/ss_context.h"
#include "model/view_record.h"
#include "model/zarray.h"
#include "objects/object_release.h"
#include "objects/sheet_object.h"
#include "views/named_views.h"
#include "views/view_names.h"

namespace gridwork {

namespace {

// Returns a copy, so callers can go on reading the elements while the table itself is changed or
// freed. A missing or empty table gives an empty vector.
std::vector<int32_t> elements(SSContext* ctx, uint32_t id) {
  zArray* a = zArrayHeader(ctx, id);
  if (a == nullptr || a->count == 0) return {};
  std::vector<int32_t> out(static_cast<size_t>(a->count));
  std::memcpy(out.data(), zElements(a), out.size() * sizeof(int32_t));
  return out;
}

void store(SSContext* ctx, uint32_t id, const std::vector<int32_t>& e) {
  if (e.empty()) return;
  const int32_t last = static_cast<int32_t>(e.size()) - 1;
  // Writing the last element first makes the table grow to its full length in one step. The header
  // is fetched only afterwards, and the block copy is made only if the table really has room for
  // all the elements.
  zWriteArray(ctx, id, last, &e[static_cast<size_t>(last)]);
  zArray* a = zArrayHeader(ctx, id);
  if (a != nullptr && a->count >= static_cast<int32_t>(e.size()))
    std::memcpy(zElements(a), e.data(), e.size() * sizeof(int32_t));
}

// Removes the cells of the row's column table in columns first..last; a
// cell kept for its dependents loses them, nothing may refer to it any more.
void removeCells(SSContext* ctx, int plate, int32_t row, uint32_t columns, int32_t first,
                 int32_t last = kMaxColumns - 1) {
  const std::vector<int32_t> e = elements(ctx, columns);
  for (int32_t c = std::max(first, 0); c < static_cast<int32_t>(e.size()) && c <= last; ++c) {
    const int32_t id = e[static_cast<size_t>(c)];
    // Both 0 and -1 mean that there is no cell.
    if (id <= 0) continue;
    const SSCoord at{row, static_cast<int16_t>(c), static_cast<int16_t>(plate)};
    // A non-zero result means the cell was kept. Once its dependents are gone, the second call can
    // remove it.
    if (RemoveCell(ctx, &at) != 0) {
      ssRemoveMyBackPtrs(ctx, static_cast<uint32_t>(id));
      RemoveCell(ctx, &at);
    }
  }
}

// Frees the column tables of rows from..to of the plate, with their cells.
void dropRows(SSContext* ctx, int plate, int32_t from, int32_t to) {
  const uint32_t rows = RowTableOf(ctx->docGlobals, plate);
  if (rows == 0) return;
  // The end is cut to the length of the table, so a caller may pass a row beyond the grid, as the
  // insertion does with kMaxRows + n.
  const int32_t last = std::min(to, zSizeArray(ctx, rows) - 1);
  for (int32_t r = std::max(from, 0); r <= last; ++r) {
    const uint32_t columns = ssGetRowTable(ctx, plate, r);
    if (columns == 0 || static_cast<int32_t>(columns) == -1) continue;
    // The cells go while the row still has its table, since they are removed by address.
    removeCells(ctx, plate, r, columns, 0);
    KillArray(ctx, columns);
    // The row's element is zeroed so that the rebuild which follows does not carry the id of a
    // freed table to another row.
    const int32_t none = 0;
    zWriteArray(ctx, rows, r, &none);
  }
}

// The row fills the low 16 bits of pos and the column the 10 bits above them; the remaining bits
// are kept. Row 5, column 3 is 0x00030005 in those bits, and moving it to column 4 gives
// 0x00040005.
void setRow(SSCell* c, int32_t row) {
  c->pos = (c->pos & ~0xFFFFu) | (static_cast<uint32_t>(row) & 0xFFFF);
}
void setColumn(SSCell* c, int32_t column) {
  c->pos = (c->pos & ~(0x3FFu << 16)) | ((static_cast<uint32_t>(column) & 0x3FF) << 16);
}

// Moves the views of sheet from and later by delta, which is negative in a deletion. A view names
// its sheet in three places, and they have to change together.
void viewSheets(SSContext* ctx, int from, int delta) {
  const auto list = static_cast<uint32_t>(ctx->docGlobals->handles[handle::kViews]);
  for (int32_t i = 0; list != 0 && i < zSizeArray(ctx, list); ++i) {
    const auto id = static_cast<uint32_t>(zReadArray(ctx, list, nullptr, i, nullptr));
    if (!IsValidObj(ctx, id)) continue;
    auto* v = static_cast<SSView*>(ObjPtr(ctx, id));
    if (v->sheet < from) continue;
    v->sheet += delta;
    v->topLeft.sheet = static_cast<int16_t>(v->topLeft.sheet + delta);
    v->openCell.sheet = static_cast<int16_t>(v->openCell.sheet + delta);
  }
}

// Rebuilds one table with SplIns or SplDel; the new table replaces the old
// one when anything moved. True when it did.
uint32_t rebuilt(SSContext* ctx, uint32_t old, int32_t p, int32_t n, bool insert,
                 int32_t elemHint) {
  // The result is the id of the new table, or 0 when the old one is still in use.
  const uint32_t neu = xMakeArray(ctx, 4, 0, elemHint, 32, 1);
  if (neu == 0) return 0;
  const int moved = insert ? SplIns(ctx, old, neu, p, n) : SplDel(ctx, old, neu, p, n);
  if (moved == 0) {
    KillArray(ctx, neu);
    return 0;
  }
  // The old id is dead from here on, so the caller must store the new one in its place before the
  // table is looked up again.
  KillArray(ctx, old);
  return neu;
}

// With p = 10 and n = 3, an insertion moves row 10 to 13 and rewrites addresses from row 13 on. A
// deletion drops rows 10 to 12, row 13 becomes 10, and addresses are rewritten from row 10 on.
void shiftRows(SSContext* ctx, const SSRange* range, int32_t p, int32_t n, bool insert) {
  SSDocGlobals* g = ctx->docGlobals;
  for (int s = std::max<int>(range->firstSheet, 0); s <= range->lastSheet && s < kMaxSheets; ++s) {
    const uint32_t rows = RowTableOf(g, s);
    if (rows == 0) continue;
    // An insertion clears the last n rows of the grid, which would be pushed over the edge; a
    // deletion clears the deleted rows themselves.
    if (insert)
      dropRows(ctx, s, kMaxRows - n, kMaxRows + n);
    else
      dropRows(ctx, s, p, p + n - 1);
    const uint32_t neu = rebuilt(ctx, RowTableOf(g, s), p, n, insert, 512);
    if (neu == 0) continue;
    g->handles[s] = static_cast<int32_t>(neu);
    ssFixCellRowAddr(ctx, neu, insert ? p + n : p);
  }
}

// Unlike a row shift, this leaves the row table in its shape: each row's column table is rebuilt
// separately and only the row's element is replaced.
void shiftCols(SSContext* ctx, const SSRange* range, int32_t p, int32_t n, bool insert) {
  SSDocGlobals* g = ctx->docGlobals;
  for (int s = std::max<int>(range->firstSheet, 0); s <= range->lastSheet && s < kMaxSheets; ++s) {
    const uint32_t rows = RowTableOf(g, s);
    if (rows == 0) continue;
    for (int32_t r = 0; r < zSizeArray(ctx, RowTableOf(g, s)); ++r) {
      const uint32_t columns = ssGetRowTable(ctx, s, r);
      if (columns == 0 || static_cast<int32_t>(columns) == -1) continue;
      if (insert) {
        removeCells(ctx, s, r, columns, kMaxColumns - n);
      } else {
        removeCells(ctx, s, r, columns, p, p + n - 1);
      }
      const uint32_t neu = rebuilt(ctx, ssGetRowTable(ctx, s, r), p, n, insert, 1024);
      if (neu == 0) continue;
      const auto entry = static_cast<int32_t>(neu);
      // The row still names the freed table until this write.
      zWriteArray(ctx, RowTableOf(g, s), r, &entry);
      ssFixCellColAddr(ctx, neu, insert ? p + n : p);
    }
  }
}

}  // namespace

// Elements {7, 0, 9} with p = 1 and n = 2 become {7, 0, 0, 0, 9}. The result ends at the last
// non-zero element, so trailing zeros are not carried over.
int SplIns(SSContext* ctx, uint32_t old, uint32_t neu, int32_t p, int32_t n) {
  const std::vector<int32_t> e = elements(ctx, old);
  const auto size = static_cast<int32_t>(e.size());
  int32_t last = -1;
  for (int32_t i = std::max(p, 0); i < size; ++i)
    if (e[static_cast<size_t>(i)] != 0) last = i;
  // With nothing but zeros from p on, the insertion changes nothing and the old table can stay.
  if (last < 0) return 0;
  std::vector<int32_t> out(static_cast<size_t>(last + n + 1), 0);
  std::copy(e.begin(), e.begin() + std::min(p, size), out.begin());
  for (int32_t i = p; i <= last; ++i) out[static_cast<size_t>(i + n)] = e[static_cast<size_t>(i)];
  store(ctx, neu, out);
  return 1;
}

// Elements {7, 8, 9, 5} with p = 1 and n = 2 become {7, 5}.
int SplDel(SSContext* ctx, uint32_t old, uint32_t neu, int32_t p, int32_t n) {
  const std::vector<int32_t> e = elements(ctx, old);
  const auto size = static_cast<int32_t>(e.size());
  bool any = false;
  for (int32_t i = std::max(p + n, 0); i < size && !any; ++i) any = e[static_cast<size_t>(i)] != 0;
  std::vector<int32_t> out(e.begin(), e.begin() + std::min(p, size));
  // Even with nothing to move up, a non-zero element among the dropped ones calls for a rebuild,
  // or its id would stay in the table: {7, 8} with p = 1 and n = 1 becomes {7}.
  if (!any) {
    bool dropped = false;
    for (int32_t i = p; i < std::min(p + n, size) && !dropped; ++i)
      dropped = e[static_cast<size_t>(i)] != 0;
    if (!dropped) return 0;
  }
  for (int32_t i = p + n; i < size; ++i) out.push_back(e[static_cast<size_t>(i)]);
  while (!out.empty() && out.back() == 0) out.pop_back();
  // store writes nothing for an empty vector, so a table left without elements gets a single 0.
  if (out.empty()) out.push_back(0);
  store(ctx, neu, out);
  return 1;
}

// In this and the next three functions the range gives only the sheets and the first index. How
// many rows or columns are shifted comes from n, not from the extent of the range.
void OpenRows(SSContext* ctx, const SSRange* source, int32_t n) {
  shiftRows(ctx, source, source->firstRow, n, true);
}
void ClosRows(SSContext* ctx, const SSRange* target, int32_t n) {
  shiftRows(ctx, target, target->firstRow, n, false);
}
void OpenCols(SSContext* ctx, const SSRange* source, int32_t n) {
  shiftCols(ctx, source, source->firstColumn, n, true);
}
void ClosCols(SSContext* ctx, const SSRange* target, int32_t n) {
  shiftCols(ctx, target, target->firstColumn, n, false);
}

// The place in the tables is what counts, and the address packed in each cell is rewritten to
// agree with it. Rows before first have not moved and are skipped.
void ssFixCellRowAddr(SSContext* ctx, uint32_t rows, int32_t first) {
  const std::vector<int32_t> r = elements(ctx, rows);
  for (int32_t row = std::max(first, 0); row < static_cast<int32_t>(r.size()); ++row) {
    if (r[static_cast<size_t>(row)] <= 0) continue;
    for (const int32_t id : elements(ctx, static_cast<uint32_t>(r[static_cast<size_t>(row)])))
      if (id > 0) setRow(CellPtr(ctx, static_cast<uint32_t>(id)), row);
  }
}

// Takes the column table of a single row, not the row table that ssFixCellRowAddr takes.
void ssFixCellColAddr(SSContext* ctx, uint32_t columns, int32_t first) {
  const std::vector<int32_t> e = elements(ctx, columns);
  for (int32_t c = std::max(first, 0); c < static_cast<int32_t>(e.size()); ++c)
    if (e[static_cast<size_t>(c)] > 0)
      setColumn(CellPtr(ctx, static_cast<uint32_t>(e[static_cast<size_t>(c)])), c);
}

// The sheet number lies in the flags word under kPlateMask, so the other flags are masked out and
// kept. A sheet moves as a whole, so every row is visited.
void ssFixCellPlateAddr(SSContext* ctx, uint32_t rows, int plate) {
  for (const int32_t table : elements(ctx, rows)) {
    if (table <= 0) continue;
    for (const int32_t id : elements(ctx, static_cast<uint32_t>(table))) {
      if (id <= 0) continue;
      SSCell* c = CellPtr(ctx, static_cast<uint32_t>(id));
      c->flags = (c->flags & ~cellflag::kPlateMask) |
                 (static_cast<uint32_t>(plate) & cellflag::kPlateMask);
    }
  }
}

// Frees the column tables and then the row table, but not the cells they name, which must have
// been removed before.
void ssKillPlateArray(SSContext* ctx, uint32_t rows) {
  for (const int32_t table : elements(ctx, rows))
    if (table > 0) KillArray(ctx, static_cast<uint32_t>(table));
  KillArray(ctx, rows);
}

void SSFreePlate(SSContext* ctx, int n) {
  SSFreeObjsOnPlate(ctx, n);
  SSFreePlateRowColFormat(ctx, n);
}

// Here first is a position among the sheet records as they stand at the call. Both ends of an
// anchor move by the same amount: after deleting two sheets, an object on sheet 5 is on sheet 3.
void ssFixAllObjects(SSContext* ctx, int first, int n, int open) {
  SSDocGlobals* g = ctx->docGlobals;
  const int delta = open ? n : -n;
  for (int s = std::max(first, 0); s < g->sheetCount; ++s)
    for (uint32_t i = 0; i < g->sheets[s].objectCount; ++i) {
      SSObject* o = g->sheets[s].objects[i];
      if (o == nullptr) continue;
      o->anchor.firstSheet = static_cast<int16_t>(o->anchor.firstSheet + delta);
      o->anchor.lastSheet = static_cast<int16_t>(o->anchor.lastSheet + delta);
    }
}

// Opening two sheets at 1 in a document of five moves sheets 1 to 4 to 3 to 6. Deleting two at 1
// moves sheets 3 and 4 to 1 and 2. Records, row tables, views and the sheet numbers in the cells
// must all follow.
void FixPlates(SSContext* ctx, int s, int n, int open) {
  SSDocGlobals* g = ctx->docGlobals;
  const int32_t count = g->sheetCount;
  if (open) {
    // The number is cut to what the sheet limit leaves room for. s may equal count, which appends
    // the sheets at the end.
    n = std::min(n, kMaxSheets - count);
    if (n <= 0 || s > count) return;
    auto* sheets = static_cast<SSPlateRec*>(TaskRealloc(
        OwnerTask(ctx), g->sheets, sizeof(SSPlateRec) * static_cast<size_t>(count + n)));
    // Nothing has been moved yet, so a failed allocation leaves the sheets as they were.
    if (sheets == nullptr) return;
    g->sheets = sheets;
    std::memmove(&g->sheets[s + n], &g->sheets[s],
                 sizeof(SSPlateRec) * static_cast<size_t>(count - s));
    // Only the row tables of the existing sheets move; the same array also holds the handle of the
    // view list.
    std::memmove(&g->handles[s + n], &g->handles[s],
                 sizeof(int32_t) * static_cast<size_t>(count - s));
    // After the move the opened slots can still hold copies of the old records. Without clearing,
    // a new sheet would share its name and object pointers with a moved one.
    std::memset(&g->sheets[s], 0, sizeof(SSPlateRec) * static_cast<size_t>(n));
    // The existing views are shifted before mkview adds those of the new sheets, or the new ones
    // would be shifted too.
    viewSheets(ctx, s, n);
    g->sheetCount = count + n;
    for (int k = s; k < s + n; ++k) {
      g->handles[k] = static_cast<int32_t>(xMakeArray(ctx, 4, 1, 4096, 4096, 1));
      mkview(ctx, "", k);
    }
    for (int k = s + n; k < g->sheetCount; ++k) ssFixCellPlateAddr(ctx, RowTableOf(g, k), k);
  } else {
    n = std::min(n, count - s);
    if (n <= 0) return;
    // What the deleted records own is freed first, because the later moves overwrite the records
    // and handles.
    for (int k = s; k < s + n; ++k) {
      SSFreePlate(ctx, k);
      TaskFree(OwnerTask(ctx), g->sheets[k].name);
      if (RowTableOf(g, k) != 0) ssKillPlateArray(ctx, RowTableOf(g, k));
      g->handles[k] = 0;
    }
    std::memmove(&g->handles[s], &g->handles[s + n],
                 sizeof(int32_t) * static_cast<size_t>(count - s - n));
    // The last n handles are now duplicates of tables that moved down, or belong to deleted
    // sheets.
    for (int k = count - n; k < count; ++k) g->handles[k] = 0;
    // The views of the deleted sheets go; those of later sheets follow them.
    const auto list = static_cast<uint32_t>(g->handles[handle::kViews]);
    // Runs backwards so that removing an element does not shift those still to be visited.
    for (int32_t i = zSizeArray(ctx, list) - 1; list != 0 && i >= 0; --i) {
      const auto id = static_cast<uint32_t>(zReadArray(ctx, list, nullptr, i, nullptr));
      if (!IsValidObj(ctx, id)) continue;
      const auto* v = static_cast<const SSView*>(ObjPtr(ctx, id));
      if (v->sheet >= s && v->sheet < s + n) {
        ssDelViewFromVID(ctx, id);
        RmvElement(ctx, list, i);
      }
    }
    viewSheets(ctx, s + n, -n);
    // The array is not made smaller; sheetCount alone marks where the valid records end.
    std::memmove(&g->sheets[s], &g->sheets[s + n],
                 sizeof(SSPlateRec) * static_cast<size_t>(count - s - n));
    g->sheetCount = count - n;
    for (int k = s; k < g->sheetCount; ++k) ssFixCellPlateAddr(ctx, RowTableOf(g, k), k);
  }
  // The old name strings are handed over with the count that belongs to them, and the stored count
  // is renewed only afterwards.
  const int32_t previous = ctx->viewNameCount;
  ctx->viewNames = ssReCreateViewNameStrs(ctx, ctx->viewNames, previous);
  ctx->viewNameCount = getViewStrSize(ctx);
  SetFlag(ctx, ctxflag::kSheetsChanged);
}

void FixClip(SSContext* ctx, int32_t first, int32_t n, int dimension) {
  SSDocGlobals* g = ctx->docGlobals;
  if (g->clipState != 1 && g->clipState != 2) return;
  SSRange& c = g->clipRange;
  int32_t f = dimension == 0 ? c.firstRow : dimension == 1 ? c.firstColumn : c.firstSheet;
  int32_t e = dimension == 0 ? c.lastRow : dimension == 1 ? c.lastColumn : c.lastSheet;
  if (ctx->moves.deleteMode) {
    const int32_t count = n;
    const int32_t end = first + count - 1;
    // The whole source is deleted, so no copy source is left.
    if (f >= first && f <= end && e >= first && e <= end) {
      g->clipState = 0;
      return;
    }
    // A first index inside the deleted block moves to the first one after it, then closes up with
    // the rest. Source rows 5 to 10 with rows 4 to 6 deleted: 5 becomes 7, then 4, and 10 becomes
    // 7, so rows 4 to 7 are the old 7 to 10.
    if (f >= first && f <= end) f = first + count;
    if (f >= first) f -= count;
    // The end moves back only by the deleted indexes up to and including itself. With rows 9 to 12
    // deleted, an end of 10 loses min(4, 2) = 2 and becomes 8.
    if (e >= first) e -= std::min(count, e - first + 1);
  } else {
    // Inserting two rows at 7 stretches a source of rows 5 to 10 to 5 to 12; inserting them at 5
    // moves it to 7 to 12.
    if (f >= first) f += n;
    if (e >= first) e += n;
  }
  if (dimension == 0) {
    c.firstRow = f;
    c.lastRow = e;
  } else if (dimension == 1) {
    c.firstColumn = static_cast<int16_t>(f);
    c.lastColumn = static_cast<int16_t>(e);
  } else {
    c.firstSheet = static_cast<int16_t>(f);
    c.lastSheet = static_cast<int16_t>(e);
  }
}

}  // namespace gridwork
