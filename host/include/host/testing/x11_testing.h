// Test API of the host's X layer: X errors the layer traced, bells rung, the
// live host windows with their parts, widgets and bound cursors.
#pragma once

#include <X11/Xlib.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/api.h"

namespace hosttest {

// X errors traced since the last ClearXErrors, and their texts (the first 64).
HOST_API size_t XErrors();
HOST_API std::vector<std::string> XErrorTexts();
HOST_API void ClearXErrors();

// Waits until the event reader has routed every event the server made
// before the call (the host's own requests flushed first), up to timeoutMs;
// false without a display or when the reader did not get there. Input sent
// through XTest and synced is routed to its task when this returns.
HOST_API bool SyncXEvents(int timeoutMs = 10000);
// Events the reader has routed since the process started.
HOST_API size_t RoutedXEvents();

// RingTheBell calls since the process started.
HOST_API size_t Bells();

// TmInq and TmModify calls since the process started.
HOST_API size_t WindowManagerCalls();

// The next `count` TmCreate calls fail with the error (the host's message
// number) and make no window.
HOST_API void FailNextWindowCreates(size_t count, int error);

struct HostWindowInfo {
  TaskId owner = 0;
  Window frame = 0, work = 0, hbar = 0, vbar = 0, zoom = 0, status = 0;
  Window menuBar = 0;                 // 0 for a window without menus
  int workWidth = 0, workHeight = 0;  // pixels
  std::string title, iconTitle, statusText;
  bool plates = false;
  bool mapped = false;
  int32_t hThumbValue = 0, hThumbSize = 0, vThumbValue = 0, vThumbSize = 0;
  int16_t appClip[4] = {};
};

// The live host windows, ascending, and what one of them holds.
HOST_API std::vector<int16_t> HostWindows();
HOST_API std::optional<HostWindowInfo> HostWindowOf(int16_t window);
// X windows the layer records for tasks (widget windows included).
HOST_API size_t OwnedXWindows();

// The offer of a selection (host/selection.h): the offering host window and
// the typed-data ids; none when it was never made or was lost.
struct SelectionOfferInfo {
  int16_t window = 0;
  std::vector<int32_t> types;
};
HOST_API std::optional<SelectionOfferInfo> OfferedSelection(int32_t selection);

// The last popup menu handed to xmSetRmInfo (host/menus.h): its window, its
// items, whether it is still shown and its X window while it is, and how
// often it was painted (counted once its drawing went to the server).
struct PopupMenuInfo {
  int16_t window = 0;
  std::vector<std::string> labels, macros;
  std::vector<int32_t> enabled;
  bool shown = false;
  Window xWindow = 0;
  int paints = 0;
};
HOST_API PopupMenuInfo LastPopupMenu();

// The last pull-down of a menu bar: its window and menu (by its place on
// the bar), its rows (a separator has an empty label and macro), whether it
// is shown and its X window while it is, the highlighted row (-1 none) and
// its paints.
struct MenuBarInfo {
  int16_t window = 0;
  int menu = -1;
  std::vector<std::string> labels, macros;
  bool shown = false;
  Window xWindow = 0;
  int highlight = -1;
  int paints = 0;
};
HOST_API MenuBarInfo LastMenuBar();
// The titles of a window's menu bar and where each lies on the bar (x and
// width in pixels; the bar is TM_MENUBAR_HEIGHT high).
struct MenuTitle {
  std::string title;
  int x = 0, width = 0;
};
HOST_API std::vector<MenuTitle> MenuBarTitles(int16_t window);

// Incremental selection transfers (INCR): answers still going out in
// pieces, and the time a transfer waits for its peer (ten seconds; 0 puts
// that back).
HOST_API size_t IncrTransfersGoing();
HOST_API void SetIncrTimeout(int milliseconds);

// Live widgets and cursors kept by name.
HOST_API size_t LiveWidgets();
HOST_API size_t BoundCursors();
// The pointer the layer last showed on the X window (0: its parent's).
HOST_API Cursor ShownCursor(Window window);

// A menu file's text read as a window's menu bar reads the file: the number of menus, or -1 with
// the line and the reason in *error.
HOST_API int ReadMenuFileText(const std::string& text, std::string* error);

}  // namespace hosttest
