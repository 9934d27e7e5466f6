// The translators over the glossary's table: whole texts (XLT), texts in a
// context (XLT2, following at most kMaxAliases contexts that a translation
// names with a leading "|||"), texts that carry their context in front
// (XLT_Complex), and the context-then-plain road with the optional reversal.
#include <algorithm>
#include <cstring>
#include <string>

#include "glossary/glossary_table.h"
#include "runtime/glossary.h"

namespace wqrt::glossary {
namespace {

constexpr std::size_t kKeySize = 2701;  // context, "|||", text and the ending zero
constexpr std::size_t kOverflowPart = 100;
constexpr int kMaxAliases = 16;
constexpr const char* kSeparator = "|||";
constexpr std::size_t kDigitPrefix = 49;

const char* LookUp(const char* key) {
  const GlossaryEntry* e = Find(key);
  return e != nullptr ? e->translation : nullptr;
}

// The first "|||" with at least one character after it, or null.
const char* ComplexSeparator(const char* text) {
  const std::size_t n = std::strlen(text);
  for (std::size_t i = 0; i + 3 < n; ++i)
    if (text[i] == '|' && text[i + 1] == '|' && text[i + 2] == '|') return text + i;
  return nullptr;
}

void LogOverflow(const char* context, const char* text) {
  std::string line = "***XLT2 OVERFLOW*** <TAG>=";
  line.append(context, std::min(std::strlen(context), kOverflowPart));
  line += "\t<STR>=";
  line.append(text, std::min(std::strlen(text), kOverflowPart));
  log_exception(line.c_str());
}

}  // namespace
}  // namespace wqrt::glossary

extern "C" {

RT_API const char* XLT(const char* text) {
  if (text == nullptr || text[0] == '\0' || TrEnglishTrLocal_Enabled == 0) return text;
  if (const char* t = wqrt::glossary::LookUp(text)) return t;
  if (Log_Exceptions != 0) wqrt::glossary::log_exception(text);
  return text;
}

RT_API const char* XLT2(const char* context, const char* text) {
  using namespace wqrt::glossary;
  if (TrEnglishTrLocal_Enabled == 0 || text == nullptr || text[0] == '\0') return text;
  if (context == nullptr) context = "";
  const std::size_t textLength = std::strlen(text);
  // A translation naming a context that leads back to an earlier one would
  // never end: after kMaxAliases contexts the text stays untranslated.
  for (int alias = 0; alias <= kMaxAliases; ++alias) {
    const std::size_t contextLength = std::strlen(context);
    if (textLength + contextLength + 4 >= kKeySize) {
      if (Log_Exceptions != 0) LogOverflow(context, text);
      return text;
    }
    char key[kKeySize];
    std::memcpy(key, context, contextLength);
    std::memcpy(key + contextLength, kSeparator, 3);
    std::memcpy(key + contextLength + 3, text, textLength + 1);
    const char* t = LookUp(key);
    if (t == nullptr) {
      if (Log_Exceptions != 0) log_exception(key);
      return text;
    }
    if (std::strncmp(t, kSeparator, 3) != 0) return t;
    context = t + 3;
  }
  return text;
}

RT_API const char* XLT_SEQ(const char* text) { return XLT(text); }

RT_API const char* XLT_SEQ2(const char* context, const char* text) { return XLT2(context, text); }

RT_API const char* XLT_Complex(const char* text) {
  if (text == nullptr || text[0] == '\0') return text;
  const char* sep = wqrt::glossary::ComplexSeparator(text);
  if (sep == nullptr) return text;
  if (TrEnglishTrLocal_Enabled == 0) return sep + 3;
  if (const char* t = wqrt::glossary::LookUp(text)) return t;
  if (Log_Exceptions != 0) wqrt::glossary::log_exception(text);
  return sep + 3;
}

RT_API const char* XLT_Complex_Strip(const char* text) {
  if (text == nullptr) return text;
  const char* sep = wqrt::glossary::ComplexSeparator(text);
  return sep != nullptr ? sep + 3 : text;
}

RT_API const char* TransComplexThenSimple(const char* context, const char* text) {
  if (text == nullptr || text[0] == '\0') return text;
  if (context == nullptr) context = "";
  const char* result;
  if (Log_Exceptions != 0 && XltVerbose == 0) {
    Log_Exceptions = 0;
    result = XLT2(context, text);
    Log_Exceptions = 1;
  } else {
    result = XLT2(context, text);
  }
  if (result == text) result = XLT(text);
  if (TransType == 2 && result == text) return ReverseString(text);
  return result;
}

RT_API int string_is_all_digits(const char* text) {
  if (text == nullptr) return 1;
  for (std::size_t i = 0; i < wqrt::glossary::kDigitPrefix && text[i] != 0; ++i)
    if (!(text[i] >= '0' && text[i] <= '9') && text[i] != ' ' && text[i] != '-') return 0;
  return 1;
}

RT_API const char* ReverseString(const char* text) {
  if (text == nullptr || string_is_all_digits(text)) return text;
  static std::string reversed;  // the translator's one buffer, reused by every call
  reversed.assign(text);
  std::reverse(reversed.begin(), reversed.end());
  return reversed.c_str();
}

}  // extern "C"
