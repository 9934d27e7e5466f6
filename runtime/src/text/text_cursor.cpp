// The edit cursor of a WqText: a bar one em tall, or a small triangle (active) or diamond
// (inactive) that turns with the text but keeps its pixel size. It is drawn by xor, so drawing it
// again erases it; every draw first lifts a drawn cursor, so it never doubles up.
#include <X11/Xlib.h>

#include <cstring>

#include "runtime/display_globals.h"
#include "runtime/font_cache.h"
#include "runtime/font_units.h"
#include "runtime/text_display.h"
#include "runtime/text_geometry.h"
#include "runtime/text_xform.h"
#include "text_internal.h"

namespace wqrt {
namespace {

// The points are x, y pairs in pixels. Two points are the bar and become a line; three or four are
// filled as a polygon, and other counts draw nothing.
void DrawPoints(Display* dpy, unsigned long widget, GC gc, const WqText* text) {
  const TxEditState& e = text->edit;
  if (e.cursor_point_count == 2) {
    XDrawLine(dpy, widget, gc, e.cursor_points[0], e.cursor_points[1], e.cursor_points[2],
              e.cursor_points[3]);
    return;
  }
  XPoint p[4];
  const int n = e.cursor_point_count > 4 ? 4 : e.cursor_point_count;
  for (int i = 0; i < n; ++i) p[i] = XPoint{e.cursor_points[2 * i], e.cursor_points[2 * i + 1]};
  if (n >= 3) XFillPolygon(dpy, widget, gc, p, n, Convex, CoordModeOrigin);
}

// The cursor clip rectangle, shifted by the anchor, when it is in use.
const std::int32_t* CursorClip(const WqText* text, std::int32_t* out) {
  const std::int32_t* c = text->edit.cursor_clip;
  // A height of zero or less means the rectangle is not in use, which is the state an all-zero
  // rectangle from getCursorPoints leaves.
  if (c[3] <= 0) return nullptr;
  out[0] = c[0] + text->anchor.x, out[1] = c[1] + text->anchor.y, out[2] = c[2], out[3] = c[3];
  return out;
}

// Draws the stored cursor points by xor with gc, clipped to clip and the cursor clip rectangle;
// false without a display, context or drawable.
bool XorCursor(unsigned long widget, WqText* text, GC gc, const std::int32_t* clip) {
  Display* dpy = CurrentDisplay();
  if (dpy == nullptr || gc == nullptr || widget == 0) return false;
  std::int32_t extra[4];
  const std::int32_t* own = CursorClip(text, extra);
  txtSetClip(text, gc, clip, own);
  DrawPoints(dpy, widget, gc, text);
  // wqUnSetClip uses its rectangle just to tell whether a clip was set, so either one will do, and
  // with neither the context is left as it is.
  wqUnSetClip(gc, clip != nullptr ? clip : own);
  return true;
}

// The position of an empty field from its bounder, at the text's zoom.
void PlaceEmptyField(WqText* text) {
  TxXform field{};
  defaultTransform(&field);
  TxBounder* B = &text->bounder;
  TxBounder* own = nullptr;
  const bool plain =
      (text->field_xform.identity & 1) && text->zoom_x == 1000 && text->zoom_y == 1000;
  if (!plain) {
    wqtGetFieldXform(text, 1000, 1000, &field);
    // This copy belongs to the function and is released at the end; the text's own bounder is used
    // directly when no transform or zoom applies.
    own = dexformedBounderCopy(text, &field);
    if (own == nullptr) return;
    B = own;
  }
  std::int32_t R[4];
  getTxBounderRect(B, R);
  setPosFromBounder(text, text->line_height, text->intercepts, B, R, &field);
  // Zoom is in thousandths: at zoom 1500 an anchor x of 200 becomes 300.
  const double zx = text->zoom_x / 1000.0, zy = text->zoom_y / 1000.0;
  text->anchor =
      GEpoint{static_cast<int>(text->anchor.x * zx), static_cast<int>(text->anchor.y * zy)};
  text->origin =
      GEpoint{static_cast<int>(text->origin.x * zx), static_cast<int>(text->origin.y * zy)};
  if (own != nullptr) {
    freeBounder(own);
    txfree(own);
  }
}

}  // namespace
}  // namespace wqrt

using namespace wqrt;

extern "C" {

// Resets lift mode, first editable position and stored cursor points along with the flags. The
// snapshot hangs on the text itself and is not touched.
RT_API void wqtClearEditState(WqText* text) {
  if (text != nullptr) text->edit = TxEditState{};
}

// Changes the wanted state and draws nothing. dispTx passes this flag on when it redraws the
// cursor, while kCursorActiveGC goes on telling which context drew the visible one.
RT_API void activateCursor(WqText* text) {
  if (text != nullptr) text->edit.cursor_flags |= kCursorActive;
}

RT_API void deactivateCursor(WqText* text) {
  if (text != nullptr) text->edit.cursor_flags &= ~kCursorActive;
}

// Writes left corner, apex and right corner, with y growing downwards, so p needs room for six
// values. A size of 12 takes the small triangle, 18 the middle one, 48 the large one.
RT_API int getTriPoints(std::int16_t* p, int size) {
  static const std::int16_t kSmall[6] = {-3, 5, 0, -2, 3, 5};
  static const std::int16_t kMiddle[6] = {-4, 5, 0, -4, 4, 5};
  static const std::int16_t kLarge[6] = {-6, 7, 0, -6, 6, 7};
  std::memcpy(p, size < 18 ? kSmall : size < 48 ? kMiddle : kLarge, sizeof kSmall);
  return 3;
}

// Turns a triangle into a diamond in place, or back; p needs room for eight values. The small
// triangle (-3,5) (0,-2) (3,5) gives a = 3 and b = 3, so the side corners rise to y 2 and a bottom
// corner (0,5) is added.
RT_API void switchCursor(std::int16_t* p, int toDiamond) {
  if (toDiamond) {
    const int a = (p[4] - p[0]) >> 1, b = (p[1] - p[3]) >> 1;
    const std::int16_t left_x = p[0], left_y = p[1], right_x = p[4];
    p[1] = static_cast<std::int16_t>(left_y - b);
    p[4] = right_x, p[5] = static_cast<std::int16_t>(left_y - b);
    p[6] = static_cast<std::int16_t>(left_x + a), p[7] = left_y;
  } else {
    // The bottom corner has kept the height of the triangle's base, so copying it to both side
    // corners restores the triangle.
    p[1] = p[5] = p[7];
  }
}

RT_API int getDiamondPoints(std::int16_t* p, int size) {
  getTriPoints(p, size);
  switchCursor(p, 1);
  return 4;
}

// The bar stands at x 0 with eight tenths of the em above the baseline and the rest below: an em
// of 20 pixels runs from -16 to 4.
RT_API int getBarPoints(WqText*, TxAttr* run, std::int16_t* p, std::int32_t* rect) {
  const int e = mToPix(1000, run->points, ScreenRes);
  const int r = e * 8 / 10;
  p[0] = 0, p[1] = static_cast<std::int16_t>(-r);
  p[2] = 0, p[3] = static_cast<std::int16_t>(e - r);
  if (rect != nullptr) std::memset(rect, 0, 4 * sizeof(std::int32_t));
  return 2;
}

// Gives the points relative to the cursor position, in pixels, and their number. Shape 1 is the
// triangle or diamond; other values give the bar.
RT_API int getCursorPoints(WqText* text, int shape, int active, TxAttr* run, std::int16_t* p,
                           std::int32_t* rect) {
  int size = static_cast<int>(run->points);
  const bool identity = (run->target.flags & kXformIdentity) != 0;
  float xs = 1.0f, ys = 1.0f;
  if (!identity) {
    extractXscale(&run->target, &xs);
    extractYscale(&run->target, &ys);
    // The vertical scale enters the size just to choose among the three triangles; the chosen
    // points are not stretched by it.
    size = static_cast<int>(size * ys);
  }
  int n = 0;
  if (shape == 1) {
    n = active ? getTriPoints(p, size) : getDiamondPoints(p, size);
  } else {
    n = getBarPoints(text, run, p, nullptr);
  }
  if (rect != nullptr) std::memset(rect, 0, 4 * sizeof(std::int32_t));
  if (!identity && xs != 0.0f && ys != 0.0f) {
    TxXform turn = run->target;
    // Dividing the scales out leaves the turning part of the transform. A run that is merely
    // doubled gets 2/2 = 1 on the diagonal, so its points stay put. A zero scale cannot be divided
    // out and skips the turn.
    turn.a /= xs, turn.c /= xs, turn.b /= ys, turn.d /= ys;
    for (int i = 0; i < n; ++i) {
      int x = 0, y = 0;
      forwardSXRT(p[2 * i], p[2 * i + 1], &x, &y, &turn);
      p[2 * i] = static_cast<std::int16_t>(x), p[2 * i + 1] = static_cast<std::int16_t>(y);
    }
  }
  return n;
}

// Erases by drawing the same points again, so it must run before cursor_points is overwritten and
// before the pixels beneath change.
RT_API void liftCursor(unsigned long widget, WqText* text, const std::int32_t* clip) {
  if (text == nullptr || !(text->edit.cursor_flags & kCursorShown)) return;
  // Xor restores the pixels if the same context is used twice, so the choice follows the flag kept
  // from drawing and not the present active state.
  XorCursor(widget, text,
            (text->edit.cursor_flags & kCursorActiveGC) ? wqTextCursorGC : wqInactiveTextCursorGC,
            clip);
  text->edit.cursor_flags &= ~kCursorShown;
}

RT_API void wqtLiftTextCursor(unsigned long widget, WqText* text) {
  liftCursor(widget, text, nullptr);
}

// Answers 1 after going through the whole drawing path and 0 when it stops early. Once the index
// is accepted, it is remembered as the cursor position even where nothing is drawn.
RT_API int wqtDrawTextCursor(unsigned long widget, WqText* text, const std::int32_t* clip,
                             int index, int shape, int active) {
  if (text == nullptr || index < 0 || index > text->count) return 0;
  TxEditState& e = text->edit;
  if (!(text->state & kStateDisplayable)) {
    if (char* error = wqtDisplayableText(text)) {
      // The answer is a plain number, so the message cannot be passed on and is freed here.
      freeErrString(error);
      e.cursor = index;
      return 0;
    }
  }
  const bool empty = text->count == 0;
  if (empty && text->bounder.count > 0) PlaceEmptyField(text);
  GEpoint base = empty && (text->flags & kTextFixedWidth) ? text->origin : text->anchor;
  if (e.cursor_flags & kCursorShown) liftCursor(widget, text, clip);
  const bool records = text->perchars != nullptr && text->count > 0;
  // A hidden character on either side of the position suppresses the cursor.
  if (records && ((index < text->count && (text->perchars[index].flags & kCharHidden)) ||
                  (index > 0 && (text->perchars[index - 1].flags & kCharHidden)))) {
    e.cursor_flags &= ~kCursorShown;
    e.cursor = index;
    return 0;
  }
  // The cursor takes its size and slant from the character before it; at position 0 it takes them
  // from the first run.
  TxAttr* run = index > 0 ? attrSegAtPos(text, index - 1, nullptr) : text->runs;
  if (run == nullptr) {
    e.cursor = index;
    return 0;
  }
  std::int16_t points[8] = {0};
  std::int32_t rect[4] = {0, 0, 0, 0};
  e.cursor_point_count = getCursorPoints(text, shape, active, run, points, rect);
  if (records) {
    if (index > 0) {
      // Sums up to the start of the preceding character, then adds its advance, which puts the
      // cursor at that character's far edge.
      GEpoint rel{};
      getRelativeOffset(text, 0, index - 1, &rel);
      base.x += rel.x + text->perchars[index - 1].tadv_x;
      base.y += rel.y + text->perchars[index - 1].tadv_y;
    } else {
      base.x += text->perchars[0].off_x, base.y += text->perchars[0].off_y;
    }
  } else if (empty && run->indent != nullptr) {
    TxXform t{};
    // An empty text has no records to read the indent from, so the first line's left offset is
    // sent through the run's target transform instead.
    wqtWriteTargetCtm(text->zoom_x, text->zoom_y, &run->xform, &text->field_xform, &t);
    int x = 0, y = 0;
    forwardSXRT(firstLeftOffset(text, run), 0, &x, &y, &t);
    base.x += x, base.y += y;
  }
  // The base is in mils and the points are in pixels, so the base is converted before they are
  // added; this keeps the cursor's pixel size independent of the zoom.
  const int px = milsToPix(base.x, ScreenRes), py = milsToPix(base.y, ScreenRes);
  for (int i = 0; i < 4; ++i) {
    e.cursor_points[2 * i] = static_cast<std::int16_t>(px + points[2 * i]);
    e.cursor_points[2 * i + 1] = static_cast<std::int16_t>(py + points[2 * i + 1]);
  }
  std::memcpy(e.cursor_clip, rect, sizeof rect);
  if (XorCursor(widget, text, active ? wqTextCursorGC : wqInactiveTextCursorGC, clip))
    e.cursor_flags |= kCursorShown;
  // Holds the shape, which dispTx hands back as the shape argument when it redraws the cursor.
  e.cursor_started = shape;
  if (active) {
    e.cursor_flags |= kCursorActive | kCursorActiveGC;
  } else {
    e.cursor_flags &= ~(kCursorActive | kCursorActiveGC);
  }
  e.cursor = index;
  return 1;
}

}  // extern "C"
