// Reading the user's preferences into the process-wide settings.
//
// Texts come from the host by code. A "number" setting takes 1 for a
// non-zero and 0 for a zero value, and keeps its value when the text holds no
// number; an "integer" setting takes atoi of the text. An empty text leaves
// a setting as it is unless its rule says otherwise.
#include "model/preferences.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "host/memory.h"
#include "host/prefs.h"
#include "model/doc_globals.h"
#include "model/formats/profile_colors.h"
#include "model/formula_calls.h"
#include "model/print_profile.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "state/macro_state.h"

namespace gridwork {

// One call of SSGetProfileInfo refreshes the process-wide settings below and pushes the effects
// into the context it is given. The small readers each turn one preference text into one setting
// and differ in what an empty or non-numeric text does. Settings that affect the screen or results
// are compared with their earlier value, so repaints and recalculation follow only a real change.
// Order matters near the end: the on-display rule needs the calculation scope already read, and
// the deadlines are set after both periods are known.
const int16_t sspreflist[kSsPrefListCount + 1] = {
    5260, 5269, 5271, 5374, 7379, 7384, 5221, 5222, 5223, 5224, 5225, 5226, 5184, 5322, 7378, 7382,
    5300, 5301, 5302, 5303, 5304, 5305, 5306, 5307, 7417, 7419, 7420, 7421, 7422, 5321, 7383, 7385,
    7380, 7415, 5356, 7416, 7413, 7386, 2064, 2067, 2068, 2069, 2072, 2075, 2085, 2092, 0};

// These starting values are also the old values of the first read. With empty texts, auto-save
// stays at -1 and counts as unchanged, while link polling goes from 0 to its default of 10 and
// counts as changed.
int32_t SSAutoSavePeriod = -1;
int16_t SSAutoSaveEnabled = 0;
int32_t SSLinkPollPeriod = 0;
int16_t SSLinkPollEnabled = 0;
int16_t SSAsciiDelimiter = 32;
int16_t SSGridStyle = 1;
int16_t SSCursorMovement = 0;
int16_t showZeroValues = 1;  // zeros show until the preference or a command says otherwise
int16_t SSUseCopiedAttrs = 0;
int16_t SSSelectCornerButtonOff = 0;
int16_t SSUseOpenCellForRanges = 0;
int16_t SSdragCopyPaste = 1;  // drag-and-drop editing of cells is on until turned off
int16_t chartNavigate = 0;
int16_t SSAutoResizeRows = 0;
int16_t SSMoveUsingRangeSides = 0;
std::string SSEditTypeFaceStr;
int16_t SSRecursiveUpdateExtLink = 0;
int16_t SSBackCalcEnabled = 0;
int16_t SSCalcOnDisplay = 0;
int16_t SSCalcVisibleCellsOnly = 0;
int16_t SSRtInsertOnDisplay = 0;
int16_t SSCalcShowObsVals = 0;
int16_t SSCalcEvalTextAsZero = 0;
int16_t SSShowEditline = 1;
int16_t SSShowInCellEditline = 1;
int16_t SSCalcTypeConversion = 0;
int16_t SSShowNamedViews = 0;
int16_t SSPrefixText = 0;
int16_t SS3dMode = 0;
char* SSArrayFormNAStr = nullptr;
int32_t SSCalcBackgroundTime = 0;
int16_t SSRtNoAutoSubscribe = 0;
int16_t SSCalcOptimal = 0;
int16_t SSCalcAllowMacros = 0;
int32_t SSCursorColorPixel = 0;
int16_t SSUseCursorColor = 0;

namespace {

// A missing text and an empty one both come back as an empty string, so the readers need no null
// test.
std::string Pref(int32_t code) {
  const char* text = GetProfileByCode(code);
  return text != nullptr ? std::string(text) : std::string();
}

// strtod of the text; false when nothing could be read.
bool ReadDouble(const std::string& text, double* value) {
  char* end = nullptr;
  *value = std::strtod(text.c_str(), &end);
  // strtod leaves end at the start when it converts nothing. Trailing characters are accepted:
  // "12abc" reads as 12.
  return end != text.c_str();
}

void ReadNumber(int32_t code, int16_t* setting) {
  double v;
  // The comparison is made on the double, so "0.5" gives 1 here, whereas ReadSwitch cuts it to 0
  // with atoi. A text such as "abc" keeps the setting here but gives 0 in ReadSwitch.
  if (ReadDouble(Pref(code), &v)) *setting = v != 0.0 ? 1 : 0;
}

// Integer setting with non-zero = 1.
void ReadSwitch(int32_t code, int16_t* setting) {
  const std::string text = Pref(code);
  if (!text.empty()) *setting = std::atoi(text.c_str()) != 0 ? 1 : 0;
}

// Integer setting limited to 0, 1 or 2; anything else gives `other`.
void ReadChoice(int32_t code, int16_t* setting, int16_t other) {
  const std::string text = Pref(code);
  // An empty text keeps what the setting holds, which for both callers is the default
  // SSGetProfileInfo has just stored.
  if (text.empty()) return;
  const int v = std::atoi(text.c_str());
  *setting = (v >= 0 && v <= 2) ? static_cast<int16_t>(v) : other;
}

void RepaintAllWindows(SSContext* ctx) {
  for (int i = 0; ctx->windows != nullptr && i < ctx->winCount; ++i) {
    SetWinFlag(&ctx->windows[i], SSWinFlag::kFullRepaint);
  }
}

// Auto-save: integer minutes 0..60, empty = 0; true when the period changed.
bool ReadAutoSave() {
  const std::string text = Pref(5322);
  int minutes = text.empty() ? 0 : std::atoi(text.c_str());
  if (minutes < 0) minutes = 0;
  if (minutes > 60) minutes = 60;
  // Zero minutes is stored as -1, the off value, never as a period of 0. A text of "90" is cut to
  // 60 and gives 3600 seconds; "-5" becomes 0 and so -1.
  const int32_t period = minutes == 0 ? -1 : minutes * 60;
  // The comparison has to come before the new period is stored, or a change would never be
  // reported.
  const bool changed = period != SSAutoSavePeriod;
  SSAutoSavePeriod = period;
  SSAutoSaveEnabled = period > 0 ? 1 : 0;
  return changed;
}

// Link polling: integer seconds, empty = 10, negative = 0.
bool ReadLinkPoll() {
  const std::string text = Pref(7378);
  // Only an empty text gives 10; a text without digits gives 0 from atoi, which turns polling off.
  // Unlike the auto-save period, this one has no upper limit.
  int seconds = text.empty() ? 10 : std::atoi(text.c_str());
  if (seconds < 0) seconds = 0;
  const bool changed = seconds != SSLinkPollPeriod;
  SSLinkPollPeriod = seconds;
  SSLinkPollEnabled = seconds != 0 ? 1 : 0;
  return changed;
}

void ReadCalcScope() {
  // In Java mode the scope preferences are not consulted: background calculation is on and both
  // display-bound modes are off.
  if (JavaMode != 0) {
    SSBackCalcEnabled = 1;
    SSCalcVisibleCellsOnly = 0;
    SSCalcOnDisplay = 0;
    return;
  }
  const std::string scope = Pref(2081);
  // With "2" or no text, the two separate preferences decide, and visible-cells-only is derived:
  // 7420 on with 7419 off gives 1, any other pair gives 0. With another text, 2081 itself is the
  // visible-cells-only switch and the other two settings keep their values.
  if (scope.empty() || scope == "2") {
    ReadNumber(7419, &SSBackCalcEnabled);
    ReadNumber(7420, &SSCalcOnDisplay);
    SSCalcVisibleCellsOnly = (SSCalcOnDisplay == 1 && SSBackCalcEnabled == 0) ? 1 : 0;
  } else {
    ReadNumber(2081, &SSCalcVisibleCellsOnly);
  }
}

// An edit line is shown unless its text is 0 or not a number.
void ReadShown(int32_t code, int16_t* setting) {
  const std::string text = Pref(code);
  if (text.empty()) return;
  double v;
  *setting = (ReadDouble(text, &v) && v != 0.0) ? 1 : 0;
}

// The integer part of a value; one that does not fit keeps `old`.
int32_t IntegerPart(double v, int32_t old) {
  // The bounds lie one beyond the int32 range because the cast truncates: 2147483647.9 still fits
  // as 2147483647. A NaN fails both comparisons and keeps the old value.
  return (v > -2147483649.0 && v < 2147483648.0) ? static_cast<int32_t>(v) : old;
}

void ReadNaText() {
  const std::string text = Pref(2064);
  if (text.empty()) return;
  auto* block = static_cast<char*>(TrueRealloc(SSArrayFormNAStr, text.size() + 1));
  if (block == nullptr) return;  // the old text stays
  // The extra byte carries the terminator, since readers see a plain C string.
  std::memcpy(block, text.c_str(), text.size() + 1);
  SSArrayFormNAStr = block;
}

}  // namespace

// The fallback covers only a missing or empty text; one that holds no number, such as "abc", gives
// 0.
int ssProfileInt(int32_t code, int fallback) {
  const char* text = GetProfileByCode(code);
  return text != nullptr && text[0] != '\0' ? std::atoi(text) : fallback;
}

int SSGetProfileInfo(SSContext* ctx) {
  // The grid style is saved before the reset to 1 below. Otherwise a user with style 2 would seem
  // to have changed it at every read, and the windows would be repainted each time.
  const int16_t oldGridStyle = SSGridStyle;
  SSCursorMovement = 0;
  SSGridStyle = 1;
  SSAsciiDelimiter = 32;

  bool changed = ReadAutoSave();
  // ReadLinkPoll stands on the left of || so that it runs even when auto-save has already changed;
  // the other way round it would be skipped.
  changed = ReadLinkPoll() || changed;
  const std::string delimiter = Pref(5271);
  if (!delimiter.empty()) SSAsciiDelimiter = static_cast<int16_t>(std::atoi(delimiter.c_str()));
  ReadChoice(5269, &SSGridStyle, 1);
  if (SSGridStyle != oldGridStyle) RepaintAllWindows(ctx);
  ReadChoice(5260, &SSCursorMovement, 0);
  const int16_t oldZeros = showZeroValues;
  ReadSwitch(7379, &showZeroValues);
  if (showZeroValues != oldZeros) RepaintAllWindows(ctx);
  ReadSwitch(7380, &SSUseCopiedAttrs);
  ReadSwitch(2095, &SSSelectCornerButtonOff);
  ReadSwitch(7415, &SSUseOpenCellForRanges);
  ReadSwitch(7382, &SSdragCopyPaste);
  ReadSwitch(7383, &chartNavigate);
  ReadSwitch(7384, &SSAutoResizeRows);
  ReadSwitch(7416, &SSMoveUsingRangeSides);
  ssSetPrintProfiles();

  const std::string face = Pref(7417);
  if (!face.empty()) SSEditTypeFaceStr = face;
  ReadNumber(2091, &SSRecursiveUpdateExtLink);
  ReadCalcScope();
  ReadNumber(7421, &SSRtInsertOnDisplay);
  ReadNumber(7422, &SSCalcShowObsVals);
  // The flag is loaded first so that an empty text writes the same state back.
  int16_t recordMode = TestFlag(ctx, ctxflag::kRecordMode) ? 1 : 0;
  ReadSwitch(5321, &recordMode);
  SetFlag(ctx, ctxflag::kRecordMode, recordMode != 0);

  const int16_t oldTextAsZero = SSCalcEvalTextAsZero;
  ReadNumber(2061, &SSCalcEvalTextAsZero);
  // Text counting as zero alters formula results, so a change recalculates the document, if the
  // context has one.
  if (SSCalcEvalTextAsZero != oldTextAsZero && ctx->docGlobals != nullptr) FormulaReCalc(ctx);
  ReadShown(2087, &SSShowEditline);
  ReadShown(2088, &SSShowInCellEditline);
  ReadNumber(2067, &SSCalcTypeConversion);
  const int16_t oldNamedViews = SSShowNamedViews;
  ReadSwitch(2068, &SSShowNamedViews);
  if (SSShowNamedViews != oldNamedViews) {
    SSPlatesDisplayIsOutOfDate(ctx, -1);
    RepaintAllWindows(ctx);
    SetFlag(ctx, ctxflag::kSheetsChanged);
  }
  ReadSwitch(2069, &SSPrefixText);
  ReadNaText();
  double seconds;
  if (ReadDouble(Pref(2072), &seconds))
    SSCalcBackgroundTime = IntegerPart(seconds, SSCalcBackgroundTime);
  ReadNumber(2075, &SSRtNoAutoSubscribe);
  ReadNumber(2085, &SSCalcOptimal);
  // The process-wide setting is copied into the document's option word, because PutCell tests the
  // document's bit and not SSCalcOptimal.
  if (ctx->docGlobals != nullptr) {
    uint32_t& options = ctx->docGlobals->options;
    options =
        SSCalcOptimal != 0 ? options | docopt::kOptimalRecalc : options & ~docopt::kOptimalRecalc;
  }
  ReadNumber(2086, &SSCalcAllowMacros);
  SSUseCursorColor = static_cast<int16_t>(SSGetPixelFromRGBProfile(ctx, 2092, &SSCursorColorPixel));

  // Without calculation on display, background calculation is forced on, even if 7419 turned it
  // off. This must follow ReadCalcScope, which may store 0 there.
  if (SSCalcOnDisplay == 0) SSBackCalcEnabled = 1;
  ssReloadDefaultColors(ctx);
  // This runs whether or not a period changed, since deadlines belong to each context while the
  // periods are shared by the process.
  ssSetAutoSaveAndLinkPoll(ctx);
  return changed ? 1 : 0;
}

// The value lasts until the next SSGetProfileInfo, which starts again from 0.
void set_cursormovement(SSContext*, int value) { SSCursorMovement = static_cast<int16_t>(value); }

TaskId ssGetSSXPid(SSContext* ctx) { return OwnerTask(ctx); }

}  // namespace gridwork
