// Line-level helpers of the AFM and encoding readers (see afm_lines.h).
#include "fonts/afm_lines.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "runtime/font_metrics.h"

namespace wqrt::fonts {
namespace {

// A newline and the terminating zero are not blanks, so the loops that skip blanks stop at the end
// of the line by themselves.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

}  // namespace

bool StartsWith(const char* line, const char* keyword) {
  return std::strncmp(line, keyword, std::strlen(keyword)) == 0;
}

// Stops at the first text that is not a number: "12.5 3" with two wanted stores 12, fails at ".5"
// and answers 1, so callers compare the answer with the count they need.
int ReadNumbers(const char* text, long* numbers, int wanted) {
  int read = 0;
  const char* p = text;
  while (read < wanted) {
    while (IsBlank(*p)) ++p;
    char* end = nullptr;
    // strtol sets errno on overflow; the caller's errno is put back, and the clamp below takes the
    // overflowed result.
    const int saved = errno;
    const long value = std::strtol(p, &end, 10);
    errno = saved;
    if (end == p) break;
    // Metrics are 16-bit in the end; keeping values within 32 bits lets callers negate them.
    numbers[read++] = std::clamp(value, -2147483647L, 2147483647L);
    p = end;
  }
  return read;
}

char* NextWord(char* text) {
  while (IsBlank(*text)) ++text;
  if (*text == '\0' || *text == '\n') return nullptr;
  char* end = text;
  while (*end != '\0' && *end != '\n' && !IsBlank(*end)) ++end;
  *end = '\0';
  return text;
}

}  // namespace wqrt::fonts

using wqrt::fonts::IsBlank;

extern "C" {

FILE* getFontmetricsFile(const char* name) {
  if (name == nullptr) return nullptr;
  if (name[0] == '/') return std::fopen(name, "r");
  char* path = wqFontmetricsPathname(name);
  FILE* file = path != nullptr ? std::fopen(path, "r") : nullptr;
  std::free(path);
  return file;
}

void closeFile(FILE* file) {
  if (file != nullptr) std::fclose(file);
}

int getKeyVal(char** cursor, char** key, char** value) {
  char* p = *cursor;
  while (IsBlank(*p)) ++p;
  if (*p == '\0' || *p == '\n') return 0;
  *key = p;
  while (*p != '\0' && *p != '\n' && !IsBlank(*p)) ++p;
  // Noted before the zero overwrites the character that tells a line end from a blank.
  const bool lineEnd = *p == '\0' || *p == '\n';
  *p = '\0';
  if (lineEnd) return 0;
  ++p;
  while (IsBlank(*p)) ++p;
  if (*p == '\0' || *p == '\n') return 0;
  *value = p;
  while (*p != '\0' && *p != '\n' && *p != ';') ++p;
  // Noted before the value is cut: with no blank before the ";" the cut lands on it. In "C 65 ; WX
  // 722 ;" the first call gives "C" and "65" and leaves the cursor just past the first ";".
  const bool more = *p == ';';
  char* end = p;
  while (end > *value && IsBlank(end[-1])) --end;
  *end = '\0';
  *cursor = more ? p + 1 : p;
  if (!more && *p != '\0') *p = '\0';
  return 1;
}

}  // extern "C"
