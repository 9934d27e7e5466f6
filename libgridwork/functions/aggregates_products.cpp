// PRODUCT, SUMPRODUCT and FACT, and the flattening of macro arrays that
// SUMPRODUCT walks. SUMPRODUCT takes whole ranges and arrays of one shape
// and sums the products of their elements at each position.
#include <algorithm>
#include <cmath>
#include <vector>

#include "formula/arrays/array_values.h"
#include "formula/eval/arg_fetch.h"
#include "formula/eval/calc_stack.h"
#include "formula/eval/call_frame.h"
#include "formula/eval/host_values.h"
#include "formula/eval/value_access.h"
#include "functions/aggregates.h"
#include "model/ss_context.h"

namespace gridwork {

namespace {

// Multiplies the numbers of an argument frame, sums products taken position by position over
// several operands, and computes factorials. The sum of products runs in two phases: it first
// collects every argument whole as an Operand and compares shapes, then flattens the arrays and
// walks all positions. The flattening and the walk must keep the same plane, row, column order,
// because one running index picks the array elements while the three loop counters address the
// cells of ranges. Failures return 0 with the reason in status.
constexpr int kSumProductArgs = 31;
constexpr double kFactLimit = 170.0;

// isArray decides which fields count: range for a range operand, array and elements for an array.
// The elements stay empty until all shapes have been compared, and they belong to the array, so
// nothing here frees them.
struct Operand {
  bool isArray;
  SSRange range;
  MoxData array;
  std::vector<MoxData> elements;
};

struct Shape {
  int32_t planes, rows, columns;
  bool operator==(const Shape&) const = default;
};

// Fails only for an array operand whose dimensions cannot be read. A plain row of four values
// counts as 1 x 1 x 4 and so matches a range one row high and four columns wide.
bool shapeOf(SSContext* ctx, const Operand& op, Shape* s) {
  if (!op.isArray) {
    getRngDimensions(ctx, &op.range, &s->planes, &s->rows, &s->columns);
    return true;
  }
  if (!getArrayDimensions(ctx, op.array, &s->planes, &s->rows, &s->columns)) return false;
  // Missing levels count as one, as in the flattened elements.
  s->planes = std::max(s->planes, 1);
  s->rows = std::max(s->rows, 1);
  return true;
}

}  // namespace

// Both ends of a range are inclusive, hence the + 1: rows 3 to 5 give 5 - 3 + 1 = 3.
void getRngDimensions(SSContext*, const SSRange* range, int32_t* planes, int32_t* rows,
                      int32_t* columns) {
  *planes = range->lastSheet - range->firstSheet + 1;
  *rows = range->lastRow - range->firstRow + 1;
  *columns = range->lastColumn - range->firstColumn + 1;
}

bool ssDecomposeMoxData(SSContext* ctx, MoxData array, std::vector<MoxData>* elements) {
  int32_t planes = 0, rows = 0, columns = 0;
  if (!getArrayDimensions(ctx, array, &planes, &rows, &columns)) return false;
  const int32_t p = std::max(planes, 1), r = std::max(rows, 1), c = std::max(columns, 1);
  // The cast comes first so that the whole multiplication is done in size_t and not in int32_t.
  elements->assign(static_cast<size_t>(p) * r * c, 0);
  size_t k = 0;
  for (int32_t i = 0; i < p; ++i)
    for (int32_t j = 0; j < r; ++j)
      for (int32_t m = 0; m < c; ++m)
        (*elements)[k++] = getDataFromArray(ctx, array, planes ? i : -1, rows ? j : -1, m);
  // A level the array lacks is passed as index -1, not 0, so a one-level array is read by column
  // alone.
  return true;
}

GW_BUILTIN_HANDLER(bltProduct) {
  SSArgDesc& d = ssArgDesc(ctx);
  if (d.nextArg > ssCalcTop(ctx)) return *status = kBltMissingArg, 0.0;
  d.fetchMode = kFetchSkipEmptyAndText;
  d.expand = 1;
  d.expandArrays = 1;
  double product = 1.0, x;
  bool seen = false;
  for (;;) {
    const int16_t t = getArg(ctx, &x);
    if (t == kArgNone) break;
    if (t < kArgNumber || t == kArgMathErr) return *status = kBltError, 0.0;
    // seen separates a true product from an argument list without numbers, which gives 0 and not
    // the starting 1.
    if (t == kArgNumber) product *= x, seen = true;
  }
  return seen ? product : 0.0;
}

GW_BUILTIN_HANDLER(bltSumProduct) {
  SSArgDesc& d = ssArgDesc(ctx);
  d.expand = 0;
  d.expandArrays = 0;
  d.firstOfArray = 0;
  std::vector<Operand> ops;
  double x;
  for (;;) {
    const int16_t t = getArg(ctx, &x);
    if (t == kArgNone) break;
    // Tested before the operand is stored, so 31 operands pass and a 32nd fails.
    if (static_cast<int>(ops.size()) >= kSumProductArgs) return *status = kBltError, 0.0;
    if (t == kArgRange) {
      ops.push_back(Operand{false, d.range, 0, {}});
      d.rangeWalk = 0;  // on to the next argument, not into the range
    } else if (t == kArgArray) {
      ops.push_back(Operand{true, SSRange{}, ssUnpackHandle(x), {}});
    } else {
      return *status = kBltError, 0.0;
    }
  }
  if (ops.empty()) return *status = kBltError, 0.0;
  Shape shape{};
  if (!shapeOf(ctx, ops[0], &shape)) return *status = kBltError, 0.0;
  for (size_t i = 1; i < ops.size(); ++i) {
    Shape s{};
    if (!shapeOf(ctx, ops[i], &s) || !(s == shape)) return *status = kBltError, 0.0;
  }
  for (Operand& op : ops)
    if (op.isArray) ssDecomposeMoxData(ctx, op.array, &op.elements);

  const int32_t asking = ctx->calcStack.current.cellId;
  double sum = 0.0;
  size_t k = 0;
  for (int32_t p = 0; p < shape.planes; ++p) {
    for (int32_t r = 0; r < shape.rows; ++r) {
      for (int32_t c = 0; c < shape.columns; ++c, ++k) {
        // For operands {1, 2} and {3, 4} the two positions give 3 and 8, and the sum is 11. An
        // element that is not a number makes its position count 0, but the remaining operands are
        // still read, so an error in a later range cell still ends the function.
        double product = 1.0;
        for (const Operand& op : ops) {
          if (op.isArray) {
            const MoxData e = k < op.elements.size() ? op.elements[k] : 0;
            product = WqIsNumber(e) ? product * WqFloatFromDataPtr(e) : 0.0;
            continue;
          }
          SSCellValue cv;
          ssGetCellValue(ctx, asking, static_cast<int16_t>(op.range.firstColumn + c),
                         op.range.firstRow + r, static_cast<int16_t>(op.range.firstSheet + p), &cv,
                         1);
          if (cv.flags & kValueError) return *status = static_cast<int16_t>(cv.status), 0.0;
          product = (cv.flags & kValueNumber) ? product * cv.value : 0.0;
        }
        sum += product;
      }
    }
  }
  return sum;
}

GW_BUILTIN_HANDLER(bltFact) {
  double n;
  if (getArg(ctx, &n) != kArgNumber || n < 0.0) return *status = kBltError, 0.0;
  // The limit itself is refused: 169.5 is floored and computed as 169, while 170 is a math error.
  // Arguments below 2 skip the loop and give 1.
  if (n >= kFactLimit) return *status = kBltMathErr, 0.0;
  double product = 1.0;
  for (double k = std::floor(n); k > 1.0; k -= 1.0) product *= k;
  return product;
}

}  // namespace gridwork
