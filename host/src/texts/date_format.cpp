// Formatdt: a date value as text by host format code. Numeric date codes
// follow the locale's date order and separator; time codes use its time
// separator and morning and afternoon texts. Output never exceeds
// WQ_DATE_TEXT_MAX bytes.
#include "date_format.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "date_names.h"
#include "date_serial.h"
#include "host/texts.h"
#include "locale_symbols.h"

namespace host::texts {
namespace {

// Turns a date value into text in two steps: the value is split into calendar date and clock time,
// then a code picks the layout. FormatDateValue routes the code, with plain time codes skipping
// the date step and code 500 joining a date and a time layout. Symbols are passed in, so callers
// can override the locale's, while Formatdt uses the current ones. Failure travels up as false,
// and Formatdt turns it into 0 and an empty buffer. Two-digit years simply drop the century, so
// 1999 is written as 99.
std::string Two(int n) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d", n % 100);
  return buf;
}

std::string Num(int n) { return std::to_string(n); }

// The month must be 1 to 12, as it indexes the table unchecked. Reading three characters is within
// bounds for the shortest name, "May".
std::string Abbrev(int month) { return std::string(kMonthNames[month - 1], 3); }

char DateSeparator(const UTsymRec& sym) { return sym.dateSep ? sym.dateSep : '/'; }

// Day, month and year in the locale's order; year text given.
std::string Numeric(const CivilDate& d, const std::string& year, const UTsymRec& sym) {
  const std::string sep(1, DateSeparator(sym));
  const std::string mm = Two(d.month), dd = Two(d.day);
  switch (sym.dateOrder) {
    case WQ_DATE_DMY:
      // An empty year drops its separator as well, which is how code 13 gets day and month alone.
      return year.empty() ? dd + sep + mm : dd + sep + mm + sep + year;
    case WQ_DATE_YMD:
      return year.empty() ? mm + sep + dd : year + sep + mm + sep + dd;
    // Month first serves for every order value other than the two above.
    default:
      return year.empty() ? mm + sep + dd : mm + sep + dd + sep + year;
  }
}

// Leaves out unchanged for an unknown code. The date must be a real one, since its month indexes
// the name table before the code is looked at; serial matters only for the weekday of code 11.
bool DateText(int code, const CivilDate& d, int32_t serial, const UTsymRec& sym, std::string& out) {
  const std::string month = kMonthNames[d.month - 1];
  switch (code) {
    case 1:
      out = month + " " + Num(d.day) + ", " + Num(d.year);
      return true;
    case 2:
      out = Two(d.day) + "-" + Abbrev(d.month) + "-" + Two(d.year);
      return true;
    case 3:
      out = Abbrev(d.month) + "-" + Two(d.year);
      return true;
    case 4:
      out = Numeric(d, Two(d.year), sym);
      return true;
    case 5:
      out = Two(d.day) + "-" + Abbrev(d.month);
      return true;
    case 6:
      out = Numeric(d, Num(d.year), sym);
      return true;
    case 7:
      out = Two(d.day) + "-" + Abbrev(d.month) + "-" + Num(d.year);
      return true;
    case 8:
      out = Abbrev(d.month) + " " + Num(d.day) + ", " + Num(d.year);
      return true;
    case 9:
      out = Num(d.day) + " " + month + " " + Num(d.year);
      return true;
    case 10:
      out = Num(d.year) + "-" + Two(d.month) + "-" + Two(d.day);
      return true;
    case 11:
      out = std::string(kWeekdayNames[WeekdayOfSerial(serial)]) + ", " + month + " " + Num(d.day) +
            ", " + Num(d.year);
      return true;
    case 12:
      out = month + " " + Num(d.year);
      return true;
    case 13:
      out = Numeric(d, "", sym);
      return true;
    default:
      return false;
  }
}

std::string Suffix(const char* text, size_t size, const char* fallback) {
  // The length is bounded by the field size, so a suffix that fills its field without a terminator
  // is not read past the end.
  const size_t n = strnlen(text, size);
  return n ? std::string(text, n) : std::string(fallback);
}

bool TimeText(int code, const ClockTime& t, const UTsymRec& sym, std::string& out) {
  const std::string sep(1, sym.timeSep ? sym.timeSep : ':');
  // Hours 0 and 12 both show as 12, and 13 shows as 1; midnight gets the morning text and noon the
  // afternoon one.
  const int h12 = t.hour % 12 == 0 ? 12 : t.hour % 12;
  const std::string ampm = t.hour < 12 ? Suffix(sym.amText, sizeof sym.amText, "AM")
                                       : Suffix(sym.pmText, sizeof sym.pmText, "PM");
  switch (code) {
    case 100:
      out = Num(h12) + sep + Two(t.minute) + " " + ampm;
      return true;
    case 200:
      out = Num(h12) + sep + Two(t.minute) + sep + Two(t.second) + " " + ampm;
      return true;
    case 300:
      out = Two(t.hour) + sep + Two(t.minute);
      return true;
    case 400:
      out = Two(t.hour) + sep + Two(t.minute) + sep + Two(t.second);
      return true;
    default:
      return false;
  }
}

}  // namespace

bool FormatDateValue(double value, int code, const UTsymRec& sym, std::string& text) {
  // An unknown code from 100 up, such as 150, also goes this way and is refused by TimeText.
  if (code >= 100 && code != 500) {
    // A time needs no date: a time cell holds a bare fraction of a day.
    ClockTime time;
    return TimeOfDateValue(value, time) && TimeText(code, time, sym, text);
  }
  CivilDate date;
  ClockTime time;
  if (!SplitDateValue(value, date, time)) return false;
  // Computed from the split date, not from the whole part of value, because rounding may have
  // moved the time into the next day. The weekday then agrees with the date shown.
  const int32_t serial = SerialFromDate(date.year, date.month, date.day);
  if (code == 500) {
    std::string clock;
    // With month-first order, '/' and ':' this gives text such as "03/01/99 14:05".
    if (!DateText(4, date, serial, sym, text) || !TimeText(300, time, sym, clock)) return false;
    text += " " + clock;
    return true;
  }
  return DateText(code, date, serial, sym, text);
}

}  // namespace host::texts

extern "C" HOST_API int Formatdt(double value, int16_t code, char* out) {
  using namespace host::texts;
  if (!out) return 0;
  // Cleared before formatting, so a failed call leaves an empty string.
  out[0] = 0;
  std::string text;
  if (!FormatDateValue(value, code, CurrentSymbols(), text)) return 0;
  std::snprintf(out, WQ_DATE_TEXT_MAX, "%s", text.c_str());
  return 1;
}
