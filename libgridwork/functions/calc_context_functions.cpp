// The real-time family's functions of the calculation itself: ATTRS, display
// attributes for the calculating cell; CURRENT, the value the formula has
// computed so far; PREVIOUS, the value the cell held before this
// calculation.
#include "formula/eval/arg_fetch.h"
#include "formula/eval/calc_stack.h"
#include "formula/eval/call_frame.h"
#include "model/cell_store.h"
#include "model/shared_strings.h"
#include "model/special_values.h"
#include "model/ss_context.h"
#include "runtime/string_compare.h"

namespace gridwork {

namespace {

// Slots of the attribute array.
constexpr int kSlotBold = 0, kSlotItalic = 1, kSlotUnderline = 2, kSlotColour = 4;
constexpr int kSlotShadeStyle = 10, kSlotShadeFg = 11, kSlotShadeBg = 12, kSlotTimer = 13;
constexpr int kLastShadeStyle = 18;

// Decides how the argument after a name is read and stored: kText and kShade need text, the others
// a number. A new kind needs a case in the switch of bltAttrs and, if it takes text, a place in
// wantsText.
enum class Value { kInteger, kNumber, kText, kShade, kShadeStyle };

struct AttrName {
  const char* name;
  int slot;
  Value value;
};

// SHADE and SHADE_BGCOLOR write the same slot; SHADE also resets the shade style to 0. The lookup
// does not stop at a match, so of two equal names the later would win.
constexpr AttrName kAttrNames[] = {
    {"BOLD", kSlotBold, Value::kInteger},
    {"ITALIC", kSlotItalic, Value::kInteger},
    {"ULINE", kSlotUnderline, Value::kInteger},
    {"TIMER", kSlotTimer, Value::kNumber},
    {"COLOR", kSlotColour, Value::kText},
    {"SHADE", kSlotShadeBg, Value::kShade},
    {"SHADE_FGCOLOR", kSlotShadeFg, Value::kText},
    {"SHADE_BGCOLOR", kSlotShadeBg, Value::kText},
    {"SHADE_STYLE", kSlotShadeStyle, Value::kShadeStyle},
};

}  // namespace

// Reads name and value pairs into an array handed back through style, while the function's own
// result is the no-value marker. Success is reported only when the arguments end where a name is
// expected.
GW_BUILTIN_HANDLER(bltAttrs) {
  ssArgDesc(ctx).expand = 1;
  auto* style = static_cast<MoxData*>(styleOrCall);
  MoxData attrs = WqMakeArray(0);
  *style = attrs;
  double v = 0.0;
  for (;;) {
    const int16_t t = getArg(ctx, &v);
    if (t == kArgNone) return *status = kBltOk, sSPLNOTHING;
    if (t != kArgText) return *status = t, 0.0;
    const char* name = SharedText(ctx, static_cast<uint32_t>(v));
    const AttrName* a = nullptr;
    for (const AttrName& n : kAttrNames)
      if (Astrcmp(n.name, name) == 0) a = &n;
    if (a == nullptr) continue;  // the next argument is read as a name
    double x = 0.0;
    const int16_t vt = getArg(ctx, &x);
    const bool wantsText = a->value == Value::kText || a->value == Value::kShade;
    if (vt != (wantsText ? kArgText : kArgNumber)) return *status = vt, 0.0;
    switch (a->value) {
      case Value::kInteger:
        attrs = WqAddIntToArray(attrs, a->slot, static_cast<int32_t>(x));
        break;
      case Value::kNumber:
        attrs = WqAddFloatToArray(attrs, a->slot, x);
        break;
      case Value::kShade:
        attrs = WqAddIntToArray(attrs, kSlotShadeStyle, 0);
        [[fallthrough]];
      case Value::kText:
        attrs = WqAddStrToArray(attrs, a->slot, SharedText(ctx, static_cast<uint32_t>(x)));
        break;
      case Value::kShadeStyle:
        // A value outside the range on either side becomes the last style, so both -1 and 40 are
        // stored as 18.
        if (x < 0 || x > kLastShadeStyle) x = kLastShadeStyle;
        attrs = WqAddIntToArray(attrs, a->slot, static_cast<int32_t>(x));
        break;
    }
  }
}

// Searches the calculation stack downwards for the nearest finished value. Text and arrays take
// two entries, the marker above and its payload one below, so the marker is met first and the
// payload read at i - 1.
GW_BUILTIN_HANDLER(bltCurrent) {
  const SSCalcLists& l = ctx->calcLists;
  int32_t ifAt = l.indexes ? l.indexLast : -1;
  for (int32_t i = ssCalcTop(ctx) - 1; i >= 0; --i) {
    // The index list is walked backwards together with the stack, and each match uses up one index
    // and skips one entry. An index of -1 matches whatever entry is reached.
    if (ifAt >= 0 && (l.indexes[ifAt] == i || l.indexes[ifAt] == -1)) {
      --ifAt;
      continue;
    }
    const double v = ssCalcValueAt(ctx, i);
    if (v == sSPLFLAG) continue;
    if (v == sSPLTEXT) {
      *textFlag = 1;
      return static_cast<double>(strcopy(ctx, static_cast<uint32_t>(ssCalcValueAt(ctx, i - 1))));
    }
    // Not-available and the no-value marker need their own tests ahead of ssIsSpecial, which turns
    // the remaining special values into an error.
    if (v == sSPLNA) return v;
    if (v == sSPLNOTHING) return 0.0;
    if (v == sSPLMOX) {
      *arrayResult = WqCopyData(ssUnpackHandle(ssCalcValueAt(ctx, i - 1)));
      return 0.0;
    }
    if (ssIsSpecial(v)) return *status = kBltError, 0.0;
    return v;
  }
  return 0.0;
}

// Reads the stored cell, not the calculation stack. Without a calculating cell the result is 0.
GW_BUILTIN_HANDLER(bltPrevious) {
  const auto id = static_cast<uint32_t>(ctx->calcStack.current.cellId);
  if (id == 0) return 0.0;
  const SSCell* c = CellPtr(ctx, id);
  // In this case the stored value is a shared string id, so it is returned as text and not as a
  // number.
  if (c->kind == 101 && c->value > 0.0) {
    *textFlag = 1;
    return static_cast<double>(strcopy(ctx, static_cast<uint32_t>(c->value)));
  }
  return c->value;
}

}  // namespace gridwork
