// Fuzz target over the AFM reader, with the file's own encoding and with the
// input read as an encoding file too. A record that reads has a character
// table of the shape its ranges give.
#include "font_input.h"
#include "runtime/font_cache.h"
#include "runtime/font_encodings.h"
#include "runtime/font_metrics.h"

namespace {

void CheckShape(const FontMetrics* metrics) {
  const XFontStruct* font = metrics->font;
  fontfuzz::Check(font != nullptr && font->per_char != nullptr);
  fontfuzz::Check(font->min_byte1 <= font->max_byte1 && font->max_byte1 <= 255);
  fontfuzz::Check(font->min_char_or_byte2 <= font->max_char_or_byte2 &&
                  font->max_char_or_byte2 <= 255);
  for (int code = 0; code < 0x10000; code += 97) getCharStruct(code, metrics->font);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fontfuzz::InputFile input(".afm", data, size);
  const std::string path = input.path();
  FreeFontCache();
  if (!initFontCache()) return 0;
  FontMetrics* metrics = nullptr;
  int bytes = 0;
  if (getAfmMetrics(path.c_str(), &metrics, &bytes, nullptr)) {
    CheckShape(metrics);
    fontfuzz::Check(bytes == fontMetricsSize(metrics));
    freeFontMetrics(metrics);
  }
  if (getAfmMetrics(path.c_str(), &metrics, &bytes, path.c_str())) {
    CheckShape(metrics);
    freeFontMetrics(metrics);
  }
  WqEncodingMap* map = nullptr;
  if (wqGetEncodingMap(path.c_str(), path.c_str(), &map) != nullptr) {
    fontfuzz::Check(map->smallest <= map->largest);
    std::free(map->table);
    std::free(map);
  }
  FreeFontCache();
  return 0;
}
