// The formula scan: every shared formula of the document once, its function
// tokens named through the function-name table. Each name is listed once
// however many formulas call it.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "formula/compiler/builtin_table.h"
#include "formula/compiler/function_table.h"
#include "formula/compiler/ref_text.h"
#include "formula/doc_scan.h"
#include "host/memory.h"
#include "host/modules.h"
#include "model/doc_globals.h"
#include "model/formula_tokens.h"
#include "model/shared_formulas.h"
#include "model/ss_context.h"
#include "model/zarray.h"
#include "runtime/string_compare.h"

namespace gridwork {

namespace {

// The process-wide lists of the running scan (bltList and extList).
std::vector<char*> bltList;
// Both lists hold copies that ssScanAddFormulaToList allocates and takeSorted frees, so they are
// empty again when ssScanFormulas returns.
std::vector<char*> extList;

// The list as a sorted macro array of strings; the copies are freed and the
// list emptied.
MoxData takeSorted(SSContext* ctx, std::vector<char*>& list) {
  // The comparator gets the addresses of the list's elements, thus pointers to char pointers.
  if (list.size() > 1) std::qsort(list.data(), list.size(), sizeof(char*), AStrcmpP);
  MoxData names = WqMakeArray(static_cast<int32_t>(list.size()));
  for (size_t i = 0; i < list.size(); ++i) {
    names = WqAddStrToArray(names, static_cast<int32_t>(i), list[i]);
    TaskFree(OwnerTask(ctx), list[i]);
  }
  list.clear();
  return names;
}

}  // namespace

// The match is exact and case-sensitive, so "SUM" and "Sum" would be two entries.
int ssScanFindEntryInList(char* const* list, int count, const char* name) {
  for (int i = 0; i < count; ++i)
    if (std::strcmp(list[i], name) == 0) return 1;
  return 0;
}

// Returns 1 only when the name was added; a duplicate and a failed allocation both give 0.
int ssScanAddFormulaToList(SSContext* ctx, const char* name, int external) {
  std::vector<char*>& list = external ? extList : bltList;
  if (ssScanFindEntryInList(list.data(), static_cast<int>(list.size()), name)) return 0;
  const size_t length = std::strlen(name) + 1;
  auto* copy = static_cast<char*>(TaskAlloc(OwnerTask(ctx), length));
  if (copy == nullptr) return 0;
  std::memcpy(copy, name, length);
  list.push_back(copy);
  return 1;
}

void ssScanFormTokens(SSContext* ctx, uint32_t formula) {
  SSFormulaObj* f = FormulaObj(ctx, formula);
  if (f == nullptr) return;
  const uint8_t* tokens = FormulaTokens(f);
  // The object's size includes its header, so the token bytes are what remains after it.
  const int32_t length = f->size - static_cast<int32_t>(sizeof(SSFormulaObj));
  // At least 4 bytes must remain before a token head is read: with a length of 10, an offset of 8
  // ends the loop.
  for (int32_t at = 0; at + 4 <= length;) {
    const auto* head = reinterpret_cast<const SSToken*>(tokens + at);
    const int step = TokenStep(head->type);
    // A zero step would loop forever, and a step beyond the length would read past the tokens;
    // either ends the scan of this formula, keeping the names found so far.
    if (TokType(head) == SSTokenType::kEnd || step == 0 || at + step > length) break;
    if (TokType(head) == SSTokenType::kFunction) {
      const auto call = TokLoad<SSFunctionTok>(tokens + at);
      const SSFuncEntry* entry = getFuncInfoFromIndex(ctx, call.bucket, call.position);
      const char* name = entry != nullptr ? ssGetFuncName(ctx, entry) : nullptr;
      // The row comes from the token, so it is range-checked before it indexes Zbuiltins.
      if (name != nullptr && call.row >= 0 && call.row < kBuiltinRows) {
        const int kind = BuiltinKind(Zbuiltins[call.row].flags);
        // Macro and remote kinds go to extList, the rest to bltList.
        ssScanAddFormulaToList(ctx, name, kind == kKindMacro || kind == kKindRemote);
      }
    }
    at += step;
  }
}

MoxData ssScanFormulas(SSContext* ctx) {
  const auto table = static_cast<uint32_t>(ctx->docGlobals->handles[handle::kFormulaHash]);
  for (int32_t b = 0; table != 0 && b < zSizeArray(ctx, table); ++b) {
    const auto bucket = static_cast<uint32_t>(zReadArray(ctx, table, nullptr, b, nullptr));
    for (int32_t i = 0; bucket != 0 && i < zSizeArray(ctx, bucket); ++i)
      ssScanFormTokens(ctx, static_cast<uint32_t>(zReadArray(ctx, bucket, nullptr, i, nullptr)));
  }
  // Element 0 receives the bltList names, 1 the extList names and 2 the source of each name in 1;
  // an empty list leaves its elements unwritten.
  MoxData result = WqMakeArray(3);
  if (!bltList.empty()) result = WqWriteArray(result, 0, takeSorted(ctx, bltList));
  if (!extList.empty()) {
    // Sized before takeSorted runs, because that call empties extList.
    MoxData sources = WqMakeArray(static_cast<int32_t>(extList.size()));
    MoxData names = takeSorted(ctx, extList);
    char source[WQ_MOX_SOURCE_NAME_MAX + 1];
    // Sources are derived from the sorted names, so index i refers to the same function in both
    // arrays.
    for (int32_t i = 0; i < WqArraySize(names); ++i) {
      wqMoxGetSourceName(WqStrPtrFromArray(names, i), source);
      sources = WqAddStrToArray(sources, i, source);
    }
    result = WqWriteArray(result, 1, names);
    result = WqWriteArray(result, 2, sources);
  }
  return result;
}

}  // namespace gridwork
