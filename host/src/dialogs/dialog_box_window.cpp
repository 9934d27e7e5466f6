// A dialog box's window: opened, sized to its layout, with its title and
// icon, painted, and handed to the keeper task of an ownerless box.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "../internal/host_windows.h"
#include "../interpreter/macro_sheets.h"
#include "dialog_box_window.h"
#include "dialog_resources.h"
#include "dialog_window.h"
#include "host/notices.h"
#include "host/prefs.h"
#include "host/x11.h"

namespace host::dialogs::box_window {

// Builds a box's window and keeps it in step with the live dialog, which macros and callbacks may
// change at a time when the window holds only its own copy, box_. Open copies the box, lays it
// out, creates the window and enters it in gLive; the destructor undoes this. Sync fetches a fresh
// copy and lays it out again, and Paint draws from that copy, so a change shows only after both,
// as Refresh does. Font, layout and focus belong together: slots index box_.controls, and focus_
// indexes the slots.
XFontStruct* PreferredDialogFont(Display* d) {
  auto word = [](const char* key) {
    std::string out;
    for (const char* at = GetProfileByStr(key); at && *at; ++at)
      if (std::isalnum(static_cast<unsigned char>(*at)) || *at == ' ')
        out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(*at))));
    return out;
  };
  const std::string family = word("wqDialogMainFont"), weight = word("wqDialogMainFontWeight"),
                    slant = word("wqDialogMainFontSlant"), size = word("wqDialogMainFontSize");
  if (family.empty() && weight.empty() && slant.empty() && size.empty()) return nullptr;
  const int pixels = std::atoi(size.c_str());
  const std::string name =
      "-*-" + (family.empty() ? std::string("helvetica") : family) + "-" +
      (weight.empty() ? std::string("medium") : weight) + "-" +
      (slant.empty() ? std::string("r") : slant.substr(0, 1)) + "-normal--" +
      (pixels >= 6 && pixels <= 72 ? std::to_string(pixels) : std::string("12")) +
      "-*-*-*-*-*-iso8859-1";
  return XLoadQueryFont(d, name.c_str());
}

int16_t SheetWindow() {
  const int32_t sheet = host::interp::MacroSheetOf(DezoMyPid());
  const TaskId task = sheet != 0 ? DezoPidFromUID(sheet) : 0;
  return task != 0 ? host::FirstHostWindowOf(task) : 0;
}

BoxWindow::~BoxWindow() {
  ClosePopup();
  {
    std::lock_guard<std::mutex> guard(gLiveMu);
    // The entry goes only if it still points to this window, as another window may have been
    // entered under the same id.
    if (auto it = gLive.find(id_); it != gLive.end() && it->second == this) gLive.erase(it);
  }
  WithDialog(id_, [](Dialog& box) { box.focused.clear(); });
  painter_.reset();
  if (icon_) XFreePixmap(d_, icon_);
  if (w_) WqDestroyWindow(d_, w_, -1);
  // Only a font loaded by Open is freed; WqDlgMainFont is shared.
  if (ownFont_) XFreeFont(d_, font_);
  XFlush(d_);
  // The registration belongs to the owner task, so no other task may withdraw it.
  if (registered_ && DezoMyPid() == owner_) TmUnregisterDialog();
}

// The popup's pointer grab and a half-done column drag belong to the old task's input, so both are
// dropped before the window changes hands.
void BoxWindow::Adopt(TaskId keeper) {
  ClosePopup();
  drag_.slot = -1;
  registered_ = false;  // the ended task's registration went with it
  owner_ = keeper;
  kept_ = true;
  host::HandPlainWindowTo(w_, keeper);
  WithDialog(id_, [&](Dialog& box) { box.owner = keeper; });
}

void BoxWindow::Serve() {
  Refresh();  // an Expose may have gone to the task that ended
  for (;;) {
    std::string exit;
    const bool ended = Run(&exit);
    // A change or a menu choice ends a run but not the box, so the keeper starts the next run
    // without recording an exit.
    if (ended && (how_ == "change" || how_ == "menu")) continue;
    WithDialog(id_, [&](Dialog& box) {
      // With how_ empty the result of Run decides: true is recorded as "button", false as
      // "escape".
      box.exitHow = how_.empty() ? (ended ? "button" : "escape") : how_;
      box.exitControl = ended ? exit : "";
      box.cancelled = !ended;
    });
    return;
  }
}

bool BoxWindow::Open() {
  auto box = CopyOfDialog(id_);
  if (!box) return false;
  box_ = *box;
  font_ = PreferredDialogFont(d_);
  ownFont_ = font_ != nullptr;
  // Fonts are tried in order: the preferred one, the host's, then "fixed". ownFont_ is set for the
  // first and last, which this window has to free.
  if (!font_) font_ = WqDlgMainFont;
  if (!font_) {
    font_ = XLoadQueryFont(d_, "fixed");
    ownFont_ = font_ != nullptr;
  }
  if (!font_) return false;
  layout_ = LayOut(box_, font_);
  const int screen = DefaultScreen(d_);
  XSetWindowAttributes a{};
  a.background_pixel = WhitePixel(d_, screen);
  a.event_mask = ExposureMask | KeyPressMask | ButtonPressMask | ButtonReleaseMask |
                 StructureNotifyMask | FocusChangeMask;
  int x = 200, y = 150;
  const ::Window parent = box_.parent != 0 ? DialogXWindow(box_.parent) : 0;
  if (parent) {
    ::Window child = 0;
    // The box opens 30 pixels in from its parent's corner. The translation fails when the two
    // windows are on different screens, and the default place is used again.
    if (!XTranslateCoordinates(d_, parent, RootWindow(d_, screen), 30, 30, &x, &y, &child))
      x = 200, y = 150;
  }
  w_ = WqCrtWindow(d_, RootWindow(d_, screen), x, y, static_cast<unsigned>(layout_.width),
                   static_cast<unsigned>(layout_.height), 1, 0, InputOutput, nullptr,
                   CWBackPixel | CWEventMask, &a);
  if (!w_) return false;
  XStoreName(d_, w_, box_.title.c_str());
  if (parent) XSetTransientForHint(d_, w_, parent);
  SizeHints();
  ShowIcon();
  Atom del = XInternAtom(d_, "WM_DELETE_WINDOW", False);
  XSetWMProtocols(d_, w_, &del, 1);
  painter_ = std::make_unique<BoxPainter>(d_, w_, font_);
  WqMapWindow(d_, w_);
  XFlush(d_);
  for (size_t i = 0; i < layout_.slots.size(); ++i)
    if (Focusable(box_.controls[layout_.slots[i].control])) {
      focus_ = static_cast<int>(i);
      break;
    }
  // Runs after the first focusable slot was chosen, so that one stays if the named control cannot
  // take the focus.
  if (!box_.keyFocus.empty()) FocusOn(box_.keyFocus);
  {
    std::lock_guard<std::mutex> guard(gLiveMu);
    // Entered last, so other code finds the window by its id only once it is complete.
    gLive[id_] = this;
  }
  KeepSize(layout_.width, layout_.height);
  return true;
}

void BoxWindow::ShowOnly() {
  // Only the first call has to wait for the server; later ones raise the window and show what
  // changed.
  if (runs_++ > 0) {
    XRaiseWindow(d_, w_);
    Refresh();
    return;
  }
  struct Match {
    ::Window w;
    static int Exposed(const void* body, int32_t length, void* arg) {
      if (length < static_cast<int32_t>(sizeof(XEvent))) return 0;
      const XEvent* ev = static_cast<const XEvent*>(body);
      return ev->type == Expose && ev->xany.window == static_cast<Match*>(arg)->w;
    }
  } match{w_};
  XSync(d_, False);
  // Drawing into a window that is not yet viewable is lost, so the first paint waits for its
  // Expose. After 200 rounds it paints anyway rather than hang.
  for (int waited = 0; waited < 2000 && !WqPeekMessages(WQ_MSG_X_EVENT, &Match::Exposed, &match);
       waited += 10)
    WqDelay(10);
  Paint();
}

void BoxWindow::Refresh() {
  Sync();
  Paint();
}

void BoxWindow::FocusOn(const std::string& name) {
  for (size_t i = 0; i < layout_.slots.size(); ++i)
    if (const Control& c = box_.controls[layout_.slots[i].control]; c.name == name && Focusable(c))
      focus_ = static_cast<int>(i);
}

void BoxWindow::SizeHints() {
  XSizeHints hints{};
  // A fixed box gets equal minimum and maximum sizes, so the window manager cannot resize it. A
  // resizable one has no PMaxSize flag, so its maximum fields are ignored.
  hints.flags = PMinSize | (box_.resizable ? 0 : PMaxSize);
  hints.min_width = hints.max_width = layout_.width;
  hints.min_height = hints.max_height = layout_.height;
  if (box_.resizable) {
    const BoxLayout least = LayOut(
        [&] {
          // Laying out a copy marked as fixed yields the least size; box_ itself stays resizable.
          Dialog fixed = box_;
          fixed.resizable = false;
          return fixed;
        }(),
        font_);
    hints.min_width = least.width;
    hints.min_height = least.height;
  }
  XSetWMNormalHints(d_, w_, &hints);
}

void BoxWindow::KeepSize(int width, int height) {
  WithDialog(id_, [&](Dialog& live) {
    live.width = width;
    live.height = height;
  });
}

void BoxWindow::Resized(int width, int height) {
  // The size already laid out needs no work; this also stops the notice of a resize made by Sync
  // from running the macro.
  if (width == layout_.width && height == layout_.height) return;
  std::string macro;
  WithDialog(id_, [&](Dialog& live) {
    live.width = width;
    live.height = height;
    if (live.resizable) {
      live.varWidth = width;
      live.varHeight = height;
      macro = live.resizeMacro;
    }
  });
  if (!box_.resizable) return;
  // The macro runs after the new size is stored and before Sync, so it sees that size and its own
  // changes are part of the new layout.
  if (!macro.empty()) RunControlCallback(id_, macro, {width, height});
  Sync();
  Paint();
}

void BoxWindow::Sync() {
  auto box = CopyOfDialog(id_);
  if (!box) return;
  // The name is taken while box_ and layout_ still match. Slot numbers may shift when controls
  // come or go, so the focus is found again by name and becomes -1 if the control is gone.
  const std::string focused = focus_ >= 0 ? C(focus_).name : "";
  const Dialog before = box_;
  box_ = *box;
  if (box_.title != before.title) XStoreName(d_, w_, box_.title.c_str());
  if (box_.icon != before.icon || box_.iconTitle != before.iconTitle) ShowIcon();
  const BoxLayout layout = LayOut(box_, font_);
  const bool resized = layout.width != layout_.width || layout.height != layout_.height;
  layout_ = layout;
  if (resized) {
    SizeHints();
    XResizeWindow(d_, w_, static_cast<unsigned>(layout.width),
                  static_cast<unsigned>(layout.height));
    KeepSize(layout.width, layout.height);
  }
  focus_ = -1;
  for (size_t i = 0; i < layout_.slots.size(); ++i)
    if (box_.controls[layout_.slots[i].control].name == focused) focus_ = static_cast<int>(i);
  // The focus moves only when focusRequests has changed; otherwise each Sync would pull the user
  // back to keyFocus.
  if (box_.focusRequests != before.focusRequests) FocusOn(box_.keyFocus);
  // A menu changed under the open one closes it.
  if (menu_.open() && (static_cast<size_t>(menu_.menu) >= box_.menuBar.size() ||
                       box_.menuBar[static_cast<size_t>(menu_.menu)].items.size() !=
                           before.menuBar[static_cast<size_t>(menu_.menu)].items.size()))
    menu_ = MenuState{};
}

void BoxWindow::ShowIcon() {
  XSetIconName(d_, w_, (box_.iconTitle.empty() ? box_.title : box_.iconTitle).c_str());
  if (icon_) XFreePixmap(d_, icon_);
  // Cleared at once so that a missing or unreadable bitmap leaves no freed pixmap behind for the
  // hints or the destructor.
  icon_ = 0;
  const std::string path = box_.icon.empty() ? "" : ResourceFile(box_.icon, ".xbm");
  unsigned width = 0, height = 0;
  int hotX = 0, hotY = 0;
  if (!path.empty() &&
      XReadBitmapFile(d_, w_, path.c_str(), &width, &height, &icon_, &hotX, &hotY) != BitmapSuccess)
    icon_ = 0;
  XWMHints hints{};
  hints.flags = icon_ ? IconPixmapHint : 0;
  hints.icon_pixmap = icon_;
  XSetWMHints(d_, w_, &hints);
}

void BoxWindow::Paint() {
  const std::string focused = focus_ >= 0 ? C(focus_).name : "";
  // The live box learns of a focus change here, so moving focus_ has to be followed by a Paint to
  // become known outside the window.
  if (focused != box_.focused) {
    box_.focused = focused;
    WithDialog(id_, [&](Dialog& live) { live.focused = focused; });
  }
  painter_->Paint(box_, layout_, focus_, menu_);
  // Waits until the server has handled the drawing, so that Painted does not report it too early.
  XSync(d_, False);
  Painted(w_);
}

void BoxWindow::Painted(::Window w) {
  // The counts change under the lock before the notice goes out, so a waiter that checks them
  // under gPaintMu cannot miss a paint.
  std::lock_guard<std::mutex> guard(gPaintMu);
  ++gPaints;
  gLastWindow = w;
  ++gPaintsOf[w];
  gPainted.notify_all();
}

}  // namespace host::dialogs::box_window
