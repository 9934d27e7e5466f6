// Texts of the host: the message catalogue, the shown-message box, the
// tracer, the translators, double comparison, locale symbols, number and date
// parsing, the date serials and text comparison.
//
// Dates are serial day numbers: serial 1 is 1 January 1900 and every year
// whose distance from 1900 is divisible by 4 is a leap year (1900 included),
// so serial 60 is the fictitious 29 February 1900 and 61 is 1 March 1900.
// Times are fractions of a day. The host's date value (ParseDate, Builddt,
// Explodedt, Formatdt) is such a serial with its day fraction. Serials run
// from 1 (1 January 1900) to WQ_DATE_MAX_SERIAL (31 December 9999).
#pragma once

#include <stdint.h>
#include <sys/time.h>

#include "host/api.h"

// Longest catalogue text; getStr's buffer holds at least this plus one byte.
#define WQ_MSG_TEXT_MAX 255
// Bytes a Formatdt output buffer must hold.
#define WQ_DATE_TEXT_MAX 64
// Last valid serial: 31 December 9999.
#define WQ_DATE_MAX_SERIAL 2958525

// Date orders of UTsymRec.dateOrder.
#define WQ_DATE_MDY 0
#define WQ_DATE_DMY 1
#define WQ_DATE_YMD 2

// The locale unit-symbol record (84 bytes). Documents keep a byte copy of it,
// so the offsets are fixed; reserved bytes are zero.
typedef struct UTsymRec {
  char filled;            // 0: 1 once filled
  char dateOrder;         // 1: WQ_DATE_MDY, WQ_DATE_DMY or WQ_DATE_YMD
  char dateSep;           // 2: separator between numeric date parts ('/')
  char reserved1[5];      // 3..7
  char decimalChar;       // 8 ('.')
  char thousandsChar;     // 9 (',')
  char currencyPos;       // 10: bit 0 set when the currency text follows the value
  char currency[6];       // 11..16: currency text, NUL-terminated ("$")
  char currencyReplaced;  // 17: 1 when the sheet replaced an unusable currency text
  char twoDecimals;       // 18: non-zero gives currency and comma entries two decimals
  char reserved2[25];     // 19..43
  char amText[5];         // 44..48: morning suffix ("AM")
  char pmText[5];         // 49..53: afternoon suffix ("PM")
  char timeSep;           // 54 (':')
  char reserved3[29];     // 55..83
} UTsymRec;

// A time of day for TimeBuild; spare is 0.
typedef struct WqTimeRec {
  int16_t hour;
  int16_t minute;
  int16_t second;
  int16_t spare;
} WqTimeRec;

extern "C" {

// ---- Message catalogue ----

// Copies the catalogue text of the message (at most WQ_MSG_TEXT_MAX
// characters and a NUL) into the buffer. Returns 0 when the catalogue has the
// message; otherwise copies the placeholder "[message <id>]" and returns 1.
// Some texts are formats that their callers fill (the ones named with their
// arguments where they are used); all others hold no '%'.
HOST_API int getStr(int32_t id, char* buffer);
// The catalogue text of the message, or its placeholder; valid for the process.
HOST_API const char* WqGetStr(int32_t id);

// Shows a message in the host's error box (the stand-in records it). The text
// shown is `text` when not empty, else the catalogue text of `code`; an
// argument replaces its first "%s", or follows it on a line of its own. Any
// of the texts may be null. Returns 0.
HOST_API int WqErrorMessage(int32_t window, int32_t code, const char* argument, const char* text);
// Shows a text (lines parted by newlines) in the host's message box, the way
// WqErrorMessage shows a text of the calling task's first window. Returns 0.
HOST_API int SuperMessage(const char* text);
// Shows a finished text as a message of the system, the way WqErrorMessage
// shows a text of the calling task's first window (a leading "!" beeps).
// Returns 0.
HOST_API int SystemMessage(const char* text);

// ---- Tracing ----

// The trace switch: while it is non-zero the modules write trace lines
// through WQTracer. 0 at start; the host's programs turn it on.
HOST_API extern int32_t WQTrace;
// Writes one trace line (printf-style; the caller ends it with a newline).
// The stand-in appends it to the file the setting WQ_TRACE_FILE names, or
// writes it to standard error when none is named, and keeps the latest lines
// for the tests.
HOST_API void WQTracer(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Writes one line to the error log whether tracing is on or not, the way
// WQTracer writes, ending it with a newline when the text has none.
HOST_API void ACerrlog(const char* format, ...) __attribute__((format(printf, 1, 2)));

// ---- Translation ----

// The translation of a text (XLT) or of a text in a context (XLT2), or the
// text itself when there is none: the runtime's glossary (runtime/glossary.h),
// which the stand-in exports. It loads no glossary of its own, so until a
// caller loads one both return their text argument.
HOST_API const char* XLT(const char* text);
HOST_API const char* XLT2(const char* context, const char* text);

// The host's language number (1 English), given to Istrcmp by the callers.
HOST_API extern int32_t WqLanguage;

// ---- Double comparison ----

// Equality within 1e-15 of the larger magnitude; a value below 1e-14 in
// magnitude also equals exactly 0. NaN equals nothing. dbl_grtr and dbl_less
// are the strict orders outside that equality.
HOST_API int dbl_equal(double a, double b);
HOST_API int dbl_grtr(double a, double b);
HOST_API int dbl_less(double a, double b);

// ---- Locale symbols ----

// The host's unit-symbol record, filled by UTgetsym.
HOST_API extern UTsymRec UTprofsym;
// When not null, the record ParseNum, ParseDate and Formatdt use in place of
// UTprofsym (a document's own copy).
HOST_API extern UTsymRec* special_symbols_ptr;
// Fills UTprofsym with the host's symbols and returns it.
HOST_API UTsymRec* UTgetsym(void);

// ---- Numbers ----

// Reads a typed number with the locale's decimal character, thousands
// separators (skipped between integer digits), currency text (before or
// after), a leading sign or enclosing parentheses (negative), a trailing '%'
// (the value / 100) and an exponent. Returns 1 with the value, the number
// style it implies (2 general, 4 scientific, 5 currency, 6 comma for
// separators or parentheses, 7 percent) and the precision (decimals typed,
// of the mantissa for exponent forms). Otherwise returns 0 with value and
// precision 0 and the style word set to 4 for a malformed number (an exponent
// without digits, a value out of range) or 0 for any other text. The mode is
// passed through by the callers (0 for plain entries) and not otherwise used.
HOST_API int ParseNum(int16_t mode, const char* text, int16_t* style, int16_t* precision,
                      double* value);

// ---- Dates ----

// Serial of a date: year since 1900, month 0-11, day 1-31. -1 when the date
// does not exist or lies outside the serial range.
HOST_API int32_t DateBuild(int16_t year, int16_t month, int16_t day);
// Day fraction of a time (hour 0-23, minute and second 0-59); -1.0 when invalid.
HOST_API double TimeBuild(const WqTimeRec* time);
// Splits a serial into year since 1900, month 0-11 and day 0-30. Returns 0,
// or -1 (outputs untouched) for a serial outside 1..WQ_DATE_MAX_SERIAL.
HOST_API int DateExtract(int32_t serial, int16_t* year, int16_t* month, int16_t* day);

// Date value of a date: year since 1850, month 1-12, day 1-31; -1.0 when invalid.
HOST_API double Builddt(int16_t year, int16_t month, int16_t day);
// Splits a date value into year since 1850, month 1-12, day 1-31 and the time
// (rounded to the second). Returns 0, or -1 (outputs untouched) outside the
// serial range. Any output may be null.
HOST_API int Explodedt(double value, int16_t* year, int16_t* month, int16_t* day, int16_t* hour,
                       int16_t* minute, int16_t* second);

// ---- Clock ----

// The time of day as gettimeofday gives it, or the test clock while one is
// set (hosttest::SetClock). Every reader of the current time in the host and
// the modules takes it from here. Returns 0.
HOST_API int WqGetTimeOfDay(struct timeval* out);

// ---- Worksheet date routines ----
//
// Each takes doubles and writes an error flag: 0 when the result is the
// answer, 1 when the input was refused (the result is then 0). Counts are
// truncated toward zero; a value that is not finite is refused.
//   ssDate: a year below 1900 counts from 1900 (99 is 1999, 100 is 2000),
//     1900-9999 is the year itself; month 1-12; a day the month has.
//   ssTime: hour 0-23, minute and second 0-59; the day fraction.
//   ssDay, ssMonth, ssYear, ssYearAbs: a date value 1 to
//     WQ_DATE_MAX_SERIAL + 1 (exclusive); day 1-31, month 1-12, the year
//     since 1900 (ssYear) or the year itself (ssYearAbs).
//   ssHour, ssMinute, ssSecond: a value from 0 (a bare time) to
//     WQ_DATE_MAX_SERIAL + 1 (exclusive), its time rounded to the second.
//   ssToday, ssNow: the local date (whole days) and date and time (whole
//     seconds) of the host clock.
//   ssAddDays, ssAddMonths, ssAddYears: a date value moved by the amount
//     (months and years whole; the day kept, or the month's last day when
//     the new month is shorter; the time kept); input and result must be
//     date values.
//   ssAddHours, ssAddMinutes, ssAddSeconds: a date value or a bare time
//     moved by the amount; the result must not fall below 0.
HOST_API double ssDate(double year, double month, double day, int* error);
HOST_API double ssTime(double hour, double minute, double second, int* error);
HOST_API double ssDay(double value, int* error);
HOST_API double ssMonth(double value, int* error);
HOST_API double ssYear(double value, int* error);
HOST_API double ssYearAbs(double value, int* error);
HOST_API double ssHour(double value, int* error);
HOST_API double ssMinute(double value, int* error);
HOST_API double ssSecond(double value, int* error);
HOST_API double ssToday(int* error);
HOST_API double ssNow(int* error);
HOST_API double ssAddDays(double value, double days, int* error);
HOST_API double ssAddMonths(double value, double months, int* error);
HOST_API double ssAddYears(double value, double years, int* error);
HOST_API double ssAddHours(double value, double hours, int* error);
HOST_API double ssAddMinutes(double value, double minutes, int* error);
HOST_API double ssAddSeconds(double value, double seconds, int* error);

// Date values. Mode 1 parses a date text, optionally followed by a time, in
// the forms Formatdt writes (numeric in the locale's order with '/', '-', '.'
// or its own separator; day, month name and year; month name, day and year;
// ISO year-month-day; an optional leading weekday) and gives the date format
// number (1-12, the one that writes the text back in that form). Mode 7 gives
// the current local date and time, mode 8 the local date and time of `clock`
// (seconds since 1970); both give format 0. Two-digit years below 30 are
// 20xx, others 19xx. Returns 0 with the value, 1 for a text that is no date,
// 2 for an unknown mode. `text` is used by mode 1 only, `clock` by mode 8;
// `format` may be null.
HOST_API int ParseDate(int16_t mode, const char* text, int64_t clock, double* value,
                       int16_t* format);

// Writes a date value as text (at most WQ_DATE_TEXT_MAX bytes with the NUL).
// Date codes (the date format number each serves in parentheses):
//   1 "March 1, 1999" (5)          2 "01-Mar-99" (2)      3 "Mar-99" (4)
//   4 "03/01/99" (1)               5 "01-Mar" (3)         6 "03/01/1999" (6)
//   7 "01-Mar-1999" (7)            8 "Mar 1, 1999" (8)    9 "1 March 1999" (9)
//  10 "1999-03-01" (10)           11 "Monday, March 1, 1999" (11)
//  12 "March 1999"                13 "03/01" (12)
// Numeric codes 4, 6 and 13 follow the locale's date order and separator.
// Time codes (also for a bare day fraction, 0 <= value < 1): 100 "1:05 PM",
// 200 "1:05:09 PM", 300 "13:05", 400 "13:05:09",
// 500 date code 4 and time code 300. Returns 1, or 0 with an empty text for
// an unknown code or a value outside the serial range.
HOST_API int Formatdt(double value, int16_t code, char* out);

// The date text of a date cell: `dateFormat` is the cell's date format
// number 1-12 (host codes 4, 2, 5, 3, 1, 6, 7, 8, 9, 10, 11, 13 in that
// order). Returns 1, or 0 with an empty text for another number or a value
// outside the serial range; plainOnFailure is the caller's (its fallback).
// The context is the caller's and not read.
HOST_API int ssGetDateStr(void* ctx, double value, int dateFormat, char* out, int plainOnFailure);
// The time text of a time cell: `timeFormat` 1-5 (host codes 100, 300, 200,
// 400, 500), written with the given separator and morning and afternoon
// texts (null or empty: ":", "AM", "PM"). Returns 1, or 0 with an empty text.
HOST_API int ssGetTimeStr(void* ctx, double value, int timeFormat, char* out, char timeSep,
                          char decimalChar, const char* amText, const char* pmText);
// Reads a time of day: H sep MM [sep SS [decimal digits]] [am|pm], or
// H am|pm, blanks allowed around the parts (the seconds' fraction is
// dropped; null or empty texts: ":", "AM", "PM"). Returns 0 with the time
// and its time format number (1 "1:05 PM", 2 "13:05", 3 "1:05:09 PM",
// 4 "13:05:09"), or 1 for a text that is no time. `format` may be null.
HOST_API int ss_parsetime(const char* text, char timeSep, char decimalChar, const char* amText,
                          const char* pmText, WqTimeRec* time, int16_t* format);
// Classifies the code after a '#' of a header or footer text: `text` points
// at the '#'. The letter after it (either case) gives the code: F 0 file
// name, L 1 full path, P 2 page, S 3 sequence number, C 4 page count, V 5
// view, T 6 sheet, M 7 file date, D 8 today's date, H 9 current time. The
// digits right after the letter (at most 9) go into `digits` (10 bytes) for
// every code. Returns the code, or -1 when the letter is no code.
HOST_API int id_dt_code_char(const char* text, char* digits);

// ---- Text comparison ----

// Language-aware order of two Latin-1 texts: letters compare by their base
// letter first (accents and case set aside), digits before letters, then by
// accents, then, when caseSensitive is non-zero, lower case before upper
// case. -1, 0 or 1. The stand-in collates every language as English. A null
// text counts as empty.
HOST_API int Istrcmp(const char* a, const char* b, int32_t language, int caseSensitive);
// 1 when the texts are byte for byte equal (two null texts are equal), else 0.
HOST_API int streq(const char* a, const char* b);
// The lower-case code of a Latin-1 upper-case letter (65-90, 192-214,
// 216-222 gain 32); every other code, negative ones included, unchanged.
// The twin of the runtime's Atoupper.
HOST_API int Atolower(int code);
// 0 when the first n bytes of a and b are equal without regard to case
// (Atoupper on each byte), a shorter text ending the comparison at its NUL;
// else the difference of the first unequal upper-cased bytes. A null text
// counts as empty.
HOST_API int Astrncmp(const char* a, const char* b, int n);
// Removes blanks and TABs in place: mode 0 leading ones, 1 trailing ones,
// 2 both. Returns text (null stays null).
HOST_API char* trim(char* text, int mode);
// Converts a text in place from a file's character set to the suite's
// (direction 0) or back (1); 0, or -1 for a null text.
HOST_API int ut_convert(char* text, int direction);

}  // extern "C"

static_assert(sizeof(UTsymRec) == 84, "UTsymRec is the 84-byte locale record");
