// The series and array-formula commands: a number, date or time series
// filled over a range list, and an array formula entered over a range.
// Start, stop and step come as numbers or as texts read with the document's
// locale; a malformed number is refused with its text.
#include <string>

#include "commands/cell_values.h"
#include "commands/command_table.h"
#include "display/formats/range_state.h"
#include "display/sheet_locks.h"
#include "formula/command_prompt.h"
#include "formula/compiler/ref_parse.h"
#include "formula/compiler/ref_text.h"
#include "formula/range_lists.h"
#include "formula/typed_values.h"
#include "formula/whatif/what_if.h"
#include "host/texts.h"
#include "interaction/popup_menu.h"
#include "model/messages/macro_errors.h"
#include "model/messages/message_numbers.h"
#include "model/sheet_locale.h"
#include "model/ss_context.h"
#include "model/undo/undo_journal.h"
#include "state/macro_state.h"

namespace gridwork {
namespace {

constexpr size_t kRangeListMax = 1000;
constexpr size_t kArrayTextMax = 1024;
constexpr int kMalformedNumber = 4;
constexpr int kDateSeries = 8;
constexpr int kTimeSeries = 10;

// A value of the series: a number (with the style and precision a text
// implied), a date or a time.
struct SeriesValue {
  double value = 0.0;
  int16_t style = 0;
  int16_t precision = 0;
};

enum class Read { kOk, kMalformed, kNeither };

// Reads a number, or a text as a number, then (when allowed) as a date and a
// time; kMalformed for a text the number reader calls a malformed number.
Read ReadSeriesValue(SSContext* ctx, MoxData data, bool dates, bool times, SeriesValue* out) {
  if (WqIsNumber(data)) {
    out->value = WqFloatFromDataPtr(data);
    return Read::kOk;
  }
  if (!WqIsString(data)) return Read::kNeither;
  const char* text = WqStrPtrFromDataPtr(data);
  int16_t style = 0, precision = 0;
  double value = 0.0;
  if (SSParseNum(ctx, 0, text, &style, &precision, &value) != 0) {
    *out = SeriesValue{value, style, precision};
    return Read::kOk;
  }
  out->value = value;  // what the number reader left
  if (style == kMalformedNumber) return Read::kMalformed;
  int16_t format = 0;
  if (dates && GetValidDate(ctx, text, &value, &format) != 0) {
    *out = SeriesValue{value, kDateSeries, format};
    return Read::kOk;
  }
  if (times && GetValidTime(ctx, text, &value, &format) != 0) {
    *out = SeriesValue{value, kTimeSeries, format};
    return Read::kOk;
  }
  return Read::kNeither;
}

std::string TextOf(MoxData data) { return WqIsString(data) ? WqStrPtrFromDataPtr(data) : ""; }

}  // namespace

void SSMoxFillRange(SSContext* ctx, MoxData args) {
  const std::string list = std::string(WqStrPtrFromArray(args, 0)).substr(0, kRangeListMax);
  const MoxData startArg = WqArrayElement(args, 1);
  const MoxData stepArg = WqArrayElement(args, 2);
  const MoxData stopArg = WqArrayElement(args, 3);

  SeriesValue start;
  Read r = ReadSeriesValue(ctx, startArg, true, true, &start);
  if (r == Read::kMalformed) SSMoxAbort(ctx, kMsgBadStart, TextOf(startArg).c_str(), nullptr);
  if (r == Read::kNeither) return;

  const int noStop = stopArg == 0 ? 1 : 0;
  SeriesValue stop;
  if (noStop == 0) {
    r = ReadSeriesValue(ctx, stopArg, true, false, &stop);
    if (r == Read::kMalformed) SSMoxAbort(ctx, kMsgBadStop, TextOf(stopArg).c_str(), nullptr);
    if (r == Read::kNeither) return;
  }

  // An unreadable step is no error: the step is what the number reader left.
  SeriesValue step;
  if (ReadSeriesValue(ctx, stepArg, false, false, &step) == Read::kMalformed)
    SSMoxAbort(ctx, kMsgBadStep, TextOf(stepArg).c_str(), nullptr);

  const bool skipProtection = WqIntFromArray(args, 4) != 0;
  if (const int32_t msg = VfyPrompt(ctx, 0, list.c_str(), 0); msg != 0)
    SSMoxAbort(ctx, msg, list.c_str(), nullptr);

  UndoStart(ctx, SSUndoKind::kFill);
  int position = 0;
  SSRange range{};
  while (ReadPrompt(ctx, 0, list.c_str(), &range, &position) == kPromptItem) {
    ssVfyRange(ctx, &range);
    if (ssCheckRngForSheetLock(ctx, &range) != 0) {
      UndoEnd(ctx);  // what was filled stays, with its undo record
      ssMoxThrowSheetLockError(ctx, -1);
    }
    if (!skipProtection) {
      SSRangeList one{1, &range};
      if (GetRangeProtection(ctx, &one, nullptr, nullptr, 0, kMsgTargetProtected) != 0) break;
    }
    FillRange(ctx, &range, noStop, start.value, step.value, stop.value, start.style,
              start.precision);
  }
  UndoEnd(ctx);
  WarnOverPut(ctx);
  SetFlag(ctx, ctxflag::kDisplayWanted);
}

void SSMoxPutArrayFormula(SSContext* ctx, MoxData args) {
  const std::string place = WqStrPtrFromArray(args, 0);
  const std::string formula = WqStrPtrFromArray(args, 1);
  if (place.size() > kArrayTextMax || formula.size() > kArrayTextMax)
    SSMoxAbort(ctx, kMsgMacroFailed, nullptr, XLT("Array formula text too long"));
  const bool noDisplay = WqIntFromArray(args, 2) != 0;
  ctx->display.pendingError.number = 0;
  ctx->display.pendingError.commandRunning = 1;
  SSRange target{};
  std::string cellText;
  if (PrsRange(ctx, place.c_str(), &target) != 0) {
    cellText = getstrcord(ctx, SSCoord{target.firstRow, target.firstColumn, target.firstSheet});
  } else if (PrsCell(ctx, place.c_str(), &target) != 0) {
    cellText = place;
  } else {
    SSMoxAbort(ctx, kMsgBadRange, place.c_str(), nullptr);
  }
  ctx->arrayFormulas.entryRange = target;
  SetDocFlag(ctx, docflag::kArrayEntry);
  const int32_t result = SSMoxDoPutCell(ctx, cellText.c_str(), formula.c_str(), 1, 0);
  SetDocFlag(ctx, docflag::kArrayEntry, false);
  if (result != 0) SSMoxAbort(ctx, result, cellText.c_str(), nullptr);
  if (ctx->display.pendingError.number != 0) {
    const std::string text = ctx->display.pendingError.text ? ctx->display.pendingError.text : "";
    ssInitMoxErrorVars(ctx);
    SSMoxAbort(ctx, kMsgMacroFailed, nullptr, text.c_str());
  }
  if (!noDisplay) SetFlag(ctx, ctxflag::kDisplayWanted);
}

namespace cmdentry {
MoxData SSMoxFillRange(SSContext* ctx, int32_t, const SSMoxArgs& a) {
  gridwork::SSMoxFillRange(ctx, a[1]);
  return 0;
}
MoxData SSMoxPutArrayFormula(SSContext* ctx, int32_t, const SSMoxArgs& a) {
  gridwork::SSMoxPutArrayFormula(ctx, a[1]);
  return 0;
}
}  // namespace cmdentry

}  // namespace gridwork
