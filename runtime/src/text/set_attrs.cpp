// Giving a range of characters new attributes: the runs at both ends are split where the range
// cuts them and the runs inside are changed, then empty runs are tidied away. Every run that
// changes is built as a new record first and swapped in only when all of them could be made, so a
// failing allocation leaves the runs as they were.
#include <cstring>
#include <vector>

#include "text_internal.h"

namespace wqrt {
namespace {

// The attribute run that `attrs` under `mask` describes, folded with the text's defaults.
bool BuildNewRun(WqText* text, WqTextAttr* attrs, std::uint32_t mask, TxAttr* out) {
  TxAttr given{};
  TxAttr builtin{};
  bool ok = copyInTextAttr(attrs, &given, mask, text->handle) != 0;
  const TxAttr* defaults = text->defaults;
  if (ok && defaults == nullptr) {
    ok = txAttDefaults(&builtin, nullptr, text->handle) != 0;
    defaults = &builtin;
  }
  if (ok) ok = foldDefaults(mask, &given, defaults, out, text->handle) != 0;
  tossTxAttr(&given);
  tossTxAttr(&builtin);
  return ok;
}

// One run of the new sequence: a run moved over unchanged, or a record made for it.
struct Piece {
  TxAttr run;
  bool made;
};

void TossMade(std::vector<Piece>& pieces) {
  for (Piece& p : pieces)
    if (p.made) tossTxAttr(&p.run);
}

// Replaces runs [first, last] by the pieces; room for them was reserved. Runs that were not moved
// over into a piece are released.
void Splice(WqText* text, int first, int last, const std::vector<bool>& replaced,
            const std::vector<Piece>& pieces, int n) {
  for (int k = first; k <= last; ++k)
    if (replaced[k - first]) tossTxAttr(&text->runs[k]);
  const int grow = static_cast<int>(pieces.size()) - (last - first + 1);
  TxAttr* base = text->runs;
  std::memmove(base + last + 1 + grow, base + last + 1, (n - last - 1) * sizeof(TxAttr));
  for (std::size_t i = 0; i < pieces.size(); ++i) base[first + i] = pieces[i].run;
}

}  // namespace
}  // namespace wqrt

using namespace wqrt;

extern "C" {

RT_API int setTextAttrs(WqText* text, WqTextAttr* attrs, std::uint32_t mask, int start, int count) {
  if (text == nullptr || attrs == nullptr || start < 0) return 0;
  if (count == -1) count = text->count - start;
  if (count < 0 || start + count > text->count || start < text->edit.first_editable) return 0;
  if (count == 0) return 1;
  if (text->edit.lift && !EnsureSnapshot(text, start)) return 0;
  TxAttr fresh{};
  if (!BuildNewRun(text, attrs, mask, &fresh)) return 0;
  if (!(text->state & kStateDefaults)) {
    wqtDefaultText(text);
    if (!(text->state & kStateDefaults)) {
      tossTxAttr(&fresh);
      return 0;
    }
  }
  if (text->edit.lift && text->perchars != nullptr) {
    for (int i = start; i < start + count && i < text->count; ++i)
      text->perchars[i].flags |= kCharAttrChanged;
  }
  if (start > text->count) start = text->count;
  const int end = start + count > text->count ? text->count : start + count;

  // The runs the range touches, and where each begins.
  int n = RunCount(text), first = -1, last = -1, offset = 0, first_pos = 0;
  attrSegAtPos(text, start, &offset, &first);
  first_pos = start - (offset < 0 ? 0 : offset);
  attrSegAtPos(text, end - 1, &offset, &last);
  if (last < first) last = first;

  void* array = text->runs;
  bool ok = reserveItems(kItemRuns, n + 2, &array, &text->run_cap, text->handle) != 0;
  text->runs = static_cast<TxAttr*>(array);
  std::vector<Piece> pieces;
  std::vector<bool> replaced(last - first + 1, false);
  int pos = first_pos;
  for (int k = first; ok && k <= last; ++k) {
    const TxAttr* run = &text->runs[k];
    const int len = run->length;
    if (!attrChange(&text->runs[k], &fresh, mask, 0, text->handle)) {
      pieces.push_back({*run, false});
      pos += len;
      continue;
    }
    replaced[k - first] = true;
    const int before = (k == first && start > pos) ? start - pos : 0;
    const int after = (k == last && pos + len > end) ? pos + len - end : 0;
    auto add_copy = [&](int length, bool apply) {
      Piece p{TxAttr{}, true};
      if (!copyTxAttr(&p.run, run, text->handle)) return false;
      bool failed = false;
      if (apply) attrChange(&p.run, &fresh, mask, 1, text->handle, &failed);
      p.run.length = length;
      pieces.push_back(p);
      return !failed;
    };
    ok = (before == 0 || add_copy(before, false)) && add_copy(len - before - after, true) &&
         (after == 0 || add_copy(after, false));
    pos += len;
  }
  tossTxAttr(&fresh);
  if (!ok) {
    TossMade(pieces);
    return 0;
  }
  bool any = false;
  for (bool r : replaced) any = any || r;
  if (any) {
    Splice(text, first, last, replaced, pieces, n);
    if (!checkJoin(text, start, end - start)) ok = false;
  }
  if (affectsLetterforms(mask)) {
    if (text->perchars != nullptr) {
      for (int i = start; i < end; ++i)
        text->perchars[i].flags &= ~(kCharTargetDone | kCharScreenDone | kCharLetterform);
    }
    text->state &= ~kStateMeasured;
  }
  if (mask & kMaskIndent) text->state &= ~kStateMeasured;
  text->state &= ~kStateDisplayable;
  return ok ? 1 : 0;
}

RT_API int setDefaultTextAttrs(WqText* text, WqTextAttr* attrs, std::uint32_t mask) {
  if (text == nullptr || attrs == nullptr) return 0;
  TxAttr given{}, builtin{};
  TxAttr* folded = static_cast<TxAttr*>(txcalloc(text->handle, sizeof(TxAttr)));
  bool ok = folded != nullptr && copyInTextAttr(attrs, &given, mask, text->handle) &&
            txAttDefaults(&builtin, nullptr, text->handle) &&
            foldDefaults(mask, &given, &builtin, folded, text->handle);
  tossTxAttr(&given);
  tossTxAttr(&builtin);
  if (!ok) {
    txfree(folded);
    return 0;
  }
  if (text->defaults != nullptr) {
    tossTxAttr(text->defaults);
    txfree(text->defaults);
  }
  text->defaults = folded;
  text->default_mask = mask;
  if (text->perchars != nullptr) {
    for (int i = 0; i < text->count; ++i) text->perchars[i].flags &= ~kCharTargetDone;
  }
  text->state &= ~(kStateDefaults | kStateMeasured | kStateDisplayable);
  return 1;
}

}  // extern "C"
