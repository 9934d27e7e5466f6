// Element-wise arithmetic of the operators over macro arrays: both operands
// are broadcast to one shape (a dimension of 1 repeats, a shorter one is
// padded with not-available), each pair of elements is classified and
// combined by the sheet's text and number rules, and a plain list that gives
// one row comes back as a list, or as its one element. The broadcast reads
// the operands where they are: the result is what expanding copies of them
// (ssExpandArray) would give, without making the copies.
//
// A not-available element makes the result not available, as it does for
// the scalar operators; only +, -, * and #OR# with an empty element give the
// other element unchanged (nothing at all beside an empty or NA one).
#include <cstring>
#include <string>

#include "formula/arrays/array_values.h"
#include "formula/eval/evaluator.h"
#include "formula/eval/evaluator_internal.h"
#include "formula/eval/math_helpers.h"
#include "host/texts.h"
#include "model/doc_globals.h"
#include "model/formats/number_format.h"
#include "model/formula_tokens.h"
#include "model/shared_strings.h"
#include "model/special_values.h"
#include "model/ss_context.h"

namespace gridwork {

namespace {

constexpr size_t kMaxJoined = 10240;

using T = SSTokenType;

bool typeConversion(SSContext* ctx) {
  return (ctx->docGlobals->options & docopt::kCalcTypeConversion) != 0;
}

bool isComparison(int op) { return op >= int(T::kEqual) && op <= int(T::kNotEqual); }

bool takesNumbers(int op) {
  return op == int(T::kPlus) || op == int(T::kMinus) || op == int(T::kTimes) ||
         op == int(T::kDivide) || op == int(T::kPower) || op == int(T::kAnd) || op == int(T::kOr) ||
         op == int(T::kXor) || isComparison(op);
}

double truth(SSContext* ctx, bool v) { return v ? ctx->trueValue : ctx->falseValue; }

void putNumber(MoxData row, int32_t at, double v) { WqAddFloatToArray(row, at, v); }

void putOperand(MoxData row, int32_t at, const SSArrayOperand& o) {
  if (o.kind == kOperandText)
    WqAddStrToArray(row, at, o.text);
  else if (o.kind == kOperandNumber)
    putNumber(row, at, o.value);
}

// Classifies one element; false when the element decides the result (set in
// *decided) without an operation.
bool classify(MoxData e, SSArrayOperand* o, double* decided) {
  o->text = "";
  if (e == 0) {
    *decided = sSPLNA;
    return false;
  }
  if (WqIsNumber(e)) {
    const double v = WqFloatFromDataPtr(e);
    o->value = v;
    if (v == sSPLNOTHING) {
      o->kind = kOperandEmpty;
      o->value = 0.0;
    } else if (v == sSPLNA) {
      o->kind = kOperandNa;
    } else if (!(v >= sSPLFLOOR && v <= -sSPLFLOOR)) {
      *decided = sSPLERROR;
      return false;
    } else {
      o->kind = kOperandNumber;
    }
    return true;
  }
  if (WqIsString(e)) {
    o->kind = kOperandText;
    o->text = WqStrPtrFromDataPtr(e);
    return true;
  }
  *decided = sSPLNA;
  return false;
}

// An operand seen as the three-level array it expands to: a single value
// repeats everywhere; a dimension of 1 repeats, a longer one short of the
// target reads as not available beyond its end (as ssExpandArray pads it).
// The operand is only read, never copied.
struct Broadcast {
  MoxData array = 0;  // the operand's array at three levels; 0 for a single value
  int levels = 0;     // of the operand's own array
  int32_t dims[3] = {1, 1, 1};
  SSArrayOperand single{};
  std::string singleText;  // the single value's text (single.text is set on reading)
  double decided = 0.0;
  bool usable = true;  // the single value takes part in operations

  // The sheet array of sheet s (for one and two levels the value itself
  // stands for the missing level); 0 past a shorter one.
  MoxData sheetAt(int32_t s) const {
    if (levels != 3) return array;
    if (s >= dims[0] && dims[0] != 1) return 0;
    return WqArrayElement(array, s < dims[0] ? s : 0);
  }
  // The row array of row r of a sheet array; 0 past a shorter one.
  MoxData rowAt(MoxData sheet, int32_t r) const {
    if (levels == 1) return array;
    if (sheet == 0) return 0;
    const int32_t have = WqArraySize(sheet);
    if (r >= have && dims[1] != 1) return 0;
    return WqArrayElement(sheet, r < have ? r : 0);
  }
};

Broadcast broadcast(SSContext* ctx, const SSCalcItem* item, bool* list) {
  Broadcast b;
  if (item->kind == kItemArray) {
    int32_t s = 0, r = 0, c = 0;
    if (getArrayDimensions(ctx, item->array, &s, &r, &c)) {
      b.array = item->array;
      b.levels = s ? 3 : r ? 2 : 1;
      b.dims[0] = s ? s : 1;
      b.dims[1] = r ? r : 1;
      b.dims[2] = c;
      if (b.levels == 1) *list = true;
      return b;
    }
  }
  MoxData value = item->kind == kItemArray ? item->array : 0;
  MoxData made = 0;
  if (item->kind == kItemText)
    value = made = WqMakeStrData(-1, SharedText(ctx, static_cast<uint32_t>(item->string)));
  else if (item->kind != kItemArray)
    value = made = WqMakeFloatData(item->value);
  b.usable = classify(value, &b.single, &b.decided);
  if (b.single.kind == kOperandText) b.singleText = b.single.text;
  WqFreeData(made);
  return b;
}

// The element operand at column c of a row array (width elements) that
// the broadcast gave.
bool element(const Broadcast& b, MoxData row, int32_t width, int32_t c, SSArrayOperand* o,
             double* decided) {
  if (b.array == 0) {
    *o = b.single;
    if (o->kind == kOperandText) o->text = b.singleText.c_str();
    *decided = b.decided;
    return b.usable;
  }
  if (row == 0 || (c >= width && b.dims[2] != 1)) {
    *decided = sSPLNA;
    return false;
  }
  return classify(WqArrayElement(row, c < width ? c : 0), o, decided);
}

// The element-wise result over the target shape.
MoxData combine(SSContext* ctx, const Broadcast& l, const Broadcast& r, const int32_t* target,
                int op) {
  MoxData out = WqMakeArray(target[0]);
  for (int32_t s = 0; s < target[0]; ++s) {
    const MoxData ls = l.array ? l.sheetAt(s) : 0, rs = r.array ? r.sheetAt(s) : 0;
    MoxData sheet = WqMakeArray(target[1]);
    for (int32_t i = 0; i < target[1]; ++i) {
      const MoxData lr = l.array ? l.rowAt(ls, i) : 0, rr = r.array ? r.rowAt(rs, i) : 0;
      const int32_t lw = WqArraySize(lr), rw = WqArraySize(rr);
      MoxData row = WqMakeArray(target[2]);
      for (int32_t c = 0; c < target[2]; ++c) {
        SSArrayOperand a{}, b{};
        double decided = 0.0;
        // The left element is classified first: the first rule that fires decides.
        if (!element(l, lr, lw, c, &a, &decided) || !element(r, rr, rw, c, &b, &decided))
          putNumber(row, c, decided);
        else
          ssPerformOperation(ctx, &a, &b, op, row, c);
      }
      sheet = WqWriteArray(sheet, i, row);
    }
    out = WqWriteArray(out, s, sheet);
  }
  return out;
}

}  // namespace

int ssCalcGetStr(SSContext* ctx, double value, char* out) {
  out[0] = '\0';
  if (!typeConversion(ctx)) return 0;
  FmtNumber(&ctx->numFormat, value, 2, 15, out, kCalcStrSize - 1, 1);
  return 1;
}

void ssPerformOperation(SSContext* ctx, SSArrayOperand* a, SSArrayOperand* b, int op, MoxData row,
                        int32_t at) {
  const bool additive =
      op == int(T::kPlus) || op == int(T::kMinus) || op == int(T::kTimes) || op == int(T::kOr);
  if (additive && (a->kind == kOperandEmpty || b->kind == kOperandEmpty)) {
    putOperand(row, at, a->kind == kOperandEmpty ? *b : *a);
    return;
  }
  for (auto [x, y] : {std::pair{a, b}, std::pair{b, a}}) {
    if (x->kind != kOperandEmpty) continue;
    if (y->kind == kOperandText) {
      x->kind = kOperandText;
      x->text = "";
    } else {
      x->kind = kOperandNumber;
      x->value = 0.0;
    }
  }
  if (a->kind == kOperandNa || b->kind == kOperandNa) {
    putNumber(row, at, sSPLNA);
    return;
  }
  if (op == int(T::kConcat)) {
    std::string parts[2];
    char buf[kCalcStrSize];
    for (int i = 0; i < 2; ++i) {
      const SSArrayOperand* o = i == 0 ? a : b;
      if (o->kind == kOperandText) {
        parts[i] = o->text;
      } else if (!ssCalcGetStr(ctx, o->value, buf)) {
        putNumber(row, at, sSPLERROR);
        return;
      } else {
        parts[i] = buf;
      }
    }
    if (parts[0].size() + parts[1].size() + 1 > kMaxJoined)
      putNumber(row, at, sSPLERROR);
    else
      WqAddStrToArray(row, at, (parts[0] + parts[1]).c_str());
    return;
  }
  if (!takesNumbers(op)) return;
  const bool bothText = a->kind == kOperandText && b->kind == kOperandText;
  if (isComparison(op) && bothText) {
    putNumber(row, at, truth(ctx, ss_str_logical(ctx, a->text, b->text, op)));
    return;
  }
  for (SSArrayOperand* o : {a, b}) {
    if (o->kind != kOperandText) continue;
    double v = 0.0;
    if (typeConversion(ctx) && ssCalcStrToNum(ctx, o->text, &v)) {
      o->value = v;
    } else if (isComparison(op)) {
      o->value = sSPLTEXTORDER;
    } else {
      putNumber(row, at, sSPLERROR);
      return;
    }
  }
  const double x = a->value, y = b->value;
  double r = 0.0;
  switch (static_cast<T>(op)) {
    case T::kPlus:
      r = x + y;
      break;
    case T::kMinus:
      r = x - y;
      break;
    case T::kTimes:
      r = x * y;
      break;
    case T::kDivide:
      r = y == 0.0 ? sSPLERROR : x / y;
      break;
    case T::kPower:
      if (do_ss_pow(ctx, x, y, &r) != 0) r = sSPLERROR;
      break;
    case T::kEqual:
    case T::kGreater:
    case T::kGreaterEqual:
    case T::kLess:
    case T::kLessEqual:
    case T::kNotEqual:
    case T::kAnd:
    case T::kOr:
    case T::kXor:
      r = eval::CompareOrLogic(ctx, x, y, op);
      break;
    default:
      return;
  }
  putNumber(row, at, r);
}

MoxData getResultArray(SSContext* ctx, MoxData left, MoxData right, int op) {
  if (!WqIsArray(left)) return 0;
  bool list = false;
  SSCalcItem li{}, ri{};
  li.kind = ri.kind = kItemArray;
  li.array = left;
  ri.array = right;
  const Broadcast l = broadcast(ctx, &li, &list), r = broadcast(ctx, &ri, &list);
  if (l.dims[2] < 1) return 0;
  return combine(ctx, l, r, l.dims, op);
}

MoxData ssPerformArrayArithmetic(SSContext* ctx, const SSCalcItem* left, const SSCalcItem* right,
                                 int op) {
  bool list = false;
  const Broadcast l = broadcast(ctx, left, &list), r = broadcast(ctx, right, &list);
  // An array with an empty dimension expands to nothing: there is no result.
  if ((l.array && l.dims[2] < 1) || (r.array && r.dims[2] < 1)) return 0;
  int32_t target[3];
  for (int d = 0; d < 3; ++d) target[d] = l.dims[d] > r.dims[d] ? l.dims[d] : r.dims[d];
  MoxData result = combine(ctx, l, r, target, op);
  if (list && target[0] == 1 && target[1] == 1) {
    const MoxData row = WqArrayElement(WqArrayElement(result, 0), 0);
    const MoxData flat =
        WqArraySize(row) == 1 ? WqCopyData(WqArrayElement(row, 0)) : WqCopyData(row);
    WqFreeData(result);
    result = flat;
  }
  return result;
}

}  // namespace gridwork
