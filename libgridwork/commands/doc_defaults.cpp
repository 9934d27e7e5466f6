// The document defaults that macros set: the default number style,
// alignments and wrap (1023), the sixteen macro document values (1025,
// 1026), and the default character attributes with the default column width
// (1107). Every change of a default repaints every window.
#include "commands/command_table.h"
#include "display/column_widths.h"
#include "display/formats/doc_attrs.h"
#include "host/macro_values.h"
#include "model/attr_accessors.h"
#include "model/attr_pool.h"
#include "model/doc_globals.h"
#include "model/java_client/java_notes.h"
#include "model/messages/macro_errors.h"
#include "model/range_walks.h"
#include "model/ss_context.h"
#include "model/window_record.h"

namespace gridwork {
namespace {

constexpr int kGeneralStyle = 2;
constexpr int kGeneralPrecision = 15;

void RepaintAllWindows(SSContext* ctx) {
  for (int w = 0; w < ctx->winCount; ++w) SetWinFlag(&ctx->windows[w], SSWinFlag::kFullRepaint);
}

// The Java client hears of every position whose default style changed.
int NoteDefaultStyle(SSContext* ctx, uint32_t, SSCoord* at, void*) {
  JavaNoteCell(ctx, at->column, at->row, at->sheet);
  return 1;
}

// An element of an argument array: -1 when absent, so that it changes nothing.
int32_t IntOrKeep(MoxData array, int32_t index) {
  return WqArrayElement(array, index) == 0 ? -1 : WqIntFromArray(array, index);
}

}  // namespace

// 1023: [style, precision, number alignment, label alignment, wrap].
void MoxSSSetGlobalNumText(SSContext* ctx, MoxData args) {
  SSDocGlobals* g = ctx->docGlobals;
  int style = WqIntFromArray(args, 0);
  int precision = WqIntFromArray(args, 1);
  if (style == 0 || style == 99) {
    style = kGeneralStyle;
    precision = kGeneralPrecision;
  } else if (precision == -1) {
    precision = SS_GET_DEF_NUM_PREC(ctx);
  }
  SSAttrSet set{};
  if (style != SS_GET_DEF_NUM_STYLE(ctx) || precision != SS_GET_DEF_NUM_PREC(ctx)) {
    set.style = static_cast<uint32_t>(style & 0xFF) | static_cast<uint32_t>(precision & 0xFF) << 8;
    set.bits |= setbit::kStyle;
    if (ssInJavaMode(ctx)) SSactionAll(ctx, &NoteDefaultStyle);
  }
  const int numAlign = WqIntFromArray(args, 2);
  if (numAlign >= 0 && numAlign <= 2) g->defNumAlign = static_cast<int16_t>(numAlign + 1);
  const int labelAlign = WqIntFromArray(args, 3);
  if (labelAlign >= 0 && labelAlign <= 2) g->defTextAlign = static_cast<int16_t>(labelAlign + 1);
  const auto wrap = static_cast<uint32_t>(WqIntFromArray(args, 4)) & 3u;
  set.bits |= setbit::kAlign |
              static_cast<uint32_t>(SS_GET_DEF_HALIGN(ctx)) << attrbit::kHAlignShift |
              static_cast<uint32_t>(SS_GET_DEF_VALIGN(ctx)) << attrbit::kVAlignShift |
              wrap << attrbit::kWrapShift;
  SSCell sheetDefault{};
  sheetDefault.attr = 1;  // the sheet default record, changed in place
  ssSetCellAllAttrs(ctx, &sheetDefault, &set);
  RepaintAllWindows(ctx);
}

// 1025: the sixteen values as floats, integers and texts.
MoxData SSGetGlobals(SSContext* ctx) {
  const SSMacroDocValues& v = ctx->macro.docValues;
  MoxData out = WqMakeArray(16);
  int32_t at = 0;
  for (double d : v.reals) out = WqAddFloatToArray(out, at++, d);
  for (int32_t i : v.ints) out = WqAddIntToArray(out, at++, i);
  out = WqAddStrToArray(out, at++, v.text);
  out = WqAddIntToArray(out, at++, v.number);
  for (const char* t : v.texts) out = WqAddStrToArray(out, at++, t);
  return WqAddIntToArray(out, at, v.last);
}

// 1026: takes the numbers (elements 0-7, 9 and 15) that are numbers; the
// texts are not set here.
void SSSetGlobals(SSContext* ctx, MoxData values) {
  SSMacroDocValues& v = ctx->macro.docValues;
  auto number = [&](int32_t index) { return WqIsNumber(WqArrayElement(values, index)) != 0; };
  for (int i = 0; i < 3; ++i)
    if (number(i)) v.reals[i] = WqFloatFromArray(values, i);
  for (int i = 0; i < 5; ++i)
    if (number(3 + i)) v.ints[i] = WqIntFromArray(values, 3 + i);
  if (number(9)) v.number = WqIntFromArray(values, 9);
  if (number(15)) v.last = WqIntFromArray(values, 15);
}

// 1107: [bold, italic, underline, colour name, face name, size, default
// column width]; absent attributes and a width below 0 change nothing.
void SSMoxSetDocAttrs(SSContext* ctx, MoxData args) {
  const MoxData widthValue = WqArrayElement(args, 6);
  const int width = widthValue == 0 ? -1 : WqIntFromDataPtr(widthValue);
  // A width beyond what a column holds is no width.
  if (width >= 0 && width <= kMaxColWidth && width != ctx->docColWidth) {
    ctx->docColWidth = static_cast<int16_t>(width);
    GlblColWidth(ctx, width);
    RepaintAllWindows(ctx);
  }
  SSSetDocAttrs(ctx, IntOrKeep(args, 0), IntOrKeep(args, 1), IntOrKeep(args, 2),
                WqStrPtrFromArray(args, 3), WqStrPtrFromArray(args, 4), IntOrKeep(args, 5));
  SetDocFlag(ctx, docflag::kRedisplayPending);
}

namespace cmdentry {
MoxData MoxSSSetGlobalNumText(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  gridwork::MoxSSSetGlobalNumText(ctx, args[1]);
  return 0;
}
MoxData SSGetGlobals(SSContext* ctx, int32_t, const SSMoxArgs&) {
  return gridwork::SSGetGlobals(ctx);
}
MoxData SSSetGlobals(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  gridwork::SSSetGlobals(ctx, args[1]);
  return 0;
}
MoxData SSMoxSetDocAttrs(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  gridwork::SSMoxSetDocAttrs(ctx, args[1]);
  return 0;
}
}  // namespace cmdentry

}  // namespace gridwork
