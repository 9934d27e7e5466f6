// The menu bar of a window's frame: a strip of menu titles atop the frame
// and one pull-down at a time, an override-redirect window under its title.
// A press on a title (or F10, for the first menu) asks the window's task for
// the menu, so that the label macros (the Undo item's text and the like)
// run in that task, on its sheet; the task then opens the pull-down. A
// release over an item starts the item's macro in the window's task (a host
// message, so the macro starts inside that task's next message wait, as a
// macro task that shows its failure) and closes the menu; a press anywhere
// else closes it. While a pull-down is open it has the keyboard: Up and Down
// move between items, Left and Right to the next menus, Return chooses and
// Escape (or F10) closes.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "../internal/host_messages.h"
#include "../internal/task_hooks.h"
#include "host/interpreter.h"
#include "host/macro_values.h"
#include "host/menus.h"
#include "host/tasks.h"
#include "host/testing/x11_testing.h"
#include "host/widgets.h"
#include "host/window_desc.h"
#include "host/x11.h"
#include "menu_files.h"
#include "x_layer.h"

namespace host::x11 {
namespace {

// Ask sends this with the raw bytes of a MenuRequest as its body; Registration ties it to AskMenu.
constexpr int32_t kAskMenuMessage = -208;
// The body is a macro name with its closing NUL. ChooseLocked sends it for an item and
// MenuCloseLocked for the window's close.
constexpr int32_t kStartMenuMacroMessage = -209;
// RowTop, RowAt and DrawPulldownLocked all measure with these heights, so the row that is painted
// is the row a pointer position finds.
constexpr int kRowHeight = 20;
constexpr int kSeparatorHeight = 8;
constexpr int kMargin = 3;
constexpr int kTitleGap = 16;  // beside each title's text
constexpr int kBarLeft = 4;
constexpr size_t kMaxLabel = 255;

// Travels as plain bytes from Ask to AskMenu, which copies it back with memcpy after comparing the
// length, so its fields must stay trivially copyable: no strings or owning pointers.
struct MenuRequest {
  int16_t window = 0;
  int16_t menu = 0;
  int32_t keyboard = 0;  // opened by a key: the first item is highlighted
};

struct Row {
  std::string label, macro, accel;
  bool separator = false;
};

// State of the one open pull-down. A window of 0 means none is open, and menu and highlight use -1
// for none.
struct Pulldown {
  Window window = 0;
  TaskId owner = 0;
  int16_t hostWindow = 0;
  int menu = -1;
  std::vector<Row> rows;
  int width = 0, height = 0;
  int highlight = -1;
  bool grabbed = false;
};

// ShowLocked fills it and CloseLocked resets it to the defaults, so anything needed after a close
// must be copied out first.
Pulldown gOpen;                   // guarded by the layer's mutex
hosttest::MenuBarInfo gLastMenu;  // the same

XFontStruct* MenuFont() { return HostFont(12, false); }

// Without a font each character counts as 7 pixels, so the places and widths stay usable.
int TextWidth(XFontStruct* font, const std::string& text) {
  return font ? XTextWidth(font, text.c_str(), static_cast<int>(text.size()))
              : 7 * static_cast<int>(text.size());
}

// Where each title lies on the bar: its left edge and width.
std::vector<std::pair<int, int>> TitlePlaces(const HostWindow& w) {
  std::vector<std::pair<int, int>> places;
  if (!w.menus) return places;
  XFontStruct* font = MenuFont();
  int x = kBarLeft;
  for (const Menu& m : w.menus->menus) {
    // Each title starts where the one before ends. Without a font a first title of 4 characters
    // takes 4 * 7 + 16 = 44 pixels and covers x 4 to 47, and the next begins at 48.
    const int width = TextWidth(font, m.title) + kTitleGap;
    places.emplace_back(x, width);
    x += width;
  }
  return places;
}

// The index of the title under x, or -1 left of the first title, beyond the last, or when the
// window has no menus.
int TitleAt(const HostWindow& w, int x) {
  const auto places = TitlePlaces(w);
  for (size_t i = 0; i < places.size(); ++i)
    if (x >= places[i].first && x < places[i].first + places[i].second) return static_cast<int>(i);
  return -1;
}

// The top edge of a row, found by adding up the rows above it. For item, separator, item the tops
// are 3, 23 and 31. Passing the row count gives the bottom of the last row, here 51, from which
// ShowLocked derives the height.
int RowTop(const Pulldown& p, size_t row) {
  int y = kMargin;
  for (size_t i = 0; i < row && i < p.rows.size(); ++i)
    y += p.rows[i].separator ? kSeparatorHeight : kRowHeight;
  return y;
}

// The row under y, or -1 over a separator or the margins, so callers need no separate test for
// rows that cannot be chosen.
int RowAt(const Pulldown& p, int y) {
  for (size_t i = 0; i < p.rows.size(); ++i) {
    const int top = RowTop(p, i);
    const int bottom = top + (p.rows[i].separator ? kSeparatorHeight : kRowHeight);
    if (y >= top && y < bottom) return p.rows[i].separator ? -1 : static_cast<int>(i);
  }
  return -1;
}

// Opens nothing itself: it posts the request to the window's owner task, where AskMenu runs the
// label macros and then shows the menu.
void Ask(const HostWindow& w, int menu, bool keyboard) {
  MenuRequest r{w.id, static_cast<int16_t>(menu), keyboard ? 1 : 0};
  WqSendMes(w.owner, &r, static_cast<int32_t>(sizeof r), kAskMenuMessage);
}

// Repaints the whole pull-down from gOpen, so a change of highlight needs no more than setting the
// field and calling this. Does nothing when no pull-down is open.
void DrawPulldownLocked() {
  Display* d = Dpy;
  const Pulldown& p = gOpen;
  if (!d || !p.window) return;
  XFillRectangle(d, p.window, BackGC, 0, 0, static_cast<unsigned>(p.width),
                 static_cast<unsigned>(p.height));
  WqDrawShadow(p.window, SunGC, ShadowGC, 1, 0, 0, p.width, p.height, 0);
  XFontStruct* font = MenuFont();
  if (font) XSetFont(d, Gc1, font->fid);
  for (size_t i = 0; i < p.rows.size(); ++i) {
    const Row& row = p.rows[i];
    const int top = RowTop(p, i);
    if (row.separator) {
      XDrawLine(d, p.window, ShadowGC, 4, top + kSeparatorHeight / 2, p.width - 5,
                top + kSeparatorHeight / 2);
      continue;
    }
    if (static_cast<int>(i) == p.highlight)
      XFillRectangle(d, p.window, SunGC, 2, top, static_cast<unsigned>(p.width - 4),
                     static_cast<unsigned>(kRowHeight));
    // Centres the text's ascent and descent in the row: with an ascent of 11 and a descent of 3
    // the baseline lies (20 + 11 - 3) / 2 = 14 below the top.
    const int base =
        top + (font ? (kRowHeight + font->ascent - font->descent) / 2 : kRowHeight - 5);
    XDrawString(d, p.window, Gc1, 10, base, row.label.c_str(), static_cast<int>(row.label.size()));
    if (!row.accel.empty()) {
      const int x = p.width - 10 - TextWidth(font, row.accel);
      XDrawString(d, p.window, Gc1, x, base, row.accel.c_str(), static_cast<int>(row.accel.size()));
    }
  }
  XFlush(d);
  ++gLastMenu.paints;
  gLastMenu.highlight = p.highlight;
}

// Does nothing when no pull-down is open, so callers may call it without a test. The labels and
// macros in gLastMenu are kept after the close; just shown and xWindow are cleared.
void CloseLocked() {
  Display* d = Dpy;
  if (!gOpen.window) return;
  Layer& layer = L();
  if (gOpen.grabbed && d) XUngrabKeyboard(d, CurrentTime);
  if (layer.owners.count(gOpen.window)) {  // the task's end may have taken it already
    DisownLocked(gOpen.window);
    if (d) XDestroyWindow(d, gOpen.window);
  }
  if (HostWindow* w = FindWindowLocked(gOpen.hostWindow)) {
    // Cleared before the redraw, or the title would still be drawn sunken.
    w->openMenu = -1;
    DrawMenuBarLocked(*w);
  }
  if (d) XFlush(d);
  gOpen = Pulldown{};
  gLastMenu.shown = false;
  gLastMenu.xWindow = 0;
}

// A row of -1, from a separator, a margin or no highlight, leaves the menu open.
void ChooseLocked(int row) {
  if (row < 0 || row >= static_cast<int>(gOpen.rows.size())) return;
  // The name and owner are copied because CloseLocked empties gOpen, rows included.
  const std::string macro = gOpen.rows[static_cast<size_t>(row)].macro;
  const TaskId owner = gOpen.owner;
  CloseLocked();
  if (!macro.empty())
    WqSendMes(owner, macro.c_str(), static_cast<int32_t>(macro.size() + 1), kStartMenuMacroMessage);
}

// The next item that can be chosen from `from` in the direction; `from`
// itself when there is none.
int NextRow(int from, int step) {
  const int n = static_cast<int>(gOpen.rows.size());
  for (int i = 1; i <= n; ++i) {
    // Adding n before the second remainder keeps the index from going negative, as % keeps the
    // sign: with 4 rows, from 0 and step -1, -1 becomes 3. A start of -1 with step 1 gives row 0.
    const int at = ((from + step * i) % n + n) % n;
    if (!gOpen.rows[static_cast<size_t>(at)].separator) return at;
  }
  return from;
}

// Replaces any open pull-down with the asked one. The old one is closed before the checks, so a
// request that fails them still leaves no menu open. The window is looked up afresh, since it may
// have gone while the label macros ran.
void ShowLocked(const MenuRequest& r, TaskId owner, std::vector<Row> rows) {
  Display* d = Dpy;
  HostWindow* w = FindWindowLocked(r.window);
  CloseLocked();
  if (!d || !w || !w->menuBar || rows.empty()) return;
  const auto places = TitlePlaces(*w);
  if (r.menu < 0 || r.menu >= static_cast<int>(places.size())) return;
  Pulldown p;
  p.owner = owner;
  p.hostWindow = r.window;
  p.menu = r.menu;
  p.rows = std::move(rows);
  XFontStruct* font = MenuFont();
  p.width = 80;
  for (const Row& row : p.rows) {
    // Key text is drawn flush right, so its width and a gap are added to the label's. With no
    // font, a label of 10 characters and a key text of 6 give 70 + (42 + 24) + 24 = 160; the
    // narrowest menu is 80.
    const int accel = row.accel.empty() ? 0 : TextWidth(font, row.accel) + 24;
    p.width = std::max(p.width, TextWidth(font, row.label) + accel + 24);
  }
  p.height = RowTop(p, p.rows.size()) + kMargin;
  int x = 0, y = 0;
  Window child = 0;
  // The pull-down is a child of the root window, so the title's left edge and the bar's lower edge
  // are turned into root coordinates.
  XTranslateCoordinates(d, w->menuBar, RootWin, places[static_cast<size_t>(r.menu)].first,
                        TM_MENUBAR_HEIGHT, &x, &y, &child);
  XSetWindowAttributes a{};
  // Keeps the window manager from framing or placing the pull-down.
  a.override_redirect = True;
  a.event_mask =
      ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | KeyPressMask;
  a.background_pixel = SSBgPixel;
  p.window = XCreateWindow(d, RootWin, x, y, static_cast<unsigned>(p.width),
                           static_cast<unsigned>(p.height), 0, CopyFromParent, InputOutput,
                           CopyFromParent, CWOverrideRedirect | CWEventMask | CWBackPixel, &a);
  OwnLocked(p.window, Owner{owner, r.window, WinRole::kTaskWindow, nullptr, RootWin});
  XMapRaised(d, p.window);
  if (r.keyboard) {
    p.highlight = -1;
    for (size_t i = 0; i < p.rows.size() && p.highlight < 0; ++i)
      if (!p.rows[i].separator) p.highlight = static_cast<int>(i);
  }
  // The window must be mapped before this, as X refuses a grab on a window that is not viewable.
  // If the grab fails the menu still opens and works with the pointer; the result is kept so that
  // CloseLocked releases just a grab that was obtained.
  p.grabbed =
      XGrabKeyboard(d, p.window, False, GrabModeAsync, GrabModeAsync, CurrentTime) == GrabSuccess;
  w->openMenu = r.menu;
  gOpen = std::move(p);
  // A fresh record also sets the paint count back. The rows are painted later, when the new
  // window's Expose event reaches MenuEventLocked.
  gLastMenu = hosttest::MenuBarInfo{};
  gLastMenu.window = r.window;
  gLastMenu.menu = r.menu;
  for (const Row& row : gOpen.rows) {
    // A separator keeps an empty entry, so the indexes here match those of the rows.
    gLastMenu.labels.push_back(row.separator ? std::string() : row.label);
    gLastMenu.macros.push_back(row.macro);
  }
  gLastMenu.shown = true;
  gLastMenu.xWindow = gOpen.window;
  gLastMenu.highlight = gOpen.highlight;
  DrawMenuBarLocked(*w);
  XFlush(d);
}

// In the window's task: the menu's rows with the labels its macros answer,
// then the pull-down.
void AskMenu(const void* body, int32_t length) {
  if (length != static_cast<int32_t>(sizeof(MenuRequest))) return;
  MenuRequest r;
  std::memcpy(&r, body, sizeof r);
  std::shared_ptr<const MenuFile> menus;
  {
    // The mutex is held just to fetch the menus and is released before the label macros run. The
    // shared pointer keeps the menu file's data alive meanwhile.
    Layer& layer = L();
    Guard guard(layer.mu);
    if (HostWindow* w = FindWindowLocked(r.window)) menus = w->menus;
  }
  if (!menus || r.menu < 0 || r.menu >= static_cast<int>(menus->menus.size())) return;
  std::vector<Row> rows;
  for (const MenuItem& item : menus->menus[static_cast<size_t>(r.menu)].items) {
    Row row{item.label, item.macro, item.accel, item.separator};
    if (!item.labelMacro.empty()) {
      MoxData result = 0;
      // When the macro fails or answers something other than a non-empty text, the item keeps the
      // label from the menu file.
      if (MoxCallByName(item.labelMacro.c_str(), &result, 0) == 0 && WqIsString(result)) {
        const char* text = WqStrFromDataPtr(result);
        // A label is drawn in one piece: a macro's long text is cut as a menu file's would be.
        if (text && *text) row.label.assign(text, strnlen(text, kMaxLabel));
      }
      WqFreeData(result);
    }
    rows.push_back(std::move(row));
  }
  Layer& layer = L();
  Guard guard(layer.mu);
  ShowLocked(r, DezoMyPid(), std::move(rows));
}

void StartMenuMacro(const void* body, int32_t length) {
  if (length <= 0) return;
  // The length bounds the search for the NUL, so a body without one is not read past its end.
  const std::string name(static_cast<const char*>(body),
                         strnlen(static_cast<const char*>(body), static_cast<size_t>(length)));
  WqSetMeAsActiveTask();
  MoxbNewMenuTask(name.c_str(), "");
}

// Runs when a task ends and closes the pull-down if that task owned it, which also gives the
// keyboard back.
void DropTask(TaskId task) {
  Layer& layer = L();
  Guard guard(layer.mu);
  if (gOpen.owner == task) CloseLocked();
}

// The static object's constructor registers the handlers and the hook while the program or library
// is loaded, so no call from elsewhere is needed.
struct Registration {
  Registration() {
    host::RegisterHostMessageHandler(kAskMenuMessage, &AskMenu);
    host::RegisterHostMessageHandler(kStartMenuMacroMessage, &StartMenuMacro);
    host::RegisterTaskEndHook(&DropTask);
  }
} gRegistration;

// Answers true even for keys it has no use for, so typing does not pass through an open menu.
bool PulldownKeyLocked(const XKeyEvent& key) {
  XKeyEvent copy = key;
  KeySym sym = NoSymbol;
  char text[8];
  XLookupString(&copy, text, sizeof text, &sym, nullptr);
  HostWindow* w = FindWindowLocked(gOpen.hostWindow);
  switch (sym) {
    case XK_Escape:
    case XK_F10:
      CloseLocked();
      break;
    case XK_Up:
    case XK_KP_Up:
      // With nothing highlighted, Up counts from row 0 and wraps to the last item, while Down
      // counts from -1 and lands on the first.
      gOpen.highlight = NextRow(gOpen.highlight < 0 ? 0 : gOpen.highlight, -1);
      DrawPulldownLocked();
      break;
    case XK_Down:
    case XK_KP_Down:
      gOpen.highlight = NextRow(gOpen.highlight < 0 ? -1 : gOpen.highlight, 1);
      DrawPulldownLocked();
      break;
    case XK_Left:
    case XK_KP_Left:
    case XK_Right:
    case XK_KP_Right:
      if (w && w->menus) {
        const int n = static_cast<int>(w->menus->menus.size());
        const int step = sym == XK_Left || sym == XK_KP_Left ? -1 : 1;
        // Wraps around the bar: with 3 menus, Left from menu 0 gives 2. It is computed before
        // CloseLocked, which sets gOpen.menu to -1.
        const int next = ((gOpen.menu + step) % n + n) % n;
        CloseLocked();
        Ask(*w, next, true);
      }
      break;
    case XK_Return:
    case XK_KP_Enter:
      ChooseLocked(gOpen.highlight);
      break;
    default:
      break;
  }
  return true;
}

}  // namespace

int MenuBarHeight(const HostWindow& w) { return w.menuBar ? TM_MENUBAR_HEIGHT : 0; }

// Gives a preview or sheet window its bar; other windows, and those whose menu file does not load,
// keep none. The preview flag is tested first, so it wins when both are set.
void MakeMenuBarLocked(HostWindow& w) {
  Display* d = Dpy;
  const char* name = (w.desc.flags & TM_DESC_PREVIEW) ? "preview"
                     : (w.desc.flags & TM_DESC_SHEET) ? "spreadsheet"
                                                      : nullptr;
  if (!d || !name || !w.frame || !w.frame->window) return;
  w.menus = LoadMenuFile(name);
  if (!w.menus) return;
  XSetWindowAttributes a{};
  a.event_mask = ExposureMask | ButtonPressMask;
  a.background_pixel = WqPixelFromCMYK(0, 0, 0, 48, 255);
  // The width of 1 is a start value, as X refuses a width of 0; DrawMenuBarLocked paints by the
  // frame's width.
  w.menuBar = XCreateWindow(d, w.frame->window, 0, 0, 1, TM_MENUBAR_HEIGHT, 0, CopyFromParent,
                            InputOutput, CopyFromParent, CWEventMask | CWBackPixel, &a);
  OwnLocked(w.menuBar, Owner{w.owner, w.id, WinRole::kMenuBar, nullptr, w.frame->window});
  XMapWindow(d, w.menuBar);
}

void DrawMenuBarLocked(HostWindow& w) {
  Display* d = Dpy;
  if (!d || !w.menuBar || !w.menus) return;
  const int width = w.frame ? w.frame->width : 1;
  XFillRectangle(d, w.menuBar, BackGC, 0, 0, static_cast<unsigned>(width), TM_MENUBAR_HEIGHT);
  WqDrawShadow(w.menuBar, SunGC, ShadowGC, 1, 0, 0, width, TM_MENUBAR_HEIGHT, 0);
  XFontStruct* font = MenuFont();
  if (font) XSetFont(d, Gc1, font->fid);
  const auto places = TitlePlaces(w);
  for (size_t i = 0; i < places.size(); ++i) {
    const std::string& title = w.menus->menus[i].title;
    const auto [x, tw] = places[i];
    // An openMenu of -1 matches no title, so all are drawn flat when no menu is open.
    if (static_cast<int>(i) == w.openMenu)
      WqDrawShadow(w.menuBar, SunGC, ShadowGC, 1, x, 2, tw, TM_MENUBAR_HEIGHT - 4, 1);
    const int base = font ? (TM_MENUBAR_HEIGHT + font->ascent - font->descent) / 2 : 15;
    XDrawString(d, w.menuBar, Gc1, x + kTitleGap / 2, base, title.c_str(),
                static_cast<int>(title.size()));
  }
  XFlush(d);
}

void MenuBarEventLocked(HostWindow& w, const XEvent& ev) {
  switch (ev.type) {
    case Expose:
      // A count above 0 means more Expose events follow; one full repaint at the last covers them
      // all.
      if (ev.xexpose.count == 0) DrawMenuBarLocked(w);
      break;
    case ButtonPress: {
      if (ev.xbutton.button != Button1) break;
      const int menu = TitleAt(w, ev.xbutton.x);
      if (menu >= 0) Ask(w, menu, false);
      break;
    }
    default:
      break;
  }
}

// Handles an event while a pull-down is open. It answers false when none is open, or for an event
// of another window that is not a button press.
bool MenuEventLocked(const XEvent& ev) {
  if (!gOpen.window) return false;
  if (ev.xany.window != gOpen.window) {
    if (ev.type != ButtonPress) return false;
    // A press on another title of the same bar opens that menu; any other
    // press only closes this one.
    HostWindow* w = FindWindowLocked(gOpen.hostWindow);
    // Kept before the close resets it: a press on the title of the menu that was open then just
    // closes it, rather than asking for it again.
    const int current = gOpen.menu;
    CloseLocked();
    if (w && ev.xany.window == w->menuBar && ev.xbutton.button == Button1) {
      const int menu = TitleAt(*w, ev.xbutton.x);
      if (menu >= 0 && menu != current) Ask(*w, menu, false);
    }
    return true;
  }
  switch (ev.type) {
    case Expose:
      if (ev.xexpose.count == 0) DrawPulldownLocked();
      break;
    case MotionNotify: {
      const int row = RowAt(gOpen, ev.xmotion.y);
      // Over a separator or a margin the last highlight stays, and moves within one row cause no
      // repaint.
      if (row != gOpen.highlight && row >= 0) {
        gOpen.highlight = row;
        DrawPulldownLocked();
      }
      break;
    }
    case ButtonRelease:
      // The press grabs the pointer, so a release outside the pull-down can arrive here too. This
      // tests x, and RowAt gives -1 for a y outside the rows.
      if (ev.xbutton.x >= 0 && ev.xbutton.x < gOpen.width) ChooseLocked(RowAt(gOpen, ev.xbutton.y));
      break;
    case KeyPress:
      return PulldownKeyLocked(ev.xkey);
    default:
      break;
  }
  return true;
}

bool MenuKeyLocked(HostWindow& w, const XEvent& ev) {
  if (ev.type != KeyPress || !w.menuBar || !w.menus) return false;
  // Lock and Num Lock are masked out, so F10 works with them on; Shift, Control or Alt with F10 is
  // left alone.
  const unsigned mods = ev.xkey.state & (ShiftMask | ControlMask | Mod1Mask);
  XKeyEvent copy = ev.xkey;
  if (mods != 0 || XLookupKeysym(&copy, 0) != XK_F10) return false;
  Ask(w, 0, true);
  return true;
}

// True means the menu file's close macro was sent to the owner task; the window itself is not
// closed here. False means there is no such macro.
bool MenuCloseLocked(HostWindow& w) {
  if (!w.menus || w.menus->closeMacro.empty()) return false;
  const std::string& macro = w.menus->closeMacro;
  WqSendMes(w.owner, macro.c_str(), static_cast<int32_t>(macro.size() + 1), kStartMenuMacroMessage);
  return true;
}

}  // namespace host::x11

namespace hosttest {

HOST_API MenuBarInfo LastMenuBar() {
  using namespace host::x11;
  Layer& layer = L();
  Guard guard(layer.mu);
  // Returned as a copy made under the lock, so the caller can read it while menus open and close.
  return gLastMenu;
}

HOST_API std::vector<MenuTitle> MenuBarTitles(int16_t window) {
  using namespace host::x11;
  Layer& layer = L();
  Guard guard(layer.mu);
  std::vector<MenuTitle> titles;
  HostWindow* w = FindWindowLocked(window);
  if (!w || !w->menus) return titles;
  // TitlePlaces gives one place for each menu in order, so index i serves both lists.
  const auto places = TitlePlaces(*w);
  for (size_t i = 0; i < places.size(); ++i)
    titles.push_back(MenuTitle{w->menus->menus[i].title, places[i].first, places[i].second});
  return titles;
}

}  // namespace hosttest
