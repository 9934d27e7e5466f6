// Edit mode and incremental-redisplay bookkeeping of a WqText: the host editor's entry points, the
// snapshot taken before the first change after a display, the per-character marks of what changed,
// and the one-shot drawing of a string.
#include <algorithm>

#include "runtime/font_cache.h"
#include "runtime/raster_services.h"
#include "runtime/text_layout.h"
#include "text_internal.h"

namespace wqrt {

// Incremental redisplay rests on a snapshot copy that hangs off the text: EnsureSnapshot takes it
// at most once, and it stays until DropSnapshot releases it. MarkForLayout ties this to layout:
// while edit.lift is set it secures the snapshot and flags the characters as moved, and in either
// case it clears the measured and displayable bits. wqtStartEdit turns edit mode on, while the two
// clearing calls discard the snapshot and reset lift.
void DropSnapshot(WqText* text) {
  if (text->snapshot == nullptr) return;
  dwqtext(text->snapshot);
  txfree(text->snapshot);
  text->snapshot = nullptr;
}

// An existing snapshot is kept as it is, so after several changes in a row it still holds the
// state before the first one.
int EnsureSnapshot(WqText* text, int index) {
  if (text->snapshot != nullptr) return 1;
  return wqtSnapshotText(text, index);
}

// Call this before storing a new value, as wqtSetLineHeight does; called afterwards, the snapshot
// would already contain the change.
void MarkForLayout(WqText* text) {
  if (text->edit.lift) {
    EnsureSnapshot(text, 0);
    wqtMoveItems(text);
  }
  text->state &= ~(kStateMeasured | kStateDisplayable);
}

namespace {

// 255 - ink - black, not below 0.
std::uint32_t Component(std::uint32_t ink, std::uint32_t black) {
  // The sum is done in signed arithmetic so that it can go below zero: ink 200 with black 100
  // gives -45, which becomes 0 instead of a huge unsigned number.
  const int v = 255 - static_cast<int>(ink) - static_cast<int>(black);
  return static_cast<std::uint32_t>(std::max(v, 0));
}

}  // namespace
}  // namespace wqrt

using namespace wqrt;

extern "C" {

RT_API void wqtStartEdit(WqText* text, unsigned long pixmap, const std::int32_t* rect,
                         const std::int32_t* colour) {
  // A second call while edit mode is on changes nothing, so the first pixmap, rectangle and colour
  // stay.
  if (text == nullptr || (text->edit.cursor_flags & kCursorEditMode)) return;
  TxEditState& e = text->edit;
  e.cursor_started = 1;
  e.cursor_flags |= kCursorActive;
  e.pixmap = pixmap;
  if (rect != nullptr) std::copy(rect, rect + 4, e.edit_rect);
  const WqRasterServices* services = wqtGetRasterServices();
  // A null colour or a negative first entry selects the foreground pixel, with all ones as the
  // lift colour.
  if (colour == nullptr || colour[0] < 0) {
    e.lift_pixel = static_cast<std::uint32_t>(services->getForegroundPixel());
    e.lift_color = 0xFFFFFFFFu;
  } else {
    const auto cmyk = static_cast<std::uint32_t>(colour[1]);
    const std::uint32_t c = cmyk & 0xFF, m = (cmyk >> 8) & 0xFF, y = (cmyk >> 16) & 0xFF,
                        k = (cmyk >> 24) & 0xFF;
    int index = 0;
    services->getRealPixel(2, static_cast<int>(c), static_cast<int>(m), static_cast<int>(y),
                           static_cast<int>(k), 255, &index);
    e.lift_pixel = static_cast<std::uint32_t>(index);
    // Each ink is turned into its complement and packed below an opaque top byte: c = 32 with k =
    // 16 gives 207 in bits 16 to 23.
    e.lift_color = 0xFF000000u | Component(c, k) << 16 | Component(m, k) << 8 | Component(y, k);
  }
  e.cursor_flags |= kCursorEditMode;
}

RT_API void wqtTextEditCleared(WqText* text) {
  if (text == nullptr || !(text->edit.cursor_flags & kCursorEditMode)) return;
  DropSnapshot(text);
  text->edit.cursor_flags &= ~kCursorShown;
  text->edit.lift = 0;
  text->edit.saved_bounder[2] = 0;
}

RT_API void wqtClearOldText(WqText* text) {
  if (text == nullptr) return;
  DropSnapshot(text);
  text->edit.cursor_flags &= ~kCursorShown;
  text->edit.lift = 0;
  text->edit.first_editable = 0;
}

RT_API void wqtMoveItems(WqText* text) {
  if (text == nullptr || !text->edit.lift || text->perchars == nullptr) return;
  for (int i = 0; i < text->count; ++i) text->perchars[i].flags |= kCharMoved;
}

RT_API void resetPerChars(WqText* text) {
  if (text == nullptr || text->perchars == nullptr) return;
  // A negative first_editable is raised to 0, since it would otherwise index before the array.
  for (int i = std::max(text->edit.first_editable, 0); i < text->count; ++i)
    text->perchars[i].flags &= ~kCharEditMarks;
}

RT_API void wqDrawText(unsigned long drawable, const TXStr* chars, int count, int x, int y,
                       WqTextAttr* attrs, std::uint32_t mask) {
  WqText text{};
  setDefaultTextAttrs(&text, attrs, mask);
  insChars(&text, chars, 0, count);
  const GEpoint at{x, y};
  setPos(&text, &at);
  // A drawing error is freed and dropped, so the caller gets no sign of it.
  if (char* error = dispTx(drawable, &text, nullptr)) freeErrString(error);
  // The text lives on the stack, so only its contents are released; there is no txfree of the text
  // itself as in DropSnapshot.
  dwqtext(&text);
}

}  // extern "C"
