// The data group's record: the group's series as value and missing
// vectors in the engine's heap, then one point per position filled by the
// first rule of the plot/kind table that matches the group's plot type T
// and the chart's kind K.
#include <algorithm>
#include <cstring>
#include <vector>

#include "objects/chart_writers.h"
#include "runtime/chart_group_records.h"
#include "siblings/sibling_stubs.h"

namespace gridwork {
namespace {

using chartrec::ChartPoint;

// One series read as the engine takes it; null vectors when the series
// has none.
struct SeriesVectors {
  double* values = nullptr;
  double* missing = nullptr;
};

// The series of a group, their vectors in the engine's heap, freed with
// it on every road.
class GroupVectors {
 public:
  GroupVectors(void* doc, MoxData values) : doc_(doc) {
    const int32_t n = WqIsArray(values) ? WqArraySize(values) : 0;
    for (int32_t s = 0; s < n; ++s) {
      const MoxData e = WqArrayElement(values, s);
      if (WqIsArray(e)) points_ = std::max(points_, WqArraySize(e));
    }
    series_.resize(static_cast<size_t>(n));
    for (int32_t s = 0; s < n; ++s) read(WqArrayElement(values, s), &series_[s]);
  }
  ~GroupVectors() {
    for (SeriesVectors& v : series_) {
      if (v.values != nullptr) GEEXPORT_gfree(doc_, v.values);
      if (v.missing != nullptr) GEEXPORT_gfree(doc_, v.missing);
    }
  }
  GroupVectors(const GroupVectors&) = delete;
  GroupVectors& operator=(const GroupVectors&) = delete;

  int32_t points() const { return points_; }
  int32_t count() const { return static_cast<int32_t>(series_.size()); }
  bool has(int32_t k) const { return k < count() && series_[k].values != nullptr; }
  double at(int32_t k, int32_t j) const { return has(k) ? series_[k].values[j] : 0.0; }
  bool missing(int32_t k, int32_t j) const { return !has(k) || series_[k].missing[j] != 0.0; }

 private:
  void read(MoxData e, SeriesVectors* v) {
    const int32_t length = WqIsArray(e) ? WqArraySize(e) : 0;
    if (length <= 0 || points_ <= 0) return;
    const size_t bytes = sizeof(double) * static_cast<size_t>(points_);
    v->values = static_cast<double*>(GEEXPORT_gloc(doc_, bytes));
    v->missing = static_cast<double*>(GEEXPORT_gloc(doc_, bytes));
    if (v->values == nullptr || v->missing == nullptr) {
      if (v->values != nullptr) GEEXPORT_gfree(doc_, v->values);
      if (v->missing != nullptr) GEEXPORT_gfree(doc_, v->missing);
      *v = {};
      return;
    }
    for (int32_t j = 0; j < points_; ++j) {
      const MoxData x = j < length ? WqArrayElement(e, j) : 0;
      const bool number = x != 0 && WqIsFloatable(x);
      v->values[j] = number ? WqFloatFromDataPtr(x) : 0.0;
      v->missing[j] = number ? 0.0 : 1.0;
    }
  }

  void* doc_;
  int32_t points_ = 0;
  std::vector<SeriesVectors> series_;
};

void giveX(ChartPoint& p, double x) {
  p.flags |= chartrec::kPointXGiven;
  p.xKind = 1;
  p.x = x;
}
void giveY(ChartPoint& p, int32_t kind) {
  p.flags |= chartrec::kPointYGiven;
  p.yKind = kind;
}
void giveMissing(ChartPoint& p, bool missing) {
  p.flags |= chartrec::kPointMissingGiven;
  p.missing = missing ? chartrec::kMissing : 0;
}

// Centre and offsets of the values of series first..first+n-1, the centre
// between the first two.
void centred(ChartPoint& p, const GroupVectors& g, int32_t j, int32_t first, int n) {
  const double c = mid_val(g.at(first, j), g.at(first + 1, j));
  giveY(p, 5);
  p.y[0] = c;
  for (int i = 0; i < n; ++i) p.y[1 + i] = g.at(first + i, j) - c;
}

bool isOneOf(int32_t t, std::initializer_list<int32_t> set) {
  return std::find(set.begin(), set.end(), t) != set.end();
}

// The plot/kind table.
void fillPoint(ChartPoint& p, int32_t t, int32_t k, const GroupVectors& g, int32_t j) {
  if (isOneOf(t, {13, 14, 17})) {  // high-low
    if (k == 1) return centred(p, g, j, 0, 2);
    giveX(p, g.at(0, j));
    return centred(p, g, j, 1, 2);
  }
  if (isOneOf(t, {6, 9, 16})) {  // high-low-close-open
    if (k == 1) return centred(p, g, j, 0, 4);
    giveX(p, g.at(0, j));
    return centred(p, g, j, 1, 4);
  }
  if (t == 5) {  // bubble
    giveY(p, 2);
    if (k == 1) {
      p.y[0] = g.at(0, j);
      p.y[1] = g.at(1, j);
      return giveMissing(p, g.missing(1, j));
    }
    giveX(p, g.at(0, j));
    p.y[0] = g.at(1, j);
    p.y[1] = g.at(2, j);
    return;
  }
  if (k == 3 || k == 10) {
    if (g.count() == 2) {
      giveX(p, g.has(0) ? g.at(0, j) : 1.0);
      p.y[0] = g.at(1, j);
    } else {
      giveX(p, 1.0);
      p.y[0] = g.at(0, j);
    }
    return giveY(p, 1);
  }
  if (k == 0) {
    giveY(p, 1);
    p.y[0] = g.at(0, j);
    if (g.count() == 2) p.y[1] = g.at(1, j);
    return;
  }
  if (k == 2) {
    giveX(p, g.at(0, j));
    giveY(p, 1);
    p.y[0] = g.at(1, j);
    return giveMissing(p, g.missing(1, j));
  }
  giveY(p, 1);
  p.y[0] = g.at(0, j);
  giveMissing(p, g.missing(0, j));
}

}  // namespace

void* ssbgChartWriteDataGroup(void* doc, void* chart, const char* group, MoxData values) {
  auto* r = static_cast<chartrec::GroupRecord*>(GEEXPORT_gloc(doc, sizeof(chartrec::GroupRecord)));
  if (r == nullptr) return nullptr;
  std::memset(r, 0, sizeof *r);
  const GroupVectors g(doc, values);
  int32_t index = -1;
  const auto* c = static_cast<const chartrec::EngineChartRecord*>(chart);
  if (GEEXPORT_getGroupIndex(doc, chart, group, &index) != 0 || index < 0 || c == nullptr ||
      c->groups == nullptr || index >= c->groupCount) {
    // Nothing is handed over: the record goes back (the vectors go with g).
    GEEXPORT_gfree(doc, r);
    return nullptr;
  }
  const int32_t t = chartrec::PlotType(c->groups[index]);
  const int32_t k = chartrec::ChartKind(*c);
  const int32_t m = g.points();
  if (m > 0) {
    r->points =
        static_cast<ChartPoint*>(GEEXPORT_gloc(doc, sizeof(ChartPoint) * static_cast<size_t>(m)));
    if (r->points == nullptr) {
      GEEXPORT_gfree(doc, r);
      return nullptr;
    }
    std::memset(r->points, 0, sizeof(ChartPoint) * static_cast<size_t>(m));
  }
  r->pointCount = m;
  for (int32_t j = 0; j < m; ++j) fillPoint(r->points[j], t, k, g, j);
  return r;
}

}  // namespace gridwork
