// GetExp and the token store: runs the passes over one compile state, then
// packs the final list into a formula object (postfix part, marker, the
// kept tokens that carry ordinals, end) and shares it. Errors and
// floating-point faults are caught here, at the compiler's recovery point;
// the string references a failed compile took are given back.
#include "formula/compiler/compiler.h"

#include <cstring>
#include <memory>

#include "formula/compiler/tokenizer.h"
#include "formula/eval/fp_recovery.h"
#include "formula/formula_links.h"
#include "model/object_heap.h"
#include "model/shared_formulas.h"
#include "model/shared_strings.h"
#include "model/ss_context.h"

namespace gridwork {

namespace {

// The sheet of the compile running on this thread, -1 when there is none. GetExp sets it and puts
// the previous value back, so a nested compile does not disturb the outer one.
thread_local int tCompilingSheet = -1;

int CompilingSheetHook(SSContext*) { return tCompilingSheet; }

// Both entries are recognized by address, not by type, and are shared by all compiles, so no pass
// may change them. Their first four bytes are what ssPackTokens writes into the formula.
SSToken gEnd{0, 0};
SSToken gMarker{1, 1};

// Gives back the string references of the tokens made so far.
void ReleaseStrings(SSCompileState* cs) {
  // Tokens lie end to end in the store, so the walk depends on TokenStep giving the distance to
  // the next one; a step of 0 ends it rather than looping forever.
  for (int32_t at = 0; at + 4 <= cs->storeUsed;) {
    auto* t = reinterpret_cast<SSToken*>(cs->store + at);
    const int step = TokenStep(t->type);
    if (step == 0) break;
    if (t->type == int16_t(SSTokenType::kComment) ||
        t->type == int16_t(SSTokenType::kStringLiteral)) {
      const int32_t sid = reinterpret_cast<SSStringTok*>(t)->stringId;
      if (sid != 0) strfree(cs->ctx, static_cast<uint32_t>(sid));
    }
    at += step;
  }
}

// Before the marker each token is kept; after it, those from SynthTok, with ordinal -1, are
// dropped.
bool Stored(const SSToken* t, bool afterMarker) { return !(afterMarker && t->ordinal == -1); }

}  // namespace

// Works in two passes, the first to size the object and the second to copy. Both must skip the
// same tokens, or the copy would not match the allocated size. A token with a step of 8 plus
// marker and end takes 16 bytes after the header.
uint32_t ssPackTokens(SSCompileState* cs, const std::vector<SSToken*>& list, uint16_t flags) {
  SSContext* ctx = cs->ctx;
  int32_t bytes = 0;
  bool afterMarker = false;
  for (const SSToken* t : list) {
    if (t == &gEnd || t == &gMarker) {
      bytes += 4;
      if (t == &gMarker) afterMarker = true;
      continue;
    }
    if (Stored(t, afterMarker)) bytes += TokenStep(t->type);
  }
  const int32_t size = static_cast<int32_t>(sizeof(SSFormulaObj)) + bytes;
  const uint32_t id = objAlloc(ctx, size, uint16_t(OMType::kFormula));
  // Fail throws, so the code below can rely on a valid id.
  if (id == 0) cs->Fail(cmsg::kTooManyTokens, 0);
  auto* f = static_cast<SSFormulaObj*>(ObjPtr(ctx, id));
  std::memset(f, 0, static_cast<size_t>(size));
  f->size = size;
  f->flags = flags;
  uint8_t* out = FormulaTokens(f);
  afterMarker = false;
  for (const SSToken* t : list) {
    if (t == &gEnd || t == &gMarker) {
      std::memcpy(out, t, 4);
      out += 4;
      if (t == &gMarker) afterMarker = true;
      continue;
    }
    if (!Stored(t, afterMarker)) continue;
    const int step = TokenStep(t->type);
    std::memcpy(out, t, static_cast<size_t>(step));
    out += step;
  }
  return id;
}

void SSCompileState::Fail(int32_t msg, int32_t at) const { throw SSCompileError(msg, at); }

// A token without an ordinal of its own, such as one from SynthTok, reports position 0.
int32_t SSCompileState::PositionOf(const SSToken* t) const {
  if (t->ordinal < 0 || static_cast<size_t>(t->ordinal) >= positions.size()) return 0;
  return positions[static_cast<size_t>(t->ordinal)];
}

SSToken* EndEntry() { return &gEnd; }
SSToken* MarkerEntry() { return &gMarker; }

int ssCompilingSheet() { return tCompilingSheet; }

// Sizes are rounded up to a multiple of 4, so 10 bytes take 12. When the token count or the store
// runs out it throws, so callers never check for null. The store is a fixed buffer, and token
// pointers stay valid as long as the compile state.
SSToken* add_tok(SSCompileState* cs, int size) {
  const int step = (size + 3) & ~3;
  if (++cs->tokenCount > kMaxTokens || cs->storeUsed + step > kTokenStoreBytes - 1) {
    cs->Fail(cmsg::kTooManyTokens, 0);
  }
  auto* t = reinterpret_cast<SSToken*>(cs->store + cs->storeUsed);
  cs->storeUsed += step;
  return t;
}

SSToken* NewTok(SSCompileState* cs, SSTokenType type, int32_t textPos) {
  SSToken* t = add_tok(cs, ZtkSizes[static_cast<int>(type)]);
  t->type = static_cast<int16_t>(type);
  // The ordinal and the pushed position must advance together, because PositionOf uses the ordinal
  // as an index into positions.
  t->ordinal = cs->ordinal++;
  cs->positions.push_back(textPos);
  return t;
}

SSToken* SynthTok(SSCompileState* cs, SSTokenType type) {
  SSToken* t = add_tok(cs, ZtkSizes[static_cast<int>(type)]);
  t->type = static_cast<int16_t>(type);
  t->ordinal = -1;
  return t;
}

int prec(const SSToken* t) {
  // The address tests come first; otherwise the types 0 and 1 of these two entries would be looked
  // up in ZtkPrecs.
  if (t == &gMarker) return 0;
  if (t == &gEnd) return 1;
  if (t->type < 0 || t->type >= kTokenTypes) return -1;
  return ZtkPrecs[t->type];
}

// Returns the id of the shared formula, or 0 with msg and pos filled in; on success neither is
// written.
uint32_t GetExp(SSContext* ctx, char* text, int16_t column, int32_t row, int16_t sheet,
                int32_t* msg, int16_t* pos) {
  const size_t length = std::strlen(text);
  if (length > static_cast<size_t>(kMaxFormulaText)) {
    *msg = cmsg::kTooManyTokens;
    *pos = 0;
    return 0;
  }
  if (!ssFormulaHooks().compileSheet) ssFormulaHooks().compileSheet = &CompilingSheetHook;
  auto cs = std::make_unique<SSCompileState>();
  cs->ctx = ctx;
  cs->text = text;
  cs->length = static_cast<int32_t>(length);
  cs->originColumn = column;
  cs->originRow = row;
  cs->originSheet = sheet;
  cs->main.reserve(64);
  std::memset(cs->store, 0, sizeof cs->store);
  const int previousSheet = tCompilingSheet;
  tCompilingSheet = sheet;
  uint32_t id = 0;
  try {
    // Declared inside the try block, so it is destroyed before either handler runs, as well as on
    // normal completion.
    SSFpRecovery recovery(ctx, kFpCompiler);
    // The passes share one state and each builds on what the earlier ones left, so their order
    // matters; packing comes last because it needs the finished list and the flags from
    // FuncFlagger.
    GetToks(cs.get());
    SpaceOut(cs.get());
    cs->flags = FuncFlagger(cs.get());
    OperSyntax(cs.get());
    PrsUnaries(cs.get());
    PrsPostFix(cs.get());
    if (!cs->nullPositions.empty()) VfyNullArgs(cs.get());
    id = ssPackTokens(cs.get(), cs->main, cs->flags);
  } catch (const SSCompileError& e) {
    *msg = e.msg();
    *pos = static_cast<int16_t>(e.pos());
  } catch (const SSFpFault&) {
    // A constant that overflows: reported as a number too big.
    *msg = cmsg::kNumberTooBig;
    *pos = static_cast<int16_t>(cs->pos);
  }
  tCompilingSheet = previousSheet;
  if (id == 0) {
    // Only a failed compile gives the references back; after success the packed tokens carry the
    // string ids.
    ReleaseStrings(cs.get());
    return 0;
  }
  // From here on only the id returned by shareform is used. The flags are set again on that
  // object, so they match this compile whichever object it is.
  const uint32_t shared = shareform(ctx, id);
  if (SSFormulaObj* f = FormulaObj(ctx, shared)) f->flags = cs->flags;
  return shared;
}

}  // namespace gridwork
