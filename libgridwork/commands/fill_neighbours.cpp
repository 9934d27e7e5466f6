// Least bodies (weak, the real service wins once it lands) of the services
// the fill command calls: the series fill of formula/, the time reader of
// the number formats, range protection and sheet locks. The series fill is
// whole, since the command is nothing without it.
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

#include <strings.h>

#include "commands/mox_errors.h"
#include "commands/mox_neighbours.h"
#include "display/messages.h"
#include "host/texts.h"
#include "model/attr_pool.h"
#include "model/cell_store.h"
#include "model/sheet_utils.h"

namespace gridwork {
namespace {

constexpr int32_t kMsgStepDirection = 27681;
constexpr int32_t kMsgStopNotReached = 27682;
constexpr int32_t kMsgSeriesTooBig = 27707;
constexpr double kValueCeiling = 1.000000001e306;

}  // namespace

__attribute__((weak)) int ssCheckRngForSheetLock(SSContext* ctx, const SSRange* range) {
  return ssCheckSheetLocked(ctx, range->firstSheet) || ssCheckSheetLocked(ctx, range->lastSheet)
             ? 1
             : 0;
}

__attribute__((weak)) void ssMoxThrowSheetLockError(SSContext* ctx, int /*sheet*/) {
  SSMoxAbort(ctx, kMsgMacroFailed, nullptr, XLT("Sheet is locked"));
}

// h:mm, h:mm:ss, each with an optional AM or PM.
__attribute__((weak)) int GetValidTime(SSContext* /*ctx*/, const char* text, double* value,
                                       int16_t* format) {
  *value = 0.0;
  *format = 0;
  int h = 0, m = 0, s = 0, used = 0;
  if (std::sscanf(text, " %d:%d%n", &h, &m, &used) != 2) return 0;
  int more = 0;
  if (std::sscanf(text + used, ":%d%n", &s, &more) == 1) used += more;
  while (text[used] == ' ') ++used;
  if (strncasecmp(text + used, "PM", 2) == 0 || strncasecmp(text + used, "AM", 2) == 0) {
    if (h < 1 || h > 12) return 0;
    h = h % 12 + (std::toupper(static_cast<unsigned char>(text[used])) == 'P' ? 12 : 0);
    used += 2;
  }
  while (text[used] == ' ') ++used;
  if (text[used] != '\0' || h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 59) return 0;
  *value = (h * 3600.0 + m * 60.0 + s) / 86400.0;
  *format = 1;
  return 1;
}

__attribute__((weak)) int GetRangeProtection(SSContext* ctx, const SSRange* range, int32_t message) {
  const int protection = ssRangeProtected(ctx, range) ? 1 : 0;
  if (protection != 0 && message != 0) bellmsg(ctx, static_cast<unsigned>(message));
  return protection;
}

__attribute__((weak)) int WarnOverPut(SSContext* /*ctx*/) { return 0; }

__attribute__((weak)) void FillRange(SSContext* ctx, const SSRange* range, int noStop,
                                     double start, double step, double stop, int style,
                                     int precision) {
  if (noStop == 0 && ((step >= 0.0 && stop < start) || (step <= 0.0 && stop > start))) {
    bellmsg(ctx, kMsgStepDirection);
    return;
  }
  if (RngSize(ctx, range) > 32767) return;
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
        const uint32_t id = PutCell(ctx, kPutCheckLimit, &at, 200, value, 0, 0, 0);
        if (id == 0) break;
        if (style != 0)
          ssSetCellStyle(ctx, CellPtr(ctx, id),
                         static_cast<uint32_t>(style & 0xFF) |
                             (static_cast<uint32_t>(precision & 0xFF) << 8));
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
