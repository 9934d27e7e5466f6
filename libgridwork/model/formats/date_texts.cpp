// The date and time texts of a value (date_texts.h).
#include "model/formats/date_texts.h"

#include <cstring>

#include "host/texts.h"
#include "model/formats/number_format.h"
#include "model/ss_context.h"

namespace gridwork {
namespace {

// What a date or time that cannot be shown becomes: the plain number, or
// hashes; a space follows either.
void failedDateOrTime(SSContext* ctx, double value, char* out, int plainOnFailure) {
  // Either branch writes a terminated text into out, replacing whatever the host call left there.
  if (plainOnFailure != 0)
    FmtNumber(&ctx->numFormat, value, numstyle::kGeneral, numstyle::kAsNeeded, out, kDspTextSize,
              0);
  else
    std::strcpy(out, "########");
  const size_t n = std::strlen(out);
  // The blank and the new terminator need two bytes from n on. With n at most 1095 the terminator
  // lands at index 1096, the last byte of a kDspTextSize buffer; a longer text gets no blank.
  if (n < static_cast<size_t>(kDspTextMax)) {
    out[n] = ' ';
    out[n + 1] = '\0';
  }
}

}  // namespace

int getDateStr(SSContext* ctx, double value, int dateFormat, char* out, int plainOnFailure) {
  const int done = ssGetDateStr(ctx, value, dateFormat, out, plainOnFailure);
  if (done != 0) return done;
  failedDateOrTime(ctx, value, out, plainOnFailure);
  return 0;
}

int getTimeStr(SSContext* ctx, double value, int timeFormat, char* out, int plainOnFailure) {
  const UTsymRec* sym = ctx->locale;
  // Each array is one byte longer than the locale's field. The copies below fill only the field's
  // size, so the last byte stays zero and ends a word that fills its field completely.
  char am[sizeof sym->amText + 1] = "AM", pm[sizeof sym->pmText + 1] = "PM";
  char sep = ':', decimal = '.';
  // Each locale item replaces its default on its own: a locale with a time separator but no AM
  // word still shows "AM".
  if (sym != nullptr) {
    if (sym->amText[0] != '\0') std::memcpy(am, sym->amText, sizeof sym->amText);
    if (sym->pmText[0] != '\0') std::memcpy(pm, sym->pmText, sizeof sym->pmText);
    if (sym->timeSep != '\0') sep = sym->timeSep;
    if (sym->decimalChar != '\0') decimal = sym->decimalChar;
  }
  const int done = ssGetTimeStr(ctx, value, timeFormat, out, sep, decimal, am, pm);
  if (done != 0) return done;
  failedDateOrTime(ctx, value, out, plainOnFailure);
  return 0;
}

}  // namespace gridwork
