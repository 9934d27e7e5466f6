// The anchor and the fixed position of a WqText. The anchor is where the first baseline starts;
// the laid-out origin is the alignment point and moves with it. A fixed-width field reports the
// position derived from its laid-out origin, alignment and widest line.
#include "runtime/font_cache.h"
#include "runtime/text_layout.h"
#include "runtime/text_xform.h"
#include "text_internal.h"

namespace wqrt {
namespace {

bool FixedWithBounder(const WqText* text) {
  return (text->flags & kTextFixedWidth) && text->bounder.count > 0;
}

}  // namespace

// Measures only when the flag is clear. An error string is freed here, so callers learn just that
// measuring failed.
bool Measured(WqText* text) {
  if (text->state & kStateMeasured) return true;
  if (char* error = wqtMeasuredText(text)) {
    freeErrString(error);
    return false;
  }
  return true;
}

bool FieldPos(WqText* text, GEpoint* point) {
  if (!FixedWithBounder(text)) {
    *point = text->anchor;
    return true;
  }
  if (!Measured(text)) {
    *point = GEpoint{0, 0};
    return false;
  }
  // The count is read again after measuring; if no boxes are left, the anchor is reported instead
  // of a derived position.
  if (text->bounder.count <= 0) {
    *point = text->anchor;
    return true;
  }
  int width = text->widest;
  // Zoom is in thousandths: widest 2000 at zoom_x 1500 gives width 3000, so alignment 1 shifts by
  // -1500 and alignment 2 by -3000.
  if (text->zoom_x != 1000) width = static_cast<int>(text->widest * text->zoom_x / 1000.0);
  int dx = 0, dy = 0;
  if (text->alignment == 1) dx = -(width / 2);
  if (text->alignment == 2) dx = -width;
  if (dx != 0 && !(text->field_xform.identity & 1)) {
    TxXform field{};
    // Zoom 1000 is passed because the width is already zoomed; the shift would otherwise be scaled
    // twice.
    wqtGetFieldXform(text, 1000, 1000, &field);
    forwardSXRT(dx, 0, &dx, &dy, &field);
  }
  *point = GEpoint{text->origin.x + dx, text->origin.y + dy};
  return true;
}

}  // namespace wqrt

using namespace wqrt;

extern "C" {

RT_API int setPos(WqText* text, const GEpoint* point) {
  if (text == nullptr || point == nullptr) return 0;
  // A text with boxes is not moved and its count is returned; 0 covers both a completed move and a
  // null argument.
  if (text->bounder.count > 0) return text->bounder.count;
  if (text->edit.lift) {
    EnsureSnapshot(text, 0);
    wqtMoveItems(text);
    text->edit.saved_bounder[2] = 0;
  }
  // The origin moves by the anchor's change, so the anchor must be overwritten last: anchor x 100
  // to 130 takes origin x 150 to 180.
  text->origin.x += point->x - text->anchor.x;
  text->origin.y += point->y - text->anchor.y;
  text->anchor = *point;
  text->state &= ~(kStateMeasured | kStateDisplayable);
  return 0;
}

RT_API void wqtGetPos(WqText* text, GEpoint* point) {
  if (point == nullptr) return;
  *point = GEpoint{0, 0};
  if (text != nullptr) FieldPos(text, point);
}

RT_API void wqtGetFixedPos(WqText* text, GEpoint* point) {
  if (point == nullptr) return;
  *point = GEpoint{0, 0};
  if (text == nullptr) return;
  if (!FixedWithBounder(text)) {
    *point = text->anchor;
    return;
  }
  if (Measured(text)) *point = text->origin;
}

RT_API void wqtSetFixedPos(WqText* text, const GEpoint* point) {
  if (text == nullptr || point == nullptr) return;
  // Without a fixed-width layout the given point is ignored and the origin falls back to the
  // anchor.
  if (!FixedWithBounder(text)) {
    text->origin = text->anchor;
    return;
  }
  text->origin = *point;
  text->state &= ~(kStateMeasured | kStateDisplayable);
  wqtAlignPos(text);
}

}  // extern "C"
