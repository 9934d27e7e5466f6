// ParseDate: date texts into date values, and the current or a file's time.
// Mode 1 grammar (blanks allowed where a blank is shown; S is one of '/',
// '-', '.' or the locale's date separator, the same one twice):
//   text  := [weekday [","]] date [time]
//   date  := N S N S N | N S N | N (S|" ") month [(S|" "|", ") N]
//          | month (S|" ") N [("," | " " | S) N]
//   time  := (see time_parse.h)
// Numbers of a numeric date follow the locale's order unless the first has
// four digits (year first). Month names are English, whole or three letters.
#include <cctype>
#include <cstring>
#include <ctime>
#include <string>

#include "date_names.h"
#include "date_serial.h"
#include "host/texts.h"
#include "locale_symbols.h"
#include "time_parse.h"

namespace host::texts {
namespace {

struct Number {
  int value = 0;
  int digits = 0;
};

struct Cursor {
  const char* p;

  void Blanks() {
    while (*p == ' ' || *p == '\t') ++p;
  }
  bool HasBlank() const { return *p == ' ' || *p == '\t'; }
  bool Take(char c) {
    if (c == 0 || *p != c) return false;
    ++p;
    return true;
  }
  bool TakeNumber(Number& n, int maxDigits) {
    const char* start = p;
    int value = 0;
    while (std::isdigit(static_cast<unsigned char>(*p)) && p - start < maxDigits) {
      value = value * 10 + (*p++ - '0');
    }
    if (p == start || std::isdigit(static_cast<unsigned char>(*p))) {
      p = start;
      return false;
    }
    n = {value, static_cast<int>(p - start)};
    return true;
  }
  // A word of letters; empty when none.
  std::string Word() {
    std::string w;
    while (std::isalpha(static_cast<unsigned char>(*p))) w += *p++;
    return w;
  }
};

bool SameWord(const std::string& word, const char* name, size_t length) {
  if (word.size() != length) return false;
  for (size_t i = 0; i < length; ++i) {
    if (std::tolower(static_cast<unsigned char>(word[i])) !=
        std::tolower(static_cast<unsigned char>(name[i]))) {
      return false;
    }
  }
  return true;
}

// 1..12 for a month name or its three-letter form ("Sept" too); full is set
// for the whole name.
int MonthOf(const std::string& word, bool& full) {
  for (int m = 0; m < 12; ++m) {
    const char* name = kMonthNames[m];
    if (SameWord(word, name, std::strlen(name))) {
      full = std::strlen(name) > 3 || word.size() > 3;
      return m + 1;
    }
    if (SameWord(word, name, 3) || (m == 8 && SameWord(word, "Sept", 4))) {
      full = false;
      return m + 1;
    }
  }
  return 0;
}

bool IsWeekday(const std::string& word) {
  for (const char* name : kWeekdayNames) {
    if (SameWord(word, name, std::strlen(name)) || SameWord(word, name, 3)) return true;
  }
  return false;
}

// A year as typed: four digits as they are, one or two digits by the pivot.
int FullYear(const Number& n) {
  if (n.digits == 4) return n.value;
  if (n.digits <= 2) return n.value < 30 ? 2000 + n.value : 1900 + n.value;
  return -1;
}

int CurrentYear() {
  timeval clock{};
  WqGetTimeOfDay(&clock);
  const std::time_t now = clock.tv_sec;
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_year + 1900;
}

bool IsDateSep(char c, const UTsymRec& sym) {
  return c == '/' || c == '-' || c == '.' || (c != 0 && c == sym.dateSep);
}

// A number followed by the time separator is the hour of a time, not a year.
bool IsTimeSep(char c, const UTsymRec& sym) { return c == (sym.timeSep ? sym.timeSep : ':'); }

// The time after a date; false when something follows that is no time.
bool ParseTime(Cursor& c, const UTsymRec& sym, double& fraction) {
  TimeSymbols symbols;
  if (sym.timeSep) symbols.separator = sym.timeSep;
  if (sym.decimalChar) symbols.decimal = sym.decimalChar;
  if (sym.amText[0]) symbols.am.assign(sym.amText, strnlen(sym.amText, sizeof sym.amText));
  if (sym.pmText[0]) symbols.pm.assign(sym.pmText, strnlen(sym.pmText, sizeof sym.pmText));
  TimeOfDay time;
  if (!ReadTime(c.p, symbols, time)) return false;
  fraction = DayFraction(time.hour, time.minute, time.second);
  return true;
}

struct DateParse {
  int year = 0, month = 0, day = 0;
  int format = 0;
};

bool NumericDate(Cursor& c, const Number& first, const UTsymRec& sym, DateParse& d) {
  const char sep = *c.p;
  if (!IsDateSep(sep, sym)) return false;
  ++c.p;
  Number second, third;
  if (!c.TakeNumber(second, 2)) return false;
  if (!c.Take(sep)) {
    if (first.digits > 2) return false;
    const bool dayFirst = sym.dateOrder == WQ_DATE_DMY;
    d = {CurrentYear(), dayFirst ? second.value : first.value,
         dayFirst ? first.value : second.value, kFmtNumericMonDay};
    return true;
  }
  if (!c.TakeNumber(third, 4)) return false;
  if (first.digits == 4) {
    if (third.digits > 2) return false;
    d = {first.value, second.value, third.value, sep == '-' ? kFmtIso : kFmtNumericLong};
    return true;
  }
  if (first.digits > 2) return false;
  const Number& yearNumber = sym.dateOrder == WQ_DATE_YMD ? first : third;
  const Number& other = sym.dateOrder == WQ_DATE_YMD ? third : first;
  if (sym.dateOrder == WQ_DATE_YMD && third.digits > 2) return false;
  d.year = FullYear(yearNumber);
  if (sym.dateOrder == WQ_DATE_DMY) {
    d.day = first.value;
    d.month = second.value;
  } else if (sym.dateOrder == WQ_DATE_YMD) {
    d.month = second.value;
    d.day = other.value;
  } else {
    d.month = first.value;
    d.day = second.value;
  }
  d.format = yearNumber.digits == 4 ? kFmtNumericLong : kFmtNumericShort;
  return d.year > 0;
}

// After the day: a month name and an optional year.
bool DayMonthDate(Cursor& c, const Number& day, const UTsymRec& sym, DateParse& d) {
  if (day.digits > 2) return false;
  const bool blank = c.HasBlank();
  c.Blanks();
  if (!blank && !IsDateSep(*c.p, sym)) return false;
  const char sep = blank ? ' ' : *c.p++;
  c.Blanks();
  bool full = false;
  const int month = MonthOf(c.Word(), full);
  if (!month) return false;
  d = {CurrentYear(), month, day.value, kFmtDayMon};
  Cursor look = c;
  look.Take(',');
  const bool spaced = look.HasBlank();
  look.Blanks();
  if (sep != ' ' && !spaced) look.Take(sep);
  Number year;
  if (look.TakeNumber(year, 4) && (year.digits == 4 || year.digits <= 2) &&
      !IsTimeSep(*look.p, sym)) {
    c = look;
    d.year = FullYear(year);
    d.format =
        year.digits == 4 ? (sep == ' ' || full ? kFmtDayMonthYear : kFmtDayMonYYYY) : kFmtDayMonYY;
  }
  return true;
}

// After a month name: a day and an optional year, or a year alone.
bool MonthFirstDate(Cursor& c, int month, bool full, const UTsymRec& sym, DateParse& d) {
  const bool blank = c.HasBlank();
  c.Blanks();
  if (!blank && !IsDateSep(*c.p, sym)) return false;
  if (!blank) ++c.p;
  Number n;
  if (!c.TakeNumber(n, 4)) return false;
  if (n.digits == 4 || n.value > 31) {
    d = {FullYear(n), month, 1, kFmtMonYY};
    return d.year > 0;
  }
  d = {CurrentYear(), month, n.value, kFmtDayMon};
  Cursor look = c;
  const bool comma = look.Take(',');
  look.Blanks();
  Number year;
  if ((comma || look.p != c.p) && look.TakeNumber(year, 4) &&
      (year.digits == 4 || year.digits <= 2) && !IsTimeSep(*look.p, sym)) {
    c = look;
    d.year = FullYear(year);
    d.format = full ? kFmtMonthDayYear : kFmtMonDayYear;
  }
  return true;
}

bool ParseDateText(const char* text, const UTsymRec& sym, double& value, int& format) {
  if (!text) return false;
  Cursor c{text};
  c.Blanks();
  bool weekday = false;
  {
    Cursor look = c;
    if (IsWeekday(look.Word())) {
      look.Take(',');
      look.Blanks();
      c = look;
      weekday = true;
    }
  }
  DateParse d;
  Number first;
  if (c.TakeNumber(first, 4)) {
    Cursor look = c;
    if (!NumericDate(look, first, sym, d)) {
      look = c;
      if (!DayMonthDate(look, first, sym, d)) return false;
    }
    c = look;
  } else {
    bool full = false;
    const int month = MonthOf(c.Word(), full);
    if (!month || !MonthFirstDate(c, month, full, sym, d)) return false;
  }
  if (weekday && d.format == kFmtMonthDayYear) d.format = kFmtWeekdayLong;

  double fraction = 0.0;
  const bool blank = c.HasBlank();
  c.Blanks();
  if (*c.p != 0) {
    if (!blank || !ParseTime(c, sym, fraction)) return false;
    c.Blanks();
    if (*c.p != 0) return false;
  }
  const int32_t serial = SerialFromDate(d.year, d.month, d.day);
  if (serial < 0) return false;
  value = serial + fraction;
  format = d.format;
  return true;
}

}  // namespace
}  // namespace host::texts

extern "C" HOST_API int ParseDate(int16_t mode, const char* text, int64_t clock, double* value,
                                  int16_t* format) {
  using namespace host::texts;
  double result = 0.0;
  int fmt = 0;
  switch (mode) {
    case 1:
      if (!ParseDateText(text, CurrentSymbols(), result, fmt)) return 1;
      break;
    case 7: {
      timeval now{};
      WqGetTimeOfDay(&now);
      result = DateValueFromClock(static_cast<int64_t>(now.tv_sec));
      break;
    }
    case 8:
      result = DateValueFromClock(clock);
      break;
    default:
      return 2;
  }
  if (value) *value = result;
  if (format) *format = static_cast<int16_t>(fmt);
  return 0;
}
