// Events of the print preview's window (print_preview.h) and the dragging
// of its margin and column lines (preview_events.h). Keys are the
// accelerators of the preview's menu bar, each a macro of its own; buttons
// and motion drag the lines while the margins are shown; the last expose
// of a series paints the window again; the scroll bars page or scroll.
#include "printing/preview_events.h"

#include <X11/Xlib.h>

#include <algorithm>
#include <cstdlib>

#include "display/column_widths.h"
#include "display/pointer_shapes.h"
#include "host/interpreter.h"
#include "host/keys.h"
#include "host/tasks.h"
#include "host/texts.h"
#include "host/window_desc.h"
#include "host/x11.h"
#include "model/doc_globals.h"
#include "model/print_profile.h"
#include "model/ss_context.h"
#include "model/units.h"
#include "model/window_record.h"
#include "printing/preview_navigation.h"
#include "printing/preview_window.h"
#include "printing/print_job.h"
#include "printing/print_preview.h"

namespace gridwork {
namespace {

// Turns pointer, key, expose and scroll events of the preview into page changes. A drag lives in
// two shared places: previewDragState holds what is dragged, and gDragLine where its line stands
// now. A press sets both, motion moves only the line, and the release converts the line's place
// into a margin or column width and formats the page again. Hit tests and limits work in window
// pixels, while the stored geometry and margins are mils, so values are converted on the way in
// and out.
constexpr int kPointerCross = 5, kPointerLeftRight = 11, kPointerUpDown = 13;

// The line shown while a drag goes on, in window pixels.
XPoint gDragLine[2];

// A line is hit from one pixel to either side: one at 100 answers to 99, 100 and 101.
bool On(int32_t a, int32_t b) { return std::abs(a - b) <= 1; }

struct Box {
  int32_t left, right, top, bottom;  // the page box, pixels
  int32_t l, r, t, b;                // the margin lines, pixels
};

// Computed afresh from the print state on each call. The margin lines are stored in the order
// left, right, top, bottom, and they stay where they were during a drag, since motion changes
// gDragLine alone.
Box BoxOf(SSContext* ctx) {
  const SSPrintState& p = ctx->print;
  Box x{};
  x.left = SSxmiltopix(ctx, p.previewOriginX);
  x.right = x.left + SSxmiltopix(ctx, p.previewBoxWidth);
  x.top = SSymiltopix(ctx, p.previewOriginY);
  x.bottom = x.top + SSymiltopix(ctx, p.previewBoxHeight);
  x.l = SSxmiltopix(ctx, p.previewMarginLines[0]);
  x.r = SSxmiltopix(ctx, p.previewMarginLines[1]);
  x.t = SSymiltopix(ctx, p.previewMarginLines[2]);
  x.b = SSymiltopix(ctx, p.previewMarginLines[3]);
  return x;
}

void DrawDragLine(SSContext* ctx) {
  SSPreviewDrawLine(ctx, ctx->print.previewXWindow, 2, gDragLine);
}

// The preview's drawable is the drawing handle while an event is handled.
class Handle {
 public:
  // The old handle comes back in the destructor, so every return path of the event handler
  // restores it.
  explicit Handle(SSContext* ctx) : ctx_(ctx), saved_(ctx->print.drawHandle) {
    ctx->print.drawHandle = ctx->print.previewDrawable;
  }
  ~Handle() { ctx_->print.drawHandle = saved_; }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;

 private:
  SSContext* ctx_;
  void* saved_;
};

// A key that translates to a macro starts it as a new task; otherwise the bell rings if the
// translation asks for it. macroWinId is set before the task is created, so that the macro finds
// the preview as its window.
void Key(SSContext* ctx, const XKeyEvent& key) {
  SSPrintState& p = ctx->print;
  WqKeyTranslation t{};
  ProcessKeyEvent(MoxFindMenuBar(static_cast<int16_t>(p.previewWindow)), &key, &t);
  if (t.translated && t.macro[0]) {
    ctx->macro.macroWinId = p.previewWindow;
    WqSetMeAsActiveTask();
    MoxbNewTask(t.macro, "");
    return;
  }
  if (t.bell) RingTheBell();
}

void Exposed(SSContext* ctx) {
  SSPrintState& p = ctx->print;
  const SSRect saved = p.previewAppClip;
  // At true size the clip is widened for the repaint and put back afterwards, so the scrolled
  // view's own clip survives an expose.
  if (p.previewTrueSize) p.previewAppClip = SSRect{0, 0, 16000, 16000};
  // The order matters: the work area is cleared first, the page box on top of it, and the page is
  // drawn last, or a clear would wipe out what was painted.
  clearPreviewBlock(ctx, 0, 0, p.previewWorkWidth, p.previewWorkHeight, 1, 1);
  clearPreviewBlock(ctx, p.previewOriginX, p.previewOriginY, p.previewBoxWidth, p.previewBoxHeight,
                    1, 0);
  PreviewPage(ctx);
  if (p.previewTrueSize) p.previewAppClip = saved;
}

// reasons[1] is the vertical bar and reasons[0] the horizontal one; both are handled in one call,
// vertical first, and 0 means that bar did not move. Away from true size the small steps do
// nothing, and the vertical page steps 3 and 4 turn to the next and previous page instead of
// scrolling.
void Scrollbars(SSContext* ctx, const int32_t* reasons) {
  const SSPrintState& p = ctx->print;
  const bool trueSize = p.previewTrueSize != 0;
  switch (reasons[1]) {
    case 0:
      break;
    case 1:
      if (trueSize) SSPreviewScroll(ctx, 51);
      break;
    case 2:
      if (trueSize) SSPreviewScroll(ctx, 50);
      break;
    case 3:
      trueSize ? SSPreviewScroll(ctx, 37) : SSPreviewNextPage(ctx);
      break;
    case 4:
      trueSize ? SSPreviewScroll(ctx, 36) : SSPreviewPrevPage(ctx);
      break;
    case 5:
      SSPreviewGetPage(ctx, 0);
      break;
    default:
      // An unknown reason is traced and changes nothing.
      if (WQTrace) WQTracer("%s\n", "SSVScrollValueChanged: Unknown callback reason");
      break;
  }
  switch (reasons[0]) {
    case 1:
      if (trueSize) SSPreviewScroll(ctx, 53);
      break;
    case 2:
      if (trueSize) SSPreviewScroll(ctx, 52);
      break;
    case 3:
      if (trueSize) SSPreviewScroll(ctx, 38);
      break;
    case 4:
      if (trueSize) SSPreviewScroll(ctx, 39);
      break;
    case 5:
      SSPreviewGetPage(ctx, 1);
      break;
    case 0:
      break;
    default:
      if (WQTrace) WQTracer("%s\n", "SSHScrollValueChanged: Unknown callback reason");
      break;
  }
}

}  // namespace

// Answers 1 only for a key press in the preview's own window. The type is tested before xkey is
// read, because that member of the event union is valid only for key events.
int CheckForPreviewWindow(SSContext* ctx, const void* xEvent) {
  const auto* e = static_cast<const XEvent*>(xEvent);
  const SSPrintState& p = ctx->print;
  if (!e || e->type != KeyPress || p.previewWindow <= 0) return 0;
  return WqATMWinFromXWin(e->xkey.window) == p.previewWindow ? 1 : 0;
}

// The type behind event depends on kind: a pair of scroll reasons for 3, an XEvent for 2. Other
// kinds are ignored.
void HandlePrintPreviewEvent(SSContext* ctx, const void* event, int kind) {
  SSPrintState& p = ctx->print;
  if (!event || !p.previewActive) return;
  const Handle handle(ctx);
  if (kind == 3) {
    Scrollbars(ctx, static_cast<const int32_t*>(event));
    return;
  }
  if (kind != 2) return;
  const auto& e = *static_cast<const XEvent*>(event);
  const bool dragging = (p.previewDragState & previewdrag::kDragging) != 0;
  switch (e.type) {
    case KeyPress:
      Key(ctx, e.xkey);
      return;
    case ButtonPress:
      // A second button pressed during a drag is ignored, so it cannot change what is being
      // dragged.
      if (!p.previewMarginsShown || dragging) return;
      if (const int k = SSPreviewWhatDragged(ctx, e.xbutton.x, e.xbutton.y); k != -1) {
        p.previewDragState |= previewdrag::kDragging;
        SSPreviewUpdateDragging(ctx, k, e.xbutton.x, e.xbutton.y);
      }
      return;
    case ButtonRelease:
      if (!p.previewMarginsShown || !dragging) return;
      // The update must run before the reset below, because it reads from the drag bits which
      // margin or column to change.
      SSPreviewUpdate(ctx);
      p.previewDragState &= ~previewdrag::kDragging;
      SSPreviewResetRowColMargin(ctx);
      return;
    case MotionNotify:
      if (!p.previewMarginsShown) return;
      if (dragging)
        SSPreviewUpdateDragging(ctx, SSPreviewFindWhatIsDragged(ctx), e.xmotion.x, e.xmotion.y);
      else
        SSPreviewChangePointer(ctx, e.xmotion.x, e.xmotion.y);
      return;
    case Expose:
      if (e.xexpose.count == 0) Exposed(ctx);
      return;
    default:
      return;
  }
}

// Finds the line under the pointer, records its kind in previewDragState and draws the first drag
// line; -1 leaves the state as it was. Margins are tested before columns, so a margin wins where
// the two coincide. A column hit also leaves its index in previewColDragIndex for the later steps
// of the drag.
int SSPreviewWhatDragged(SSContext* ctx, int32_t x, int32_t y) {
  SSPrintState& p = ctx->print;
  const Box b = BoxOf(ctx);
  int kind = -1, index = 0;
  if (On(x, b.l)) {
    p.previewDragState |= previewdrag::kLeft, kind = 1;
  } else if (On(x, b.r)) {
    p.previewDragState |= previewdrag::kRight, kind = 2;
  } else if (On(y, b.t)) {
    p.previewDragState |= previewdrag::kTop, kind = 3;
  } else if (On(y, b.b)) {
    p.previewDragState |= previewdrag::kBottom, kind = 4;
  } else if (IsAnyColDragged(ctx, x, y, &index)) {
    p.previewDragState |= previewdrag::kColumn, kind = 6;
  }
  if (kind == -1) return -1;
  const auto s = [](int32_t v) { return static_cast<short>(v); };
  // Top and bottom margins drag a horizontal line across the page box, the other kinds a vertical
  // one from its top to its bottom.
  if (kind == 3 || kind == 4) {
    gDragLine[0] = {s(b.left), s(y)};
    gDragLine[1] = {s(b.right), s(y)};
  } else {
    gDragLine[0] = {s(x), s(b.top)};
    gDragLine[1] = {s(x), s(b.bottom)};
  }
  DrawDragLine(ctx);
  return kind;
}

// Gives the same kind numbers as SSPreviewWhatDragged, read back from the state bits, with 5 for a
// row and 0 when no bit is set.
int SSPreviewFindWhatIsDragged(const SSContext* ctx) {
  const uint32_t s = ctx->print.previewDragState;
  if (s & previewdrag::kRow) return 5;
  if (s & previewdrag::kColumn) return 6;
  if (s & previewdrag::kLeft) return 1;
  if (s & previewdrag::kRight) return 2;
  if (s & previewdrag::kTop) return 3;
  if (s & previewdrag::kBottom) return 4;
  return 0;
}

void SSPreviewUpdateDragging(SSContext* ctx, int kind, int32_t x, int32_t y) {
  const Box b = BoxOf(ctx);
  bool follows = false;
  // A margin must stay inside the page box and more than 100 pixels from the opposite margin. With
  // the box starting at 40 and the right margin at 500, the left line follows x from 41 to 399.
  // Outside the limits it stays at the last accepted place, which is also what the release uses.
  switch (kind) {
    case 1:
      follows = b.left < x && x < b.r - 100;
      break;
    case 2:
      follows = b.l + 100 < x && x < b.right;
      break;
    case 3:
      follows = b.top < y && y < b.b - 100;
      break;
    case 4:
      follows = b.t + 100 < y && y < b.bottom;
      break;
    case 6:
      follows = AllowColDragging(ctx, x, b.l, b.r) != 0;
      break;
    default:
      break;
  }
  if (!follows) return;
  // The line is drawn at its old place and then at the new one, so this first call must come
  // before gDragLine changes.
  DrawDragLine(ctx);
  if (kind == 3 || kind == 4)
    gDragLine[0].y = gDragLine[1].y = static_cast<short>(y);
  else
    gDragLine[0].x = gDragLine[1].x = static_cast<short>(x);
  DrawDragLine(ctx);
}

void SSPreviewUpdate(SSContext* ctx) {
  SSPrintState& p = ctx->print;
  SSPageSetup& s = ctx->docGlobals->pageSetup;
  const Box b = BoxOf(ctx);
  // At least 1: a paper large enough for a scale of 0 divides by nothing.
  const int32_t scale = p.previewScale > 0 ? p.previewScale : 1;
  switch (SSPreviewFindWhatIsDragged(ctx)) {
    case 1:
      // The preview is scaled by a percentage, so the distance is scaled back to paper size: 400
      // mils in the preview at a scale of 50 make a margin of 800. Multiplying before dividing
      // keeps the precision of the integer division.
      s.leftMargin = SSxpixtomil(ctx, gDragLine[0].x - b.left) * 100 / scale;
      break;
    case 2:
      s.rightMargin = SSxpixtomil(ctx, b.right - gDragLine[0].x) * 100 / scale;
      break;
    case 3:
      s.topMargin = SSypixtomil(ctx, gDragLine[0].y - b.top) * 100 / scale;
      break;
    case 4:
      s.bottomMargin = SSypixtomil(ctx, b.bottom - gDragLine[0].y) * 100 / scale;
      break;
    case 6:
      SSPreviewColDisplayUpdate(ctx, FindWidForColDragged(ctx));
      break;
    default:
      return;
  }
  SSPreviewReformat(ctx, p.previewPage, 1);
}

// Clears only the bits that name the dragged thing; kDragging is left to the caller.
void SSPreviewResetRowColMargin(SSContext* ctx) {
  ctx->print.previewDragState &= ~(previewdrag::kRow | previewdrag::kColumn | previewdrag::kLeft |
                                   previewdrag::kRight | previewdrag::kTop | previewdrag::kBottom);
}

// Columns can be dragged only while the page setup prints grid lines. The first line within reach
// wins, and its index is stored in the print state even when the call only chooses a pointer
// shape.
int IsAnyColDragged(SSContext* ctx, int32_t x, int32_t, int* index) {
  const SSPrintState& p = ctx->print;
  if (!(ctx->docGlobals->pageSetup.gridFlags & kPrintGridLines)) return 0;
  for (int32_t i = 0; p.previewColumnLines && i < p.previewColumnLineCount; ++i)
    if (On(x, p.previewColumnLines[i].position)) {
      ctx->print.previewColDragIndex = static_cast<int16_t>(i);
      if (index) *index = i;
      return 1;
    }
  return 0;
}

int AllowColDragging(SSContext* ctx, int32_t x, int32_t left, int32_t right) {
  const SSPrintState& p = ctx->print;
  // The narrowest column allowed is one digit plus the padding. If that is 12 pixels and the line
  // before stands at 200, x may be 212 but not 211.
  const int32_t m = SSxmiltopix(ctx, p.digitWidth) + SSxmiltopix(ctx, p.columnPad);
  if (x >= right || x <= left + m) return 0;
  const int i = p.previewColDragIndex;
  if (i <= 0 || !p.previewColumnLines) return 1;
  return x >= p.previewColumnLines[i - 1].position + m ? 1 : 0;
}

// The width in pixels from the line before, or from the left margin for the first column, to the
// drag line, less the padding.
int32_t FindWidForColDragged(SSContext* ctx) {
  const SSPrintState& p = ctx->print;
  const int i = p.previewColDragIndex;
  const int32_t before =
      i > 0 && p.previewColumnLines ? p.previewColumnLines[i - 1].position : BoxOf(ctx).l;
  return gDragLine[0].x - before - SSxmiltopix(ctx, p.columnPad);
}

void SSPreviewColDisplayUpdate(SSContext* ctx, int32_t width) {
  SSPrintState& p = ctx->print;
  if (!p.previewColumnLines || p.previewColDragIndex >= p.previewColumnLineCount) return;
  // The digit has to be in the unit width is divided in: mils at true size, pixels otherwise. In a
  // small preview it can round to 0 pixels, and the column is then left unchanged.
  const int32_t digit = p.previewTrueSize ? p.digitWidth : SSxmiltopix(ctx, p.digitWidth);
  if (digit <= 0) return;
  // For example, 90 pixels at 6 pixels a digit are 15 characters, which a scale of 50 turns into
  // 30.
  const int32_t characters = (p.previewTrueSize ? SSxpixtomil(ctx, width) : width) / digit;
  const int32_t scale = p.previewScale > 0 ? p.previewScale : 1;
  // A column's widths are 1-254 characters (255 stands for the default).
  const int32_t chars =
      std::clamp(static_cast<int32_t>(characters * 100.0 / scale), 1, kMaxColWidth);
  const int sheet = p.previewRequest ? p.previewRequest->views[p.previewView].sheet : 0;
  SetColWidth(ctx, p.previewColumnLines[p.previewColDragIndex].number, chars, sheet);
}

void SSPreviewChangePointer(SSContext* ctx, int32_t x, int32_t y) {
  SSPrintState& p = ctx->print;
  const Box b = BoxOf(ctx);
  int index = 0;
  int shape = kPointerCross;
  // The same tests in the same spirit as a press, so the shape shows what a button press here
  // would drag.
  if (On(x, b.l) || On(x, b.r))
    shape = kPointerLeftRight;
  else if (On(y, b.t) || On(y, b.b))
    shape = kPointerUpDown;
  else if (IsAnyColDragged(ctx, x, y, &index))
    shape = kPointerLeftRight;
  const int32_t saved = p.previewDrawing;
  // previewDrawing is 1 only while the pointer is changed, and its former value is put back
  // whatever it was.
  p.previewDrawing = 1;
  SSChangePointer(ctx, shape);
  p.previewDrawing = saved;
}

}  // namespace gridwork
