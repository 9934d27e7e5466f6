// The format dialogs' commands: the borders and the common attributes of a
// range list read as macro arrays, the attribute information applied in one
// undoable step, the zero-value and copied-attribute switches, and the
// retired single-attribute codes.
#include <string>

#include "commands/attr_change_set.h"
#include "commands/command_table.h"
#include "commands/format_commands.h"
#include "display/borders/range_borders.h"
#include "display/formats/range_state.h"
#include "formula/command_prompt.h"
#include "formula/range_lists.h"
#include "host/texts.h"
#include "model/doc_globals.h"
#include "model/formats/colour_table.h"
#include "model/formats/typeface_table.h"
#include "model/messages/macro_errors.h"
#include "model/preferences.h"
#include "model/ss_context.h"
#include "model/window_flags.h"
#include "model/window_record.h"

namespace gridwork {
namespace {

// The readers and the setter here meet in one array layout: 0 borders, 1 characters, 2 number
// style, 3 colour, 4 to 6 alignment and wrap, 7 protection, 8 visibility. Reading checks the list
// text, lets the display code merge the ranges into a plain record, frees the list and boxes the
// record, leaving out what is mixed. Setting walks the same positions into an empty change set and
// hands it on in a single call. A change to a position in StateArray therefore needs the same
// change in SSMoxSetCellAttrInfo.
constexpr uint8_t kMixed = 255;

std::string TextArg(MoxData value) {
  return WqIsString(value) ? std::string(WqStrPtrFromDataPtr(value)) : std::string();
}

// Raises the list check's message with the text when it is no range list.
void CheckList(SSContext* ctx, const std::string& text, MoxData release = 0) {
  // SSMoxAbort does not return, so a macro value the caller already holds has to be freed before
  // it; 0 means the caller holds none.
  if (const int32_t msg = VfyPrompt(ctx, 0, text.c_str(), 0); msg != 0) {
    WqFreeData(release);
    SSMoxAbort(ctx, msg, text.c_str(), nullptr);
  }
}

MoxData LineArray(SSContext* ctx, const SSBorderLine& line) {
  MoxData a = WqMakeArray(0);
  // A mixed kind goes out as -1, the kind that means colour only when the array is read back by
  // the border worker. A mixed colour leaves element 1 absent.
  a = WqAddIntToArray(a, 0, line.kind == kMixed ? -1 : line.kind);
  if (line.colour != kMixed)
    a = WqAddStrToArray(a, 1, ssMoxColourName(ctx, line.colour, kWorkAreaForeground));
  return a;
}

MoxData ShadeArray(SSContext* ctx, const SSShade& shade) {
  // Patterns are shifted by one for the macro side, with 0 moved to 19: stored 1 goes out as 0, 5
  // as 4, 0 as 19 and the mixed 255 as -1.
  const int pattern = shade.pattern == kMixed ? -1 : shade.pattern == 0 ? 19 : shade.pattern - 1;
  MoxData a = WqMakeArray(0);
  a = WqAddIntToArray(a, 0, pattern);
  if (shade.foreground != kMixed)
    a = WqAddStrToArray(a, 1, ssMoxColourName(ctx, shade.foreground, kWorkAreaForeground));
  // The fallback name differs from the foreground's, so an unnamed background index still reads as
  // a background.
  if (shade.background != kMixed)
    a = WqAddStrToArray(a, 2, ssMoxColourName(ctx, shade.background, kWorkAreaBackground));
  return a;
}

// The array of one value, null when the value is the mixed mark.
void PutUnlessMixed(MoxData* a, int index, int32_t value, int32_t mixed) {
  // A skipped element stays null, and the setter takes a null element as not given, so a mixed
  // attribute read and written back is left alone.
  if (value != mixed) *a = WqAddIntToArray(*a, index, value);
}

// The mixed mark depends on the field: 3 for bold, italic, wrap, protection and visibility, 7 for
// underline and both alignments, 255 for the rest. Testing a field against another's mark would
// report a mixed state as a real value.
MoxData StateArray(SSContext* ctx, const SSRangeState& st) {
  MoxData characters = WqMakeArray(5);
  PutUnlessMixed(&characters, 0, st.bold, 3);
  PutUnlessMixed(&characters, 1, st.italic, 3);
  PutUnlessMixed(&characters, 2, st.underline, 7);
  if (st.face != kMixed)
    characters = WqAddStrToArray(characters, 3,
                                 SSGetFontNameFromIndex(ctx, &ctx->docGlobals->faceTable, st.face));
  PutUnlessMixed(&characters, 4, st.size, kMixed);
  MoxData style = WqMakeArray(2);
  PutUnlessMixed(&style, 0, st.numStyle, kMixed);
  PutUnlessMixed(&style, 1, st.precision, kMixed);

  // Element 0 is left null here; SSMoxGetCellAttrInfo puts the borders there when they are asked
  // for.
  MoxData a = WqMakeArray(9);
  a = WqWriteArray(a, 1, characters);
  a = WqWriteArray(a, 2, style);
  if (st.colour != kMixed)
    a = WqAddStrToArray(a, 3, ssMoxColourName(ctx, st.colour, kWorkAreaForeground));
  PutUnlessMixed(&a, 4, st.hAlign, 7);
  PutUnlessMixed(&a, 5, st.vAlign, 7);
  PutUnlessMixed(&a, 6, st.wrap, 3);
  PutUnlessMixed(&a, 7, st.protection, 3);
  PutUnlessMixed(&a, 8, st.visibility, 3);
  return a;
}

}  // namespace

MoxData SSMoxGetBorders(SSContext* ctx, MoxData textArg) {
  const std::string text = TextArg(textArg);
  CheckList(ctx, text);
  SSRangeList* list = ssConRngStr(ctx, text.c_str());
  SSBorderLine sides[4];
  SSShade shade{};
  GetRangeBorders(ctx, list, &sides[0], &sides[1], &sides[2], &sides[3], &shade);
  ssFreeRngList(ctx, list);
  MoxData a = WqMakeArray(6);
  // No outline is read from the sheet: element 0 is a fixed -1 without a colour, and the four
  // sides follow in elements 1 to 4.
  MoxData outline = WqAddIntToArray(WqMakeArray(0), 0, -1);
  a = WqWriteArray(a, 0, outline);
  for (int side = 0; side < 4; ++side) a = WqWriteArray(a, side + 1, LineArray(ctx, sides[side]));
  return WqWriteArray(a, 5, ShadeArray(ctx, shade));
}

MoxData SSMoxGetCellAttrInfo(SSContext* ctx, MoxData textArg, MoxData includeBorders) {
  const std::string text = TextArg(textArg);
  // Only an integer other than 0 asks for borders; a null or a text counts as no.
  const bool withBorders = WqIsInt(includeBorders) && WqIntFromDataPtr(includeBorders) != 0;
  const MoxData borders = withBorders ? SSMoxGetBorders(ctx, textArg) : 0;
  // The borders array is already built at this point, so it is passed along to be released should
  // the check raise.
  CheckList(ctx, text, borders);
  SSRangeList* list = ssConRngStr(ctx, text.c_str());
  SSRangeState st{};
  ssGetRangeState(ctx, list, &st);
  ssFreeRngList(ctx, list);
  MoxData a = StateArray(ctx, st);
  if (borders != 0) a = WqWriteArray(a, 0, borders);
  return a;
}

// The whole set is built before the last call touches the sheet, so an error raised on the way,
// such as a face without an index, leaves the cells as they were.
void SSMoxSetCellAttrInfo(SSContext* ctx, MoxData textArg, MoxData info) {
  const std::string text = TextArg(textArg);
  CheckList(ctx, text);
  auto at = [info](int i) { return WqArrayElement(info, i); };
  SSAttrSet set = ssMoxEmptyAttrSet();
  if (at(2) != 0) ssMoxDoSetCellStyle(ctx, at(2), &set);
  // Characters and colour share one worker, which accepts null for either, so one of them is
  // enough for the call.
  if (at(1) != 0 || at(3) != 0) ssMoxDoPutCellAttr(ctx, at(1), at(3), &set);
  if (at(4) != 0 || at(5) != 0 || at(6) != 0)
    ssMoxDoSetCellJustification(ctx, at(4), at(5), at(6), &set);
  if (at(7) != 0) {
    const uint32_t on = WqIntFromDataPtr(at(7)) != 0 ? 1 : 0;
    // The field is cleared first because or-ing 0 over its keep value would leave that value
    // standing; the presence flag then marks protection as given, even when it is switched off.
    set.bits = (set.bits & ~attrbit::kProtMask) | on << attrbit::kProtShift | setbit::kProt;
  }
  if (at(8) != 0) {
    const uint32_t on = WqIntFromDataPtr(at(8)) != 0 ? 1 : 0;
    set.bits = (set.bits & ~attrbit::kVisibMask) | on << attrbit::kVisibShift | setbit::kVisib;
  }
  // Without a borders element, null pointers select the plain path, which never splits a range
  // into border parts.
  if (at(0) == 0) {
    ssMoxDoSetCellAttrInfo(ctx, text.c_str(), &set, nullptr, nullptr);
    return;
  }
  SSAttrSet unset = ssMoxEmptyAttrSet();
  // Starting from the empty set's border record keeps unset each side the array does not give.
  SSBorderRec borders = unset.borders;
  SSBorderLine outline;
  initLineType(&outline);
  ssMoxExtractBorders(ctx, at(0), &borders, &outline);
  ssMoxDoSetCellAttrInfo(ctx, text.c_str(), &set, &borders, &outline);
}

// The switch is not kept in the context, which is why that parameter has no name; any non-zero
// value is stored as 1.
void SSMoxSetCopiedAttrs(SSContext*, MoxData args) {
  SSUseCopiedAttrs = WqIntFromArray(args, 0) != 0 ? 1 : 0;
}

void SSMoxShowZeroVals(SSContext* ctx, MoxData args) {
  showZeroValues = static_cast<int16_t>(WqIntFromArray(args, 0));
  // The setting affects cells already drawn, so every window of the context is marked for a full
  // repaint.
  for (int i = 0; ctx->windows != nullptr && i < ctx->winCount; ++i)
    SetWinFlag(&ctx->windows[i], SSWinFlag::kFullRepaint);
  SetFlag(ctx, ctxflag::kDisplayWanted);
}

namespace cmdentry {
MoxData SSMoxGetBorders(SSContext* ctx, int32_t, const SSMoxArgs& a) {
  return gridwork::SSMoxGetBorders(ctx, a[1]);
}
// Accepted without effect: borders are set through element 0 of the attribute information.
MoxData SSMoxSetBorders(SSContext*, int32_t, const SSMoxArgs&) { return 0; }
MoxData SSMoxGetCellAttrInfo(SSContext* ctx, int32_t, const SSMoxArgs& a) {
  return gridwork::SSMoxGetCellAttrInfo(ctx, a[1], a[2]);
}
MoxData SSMoxSetCellAttrInfo(SSContext* ctx, int32_t, const SSMoxArgs& a) {
  gridwork::SSMoxSetCellAttrInfo(ctx, a[1], a[2]);
  return 0;
}
MoxData SSMoxSetCopiedAttrs(SSContext* ctx, int32_t, const SSMoxArgs& a) {
  gridwork::SSMoxSetCopiedAttrs(ctx, a[1]);
  return 0;
}
MoxData SSMoxShowZeroVals(SSContext* ctx, int32_t, const SSMoxArgs& a) {
  gridwork::SSMoxShowZeroVals(ctx, a[1]);
  return 0;
}
namespace {
// The retired single-attribute commands: format changes go through 1293.
[[noreturn]] MoxData Retired(SSContext* ctx, int32_t, const SSMoxArgs&) {
  // This raises and never returns, so the return statements of the four commands below only
  // satisfy their signatures.
  SSMoxAbort(ctx, kMsgMacroFailed, nullptr, XLT("Macro not supported"));
}
}  // namespace
MoxData SSMoxPutCellAttr(SSContext* ctx, int32_t code, const SSMoxArgs& a) {
  return Retired(ctx, code, a);
}
MoxData SSMoxSetCellStyle(SSContext* ctx, int32_t code, const SSMoxArgs& a) {
  return Retired(ctx, code, a);
}
MoxData SSMoxSetCellJustification(SSContext* ctx, int32_t code, const SSMoxArgs& a) {
  return Retired(ctx, code, a);
}
MoxData SSMoxSetCellInVisibility(SSContext* ctx, int32_t code, const SSMoxArgs& a) {
  return Retired(ctx, code, a);
}
}  // namespace cmdentry

}  // namespace gridwork
