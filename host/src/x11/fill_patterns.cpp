// The host's fill patterns: 18 patterns of 16 x 16 pixels (1 solid, then
// greys, lines, grids and dots), made as bitmaps on first use and kept for
// the process, so callers never free them. Fill type 8 (colour tiles) has no
// pictures in the stand-in.
#include <X11/Xlib.h>

#include <array>
#include <cstdint>
#include <mutex>

#include "host/x11.h"
#include "x_layer.h"

namespace {

constexpr int kPatternSize = 16;
constexpr int kPatternCount = 18;

// Whether the pixel (x, y) of pattern p is set.
bool Set(int p, int x, int y) {
  switch (p) {
    case 1: return true;
    case 2: return (x + y) % 2 == 0;            // 50 % grey
    case 3: return x % 2 == 0 && y % 2 == 0;     // 25 % grey
    case 4: return x % 4 == 0 && y % 4 == 0;     // 6 % grey
    case 5: return !(x % 2 == 0 && y % 2 == 0);  // 75 % grey
    case 6: return y % 4 == 0;                   // horizontal lines
    case 7: return x % 4 == 0;                   // vertical lines
    case 8: return (x + y) % 4 == 0;             // rising diagonals
    case 9: return (x - y + 16) % 4 == 0;        // falling diagonals
    case 10: return x % 4 == 0 || y % 4 == 0;    // grid
    case 11: return (x + y) % 4 == 0 || (x - y + 16) % 4 == 0;  // diagonal grid
    case 12: return y % 8 < 2;                   // thick horizontal
    case 13: return x % 8 < 2;                   // thick vertical
    case 14: return (x + y) % 8 < 2;             // thick rising
    case 15: return (x - y + 16) % 8 < 2;        // thick falling
    case 16: return x % 8 == 0 || y % 8 == 0;    // wide grid
    case 17: return (x % 8 == 0 && y % 8 == 0) || (x % 8 == 4 && y % 8 == 4);  // sparse dots
    case 18: return (x / 4 + y / 4) % 2 == 0;    // checks
    default: return false;
  }
}

std::mutex gMu;
std::array<Pixmap, kPatternCount + 1> gPixmaps{};

}  // namespace

extern "C" {

HOST_API Pixmap GetPixmapFromAttrs(int32_t fillType, int32_t pattern, int32_t* mustFree) {
  if (mustFree) *mustFree = 0;
  if (fillType == 8 || pattern < 1 || pattern > kPatternCount) return 0;
  Display* d = host::x11::Connect();
  if (!d) return 0;
  std::lock_guard<std::mutex> guard(gMu);
  if (gPixmaps[pattern]) return gPixmaps[pattern];
  unsigned char bits[kPatternSize * kPatternSize / 8] = {};
  for (int y = 0; y < kPatternSize; ++y)
    for (int x = 0; x < kPatternSize; ++x)
      if (Set(pattern, x, y)) bits[y * 2 + x / 8] |= static_cast<unsigned char>(1u << (x % 8));
  gPixmaps[pattern] = XCreateBitmapFromData(d, HostWin, reinterpret_cast<const char*>(bits),
                                            kPatternSize, kPatternSize);
  return gPixmaps[pattern];
}

HOST_API int WqGetPatDimensions(int32_t fillType, int32_t pattern, int32_t* width,
                                int32_t* height) {
  const bool known = fillType != 8 && pattern >= 1 && pattern <= kPatternCount;
  if (width) *width = known ? kPatternSize : 0;
  if (height) *height = known ? kPatternSize : 0;
  return known ? 1 : 0;
}

HOST_API void WqSetClip(GC context, const XRectangle* rect) {
  if (!Dpy || !context) return;
  if (rect) {
    XRectangle r = *rect;
    XSetClipRectangles(Dpy, context, 0, 0, &r, 1, Unsorted);
  } else {
    XSetClipMask(Dpy, context, 0);
  }
}

}  // extern "C"
