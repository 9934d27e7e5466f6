// The format tables themselves: lookup with the deferred sort, insertion and
// removal one entry at a time, and freeing. Sorting waits for the first
// lookup after insertions, so a sheet loaded or rebuilt row by row is
// sorted once per bucket; lookups in a bucket of two or more entries are
// binary searches.
#include "model/formats/cell_formats.h"

#include <cstdlib>
#include <cstring>

#include "host/memory.h"
#include "model/doc_globals.h"
#include "model/plate_record.h"
#include "model/ss_context.h"

namespace gridwork {

namespace {

// Stores row and column formats in hash tables: the number modulo kRowColFormatBuckets picks a
// bucket, whose entries lie in one task-owned array. AddFormatToRowCol appends and marks the
// bucket unsorted, ssGetRowColFormat sorts it when needed and searches, and ssDelRowColFormat
// closes the gap an entry leaves. An entry pointer holds only until its bucket next grows, shrinks
// or is sorted. The table's count is kept equal to the entries in all its buckets.
SSRowColTable& TableOf(SSPlateRec* sheet, int isRow) {
  return isRow == 1 ? sheet->rowFormats : sheet->colFormats;
}

// The bucket is taken by reference so that the table's own pointer becomes null, which the other
// functions read as an empty bucket. Pass withSlots as false when the slot blocks are already
// freed or still needed.
void FreeBucket(SSContext* ctx, SSRowColBucket*& bucket, bool withSlots) {
  if (bucket == nullptr) return;
  if (withSlots) {
    for (int i = 0; i < bucket->count; ++i) TaskFree(OwnerTask(ctx), bucket->entries[i].slots);
  }
  TaskFree(OwnerTask(ctx), bucket->entries);
  TaskFree(OwnerTask(ctx), bucket);
  bucket = nullptr;
}

}  // namespace

// Reads the leading uint16_t of each argument, so a bare key can be compared with a whole entry;
// this needs number to stay the first member of SSRowColFormat. Widening to int keeps 65535 above
// 0.
int ssRCCompare(const void* a, const void* b) {
  return static_cast<int>(*static_cast<const uint16_t*>(a)) -
         static_cast<int>(*static_cast<const uint16_t*>(b));
}

int ssFormatCompare(const void* a, const void* b) { return ssRCCompare(a, b); }

// Compares signed values, unlike ssRCCompare: the bits 0xFFFF count as -1 here and come before 0.
int key_compare(const void*, const void* a, const void* b) {
  return static_cast<int>(*static_cast<const int16_t*>(a)) -
         static_cast<int>(*static_cast<const int16_t*>(b));
}

SSRowColTable* ssRowColTable(SSContext* ctx, int sheet, int isRow) {
  SSDocGlobals* g = ctx->docGlobals;
  if (sheet < 0 || sheet >= kMaxSheets || sheet >= g->sheetCount) return nullptr;
  return isRow != 0 ? &g->sheets[sheet].rowFormats : &g->sheets[sheet].colFormats;
}

SSRowColFormat* ssGetRowColFormat(SSContext* ctx, int sheet, int number, int isRow) {
  SSRowColTable* table = ssRowColTable(ctx, sheet, isRow);
  // Entries hold the number in 16 bits; without the upper limit, 65536 would be cut to key 0 and
  // could find the format of row 0.
  if (table == nullptr || number < 0 || number > 0xFFFF) return nullptr;
  SSRowColBucket* bucket = table->buckets[number % kRowColFormatBuckets];
  if (bucket == nullptr) return nullptr;
  if (bucket->count == 1) {
    return bucket->entries[0].number == number ? &bucket->entries[0] : nullptr;
  }
  // Sorting moves entries within the array, so even a lookup can make an earlier entry pointer
  // refer to another row or column.
  if (!bucket->sorted) {
    std::qsort(bucket->entries, bucket->count, sizeof(SSRowColFormat), ssRCCompare);
    bucket->sorted = 1;
  }
  const uint16_t key = static_cast<uint16_t>(number);
  return static_cast<SSRowColFormat*>(
      std::bsearch(&key, bucket->entries, bucket->count, sizeof(SSRowColFormat), ssFormatCompare));
}

// Returns a zeroed entry already counted in the table. The caller must set its number before the
// next lookup, or it is sorted and found as number 0. An existing entry with the same number is
// not looked for, so callers check first if they want no duplicate.
SSRowColFormat* addFormatToRowColHash(SSContext* ctx, SSPlateRec* sheet, int isRow, int number) {
  SSRowColTable& table = TableOf(sheet, isRow);
  SSRowColBucket*& bucket = table.buckets[number % kRowColFormatBuckets];
  SSRowColFormat* entry = nullptr;
  if (bucket == nullptr) {
    auto* fresh =
        static_cast<SSRowColBucket*>(TaskCalloc(OwnerTask(ctx), 1, sizeof(SSRowColBucket)));
    if (fresh == nullptr) return nullptr;
    fresh->entries =
        static_cast<SSRowColFormat*>(TaskCalloc(OwnerTask(ctx), 1, sizeof(SSRowColFormat)));
    if (fresh->entries == nullptr) {
      TaskFree(OwnerTask(ctx), fresh);
      return nullptr;
    }
    fresh->sorted = 1;
    fresh->count = 1;
    bucket = fresh;
    entry = &fresh->entries[0];
  } else {
    const int count = bucket->count + 1;
    auto* grown = static_cast<SSRowColFormat*>(TaskRealloc(
        OwnerTask(ctx), bucket->entries, sizeof(SSRowColFormat) * static_cast<size_t>(count)));
    // A failed realloc leaves the old array valid, and neither count has changed yet.
    if (grown == nullptr) return nullptr;
    bucket->entries = grown;
    bucket->count = static_cast<uint16_t>(count);
    bucket->sorted = 0;
    entry = &grown[count - 1];
    *entry = SSRowColFormat{};
  }
  table.count++;
  return entry;
}

SSRowColFormat* AddFormatToRowCol(SSContext* ctx, int sheet, int isRow, int number, uint16_t attr) {
  SSDocGlobals* g = ctx->docGlobals;
  if (sheet < 0 || sheet >= kMaxSheets || sheet >= g->sheetCount) return nullptr;
  // TableOf takes only 1 as rows, so any other nonzero isRow is turned into 1 first.
  SSRowColFormat* entry = addFormatToRowColHash(ctx, &g->sheets[sheet], isRow != 0 ? 1 : 0, number);
  if (entry == nullptr) return nullptr;
  entry->number = static_cast<uint16_t>(number);
  entry->attr = attr;
  return entry;
}

// The entry must come from the bucket that number selects, since its position is worked out from
// that bucket's array.
void ssDelRowColFormat(SSContext* ctx, int sheet, int number, int isRow, SSRowColFormat* entry) {
  SSRowColTable* table = ssRowColTable(ctx, sheet, isRow);
  if (table == nullptr || entry == nullptr) return;
  SSRowColBucket*& bucket = table->buckets[number % kRowColFormatBuckets];
  if (bucket == nullptr) return;
  const auto at = entry - bucket->entries;
  if (at < 0 || at >= bucket->count) return;
  table->count--;
  // The slots go first, because the memmove below overwrites the entry that holds their pointer.
  TaskFree(OwnerTask(ctx), entry->slots);
  if (bucket->count == 1) {
    FreeBucket(ctx, bucket, false);
    return;
  }
  const int count = bucket->count - 1;
  // With five entries and at = 1, count is 4 and the three entries after the gap move down. Their
  // order is kept, so the sorted mark stays true.
  std::memmove(entry, entry + 1, sizeof(SSRowColFormat) * static_cast<size_t>(count - at));
  bucket->count = static_cast<uint16_t>(count);
  // Shrinking in place cannot fail for want of memory; a failed realloc
  // leaves the longer block, which is as good.
  auto* shrunk = static_cast<SSRowColFormat*>(TaskRealloc(
      OwnerTask(ctx), bucket->entries, sizeof(SSRowColFormat) * static_cast<size_t>(count)));
  if (shrunk != nullptr) bucket->entries = shrunk;
}

// The bucket array belongs to the table itself and stays, so formats can be added again
// afterwards.
void ssFreeRowColTable(SSContext* ctx, SSRowColTable* table, bool withSlots) {
  for (SSRowColBucket*& bucket : table->buckets) FreeBucket(ctx, bucket, withSlots);
  table->count = 0;
}

// For a sheet number outside the document ssRowColTable gives null and nothing is freed.
void SSFreePlateRowFormat(SSContext* ctx, int sheet) {
  if (SSRowColTable* t = ssRowColTable(ctx, sheet, 1)) ssFreeRowColTable(ctx, t, true);
}

void SSFreePlateColFormat(SSContext* ctx, int sheet) {
  if (SSRowColTable* t = ssRowColTable(ctx, sheet, 0)) ssFreeRowColTable(ctx, t, true);
}

void SSFreePlateRowColFormat(SSContext* ctx, int sheet) {
  SSFreePlateRowFormat(ctx, sheet);
  SSFreePlateColFormat(ctx, sheet);
}

}  // namespace gridwork
