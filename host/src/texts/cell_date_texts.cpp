// The date and time texts of date and time cells (ssGetDateStr,
// ssGetTimeStr), the time reader of typed times (ss_parsetime) and the code
// letters of header and footer texts (id_dt_code_char).
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "date_format.h"
#include "date_names.h"
#include "host/texts.h"
#include "locale_symbols.h"
#include "time_parse.h"

namespace host::texts {
namespace {

// Host time code of each time format number 1..5 (index 0 unused).
constexpr int kHostCodeOfTime[6] = {0, 100, 300, 200, 400, 500};
// Header and footer code letters, code 0 to 9.
constexpr char kCodeLetters[] = "FLPSCVTMDH";

// The caller's buffer must hold WQ_DATE_TEXT_MAX bytes; a longer text is cut and still terminated.
void CopyText(char* out, const std::string& text) {
  std::snprintf(out, WQ_DATE_TEXT_MAX, "%s", text.c_str());
}

void CopySuffix(char* field, size_t size, const char* text) {
  // A null or empty text keeps the locale's own suffix in the field.
  if (!text || !*text) return;
  std::memset(field, 0, size);
  // Copies at most size - 1 bytes, so the cleared last byte stays as the terminator when the text
  // is too long.
  std::strncpy(field, text, size - 1);
}

}  // namespace
}  // namespace host::texts

using namespace host::texts;

extern "C" {

// Returns 1 on success, and 0 with an empty out when the format number or the value is out of
// range. Format 3, for example, maps to host code 5 and writes 1 March as "01-Mar".
HOST_API int ssGetDateStr(void* ctx, double value, int dateFormat, char* out, int plainOnFailure) {
  if (!out) return 0;
  out[0] = 0;
  if (dateFormat < 1 || dateFormat > 12) return 0;
  std::string text;
  if (!FormatDateValue(value, kHostCodeOfFormat[dateFormat], CurrentSymbols(), text)) return 0;
  CopyText(out, text);
  return 1;
}

HOST_API int ssGetTimeStr(void* ctx, double value, int timeFormat, char* out, char timeSep,
                          char decimalChar, const char* amText, const char* pmText) {
  if (!out) return 0;
  out[0] = 0;
  // Formats 1 to 4 accept a bare day fraction: 0.5 in format 2 is host code 300 and gives "12:00"
  // with a colon separator. Format 5 also writes the date, so it needs a value of at least 1.
  if (timeFormat < 1 || timeFormat > 5) return 0;
  // Works on a copy, so the caller's separator and suffixes apply to this call only.
  UTsymRec sym = CurrentSymbols();
  if (timeSep) sym.timeSep = timeSep;
  CopySuffix(sym.amText, sizeof sym.amText, amText);
  CopySuffix(sym.pmText, sizeof sym.pmText, pmText);
  std::string text;
  if (!FormatDateValue(value, kHostCodeOfTime[timeFormat], sym, text)) return 0;
  CopyText(out, text);
  return 1;
}

// Returns 0 on success and 1 on failure, the reverse of the two functions above. On failure time
// and format are left untouched, and either may be null.
HOST_API int ss_parsetime(const char* text, char timeSep, char decimalChar, const char* amText,
                          const char* pmText, WqTimeRec* time, int16_t* format) {
  if (!text) return 1;
  TimeSymbols symbols;
  if (timeSep) symbols.separator = timeSep;
  if (decimalChar) symbols.decimal = decimalChar;
  if (amText && *amText) symbols.am = amText;
  if (pmText && *pmText) symbols.pm = pmText;
  const char* p = text;
  while (*p == ' ' || *p == '\t') ++p;
  TimeOfDay read;
  if (!ReadTime(p, symbols, read)) return 1;
  while (*p == ' ' || *p == '\t') ++p;
  // Only blanks may follow the time; other trailing text rejects the whole input.
  if (*p != 0) return 1;
  if (time) {
    *time = {static_cast<int16_t>(read.hour), static_cast<int16_t>(read.minute),
             static_cast<int16_t>(read.second), 0};
  }
  if (format) *format = static_cast<int16_t>(read.format);
  return 0;
}

HOST_API int id_dt_code_char(const char* text, char* digits) {
  if (digits) digits[0] = 0;
  // The check for an end after '#' matters: strchr also finds the terminator, so an empty code
  // would otherwise come back as 10.
  if (!text || text[0] != '#' || text[1] == 0) return -1;
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[1])));
  const char* found = std::strchr(kCodeLetters, letter);
  if (!found) return -1;
  if (digits) {
    size_t n = 0;
    // Takes at most nine digits, so digits needs room for ten bytes. "#d12" returns 8 and leaves
    // "12".
    while (n < 9 && std::isdigit(static_cast<unsigned char>(text[2 + n]))) {
      digits[n] = text[2 + n];
      ++n;
    }
    digits[n] = 0;
  }
  return static_cast<int>(found - kCodeLetters);
}

}  // extern "C"
