// X logical font description (XLFD) names and the font unit conversions.
//
// Units: metrics in thousandths of an em, page geometry in mils (thousandths
// of an inch), screens and printers in pixels at a resolution in dots per
// inch, point sizes of text runs in ten-thousandths of a point. Conversions
// round with qRound (nearest, halves away from zero) in single precision.
//
// XLFD fields are numbered by the dash that opens them: 1 foundry, 2 family,
// 3 weight, 4 slant, 5 set width, 6 style, 7 pixel size, 8 point size in
// decipoints, 9 and 10 resolutions, 11 spacing, 12 average width, 13 and 14
// character set registry and encoding. Names of 256 characters or more give
// no field value and no formed name.
#pragma once

#include <stdint.h>

#include "runtime/api.h"

extern "C" {

RT_API int wqtWellFormedXLFD(const char* name);
RT_API int wqtScalableFontName(const char* name);
RT_API const char* wqtXLFDencodingName(const char* name);
RT_API int pixelHeight(const char* name);
RT_API int wqtDecipointSize(const char* name);
// The point size, in decipoints, that the raster font of the name shows on
// the screen at ScreenRes: its own where its vertical resolution is
// ScreenRes (or not given), else scaled by the two resolutions.
RT_API int wqtScreenDecipointSize(const char* name);
RT_API int samePointsize(int points, const char* name);
RT_API int wildCardsPresent(const char* name);
// Writes the scalable name at a size and resolution into `destination` (257 bytes;
// an empty text when the source is not usable). `matrix` (four numbers) or null. Returns 0.
RT_API int wqtFormScalableName(const char* source, int points, int resolution, const float* matrix,
                               char* destination);
RT_API void wqtFreeXLFD(char* name);

RT_API int mToMils(int m, double points);
RT_API int mToPix(int m, double points, int resolution);
RT_API int qRound(double x);

// Mils of i thousandths of an em (i < 1000) at the six common sizes; zero until
// wqtInitMilTables has run.
RT_API extern int32_t wqtMilTable10_0[1000];
RT_API extern int32_t wqtMilTable11_0[1000];
RT_API extern int32_t wqtMilTable12_0[1000];
RT_API extern int32_t wqtMilTable13_2[1000];
RT_API extern int32_t wqtMilTable14_0[1000];
RT_API extern int32_t wqtMilTable14_4[1000];
RT_API void wqtInitMilTables(void);
// m thousandths of an em at a size in ten-thousandths of a point, in mils.
RT_API int emToMils(int m, int size);
RT_API int mToMilsTable(int m, int size, const int32_t* table);
RT_API int milsToPix(int mils, int resolution);
RT_API int wqtPixToMils(int pixels, int resolution);

}  // extern "C"

namespace wqrt {

// qRound in line, for the per-point loops: the nearest integer of x taken to single precision,
// halves away from zero, magnitudes from 2147483645 on clamped there. m + 0.5f never falls below m,
// so truncating it is the larger of the rounded and the truncated value.
inline int QRound(double x) {
  const float f = static_cast<float>(x);
  const float magnitude = __builtin_fabsf(f);
  if (!(magnitude < static_cast<float>(2147483645))) return f < 0 ? -2147483645 : 2147483645;
  const int rounded = static_cast<int>(magnitude + 0.5f);
  // The sign is put back without a branch: transformed points change sign unpredictably.
  const int negative = -static_cast<int>(__builtin_bit_cast(uint32_t, f) >> 31);
  return (rounded ^ negative) - negative;
}

}  // namespace wqrt
