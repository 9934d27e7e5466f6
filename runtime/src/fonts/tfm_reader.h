// The tagged font metric reader's record: what it keeps of each typeface of a
// tagged font metric file (".tfm"), one symbol set chosen by name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/font_metrics.h"

namespace wqrt::fonts {

struct TfmSymbolSet {
  std::string name;        // up to 29 characters
  std::string identifier;  // up to 5 characters
  std::vector<int16_t> codes;
};

struct TfmTypeface {
  int16_t tag400 = 0;
  std::string texts401, texts402, texts405, texts417, texts418, texts442;
  std::vector<int16_t> characters;  // tag 403
  bool hasSymbolSet = false;
  TfmSymbolSet symbolSet;  // tag 404, the chosen one
  double rational406 = 0, rational407 = 0, unitsPerEm = 0, extraMetric = 0;  // 406 407 408 419
  uint8_t bytes[5] = {};                                                     // 410 411 414 415 416
  int16_t shorts412 = 0, shorts413 = 0;
  int16_t metrics[13] = {};         // 420 to 432
  std::vector<int16_t> perChar[6];  // 433 to 438
  std::vector<int16_t> triples;     // 439
  std::vector<int16_t> records440;
  std::vector<int16_t> quintuples;  // 441

  int16_t Metric(int tag) const { return metrics[tag - 420]; }
};

struct TfmType {
  char byteOrder = 'I';  // 'I' little-endian, 'M' big-endian
  std::string version;
  int16_t typefaceCount = 0;
  std::vector<TfmTypeface> typefaces;
};

}  // namespace wqrt::fonts

extern "C" {

// The reader's record of a tagged file with the symbol set of that name, or null.
wqrt::fonts::TfmType* readTfmFile(const char* fileName, const char* symbolSetName);
void freeTFMType(wqrt::fonts::TfmType* record);
// The first typeface as FontMetrics in thousandths of an em, or null.
FontMetrics* tfmToFontMetrics(const wqrt::fonts::TfmType* record);

}  // extern "C"
