// The series fill: a running value written down each column of the range,
// column after column, sheet after sheet, never reset, until the stop value
// is passed. The step's sign decides which side of the start the stop may
// lie on; a value that would leave the special-value magnitude ends its
// column with a message.
#include <cmath>

#include "formula/whatif/what_if.h"
#include "host/texts.h"
#include "model/attr_pool.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/messages/macro_errors.h"
#include "model/messages/message_numbers.h"
#include "model/messages/messages.h"
#include "model/range_arith.h"

namespace gridwork {

namespace {

constexpr double kValueCeiling = 1.000000001e306;
constexpr int64_t kMaxCells = 32767;

}  // namespace

void FillRange(SSContext* ctx, const SSRange* range, int noStop, double start, double step,
               double stop, int style, int precision) {
  if (noStop == 0 && ((step >= 0.0 && stop < start) || (step <= 0.0 && stop > start))) {
    bellmsg(ctx, kMsgStepDirection);
    return;
  }
  if (RngSize(ctx, range) > kMaxCells) return;
  const auto passed = [&](double v) {
    return noStop == 0 && (step > 0.0 ? dbl_grtr(v, stop) : dbl_less(v, stop)) != 0;
  };
  double value = start;
  bool over = false;
  for (int sheet = range->firstSheet; sheet <= range->lastSheet && !over; ++sheet) {
    for (int column = range->firstColumn; column <= range->lastColumn && !over; ++column) {
      for (int32_t row = range->firstRow; row <= range->lastRow; ++row) {
        if (passed(value)) {
          over = true;
          break;
        }
        const SSCoord at{row, static_cast<int16_t>(column), static_cast<int16_t>(sheet)};
        const uint32_t id =
            PutCell(ctx, kPutCheckLimit, &at, Kind(SSCellKind::kConstant), value, 0, 0, 0);
        if (id == 0) break;
        if (style != 0)
          ssSetCellStyle(
              ctx, CellPtr(ctx, id),
              static_cast<uint32_t>(style & 0xFF) | (static_cast<uint32_t>(precision & 0xFF) << 8));
        if (kValueCeiling - std::fabs(value) < std::fabs(step)) {
          SSBellMsg(ctx, kMsgSeriesTooBig, nullptr, nullptr);
          break;
        }
        value += step;
      }
    }
  }
  if (noStop == 0 && ((step > 0.0 && value < stop) || (step < 0.0 && value > stop)))
    bellmsg(ctx, kMsgStopNotReached);
}

}  // namespace gridwork
