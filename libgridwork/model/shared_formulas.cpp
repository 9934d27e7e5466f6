// The shared-formula pool.
//
// A formula's bucket is a hash of its object with both counts masked, so it
// stays the same while counts change. A new document has the 128 buckets of
// the byte sum; the table's user word counts the pooled formulas, and past
// four per bucket the table doubles and every id moves, in order, to its
// bucket under a 32-bit FNV-1a hash. Ids and counts never change in a move. Releasing a formula
// walks on past the marker to the end token: the comments kept there hold references of their own.
// A walk never steps past the object's size.
#include "model/shared_formulas.h"

#include <cstring>

#include "model/bucket_table.h"
#include "model/doc_globals.h"
#include "model/fault_hook.h"
#include "model/formula_tokens.h"
#include "model/shared_strings.h"
#include "model/ss_context.h"
#include "model/undo/undo_journal.h"
#include "model/zarray.h"

namespace gridwork {

namespace {

constexpr int32_t kFirstBuckets = 128;  // the byte-sum hash of a new document

uint32_t tableOf(SSContext* ctx) {
  return ctx->docGlobals ? static_cast<uint32_t>(ctx->docGlobals->handles[handle::kFormulaHash])
                         : 0;
}

// The bucket index of the object's bytes with both counts seen as zero, in
// a table of `buckets` buckets (a power of two).
int32_t maskedIndex(SSContext* ctx, SSFormulaObj* f, int32_t n, int32_t buckets) {
  int32_t refs = f->refCount;
  int16_t rt = f->rtCount;
  f->refCount = 0;
  f->rtCount = 0;
  int32_t b;
  if (buckets == kFirstBuckets) {
    b = HashForm(ctx, f, n);
  } else {
    uint32_t h = 2166136261u;
    const auto* p = reinterpret_cast<const uint8_t*>(f);
    for (int32_t i = 0; i < n; ++i) h = (h ^ p[i]) * 16777619u;
    b = static_cast<int32_t>(h & static_cast<uint32_t>(buckets - 1));
  }
  f->refCount = refs;
  f->rtCount = rt;
  return b;
}

// The bucket array of a formula object, 0 when the pool has no table.
uint32_t bucketFor(SSContext* ctx, uint32_t table, SSFormulaObj* f, int32_t n) {
  if (table == 0) return 0;
  const int32_t b = maskedIndex(ctx, f, n, zSizeArray(ctx, table));
  return static_cast<uint32_t>(zReadArray(ctx, table, nullptr, b, nullptr));
}

// The bucket of a pooled formula id under `buckets` buckets.
int32_t formulaBucket(SSContext* ctx, int32_t id, int32_t buckets) {
  auto* f = static_cast<SSFormulaObj*>(ObjPtr(ctx, static_cast<uint32_t>(id)));
  return maskedIndex(ctx, f, getObjSize(ctx, static_cast<uint32_t>(id)), buckets);
}

// Releases the strings held by the tokens: the literals before the marker and
// the comments kept after it, up to the end token.
void releaseTokenStrings(SSContext* ctx, SSFormulaObj* f, int32_t size) {
  int32_t at = static_cast<int32_t>(sizeof(SSFormulaObj));
  uint8_t* base = reinterpret_cast<uint8_t*>(f);
  while (at + 4 <= size) {
    int16_t type;
    std::memcpy(&type, base + at, sizeof type);
    if (type == int16_t(SSTokenType::kEnd)) return;
    int step = TokenStep(type);
    if (step == 0 || at + step > size) {
      SS_FAULT(ctx);  // a damaged token stream: stop here
      return;
    }
    if (type == int16_t(SSTokenType::kComment) || type == int16_t(SSTokenType::kStringLiteral)) {
      int32_t sid;
      std::memcpy(&sid, base + at + 4, sizeof sid);
      if (sid != 0) strfree(ctx, static_cast<uint32_t>(sid));
    }
    at += step;
  }
}

}  // namespace

uint32_t shareform(SSContext* ctx, uint32_t id) {
  SSFormulaObj* fresh = FormulaObj(ctx, id);
  if (!fresh) {
    SS_FAULT(ctx);
    return 0;
  }
  int32_t n = getObjSize(ctx, id);
  const uint32_t table = tableOf(ctx);
  uint32_t bucket = bucketFor(ctx, table, fresh, n);
  zArray* b = bucket ? zArrayHeader(ctx, bucket) : nullptr;
  if (!b) return id;
  for (int32_t i = 0; i < b->count; ++i) {
    int32_t other;
    std::memcpy(&other, zElements(b) + 4 * static_cast<size_t>(i), sizeof other);
    if (static_cast<uint32_t>(other) == id) return id;
    SSFormulaObj* f = FormulaObj(ctx, static_cast<uint32_t>(other));
    if (!f || getObjSize(ctx, static_cast<uint32_t>(other)) != n) continue;
    int32_t refs = f->refCount;
    f->refCount = 0;
    bool same = std::memcmp(f, fresh, static_cast<size_t>(n)) == 0;
    f->refCount = refs;
    if (same) {
      releaseTokenStrings(ctx, fresh, n);
      objFree(ctx, id);
      return static_cast<uint32_t>(other);
    }
  }
  int32_t entry = static_cast<int32_t>(id);
  zWriteArrayGrowing(ctx, bucket, zArrayHeader(ctx, bucket)->count, &entry);
  bucketTableAdded(ctx, table, handle::kFormulaHash, formulaBucket);
  return id;
}

int32_t form_in_use(SSContext* ctx, uint32_t id) {
  SSFormulaObj* f = FormulaObj(ctx, id);
  if (!f) {
    SS_FAULT(ctx);
    return 0;
  }
  return ++f->refCount;
}

void formfree(SSContext* ctx, uint32_t id) {
  if (ctx->undo.undoReplaying) {
    ssDeferRelease(ctx, id);
    return;
  }
  SSFormulaObj* f = FormulaObj(ctx, id);
  if (!f) return;
  int32_t size = getObjSize(ctx, id);
  const uint32_t table = tableOf(ctx);
  uint32_t bucket = bucketFor(ctx, table, f, size);
  int32_t at = bucket ? zSrchArray(ctx, bucket, static_cast<int32_t>(id)) : -1;
  if (at < 0) return;
  if (f->refCount <= 0) {  // released more often than taken: keep it
    SS_FAULT(ctx);
    return;
  }
  if (--f->refCount > 0) return;
  NoteObject(ctx, 3, id, f, size);
  releaseTokenStrings(ctx, f, size);
  objFree(ctx, id);
  RmvElement(ctx, bucket, at);
  bucketTableRemoved(ctx, table);
}

int formIsShared(SSContext* ctx, uint32_t id) {
  SSFormulaObj* f = FormulaObj(ctx, id);
  return f && f->refCount != 0 ? 1 : 0;
}

}  // namespace gridwork
