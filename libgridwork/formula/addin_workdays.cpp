// Working days: NETWORKDAYS and WORKDAY. A serial d is a weekend day when
// d mod 7 is 0 (Saturday) or 1 (Sunday); a holiday on a working day takes
// that day out. Both count in whole weeks and step over the holidays in
// date order, which gives what walking the days one by one gives without a
// walk as long as the span: a span of the calendar's length or a count of
// millions of days answers at once.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "formula/addin_dates.h"
#include "model/special_values.h"

namespace gridwork {

namespace {

int64_t floorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  if (a % b != 0 && (a < 0) != (b < 0)) --q;
  return q;
}

bool isWorkday(int64_t d) { return d - 7 * floorDiv(d, 7) >= 2; }

// Working days among 0..x; W(b) - W(a - 1) counts those among a..b.
int64_t W(int64_t x) {
  const int64_t full = floorDiv(x + 1, 7);
  const int64_t rest = x + 1 - 7 * full;
  return 5 * full + std::max<int64_t>(0, rest - 2);
}

// The working day at which W reaches t.
int64_t workdayNumbered(int64_t t) {
  const int64_t full = floorDiv(t - 1, 5);
  return 7 * full + (t - 1 - 5 * full) + 2;
}

// The distinct holidays on working days, sorted. Whole only: a holiday
// that is not a whole day matches no day of WORKDAY's walk.
std::vector<int64_t> holidayList(const double* holidays, bool wholeOnly) {
  std::vector<int64_t> days;
  const double n = holidays != nullptr ? std::trunc(holidays[0]) : 0.0;
  for (int64_t i = 1; n >= 1 && i <= static_cast<int64_t>(std::min(n, 1e9)); ++i) {
    const double h = holidays[i];
    if (!std::isfinite(h) || std::fabs(h) > 1e15 || (wholeOnly && h != std::trunc(h))) continue;
    const auto d = static_cast<int64_t>(std::trunc(h));
    if (isWorkday(d)) days.push_back(d);
  }
  std::sort(days.begin(), days.end());
  days.erase(std::unique(days.begin(), days.end()), days.end());
  return days;
}

int64_t holidaysIn(const std::vector<int64_t>& days, int64_t lo, int64_t hi) {
  if (hi < lo) return 0;
  return std::upper_bound(days.begin(), days.end(), hi) -
         std::lower_bound(days.begin(), days.end(), lo);
}

}  // namespace

}  // namespace gridwork

using namespace gridwork;

double ssNETWORKDAYS(double start, double end, const double* holidays) {
  const std::vector<int64_t> days = holidayList(holidays, false);
  if (!ssWholeDate(&start) || !ssWholeDate(&end)) return sSPLERROR;
  auto lo = static_cast<int64_t>(start), hi = static_cast<int64_t>(end);
  int64_t step = 1;
  if (lo > hi) {
    std::swap(lo, hi);
    step = -1;
  }
  return static_cast<double>(step * (W(hi) - W(lo - 1) - holidaysIn(days, lo, hi)));
}

double ssWORKDAY(double start, double days, const double* holidays) {
  const std::vector<int64_t> off = holidayList(holidays, true);
  if (!ssWholeDate(&start) || !std::isfinite(days) || std::fabs(days) >= 2147483648.0)
    return sSPLERROR;
  auto t = static_cast<int64_t>(start);
  const auto k = static_cast<int64_t>(days);
  // Each pass lands on the day that many working days on; the holidays it
  // passed over are made up by the next pass.
  for (int64_t need = k > 0 ? k : -k; need != 0;) {
    const int64_t next =
        k > 0 ? workdayNumbered(W(t) + need) : workdayNumbered(W(t - 1) - need + 1);
    need = k > 0 ? holidaysIn(off, t + 1, next) : holidaysIn(off, next, t - 1);
    t = next;
  }
  return static_cast<double>(t);
}
