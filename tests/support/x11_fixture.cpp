/*
 * Connects tests to an X server whose name a file gives, turns drawn areas into plain RGB pixels
 * and sends fake keys and pointer moves. Tests open the display first and pass that connection to
 * the grabbing and input functions. Pixels travel as a Shot, from the server or a PNG file, and
 * failures come back as an empty Shot or false. Input helpers end in Settle, so one call's events
 * reach the server before the next call starts.
 */
#include "x11_fixture.h"

#include <X11/XKBlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <png.h>

#include <sys/stat.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace gwtest {

// Only 75 selects the second file; another dpi reads the main one. A missing or empty file leaves
// the name empty, just as an unset folder does.
std::string FixtureDisplayName(int dpi) {
  const char* dir = std::getenv("GW_X11_FIXTURE_DIR");
  if (!dir || !*dir) return "";
  std::ifstream in(std::string(dir) + (dpi == 75 ? "/display75" : "/display"));
  std::string name;
  in >> name;
  return name;
}

Display* OpenFixtureDisplay(int dpi) {
  std::string name = FixtureDisplayName(dpi);
  if (name.empty()) {
    std::fprintf(stderr,
                 "x11 fixture: no display (GW_X11_FIXTURE_DIR unset or server not started)\n");
    return nullptr;
  }
  // Set for the whole process, so code that later opens the default display reaches the same
  // server.
  setenv("DISPLAY", name.c_str(), 1);
  Display* dpy = XOpenDisplay(name.c_str());
  if (!dpy) std::fprintf(stderr, "x11 fixture: cannot open display %s\n", name.c_str());
  return dpy;
}

// Clips the area to the shot, because at() checks no bounds: in a shot 200 wide, x = 190 with w =
// 20 looks at columns 190 to 199.
int Shot::count(int x, int y, int w, int h, uint32_t colour) const {
  int n = 0;
  for (int j = y; j < y + h && j < height; ++j)
    for (int i = x; i < x + w && i < width; ++i)
      if (j >= 0 && i >= 0 && at(i, j) == colour) ++n;
  return n;
}

// Counts the zero bits below a mask: 0xff00 gives 8. A zero mask gives 0, as the loop would
// otherwise never end.
static int ShiftOf(unsigned long mask) {
  int s = 0;
  while (mask && !(mask & 1)) {
    mask >>= 1;
    ++s;
  }
  return s;
}

Shot Grab(Display* dpy, Drawable d, int x, int y, unsigned w, unsigned h) {
  Shot shot;
  XSync(dpy, False);
  XImage* img = XGetImage(dpy, d, x, y, w, h, AllPlanes, ZPixmap);
  if (!img) return shot;
  shot.width = static_cast<int>(w);
  shot.height = static_cast<int>(h);
  shot.rgb.resize(static_cast<size_t>(w) * h);
  // A pixmap's image carries no colour masks: the screen's visual has them.
  unsigned long rm = img->red_mask, gm = img->green_mask, bm = img->blue_mask;
  if (rm == 0 && gm == 0 && bm == 0) {
    const Visual* v = DefaultVisual(dpy, DefaultScreen(dpy));
    rm = v->red_mask, gm = v->green_mask, bm = v->blue_mask;
  }
  const int rs = ShiftOf(rm), gs = ShiftOf(gm), bs = ShiftOf(bm);
  for (unsigned j = 0; j < h; ++j)
    for (unsigned i = 0; i < w; ++i) {
      unsigned long p = XGetPixel(img, static_cast<int>(i), static_cast<int>(j));
      // Each channel is cut out by its mask and moved down to bit 0: with the green mask 0xff00,
      // pixel 0x12ab34 gives g = 0xab.
      uint32_t r = ((p & rm) >> rs) & 0xff;
      uint32_t g = ((p & gm) >> gs) & 0xff;
      uint32_t b = ((p & bm) >> bs) & 0xff;
      shot.rgb[static_cast<size_t>(j) * w + i] = (r << 16) | (g << 8) | b;
    }
  XDestroyImage(img);
  return shot;
}

bool WritePng(const Shot& shot, const std::string& path) {
  if (shot.width <= 0 || shot.height <= 0) return false;
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // libpng reports an error by jumping back to this setjmp, so a failure in the calls below also
  // ends in this cleanup. What was already written stays at the path.
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, shot.width, shot.height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<unsigned char> row(static_cast<size_t>(shot.width) * 3);
  for (int j = 0; j < shot.height; ++j) {
    for (int i = 0; i < shot.width; ++i) {
      uint32_t p = shot.at(i, j);
      row[i * 3] = (p >> 16) & 0xff;
      row[i * 3 + 1] = (p >> 8) & 0xff;
      row[i * 3 + 2] = p & 0xff;
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(f) == 0;
}

Shot ReadPng(const std::string& path) {
  Shot shot;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return shot;
  // The format has to be set between the two read calls: it fixes both the buffer size and the
  // conversion to three bytes per pixel.
  image.format = PNG_FORMAT_RGB;
  std::vector<unsigned char> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
    png_image_free(&image);
    return shot;
  }
  shot.width = static_cast<int>(image.width);
  shot.height = static_cast<int>(image.height);
  shot.rgb.resize(static_cast<size_t>(shot.width) * shot.height);
  for (size_t i = 0; i < shot.rgb.size(); ++i)
    shot.rgb[i] = (uint32_t{rgb[3 * i]} << 16) | (uint32_t{rgb[3 * i + 1]} << 8) | rgb[3 * i + 2];
  return shot;
}

std::string ShotPath(const std::string& name) {
  std::string dir = std::string(GW_BINARY_DIR) + "/x11-shots";
  // The result is ignored because the folder usually exists already. Only this last level is made,
  // so the build folder must be there.
  mkdir(dir.c_str(), 0755);
  return dir + "/" + name + ".png";
}

bool HasXTest(Display* dpy) {
  int ev, err, major, minor;
  return XTestQueryExtension(dpy, &ev, &err, &major, &minor);
}

static void Settle(Display* dpy) {
  XFlush(dpy);
  // False keeps the events already received in the queue, where the test still has to read them.
  XSync(dpy, False);
}

static void Key(Display* dpy, unsigned long keysym, bool down) {
  // A key code names the physical key and not its shift level, so A and a give the same code. Code
  // 0 means that no key has the symbol, and nothing is sent.
  KeyCode code = XKeysymToKeycode(dpy, keysym);
  if (code) XTestFakeKeyEvent(dpy, code, down, CurrentTime);
}

void PressKey(Display* dpy, unsigned long keysym, unsigned long modifier_keysym) {
  if (modifier_keysym) Key(dpy, modifier_keysym, true);
  Key(dpy, keysym, true);
  Key(dpy, keysym, false);
  // The modifier goes up last, so it is held for both the press and the release of the key.
  if (modifier_keysym) Key(dpy, modifier_keysym, false);
  Settle(dpy);
}

void TypeText(Display* dpy, const std::string& ascii) {
  for (unsigned char c : ascii) {
    KeySym sym = c == '\n' ? XK_Return : static_cast<KeySym>(c);
    KeyCode code = XKeysymToKeycode(dpy, sym);
    // Characters without a key are skipped silently, so the window may receive fewer than were
    // passed.
    if (!code) continue;
    // A character that sits on the shifted level of its key needs Shift.
    bool shifted =
        XkbKeycodeToKeysym(dpy, code, 0, 0) != sym && XkbKeycodeToKeysym(dpy, code, 0, 1) == sym;
    // For A the key's plain level is a and its shifted level A, so Shift is held; for a the plain
    // level matches and it isn't.
    PressKey(dpy, sym, shifted ? XK_Shift_L : 0);
  }
}

void MovePointer(Display* dpy, int screen_x, int screen_y) {
  // Screen -1 means the one the pointer is on. The coordinates are the root window's, so a place
  // in a window has to be translated first.
  XTestFakeMotionEvent(dpy, -1, screen_x, screen_y, CurrentTime);
  Settle(dpy);
}

void PressButton(Display* dpy, unsigned button) {
  XTestFakeButtonEvent(dpy, button, True, CurrentTime);
  Settle(dpy);
}

void ReleaseButton(Display* dpy, unsigned button) {
  XTestFakeButtonEvent(dpy, button, False, CurrentTime);
  Settle(dpy);
}

void Click(Display* dpy, unsigned button) {
  PressButton(dpy, button);
  ReleaseButton(dpy, button);
}

}  // namespace gwtest
