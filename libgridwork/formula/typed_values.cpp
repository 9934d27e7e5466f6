// Typed values. A number typed where "." separates thousands may be a date
// (1.5.99): the dot positions decide. A general entry into a cell with a
// style of its own keeps that style, except a logical one.
#include "formula/typed_values.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "formula/compiler/vocabulary.h"
#include "host/prefs.h"
#include "host/texts.h"
#include "model/attr_accessors.h"
#include "model/attr_pool.h"
#include "model/cell_store.h"
#include "model/formats/cell_formats.h"
#include "model/messages/macro_errors.h"
#include "model/sheet_locale.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "runtime/string_compare.h"

namespace gridwork {

namespace {

// Decides what value a typed text is and stores it as a number cell with a matching style.
// PutValue tries a number, then the logical words, then a date, then a time; the first that fits
// sets the value, the style and a precision, which for dates and times holds the format instead. A
// text that fits none gives 0, and the caller may store it as text. The style is applied after the
// store and depends on whether the cell had its own before.
constexpr int kStyleLogical = 1;
constexpr int kStyleGeneral = 2;
constexpr int kStyleCurrency = 5;
constexpr int kStyleComma = 6;
constexpr int kStyleDate = 8;
constexpr int kStyleTime = 10;
constexpr int kKindMalformed = 4;
constexpr int32_t kPrefAnyDateShape = 2099;
constexpr double kValueCeiling = 1.000000001e306;

const UTsymRec* Locale(SSContext* ctx) {
  return ctx != nullptr && ctx->locale != nullptr ? ctx->locale : ssGetUTsym(0);
}

bool IsWord(const char* text, const char* word) {
  return word != nullptr && word[0] != '\0' && Astrcmp(text, word) == 0;
}

bool StartsWithPrefix(const char* word) { return word != nullptr && word[0] == '\''; }

bool Special(unsigned char c) {
  // strchr also finds the terminator, so the null character is ruled out first.
  return c != '\0' && std::strchr("!#$%^&*()_|+='~[]{}\\<>?\"`@", c) != nullptr;
}

// 1.5.99 where "." separates thousands: the first dot among the first three
// characters, a second one at most two characters later, no third.
bool DottedDate(std::string_view t) {
  // 1.5.99 has dots at 1 and 3 with one character between, so it passes; 1.234.567 has three
  // between and fails.
  const size_t first = t.find('.');
  if (first == std::string_view::npos || first > 2) return false;
  const size_t second = t.find('.', first + 1);
  if (second == std::string_view::npos || second - first - 1 > 2) return false;
  return t.find('.', second + 1) == std::string_view::npos;
}

bool AnyDateShape() {
  const char* pref = GetProfileByCode(kPrefAnyDateShape);
  return pref != nullptr && std::strtod(pref, nullptr) != 0.0;
}

}  // namespace

int CouldBeDateOrTime(SSContext*, const char* text, double* value) {
  char* end = nullptr;
  *value = std::strtod(text, &end);
  // strtod must use up the whole text: 12.5 ends here as a plain number, while 1.5.99 stops after
  // 1.5 and goes on.
  if (end != text && *end == '\0') return 0;
  bool letter = false, digit = false, separator = false;
  for (const char* p = text; *p != '\0'; ++p) {
    const auto c = static_cast<unsigned char>(*p);
    if (Special(c)) return 0;
    if (std::isalpha(c))
      letter = true;
    else if (std::isdigit(c))
      digit = true;
    else
      separator = true;
  }
  // Comes before the preference, so letters without digits are turned away even when it is on.
  // With it off, 12/5 passes but May5 lacks a separator.
  if (letter && !digit) return 0;
  if (AnyDateShape()) return 1;
  if (!separator || (!letter && !digit)) return 0;
  return 1;
}

int GetValidTime(SSContext* ctx, const char* text, double* value, int16_t* format) {
  *value = 0.0;
  *format = 0;
  const UTsymRec* sym = Locale(ctx);
  WqTimeRec time{};
  int16_t found = 0;
  if (ss_parsetime(text, sym->timeSep, sym->decimalChar, sym->amText, sym->pmText, &time, &found) !=
      0)
    return 0;
  const double v = TimeBuild(&time);
  if (v < 0.0) return 0;
  *value = v;
  *format = found;
  return 1;
}

double zatof(SSContext* ctx, const char* text) {
  int16_t style = 0, precision = 0;
  double value = 0.0;
  return SSParseNum(ctx, 0, text, &style, &precision, &value) != 0 ? value : 0.0;
}

// The cast drops the fraction toward zero, so -2.7 gives -2.
int zatoi(SSContext* ctx, const char* text) { return static_cast<int>(zatof(ctx, text)); }

int HasWrapText(SSContext* ctx, uint32_t cellId) {
  return cellId != 0 ? SS_GET_CELL_WRAP_TEXT(ctx, cellId) : 0;
}

int ssCellHasLocalStyle(SSContext* ctx, const SSCoord* addr) {
  const uint32_t id = GetCell(ctx, addr->column, addr->row, addr->sheet);
  const uint16_t dex = id != 0 ? CellPtr(ctx, id)->attr
                               : static_cast<uint16_t>(getAttrDexForEmptyCell(ctx, addr, 0));
  return (AttrRec(ctx->attrPools, dex)->bits & attrbit::kLocalStyle) != 0 ? 1 : 0;
}

uint32_t PutValue(SSContext* ctx, const char* text) {
  SSWindowRec* win = ctx->curWin;
  if (win == nullptr || text == nullptr) return 0;
  const SSCoord at = win->currentCell;
  const UTsymRec* sym = Locale(ctx);
  // Behind the text prefix no number, logical or date can be read (unless
  // the document's currency or logical words begin with it): not tried.
  if (text[0] == '\'' && ctx->locale != nullptr && ctx->locale->currency[0] != '\'' &&
      !StartsWithPrefix(TrueStr) && !StartsWithPrefix(FalseStr))
    return 0;
  int16_t style = 0, precision = 0;
  double value = 0.0;
  if (SSParseNum(ctx, 0, text, &style, &precision, &value) == 0) {
    double lead = 0.0;
    int16_t format = 0;
    if (style == kKindMalformed) {
      SSBellMsg(ctx, kMsgMalformedNumber, text, nullptr);
      SetWinFlag(win, SSWinFlag::kEditLineRefresh, false);
      return 0;
    }
    // Must come before CouldBeDateOrTime, which turns away letters without digits.
    if (IsWord(text, TrueStr) || IsWord(text, FalseStr)) {
      value = IsWord(text, TrueStr) ? 1.0 : 0.0;
      style = kStyleLogical;
      precision = 0;
    } else if (CouldBeDateOrTime(ctx, text, &lead) == 0) {
      // Date is tried before time, so a text readable as both becomes a date.
      return 0;
    } else if (GetValidDate(ctx, text, &value, &format) != 0) {
      style = kStyleDate;
      precision = format;
    } else if (GetValidTime(ctx, text, &value, &format) != 0) {
      style = kStyleTime;
      precision = format;
    } else {
      return 0;
    }
  } else if (sym->thousandsChar == '.' && precision == 0 &&
             (style == kStyleComma || style == kStyleGeneral)) {
    double lead = 0.0, date = 0.0;
    int16_t format = 0;
    // The text has already parsed as a number, so the date replaces it only when all three tests
    // agree; 1.234.567 fails the last one and stays a number.
    if (CouldBeDateOrTime(ctx, text, &lead) != 0 && GetValidDate(ctx, text, &date, &format) != 0 &&
        DottedDate(text)) {
      value = date;
      style = kStyleDate;
      precision = format;
    }
  }
  // Returns without setting an error code, so LoadCell goes on to store such a number as text.
  if (std::fabs(value) >= kValueCeiling) return 0;
  if ((style == kStyleCurrency || style == kStyleComma) && sym->twoDecimals != 0) precision = 2;
  // Asked before PutCell, because afterwards the cell exists and its attributes could answer
  // differently.
  const bool ownStyle = ssCellHasLocalStyle(ctx, &at) != 0;
  const uint32_t id = PutCell(ctx, kPutCheckLimit, &at, 200, value, 0, 0, 1);
  if (id == 0) return 0;
  SSCell* cell = CellPtr(ctx, id);
  bool set = style != kStyleGeneral;
  if (ownStyle) {
    const int current = SS_GET_CELL_STYLE_CP(ctx, cell);
    // A plain 5 leaves an own comma style alone but turns a logical one general, and a typed date
    // replaces either. When the styles are equal nothing is written, so the cell's precision stays
    // too.
    set = style != current && (style != kStyleGeneral || current == kStyleLogical);
  }
  // The style sits in the low byte and the precision or format in the next: currency with 2
  // decimals is 5 + 2 * 256 = 517.
  if (set)
    ssSetCellStyle(ctx, cell,
                   static_cast<uint32_t>(style & 0xFF) | static_cast<uint32_t>(precision & 0xFF)
                                                             << 8);
  return id;
}

}  // namespace gridwork
