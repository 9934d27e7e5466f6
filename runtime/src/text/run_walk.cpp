// The run of a character position, run counting, and tidying runs (checkJoin). Positions map to
// runs by walking the run array in order until the lengths walked cover the character count; a
// position outside the text maps to the last run walked.
#include "text_internal.h"

namespace wqrt {

// Counts runs until their lengths cover the text, with run_cap as the hard bound. At least one run
// is counted even for an empty text. Lengths 3, 4, 0 with 7 characters give 2: the empty run
// behind is not reached.
int RunCount(const WqText* text) {
  if (text == nullptr || text->runs == nullptr || text->run_cap <= 0) return 0;
  int i = 0;
  long long covered = 0;
  do {
    covered += text->runs[i].length;
    ++i;
  } while (covered < text->count && i < text->run_cap);
  return i;
}

// With lengths 3 and 4, index 5 gives run 1, offset 2. An empty run is never matched by an index,
// because its range holds no position.
TxAttr* attrSegAtPos(WqText* text, int index, int* offset, int* run_index) {
  const int n = RunCount(text);
  if (n == 0) {
    if (offset != nullptr) *offset = -1;
    if (run_index != nullptr) *run_index = -1;
    return nullptr;
  }
  int first = 0;
  for (int i = 0; i < n; ++i) {
    const int len = text->runs[i].length;
    if (index >= first && index < first + len) {
      if (offset != nullptr) *offset = index - first;
      if (run_index != nullptr) *run_index = i;
      return &text->runs[i];
    }
    first += len;
  }
  // The offset is that of the last character, or -1 when the last run is empty, so callers must
  // expect a negative offset beside a valid run.
  if (offset != nullptr) *offset = text->runs[n - 1].length - 1;
  if (run_index != nullptr) *run_index = n - 1;
  return &text->runs[n - 1];
}

TxAttr* inheritedAttr(WqText* text, int index, int* run_index) {
  int offset = 0;
  return attrSegAtPos(text, index > 0 ? index - 1 : 0, &offset, run_index);
}

// Side 2 asks about a cut before the character, side 1 about one after it. At offset 0 of a run of
// 4, side 2 gives 0 and side 1 gives 1.
int needSplit(WqText* text, int index, int side) {
  int offset = 0;
  const TxAttr* run = attrSegAtPos(text, index, &offset);
  if (run == nullptr || offset < 0) return 0;
  if (side == 2) return offset > 0;
  if (side == 1) return offset < run->length - 1;
  return 0;
}

// Puts a copy holding the first part in front and leaves the rest in the old record: length 7 cut
// at offset 3 becomes 3 and 4. A position already at a run start needs no cut and succeeds.
int doSplit(WqText* text, int index) {
  int offset = 0, at = 0;
  TxAttr* run = attrSegAtPos(text, index, &offset, &at);
  if (run == nullptr || offset <= 0) return run != nullptr;
  TxAttr front{};
  if (!copyTxAttr(&front, run, text->handle)) return 0;
  front.length = offset;
  void* array = text->runs;
  if (!insertItems(kItemRuns, at, &front, 1, &array, RunCount(text), &text->run_cap,
                   text->handle)) {
    // The insertion moves the bytes of front, so the array owns its blocks afterwards; they are
    // released here only when it failed.
    tossTxAttr(&front);
    return 0;
  }
  text->runs = static_cast<TxAttr*>(array);
  // The old run now sits one slot further on, and run may point into a block that was reallocated,
  // so it is reached through the array.
  text->runs[at + 1].length -= offset;
  return 1;
}

int checkJoin(WqText* text, int start, int count) {
  int i = 0, end = 0, offset = 0;
  if (attrSegAtPos(text, start, &offset, &i) == nullptr) return 1;
  attrSegAtPos(text, start + count, &offset, &end);
  int n = RunCount(text);
  while (i < end && i + 1 < n) {
    TxAttr* run = &text->runs[i];
    if (run->length != 0 && attrChange(run, run + 1, kMaskFull, 0, text->handle)) {
      ++i;
      continue;
    }
    const bool was_empty = run->length == 0;
    // The right-hand run survives and takes over the length, which keeps the total unchanged:
    // equal runs of 3 and 4 become one of 7. i stays put, so the merged run is compared with its
    // next neighbour.
    run[1].length += run->length;
    void* array = text->runs;
    if (!deleteItems(kItemRuns, i, 1, &array, n, &text->run_cap, text->handle)) return 0;
    text->runs = static_cast<TxAttr*>(array);
    --n;
    if (end > i) --end;
    // Removing an empty run brings its two neighbours together, so step back to compare them as
    // well.
    if (was_empty && i > 0) --i;
  }
  return 1;
}

// left_ is what remains of the starting run: lengths 3 and 4 with first 5 start in run 1 with 2
// left.
RunCursor::RunCursor(WqText* text, int first) : text_(text), runs_(RunCount(text)) {
  int offset = 0;
  if (attrSegAtPos(text, first, &offset, &run_) == nullptr) {
    run_ = 0;
    return;
  }
  left_ = text->runs[run_].length - (offset > 0 ? offset : 0);
}

// Gives the run of the current character and advances by one, passing over empty runs. Beyond the
// last run it keeps returning that run.
TxAttr* RunCursor::Next() {
  if (runs_ == 0) return nullptr;
  while (left_ <= 0 && run_ + 1 < runs_) left_ = text_->runs[++run_].length;
  --left_;
  return &text_->runs[run_];
}

// Drops empty runs behind the last run that covers the text (an empty text keeps one run), so
// that the walk reaches every run of the array.
void DropTrailingEmptyRuns(WqText* text, int physical) {
  while (physical > 1 && text->runs[physical - 1].length == 0) {
    long long covered = 0;
    for (int i = 0; i < physical - 1; ++i) covered += text->runs[i].length;
    // An empty last run stays when the runs before it fall short of the character count.
    if (covered < text->count) break;
    void* array = text->runs;
    deleteItems(kItemRuns, physical - 1, 1, &array, physical, &text->run_cap, text->handle);
    text->runs = static_cast<TxAttr*>(array);
    --physical;
  }
}

}  // namespace wqrt

extern "C" {

// An n out of range, such as -1, asks for the total and sets run to null; a valid n returns n + 1.
RT_API int segCount(WqText* text, int n, TxAttr** run) {
  const int total = wqrt::RunCount(text);
  if (n >= 0 && n < total) {
    if (run != nullptr) *run = &text->runs[n];
    return n + 1;
  }
  if (run != nullptr) *run = nullptr;
  return total;
}

RT_API TxAttr* wqtAttrAtPos(WqText* text, int index) {
  if (text == nullptr) return nullptr;
  int offset = 0;
  return wqrt::attrSegAtPos(text, index, &offset);
}

RT_API int wqtToggleForegroundColor(WqText* text, std::uint32_t pixel) {
  const int n = segCount(text, -1, nullptr);
  for (int i = 0; i < n; ++i) {
    text->runs[i].flags ^= kRunOverride;
    text->runs[i].override_pixel = pixel;
  }
  return n;
}

}  // extern "C"
