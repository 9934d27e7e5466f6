// The host's fill patterns, 16 x 16 bitmaps made on first use and kept for
// the process, so callers never free them:
// - fill types 0 and 2: the numbered set, 1 solid, then greys, lines, grids,
//   dots and checks (1..20);
// - fill type 5: a grey of `pattern` thousandths of the foreground, an
//   ordered dither from 0 (all background) to 1000 (all foreground).
// Fill type 8 (colour tiles) has no pictures in the stand-in.
#include <X11/Xlib.h>

#include <array>
#include <cstdint>
#include <mutex>

#include "../internal/fill_tiles.h"
#include "host/x11.h"
#include "x_layer.h"

namespace {

constexpr int kPatternSize = 16;
constexpr int kPatternCount = 20;
constexpr int kGreyLevels = 17;  // 0/16 .. 16/16 of the pixels set

// Whether the pixel (x, y) of pattern p is set.
bool Set(int p, int x, int y) {
  switch (p) {
    case 1:
      return true;
    case 2:
      return (x + y) % 2 == 0;  // 50 % grey
    case 3:
      return x % 2 == 0 && y % 2 == 0;  // 25 % grey
    case 4:
      return x % 4 == 0 && y % 4 == 0;  // 6 % grey
    case 5:
      return !(x % 2 == 0 && y % 2 == 0);  // 75 % grey
    case 6:
      return y % 4 == 0;  // horizontal lines
    case 7:
      return x % 4 == 0;  // vertical lines
    case 8:
      return (x + y) % 4 == 0;  // rising diagonals
    case 9:
      return (x - y + 16) % 4 == 0;  // falling diagonals
    case 10:
      return x % 4 == 0 || y % 4 == 0;  // grid
    case 11:
      return (x + y) % 4 == 0 || (x - y + 16) % 4 == 0;  // diagonal grid
    case 12:
      return y % 8 < 2;  // thick horizontal
    case 13:
      return x % 8 < 2;  // thick vertical
    case 14:
      return (x + y) % 8 < 2;  // thick rising
    case 15:
      return (x - y + 16) % 8 < 2;  // thick falling
    case 16:
      return x % 8 == 0 || y % 8 == 0;  // wide grid
    case 17:
      return (x % 8 == 0 && y % 8 == 0) || (x % 8 == 4 && y % 8 == 4);  // sparse dots
    case 18:
      return (x / 4 + y / 4) % 2 == 0;  // checks
    case 19:
      return (x / 2 + y / 2) % 2 == 0;  // small checks
    case 20:
      return (x + 2 * y) % 8 < 2;  // shallow diagonals
    default:
      return false;
  }
}

// The 4 x 4 ordered-dither thresholds: a pixel is set at `level` sixteenths
// when its threshold is below the level.
constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

bool Grey(int level, int x, int y) { return kBayer[y % 4][x % 4] < level; }

int GreyLevel(int32_t thousandths) {
  if (thousandths < 0) thousandths = 0;
  if (thousandths > 1000) thousandths = 1000;
  return (thousandths * 16 + 500) / 1000;
}

std::mutex gMu;
std::array<Pixmap, kPatternCount + 1> gPixmaps{};
std::array<Pixmap, kGreyLevels> gGreys{};

template <typename IsSet>
void TileBits(IsSet isSet, uint8_t bits[32]) {
  for (int i = 0; i < 32; ++i) bits[i] = 0;
  for (int y = 0; y < kPatternSize; ++y)
    for (int x = 0; x < kPatternSize; ++x)
      if (isSet(x, y)) bits[y * 2 + x / 8] |= static_cast<uint8_t>(1u << (x % 8));
}

template <typename IsSet>
Pixmap MakeBitmap(Display* d, IsSet isSet) {
  uint8_t bits[kPatternSize * kPatternSize / 8];
  TileBits(isSet, bits);
  return XCreateBitmapFromData(d, HostWin, reinterpret_cast<const char*>(bits), kPatternSize,
                               kPatternSize);
}

bool Numbered(int32_t fillType) { return fillType == 0 || fillType == 2; }

}  // namespace

namespace host {

bool FillTileBits(int32_t fillType, int32_t pattern, uint8_t bits[32]) {
  if (fillType == 5) {
    const int level = GreyLevel(pattern);
    TileBits([level](int x, int y) { return Grey(level, x, y); }, bits);
    return true;
  }
  if (!Numbered(fillType) || pattern < 1 || pattern > kPatternCount) return false;
  TileBits([pattern](int x, int y) { return Set(pattern, x, y); }, bits);
  return true;
}

}  // namespace host

extern "C" {

HOST_API Pixmap GetPixmapFromAttrs(int32_t fillType, int32_t pattern, int32_t* mustFree) {
  if (mustFree) *mustFree = 0;
  const bool grey = fillType == 5;
  if (!grey && !(Numbered(fillType) && pattern >= 1 && pattern <= kPatternCount)) return 0;
  Display* d = host::x11::Connect();
  if (!d) return 0;
  std::lock_guard<std::mutex> guard(gMu);
  if (grey) {
    const int level = GreyLevel(pattern);
    Pixmap& p = gGreys[static_cast<size_t>(level)];
    if (!p) p = MakeBitmap(d, [level](int x, int y) { return Grey(level, x, y); });
    return p;
  }
  Pixmap& p = gPixmaps[static_cast<size_t>(pattern)];
  if (!p) p = MakeBitmap(d, [pattern](int x, int y) { return Set(pattern, x, y); });
  return p;
}

HOST_API int WqGetPatDimensions(int32_t fillType, int32_t pattern, int32_t* width,
                                int32_t* height) {
  const bool known =
      fillType == 5 || (Numbered(fillType) && pattern >= 1 && pattern <= kPatternCount);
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
