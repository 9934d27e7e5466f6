// The shared-formula pool.
//
// A formula's bucket is the byte sum of its object with both counts masked,
// so it stays the same while counts change. Releasing a formula walks on past
// the marker to the end token: the comments kept there hold references of
// their own. A walk never steps past the object's size.
#include "model/shared_formulas.h"

#include <cstring>

#include "formula/tokens.h"
#include "model/doc_globals.h"
#include "model/fault_hook.h"
#include "model/shared_strings.h"
#include "model/ss_context.h"
#include "model/zarray.h"
#include "restructure/undo_journal.h"

namespace gridwork {

namespace {

uint32_t bucketAt(SSContext* ctx, int b) {
  uint32_t table = ctx->docGlobals ? static_cast<uint32_t>(ctx->docGlobals->handles[handle::kFormulaHash]) : 0;
  return table ? static_cast<uint32_t>(zReadArray(ctx, table, nullptr, b, nullptr)) : 0;
}

// The object's bucket with both counts seen as zero.
int maskedHash(SSContext* ctx, SSFormulaObj* f, int32_t n) {
  int32_t refs = f->refCount;
  int16_t rt = f->rtCount;
  f->refCount = 0;
  f->rtCount = 0;
  int b = HashForm(ctx, f, n);
  f->refCount = refs;
  f->rtCount = rt;
  return b;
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

SSFormulaObj* FormulaObj(SSContext* ctx, uint32_t id) {
  if (!IsValidObj(ctx, id) || (ObjTypeWord(ctx, id) & kOMTypeMask) != uint16_t(OMType::kFormula))
    return nullptr;
  return static_cast<SSFormulaObj*>(ObjPtr(ctx, id));
}

uint32_t shareform(SSContext* ctx, uint32_t id) {
  SSFormulaObj* fresh = FormulaObj(ctx, id);
  if (!fresh) {
    SS_FAULT(ctx);
    return 0;
  }
  int32_t n = getObjSize(ctx, id);
  uint32_t bucket = bucketAt(ctx, HashForm(ctx, fresh, n));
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
  zWriteArray(ctx, bucket, -1, &entry);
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
  if (ctx->undo.replaying) {
    ssDeferRelease(ctx, id);
    return;
  }
  SSFormulaObj* f = FormulaObj(ctx, id);
  if (!f) return;
  int32_t size = getObjSize(ctx, id);
  uint32_t bucket = bucketAt(ctx, maskedHash(ctx, f, size));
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
}

int formIsShared(SSContext* ctx, uint32_t id) {
  SSFormulaObj* f = FormulaObj(ctx, id);
  return f && f->refCount != 0 ? 1 : 0;
}

}  // namespace gridwork
