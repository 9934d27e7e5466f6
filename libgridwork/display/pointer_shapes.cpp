// Pointer shapes and the zoom button (pointer_shapes.h).
#include "display/pointer_shapes.h"

#include <mutex>

#include "host/widgets.h"
#include "host/x11.h"
#include "model/ss_context.h"
#include "model/window_record.h"

namespace gridwork {
namespace {

// Turns shape codes into host cursors and sets them on the widget of a window. Named cursors are
// bound once into a table that all contexts share, guarded by a mutex; a code without a name gives
// 0, the same value SSResetPointer sets. SSFreeCursors zeroes the slots it frees, so a later use
// binds them again.
constexpr int kChartPointer = 14;

struct Shape {
  const char* name;  // null: not bound here
  bool own;          // bound into this code's own variables
};

// Indexed by shape code, so the order of the entries is fixed.
constexpr Shape kShapes[16] = {
    {nullptr, false},        {"top side", true},     {"bottom side", true}, {"right side", true},
    {"left side", true},     {"cross hair", false},  {"fleur", false},      {"cross", true},
    {"top left", false},     {"bottom left", false}, {"top right", false},  {"left right ", false},
    {"bottom right", false}, {"up down", false},     {nullptr, false},      {"left ptr", true},
};

std::mutex gMu;
Cursor gCursors[16] = {};

Cursor CursorOf(int shape) {
  // The chart pointer is fetched from the host at each call and has no slot in the table.
  if (shape == kChartPointer) return ZXmGetCursor(2);
  if (shape < 1 || shape > 15 || !kShapes[shape].name) return 0;
  std::lock_guard<std::mutex> guard(gMu);
  // A bind that gave 0 is tried again at the next request.
  if (!gCursors[shape]) gCursors[shape] = ZXmBindCursor(kShapes[shape].name);
  return gCursors[shape];
}

}  // namespace

void SSChangePointer(SSContext* ctx, int shape) {
  int16_t target = 0;
  if (ctx->print.printing && ctx->print.previewWindow > 0)
    target = static_cast<int16_t>(ctx->print.previewWindow);
  else if (ctx->curWin)
    target = ctx->curWin->hostWindow;
  // Without a preview or a current window the target is still 0, and nothing is set.
  if (target < 1) return;
  WQDefineAppCursor(WidgetOfWindow(target), CursorOf(shape));
}

int SSResetPointer(SSContext* ctx) {
  if (ctx->curWin && ctx->curWin->hostWindow > 0)
    WQDefineAppCursor(WidgetOfWindow(ctx->curWin->hostWindow), 0);
  return 1;
}

void SSSetPointer(SSContext* ctx) {
  if (ctx->screen.strokeMode == strokemode::kNewObject && ctx->screen.pendingObjKind == 2)
    SSChangePointer(ctx, kChartPointer);
}

void SSFreeCursors() {
  std::lock_guard<std::mutex> guard(gMu);
  for (int shape = 1; shape < 16; ++shape) {
    if (kShapes[shape].own && gCursors[shape]) {
      WqFreeCursor(gCursors[shape]);
      gCursors[shape] = 0;
    }
  }
}

void ssSetZoomButtonState(SSContext* ctx, int state) {
  if (!ctx->curWin) return;
  WqWidget button = WqCornerButton(ctx->curWin->hostWindow);
  if (!button) return;
  intptr_t set = 0;
  const WqArg get[] = {{WQN_SET, reinterpret_cast<intptr_t>(&set)}};
  WqXtGetValues(button, get, 1);
  // A button already in the wanted state is not painted again.
  if (set == state) return;
  const WqArg put[] = {{WQN_SET, state}};
  WqXtSetValues(button, put, 1);
  PaintWidget(button);
}

}  // namespace gridwork
