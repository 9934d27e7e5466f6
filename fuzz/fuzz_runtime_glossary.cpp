// Fuzz target over the glossary parser: any bytes entered as a glossary file,
// then the translators, the list and the SQL translation over the same bytes
// as text. A fresh table for every input.
#include <cstdint>
#include <string>

#include "runtime/glossary.h"
#include "runtime/testing/glossary_testing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  wqrt::glossary::ClearGlossary();
  const std::string text(reinterpret_cast<const char*>(data), size);
  wqrt::glossary::AppendGlossaryText(text.data(), text.size());
  const std::string line = text.substr(0, text.find('\n'));
  const std::string key = line.substr(0, line.find('\t'));
  (void)XLT(key.c_str());
  (void)XLT2(key.c_str(), key.c_str());
  (void)XLT_Complex(line.c_str());
  TransType = size % 2 == 0 ? 2 : 0;
  (void)TransComplexThenSimple("", line.c_str());
  char out[512];
  DoTranslateList("", text.c_str(), out, sizeof out, ',');
  DoTranslateSQLStatement("", text.c_str(), out, sizeof out, static_cast<int>(size % 2));
  TransType = 0;
  return 0;
}
