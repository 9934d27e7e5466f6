// Pixels of the real visual. On a TrueColor (or DirectColor) visual a pixel
// is composed from the visual's channel masks; on any other visual the
// colour is allocated in the default colour map once and kept. Without a
// display the screen is taken as 24-bit TrueColor (0xRRGGBB).
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include "host/prefs.h"
#include "host/x11.h"
#include "x_layer.h"

namespace {

int Clamp(int v) { return v < 0 ? 0 : v > 255 ? 255 : v; }

// Keeps as many top bits of the 8-bit value as the mask holds and moves them into place: mask
// 0xF800 gives shift 11 and 5 bits, so 255 becomes 31 and lands as 0xF800.
unsigned long Channel(unsigned long mask, int value) {
  // The search for the lowest set bit would never end on an empty mask.
  if (mask == 0) return 0;
  int shift = 0;
  while (!(mask & 1ul)) mask >>= 1, ++shift;
  int bits = 0;
  while (mask & 1ul) mask >>= 1, ++bits;
  const unsigned long scaled = static_cast<unsigned long>(value) >> (bits < 8 ? 8 - bits : 0);
  return scaled << shift;
}

unsigned long PixelOfRGB(int r, int g, int b) {
  r = Clamp(r), g = Clamp(g), b = Clamp(b);
  Display* d = Dpy;
  if (!d) return static_cast<unsigned long>(r) << 16 | static_cast<unsigned long>(g) << 8 | b;
  Visual* v = DefaultVisual(d, DefaultScreen(d));
  if (v->c_class == TrueColor || v->c_class == DirectColor)
    return Channel(v->red_mask, r) | Channel(v->green_mask, g) | Channel(v->blue_mask, b);
  static std::mutex mu;
  static std::map<int, unsigned long> allocated;
  // Built from the clamped values, so 300 and 255 share one entry.
  const int key = r << 16 | g << 8 | b;
  // Held through the allocation, so two threads asking for the same new colour allocate it once.
  std::lock_guard<std::mutex> guard(mu);
  if (auto it = allocated.find(key); it != allocated.end()) return it->second;
  XColor c{};
  // 257 spreads 0..255 over the full 16-bit range: 255 becomes 65535.
  c.red = static_cast<unsigned short>(r * 257);
  c.green = static_cast<unsigned short>(g * 257);
  c.blue = static_cast<unsigned short>(b * 257);
  c.flags = DoRed | DoGreen | DoBlue;
  // Used when the allocation fails: (200, 100, 90) averages 130 and gives white. It is kept in the
  // map too, so a failed colour is not tried again.
  unsigned long pixel =
      (r + g + b) / 3 >= 128 ? WhitePixel(d, DefaultScreen(d)) : BlackPixel(d, DefaultScreen(d));
  if (XAllocColor(d, DefaultColormap(d, DefaultScreen(d)), &c)) pixel = c.pixel;
  allocated[key] = pixel;
  return pixel;
}

// Reads "r,g,b". On false, rgb may be partly filled, so the caller must set all three values.
bool ReadRGB(const char* key, int rgb[3]) {
  const char* text = GetProfileByStr(key);
  if (!text || !*text) return false;
  // strtok_r writes into its text, so it works on a copy.
  std::string copy = text;
  int found = 0;
  char* rest = nullptr;
  for (char* t = strtok_r(copy.data(), ",", &rest); t && found < 3;
       t = strtok_r(nullptr, ",", &rest))
    rgb[found++] = Clamp(static_cast<int>(std::strtol(t, nullptr, 10)));
  return found == 3;
}

}  // namespace

extern "C" {

// With c 55, k 0 and intensity 128 the red level is 200 * 128 / 255 = 100.
HOST_API unsigned long WqPixelFromCMYK(int c, int m, int y, int k, int intensity) {
  auto level = [&](int v) {
    return (255 - Clamp(v)) * (255 - Clamp(k)) / 255 * Clamp(intensity) / 255;
  };
  return PixelOfRGB(level(c), level(m), level(y));
}

HOST_API unsigned long WqGetRealPixel(int model, int a, int b, int c, int d, int,
                                      unsigned long* out) {
  const unsigned long pixel = model == 2 ? WqPixelFromCMYK(a, b, c, d, 255) : PixelOfRGB(a, b, c);
  if (out) *out = pixel;
  return pixel;
}

HOST_API void getFGandBGfromProfile(int foreground[3], int background[3]) {
  if (!ReadRGB("WorkAreaForeground", foreground)) foreground[0] = foreground[1] = foreground[2] = 0;
  if (!ReadRGB("WorkAreaBackground", background))
    background[0] = background[1] = background[2] = 255;
}

}  // extern "C"
