// Number formats in words for the chart engine, and the document's currency
// and decimal convention. The number-character record is the document's
// locale record (the "Symbols" line of the native file); the context points
// at the record in force, which is the document's except while a native
// file is read or written.
#include <cstring>
#include <string>

#include "commands/command_table.h"
#include "commands/format_commands.h"
#include "display/formats/range_state.h"
#include "files/file_access.h"
#include "formula/compiler/ref_parse.h"
#include "formula/compiler/vocabulary.h"
#include "formula/range_lists.h"
#include "host/texts.h"
#include "model/sheet_locale.h"
#include "model/ss_context.h"
#include "model/window_flags.h"
#include "model/window_record.h"

namespace gridwork {
namespace {

// Describes a number format to the chart engine as a 14-element array, and reads or changes the
// currency and decimal convention. The default and range queries each settle on a style and
// precision, then hand them to ssGetNumberFormatForBg, which puts them into words. The currency
// text and symbol position come from the record in force (ctx->locale), the thousands and decimal
// characters from the document's own record. SSMoxSetCurrency writes the document's record, puts
// it in force and derives the formula separators from it, so later reads see the new convention.
constexpr int kRangeTextMax = 1025;
constexpr int kDefaultStyle = 16, kDefaultPrecision = 15;

// A style without a case, such as 0 or 2, reads "General", so the result is never null and can go
// straight to XLT.
const char* FormatName(int style) {
  switch (style) {
    case 1:
      return "Boolean";
    case 3:
      return "Fixed";
    case 4:
      return "Scientific";
    case 5:
      return "Currency";
    case 7:
      return "Percentage";
    case 8:
      return "Date";
    case 9:
      return "Graph";
    case 10:
      return "Time";
    case 16:
      return "Unstyled";
    default:
      return "General";
  }
}

// For dates the precision is no digit count but picks the pattern: 5 gives "dd.mm.yy", and an
// unlisted value such as 4 falls back to "mm/dd/yy".
const char* DatePattern(int precision) {
  switch (precision) {
    case 1:
      return "Mmmm d, yyyy";
    case 2:
      return "Mm dd, yyyy";
    case 3:
      return "d Mm yyyy";
    case 5:
      return "dd.mm.yy";
    case 13:
      return "dd.mm.yyyy";
    default:
      return "mm/dd/yy";
  }
}

const char* TimePattern(int precision) {
  switch (precision) {
    case 1:
      return "hh:mm AM/PM";
    case 2:
      return "hh:mm:ss";
    case 3:
      return "hh:mm";
    default:
      return "hh:mm:ss AM/PM";
  }
}

// The sub-format of the style, null for a style without one.
const char* SubFormat(int style, int precision, const UTsymRec* symbols) {
  switch (style) {
    case 5:
      // Bit 0 of currencyPos tells that the symbol follows the amount; without a record the symbol
      // counts as leading.
      return symbols != nullptr && (symbols->currencyPos & 1) != 0 ? "Trailing Symbol"
                                                                   : "Leading Symbol";
    case 8:
      return DatePattern(precision);
    case 10:
      return TimePattern(precision);
    default:
      return nullptr;
  }
}

std::string Char(char c) { return std::string(1, c); }

// Flags every window of the document for a full redraw and asks for a pass.
void RedrawAll(SSContext* ctx) {
  for (int i = 0; ctx->windows != nullptr && i < ctx->winCount; ++i)
    SetWinFlag(&ctx->windows[i], SSWinFlag::kFullRepaint);
  SetFlag(ctx, ctxflag::kDisplayWanted);
}

}  // namespace

MoxData ssGetNumberFormatForBg(SSContext* ctx, int style, int precision) {
  // Style -1 replaces the precision too: a call with (-1, 2) is described as style 16, precision
  // 15.
  if (style == -1) style = kDefaultStyle, precision = kDefaultPrecision;
  const UTsymRec* inForce = ctx->locale;
  const UTsymRec* document = ssDocLocale(ctx);
  if (document == nullptr) document = inForce;
  const std::string currency = inForce != nullptr ? ssLocaleCurrency(inForce) : std::string();
  MoxData a = WqMakeArray(14);
  a = WqAddStrToArray(a, 0, XLT(FormatName(style)));
  // Element 1 is written only for the currency, date and time styles, so a reader must expect it
  // to be unset for the others.
  if (const char* sub = SubFormat(style, precision, inForce)) a = WqAddStrToArray(a, 1, XLT(sub));
  a = WqAddIntToArray(a, 2, 1);
  a = WqAddIntToArray(a, 3, precision);
  a = WqAddStrToArray(a, 4, currency.c_str());
  a = WqAddStrToArray(a, 5, currency.c_str());
  a = WqAddStrToArray(a, 6, XLT("AM"));
  a = WqAddStrToArray(a, 7, XLT("PM"));
  a = WqAddStrToArray(a, 8, TrueStr);
  a = WqAddStrToArray(a, 9, FalseStr);
  // The plain comma and point are used only when neither the document nor the context has a
  // record.
  a = WqAddStrToArray(a, 10, Char(document != nullptr ? document->thousandsChar : ',').c_str());
  a = WqAddStrToArray(a, 11, Char(document != nullptr ? document->decimalChar : '.').c_str());
  a = WqAddIntToArray(a, 12, -1);
  return WqAddIntToArray(a, 13, -1);
}

MoxData SSMoxGetDefaultNumberFormat(SSContext* ctx) {
  return ssGetNumberFormatForBg(ctx, kDefaultStyle, kDefaultPrecision);
}

MoxData SSMoxGetRngNumFormatForBg(SSContext* ctx, MoxData args) {
  if (!WqIsArray(args)) return 0;
  const std::string text = std::string(WqStrFromArray(args, 0)).substr(0, kRangeTextMax);
  SSRange range{};
  // The parsed range itself is not used further: this call only rejects text that is no range
  // before the list is built from the same text.
  if (PrsRange(ctx, text.c_str(), &range) == 0) return 0;
  SSRangeList* list = ssConRngStr(ctx, text.c_str());
  int32_t style = 0, precision = kDefaultPrecision, visibility = 0;
  GetRangeStyle(ctx, list, &style, &precision, &visibility);
  ssFreeRngList(ctx, list);
  // Style 0 is swapped for the default pair, so such a range reads "Unstyled" with precision 15,
  // not "General".
  if (style == 0) style = kDefaultStyle, precision = kDefaultPrecision;
  return ssGetNumberFormatForBg(ctx, style, precision);
}

MoxData SSMoxGetCurrency(SSContext* ctx) {
  const UTsymRec* symbols = ctx->locale;
  MoxData a = WqMakeArray(3);
  a = WqAddStrToArray(a, 0, symbols != nullptr ? ssLocaleCurrency(symbols).c_str() : "");
  // Truth is given as -1 and falsehood as 0, here and in element 2.
  a = WqAddIntToArray(a, 1, symbols != nullptr && symbols->decimalChar == ',' ? -1 : 0);
  return WqAddIntToArray(a, 2, symbols != nullptr && (symbols->currencyPos & 1) != 0 ? -1 : 0);
}

void SSMoxSetCurrency(SSContext* ctx, MoxData args) {
  UTsymRec* symbols = ssDocLocale(ctx);
  if (symbols == nullptr) return;
  bool changed = false;
  // Each element counts only when it has the expected type; otherwise its setting stays as it was,
  // so one call can change a single setting.
  if (const MoxData text = WqArrayElement(args, 0); WqIsString(text)) {
    const std::string old = ssLocaleCurrency(symbols);
    ssSetLocaleCurrency(symbols, WqStrPtrFromDataPtr(text));
    // Compares the stored text before and after, so what ssSetLocaleCurrency kept decides, not
    // what was passed.
    changed = old != ssLocaleCurrency(symbols);
  }
  if (const MoxData comma = WqArrayElement(args, 1); WqIsInt(comma)) {
    const char decimal = WqIntFromDataPtr(comma) != 0 ? ',' : '.';
    changed = changed || decimal != symbols->decimalChar;
    symbols->decimalChar = decimal;
    // Both characters are set as a pair so that they can never be equal: a nonzero element gives
    // ',' for decimals and '.' for thousands, zero the reverse.
    symbols->thousandsChar = decimal == ',' ? '.' : ',';
  }
  if (const MoxData trailing = WqArrayElement(args, 2); WqIsNumber(trailing)) {
    const bool after =
        WqIsInt(trailing) ? WqIntFromDataPtr(trailing) != 0 : WqFloatFromDataPtr(trailing) != 0.0;
    changed = changed || after != ((symbols->currencyPos & 1) != 0);
    // Replaces bit 0 and keeps the other bits: 6 becomes 7 when the symbol trails.
    symbols->currencyPos = static_cast<char>((symbols->currencyPos & ~1) | (after ? 1 : 0));
  }
  ctx->locale = symbols;
  // Follows the stored record, not the arguments, so the separators are brought into line even
  // when nothing changed. Where ',' marks decimals it cannot also part arguments; ';' takes that
  // role, and the comment character, otherwise ';', has to move to foreignComment[0].
  const bool foreign = symbols->thousandsChar == '.';
  ctx->argSeparator = foreign ? ';' : ',';
  ctx->commentChar = foreign ? foreignComment[0] : ';';
  setNumFormatStruct(ctx);
  if (changed) RedrawAll(ctx);
}

namespace cmdentry {
MoxData SSMoxGetDefaultNumberFormat(SSContext* ctx, int32_t, const SSMoxArgs&) {
  return gridwork::SSMoxGetDefaultNumberFormat(ctx);
}
MoxData SSMoxGetRngNumFormatForBg(SSContext* ctx, int32_t, const SSMoxArgs& a) {
  return gridwork::SSMoxGetRngNumFormatForBg(ctx, a[1]);
}
MoxData SSMoxGetCurrency(SSContext* ctx, int32_t, const SSMoxArgs&) {
  return gridwork::SSMoxGetCurrency(ctx);
}
MoxData SSMoxSetCurrency(SSContext* ctx, int32_t, const SSMoxArgs& a) {
  gridwork::SSMoxSetCurrency(ctx, a[1]);
  return 0;
}
}  // namespace cmdentry

}  // namespace gridwork
