// The log of untranslated texts: one escaped line a text (line feeds as \n,
// TABs as \t), flushed line by line, written only while Log_Exceptions is set
// and a log file is open. Texts shorter than two characters, number-like texts
// and texts without a letter or digit are not worth a translator's time.
#include <cstdio>
#include <string>

#include "glossary/glossary_table.h"
#include "runtime/glossary.h"

extern "C" {
RT_API int Log_Exceptions = 0;
}

namespace wqrt::glossary {
namespace {

constexpr std::size_t kOverflowLength = 2799;
constexpr std::size_t kOverflowShown = 300;

std::FILE* exceptions_FP = nullptr;
int save_log = 0;

bool HasLetterOrDigit(const char* text) {
  for (const char* p = text; *p != 0; ++p)
    if ((*p >= 'A' && *p <= 'Z') || (*p >= 'a' && *p <= 'z') || (*p >= '0' && *p <= '9'))
      return true;
  return false;
}

}  // namespace

void log_exception(const char* text) {
  if (exceptions_FP == nullptr || text == nullptr || text[0] == '\0' || text[1] == '\0') return;
  if (string_is_all_digits(text) || !HasLetterOrDigit(text)) return;
  std::string escaped;
  for (const char* p = text; *p != 0; ++p) {
    if (*p == '\n')
      escaped += "\\n";
    else if (*p == '\t')
      escaped += "\\t";
    else
      escaped += *p;
  }
  if (escaped.size() >= kOverflowLength)
    escaped = "***OVERFLOW*** <STR>=" + escaped.substr(0, kOverflowShown);
  std::fprintf(exceptions_FP, "%s\n", escaped.c_str());
  std::fflush(exceptions_FP);
}

}  // namespace wqrt::glossary

extern "C" {

RT_API void XltExceptionsLog(int on, const char* path, int append) {
  using wqrt::glossary::exceptions_FP;
  if (exceptions_FP != nullptr) {
    std::fflush(exceptions_FP);
    std::fclose(exceptions_FP);
    exceptions_FP = nullptr;
  }
  if (on == 0 || path == nullptr) return;
  exceptions_FP = std::fopen(path, append != 0 ? "a+e" : "w+e");
  if (exceptions_FP != nullptr) Log_Exceptions = 1;
}

RT_API void XltExceptionsLogOnly(int on) { Log_Exceptions = on != 0 ? 1 : 0; }

RT_API void PushLogOff(void) {
  wqrt::glossary::save_log = Log_Exceptions;
  Log_Exceptions = 0;
}

RT_API void PushLogOn(void) {
  wqrt::glossary::save_log = Log_Exceptions;
  Log_Exceptions = 1;
}

RT_API void PopLog(void) { Log_Exceptions = wqrt::glossary::save_log; }

}  // extern "C"
