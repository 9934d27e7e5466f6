// Element-wise arithmetic of the operators over macro arrays: both operands
// are broadcast to one shape (a dimension of 1 repeats, a shorter one is
// padded with not-available), each pair of elements is classified and
// combined by the sheet's text and number rules, and a plain list that gives
// one row comes back as a list, or as its one element.
//
// A not-available element makes the result not available, as it does for
// the scalar operators; only +, -, * and #OR# with an empty element give the
// other element unchanged (nothing at all beside an empty or NA one).
#include <cstring>
#include <string>

#include "display/number_format.h"
#include "formula/array_values.h"
#include "formula/evaluator.h"
#include "formula/special_values.h"
#include "formula/tokens.h"
#include "functions/math_helpers.h"
#include "host/texts.h"
#include "model/doc_globals.h"
#include "model/shared_strings.h"
#include "model/ss_context.h"

namespace gridwork {

namespace {

// Applies one operator to two operands, element by element. ssPerformArrayArithmetic copies both
// into arrays of sheets, rows and columns, expands them to a common shape and passes them to
// getResultArray. That walks the pairs, lets classify sort each element into a kind, and has
// ssPerformOperation write the outcome into the result row. The working copies are freed before
// the return, and the result belongs to the caller.
constexpr size_t kMaxJoined = 10240;

using T = SSTokenType;

bool typeConversion(SSContext* ctx) {
  return (ctx->docGlobals->options & docopt::kCalcTypeConversion) != 0;
}

// Relies on the comparison tokens being numbered without a gap from kEqual to kNotEqual.
bool isComparison(int op) { return op >= int(T::kEqual) && op <= int(T::kNotEqual); }

bool takesNumbers(int op) {
  return op == int(T::kPlus) || op == int(T::kMinus) || op == int(T::kTimes) ||
         op == int(T::kDivide) || op == int(T::kPower) || op == int(T::kAnd) || op == int(T::kOr) ||
         op == int(T::kXor) || isComparison(op);
}

double truth(SSContext* ctx, bool v) { return v ? ctx->trueValue : ctx->falseValue; }

void putNumber(MoxData row, int32_t at, double v) { WqAddFloatToArray(row, at, v); }

// An empty or not-available operand writes nothing, leaving the slot as the new row had it.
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
    // The two special values are recognised before the range test, so they cannot be taken for
    // errors. That test is written as a negation so that NaN fails it as well and gives the error
    // value.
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

// One operand as a three-level array of the calling task; list is set for a
// plain list.
MoxData operandArray(SSContext* ctx, const SSCalcItem* item, bool* list) {
  if (item->kind == kItemArray) {
    int32_t s = 0, r = 0, c = 0;
    if (getArrayDimensions(ctx, item->array, &s, &r, &c) && s == 0 && r == 0) *list = true;
    // A copy is taken even for an array, because ssPerformArrayArithmetic frees its operands and
    // the item's own array must survive.
    return WqCopyData(item->array);
  }
  MoxData row = WqMakeArray(0);
  if (item->kind == kItemText)
    row = WqAddStrToArray(row, 0, SharedText(ctx, static_cast<uint32_t>(item->string)));
  else
    row = WqAddFloatToArray(row, 0, item->value);
  // A single value becomes one sheet with one row of one column, the shape that repeats along
  // every dimension.
  MoxData sheet = WqWriteArray(WqMakeArray(0), 0, row);
  return WqWriteArray(WqMakeArray(0), 0, sheet);
}

}  // namespace

// The buffer must hold kCalcStrSize characters. With type conversion switched off it is left empty
// and the result is 0, which makes joining a number to text an error.
int ssCalcGetStr(SSContext* ctx, double value, char* out) {
  out[0] = '\0';
  if (!typeConversion(ctx)) return 0;
  FmtNumber(&ctx->numFormat, value, 2, 15, out, kCalcStrSize - 1, 1);
  return 1;
}

// May rewrite both operands in place, so callers must not rely on their contents afterwards.
void ssPerformOperation(SSContext* ctx, SSArrayOperand* a, SSArrayOperand* b, int op, MoxData row,
                        int32_t at) {
  const bool additive =
      op == int(T::kPlus) || op == int(T::kMinus) || op == int(T::kTimes) || op == int(T::kOr);
  // This must come before empties are replaced below. The other operand passes through unchanged,
  // without a sign change: empty minus 5 gives 5, and text beside an empty stays text.
  if (additive && (a->kind == kOperandEmpty || b->kind == kOperandEmpty)) {
    putOperand(row, at, a->kind == kOperandEmpty ? *b : *a);
    return;
  }
  // For the remaining operators an empty becomes "" beside text and 0 otherwise. Two empties both
  // become 0, since the first is already a number when the second is looked at.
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
    // Each part is copied into its own string because both numbers are formatted in the same
    // buffer.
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
    // The extra 1 counts the terminator, so the longest joined text has 10239 characters.
    if (parts[0].size() + parts[1].size() + 1 > kMaxJoined)
      putNumber(row, at, sSPLERROR);
    else
      WqAddStrToArray(row, at, (parts[0] + parts[1]).c_str());
    return;
  }
  if (!takesNumbers(op)) return;
  const bool bothText = a->kind == kOperandText && b->kind == kOperandText;
  // Two texts are compared before any conversion, so "10" and "9" are ordered as text even when
  // type conversion is on.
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
      // Text that is not converted gets a fixed number here, which places it in order against the
      // numeric side instead of failing the comparison.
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
      r = truth(ctx, dbl_equal(x, y));
      break;
    case T::kGreater:
      r = truth(ctx, dbl_grtr(x, y));
      break;
    case T::kGreaterEqual:
      // Built from the same equality test as kEqual, so both operators agree on which numbers
      // count as equal.
      r = truth(ctx, dbl_equal(x, y) || dbl_grtr(x, y));
      break;
    case T::kLess:
      r = truth(ctx, dbl_less(x, y));
      break;
    case T::kLessEqual:
      r = truth(ctx, dbl_equal(x, y) || dbl_less(x, y));
      break;
    case T::kNotEqual:
      r = truth(ctx, !dbl_equal(x, y));
      break;
    case T::kAnd:
      // An operand counts as true when it differs from the context's false value, which need not
      // be the same as being non-zero.
      r = truth(ctx, !dbl_equal(x, ctx->falseValue) && !dbl_equal(y, ctx->falseValue));
      break;
    case T::kOr:
      r = truth(ctx, !dbl_equal(x, ctx->falseValue) || !dbl_equal(y, ctx->falseValue));
      break;
    case T::kXor:
      r = truth(ctx, !dbl_equal(x, ctx->falseValue) != !dbl_equal(y, ctx->falseValue));
      break;
    default:
      return;
  }
  putNumber(row, at, r);
}

// Sizes are read from the left operand alone, so both must have been expanded to one shape before
// the call.
MoxData getResultArray(SSContext* ctx, MoxData left, MoxData right, int op) {
  if (!WqIsArray(left)) return 0;
  const int32_t sheets = WqArraySize(left);
  MoxData out = WqMakeArray(sheets);
  for (int32_t s = 0; s < sheets; ++s) {
    const MoxData ls = WqArrayElement(left, s), rs = WqArrayElement(right, s);
    const int32_t rows = WqArraySize(ls);
    MoxData sheet = WqMakeArray(rows);
    for (int32_t r = 0; r < rows; ++r) {
      const MoxData lr = WqArrayElement(ls, r), rr = WqArrayElement(rs, r);
      const int32_t columns = WqArraySize(lr);
      MoxData row = WqMakeArray(columns);
      for (int32_t c = 0; c < columns; ++c) {
        SSArrayOperand a{}, b{};
        double decided = 0.0;
        // The left element is classified first and settles the result alone if it fails: an
        // out-of-range number on the left beside a missing element gives the error value, not
        // not-available.
        if (!classify(WqArrayElement(lr, c), &a, &decided) ||
            !classify(WqArrayElement(rr, c), &b, &decided))
          putNumber(row, c, decided);
        else
          ssPerformOperation(ctx, &a, &b, op, row, c);
      }
      sheet = WqWriteArray(sheet, r, row);
    }
    out = WqWriteArray(out, s, sheet);
  }
  return out;
}

MoxData ssPerformArrayArithmetic(SSContext* ctx, const SSCalcItem* left, const SSCalcItem* right,
                                 int op) {
  bool list = false;
  MoxData ops[2] = {operandArray(ctx, left, &list), operandArray(ctx, right, &list)};
  int32_t dims[2][3] = {};
  for (int i = 0; i < 2; ++i)
    getArrayDimensions(ctx, ops[i], &dims[i][0], &dims[i][1], &dims[i][2]);
  int32_t target[3];
  // A plain list of three has dimensions 0, 0, 3 and a single value 1, 1, 1, so the target is 1,
  // 1, 3 and both get expanded.
  for (int d = 0; d < 3; ++d) target[d] = dims[0][d] > dims[1][d] ? dims[0][d] : dims[1][d];
  if (target[0] < 1) target[0] = 1;
  for (int i = 0; i < 2; ++i) {
    if (std::memcmp(dims[i], target, sizeof target) == 0) continue;
    const MoxData expanded = ssExpandArray(ctx, ops[i], target[0], target[1], target[2]);
    WqFreeData(ops[i]);
    ops[i] = expanded;
  }
  // An operand that could not be copied or expanded makes the whole result 0.
  MoxData result = ops[0] && ops[1] ? getResultArray(ctx, ops[0], ops[1], op) : 0;
  WqFreeData(ops[0]);
  WqFreeData(ops[1]);
  if (list && WqArraySize(result) == 1 && WqArraySize(WqArrayElement(result, 0)) == 1) {
    const MoxData row = WqArrayElement(WqArrayElement(result, 0), 0);
    // The row is part of the result, so it is copied out before the result is freed. A single
    // column yields the bare element, more columns a plain list.
    const MoxData flat =
        WqArraySize(row) == 1 ? WqCopyData(WqArrayElement(row, 0)) : WqCopyData(row);
    WqFreeData(result);
    result = flat;
  }
  return result;
}

}  // namespace gridwork
