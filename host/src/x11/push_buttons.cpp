// Push buttons: host-drawn child windows with a label (their name) in the
// font their font resource describes, or a small picture named by the name.
// Resources follow widget_resources.def; a button at least as wide as its
// label when it recomputes its size. A release over an armed, sensitive
// button runs its activate callback in the owning task: the callback travels
// as a host message, so it runs inside the task's next message wait.
#include <X11/Xlib.h>

#include <cstring>
#include <string>

#include "../internal/host_messages.h"
#include "host/macro_values.h"
#include "host/tasks.h"
#include "host/widgets.h"
#include "host/x11.h"
#include "x_layer.h"

namespace host::x11 {
namespace {

constexpr int32_t kCallbackMessage = -205;

// Travels as raw bytes. The widget may be gone when the message arrives, so the pointer is not
// followed before RunCallback has checked it.
struct CallbackBody {
  WqWidget widget;
  WqCallbackFunc function;
  TaskId task;
};

// The value is an array of pairs, each an attribute code and its setting: {2, 14} sets size 14.
// Malformed pairs are passed over, and attributes not listed keep their setting.
void ReadFontList(WqWidget w, intptr_t value) {
  const MoxData list = static_cast<MoxData>(value);
  if (!WqIsArray(list)) return;
  for (int32_t i = 0; i < WqArraySize(list); ++i) {
    const MoxData pair = WqArrayElement(list, i);
    if (!WqIsArray(pair) || WqArraySize(pair) < 2) continue;
    switch (WqIntFromArray(pair, 0)) {
      case 1:
        if (const char* face = WqStrPtrFromArray(pair, 1)) w->priv->fontFace = face;
        break;
      case 2:
        w->priv->fontSize = WqIntFromArray(pair, 1);
        break;
      case 3:
        w->priv->fontBold = WqIntFromArray(pair, 1);
        break;
      case 4:
        w->priv->fontItalic = WqIntFromArray(pair, 1);
        break;
      default:
        break;
    }
  }
}

XFontStruct* LabelFont(WqWidget w) {
  return HostFont(w->priv->fontSize > 0 ? w->priv->fontSize : 12, w->priv->fontBold != 0);
}

void RunCallback(const void* body, int32_t length) {
  if (length != static_cast<int32_t>(sizeof(CallbackBody))) return;
  CallbackBody cb;
  std::memcpy(&cb, body, sizeof cb);
  {
    // The lock covers the check alone. The callback runs without it, since functions it may call,
    // such as WqXtSetValues, take the lock themselves.
    Layer& layer = L();
    Guard guard(layer.mu);
    if (!LiveWidgetLocked(cb.widget)) return;  // destroyed since the release
  }
  if (cb.function) cb.function(cb.widget, cb.task);
}

// Constructing this static object registers the handler, so no start-up call is needed.
struct Registration {
  Registration() { host::RegisterHostMessageHandler(kCallbackMessage, &RunCallback); }
} gRegistration;

void PaintButtonLocked(WqWidget w) {
  Display* d = Dpy;
  if (!d || !w->window) return;
  // A button that is set stays drawn pressed after the pointer lets go.
  const bool pressed = w->priv->set != 0 || w->priv->armed;
  XFillRectangle(d, w->window, BackGC, 0, 0, static_cast<unsigned>(w->width),
                 static_cast<unsigned>(w->height));
  WqDrawShadow(w->window, SunGC, ShadowGC, w->priv->shadow > 0 ? w->priv->shadow : 1, 0, 0,
               w->width, w->height, pressed ? 1 : 0);
  const std::string& label = w->priv->name;
  if (w->priv->labelPixmap) {
    // A small mark stands for the picture the name stands for.
    const int s = (w->height < w->width ? w->height : w->width) / 3;
    // The mark is a third of the shorter side, centred: a 60 by 24 button gets an 8-pixel square
    // at (26, 8).
    XFillRectangle(d, w->window, w->flags & WQ_WIDGET_INSENSITIVE ? ShadowGC : Gc1,
                   w->width / 2 - s / 2, w->height / 2 - s / 2, static_cast<unsigned>(s),
                   static_cast<unsigned>(s));
  } else if (XFontStruct* f = LabelFont(w); f && !label.empty()) {
    const int tw = XTextWidth(f, label.c_str(), static_cast<int>(label.size()));
    // Alignment 2 centres the label, and any other value starts it 4 pixels in. A centred label
    // wider than the button gets a negative x and is cut at both ends.
    const int x = w->priv->alignment == 2 ? (w->width - tw) / 2 : 4;
    // Centres the font's height, not the glyphs: height 22, ascent 10 and descent 3 put the
    // baseline at 14.
    const int y = (w->height + f->ascent - f->descent) / 2;
    GC gc = w->flags & WQ_WIDGET_INSENSITIVE ? ShadowGC : Gc1;
    // These graphics contexts are shared with other drawing, such as the popup menu, so the font
    // is set before each label.
    XSetFont(d, gc, f->fid);
    XDrawString(d, w->window, gc, x, y, label.c_str(), static_cast<int>(label.size()));
  }
  XFlush(d);
}

}  // namespace

// Applies the arguments in order, so the last of a repeated code wins, then settles the size and
// moves the window at most once. Unknown codes are ignored. Nothing is repainted here.
void SetResourcesLocked(WqWidget w, const WqArg* args, int32_t count) {
  bool moved = false;
  for (int32_t i = 0; args && i < count; ++i) {
    const intptr_t v = args[i].value;
    switch (args[i].code) {
      case WQN_X:
        w->x = static_cast<int32_t>(v), moved = true;
        break;
      case WQN_Y:
        w->y = static_cast<int32_t>(v), moved = true;
        break;
      case WQN_WIDTH:
        w->width = static_cast<int32_t>(v), moved = true;
        break;
      case WQN_HEIGHT:
        w->height = static_cast<int32_t>(v), moved = true;
        break;
      case WQN_SET:
        w->priv->set = v != 0;
        break;
      case WQN_ACTIVATE_CALLBACK:
        // The record is copied, so the caller's may go afterwards. A null value leaves the present
        // callback in place.
        if (v) w->priv->callback = *reinterpret_cast<const WqCallbackRec*>(v);
        break;
      case WQN_RECOMPUTE_SIZE:
        w->priv->recomputeSize = v != 0;
        break;
      case WQN_LABEL_PIXMAP:
        w->priv->labelPixmap = v != 0;
        break;
      case WQN_SHADOW_THICKNESS:
        w->priv->shadow = static_cast<int32_t>(v);
        break;
      case WQN_ALIGNMENT:
        w->priv->alignment = static_cast<int32_t>(v);
        break;
      case WQN_FONT_LIST:
        ReadFontList(w, v);
        break;
      default:
        break;
    }
  }
  if (w->kind == WQ_WIDGET_PUSH_BUTTON) {
    // Done after the loop, so the font counts wherever it stood among the arguments. The width
    // only grows: a 50-pixel label needs 58, so 40 becomes 58 and 80 stays. A picture button does
    // not draw its label and is left out.
    if (w->priv->recomputeSize && !w->priv->labelPixmap) {
      if (XFontStruct* f = LabelFont(w)) {
        const std::string& label = w->priv->name;
        const int need = XTextWidth(f, label.c_str(), static_cast<int>(label.size())) + 8;
        if (w->width < need) w->width = need, moved = true;
      }
    }
    // X refuses a window with a zero side, so a button without a size gets a default one.
    if (w->height <= 0) w->height = 22, moved = true;
    if (w->width <= 0) w->width = 20, moved = true;
  }
  // Before the window exists the geometry is only stored.
  if (moved && w->window && Dpy)
    XMoveResizeWindow(Dpy, w->window, w->x, w->y, static_cast<unsigned>(w->width),
                      static_cast<unsigned>(w->height));
}

void PaintWidgetLocked(WqWidget w) {
  HostWindow* hw = FindWindowLocked(w->hostWindow);
  switch (w->kind) {
    case WQ_WIDGET_PUSH_BUTTON:
      PaintButtonLocked(w);
      break;
    case WQ_WIDGET_STATUS:
      if (hw) DrawStatusLocked(*hw);
      break;
    case WQ_WIDGET_SCROLLBAR:
      // Both bars share one kind; comparing with vbar tells the drawing code which of them this
      // is.
      if (hw) DrawScrollBarLocked(*hw, w == hw->vbar);
      break;
    default:
      break;
  }
}

// The function and its task are copied now, so a callback set later does not change one already
// queued. Sensitivity is checked here and not again when the message runs.
void QueueCallbackLocked(WqWidget w) {
  if (!w->priv->callback.function || (w->flags & WQ_WIDGET_INSENSITIVE)) return;
  const CallbackBody body{w, w->priv->callback.function, w->priv->callback.task};
  WqSendMes(w->priv->owner, &body, static_cast<int32_t>(sizeof body), kCallbackMessage);
}

}  // namespace host::x11

using namespace host::x11;

extern "C" {

HOST_API WqWidget WQmCreatePushButtonGadget(WqWidget parent, const char* name, const WqArg* args,
                                            int32_t count) {
  Connect();
  Layer& layer = L();
  Guard guard(layer.mu);
  if (!LiveWidgetLocked(parent)) return nullptr;
  WqWidget w = NewWidgetLocked(WQ_WIDGET_PUSH_BUTTON, parent, name, DezoMyPid());
  // Set before the window is made, so that the label fit and the default size are settled by then.
  SetResourcesLocked(w, args, count);
  MakeWindowLocked(w);
  if (w->window && Dpy) {
    XMapWindow(Dpy, w->window);
    w->flags |= WQ_WIDGET_MAPPED;
  }
  return w;
}

HOST_API void PaintWidget(WqWidget widget) {
  Layer& layer = L();
  Guard guard(layer.mu);
  if (LiveWidgetLocked(widget)) PaintWidgetLocked(widget);
}

HOST_API void WqXtSetValues(WqWidget widget, const WqArg* args, int32_t count) {
  Layer& layer = L();
  Guard guard(layer.mu);
  if (LiveWidgetLocked(widget)) SetResourcesLocked(widget, args, count);
}

// Each argument's value is the address of an intptr_t to fill. For a widget that is not live,
// nothing is written.
HOST_API void WqXtGetValues(WqWidget widget, const WqArg* args, int32_t count) {
  Layer& layer = L();
  Guard guard(layer.mu);
  if (!LiveWidgetLocked(widget)) return;
  for (int32_t i = 0; args && i < count; ++i) {
    auto* out = reinterpret_cast<intptr_t*>(args[i].value);
    if (!out) continue;
    switch (args[i].code) {
      case WQN_X:
        *out = widget->x;
        break;
      case WQN_Y:
        *out = widget->y;
        break;
      case WQN_WIDTH:
        *out = widget->width;
        break;
      case WQN_HEIGHT:
        *out = widget->height;
        break;
      case WQN_SET:
        *out = widget->priv->set;
        break;
      case WQN_RECOMPUTE_SIZE:
        *out = widget->priv->recomputeSize;
        break;
      case WQN_LABEL_PIXMAP:
        *out = widget->priv->labelPixmap;
        break;
      case WQN_SHADOW_THICKNESS:
        *out = widget->priv->shadow;
        break;
      case WQN_ALIGNMENT:
        *out = widget->priv->alignment;
        break;
      // Codes that cannot be read back, such as the font list and the callback, answer 0 rather
      // than leave the caller's variable unset.
      default:
        *out = 0;
        break;
    }
  }
}

// Changes the flag alone: the label turns to the shadow colour at the next paint, while
// QueueCallbackLocked obeys the flag at once.
HOST_API void WqXtSetSensitive(WqWidget widget, int32_t sensitive) {
  Layer& layer = L();
  Guard guard(layer.mu);
  if (!LiveWidgetLocked(widget)) return;
  if (sensitive)
    widget->flags &= ~WQ_WIDGET_INSENSITIVE;
  else
    widget->flags |= WQ_WIDGET_INSENSITIVE;
}

HOST_API WqWidget WqCornerButton(int16_t window) {
  Layer& layer = L();
  Guard guard(layer.mu);
  HostWindow* hw = FindWindowLocked(window);
  return hw ? hw->zoom : nullptr;
}

}  // extern "C"
