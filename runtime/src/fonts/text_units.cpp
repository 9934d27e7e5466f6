// Font unit conversions in single precision, and the mil tables of the six
// point sizes that occur most. The tables are built once by wqtInitMilTables
// with the same single-precision steps as mToMils, so a table entry and the
// direct formula agree exactly.
#include <cmath>
#include <cstdlib>

#include "runtime/font_metrics.h"
#include "runtime/font_units.h"

extern "C" {

// Turns character widths in thousandths of an em into mils or pixels at a point size, and reads
// widths and heights from X font structures. emToMils picks a table by size and passes it to
// mToMilsTable, which looks the value up or computes it. The tables hold zeros until
// wqtInitMilTables has run, so that call must precede emToMils at a tabled size.
RT_API int32_t wqtMilTable10_0[1000];
RT_API int32_t wqtMilTable11_0[1000];
RT_API int32_t wqtMilTable12_0[1000];
RT_API int32_t wqtMilTable13_2[1000];
RT_API int32_t wqtMilTable14_0[1000];
RT_API int32_t wqtMilTable14_4[1000];

RT_API int qRound(double x) { return wqrt::QRound(x); }

// A point is 1/72 inch and a mil 1/1000 inch, so the thousands cancel and only 72 remains: 500 at
// 12 points is 6000 / 72, or 83 mils.
RT_API int mToMils(int m, double points) {
  const float p = static_cast<float>(points);
  const float product = static_cast<float>(m) * p;
  return qRound(product / 72.0f);
}

RT_API int mToPix(int m, double points, int resolution) {
  const float p = static_cast<float>(points);
  const float product = static_cast<float>(m) * p;
  const float scaled = product * static_cast<float>(resolution);
  // 72000 is 72 points an inch times 1000 units an em: 500 at 12 points and 300 dots an inch is
  // 1800000 / 72000 = 25 pixels.
  return qRound(scaled / 72000.0f);
}

RT_API void wqtInitMilTables(void) {
  struct Table {
    int32_t* entries;
    double points;
  };
  const Table tables[] = {{wqtMilTable10_0, 10.0}, {wqtMilTable11_0, 11.0},
                          {wqtMilTable12_0, 12.0}, {wqtMilTable13_2, 13.2},
                          {wqtMilTable14_0, 14.0}, {wqtMilTable14_4, 14.4}};
  for (const Table& t : tables)
    for (int i = 0; i < 1000; ++i) t.entries[i] = mToMils(i, t.points);
}

RT_API int mToMilsTable(int m, int size, const int32_t* table) {
  // Tables hold magnitudes only, so -500 reads entry 500 and negates it. The range test comes
  // first, which keeps the index below 1000.
  if (table != nullptr && m > -1000 && m < 1000) return m < 0 ? -table[-m] : table[m];
  // Here size is in ten-thousandths of a point, hence 72 * 10000 as divisor.
  return qRound(static_cast<float>(size) * static_cast<float>(m) / 720000.0f);
}

RT_API int emToMils(int m, int size) {
  const int32_t* table = nullptr;
  switch (size) {
    case 144000:
      table = wqtMilTable14_4;
      break;
    case 120000:
      table = wqtMilTable12_0;
      break;
    case 132000:
      table = wqtMilTable13_2;
      break;
    case 110000:
      table = wqtMilTable11_0;
      break;
    case 140000:
      table = wqtMilTable14_0;
      break;
    case 100000:
      table = wqtMilTable10_0;
      break;
    default:
      break;
  }
  return mToMilsTable(m, size, table);
}

RT_API int milsToPix(int mils, int resolution) {
  return qRound(static_cast<float>(mils) * static_cast<float>(resolution) / 1000.0f);
}

RT_API int wqtPixToMils(int pixels, int resolution) {
  if (resolution <= 0) return 0;
  const long long p = pixels;
  const long long r = resolution;
  // Rounds away from zero, unlike milsToPix: 1 pixel at 300 gives 1299 / 300 = 4 mils, and -1
  // gives -4. The 64-bit product cannot overflow.
  return static_cast<int>(p >= 0 ? (p * 1000 + (r - 1)) / r : (p * 1000 - (r - 1)) / r);
}

RT_API int milliemCharWid(int character, XFontStruct* font, int* left, int* right) {
  const XCharStruct* c = getCharStruct(character & 0xffff, font);
  if (c == nullptr) {
    if (left != nullptr) *left = 0;
    if (right != nullptr) *right = 0;
    return 0;
  }
  if (left != nullptr) *left = c->lbearing;
  if (right != nullptr) *right = c->rbearing;
  return c->width;
}

RT_API int milliemFontHeight(const FontMetrics* metrics, int* ascent) {
  // Without a font, *ascent keeps its old value, whereas milliemCharWid zeroes its outputs.
  if (metrics == nullptr || metrics->font == nullptr) return 0;
  if (ascent != nullptr) *ascent = metrics->font->ascent;
  return metrics->font->ascent + metrics->font->descent;
}

}  // extern "C"
