// The calculation stack's slots, pushes and pops, and the operand record.
//
// The two arrays are looked up through the handle table on every access (two
// loads) rather than cached, so growth or any other move of the objects never
// leaves a stale pointer. They grow by doubling, written through zWriteArray
// so that the array headers stay exact; a document made without them gets
// them on its first push.
#include "formula/eval/calc_stack.h"

#include <cstring>

#include "formula/eval/value_access.h"
#include "model/doc_globals.h"
#include "model/fault_hook.h"
#include "model/special_values.h"
#include "model/ss_context.h"
#include "model/zarray.h"

namespace gridwork {

namespace {

constexpr int kValueSlot = handle::kCalcTemps + 1;  // 265
constexpr int kStyleSlot = handle::kCalcTemps + 2;  // 266

// Null means the document has no array in that slot yet. The readers below use the result
// unchecked, so they may run only once a push has created the arrays. The pointer holds only until
// an object moves.
zArray* arrayAt(SSContext* ctx, int slot) {
  const uint32_t id = static_cast<uint32_t>(ctx->docGlobals->handles[slot]);
  return id ? static_cast<zArray*>(ObjPtr(ctx, id)) : nullptr;
}

// Makes both arrays hold slot `top`; false when the heap refused.
bool ensureSlot(SSContext* ctx, int32_t top) {
  SSDocGlobals* g = ctx->docGlobals;
  const int slots[2] = {kValueSlot, kStyleSlot};
  const int32_t sizes[2] = {8, 4};
  // Each array is created and grown on its own count, so a document where only one of them exists
  // or is long enough is brought level here.
  for (int k = 0; k < 2; ++k) {
    if (g->handles[slots[k]] == 0)
      g->handles[slots[k]] = static_cast<int32_t>(xMakeArray(ctx, sizes[k], 0, 256, 256, 0));
    const uint32_t id = static_cast<uint32_t>(g->handles[slots[k]]);
    if (id == 0) return false;
    zArray* a = static_cast<zArray*>(ObjPtr(ctx, id));
    if (top < a->count) continue;
    // Count 300 asks for 600 slots and count 20000 asks for 40000, cut to 32767 by the next line.
    // If top still lies beyond that, the size becomes top + 1, which stays within the limit
    // because growAndPush has already refused any top of 32767 or more.
    int32_t want = a->count < 32 ? 64 : a->count * 2;
    if (want > kCalcStackLimit) want = kCalcStackLimit;
    if (want <= top) want = top + 1;
    const uint64_t zero = 0;
    // Writing the last wanted element extends the array in one step. The zero is eight bytes wide,
    // so it is large enough as the source for either element size.
    zWriteArray(ctx, id, want - 1, &zero);
    // The object is looked up again because the write may have moved it, which would leave `a`
    // stale. A count that still does not cover top means the growth was refused.
    if (static_cast<zArray*>(ObjPtr(ctx, id))->count <= top) return false;
  }
  return true;
}

double valueAt(SSContext* ctx, int32_t i) {
  double v;
  std::memcpy(&v, zElements(arrayAt(ctx, kValueSlot)) + static_cast<size_t>(i) * 8, 8);
  return v;
}

int32_t styleAt(SSContext* ctx, int32_t i) {
  int32_t s;
  std::memcpy(&s, zElements(arrayAt(ctx, kStyleSlot)) + static_cast<size_t>(i) * 4, 4);
  return s;
}

// Grows the arrays for slot `top`, then writes it; the rare half of rawPush.
[[gnu::noinline]] void growAndPush(SSContext* ctx, int32_t top, double v, int32_t style) {
  // The throw comes before calcStackTop changes, so a failed push leaves the top where it was. The
  // limit is tested first so that ensureSlot never sees a slot the i16 top could not name.
  if (top >= kCalcStackLimit || !ensureSlot(ctx, top)) throw SSCalcStackFull();
  std::memcpy(zElements(arrayAt(ctx, kValueSlot)) + static_cast<size_t>(top) * 8, &v, 8);
  std::memcpy(zElements(arrayAt(ctx, kStyleSlot)) + static_cast<size_t>(top) * 4, &style, 4);
  ctx->docGlobals->calcStackTop = static_cast<int16_t>(top);
}

// Both arrays already hold the slot in the common case: no growth check
// beyond the two counts.
inline void rawPush(SSContext* ctx, double v, int32_t style) {
  SSDocGlobals* g = ctx->docGlobals;
  const int32_t top = g->calcStackTop + 1;
  const uint32_t valueId = static_cast<uint32_t>(g->handles[kValueSlot]);
  const uint32_t styleId = static_cast<uint32_t>(g->handles[kStyleSlot]);
  // The limit test also guarantees that the narrowing to int16_t below keeps the value.
  if (valueId != 0 && styleId != 0 && top < kCalcStackLimit) [[likely]] {
    zArray* values = static_cast<zArray*>(ObjPtr(ctx, valueId));
    zArray* styles = static_cast<zArray*>(ObjPtr(ctx, styleId));
    if (top < values->count && top < styles->count) [[likely]] {
      std::memcpy(zElements(values) + static_cast<size_t>(top) * 8, &v, 8);
      std::memcpy(zElements(styles) + static_cast<size_t>(top) * 4, &style, 4);
      g->calcStackTop = static_cast<int16_t>(top);
      return;
    }
  }
  growAndPush(ctx, top, v, style);
}

// doCalcPop's body, inlined into the item pops.
inline void popSlot(SSContext* ctx, double* out, int32_t* style) {
  SSDocGlobals* g = ctx->docGlobals;
  const int32_t top = g->calcStackTop;
  // The test comes before any array access, since an empty stack may belong to a document that has
  // no arrays yet.
  if (top < 0) [[unlikely]] {
    *out = sSPLERROR;
    return;
  }
  if (style) *style = styleAt(ctx, top);
  // Only the top moves; the popped slot keeps its contents, which is why ssCalcSetTop can raise
  // the top over it again.
  g->calcStackTop = static_cast<int16_t>(top - 1);
  *out = valueAt(ctx, top);
}

double rawPop(SSContext* ctx) {
  double v;
  int32_t style = 0;
  popSlot(ctx, &v, &style);
  return v;
}

// Text ids are stored as numeric doubles, not as raw bits like array handles. A double holds every
// 32-bit id exactly, so the conversion back loses nothing.
uint32_t idOf(double slot) { return static_cast<uint32_t>(static_cast<int64_t>(slot)); }

}  // namespace

// ---- Payload slots ----

double ssPackRangeRows(const SSRange& r) {
  // The bytes are copied, not converted, so the double may have any bit pattern, NaN included. It
  // is fit only for storing and unpacking. This depends on the two rows being the first eight
  // bytes of SSRange.
  double d;
  std::memcpy(&d, reinterpret_cast<const char*>(&r), 8);  // firstRow, lastRow
  return d;
}
double ssPackRangeCols(const SSRange& r) {
  double d;
  // firstColumn, firstSheet, lastColumn, lastSheet
  std::memcpy(&d, reinterpret_cast<const char*>(&r) + 8, 8);
  return d;
}
SSRange ssUnpackRange(double rows, double cols) {
  SSRange r;
  std::memcpy(reinterpret_cast<char*>(&r), &rows, 8);
  std::memcpy(reinterpret_cast<char*>(&r) + 8, &cols, 8);
  return r;
}
double ssPackCoord(const SSCoord& a) {
  double d;
  std::memcpy(&d, &a, 8);
  return d;
}
SSCoord ssUnpackCoord(double slot) {
  SSCoord a;
  std::memcpy(&a, &slot, 8);
  return a;
}
double ssPackHandle(MoxData handle) {
  // Widening first leaves the upper 32 bits zero: handle 5 becomes the bit pattern 5, not the
  // number 5.0.
  const uint64_t bits = handle;
  double d;
  std::memcpy(&d, &bits, 8);
  return d;
}
MoxData ssUnpackHandle(double slot) {
  uint64_t bits;
  std::memcpy(&bits, &slot, 8);
  return static_cast<MoxData>(bits & 0xFFFFFFFFu);
}

// ---- Slots ----

int32_t ssCalcTop(SSContext* ctx) { return ctx->docGlobals->calcStackTop; }

void ssCalcSetTop(SSContext* ctx, int32_t top) {
  // Anything below -1 becomes -1, the empty stack. There is no upper check and the arrays are not
  // grown, so the caller must stay within slots already written.
  ctx->docGlobals->calcStackTop = static_cast<int16_t>(top < -1 ? -1 : top);
}

double ssCalcValueAt(SSContext* ctx, int32_t i) { return valueAt(ctx, i); }

int32_t ssCalcFrameMarker(SSContext* ctx) {
  int32_t i = ssCalcTop(ctx);
  if (i < 0) return -1;
  const uint8_t* values = zElements(arrayAt(ctx, kValueSlot));
  // The walk starts on the closing marker of the top item, which tells how many payload slots lie
  // under it. A number steps 1; a text with its closing marker at slot 5 steps 1 + 1 + 1 = 3, to
  // slot 2. Testing every slot instead could mistake raw payload bytes for sSPLFLAG.
  while (i >= 0) {
    double v;
    std::memcpy(&v, values + static_cast<size_t>(i) * 8, 8);
    if (v == sSPLFLAG) return i;
    const int payload = ssMarkerPayload(v);
    i -= 1 + payload + (payload ? 1 : 0);
  }
  return -1;
}
int32_t ssCalcStyleAt(SSContext* ctx, int32_t i) { return styleAt(ctx, i); }

// ---- Push and pop ----

void CalcDoPush(SSContext* ctx, const double* value, int check, int32_t style) {
  double v = *value;
  // With check 0 the value goes through untouched, whatever its size. A replaced value still
  // carries the caller's style.
  if (check && v != sSPLNOTHING && ssBeyondSpecialRange(v)) {
    v = sSPLMATHERR;
    const SSCalcCurrent& cur = ctx->calcStack.current;
    HelpInfo(ctx, cur.cellId, 1, cur.addr.column, cur.addr.row, cur.addr.sheet);
  }
  rawPush(ctx, v, style);
}

void CalcPush(SSContext* ctx, const double* value, int check) { CalcDoPush(ctx, value, check, 0); }

void doCalcPop(SSContext* ctx, double* out, int32_t* style) { popSlot(ctx, out, style); }

void CalcPop(SSContext* ctx, double* out, int32_t* style) {
  doCalcPop(ctx, out, style);
  // Only this pop makes the substitution; doCalcPop hands sSPLEMPTY on as it is.
  if (*out == sSPLEMPTY) *out = ctx->emptyValue;
}

// Apart from value, which is always set, only the field belonging to the kind is written. The
// others keep what the caller had there, so kind must be read first.
void ssCalcSetItem(SSContext* ctx, SSCalcItem* item, int16_t* state, int32_t* style) {
  double v;
  popSlot(ctx, &v, style);
  item->value = 0.0;
  if (ssIsNumber(v)) [[likely]] {  // no marker or special value is at or above the floor
    item->kind = kItemNumber;
    item->value = v;
  } else if (v == sSPLTEXT) {
    // A text's style rides on its id slot (ssCalcPushText).
    item->kind = kItemText;
    double id;
    // Overwrites the style just read from the closing marker, which ssCalcPushText always pushes
    // as 0.
    popSlot(ctx, &id, style);
    item->string = static_cast<int32_t>(idOf(id));
    rawPop(ctx);
  } else if (v == sSPLNOTHING || v == sSPLEMPTY) {
    item->kind = kItemEmpty;
    item->value = sSPLNOTHING;
  } else if (v == sSPLNA) {
    item->kind = kItemNa;
    item->value = sSPLNA;
  } else if (ssIsCircular(v)) {
    item->kind = kItemCircular;
    item->value = sSPLCIRC;
  } else if (v == sSPLRANGE) {
    item->kind = kItemRange;
    // Columns come off first because ssCalcPushRange pushes them last. The pop after unpacking
    // discards the opening marker.
    const double cols = rawPop(ctx);
    const double rows = rawPop(ctx);
    item->range = ssUnpackRange(rows, cols);
    rawPop(ctx);
  } else if (v == sSPLADDR) {
    item->kind = kItemAddress;
    item->address = ssUnpackCoord(rawPop(ctx));
    rawPop(ctx);
  } else if (v == sSPLMOX) {
    item->kind = kItemArray;
    item->array = ssUnpackHandle(rawPop(ctx));
    rawPop(ctx);
  } else {
    item->kind = kItemInvalid;
    item->value = sSPLERROR;
    // State is written only on failure, so a caller that tests it has to preset it, as PopPair
    // does with 200.
    if (state) *state = kStateError;
  }
}

int ssCalcPushItem(SSContext* ctx, const SSCalcItem* item) {
  switch (item->kind) {
    case kItemNumber:
      rawPush(ctx, item->value, 0);
      break;
    case kItemAddress:
      ssCalcPushAddr(ctx, item->address);
      break;
    case kItemText:
      ssCalcPushText(ctx, static_cast<uint32_t>(item->string), 0);
      break;
    case kItemArray:
      ssCalcPushArray(ctx, item->array);
      break;
    default:
      SS_FAULT(ctx);
      break;
  }
  return 1;
}

int PopPair(SSContext* ctx, SSCalcItem* left, SSCalcItem* right, int16_t* state, int32_t* leftStyle,
            int32_t* rightStyle) {
  *left = SSCalcItem{};
  *right = SSCalcItem{};
  left->kind = right->kind = kItemNumber;
  if (leftStyle) *leftStyle = 0;
  if (rightStyle) *rightStyle = 0;
  if (state) *state = 200;
  // Counts slots, not items. With a single text on the stack (top 2) the test passes, the right
  // operand takes all three slots, and the left pop finds the stack empty and comes back invalid,
  // giving 0.
  if (ctx->docGlobals->calcStackTop < 1) {
    left->kind = right->kind = kItemInvalid;
    left->value = right->value = sSPLERROR;
    if (state) *state = kStateError;
    return 0;
  }
  ssCalcSetItem(ctx, right, state, rightStyle);
  ssCalcSetItem(ctx, left, state, leftStyle);
  // Not-available and circular operands still return 1, so the caller has to look at the kinds
  // before using the values.
  return (left->kind == kItemInvalid || right->kind == kItemInvalid) ? 0 : 1;
}

bool ssCalcPopNumbers(SSContext* ctx, double* left, double* right) {
  SSDocGlobals* g = ctx->docGlobals;
  const int32_t top = g->calcStackTop;
  if (top < 1) return false;
  const uint8_t* values = zElements(arrayAt(ctx, kValueSlot));
  double a, b;
  std::memcpy(&a, values + static_cast<size_t>(top - 1) * 8, 8);
  std::memcpy(&b, values + static_cast<size_t>(top) * 8, 8);
  // A number on top is a one-slot item, so the slot below it is the top of another item and not a
  // payload. When b is a marker, a may be raw payload bytes, but the test on b already rejects the
  // pair.
  if (!ssIsNumber(a) || !ssIsNumber(b)) return false;
  g->calcStackTop = static_cast<int16_t>(top - 2);
  *left = a;
  *right = b;
  return true;
}

void PushStatus(SSContext* ctx, double value) {
  // The closing marker is already gone. A range still has two payload slots and its opening
  // marker, so 3; a one-payload item has 2; a plain value has none.
  const int extra = value == sSPLRANGE ? 3 : ssMarkerPayload(value) == 1 ? 2 : 0;
  for (int i = 0; i < extra; ++i) rawPop(ctx);
  const bool keep = ssIsCircular(value) || value == sSPLNA || value == sSPLPEND;
  rawPush(ctx, keep ? value : sSPLERROR, 0);
}

// ---- Items ----

void ssCalcPushText(SSContext* ctx, uint32_t stringId, int32_t style) {
  // Any of the three pushes can throw when the stack is full, leaving a partial item.
  // CallBuiltin's catch-all drops it by setting the top back below the frame.
  rawPush(ctx, sSPLTEXT, 0);
  rawPush(ctx, static_cast<double>(stringId), style);
  rawPush(ctx, sSPLTEXT, 0);
}

void ssCalcPushRange(SSContext* ctx, const SSRange& range) {
  rawPush(ctx, sSPLRANGE, 0);
  rawPush(ctx, ssPackRangeRows(range), 0);
  rawPush(ctx, ssPackRangeCols(range), 0);
  rawPush(ctx, sSPLRANGE, 0);
}

void ssCalcPushAddr(SSContext* ctx, const SSCoord& addr) {
  rawPush(ctx, sSPLADDR, 0);
  rawPush(ctx, ssPackCoord(addr), 0);
  rawPush(ctx, sSPLADDR, 0);
}

void ssCalcPushArray(SSContext* ctx, MoxData array) {
  rawPush(ctx, sSPLMOX, 0);
  rawPush(ctx, ssPackHandle(array), 0);
  rawPush(ctx, sSPLMOX, 0);
}

void ssCalcPushFrame(SSContext* ctx) { rawPush(ctx, sSPLFLAG, 0); }

}  // namespace gridwork
