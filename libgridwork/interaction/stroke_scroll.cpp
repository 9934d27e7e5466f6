// Scrolling during a drag: when the pointer leaves the scroll bound the
// loop stops blocking (wait timeout 0) and every replay of the saved event
// makes one scroll step, the next one waiting for the exposes of the last.
#include <X11/Xlib.h>

#include <cstring>

#include "display/paint/cell_cursor.h"
#include "display/paint/selection_highlight.h"
#include "display/screen_regions.h"
#include "host/x11.h"
#include "interaction/key_bindings.h"
#include "interaction/stroke_events.h"
#include "interaction/timed_activities.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "state/stroke_state.h"
#include "views/row_col_geometry.h"
#include "views/view_spans.h"

namespace gridwork {

static_assert(sizeof(XButtonEvent) == kStrokeEventBytes, "a stroke saves a button event");
static_assert(sizeof(XMotionEvent) == kStrokeEventBytes, "or a motion event");

namespace strokes {

namespace {

constexpr int16_t kUp = 50, kDown = 51, kLeft = 52, kRight = 53;

bool outsideBound(const SSStrokeState* s, int x, int y) {
  return x < s->bound[0] || x > s->bound[1] || y < s->bound[2] || y > s->bound[3];
}

int clampTo(int v, int low, int high) { return v < low ? low : v > high ? high : v; }

}  // namespace

ScrollResult ScrollPart(SSContext* ctx, SSStrokeState* s, int x, int y, int region,
                        const void* xEvent, bool objectDrag, bool* stepped) {
  *stepped = false;
  const bool motion = !s->pressEvent && !s->releaseEvent;
  // Right of the grid's last column the pointer has nothing to select.
  if (motion && region < 0 && x > s->bound[1] && y > s->bound[2] && !s->scrolling) {
    if (objectDrag) return ScrollResult::kDoneNoRedraw;
    DrawOpen(ctx);
    DspMarked(ctx);
    return ScrollResult::kDone;
  }
  if (motion && outsideBound(s, x, y) && !s->outside) {
    s->outside = 1;
    s->clampX = clampTo(x, s->bound[0], s->bound[1]);
    s->clampY = clampTo(y, s->bound[2], s->bound[3]);
    int16_t key = 0;
    if (s->hScrollOk) {
      if (x >= s->bound[1])
        key = kRight;
      else if (x < s->bound[0])
        key = kLeft;
    }
    if (s->vScrollOk) {
      if (y >= s->bound[3])
        key = kDown;
      else if (y < s->bound[2])
        key = kUp;
    }
    s->scrollKey = key;
    s->scrolling = key != 0 ? 1 : 0;
    // The loop polls (and replays) only while there is a step to make: a
    // pointer outside on a side that may not scroll would spin it.
    if (s->scrolling) ctx->ui.waitTimeout = 0;
  }
  if (!outsideBound(s, x, y) && s->outside && !s->releaseEvent) {
    s->scrolling = 0;
    s->outside = 0;
    s->stepAllowed = 1;
    s->scrollKey = 0;
    s->repeatState = 0;
    // Back inside, the loop blocks again instead of polling for replays.
    ssSetTimers(ctx);
    if (region < 0) return ScrollResult::kDone;
  }
  if (s->scrolling && !s->releaseEvent) {
    if (!s->stepAllowed) return ScrollResult::kDone;
    SetFlag(ctx, ctxflag::kKeyboardKey, false);
    DspFkey(ctx, s->scrollKey);
    WqSync();
    s->repeatState = 3;
    if (s->exposureSeen) s->stepAllowed = 0;
    std::memcpy(s->savedEvent, xEvent, sizeof s->savedEvent);
    *stepped = true;
  }
  return ScrollResult::kGoOn;
}

}  // namespace strokes

int ssCheckUpdateScrollForObject(SSContext* ctx, SSStrokeState* stroke, int x, int y, int* dx,
                                 int* dy) {
  *dx = *dy = 0;
  SSWindowRec* w = ctx->curWin;
  const int32_t top = w->topLeft.row;
  const int16_t left = w->topLeft.column;
  XMotionEvent ev{};
  ev.type = MotionNotify;
  ev.window = w->xWindow;
  ev.x = x;
  ev.y = y;
  bool stepped = false;
  const int region = XYtoRgnWithTitle(ctx, x, y);
  if (strokes::ScrollPart(ctx, stroke, x, y, region, &ev, true, &stepped) !=
          strokes::ScrollResult::kGoOn ||
      !stepped)
    return 0;
  const SSView* view = ssCurViewPtr(ctx);
  switch (stroke->scrollKey) {
    case 50:
      if (w->topLeft.row == top) return 0;
      *dy = getRowPixelHeight(ctx, view, top);
      return 1;
    case 51:
      if (w->topLeft.row == top) return 0;
      *dy = -getRowPixelHeight(ctx, view, top);
      return 1;
    case 52:
      if (w->topLeft.column == left) return 0;
      *dx = getColPixelWidth(ctx, view, left);
      return 1;
    case 53:
      if (w->topLeft.column == left) return 0;
      *dx = -getColPixelWidth(ctx, view, left);
      return 1;
    default:
      return 0;
  }
}

}  // namespace gridwork
