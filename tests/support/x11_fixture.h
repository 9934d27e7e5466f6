// Window tests: the shared Xvfb server, screenshots and input through XTest.
// The server is started once per test tree by the CTest fixture `x11`
// (xvfb_fixture.sh); its display name is read from the folder named by
// GW_X11_FIXTURE_DIR. Input goes through the server, as a person's keys and
// pointer would arrive; screenshots are compared by pixels at computed places.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Xlib's own names, without its macros (None, Bool, Status collide with test code).
struct _XDisplay;
typedef struct _XDisplay Display;

namespace gwtest {

using Drawable = unsigned long;

// ":N" of the fixture's server, or "" when no fixture runs. The main server
// has 100 dots per inch; a dpi of 75 names the fixture's second server, of
// that resolution.
std::string FixtureDisplayName(int dpi = 100);

// Sets DISPLAY to the fixture's server and opens a connection to it;
// nullptr (with the reason on stderr) when there is no fixture. The host
// opens DISPLAY once per process: a test of the 75-dpi server runs alone
// in its process (as ctest runs every test).
Display* OpenFixtureDisplay(int dpi = 100);

// An area of a drawable as 0xRRGGBB pixels, row by row.
struct Shot {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> rgb;
  uint32_t at(int x, int y) const { return rgb[static_cast<size_t>(y) * width + x]; }
  // Number of pixels of the area (x, y, w, h) whose colour is `colour`.
  int count(int x, int y, int w, int h, uint32_t colour) const;
};

// Reads back an area with XGetImage (the server is synced first).
Shot Grab(Display* dpy, Drawable d, int x, int y, unsigned w, unsigned h);

// Writes a shot as PNG, for looking at by hand; false when it can't.
bool WritePng(const Shot& shot, const std::string& path);

// Reads a PNG file (any colour type, 8 bits or fewer) as a shot; an empty
// shot when it can't.
Shot ReadPng(const std::string& path);

// Where a test keeps its screenshots: <build>/x11-shots/<name>.png.
std::string ShotPath(const std::string& name);

// XTest input. Each call flushes and syncs, so the events are queued at the
// server when it returns; the client under test still has to read them.
bool HasXTest(Display* dpy);
void PressKey(Display* dpy, unsigned long keysym, unsigned long modifier_keysym = 0);
void TypeText(Display* dpy, const std::string& ascii);
void MovePointer(Display* dpy, int screen_x, int screen_y);
void PressButton(Display* dpy, unsigned button);
void ReleaseButton(Display* dpy, unsigned button);
void Click(Display* dpy, unsigned button);

}  // namespace gwtest
