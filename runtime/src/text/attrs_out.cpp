// Handing attributes out of a WqText: the runs a range touches, the defaults, the built-in
// defaults, and the run at a position, each as caller records (WqTextAttr) that own their strings
// and records until freeTextAttrs releases them.
#include <cstdlib>

#include "text_internal.h"

namespace wqrt {
namespace {

// Only what the record points to is released here, not the record, because it may be one element
// of an array. The reset leaves no pointer to released storage behind.
void ReleaseRecord(WqTextAttr* a) {
  txfree(a->family);
  wqtFreeFillPattern(a->text_fill);
  wqtFreeFillPattern(a->second_fill);
  wqtFreeIndent(a->indent);
  wqtFreeDropShadow(a->shadow);
  wqtFreeBullet(a->bullet);
  *a = WqTextAttr{};
}

// The built-in defaults folded with the text's defaults under its default mask.
bool DefaultRun(WqText* text, TxAttr* out) {
  // On success the caller owns the run in `out` and must toss it. With no defaults in the text the
  // built-in run is handed over by plain copy, so it isn't tossed here. Otherwise the fold fills
  // `out` and the built-in run is tossed whether or not the fold worked.
  TxAttr builtin{};
  if (!txAttDefaults(&builtin, nullptr, text->handle)) {
    tossTxAttr(&builtin);
    return false;
  }
  if (text->defaults == nullptr) {
    *out = builtin;
    return true;
  }
  const bool ok = foldDefaults(text->default_mask, text->defaults, &builtin, out, text->handle);
  tossTxAttr(&builtin);
  return ok;
}

}  // namespace
}  // namespace wqrt

using namespace wqrt;

extern "C" {

RT_API int getTextAttrs(WqText* text, int start, int count, WqTextAttr** array, int* n) {
  if (array != nullptr) *array = nullptr;
  if (n != nullptr) *n = 0;
  if (text == nullptr || array == nullptr || n == nullptr) return 0;
  // A count of -1 means up to the end: with 10 characters and start 4 it becomes 6.
  if (count == -1) count = text->count - start;
  // An empty range is read as the one position at `start`; otherwise the last position below would
  // fall before it.
  if (count == 0) count = 1;
  if (text->runs == nullptr) {
    TxAttr run{};
    auto* out = static_cast<WqTextAttr*>(txcalloc(text->handle, sizeof(WqTextAttr)));
    if (out == nullptr || !DefaultRun(text, &run)) {
      txfree(out);
      return 0;
    }
    const bool ok = copyOutTextAttr(out, &run, kMaskBuiltIn, text->handle);
    tossTxAttr(&run);
    if (!ok) {
      freeTextAttrs(out, 1);
      return 0;
    }
    *array = out;
    *n = 1;
    return 1;
  }
  int offset = 0, first = 0, last = 0;
  attrSegAtPos(text, start, &offset, &first);
  attrSegAtPos(text, start + count - 1, &offset, &last);
  // Keeps the run count at 1 or more, whatever the two lookups gave.
  if (last < first) last = first;
  const int runs = last - first + 1;
  auto* out = static_cast<WqTextAttr*>(txcalloc(text->handle, runs * sizeof(WqTextAttr)));
  if (out == nullptr) return 0;
  for (int i = 0; i < runs; ++i) {
    if (!copyOutTextAttr(&out[i], &text->runs[first + i], kMaskFull, text->handle)) {
      // Releases all `runs` records, including those the loop hasn't reached, so it relies on them
      // starting out empty.
      freeTextAttrs(out, runs);
      return 0;
    }
    // This is the run's whole length, not the part inside the range: asking for 3 characters of a
    // 10-character run reports 10.
    out[i].length = text->runs[first + i].length;
  }
  *array = out;
  *n = runs;
  return 1;
}

RT_API int getDefaultTextAttr(WqText* text, WqTextAttr* attrs) {
  if (text == nullptr || attrs == nullptr || text->defaults == nullptr) return 0;
  return copyOutTextAttr(attrs, text->defaults, kMaskFull, text->handle);
}

RT_API int wqtGetDefTextAttr(WqText* text, WqTextAttr** attrs) {
  if (attrs == nullptr) return 0;
  auto* record =
      static_cast<WqTextAttr*>(txcalloc(text != nullptr ? text->handle : 0, sizeof(WqTextAttr)));
  // A null text is caught by the call, which returns 0, so the new record is released again.
  if (record == nullptr || !getDefaultTextAttr(text, record)) {
    if (record != nullptr) freeTextAttrs(record, 1);
    *attrs = nullptr;
    return 0;
  }
  *attrs = record;
  return 1;
}

RT_API int getHardcodedDefaults(WqTextAttr* attrs, std::uint32_t handle) {
  if (attrs == nullptr) return 0;
  TxAttr builtin{};
  const bool ok = txAttDefaults(&builtin, nullptr, handle) &&
                  copyOutTextAttr(attrs, &builtin, kMaskBuiltIn, handle);
  tossTxAttr(&builtin);
  return ok ? 1 : 0;
}

RT_API int wqtAttAtPos(WqText* text, WqTextAttr* attrs, int index) {
  if (text == nullptr || attrs == nullptr) return 0;
  int offset = 0;
  const TxAttr* run = attrSegAtPos(text, index, &offset);
  return run != nullptr ? copyOutTextAttr(attrs, run, kMaskFull, text->handle) : 0;
}

// `n` must be the count handed out with the array. The array itself is released as well, so it has
// to be one allocated with txcalloc.
RT_API void freeTextAttrs(WqTextAttr* array, int n) {
  if (array == nullptr) return;
  for (int i = 0; i < n; ++i) ReleaseRecord(&array[i]);
  txfree(array);
}

}  // extern "C"
