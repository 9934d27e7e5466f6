// The shared-string pool and the real-time key table.
//
// A bucket is an int array of string ids searched in order by byte
// comparison. A new document has the 32 buckets of the byte-sum hash; the
// pool keeps its count of pooled strings in the table's user word, and once
// it holds more than four strings per bucket the table doubles and every id
// moves, in order, to its bucket under a 32-bit FNV-1a hash, so interning
// stays constant-time on text-heavy sheets. Ids and counts never change in a
// move. Releasing an id that is not in its bucket changes nothing.
#include "model/shared_strings.h"

#include <cstring>
#include <string>

#include "model/bucket_table.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/fault_hook.h"
#include "model/row_table.h"
#include "model/ss_context.h"
#include "model/undo/undo_journal.h"
#include "model/zarray.h"

namespace gridwork {

namespace {

uint32_t tableOf(SSContext* ctx, int slot) {
  return ctx->docGlobals ? static_cast<uint32_t>(ctx->docGlobals->handles[slot]) : 0;
}

SSSharedStr* stringObj(SSContext* ctx, uint32_t id) {
  if (!IsValidObj(ctx, id) || (ObjTypeWord(ctx, id) & kOMTypeMask) != uint16_t(OMType::kSharedStr))
    return nullptr;
  return static_cast<SSSharedStr*>(ObjPtr(ctx, id));
}

// The bucket of a text in a table of `buckets` buckets (a power of two).
int bucketIndex(SSContext* ctx, const char* text, int32_t buckets) {
  if (buckets == kStringHashBuckets) return HashStr(ctx, text);
  uint32_t h = 2166136261u;
  for (const auto* p = reinterpret_cast<const uint8_t*>(text); *p; ++p) h = (h ^ *p) * 16777619u;
  return static_cast<int>(h & static_cast<uint32_t>(buckets - 1));
}

uint32_t bucketOf(SSContext* ctx, uint32_t table, const char* text) {
  zArray* t = static_cast<zArray*>(ObjPtr(ctx, table));
  return static_cast<uint32_t>(
      zReadArray(ctx, table, t, bucketIndex(ctx, text, t->count), nullptr));
}

// The bucket of a pooled string id under `buckets` buckets.
int32_t stringBucket(SSContext* ctx, int32_t id, int32_t buckets) {
  auto* str = static_cast<SSSharedStr*>(ObjPtr(ctx, static_cast<uint32_t>(id)));
  return bucketIndex(ctx, str->text, buckets);
}

uint8_t byteSum(const void* bytes, size_t n) {
  const auto* p = static_cast<const uint8_t*>(bytes);
  uint8_t sum = 0;
  for (size_t i = 0; i < n; ++i) sum = static_cast<uint8_t>(sum + p[i]);
  return sum;
}

// One record of the real-time key table.
struct RtKeyRec {
  int32_t key;  // object holding the key text
  int32_t row;
};

uint32_t rtBucketOf(SSContext* ctx, const std::string& key) {
  uint32_t table = tableOf(ctx, handle::kRtKeyHash);
  if (table == 0) return 0;
  int b = HashForm(ctx, key.data(), static_cast<int32_t>(key.size()));
  return static_cast<uint32_t>(zReadArray(ctx, table, nullptr, b, nullptr));
}

int32_t addRtKey(SSContext* ctx, uint32_t bucket, const std::string& key, int32_t row) {
  uint32_t keyId = objAlloc(ctx, static_cast<int32_t>(key.size() + 1), uint16_t(OMType::kCell));
  if (keyId == 0) return -1;
  std::memcpy(ObjPtr(ctx, keyId), key.c_str(), key.size() + 1);
  RtKeyRec rec{static_cast<int32_t>(keyId), row};
  zWriteArray(ctx, bucket, -1, &rec);
  return row;
}

}  // namespace

int HashStr(SSContext*, const char* text) { return byteSum(text, std::strlen(text)) % 32; }

int HashForm(SSContext*, const void* bytes, int32_t n) {
  return n > 0 ? byteSum(bytes, static_cast<size_t>(n)) % 128 : 0;
}

uint32_t mkstr(SSContext* ctx, const char* text) {
  size_t length = std::strlen(text);
  if (length > static_cast<size_t>(INT32_MAX - 12)) {
    SS_FAULT(ctx);
    return 0;
  }
  int32_t size = static_cast<int32_t>(length) + 12;
  uint32_t id = objAlloc(ctx, size, uint16_t(OMType::kSharedStr));
  if (id == 0) return 0;
  auto* s = static_cast<SSSharedStr*>(ObjPtr(ctx, id));
  s->refCount = 0;
  s->size = size;
  std::memcpy(s->text, text, length + 1);
  return id;
}

uint32_t mkshared(SSContext* ctx, const char* text) {
  if (!text) text = "";
  uint32_t table = tableOf(ctx, handle::kStringHash);
  if (table == 0) {
    SS_FAULT(ctx);
    return 0;
  }
  uint32_t bucket = bucketOf(ctx, table, text);
  auto* b = zArrayHeader(ctx, bucket);
  if (!b) return 0;
  const auto* ids = reinterpret_cast<const int32_t*>(zElements(b));
  for (int32_t i = 0; i < b->count; ++i) {
    auto* s = static_cast<SSSharedStr*>(ObjPtr(ctx, static_cast<uint32_t>(ids[i])));
    if (std::strcmp(s->text, text) == 0) return static_cast<uint32_t>(ids[i]);
  }
  uint32_t id = mkstr(ctx, text);
  if (id == 0) return 0;
  int32_t entry = static_cast<int32_t>(id);
  const int32_t before = b->count;
  zWriteArrayGrowing(ctx, bucket, before, &entry);
  if (zArrayHeader(ctx, bucket)->count == before) {  // the bucket could not grow
    objFree(ctx, id);
    return 0;
  }
  bucketTableAdded(ctx, table, handle::kStringHash, stringBucket);
  return id;
}

uint32_t strcopy(SSContext* ctx, uint32_t id) {
  SSSharedStr* s = stringObj(ctx, id);
  if (!s) {
    SS_FAULT(ctx);
    return id;
  }
  s->refCount++;
  return id;
}

int32_t strfree(SSContext* ctx, uint32_t id) {
  if (ctx->undo.undoReplaying) {
    ssDeferRelease(ctx, id);
    return 0;
  }
  SSSharedStr* s = stringObj(ctx, id);
  uint32_t table = tableOf(ctx, handle::kStringHash);
  if (!s || table == 0) return -1;
  uint32_t bucket = bucketOf(ctx, table, s->text);
  int32_t at = zSrchArray(ctx, bucket, static_cast<int32_t>(id));
  if (at < 0) return -1;
  if (s->refCount <= 0) {  // released more often than taken: keep it
    SS_FAULT(ctx);
    return -1;
  }
  if (--s->refCount > 0) return s->refCount;
  NoteObject(ctx, 2, id, s, s->size);
  objFree(ctx, id);
  RmvElement(ctx, bucket, at);
  bucketTableRemoved(ctx, table);
  return 0;
}

const char* SharedText(SSContext* ctx, uint32_t id) {
  SSSharedStr* s = stringObj(ctx, id);
  return s ? s->text : "";
}

int32_t mksharedRtName(SSContext* ctx, const char* topic, const char* item) {
  std::string key = std::string(topic ? topic : "") + "*" + (item ? item : "");
  uint32_t bucket = rtBucketOf(ctx, key);
  auto* b = bucket ? zArrayHeader(ctx, bucket) : nullptr;
  if (!b) return -1;
  for (int32_t i = 0; i < b->count; ++i) {
    RtKeyRec rec;
    std::memcpy(&rec, zElements(b) + sizeof rec * static_cast<size_t>(i), sizeof rec);
    if (std::strcmp(static_cast<const char*>(ObjPtr(ctx, static_cast<uint32_t>(rec.key))),
                    key.c_str()) == 0)
      return rec.row;
  }
  uint32_t rows = mkplate(ctx, kRtPlate);
  return addRtKey(ctx, bucket, key, rows ? zSizeArray(ctx, rows) : 0);
}

int32_t ssMakeSharedRtName(SSContext* ctx, const char* key, int32_t row) {
  std::string text = key ? key : "";
  uint32_t bucket = rtBucketOf(ctx, text);
  if (bucket == 0) return -1;
  return addRtKey(ctx, bucket, text, row) < 0 ? -1 : row;
}

void ssMakeSharedTables(SSContext* ctx) {
  struct Table {
    int slot;
    int buckets;
    int32_t elemSize;
    int intFlag;
  };
  for (const Table& t :
       {Table{handle::kStringHash, kStringHashBuckets, 4, 1},
        Table{handle::kRtKeyHash, kRtKeyBuckets, 8, 0}, Table{handle::kFormulaHash, 128, 4, 1}}) {
    uint32_t table = xMakeArray(ctx, 4, 0, t.buckets, t.buckets, 1);
    if (table == 0) continue;
    for (int b = 0; b < t.buckets; ++b) {
      int32_t bucket = static_cast<int32_t>(xMakeArray(ctx, t.elemSize, 0, 16, 16, t.intFlag));
      zWriteArray(ctx, table, b, &bucket);
    }
    ctx->docGlobals->handles[t.slot] = static_cast<int32_t>(table);
  }
}

}  // namespace gridwork
