// Inserting and deleting the 16-bit characters of a WqText with their per-character records and
// run lengths, and handing characters out. In lift mode the first change after a display keeps a
// snapshot of the text first. Room in both arrays is made before anything moves, so a failing
// allocation answers 0 with the text as it was.
#include <cstdlib>
#include <cstring>

#include "runtime/text_layout.h"
#include "text_internal.h"

using namespace wqrt;

extern "C" {

// Answers 1 when the characters are in, 0 when nothing was inserted. start may equal the count,
// which appends. chars must be a buffer of the caller's own, because the text's array can be
// replaced and its tail shifted before chars is read.
RT_API int insChars(WqText* text, const TXStr* chars, int start, int count) {
  if (text == nullptr || chars == nullptr || count <= 0 || start < 0 || start > text->count ||
      start < text->edit.first_editable)
    return 0;
  // The snapshot must hold the text before the edit, so it is taken ahead of any move. A lone tab
  // (code 9) asks for a snapshot from position 0, anything else from start.
  if (text->edit.lift && text->snapshot == nullptr) {
    const int at = (count == 1 && chars[0] == 9) ? 0 : start;
    if (!wqtSnapshotText(text, at)) return 0;
  }
  // Defaulting can change the text, so start is clamped to the count as it stands afterwards.
  if (!(text->state & kStateDefaults)) {
    wqtDefaultText(text);
    if (!(text->state & kStateDefaults)) return 0;
    if (start > text->count) start = text->count;
  }
  const int n = text->count;
  void* char_array = text->chars;
  if (!reserveItems(kItemChars, n + count, &char_array, &text->char_cap, text->handle)) return 0;
  // Stored at once, since reserveItems may have replaced the block: if making room for the records
  // fails next, the text must already point at the live array.
  text->chars = static_cast<TXStr*>(char_array);
  if (text->perchars == nullptr) {
    // Records for the characters already there and the new ones.
    const std::int32_t cap = n + count + 5;
    text->perchars = static_cast<PerChar*>(txcalloc(text->handle, cap * sizeof(PerChar)));
    if (text->perchars == nullptr) return 0;
    text->perchar_cap = cap;
  } else {
    void* records = text->perchars;
    if (!reserveItems(kItemPerChars, n + count, &records, &text->perchar_cap, text->handle))
      return 0;
    text->perchars = static_cast<PerChar*>(records);
    // Opens the gap from the tail end. With 6 characters, start 2 and count 3, records 2..5 go to
    // 5..8; the ranges overlap at 5, hence memmove.
    std::memmove(text->perchars + start + count, text->perchars + start,
                 (n - start) * sizeof(PerChar));
  }
  std::memmove(text->chars + start + count, text->chars + start, (n - start) * sizeof(TXStr));
  std::memcpy(text->chars + start, chars, count * sizeof(TXStr));
  // The gap still holds leftovers of the shifted records, whose flags and offsets would otherwise
  // pass to the new characters.
  std::memset(static_cast<void*>(text->perchars + start), 0, count * sizeof(PerChar));
  // While a snapshot exists a display may redraw just the changed characters, and this mark makes
  // the new ones count as changed.
  if (text->edit.lift) {
    for (int i = start; i < start + count; ++i) text->perchars[i].flags |= kCharInserted;
  }
  // The inserted characters join an existing run, which keeps the run lengths adding up to the
  // count.
  if (TxAttr* run = inheritedAttr(text, start)) run->length += count;
  text->count = n + count;
  text->edit.cursor += count;
  if (text->edit.cursor > text->count) text->edit.cursor = text->count;
  // Both marks go, so the next dispTx measures and lays out again before it draws.
  text->state &= ~(kStateMeasured | kStateDisplayable);
  return 1;
}

// Removes characters in three steps: mark them as deleted in the snapshot so the display can lift
// their old pixels, close the gap in both arrays, then shorten the runs they belonged to.
RT_API int delChars(WqText* text, int start, int count) {
  if (text == nullptr || count <= 0 || start < 0 || start + count > text->count ||
      start < text->edit.first_editable || text->perchars == nullptr)
    return 0;
  if (text->edit.lift) {
    if (WqText* snap = text->snapshot) {
      int lo = -1, hi = -1;
      for (int i = start; i < start + count; ++i) {
        // Characters inserted since the last display have no place in the snapshot and are passed
        // over.
        const int old = getOldIndex(text, snap, i);
        if (old < 0 || old >= snap->count || snap->perchars == nullptr) continue;
        // A provisional mark, because getOldIndex still reads the snapshot for the rest of the
        // range. The loop below makes the marks final once the whole range is mapped.
        snap->perchars[old].flags |= kCharDeleting;
        if (lo < 0 || old < lo) lo = old;
        if (old > hi) hi = old;
      }
      // lo stays -1 when nothing was mapped, and the loop then does not run. Characters between lo
      // and hi without the provisional mark are left alone.
      for (int i = lo; lo >= 0 && i <= hi; ++i) {
        if (snap->perchars[i].flags & kCharDeleting)
          snap->perchars[i].flags = (snap->perchars[i].flags & ~kCharDeleting) | kCharDeleted;
      }
    } else {
      if (!wqtSnapshotText(text, start)) return 0;
      snap = text->snapshot;
      // The snapshot begins at first_editable, which wqtSnapshotText has just set, so it must be
      // read after that call. With first 4, start 6 and count 2, snapshot records 2 and 3 are
      // marked.
      const int first = text->edit.first_editable;
      for (int i = start - first; i < start + count - first; ++i) {
        if (i >= 0 && i < snap->count && snap->perchars != nullptr)
          snap->perchars[i].flags |= kCharDeleted;
      }
    }
  }
  if (!(text->state & kStateDefaults)) {
    wqtDefaultText(text);
    if (start + count > text->count) return 0;
  }
  const int physical = RunCount(text);
  int offset = 0, r = 0;
  // Found while the run lengths still describe the undeleted text.
  attrSegAtPos(text, start, &offset, &r);
  void* char_array = text->chars;
  void* records = text->perchars;
  if (!deleteItems(kItemChars, start, count, &char_array, text->count, &text->char_cap,
                   text->handle) ||
      !deleteItems(kItemPerChars, start, count, &records, text->count, &text->perchar_cap,
                   text->handle))
    return 0;
  text->chars = static_cast<TXStr*>(char_array);
  text->perchars = static_cast<PerChar*>(records);
  // Takes count characters off the runs from offset on. With runs of 4, 3 and 5, deleting 6 from
  // position 2 leaves 2, 0 and 4: the first run is cut at its offset, the second emptied, the
  // third gives up the last one.
  for (int left = count; left > 0 && r >= 0 && r < physical; ++r, offset = 0) {
    TxAttr& run = text->runs[r];
    const int rest = run.length - offset;
    if (rest >= left) {
      run.length -= left;
      break;
    }
    run.length = offset;
    left -= rest;
  }
  text->count -= count;
  text->edit.cursor -= count;
  if (text->edit.cursor < 0) text->edit.cursor = 0;
  DropTrailingEmptyRuns(text, physical);
  checkJoin(text, start - 1, 2);
  text->state &= ~(kStateMeasured | kStateDisplayable);
  return 1;
}

// The caller owns the returned copy and releases it with freeTxString. An empty text is a success
// with a null pointer and count 0, so test the answer and not the pointer.
RT_API int getText(WqText* text, TXStr** chars, int* count) {
  if (text == nullptr || chars == nullptr || count == nullptr) return 0;
  *chars = nullptr;
  *count = text->count;
  if (text->count <= 0) return 1;
  *chars = static_cast<TXStr*>(std::malloc(text->count * sizeof(TXStr)));
  if (*chars == nullptr) return 0;
  std::memcpy(*chars, text->chars, text->count * sizeof(TXStr));
  return 1;
}

// Unlike getText, answers 0 for an empty text. An index out of range falls back to 0, and a count
// below 1 asks for as many characters as the text has.
RT_API int getTextFromIndex(WqText* text, TXStr** chars, int index, int count) {
  if (chars != nullptr) *chars = nullptr;
  if (text == nullptr || chars == nullptr || text->count <= 0) return 0;
  if (index < 0 || index > text->count) index = 0;
  if (count < 1) count = text->count;
  auto* out = static_cast<TXStr*>(std::calloc(count, sizeof(TXStr)));
  if (out == nullptr) return 0;
  // The buffer has count characters even when fewer remain: with 10 characters, index 7 and count
  // 5, three are copied and two stay zero.
  const int available = text->count - index < count ? text->count - index : count;
  std::memcpy(out, text->chars + index, available * sizeof(TXStr));
  *chars = out;
  return 1;
}

RT_API void freeTxString(TXStr* chars) { std::free(chars); }

RT_API int wqtSnapshotText(WqText* text, int index) {
  if (text == nullptr) return 0;
  const int was = text->edit.first_editable;
  int first = wqtEditPos(text, index);
  if (first < 0) first = 0;
  if (first > text->count) first = text->count;
  // Set before the copy is made, so that the text and its snapshot agree on where the snapshot
  // begins; put back if copying fails.
  text->edit.first_editable = first;
  WqText* copy = nullptr;
  if (copyWqtext(&copy, text) == nullptr) {
    text->edit.first_editable = was;
    return 0;
  }
  // The old snapshot is released after the new copy has succeeded, so a failure leaves it in
  // place.
  if (text->snapshot != nullptr) {
    dwqtext(text->snapshot);
    txfree(text->snapshot);
  }
  text->snapshot = copy;
  return 1;
}

}  // extern "C"
