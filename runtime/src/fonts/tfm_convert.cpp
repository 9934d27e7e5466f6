// The first typeface of a tagged metric file as FontMetrics in thousandths of
// an em: every value scaled by 1000 / design units per em and rounded with
// qRound. The chosen symbol set lays the characters out: its code list maps
// each code to a character index (negative: no character). Sets of more than
// 256 codes continue in further rows of 256.
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>

#include "fonts/font_alloc.h"
#include "fonts/metrics_record.h"
#include "fonts/tfm_reader.h"
#include "runtime/font_units.h"

using namespace wqrt::fonts;

extern "C" {

// Builds a newly allocated FontMetrics from the first typeface of a reader's record, filling the
// names, the font-wide values, then one XCharStruct a code with running bounds. A record without a
// typeface, units per em or a non-empty symbol set gives null. getTfmMetrics wraps this with
// reading the file and freeing the record, and hands the result to its caller.
FontMetrics* tfmToFontMetrics(const TfmType* record) {
  if (record == nullptr || record->typefaces.empty()) return nullptr;
  const TfmTypeface& face = record->typefaces.front();
  const size_t n = face.symbolSet.codes.size();
  if (face.unitsPerEm == 0 || !face.hasSymbolSet || n == 0) return nullptr;
  // With 2048 units per em, a value of 1024 becomes 500.
  const float scale = 1000.0f / static_cast<float>(face.unitsPerEm);
  auto scaled = [scale](double value) { return qRound(static_cast<float>(value) * scale); };

  // Owns the unfinished metrics, so each early return below frees what has been built; release()
  // at the end passes ownership on.
  std::unique_ptr<FontMetrics, void (*)(FontMetrics*)> metrics(NewTargetMetrics(), freeFontMetrics);
  if (!metrics) return nullptr;
  metrics->encodingName = Dup(face.symbolSet.name.c_str());
  metrics->secondName = Dup(face.symbolSet.identifier.c_str());
  if (metrics->encodingName == nullptr || metrics->secondName == nullptr) return nullptr;
  metrics->underlinePosition = scaled(face.Metric(429));
  metrics->underlineThickness = scaled(face.Metric(430));
  metrics->xHeight = scaled(face.Metric(424));
  metrics->capHeight = scaled(face.Metric(423));
  metrics->extraMetric = scaled(face.extraMetric);

  XFontStruct& font = *metrics->font;
  // 300 codes need 2 rows and 512 entries, since each row must be full width for row-and-column
  // lookup. 200 codes need one row that ends at 199.
  const size_t rows = (n + 255) / 256;
  font.min_byte1 = 0;
  font.max_byte1 = unsigned(rows - 1);
  font.min_char_or_byte2 = 0;
  font.max_char_or_byte2 = unsigned(rows > 1 ? 255 : n - 1);
  font.ascent = scaled(face.Metric(425));
  // X counts descent as positive below the baseline, so the sign is flipped: a scaled -210 becomes
  // 210.
  font.descent = -scaled(face.Metric(426));
  const size_t entries = rows > 1 ? rows * 256 : n;
  font.per_char = static_cast<XCharStruct*>(Calloc(entries, sizeof(XCharStruct)));
  if (font.per_char == nullptr) return nullptr;

  // Starting at the opposite extremes lets the first character set both bounds.
  int least[5] = {INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX};
  int most[5] = {-INT_MAX, -INT_MAX, -INT_MAX, -INT_MAX, -INT_MAX};
  auto perChar = [&face](int tag, int k) {
    const auto& values = face.perChar[tag - 433];
    // An index past the end of a tag's array reads as 0.
    return size_t(k) < values.size() ? values[size_t(k)] : int16_t{0};
  };
  for (size_t j = 0; j < n; ++j) {
    const int k = face.symbolSet.codes[j];
    // A code without a character keeps its entry as Calloc left it and stays out of the bounds.
    if (k < 0) continue;
    // The order is that of XCharStruct: left bearing, right bearing, width, ascent, descent. The
    // bounds initializers below rely on it.
    const int values[5] = {scaled(perChar(435, k)), scaled(perChar(436, k)),
                           scaled(perChar(433, k)), scaled(perChar(437, k)),
                           -scaled(perChar(438, k))};
    XCharStruct& c = font.per_char[j];
    c.lbearing = Clamp16(values[0]);
    c.rbearing = Clamp16(values[1]);
    c.width = Clamp16(values[2]);
    c.ascent = Clamp16(values[3]);
    c.descent = Clamp16(values[4]);
    for (int v = 0; v < 5; ++v) {
      least[v] = std::min(least[v], values[v]);
      most[v] = std::max(most[v], values[v]);
    }
  }
  font.min_bounds = {Clamp16(least[0]), Clamp16(least[1]), Clamp16(least[2]),
                     Clamp16(least[3]), Clamp16(least[4]), 0};
  font.max_bounds = {Clamp16(most[0]), Clamp16(most[1]), Clamp16(most[2]),
                     Clamp16(most[3]), Clamp16(most[4]), 0};
  // Runs after the bounds are stored, so a width filled in here does not alter them.
  if (n >= 34 && font.per_char[32].width == 0)
    font.per_char[32].width = Clamp16(scaled(face.Metric(421)));
  // Must follow the filling of 32, because 160 copies that whole entry, width included.
  if (n >= 162 && font.per_char[160].width == 0) font.per_char[160] = font.per_char[32];
  return metrics.release();
}

RT_API int getTfmMetrics(const char* fileName, FontMetrics** metrics, int* size,
                         const char* symbolSetName) {
  *metrics = nullptr;
  *size = 0;
  TfmType* record = readTfmFile(fileName, symbolSetName);
  FontMetrics* converted = tfmToFontMetrics(record);
  // The record can go now because the metrics hold their own copies of its names. A failed read
  // needs no test: both calls accept null.
  freeTFMType(record);
  if (converted == nullptr) return 0;
  *metrics = converted;
  *size = fontMetricsSize(converted);
  return 1;
}

}  // extern "C"
