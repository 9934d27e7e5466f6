// The document's locale characters, the process-wide cache of the host's
// unit symbols, and number and date parsing through the host.
//
// The cache is filled on first use (or on refresh) and lives for the
// process; documents keep their own byte copy of it.
#include "model/sheet_locale.h"

#include <cstddef>
#include <cstring>

#include "host/texts.h"
#include "model/doc_globals.h"
#include "model/ss_context.h"

namespace gridwork {
namespace {

// Callers of ssGetUTsym get a pointer to this one record, so a later refresh changes what earlier
// callers see.
UTsymRec gUTsymCache;
bool gUTsymCached = false;

// Currency texts that would read as part of a number.
bool UnusableCurrency(const char* currency, size_t size) {
  // The test for the terminator must come first: strchr also finds the terminating zero, which
  // would make an empty text unusable.
  for (size_t i = 0; i < size && currency[i] != '\0'; ++i) {
    if (std::strchr(" 0123456789,-()%", currency[i]) != nullptr) return true;
  }
  return false;
}

}  // namespace

void LoadForeignChars(SSContext* ctx) {
  const uint32_t id = static_cast<uint32_t>(ctx->docGlobals->handles[handle::kLocaleSymbols]);
  // With no symbols object the context keeps the locale it has; a null locale takes the comma
  // branch below.
  if (id != 0) ctx->locale = static_cast<UTsymRec*>(ObjPtr(ctx, id));
  if (ctx->locale != nullptr && ctx->locale->thousandsChar == '.') {
    // The semicolon now separates arguments, so the comment character has to be a different one.
    ctx->argSeparator = ';';
    ctx->commentChar = XLT2("SS comment char - translate as '!'", "!")[0];
  } else {
    ctx->argSeparator = ',';
    ctx->commentChar = ';';
  }
}

UTsymRec* ssGetUTsym(int refresh) {
  if (refresh == 0 && gUTsymCached) return &gUTsymCache;
  UTsymRec* host = UTgetsym();
  if (UnusableCurrency(host->currency, sizeof host->currency)) {
    // The replacement is written into the host's own record before the copy, so both hold "$" and
    // the flag set to 1.
    std::memset(host->currency, 0, sizeof host->currency);
    host->currency[0] = '$';
    host->currencyReplaced = 1;
  }
  gUTsymCache = *host;
  gUTsymCache.filled = 1;
  std::memset(gUTsymCache.amText, 0, sizeof gUTsymCache.amText);
  std::memcpy(gUTsymCache.amText, "AM", 2);
  std::memset(gUTsymCache.pmText, 0, sizeof gUTsymCache.pmText);
  std::memcpy(gUTsymCache.pmText, "PM", 2);
  gUTsymCache.timeSep = ':';
  gUTsymCached = true;
  return &gUTsymCache;
}

std::string ssLocaleCurrency(const UTsymRec* symbols) {
  // A text that fills the field has no terminator, so the length is bounded by the field size.
  return std::string(symbols->currency, strnlen(symbols->currency, sizeof symbols->currency));
}

void ssSetLocaleCurrency(UTsymRec* symbols, const char* text) {
  static_assert(sizeof symbols->currency == kLocaleCurrencyMax);
  static_assert(offsetof(UTsymRec, currencyReplaced) ==
                offsetof(UTsymRec, currency) + kLocaleCurrencyMax);
  // Clears the old text first, so a shorter one leaves no tail; a longer one is cut at
  // kLocaleCurrencyMax bytes.
  std::memset(symbols->currency, 0, sizeof symbols->currency);
  std::memcpy(symbols->currency, text, strnlen(text, kLocaleCurrencyMax));
  symbols->currencyReplaced = 0;
}

void setNumFormatStruct(SSContext* ctx) {
  SSNumFormat& f = ctx->numFormat;
  const UTsymRec* sym = ctx->locale;
  if (!sym) return;
  f.currency = sym->currency;
  f.thousands = sym->thousandsChar;
  f.decimal = sym->decimalChar;
  f.fill = '*';
  f.negative[0] = '(';
  f.negative[1] = ')';
  // Bit 0 is the low bit of currencyPos and bit 1 is always set: position 0 gives 2, position 1
  // gives 3.
  f.flags = (static_cast<uint32_t>(sym->currencyPos) & 1u) | 2u;
}

int SSParseNum(SSContext* ctx, int mode, const char* text, int16_t* style, int16_t* precision,
               double* value) {
  // The global points at this document's locale only while ParseNum runs and is null afterwards.
  special_symbols_ptr = ctx->locale;
  const int result = ParseNum(static_cast<int16_t>(mode), text, style, precision, value);
  special_symbols_ptr = nullptr;
  return result;
}

// Returns 1 with both outputs set, or 0 with both left at zero.
int GetValidDate(SSContext*, const char* text, double* value, int16_t* format) {
  *value = 0.0;
  *format = 0;
  double packed = 0.0;
  int16_t fmt = 0;
  if (ParseDate(1, text, 0, &packed, &fmt) != 0 || fmt == 0 || packed == 1382400.0 || fmt > 16) {
    return 0;
  }
  int16_t year, month, day, hour, minute, second;
  if (Explodedt(packed, &year, &month, &day, &hour, &minute, &second) != 0) return 0;
  // DateBuild is given the year less 50 and the month less 1, so month 3 goes in as 2.
  const int32_t serial =
      DateBuild(static_cast<int16_t>(year - 50), static_cast<int16_t>(month - 1), day);
  const WqTimeRec time{hour, minute, second, 0};
  const double fraction = TimeBuild(&time);
  const double v = serial + fraction;
  // Written as !(v > 0.0) so that a NaN is rejected too.
  if (serial <= 0 || fraction < 0.0 || !(v > 0.0)) return 0;
  *value = v;
  *format = fmt;
  return 1;
}

// Looks only at the exponent bits, so infinities return 1 as well as NaNs.
int WqIsNan(double value) {
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return (bits & 0x7FF0000000000000ull) == 0x7FF0000000000000ull ? 1 : 0;
}

}  // namespace gridwork
