// Integer HSV conversion and washed-out colours. See colour_washout.h.
#include "runtime/colour_washout.h"

#include <algorithm>

extern "C" {

RT_API void rgb_to_hsv(int r, int g, int b, int* h, int* s, int* v) {
  if (r == g && g == b) {
    *h = 0;
    *s = 0;
    *v = r;
    return;
  }
  const int mx = std::max({r, g, b});
  const int mn = std::min({r, g, b});
  const double d = mx - mn;
  *s = static_cast<int>(d * 255.0 / mx);
  double hue;
  // 42 units per sixth of the circle.
  if (r == mx) {
    if (g == mn)
      hue = b == mn ? 0.0 : 42.0 * (5.0 + (mx - b) / d);
    else
      hue = 42.0 * (1.0 - (mx - g) / d);
  } else if (g == mx) {
    hue = b == mn ? 42.0 * (1.0 + (mx - r) / d) : 42.0 * (3.0 - (mx - b) / d);
  } else {
    hue = r == mn ? 42.0 * (3.0 + (mx - g) / d) : 42.0 * (5.0 - (mx - r) / d);
  }
  *h = std::max(0, static_cast<int>(hue));
  *v = mx;
}

RT_API void hsv_to_rgb(int h, int s, int v, int* r, int* g, int* b) {
  if (s == 0) {
    *r = *g = *b = v;
    return;
  }
  if (h == 255) h = 0;
  const double x = h * 6.0 / 255.0;  // 255 a full circle here
  const int i = static_cast<int>(x);
  const double f = x - i;
  const int p = static_cast<int>(v * (1.0 - s / 255.0));
  const int q = static_cast<int>(v * (1.0 - s * f / 255.0));
  const int t = static_cast<int>(v * (1.0 - s * (1.0 - f) / 255.0));
  switch (i) {
    case 1:
      *r = q, *g = v, *b = p;
      break;
    case 2:
      *r = p, *g = v, *b = t;
      break;
    case 3:
      *r = p, *g = q, *b = v;
      break;
    case 4:
      *r = t, *g = p, *b = v;
      break;
    case 5:
      *r = v, *g = p, *b = q;
      break;
    default:
      *r = v, *g = t, *b = p;
      break;
  }
}

RT_API void GetWashoutColor(const GEcolor* e, GEcolor* out) {
  const int r0 = std::max(0, 255 - e->cyan - e->black);
  const int g0 = std::max(0, 255 - e->magenta - e->black);
  const int b0 = std::max(0, 255 - e->yellow - e->black);
  int h, s, v;
  rgb_to_hsv(r0, g0, b0, &h, &s, &v);
  // Three quarters of the way to white.
  const int faded = static_cast<int>(v + (255 - v) / 2.0 + (255 - v) / 4.0);
  int r, g, b;
  hsv_to_rgb(h, s, faded, &r, &g, &b);
  const int c = std::max(0, 255 - r), m = std::max(0, 255 - g), y = std::max(0, 255 - b);
  const int k = std::min({c, m, y}) / 2;
  *out = GEcolor{};
  out->cyan = static_cast<std::uint8_t>(c - k);
  out->magenta = static_cast<std::uint8_t>(m - k);
  out->yellow = static_cast<std::uint8_t>(y - k);
  out->black = static_cast<std::uint8_t>(k);
}

}  // extern "C"
