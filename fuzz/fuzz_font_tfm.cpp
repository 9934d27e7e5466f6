// Fuzz target over the tagged font metric reader: damaged offsets, counts,
// texts and directory chains fail the read instead of reading past the file.
#include <cstdlib>

#include "../runtime/src/fonts/tfm_reader.h"
#include "font_input.h"
#include "runtime/font_metrics.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fontfuzz::InputFile input(".tfm", data, size);
  const std::string path = input.path();
  for (const char* set : {"Latin1", "Greek"}) {
    wqrt::fonts::TfmType* record = readTfmFile(path.c_str(), set);
    if (record == nullptr) continue;
    fontfuzz::Check(record->typefaces.size() == size_t(uint16_t(record->typefaceCount)));
    if (FontMetrics* metrics = tfmToFontMetrics(record)) {
      for (int code = 0; code < 0x10000; code += 61) getCharStruct(code, metrics->font);
      freeFontMetrics(metrics);
    }
    freeTFMType(record);
  }
  return 0;
}
