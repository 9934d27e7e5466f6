// Conversions between mils (thousandths of an inch), screen pixels and points
// (1/72 inch, heights only) for the sheet window.
//
// They read the context's screen scale (xMils of length are xPixels across,
// yMils are yPixels down) and change nothing. Products are 64-bit (a whole
// sheet's height in pixels times the scale passes 32 bits) and division
// truncates toward zero, so negative values round toward zero as well. They
// sit on the hottest paths (painting, hit testing), hence inline.
#pragma once

#include <cmath>
#include <cstdint>

#include "model/ss_context.h"

namespace gridwork {

// Pixels to mils, rounded up.
inline int32_t SSxpixtomil(const SSContext* ctx, int32_t value) {
  const int64_t xm = ctx->units.xMils;
  const int64_t xp = ctx->units.xPixels;
  return static_cast<int32_t>((value * xm + xp - 1) / xp);
}
inline int32_t SSypixtomil(const SSContext* ctx, int32_t value) {
  const int64_t ym = ctx->units.yMils;
  const int64_t yp = ctx->units.yPixels;
  return static_cast<int32_t>((value * ym + yp - 1) / yp);
}

// Mils to pixels, rounded down.
inline int32_t SSxmiltopix(const SSContext* ctx, int32_t value) {
  return static_cast<int32_t>(int64_t{value} * ctx->units.xPixels / ctx->units.xMils);
}
inline int32_t SSymiltopix(const SSContext* ctx, int32_t value) {
  return static_cast<int32_t>(int64_t{value} * ctx->units.yPixels / ctx->units.yMils);
}

// Points to pixels, rounded up; pixels to points, rounded down.
inline int32_t SSypointtopix(const SSContext* ctx, int32_t value) {
  const int32_t ym = ctx->units.yMils;
  const int32_t yp = ctx->units.yPixels;
  return (1000 * value * yp + 72 * ym - 1) / (72 * ym);
}
inline int32_t SSypixtopoints(const SSContext* ctx, int32_t value) {
  return 72 * ctx->units.yMils * value / (1000 * ctx->units.yPixels);
}

// Points to mils, rounded up (in double precision); mils to points, down.
inline int32_t SSypointtomil(const SSContext*, int32_t value) {
  return static_cast<int32_t>(std::ceil(value * 1000 * 1.0 / 72.0));
}
inline int32_t SSymiltopoint(const SSContext*, int32_t value) { return 72 * value / 1000; }

}  // namespace gridwork
