// Page breaks (page_breaks.h). Manual breaks are changed in every view of
// the document that follows page breaks, whatever its sheet; the computed
// tables are asked of the pagination, again from the page that holds a
// changed row or column when only part of the sheet changed.
#include "interaction/page_breaks.h"

#include <algorithm>
#include <vector>

#include "formula/compiler/ref_text.h"
#include "host/memory.h"
#include "host/texts.h"
#include "model/attr_accessors.h"
#include "model/doc_globals.h"
#include "model/object_heap.h"
#include "model/shared_strings.h"
#include "model/ss_context.h"
#include "model/view_record.h"
#include "model/zarray.h"
#include "printing/pagination.h"
#include "views/view_spans.h"

namespace gridwork {

namespace {

// Two separate sets of data are kept for a view. Manual breaks live in one heap array of signed
// numbers, which SetRstPageBrks and its helpers edit in place; the computed tables are plain
// arrays owned by the view, which SSGetPageBreaks replaces and getPageNum searches. A manual
// change does not refresh the tables: it only raises kPageBreaksChanged, and page numbers follow
// once SSGetPageBreaks has run. Page indexes count from 0 until getPageStr turns them into text.
constexpr int kColumnBuffer = 703;
constexpr int kRowBuffer = 32768;

int32_t entryAt(SSContext* ctx, uint32_t breaks, int32_t i) {
  return zReadArray(ctx, breaks, nullptr, i, nullptr);
}

// Pointers and counts are cleared together, so later lookups answer page 0 and the next keptBefore
// finds nothing to keep and restarts from 0.
void freeTables(SSContext* ctx, SSView* v) {
  TaskFree(OwnerTask(ctx), v->rowPageBreaks);
  TaskFree(OwnerTask(ctx), v->colPageBreaks);
  v->rowPageBreaks = v->colPageBreaks = nullptr;
  v->rowPageBreakCount = v->colPageBreakCount = 0;
}

// The entries of a table kept before the page of `from`, and where the
// pagination starts again: 0 from the start.
int keptBefore(int32_t* from, const uint16_t* table, int count) {
  if (*from == 0) return 0;
  // With the table 49, 99, 149 and from 120, k is 2: the entries 49 and 99 stay and the pagination
  // restarts at 100. A row beyond the last entry restarts at the last page, here also 100.
  const int k = findKeyShort(*from, table, count);
  *from = k == 0 ? 0 : table[k - 1] + 1;
  return k;
}

// The table made of the kept entries and the new ones; false without memory.
bool storeTable(SSContext* ctx, uint16_t*& table, uint16_t& count, int kept, const uint16_t* made,
                int32_t n) {
  const size_t total = static_cast<size_t>(kept) + static_cast<size_t>(n);
  // With nothing kept, a new block is requested and the old table is freed only after that
  // succeeds. The maximum keeps the request above zero bytes when there are no entries.
  auto* grown = static_cast<uint16_t*>(TaskRealloc(OwnerTask(ctx), kept ? table : nullptr,
                                                   std::max<size_t>(total, 1) * sizeof(uint16_t)));
  if (!grown) return false;
  if (!kept) TaskFree(OwnerTask(ctx), table);
  std::copy(made, made + n, grown + kept);
  table = grown;
  count = static_cast<uint16_t>(total);
  return true;
}

}  // namespace

int SetRstPageBrks(SSContext* ctx, int kind, const SSRange* range, int code) {
  int changed = 0;
  for (const SSView* v : ssDocViews(ctx)) {
    // Views without a break array are passed over and not counted.
    if (!(v->viewFlags & kPropagateBreaks) || v->pageBreaks == 0) continue;
    const auto breaks = static_cast<uint32_t>(v->pageBreaks);
    if (kind == 1 && code == kPageBrkClear)
      ClrAllPageBrk(ctx, breaks);
    else if (kind == 2 && code == kPageBrkSet)
      SetRstIPageBrk(ctx, range, code, breaks);
    else if (kind == 3 && code == kPageBrkSet)
      SortPageBrk(ctx, breaks);
    ++changed;
  }
  SetFlag(ctx, ctxflag::kPageBreaksChanged);
  return changed;
}

void SetRstIPageBrk(SSContext* ctx, const SSRange* range, int code, uint32_t breaks) {
  if (code != kPageBrkSet || breaks == 0) return;
  // Row 12 with a negative first column is stored as 12; column 3 is stored as -4. The sign alone
  // tells the two kinds apart.
  const int32_t entry = range->firstColumn < 0 ? range->firstRow : ~int32_t{range->firstColumn};
  // The array need not be sorted at this point, so the duplicate search reads it from the start.
  for (int32_t i = 0; i < zSizeArray(ctx, breaks); ++i)
    if (entryAt(ctx, breaks, i) == entry) return;
  zWriteArray(ctx, breaks, -1, &entry);
}

void ClrAllPageBrk(SSContext* ctx, uint32_t breaks) {
  // Going from the last index down, a removal cannot shift an entry still to be visited.
  for (int32_t i = zSizeArray(ctx, breaks) - 1; i >= 0; --i) RmvElement(ctx, breaks, i);
}

void SortPageBrk(SSContext* ctx, uint32_t breaks) {
  const int32_t n = zSizeArray(ctx, breaks);
  if (n <= 1) return;
  std::vector<int32_t> entries(static_cast<size_t>(n));
  for (int32_t i = 0; i < n; ++i) entries[size_t(i)] = entryAt(ctx, breaks, i);
  // The unsigned comparison puts the negative column entries after the rows: 12, -4 and -6 become
  // 12, -6, -4, so column 5 comes before column 3.
  std::sort(entries.begin(), entries.end(),
            [](int32_t a, int32_t b) { return uint32_t(a) < uint32_t(b); });
  for (int32_t i = 0; i < n; ++i) zWriteArray(ctx, breaks, i, &entries[size_t(i)]);
}

int SSGetPageBreaks(SSContext* ctx, int columns, int rows, int firstColumn, int32_t firstRow) {
  SSView* v = ssCurViewPtr(ctx);
  const SSDocGlobals* g = ctx->docGlobals;
  if (!v || !g) return 0;
  const uint32_t flags = g->pageSetup.printFlags;
  if (flags & pageflag::kFitToPages) {
    freeTables(ctx, v);
    return 0;
  }
  int32_t fromRow = firstRow, fromColumn = firstColumn;
  // Each axis gets its own restart point, and an axis that was not asked for keeps its table.
  const int keptRows = rows ? keptBefore(&fromRow, v->rowPageBreaks, v->rowPageBreakCount) : 0;
  const int keptColumns =
      columns ? keptBefore(&fromColumn, v->colPageBreaks, v->colPageBreakCount) : 0;
  std::vector<uint16_t> columnBuffer(kColumnBuffer), rowBuffer(kRowBuffer);
  int32_t columnCount = 0, rowCount = 0;
  const std::string name = SharedText(ctx, static_cast<uint32_t>(v->name));
  const int ok = getPageBrks(ctx, name.c_str(), 70, SS_GET_DEF_FONT_INFO(ctx), 128,
                             (flags & pageflag::kLandscape) ? 1 : 0, columnBuffer.data(),
                             rowBuffer.data(), fromColumn, fromRow, v->sheet, &columnCount,
                             &rowCount, columns, rows, (flags & pageflag::kPrintHeaders) ? 1 : 0);
  // The view is looked up again after the pagination call. The kept counts still refer to the
  // leading entries of its present tables, so those must not be replaced before storeTable runs.
  v = ssCurViewPtr(ctx);
  if (!ok) {
    freeTables(ctx, v);
    return 0;
  }
  if (rows && !storeTable(ctx, v->rowPageBreaks, v->rowPageBreakCount, keptRows, rowBuffer.data(),
                          std::min(rowCount, kRowBuffer)))
    return 0;
  if (columns && !storeTable(ctx, v->colPageBreaks, v->colPageBreakCount, keptColumns,
                             columnBuffer.data(), std::min(columnCount, kColumnBuffer)))
    return 0;
  return 1;
}

int findKeyShort(int32_t key, const uint16_t* table, int count) {
  if (!table || count <= 1) return 0;
  int lo = 0, hi = count - 1;
  while (lo <= hi) {
    const int mid = (lo + hi) / 2;
    if (table[mid] == key) return mid;
    if (table[mid] < key)
      lo = mid + 1;
    else
      hi = mid - 1;
  }
  // Here lo is the first entry greater than the key. In 49, 99, 149 the key 60 gives 1, while 200
  // ends with lo at 3 and is held to 2.
  return std::clamp(lo, 0, count - 1);
}

void getPageNum(SSContext* ctx, int32_t row, int column, int32_t* pageRow, int32_t* pageCol) {
  const SSView* v = ssCurViewPtr(ctx);
  *pageRow = v ? findKeyShort(row, v->rowPageBreaks, v->rowPageBreakCount) : 0;
  *pageCol = v ? findKeyShort(column, v->colPageBreaks, v->colPageBreakCount) : 0;
}

std::string getPageStr(SSContext* ctx, int32_t pageRow, int32_t pageCol) {
  std::string text;
  // Row page 2 with column page 0 gives "3", and with column page 27 gives "3AA". A negative row
  // page leaves the number out.
  if (pageRow >= 0) text = std::to_string(pageRow + 1);
  if (pageCol >= 1) text += getcolstr(ctx, static_cast<int16_t>(pageCol - 1));
  return text;
}

std::string getDspPageNum(SSContext* ctx, int32_t pageRow, int32_t pageCol) {
  return std::string(XLT("Page ")) + getPageStr(ctx, pageRow, pageCol) + "  ";
}

}  // namespace gridwork
