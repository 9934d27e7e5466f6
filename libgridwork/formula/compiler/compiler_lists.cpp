// List functions beside the passes: counting and shifting ordinals of the
// main list, moving the relative references of a compiled formula, and
// making a formula of one call of the main list. extract_reg_func works on
// copies of the tokens, so the compile state it reads is left as it was.
#include <cstring>
#include <vector>

#include "formula/compiler/builtin_table.h"
#include "formula/compiler/compiler.h"
#include "model/shared_formulas.h"
#include "model/ss_context.h"

namespace gridwork {

namespace {

using T = SSTokenType;

bool Is(const SSToken* t, T type) { return t->type == static_cast<int16_t>(type); }

bool IsMacroRow(int row) {
  return row >= 0 && row < kBuiltinRows && BuiltinKind(Zbuiltins[row].flags) == kKindMacro;
}

}  // namespace

int num_to_adjust(SSCompileState* cs, int from, int to) {
  const int size = static_cast<int>(cs->main.size());
  if (from < 0) from = 0;
  if (to >= size) to = size - 1;
  int count = 0;
  for (int i = from; i <= to; ++i) {
    if (cs->main[static_cast<size_t>(i)]->ordinal != -1) ++count;
  }
  return count;
}

void adjust_lex_poses(SSCompileState* cs, int after, int delta) {
  for (SSToken* t : cs->main) {
    if (t->ordinal > after) t->ordinal = static_cast<int16_t>(t->ordinal - delta);
  }
}

void adjust_formula(SSContext* ctx, uint32_t formulaId, int columnDelta, int rowDelta) {
  SSFormulaObj* f = FormulaObj(ctx, formulaId);
  if (!f) return;
  uint8_t* at = FormulaTokens(f);
  uint8_t* const end = reinterpret_cast<uint8_t*>(f) + f->size;
  const auto cd = static_cast<int16_t>(columnDelta);
  const auto rd = static_cast<int16_t>(rowDelta);
  while (at + sizeof(SSToken) <= end) {
    auto head = TokLoad<SSToken>(at);
    if (head.type == int16_t(T::kEnd) || head.type == int16_t(T::kMarker)) break;
    const int step = TokenStep(head.type);
    if (step == 0 || at + step > end) break;
    if (head.type == int16_t(T::kCellRef)) {
      auto c = TokLoad<SSCellRefTok>(at);
      if (!c.columnAbs) c.column = static_cast<int16_t>(c.column - cd);
      if (!c.rowAbs) c.row = static_cast<int16_t>(c.row - rd);
      TokStore(at, c);
    } else if (head.type == int16_t(T::kRange)) {
      auto r = TokLoad<SSRangeRefTok>(at);
      for (int corner = 0; corner < 12; corner += 6) {
        int16_t* w = r.words + corner;
        if (!w[3]) w[0] = static_cast<int16_t>(w[0] - cd);
        if (!w[4]) w[1] = static_cast<int16_t>(w[1] - rd);
      }
      TokStore(at, r);
    }
    at += step;
  }
}

uint32_t extract_reg_func(SSCompileState* cs, int funcIndex, int lastIndex) {
  const int size = static_cast<int>(cs->main.size());
  if (funcIndex < 0 || funcIndex >= size || lastIndex >= size || lastIndex < funcIndex + 2) {
    return 0;
  }
  const SSToken* func = cs->main[static_cast<size_t>(funcIndex)];
  if (!Is(func, T::kFunction)) return 0;
  const int base = func->ordinal + 1;  // the "(": its place goes to the "+"

  // Copies in 4-byte words; the vector is sized first, so pointers stay put.
  size_t words = 0;
  for (int i = funcIndex; i <= lastIndex; ++i) {
    words += static_cast<size_t>(TokenStep(cs->main[static_cast<size_t>(i)]->type)) / 4;
  }
  std::vector<uint32_t> copies(words + 1, 0);
  std::vector<SSToken*> list;
  list.reserve(static_cast<size_t>(lastIndex - funcIndex) + 3);
  size_t used = 0;
  uint16_t flags = 0;
  auto copy = [&](const SSToken* t) {
    const int step = TokenStep(t->type);
    auto* out = reinterpret_cast<SSToken*>(copies.data() + used);
    std::memcpy(out, t, static_cast<size_t>(step));
    used += static_cast<size_t>(step) / 4;
    if (Is(t, T::kFunction) && IsMacroRow(reinterpret_cast<const SSFunctionTok*>(t)->row)) {
      flags = 1;
    }
    list.push_back(out);
    return out;
  };
  copy(func)->ordinal = -1;
  for (int i = funcIndex + 3; i <= lastIndex; ++i) {
    SSToken* t = copy(cs->main[static_cast<size_t>(i)]);
    if (t->ordinal != -1) t->ordinal = static_cast<int16_t>(t->ordinal - base);
  }
  list.push_back(MarkerEntry());
  uint32_t id = 0;
  {
    // The sign is handed out by the store and given back once packed, also
    // when packing fails.
    struct GiveBack {
      SSCompileState* cs;
      int32_t used, count;
      ~GiveBack() {
        std::memset(cs->store + used, 0, static_cast<size_t>(cs->storeUsed - used));
        cs->storeUsed = used;
        cs->tokenCount = count;
      }
    } giveBack{cs, cs->storeUsed, cs->tokenCount};
    SSToken* sign = add_tok(cs, ZtkSizes[static_cast<int>(T::kPlus)]);
    sign->type = static_cast<int16_t>(T::kPlus);
    sign->ordinal = 0;
    list.push_back(sign);
    list.push_back(EndEntry());
    id = ssPackTokens(cs, list, flags);
  }
  const uint32_t shared = shareform(cs->ctx, id);
  if (SSFormulaObj* f = FormulaObj(cs->ctx, shared)) f->flags = flags;
  return shared;
}

}  // namespace gridwork
