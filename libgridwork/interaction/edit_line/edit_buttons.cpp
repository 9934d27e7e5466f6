// The edit line's buttons and address box (edit_buttons.h).
#include "interaction/edit_line/edit_buttons.h"

#include <cstring>

#include "display/paint/drawing_contexts.h"
#include "display/paint/text_extent.h"
#include "host/prefs.h"
#include "host/widgets.h"
#include "host/x11.h"
#include "interaction/edit_line/edit_session.h"
#include "interaction/edit_line/edit_x.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "runtime/x_text.h"

namespace gridwork {
namespace {

// One character per button, indexed like ButtonColor, buttonX and buttonWidth; it is drawn in the
// symbol font, so the digit is a glyph code and not a label.
constexpr const char* kEditSymbols[2] = {"5", "4"};
// Pixel values shared by all windows of the process; they stay 0 until SSInitButtonColors has run.
unsigned long ButtonColor[2] = {0, 0};
bool initButtonColors = false;

SSEditLineRec* Line(SSContext* ctx) {
  SSWindowRec* w = ctx->curWin;
  return w ? EditLineOf(w) : nullptr;
}

// The host draws the button; its symbol is drawn here in the symbol font,
// since the host's buttons letter their labels in its own font.
void DrawButton(SSContext* ctx, SSEditLineRec* r, int b, int pressed) {
  // The current window is used without a test, so callers come here only after Line has returned a
  // record.
  const Window window = ctx->curWin->xWindow;
  SSDrawWorkAreaButton(ctx, window, r->fontSize, ButtonColor[b], r->buttonX[b], 0,
                       r->buttonWidth[b], r->buttonHeight, nullptr, pressed, 1, "",
                       TestFlag(ctx, ctxflag::k3dMode) ? 0 : 1, 1, nullptr);
  XFontStruct* f = SymbolFont(r);
  // Without a symbol font or a gc the button face drawn above stays, just without its symbol.
  if (!f || !r->gc || !Dpy || !window) return;
  wqSetFont(Dpy, r->gc, f);
  XSetForeground(Dpy, r->gc, ButtonColor[b]);
  // Centres the glyph: a button at 100 that is 20 wide with a glyph 8 wide puts it at 100 + (20 -
  // 8) / 2 = 106.
  const int x = r->buttonX[b] + (r->buttonWidth[b] - XTextWidth(f, kEditSymbols[b], 1)) / 2;
  // This is the baseline. With height 20, ascent 10 and descent 2 it is 14, so the glyph spans 4
  // to 16 and leaves 4 pixels on both sides.
  const int y = (r->buttonHeight + f->ascent - f->descent) / 2;
  wqDrawString(Dpy, window, r->gc, f, x, y, kEditSymbols[b], 1);
  // The editor's text and cursor are drawn with the same gc, so its foreground and font are put
  // back; otherwise the next text would appear in the button's colour and symbol font.
  XSetForeground(Dpy, r->gc, SSFgPixel);
  if (XFontStruct* edit = EditFont(r)) wqSetFont(Dpy, r->gc, edit);
}

// The right edge is excluded, so where two buttons touch, a point on the shared edge belongs to
// the second one only.
bool OnButton(const SSEditLineRec* r, int b, int x, int y) {
  return y >= 0 && y <= r->buttonHeight && x >= r->buttonX[b] &&
         x < r->buttonX[b] + r->buttonWidth[b];
}

}  // namespace

void SSInitButtonColors(SSContext*) {
  if (initButtonColors) return;
  initButtonColors = true;
  // A preference that is set, not empty and not "0" gives both buttons one colour; otherwise each
  // gets its own.
  const char* mono = GetProfileByCode(5230);
  if (mono && *mono && std::strcmp(mono, "0") != 0) {
    ButtonColor[0] = ButtonColor[1] = WqGetRealPixel(0, 0, 0, 0, 0, 65535, nullptr);
  } else {
    ButtonColor[0] = WqGetRealPixel(2, 0, 255, 207, 0, 255, nullptr);
    ButtonColor[1] = WqGetRealPixel(2, 255, 31, 207, 0, 255, nullptr);
  }
}

int SSDrawButtons(SSContext* ctx) {
  SSEditLineRec* r = Line(ctx);
  if (!r || !EditEnabled(r)) return 0;
  // The colours must be filled before DrawButton reads them; later calls return at once.
  SSInitButtonColors(ctx);
  for (int b = 0; b < 2; ++b) DrawButton(ctx, r, b, 0);
  return 0;
}

int EditButtonArea(SSContext* ctx, int x, int y) {
  SSEditLineRec* r = Line(ctx);
  if (!r || !EditEnabled(r)) return 0;
  // The index is raised by one so that 0 can mean no button. Callers subtract one again, which
  // turns a miss into -1.
  for (int b = 0; b < 2; ++b)
    if (OnButton(r, b, x, y)) return b + 1;
  return 0;
}

int HandleEditButtonEvent(SSContext* ctx, const void* xEvent) {
  SSEditLineRec* r = Line(ctx);
  if (!r || !EditEnabled(r) || !xEvent) return 0;
  const auto* ev = static_cast<const XEvent*>(xEvent);
  switch (ev->type) {
    case ButtonPress: {
      const int b = EditButtonArea(ctx, ev->xbutton.x, ev->xbutton.y) - 1;
      if (b < 0) return 0;
      // A press only shows the button down and records it; the action waits for the release.
      DrawButton(ctx, r, b, 1);
      r->buttonPressed[b] = 1;
      r->buttonDown = 1;
      r->lastPressTime = static_cast<uint32_t>(ev->xbutton.time);
      return 1;
    }
    case ButtonRelease: {
      // The button under the pointer at the release decides the action, not the one that was
      // pressed. A release off both buttons returns 0 with the pressed state untouched, and
      // ssEditStripXEvent handles that case before it calls here.
      const int b = EditButtonArea(ctx, ev->xbutton.x, ev->xbutton.y) - 1;
      if (b < 0) return 0;
      DrawButton(ctx, r, b, 0);
      // The press state is cleared before the edit is ended, so neither call below runs with a
      // button still marked as down.
      r->buttonPressed[0] = r->buttonPressed[1] = 0;
      r->buttonTracking = 0;
      r->buttonDown = 0;
      if (b == 0)
        EditOff(ctx);
      else
        AutoClose(ctx, r);
      return 1;
    }
    case MotionNotify:
      if (!r->buttonDown) return 0;
      // While the mouse button is held, the pressed look follows the pointer from one button to
      // the other. Comparing with the recorded state redraws a button only when the pointer enters
      // or leaves it.
      for (int b = 0; b < 2; ++b) {
        const int on = OnButton(r, b, ev->xmotion.x, ev->xmotion.y) ? 1 : 0;
        if (on != r->buttonPressed[b]) {
          DrawButton(ctx, r, b, on);
          r->buttonPressed[b] = on;
        }
      }
      return 1;
    case Expose:
      for (int b = 0; b < 2; ++b) DrawButton(ctx, r, b, r->buttonPressed[b] == 1);
      return 1;
    default:
      return 0;
  }
}

int HandleButtonObjEvent(SSContext* ctx, const void* xEvent) {
  return HandleEditButtonEvent(ctx, xEvent);
}

int ClearEditAddrArea(SSContext* ctx) {
  SSEditLineRec* r = Line(ctx);
  if (!r || !EditEnabled(r)) return 0;
  // The separator that display_cellstr draws at addrWidth - 1 lies to the right of this block and
  // survives the clearing.
  clear_block(ctx, 0, 0, r->addrWidth - 2, r->addrHeight - 1);
  return 0;
}

int ClearEditButtonArea(SSContext* ctx) {
  SSEditLineRec* r = Line(ctx);
  if (!r || !EditEnabled(r)) return 0;
  // One block covers both buttons, which relies on the second starting where the first ends.
  clear_block(ctx, r->buttonX[0], 0, r->buttonWidth[0] + r->buttonWidth[1], r->buttonHeight);
  return 0;
}

void display_cellstr(SSContext* ctx, SSEditLineRec* r, const char* text) {
  SSWindowRec* w = ctx->curWin;
  if (!w || !r || !EditEnabled(r) || !Dpy || !w->xWindow) return;
  clear_block(ctx, 0, 0, r->addrWidth - 1, r->addrHeight);
  XFontStruct* f = AddrFont(r);
  GC gc = static_cast<GC>(ctx->screen.dspGC);
  if (f && gc) {
    SSSetGCFont(ctx, f, gc);
    const int n = static_cast<int>(std::strlen(text));
    // An 80-pixel box and a 30-pixel text start at 25. A text wider than the box gives a negative
    // x and runs over both sides.
    const int x = (r->addrWidth - SSTxExtent(ctx, f, text, n)) / 2;
    const int y = r->addrHeight / 2 + f->ascent / 2;
    wqDrawString(Dpy, w->xWindow, gc, f, x, y, text, n);
  }
  // The separator uses the editor's gc and stands outside the font test, so it is drawn even when
  // the text can't be.
  if (r->gc)
    XDrawLine(Dpy, w->xWindow, r->gc, r->addrWidth - 1, 0, r->addrWidth - 1, w->colHdrTop - 1);
}

void display_rowcol_str(SSContext* ctx, const char* text) {
  SSWindowRec* w = ctx->curWin;
  SSEditLineRec* r = Line(ctx);
  if (!r || !Dpy || !w->xWindow) return;
  XFontStruct* f = AddrFont(r);
  GC gc = static_cast<GC>(ctx->screen.dspGC);
  // This test comes before the clearing, so without a font or gc the box keeps what it showed.
  if (!f || !gc) return;
  SSSetGCFont(ctx, f, gc);
  ClearEditAddrArea(ctx);
  // Unlike the cell address, a size starts at the fixed addrTextX, so the text does not shift
  // sideways as its digits change during a drag.
  wqDrawString(Dpy, w->xWindow, gc, f, r->addrTextX, r->addrHeight / 2 + f->ascent / 2 - 1, text,
               static_cast<int>(std::strlen(text)));
}

}  // namespace gridwork
