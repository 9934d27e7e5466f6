// The image of an object for the Java client (command 3000): the object is
// drawn by its inset into an off-screen pixmap (JavaPix, alive only inside
// one request) through the current window's widget, read back and handed
// over in the client's bitmap form.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>

#include "commands/java/java_bridge.h"
#include "host/texts.h"
#include "host/widgets.h"
#include "host/x11.h"
#include "model/doc_globals.h"
#include "model/java_client/java_followups.h"
#include "model/ss_context.h"
#include "model/units.h"
#include "model/view_record.h"
#include "model/window_record.h"
#include "objects/inset_calls.h"
#include "objects/object_lists.h"
#include "objects/object_services.h"
#include "objects/sheet_object.h"
#include "views/view_spans.h"

namespace gridwork {

// Zero means that no pixmap exists. ssJavaGetChart sets it before it calls ssDrawChartForJava,
// which draws into whatever it names, and zeroes it again once the pixmap is freed.
unsigned long JavaPix = 0;

// JavaPix must already hold the pixmap. rect is output only: it gets the object's size at origin
// 0,0, because the pixmap holds the object alone, and the caller reads back just that area.
void ssDrawChartForJava(SSContext* ctx, SSObject* o, int openFlag, SSRect* rect) {
  if (o->type == objtype::kChart) ssVfyChartUpdate(ctx, o);
  *rect = SSRect{0, 0, o->rect.width, o->rect.height};
  WqWidget widget = ctx->curWin != nullptr ? WidgetOfWindow(ctx->curWin->hostWindow) : nullptr;
  // The widget is pointed at the pixmap for the length of the drawing, and its former drawable is
  // kept for the way out.
  const Drawable former = widget != nullptr ? WqSetDrawableOfWidget(widget, JavaPix) : 0;
  const int32_t widthMils = SSxpixtomil(ctx, o->rect.width);
  const int32_t heightMils = SSypixtomil(ctx, o->rect.height);
  double sx = 1.0, sy = 1.0;
  // Away from zoom 100 the scale comes from the object's present pixel size: 3000 mils wide over a
  // source width of 2000 gives sx 1.5. A source size of 0 keeps 1.0 and so avoids a division by
  // zero.
  if (ctx->docGlobals->zoom != 100) {
    if (o->sourceSize[0] != 0) sx = static_cast<double>(widthMils) / o->sourceSize[0];
    if (o->sourceSize[1] != 0) sy = static_cast<double>(heightMils) / o->sourceSize[1];
  } else {
    const uint32_t mode = (o->flags & objflag::kClipModeMask) >> objflag::kClipModeShift;
    // At zoom 100 only a non-chart object in clip mode 1 is stretched, by display size over source
    // size; others keep 1.0 before xScale and yScale apply.
    if (o->type != objtype::kChart && mode == 1) {
      if (o->sourceSize[0] != 0) sx = static_cast<double>(o->displaySize[0]) / o->sourceSize[0];
      if (o->sourceSize[1] != 0) sy = static_cast<double>(o->displaySize[1]) / o->sourceSize[1];
    }
  }
  sx *= o->xScale;
  sy *= o->yScale;
  // Without a widget (no window) the pixmap is drawn into all the same.
  const Drawable target =
      widget != nullptr ? WqGetDrawableFromWidget(widget, nullptr, nullptr) : JavaPix;
  const SSRect mils{0, 0, widthMils, heightMils};
  ssDoDrawInsetObj(ctx, reinterpret_cast<void*>(static_cast<uintptr_t>(target)), o, o->extentX,
                   o->extentY, o->sourceSize[0], o->sourceSize[1], &mils, sx, sy, nullptr, openFlag,
                   0);
  // The widget must let go of the pixmap here, since the caller frees it soon after.
  if (former != 0) WqSetDrawableOfWidget(widget, former);
}

MoxData ssJavaGetChart(SSContext* ctx, const char* name) {
  SSView* view = ssWindowViewPtr(ctx);
  SSObject* o = name != nullptr && view != nullptr ? GetNamedObj(ctx, name) : nullptr;
  if (o == nullptr) return 0;
  ssObjSrcSizeFromDstSize(ctx, o, view);
  // Only an object that starts on the sheet in view is drawn; for one on another sheet the answer
  // is 0, as for an unknown name.
  if (o->anchor.firstSheet != view->sheet) return 0;
  ssJavaAddObjToWin(ctx, o);
  if (Dpy != nullptr) {
    const int screen = DefaultScreen(Dpy);
    JavaPix = WqCreateQueryPixmap(Dpy, RootWindow(Dpy, screen), o->rect.width, o->rect.height,
                                  DefaultDepth(Dpy, screen));
  }
  XImage* image = nullptr;
  if (JavaPix != 0) {
    SSRect rect{};
    ssDrawChartForJava(ctx, o, 0, &rect);
    image = XGetImage(Dpy, JavaPix, rect.x, rect.y, static_cast<unsigned>(rect.width),
                      static_cast<unsigned>(rect.height), AllPlanes, ZPixmap);
    // XGetImage has copied the pixels to client memory, so the pixmap can go before the image is
    // converted.
    XFreePixmap(Dpy, JavaPix);
    JavaPix = 0;
  }
  // A missing display, a pixmap that was not created and a failed read all end here.
  if (image == nullptr) {
    SystemMessage("!Could not get image: Image too Big");
    return 0;
  }
  MoxData bitmap = getJavaBitmap(image);
  XDestroyImage(image);
  MoxData reply = WqMakeArray(2);
  reply = WqAddStrToArray(reply, 0, o->name);
  return WqWriteArray(reply, 1, bitmap);
}

}  // namespace gridwork
