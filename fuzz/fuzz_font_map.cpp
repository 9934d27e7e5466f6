// Fuzz target over the font map reader: any text reads without harm, and the
// records it leaves answer the family and screen look-ups.
#include <cstdlib>
#include <cstring>

#include "font_input.h"
#include "runtime/font_cache.h"
#include "runtime/font_families.h"
#include "runtime/font_metrics.h"
#include "runtime/font_units.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fontfuzz::InputFile input(".dir", data, size);
  const std::string path = input.path();
  FreeFontCache();
  if (!initFontCache()) return 0;
  freeErrString(wqReadFontMapDirFile(path.c_str(), &ScreenRes, &TargetRes));
  int count = 0;
  char** families = wqListFontFamilies(nullptr, 0, &count);
  for (int i = 0; i < count; ++i) {
    int exact = 0, scalable = 0;
    char* name = wqGetXLFD(families[i], 0, 0, 12, &exact, &scalable);
    if (scalable) wqtFreeXLFD(name);
    char* record = nullptr;
    freeErrString(wqGetFontRecordName(families[i], 1, 1, &record));
    std::free(record);
    wqGetEncodingName(families[i]);
    std::free(families[i]);
  }
  std::free(families);
  FreeFontCache();
  return 0;
}
