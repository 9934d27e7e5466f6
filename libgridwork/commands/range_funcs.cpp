// The range utilities of command 1267: a second dispatcher by function
// number over the reference parsers and writers, the current cell, the
// special values, the show-formulas option and forwards to other commands.
// Numbers outside 1-36, and 18, give null; a function whose command is not
// built yet is refused as an invalid code, like an unbuilt command.
#include <cstdio>
#include <string>

#include "commands/clipboard_commands.h"
#include "commands/command_table.h"
#include "commands/doc_commands.h"
#include "commands/format_commands.h"
#include "commands/mox_dispatch.h"
#include "commands/range_commands.h"
#include "commands/view_commands.h"
#include "commands/width_commands.h"
#include "commands/window_commands.h"
#include "files/text_import.h"
#include "formula/compiler/ref_parse.h"
#include "formula/compiler/ref_text.h"
#include "host/texts.h"
#include "model/doc_globals.h"
#include "model/messages/macro_errors.h"
#include "model/ss_context.h"
#include "model/window_flags.h"
#include "model/window_record.h"
#include "objects/object_lists.h"
#include "objects/object_services.h"
#include "objects/sheet_object.h"

namespace gridwork {
namespace {

// Goes through ssMoxOrigin, so without a window the answer is the sheet of A:A1 and the window
// pointer is never touched here.
int16_t CurrentSheet(SSContext* ctx) { return ssMoxOrigin(ctx).sheet; }

// [c1, r1, c2, r2, s1, s2] with absent sheets on the current sheet.
SSRange RangeFromArray(SSContext* ctx, MoxData a) {
  // Columns sit at even places and rows at odd ones, so [1, 4, 3, 9] is columns 1 to 3 and rows 4
  // to 9. Columns and sheets are cut to 16 bits, rows keep 32.
  SSRange r{};
  r.firstColumn = static_cast<int16_t>(WqIntFromArray(a, 0));
  r.firstRow = WqIntFromArray(a, 1);
  r.lastColumn = static_cast<int16_t>(WqIntFromArray(a, 2));
  r.lastRow = WqIntFromArray(a, 3);
  r.firstSheet = r.lastSheet = CurrentSheet(ctx);
  // The element itself is tested, not its number: a sheet given as 0 is taken as sheet 0, and only
  // an absent element keeps the current sheet.
  if (WqArrayElement(a, 4) != 0) r.firstSheet = static_cast<int16_t>(WqIntFromArray(a, 4));
  if (WqArrayElement(a, 5) != 0) r.lastSheet = static_cast<int16_t>(WqIntFromArray(a, 5));
  return r;
}

// The macro side wants column before row, while SSCoord is filled row first. Row 4, column 2 on
// sheet 0 goes out as [2, 4, 0].
MoxData CellArray(SSCoord at) {
  MoxData a = WqMakeArray(3);
  a = WqAddIntToArray(a, 0, at.column);
  a = WqAddIntToArray(a, 1, at.row);
  return WqAddIntToArray(a, 2, at.sheet);
}

MoxData Str(const std::string& text) { return WqMakeStrData(-1, text.c_str()); }

// Nothing is painted here; the windows are only flagged and a display pass requested. A context
// without a window table still gets the request.
void RedrawWindows(SSContext* ctx) {
  for (int i = 0; ctx->windows != nullptr && i < ctx->winCount; ++i)
    SetWinFlag(&ctx->windows[i], SSWinFlag::kFullRepaint);
  SetFlag(ctx, ctxflag::kDisplayWanted);
}

// Function 19: the range's start becomes the window's top-left and current
// cell.
void ScrollTo(SSContext* ctx, MoxData value) {
  std::string text;
  SSRange r{};
  if (!ssMoxRefText(value, &text) || PrsArea(ctx, text.c_str(), &r) == 0)
    SSMoxAbort(ctx, 20576, WqStrPtrFromDataPtr(value), nullptr);
  // The reference is checked before the window, so a bad text raises its error even where there is
  // no window to scroll.
  SSWindowRec* w = ctx->curWin;
  if (w == nullptr) return;
  // A start component that the parse leaves negative becomes 0, so neither the top-left nor the
  // current cell gets a negative position.
  const SSCoord start{r.firstRow < 0 ? 0 : r.firstRow,
                      r.firstColumn < 0 ? int16_t(0) : r.firstColumn,
                      r.firstSheet < 0 ? int16_t(0) : r.firstSheet};
  w->topLeft.row = start.row;
  w->topLeft.column = start.column;
  // The top-left takes just the row and column; the sheet change reaches the window through the
  // current cell.
  w->currentCell = start;
  w->cursorRgn = -1;
  SetWinFlag(w, SSWinFlag::kFullRepaint);
  SetWinFlag(w, SSWinFlag::kEditLineRefresh);
  SetFlag(ctx, ctxflag::kDisplayWanted);
}

// The options word is compared before and after, so setting the state that already holds costs no
// repaint of the windows.
void ShowFormulas(SSContext* ctx, MoxData value) {
  uint32_t& options = ctx->docGlobals->options;
  const uint32_t before = options;
  if (WqIntFromDataPtr(value) != 0)
    options |= docopt::kViewFormulas;
  else
    options &= ~docopt::kViewFormulas;
  if (options != before) RedrawWindows(ctx);
}

// A value that is no usable text, an unknown name, an object that is no chart and a chart without
// a deferred update are all passed over without an error.
void UpdateChart(SSContext* ctx, MoxData value) {
  std::string name;
  if (!ssMoxRefText(value, &name)) return;
  SSObject* o = GetNamedObj(ctx, name.c_str());
  if (o != nullptr && o->type == objtype::kChart && (o->flags & objflag::kChartUpdateDeferred) != 0)
    ssVfyChartUpdate(ctx, o);
}

// Answers -1 only when all three hold: the option is set, the values are loaded and no start is
// pending. Otherwise it is 0.
int RealTimeHeld(SSContext* ctx) {
  return (ctx->docGlobals->options & docopt::kRtNoAutoSubscribe) != 0 &&
                 TestFlag(ctx, ctxflag::kRtValuesLoaded) && !TestFlag(ctx, ctxflag::kRtStartPending)
             ? -1
             : 0;
}

}  // namespace

// The text is read once for all functions. For a number, an array or an overlong text isText is
// false, and functions that take such values read them from value themselves. SSMoxAbort does not
// come back, so the return after a failed check runs only when the check passed, with r or the
// sheet filled by the parser.
MoxData SSMoxPrsRngFuncs(SSContext* ctx, int32_t number, MoxData value) {
  std::string text;
  SSRange r{};
  const bool isText = ssMoxRefText(value, &text);
  switch (number) {
    case 1:
      if (!isText || PrsCols(ctx, text.c_str(), &r) == 0)
        SSMoxAbort(ctx, kMsgBadColumnText, WqStrPtrFromDataPtr(value), nullptr);
      return WqMakeIntData(r.firstColumn);
    case 2: {
      const int32_t column = WqIntFromDataPtr(value);
      // The bounds are tested on the 32-bit number, before the cast: 65536 cut to 16 bits would
      // pass as column 0. The 702 columns from 0 to 701 are as many as A to ZZ can name (26 + 26 *
      // 26).
      if (column < 0 || column > 701) {
        // Sixteen bytes are enough for any 32-bit number: the longest, -2147483648, takes 11
        // characters and the terminator.
        char argument[16];
        std::snprintf(argument, sizeof argument, "%d", column);
        SSMoxAbort(ctx, kMsgMacroFailed, argument, XLT("Invalid column number"));
      }
      return Str(getcolstr(ctx, static_cast<int16_t>(column)));
    }
    case 3:
      if (!isText || PrsCell(ctx, text.c_str(), &r) == 0)
        SSMoxAbort(ctx, kMsgBadReference, WqStrPtrFromDataPtr(value), nullptr);
      return CellArray(SSCoord{r.firstRow, r.firstColumn, r.firstSheet});
    case 4:
      // Unlike functions 1, 3 and 10, a text that is no range gives null here instead of an error,
      // so a macro can use this to test a text.
      return isText && PrsArea(ctx, text.c_str(), &r) != 0 ? ssMoxRangeArray(r) : 0;
    case 5:
    case 8:
      return Str(getrngstr(ctx, RangeFromArray(ctx, value)));
    case 6: {
      // The array has the column in [0] and the row in [1], the reverse of SSCoord's order, hence
      // the crossed indexes.
      SSCoord at{WqIntFromArray(value, 1), static_cast<int16_t>(WqIntFromArray(value, 0)),
                 CurrentSheet(ctx)};
      if (WqArrayElement(value, 2) != 0) at.sheet = static_cast<int16_t>(WqIntFromArray(value, 2));
      return Str(getstrcord(ctx, at));
    }
    case 7:
      return SSMoxStrToRange(ctx, value, 0);
    case 9: {
      const int32_t sheet = WqIntFromDataPtr(value);
      // Tested before the cast for the same reason as the column in function 2.
      if (sheet < 0 || sheet > 255) {
        char argument[16];
        std::snprintf(argument, sizeof argument, "%d", sheet);
        SSMoxAbort(ctx, kMsgMacroFailed, argument, XLT("Invalid sheet number"));
      }
      return Str(getplatestr(ctx, static_cast<int16_t>(sheet), false));
    }
    case 10: {
      int length = 0;
      int16_t sheet = 0;
      if (!isText || IsPlatePrefix(ctx, text.c_str(), &length, &sheet) == 0)
        SSMoxAbort(ctx, kMsgBadSheetPrefix, WqStrPtrFromDataPtr(value), nullptr);
      return WqMakeIntData(sheet);
    }
    case 11:
      return Str(getstrcord(ctx, ssMoxOrigin(ctx)));
    case 12:
      return CellArray(ssMoxOrigin(ctx));
    case 13:
      return WqMakeIntData(RealTimeHeld(ctx));
    case 14:
      return ssTakePasteOutcome(ctx);
    case 15:
      UpdateChart(ctx, value);
      return 0;
    case 16:
      return SSMoxViewGetColWidth(ctx, value);
    case 17:
      return SSMoxViewGetRowHeight(ctx, value);
    case 19:
      ScrollTo(ctx, value);
      return 0;
    case 20:
      return WqSSMakeNaData();
    case 21:
      return WqSSMakeErrorData();
    case 22:
      // Yes is -1 and no is 0 here, as in functions 13, 23 and 25.
      return WqMakeIntData(WqSSIsNa(value) ? -1 : 0);
    case 23:
      return WqMakeIntData(WqSSIsError(value) ? -1 : 0);
    case 24:
      ShowFormulas(ctx, value);
      return 0;
    case 25:
      return WqMakeIntData((ctx->docGlobals->options & docopt::kViewFormulas) != 0 ? -1 : 0);
    case 26:
      return SSMoxGetViewInfo(ctx, value);
    case 27:
      return SSMoxGetWinInfo(ctx, value);
    case 28:
      return SSMoxIsSafeCallingMacros(ctx, value);
    case 29:
      return SSMoxGetCustomStyles(ctx);
    case 30:
      SSMoxSetCustomStyles(ctx, value);
      return 0;
    case 31:
      SSMoxDebugDumpAttrs(ctx, value);
      return 0;
    case 32:
      SSMoxDeleteEmptyCells(ctx);
      return 0;
    case 33:
      return SSMoxStrToRange(ctx, value, 1);
    case 34:
      SSMoxDelimImport(ctx, value);
      return 0;
    case 35:
      SSMoxColImport(ctx, value);
      return 0;
    case 36:
      return SSMoxCellInExtRange(ctx, value);
    default:
      break;
  }
  // Only numbers without a case above get here; 0, 18 and 37, for instance, end as null without an
  // error.
  if (number < 1 || number > 36 || number == 18) return 0;
  SSMoxAbort(ctx, kMsgMacroFailed, "SSMoxPrsRngFuncs", XLT("Invalid command code"));
}

namespace cmdentry {
// The command number is ignored: the function number comes from the macro's first argument,
// args[1], and the value it works on from args[2].
MoxData SSMoxPrsRngFuncs(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  return gridwork::SSMoxPrsRngFuncs(ctx, WqIntFromDataPtr(args[1]), args[2]);
}
}  // namespace cmdentry

}  // namespace gridwork
