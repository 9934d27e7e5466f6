// What the menus and dialogs ask of a selection: the last cell touched,
// the character attributes, protection and number style common to a range
// list, dates as texts and serial day numbers, and the return-key setting.
#include <cmath>
#include <cstring>
#include <string>

#include "commands/attr_change_set.h"
#include "commands/command_table.h"
#include "commands/range_commands.h"
#include "display/formats/range_state.h"
#include "files/attr_strings.h"
#include "formula/range_lists.h"
#include "host/texts.h"
#include "model/attr_pool.h"
#include "model/doc_globals.h"
#include "model/formats/attr_desc.h"
#include "model/formats/colour_table.h"
#include "model/formats/typeface_table.h"
#include "model/messages/macro_errors.h"
#include "model/preferences.h"
#include "model/sheet_locale.h"
#include "model/ss_context.h"

namespace gridwork {
namespace {

constexpr int32_t kLastDateSerial = 109939;
// In the collected colour, typeface and size this byte stands for no common value; SSGetRangeState
// then leaves the element unset.
constexpr int kMixedByte = 255;

// The range list of [0]; raises 20576 when it holds no range.
SSRangeList* RangeListArg(SSContext* ctx, MoxData args) {
  std::string text;
  SSRangeList* list = nullptr;
  if (ssMoxRefText(WqArrayElement(args, 0), &text)) list = ssConRngStr(ctx, text.c_str());
  if (list == nullptr || list->count == 0) {
    // The list is freed before the error is raised, because SSMoxAbort does not return and nobody
    // else would hold the pointer.
    ssFreeRngList(ctx, list);
    SSMoxAbort(ctx, kMsgBadRange, nullptr, nullptr);
  }
  // The list now belongs to the caller, who must give it to ssFreeRngList; it holds at least one
  // range.
  return list;
}

}  // namespace

// Works from the record kept in the edit state, not from the sheet, so the texts, value and
// attributes are those last stored there.
MoxData ssLastCellArray(SSContext* ctx) {
  const SSLastCell& s = ctx->edit.lastCell;
  // The attribute text of the fields the record keeps; colour, wrap and
  // vertical alignment are not among them and stay unset.
  SSAttrDesc desc;
  // Has to run before the assignments below, which fill only part of the descriptor and would be
  // overwritten by a later initialisation.
  ssInitAllCellAttrs(ctx, &desc);
  desc.fontWord = MakeFontWord(static_cast<uint32_t>(s.face), static_cast<uint32_t>(s.fontSize),
                               s.bold, s.italic, s.underline);
  desc.numStyle = s.style;
  desc.precision = s.precision;
  desc.hAlign = s.align[0];
  desc.protection = s.protection;
  desc.visibility = s.visibility;
  // Both copies take their size from the descriptor, so the record's borders and shades must be at
  // least as large as the fields they fill.
  std::memcpy(desc.borders, s.borders, sizeof desc.borders);
  std::memcpy(&desc.shading, s.shades, sizeof desc.shading);
  const double revision = ctx->docGlobals != nullptr ? ctx->docGlobals->revision : 0.0;
  const std::string attrs = impexpstr(ctx, revision, desc, s.kind == 201);
  MoxData a = WqMakeArray(10);
  a = WqAddIntToArray(a, 0, s.at.column);
  a = WqAddIntToArray(a, 1, s.at.row);
  a = WqAddIntToArray(a, 2, s.kind);
  a = WqAddStrToArray(a, 3, s.displayText);
  a = WqAddStrToArray(a, 4, s.entryText);
  // Reduced to 0 or 1 for the macro, while the attribute text above was built from the full
  // protection value.
  a = WqAddIntToArray(a, 5, s.protection != 0 ? 1 : 0);
  a = WqAddStrToArray(a, 6, attrs.c_str());
  a = WqAddIntToArray(a, 7, s.style);
  a = WqAddFloatToArray(a, 8, s.value);
  return WqAddIntToArray(a, 9, s.at.sheet);
}

MoxData SSGetRangeState(SSContext* ctx, MoxData args) {
  SSRangeList* list = RangeListArg(ctx, args);
  SSRangeState st{};
  ssGetRangeState(ctx, list, &st);
  // The state is complete in st by now, so the list can go before the answer is built.
  ssFreeRngList(ctx, list);
  MoxData a = WqMakeArray(10);
  // A collected 3 goes out as 2, the same answer that underline 7 gives in [2] and [3]; other
  // values pass unchanged.
  a = WqAddIntToArray(a, 0, st.bold == 3 ? 2 : st.bold);
  a = WqAddIntToArray(a, 1, st.italic == 3 ? 2 : st.italic);
  // One underline value is split into two answers, single in [2] and double in [3]: 1 gives 1 and
  // 0, 2 gives 0 and 1, 7 gives 2 and 2, and anything else 0 and 0.
  const int single = st.underline == 7 ? 2 : st.underline == 1 ? 1 : 0;
  const int dbl = st.underline == 7 ? 2 : st.underline == 2 ? 1 : 0;
  a = WqAddIntToArray(a, 2, single);
  a = WqAddIntToArray(a, 3, dbl);
  if (st.colour != kMixedByte)
    a = WqAddStrToArray(a, 4, ssMoxColourName(ctx, st.colour, kWorkAreaForeground));
  if (st.face != kMixedByte)
    a = WqAddStrToArray(a, 5, SSGetFontNameFromIndex(ctx, &ctx->docGlobals->faceTable, st.face));
  a = WqAddIntToArray(a, 6, st.hAlign);
  if (st.size != kMixedByte) a = WqAddIntToArray(a, 7, st.size);
  a = WqAddIntToArray(a, 8, st.wrap);
  return WqAddIntToArray(a, 9, st.vAlign);
}

MoxData SSGetRangeProtection(SSContext* ctx, MoxData args) {
  SSRangeList* list = RangeListArg(ctx, args);
  int32_t protection = 0, visibility = 0;
  // Element [1] of the arguments is handed to the collector as it is; the answer is [protection,
  // visibility].
  GetRangeProtection(ctx, list, &protection, &visibility, WqIntFromArray(args, 1), 0);
  ssFreeRngList(ctx, list);
  MoxData a = WqMakeArray(2);
  a = WqAddIntToArray(a, 0, protection);
  return WqAddIntToArray(a, 1, visibility);
}

MoxData SSGetRangeStyle(SSContext* ctx, MoxData args) {
  SSRangeList* list = RangeListArg(ctx, args);
  // These starting values are the answer wherever GetRangeStyle leaves one unwritten, so an
  // untouched precision reads 15.
  int32_t style = 0, precision = 15, visibility = 0;
  GetRangeStyle(ctx, list, &style, &precision, &visibility);
  ssFreeRngList(ctx, list);
  MoxData a = WqMakeArray(3);
  a = WqAddIntToArray(a, 0, style);
  a = WqAddIntToArray(a, 1, precision);
  return WqAddIntToArray(a, 2, visibility);
}

MoxData SSGetDateNum(SSContext* ctx, MoxData args) {
  std::string text;
  double value = 0.0;
  int16_t format = 0;
  MoxData a = WqMakeArray(2);
  // A text that is no date is not an error: it answers [-1, 0]. The order of the tests matters, as
  // GetValidDate needs the text that ssMoxRefText fills.
  if (!ssMoxRefText(WqArrayElement(args, 0), &text) ||
      GetValidDate(ctx, text.c_str(), &value, &format) == 0) {
    a = WqAddIntToArray(a, 0, -1);
    return WqAddIntToArray(a, 1, 0);
  }
  // Drops the fraction, so a value of 36526.75 gives the day 36526.
  a = WqAddIntToArray(a, 0, static_cast<int32_t>(std::trunc(value)));
  return WqAddIntToArray(a, 1, format);
}

MoxData SSGetDateStr(SSContext*, MoxData args) {
  const int32_t serial = WqIntFromArray(args, 0);
  const auto code = static_cast<int16_t>(WqIntFromArray(args, 1));
  // Starts empty, so a serial that fails the test below still yields a one-element array with an
  // empty text.
  char text[WQ_DATE_TEXT_MAX] = "";
  int16_t year = 0, month = 0, day = 0;
  // A serial outside the calendar has no date: an empty text, as above the
  // last one.
  if (serial <= kLastDateSerial && DateExtract(serial, &year, &month, &day) == 0) {
    // DateExtract reports success with 0 and counts months and days from 0, so both get 1 added
    // for Builddt: month 0, day 14 becomes 1 and 15. The year is moved up by 50 between the two.
    const double date = Builddt(static_cast<int16_t>(year + 50), static_cast<int16_t>(month + 1),
                                static_cast<int16_t>(day + 1));
    // Here 0 means failure, the opposite of DateExtract; whatever is in the buffer is then dropped
    // for an empty text.
    if (Formatdt(date, code, text) == 0) text[0] = '\0';
  }
  return WqAddStrToArray(WqMakeArray(1), 0, text);
}

// The setting lives outside the context, which goes unused, so it is not tied to the document the
// command came from.
void SSMoxSetReturnKey(SSContext*, MoxData args) {
  SSCursorMovement = static_cast<int16_t>(WqIntFromArray(args, 0));
}

namespace cmdentry {
MoxData SSLastCell(SSContext* ctx, int32_t, const SSMoxArgs&) {
  return gridwork::ssLastCellArray(ctx);
}
// As in the entries below that take arguments, a[1] is the macro's argument array and the command
// number is ignored.
MoxData SSGetRangeState(SSContext* ctx, int32_t, const SSMoxArgs& a) {
  return gridwork::SSGetRangeState(ctx, a[1]);
}
MoxData SSGetRangeProtection(SSContext* ctx, int32_t, const SSMoxArgs& a) {
  return gridwork::SSGetRangeProtection(ctx, a[1]);
}
MoxData SSGetRangeStyle(SSContext* ctx, int32_t, const SSMoxArgs& a) {
  return gridwork::SSGetRangeStyle(ctx, a[1]);
}
MoxData SSGetDateNum(SSContext* ctx, int32_t, const SSMoxArgs& a) {
  return gridwork::SSGetDateNum(ctx, a[1]);
}
MoxData SSGetDateStr(SSContext* ctx, int32_t, const SSMoxArgs& a) {
  return gridwork::SSGetDateStr(ctx, a[1]);
}
// The setter has no result, so the macro receives null.
MoxData SSMoxSetReturnKey(SSContext* ctx, int32_t, const SSMoxArgs& a) {
  gridwork::SSMoxSetReturnKey(ctx, a[1]);
  return 0;
}
MoxData SSMoxResetReturnKey(SSContext*, int32_t, const SSMoxArgs&) { return 0; }
}  // namespace cmdentry

}  // namespace gridwork
