// The X layer's shared state: the host windows, the widgets and the owner of
// every X window the host made, guarded by one mutex. Every public call of
// the layer takes the mutex (Guard) and the event reader takes it for each
// event; helpers named ...Locked expect it held. Module code (callbacks,
// exports) is never called with the mutex held.
//
// Widgets are owned by the layer (Widgets()) and destroyed with their host
// window, their parent, their task or WqXtDestroyWidget; an X window's entry
// in Owners() lives exactly as long as the window.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/menus.h"
#include "host/print.h"
#include "host/selection.h"
#include "host/widgets.h"
#include "host/x11.h"

struct WqWidgetPriv {
  std::string name;
  TaskId owner = 0;
  std::vector<WqWidget> children;
  WqCallbackRec callback{};
  int32_t set = 0;
  int32_t recomputeSize = 0;
  int32_t labelPixmap = 0;
  int32_t shadow = 2;
  int32_t alignment = 2;
  std::string fontFace;
  int32_t fontSize = 0;
  int32_t fontBold = 0;
  int32_t fontItalic = 0;
  bool armed = false;
  bool registered = false;
  Drawable drawable = 0;  // where it draws instead of its window; 0 its window
};

namespace host::x11 {

// Reads the font runtime's font map once for the process: at the display's
// start, or before when image text is measured without a display. 1 when
// the map was read.
int EnsureFontMap();

// What an X window of the host is for.
enum class WinRole {
  kFrame,      // a host window's top-level frame
  kWork,       // the work window a task draws the sheet in
  kScrollbar,  // a host-drawn scroll bar (the widget says which)
  kStatus,     // the status line
  kButton,     // a host-drawn push button (zoom button, gadgets)
  kArea,       // a host container (the strip's area); its events are dropped
  kMenuBar,    // a frame's menu bar
  kTaskWindow  // any other window a task made through the host
};

struct Owner {
  TaskId task = 0;
  int16_t hostWindow = 0;
  WinRole role = WinRole::kTaskWindow;
  WqWidget widget = nullptr;
  Window parent = 0;  // the parent of a plain window
};

struct ScrollBar {
  bool vertical = false;
  int32_t value = 0;
  int32_t size = 32767;
  bool dragging = false;
  int grab = 0;  // pointer offset inside the thumb while dragging
};

struct MenuFile;

struct HostWindow {
  int16_t id = 0;
  TaskId owner = 0;
  int16_t appType = 0;
  TmWinDesc desc{};  // the last description: position, size (mils), thumbs
  std::string title, icon, status;
  WqWidget frame = nullptr;
  WqWidget work = nullptr;
  WqWidget hbar = nullptr;
  WqWidget vbar = nullptr;
  WqWidget zoom = nullptr;
  WqWidget statusLine = nullptr;
  WqWidget plates = nullptr;  // the module's strip, when it has one
  ScrollBar h, v;
  int workWidth = 0, workHeight = 0;  // pixels
  bool mapped = false;
  Window edit = 0, colHeader = 0, rowHeader = 0, inCell = 0;
  Window menuBar = 0;  // the menu bar atop the frame, 0 for a window without menus
  std::shared_ptr<const MenuFile> menus;
  int openMenu = -1;  // the menu whose pull-down is shown
  int16_t appClip[4] = {0, 0, 32000, 32000};
  int16_t attrClip[4] = {0, 0, 32000, 32000};
};

// A selection offered by a host window (host/selection.h).
struct SelectionOffer {
  int16_t window = 0;
  TaskId task = 0;
  Window xWindow = 0;  // the work window that owns it at the server; 0 without display
  std::vector<int32_t> types;
  // The exit clipboard: the data of each type (a data block; 0 refused),
  // converted when the window handed it over, owned by the host's window.
  bool exitClipboard = false;
  std::map<int32_t, int32_t> exitData;
  int32_t exitLength = 0;  // the answer to a length request
};

// A request of another client being answered by the owning task.
struct SelectionServe {
  TaskId task = 0;
  Window requestor = 0;
  Atom selection = 0, target = 0, property = 0;
  Time time = 0;
};

// A request of a task waiting for another owner's data. Data too large for
// one request comes in pieces (INCR): each piece the owner puts on the
// property is read and deleted, until an empty one ends the data.
struct SelectionFetch {
  Atom target = 0;  // what was asked for: a late answer to an earlier ask is not taken
  bool done = false;
  bool ok = false;
  std::string bytes;
  bool incr = false;  // the answer comes in pieces
  Atom property = 0;  // where the pieces arrive
  std::chrono::steady_clock::time_point lastPiece;
};

// An answer too large for one request, going to its requestor in pieces
// (INCR): each time the requestor deletes the property the next piece is
// put there; an empty piece ends the data. A requestor that deletes nothing
// for IncrTimeout() ends the transfer, and its data is freed.
struct IncrSend {
  Window requestor = 0;
  Atom property = 0;
  Atom type = 0;
  std::string bytes;
  size_t sent = 0;
  bool foreign = false;  // another client's window: our events on it are ours to drop
  std::chrono::steady_clock::time_point deadline;
};

// How long an incremental transfer waits for its peer: ten seconds, or
// what a test set (hosttest::SetIncrTimeout).
std::chrono::milliseconds IncrTimeout();

struct Layer {
  std::mutex mu;
  std::map<int32_t, SelectionOffer> offers;   // by selection
  std::map<int32_t, SelectionServe> serving;  // by the data block of the request
  std::map<Window, SelectionFetch> fetching;  // by the requesting work window
  std::vector<IncrSend> incrSends;            // answers going out in pieces
  std::set<Window> propertyWatched;           // work windows that hear property changes
  Window exitWindow = 0;                      // the exit clipboard's owner window
  std::condition_variable mapped;             // a frame became mapped
  std::map<int16_t, std::unique_ptr<HostWindow>> windows;
  std::unordered_map<Window, Owner> owners;
  std::vector<std::unique_ptr<WqWidgetRec>> widgets;
  int16_t lastId = 0;
  std::mutex errorMu;  // guards errors and errorTexts only
  size_t errors = 0;
  std::vector<std::string> errorTexts;
  std::atomic<size_t> bells{0};
  std::atomic<size_t> windowManagerCalls{0};  // TmInq and TmModify
  // Test double: TmCreate fails this many more times with failCreateError.
  std::atomic<size_t> failCreates{0};
  std::atomic<int> failCreateError{0};
  int screenWidthMils = 0, screenHeightMils = 0;
  size_t routedEvents = 0;  // events the reader has routed
};

Layer& L();
using Guard = std::lock_guard<std::mutex>;

// The connection, opened on demand (with the mutex NOT held).
Display* Connect();

// Screen scale: pixels <-> mils across and down, as TmDchar gives it.
int PixToMilsX(int pixels);
int PixToMilsY(int pixels);
int MilsToPixX(int mils);
int MilsToPixY(int mils);
// Whether the stand-in printer prints in one colour only (the tests choose).
bool PrinterOneColour();
void SetPrinterOneColour(bool oneColour);

// Polylines of a drawing attribute record on a host window's X window or a
// drawing pixmap (WqCreateDrawPixmap), in window mils (window_polylines.cpp);
// nothing for any other drawable. 0.
int WindowPolylines(Drawable target, int32_t count, const TmDrawAttrs& attrs,
                    const TmPolyDesc* polylines, const TmRect32* clip);
// A pixmap made by WqCreateDrawPixmap and not yet freed.
bool IsDrawPixmap(Drawable target);

// Widgets.
// Makes the widget's X window under its parent's (nothing without one).
void MakeWindowLocked(WqWidget widget);
// Destroys every widget the task owns.
void ReleaseTaskWidgetsLocked(TaskId task);
WqWidget NewWidgetLocked(int32_t kind, WqWidget parent, const char* name, TaskId owner);
bool LiveWidgetLocked(WqWidget widget);
void DestroyWidgetLocked(WqWidget widget);
void PaintWidgetLocked(WqWidget widget);
void SetResourcesLocked(WqWidget widget, const WqArg* args, int32_t count);
HostWindow* WindowOfWidgetLocked(WqWidget widget);
HostWindow* FindWindowLocked(int16_t id);
// Lays the frame's children out for the window's work size and plates.
void LayoutFrameLocked(HostWindow& w);
void DrawScrollBarLocked(HostWindow& w, bool vertical);
// The thumb's start and extent along a bar of `length` pixels.
void ThumbGeometry(const ScrollBar& bar, int length, int* start, int* extent);
void DrawStatusLocked(HostWindow& w);
// Destroys the host window and everything in it.
void DestroyHostWindowLocked(int16_t id);
// Records the X window as the host's (its events are routed by role).
void OwnLocked(Window window, const Owner& owner);
void DisownLocked(Window window);

// The host's fonts of its own drawing: a core X font near `points`, bold
// when asked; the dialog font as fallback.
XFontStruct* HostFont(int points, bool bold);

// Queues a widget's activate callback to run in its owning task.
void QueueCallbackLocked(WqWidget widget);

// Asks the task's sheet window to close as the window manager's close asks
// it (a modified document asks first); false when the task has no window.
bool AskTaskWindowClose(TaskId owner);

// The event reader, started with the connection.
void StartEventReader();

// Selection events of a work window (or the exit clipboard's): a lost offer
// tells its task, a request goes to the owning task, the answer to a fetch
// is kept for its waiting task. True when the event was one.
bool SelectionEventLocked(const XEvent& ev);
// The popup menu's events (and a press elsewhere, which closes it); true
// when the event was taken. A right-button press in a work window whose
// module fills popups asks that module for one; true when it did.
bool PopupEventLocked(const XEvent& ev);
bool PopupAskLocked(const XEvent& ev, const Owner& owner);
// The menu bar (menu_bar.cpp). A sheet window's frame has the menus of
// "spreadsheet.menu", a print preview's those of "preview.menu": the bar is
// made here, atop the frame (0 pixels high without menus).
void MakeMenuBarLocked(HostWindow& w);
int MenuBarHeight(const HostWindow& w);
void DrawMenuBarLocked(HostWindow& w);
// The bar's own events.
void MenuBarEventLocked(HostWindow& w, const XEvent& ev);
// The open pull-down's events (and a press elsewhere, which closes it); true
// when the event was taken.
bool MenuEventLocked(const XEvent& ev);
// F10 pressed in the window opens its first menu; true when it did.
bool MenuKeyLocked(HostWindow& w, const XEvent& ev);
// The window manager's close of a window whose menus name a close macro
// starts that macro in the window's task; true when it did.
bool MenuCloseLocked(HostWindow& w);

// The offers of a window go with it (not the exit clipboard's). An offer
// that ends takes the exit clipboard's data with it.
void EraseOfferLocked(std::map<int32_t, SelectionOffer>::iterator it);
void DropOffersLocked(int16_t window);
// The X atom of a selection, and of a typed-data id (31: STRING).
Atom SelectionAtom(int32_t selection);
// Passes a request to the owner of the offer: false when none was sent.
bool ServeRequestLocked(const SelectionOffer& offer, int32_t selection,
                        const XSelectionRequestEvent& r);
// Answers a request with the type's data (type 0: refused).
void AnswerLocked(const SelectionServe& s, int32_t type, std::string bytes, int32_t length);
// Keeps the answer of a fetch (SelectionNotify on the requesting window).
void FetchAnsweredLocked(const XSelectionEvent& e);
// The property changes of incremental transfers, both ways: a requestor
// that deleted a piece gets the next one, a fetch reads the piece that
// arrived. True when the event was one (every property change of a work
// window is taken here).
bool IncrPropertyLocked(const XEvent& ev);
// Ends the incremental answers whose requestor stopped taking pieces.
void IncrTimeoutsLocked();
// Answers a request with data too large for one request: INCR on the
// property, then the pieces as the requestor takes them.
void StartIncrSendLocked(const SelectionServe& s, Atom type, std::string bytes);
// The largest piece of data one property change carries.
size_t IncrPieceBytes();
// Tells the requestor of a request where its answer is (None: refused).
void NotifyRequestorLocked(const SelectionServe& s, Atom property);
// Reads and deletes a property of a window: its type and its bytes (32-bit
// items as 4 bytes each); false when there is none.
bool TakePropertyLocked(Window window, Atom property, Atom* type, std::string* bytes);
// Makes a work window hear its property changes (once).
void WatchPropertiesLocked(Window window);
// Asks the selection's owner for its data as the first of the types it can
// give, the answer coming to the requestor window; waits as WqGetSelection
// does. 0 on failure, else 1 with the record (type 0: nothing given).
int FetchSelection(int32_t selection, Window requestor, const int32_t* types, void* record);
// The unmapped window of the host that owns the exit clipboard (and asks
// for the clipboard of dialogs), made on first use; 0 without a display.
Window ExitWindowLocked();

}  // namespace host::x11
