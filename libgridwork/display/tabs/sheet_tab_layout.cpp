// Laying out and painting the tab strip (sheet_tabs.h): the display pass
// rebuilds every tab and button of an out-of-date strip from the view-name
// list; an exposure repaints the band and the children it touches; a push
// only changes pressed states.
#include <X11/Xlib.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "display/tabs/sheet_tabs.h"
#include "formula/compiler/ref_text.h"
#include "host/host_text.h"
#include "host/memory.h"
#include "host/x11.h"
#include "model/ss_context.h"
#include "model/task_text.h"
#include "model/units.h"
#include "model/view_record.h"
#include "model/window_record.h"

namespace gridwork {

namespace {

constexpr int32_t kTop = 4;         // tabs and buttons stand at y 4
// The band is kPlatesHeight - kBandTop = 12 pixels high.
constexpr int32_t kBandTop = 24;    // the shadowed band fills the rest
constexpr int32_t kTabsLeft = 85;   // where the tab run starts
// The leftmost button on the right stands at width - 64, so 68 leaves 4 pixels between it and the
// limit of the tabs.
constexpr int32_t kRightRoom = 68;  // kept free right of the tabs
constexpr int32_t kTabHeight = 22;
constexpr int32_t kButtonWidth = 20;

// The callback record the host copies when it makes a widget.
WqCallbackRec tabCallback;
WqCallbackRec buttonCallback;

// Draws nothing while the strip has no window; HandlePlatesExpose makes the window and then calls
// this again.
void DrawBand(WqWidget strip) {
  if (strip->window)
    WqDrawShadow(strip->window, SunGC, ShadowGC, 2, 0, kBandTop, strip->width,
                 kPlatesHeight - kBandTop, 0);
}

std::string CurrentViewText(SSContext* ctx) {
  const auto* view =
      static_cast<const SSView*>(ObjPtr(ctx, static_cast<uint32_t>(ctx->curWin->view)));
  return view ? xgetviewstr(ctx, view, false, false) : std::string();
}

// The first index of the page that ends at `last`, as many tabs as fit
// between the left buttons and the right limit.
int32_t FillBackwards(const SSContext* ctx, int32_t last, int32_t right) {
  // s is the left edge of the tabs taken so far. With right 400 and texts 40 wide, each tab needs
  // 64 and takes 66, so s goes 334, 268, 202, 136; a fifth would start at 72, left of 85, and the
  // page holds four tabs. If not even the last tab fits, the result is last + 1. A negative last
  // skips the loop, so an absent name list is not read.
  int32_t s = right, first = last + 1;
  for (int32_t i = last, taken = 0; i >= 0 && taken < kMaxPlateTabs + 1; --i, ++taken) {
    const int32_t t = SmallBasicStrlen(ctx->viewNames[i].text);
    if (s - (t + 24) < kTabsLeft) break;
    s -= t + 26;
    first = i;
  }
  return first;
}

// Destroys the widgets and texts but keeps the array itself, which SSDrawPlatesButtons replaces
// afterwards. The whole capacity is walked, not just tabCount; the array is allocated zeroed, so
// unused slots hold null.
void TossAll(SSContext* ctx, SSPlatesData* data) {
  for (WqWidget* b : {&data->previous, &data->first, &data->next, &data->last, &data->newSheet})
    tossWidget(b);
  for (int32_t i = 0; data->tabs && i < kMaxPlateTabs; ++i) {
    tossWidget(&data->tabs[i].widget);
    TaskFree(OwnerTask(ctx), data->tabs[i].text);
    data->tabs[i].text = nullptr;
  }
  data->tabCount = 0;
}

}  // namespace

WqWidget SSCreatePlatesTabs(WqWidget strip, int32_t, int32_t pressed, int32_t, const char* text,
                            int32_t x, int32_t width, WqCallbackFunc callback, TaskId task) {
  // The record is static and refilled for each tab, so its address is valid only for the creation
  // call that follows; a widget must not rely on it later.
  tabCallback = WqCallbackRec{callback, task};
  MoxData font = ssMakePlatesButtonFontName("Helvetica", 12, 1, 0);
  const WqArg args[] = {
      {WQN_BORDER_WIDTH, 0},
      {WQN_HIGHLIGHT_THICKNESS, 0},
      {WQN_SET, pressed},
      {WQN_ALIGNMENT, 2},
      {WQN_X, x},
      {WQN_Y, kTop},
      {WQN_WIDTH, width},
      {WQN_HEIGHT, kTabHeight},
      {WQN_ACTIVATE_CALLBACK, reinterpret_cast<intptr_t>(&tabCallback)},
      {WQN_SHADOW_THICKNESS, 1},
      {WQN_RECOMPUTE_SIZE, 1},
      {WQN_FILL_ON_ARM, 1},
      {WQN_FONT_LIST, static_cast<intptr_t>(font)},
  };
  WqWidget tab = WQmCreatePushButtonGadget(strip, text, args, sizeof args / sizeof args[0]);
  if (tab) PaintWidget(tab);
  WqFreeData(font);
  return tab;
}

WqWidget SSCreatePlatesButton(WqWidget strip, int32_t insensitive, int32_t unused,
                              const char* image, int32_t x, int32_t y, WqCallbackFunc callback,
                              TaskId task, int32_t picture) {
  // Must be filled before the argument list below passes its address to the host.
  buttonCallback = WqCallbackRec{callback, task};
  MoxData font = picture ? 0 : ssMakePlatesButtonFontName("Helvetica", 12, 1, 0);
  WqArg args[] = {
      {WQN_BORDER_WIDTH, 0},
      {WQN_HIGHLIGHT_THICKNESS, unused},
      {WQN_X, x},
      {WQN_Y, y},
      {WQN_ACTIVATE_CALLBACK, reinterpret_cast<intptr_t>(&buttonCallback)},
      {WQN_WIDTH, kButtonWidth},
      {WQN_FILL_ON_ARM, 1},
      {WQN_RECOMPUTE_SIZE, 1},
      {WQN_LABEL_PIXMAP, picture},
      {WQN_FONT_LIST, static_cast<intptr_t>(font)},
  };
  // A picture button has no font, so the count drops the last argument: 9 of the 10 are passed.
  // WQN_FONT_LIST therefore has to stay the last entry.
  const int32_t count = sizeof args / sizeof args[0] - (picture ? 1 : 0);
  WqWidget button = WQmCreatePushButtonGadget(strip, image, args, count);
  if (button) {
    // Set before painting, so that the first drawing already shows the button's state.
    if (insensitive) WqXtSetSensitive(button, 0);
    PaintWidget(button);
  }
  if (font) WqFreeData(font);
  return button;
}

// Rebuilds in a fixed order: old widgets go, the page of tabs is chosen and made, and the paging
// buttons come last because their sensitivity depends on the final firstTab and lastTab. Without
// data or a strip it returns early and leaves the mark standing.
void SSDrawPlatesButtons(SSContext* ctx) {
  SSWindowRec* w = ctx->curWin;
  auto* data = w ? static_cast<SSPlatesData*>(w->tabStripData) : nullptr;
  auto* strip = w ? static_cast<WqWidget>(w->tabStripWidget) : nullptr;
  if (!data || !strip || !data->outOfDate) return;
  data->outOfDate = 0;
  TossAll(ctx, data);
  DrawBand(strip);

  const int32_t width = SSxmiltopix(ctx, w->desc.width);
  const TaskId task = THIMpid;
  data->newSheet =
      SSCreatePlatesButton(strip, 0, 0, "ssflnew", width - 22, kTop, &cbackNew, task, 1);
  data->stripWidth = width;
  const int32_t right = width - kRightRoom;

  // TossAll has already freed the texts that the old array pointed to; freeing the array first
  // would lose them. If the new allocation fails, the null array stops the loop below and the
  // strip gets no tabs.
  TaskFree(OwnerTask(ctx), data->tabs);
  data->tabs =
      static_cast<SSPlateTab*>(TaskCalloc(OwnerTask(ctx), kMaxPlateTabs, sizeof(SSPlateTab)));
  const int32_t n = ctx->viewNames ? ctx->viewNameCount : 0;
  // Sheets may have gone since the last layout, so both ends are pulled back into the list. With
  // no entries both become at most -1.
  w->firstTab = std::min(w->firstTab, n - 1);
  w->lastTab = std::min(w->lastTab, n - 1);
  // A firstTab of -1 asks for the page that ends at lastTab, so the first index is worked out
  // backwards from there.
  if (w->firstTab == -1) w->firstTab = FillBackwards(ctx, w->lastTab, right);

  const std::string current = CurrentViewText(ctx);
  int32_t count = 0;
  for (int32_t i = std::max(w->firstTab, 0), x = kTabsLeft;
       data->tabs && i < n && count < kMaxPlateTabs; ++i) {
    const char* text = ctx->viewNames[i].text;
    const int32_t t = SmallBasicStrlen(text);
    // Room is tested before the widget is made. With right 400 and x 341, a text 40 wide would
    // reach 405, so the page ends before it.
    if (x + t + 24 > right) break;
    WqWidget tab = SSCreatePlatesTabs(strip, 0, current == text ? 1 : 0, 0, text, x + 7, t + 10,
                                      &PPushed, task);
    if (!tab) break;
    data->tabs[count] = SSPlateTab{TaskText(ctx, text), tab};
    ++count;
    // Advances by the width the widget really has, since it may recompute its size. If it keeps
    // the requested t + 10, the step is t + 24, the same amount the test above reserved.
    x += tab->width + 14;
  }
  data->tabCount = count;
  // With firstTab 3 and four tabs made, lastTab is 6. An empty list gives firstTab 0 and lastTab
  // -1, which equals n - 1, so the paging buttons on both sides come out insensitive.
  w->lastTab = w->firstTab + count - 1;

  const int32_t leftOff = w->firstTab == 0 ? 1 : 0;
  const int32_t rightOff = w->lastTab == n - 1 ? 1 : 0;
  data->first =
      SSCreatePlatesButton(strip, leftOff, 0, "sspglft", 10, kTop, &cbackAllLeft, task, 1);
  data->previous = SSCreatePlatesButton(strip, leftOff, 0, "ssprev", 30, kTop, &cbackLeft, task, 1);
  data->last = SSCreatePlatesButton(strip, rightOff, 0, "sspgrgt", width - 44, kTop, &cbackAllRight,
                                    task, 1);
  data->next =
      SSCreatePlatesButton(strip, rightOff, 0, "ssnext", width - 64, kTop, &cbackRight, task, 1);
}

// Repaints from back to front: background, band, then the children on top. Changing that order
// would let the fill wipe out what was just drawn.
void HandlePlatesExpose(SSContext* ctx, const void* xEvent, int window) {
  if (window < 0 || window >= ctx->winCount || !Dpy) return;
  auto* strip = static_cast<WqWidget>(ctx->windows[window].tabStripWidget);
  if (!strip) return;
  // The strip's window is made here on the first exposure, as it needs the parent's window; while
  // the parent has none, the exposure is dropped.
  if (!strip->window) {
    if (!strip->parent || !strip->parent->window) return;
    strip->window = WqCrtWindow(Dpy, strip->parent->window, strip->x, strip->y,
                                static_cast<unsigned>(strip->width),
                                static_cast<unsigned>(strip->height), 0, 0, 1, nullptr, 0, nullptr);
    if (!strip->window) return;
    XSelectInput(Dpy, strip->window,
                 KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask |
                     ButtonMotionMask | ExposureMask | StructureNotifyMask | ResizeRedirectMask |
                     SubstructureNotifyMask | FocusChangeMask);
    WqMapWindow(Dpy, strip->window);
    strip->flags |= WQ_WIDGET_HAS_WINDOW;
  }
  const auto* ev = static_cast<const XEvent*>(xEvent);
  // Only the exposed rectangle is cleared, so children outside it keep their pixels and need no
  // repaint.
  XFillRectangle(Dpy, strip->window, BackGC, ev->xexpose.x, ev->xexpose.y,
                 static_cast<unsigned>(ev->xexpose.width),
                 static_cast<unsigned>(ev->xexpose.height));
  DrawBand(strip);
  for (int32_t i = 0;; ++i) {
    WqWidget child = WqWidgetChild(strip, i);
    if (!child) break;
    // A child is called only if it has an expose function, is flagged for it and overlaps the
    // exposed area.
    if (child->expose && (child->flags & WQ_WIDGET_HAS_EXPOSE) && WidgetExposed(child, ev))
      child->expose(child, const_cast<XEvent*>(ev), 1, 1);
  }
}

// Works on the existing widgets without a new layout. The text is matched against the copy stored
// with each tab, so a text that is not on the shown page raises all of its tabs.
void ssPushPopTabs(SSContext* ctx, const char* text) {
  SSWindowRec* w = ctx->curWin;
  auto* data = w ? static_cast<SSPlatesData*>(w->tabStripData) : nullptr;
  if (!data || !data->tabs || !text) return;
  for (int32_t i = 0; i < data->tabCount; ++i) {
    SSPlateTab& tab = data->tabs[i];
    if (!tab.widget || !tab.text) continue;
    intptr_t pressed = 0;
    const WqArg get[] = {{WQN_SET, reinterpret_cast<intptr_t>(&pressed)}};
    WqXtGetValues(tab.widget, get, 1);
    const intptr_t wanted = std::strcmp(tab.text, text) == 0 ? 1 : 0;
    // Tabs already in the wanted state are skipped; moving from one tab to another repaints just
    // those two.
    if (pressed == wanted) continue;
    const WqArg set[] = {{WQN_SET, wanted}};
    WqXtSetValues(tab.widget, set, 1);
    PaintWidget(tab.widget);
  }
}

}  // namespace gridwork
