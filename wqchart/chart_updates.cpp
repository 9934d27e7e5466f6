// ssbgChartUpdateGroup: one group record of the sheet (runtime/
// chart_group_records.h) taken into the chart and the chart laid out
// again. The record and its texts go back to the heap once read.
#include <cstring>
#include <string>

#include "chart_engine.h"
#include "chart_exports.h"
#include "graphics/filter_runtime.h"
#include "graphics/ge_state.h"
#include "graphics/model_alloc.h"
#include "textformat/charts/chart_io.h"

namespace wqchart {
namespace {

using slideconv::GEchart;
using slideconv::GEstate;
namespace cb = slideconv::chartbits;
namespace cr = chartrec;

// UpdateGroup finds the chart by name and switches on the record's type, which decides both how
// the untyped record pointer is cast and which part of the chart is replaced. The helpers store
// copies of the texts and points they take, so the record can be freed afterwards, again by its
// type. Layout comes last, because it has to see the chart as just changed.
constexpr int32_t kGroupNotFound = 23585;

// The old text goes before the new one is copied, so text must not point into the field itself. A
// null text leaves the field null, while an empty string is copied as it is.
void replace(GEstate* ge, char*& field, const char* text) {
  slideconv::model::release(ge, field);
  field = text != nullptr ? slideconv::model::copyText(ge, text) : nullptr;
}

// A legend labels record names the data group it labels (a data group
// and its legend labels share their name); a name the chart lacks labels
// nothing.
void takeLegend(GEstate* ge, GEchart* c, const char* group, const char* text) {
  const int32_t i = FindGroup(*c, group != nullptr ? group : "");
  if (i < 0) return;
  // An empty text counts as none: the group loses its label instead of keeping an empty one.
  replace(ge, c->dataGroups[i].groupLabel, text != nullptr && *text != '\0' ? text : nullptr);
}

// The category labels of the first X axis.
void takeLabels(GEstate* ge, GEchart* c, const cr::AxisLabelRecord& r) {
  if (c->xAxes == nullptr || c->xAxisCount == 0) return;
  slideconv::GEchartaxis& a = c->xAxes[0];
  // The strings go before the array that holds their pointers, while labelCount still has the old
  // count. Setting it to 0 next means that the early returns below leave an axis without labels.
  if (a.labels != nullptr)
    for (int32_t i = 0; i < a.labelCount; ++i) slideconv::gfree(ge, a.labels[i]);
  slideconv::model::release(ge, a.labels);
  a.labelCount = 0;
  if (!(r.flags & cr::kAxisLabelsGiven) || r.count <= 0 || r.labels == nullptr) return;
  a.labels = slideconv::model::resizeArray<char*>(ge, nullptr, r.count);
  if (a.labels == nullptr) return;
  for (int32_t i = 0; i < r.count; ++i)
    a.labels[i] = r.labels[i] != nullptr ? slideconv::model::copyText(ge, r.labels[i]) : nullptr;
  // Set only after the slots are filled, so that a failed allocation leaves the count at 0.
  a.labelCount = r.count;
}

// False means only that the chart has no such group. A record without points, or a failed
// allocation, empties the group and still gives true.
bool takePoints(GEstate* ge, GEchart* c, const char* group, const cr::GroupRecord& r) {
  const int32_t i = FindGroup(*c, group);
  if (i < 0) return false;
  slideconv::GEdatagroup& d = c->dataGroups[i];
  for (int32_t j = 0; d.points != nullptr && j < d.pointCount; ++j)
    slideconv::gfree(ge, d.points[j].pointText);
  slideconv::model::release(ge, d.points);
  d.pointCount = 0;
  if (r.pointCount <= 0 || r.points == nullptr) return true;
  d.points = slideconv::model::zeroedArray<slideconv::GEdatapoint>(ge, r.pointCount);
  if (d.points == nullptr) return true;
  for (int32_t j = 0; j < r.pointCount; ++j) {
    const cr::ChartPoint& from = r.points[j];
    slideconv::GEdatapoint& to = d.points[j];
    // The missing value counts only when its flag is given too; a stray kMissing without the flag
    // leaves an ordinary point.
    const bool lost = (from.flags & cr::kPointMissingGiven) && from.missing == cr::kMissing;
    cb::kNullCode.set(to.pointFlags, lost ? 1 : 0);
    to.xCount = (from.flags & cr::kPointXGiven) ? 1 : 0;
    to.x[0] = from.x;
    // Only 1, 2 and 5 can come out: a yKind of 3 gives 1. The five y values are copied whatever
    // the count.
    to.yCount = from.yKind == 5 ? 5 : from.yKind == 2 ? 2 : 1;
    for (int k = 0; k < 5; ++k) to.y[k] = from.y[k];
  }
  d.pointCount = r.pointCount;
  return true;
}

// The record's heap blocks: the record, its texts and point array.
void release(GEstate* ge, int32_t type, void* record) {
  // The type must match the record's real layout, since it picks the cast. For types without a
  // case only the record's own block is freed.
  switch (type) {
    case cr::kMainTitle:
    case cr::kSubTitle:
    case cr::kFooter: {
      auto* r = static_cast<cr::TitleRecord*>(record);
      for (char* t : {r->title, r->subtitle, r->footer})
        if (t != nullptr) slideconv::gfree(ge, t);
      break;
    }
    case cr::kAxisLabels: {
      auto* r = static_cast<cr::AxisLabelRecord*>(record);
      for (int32_t i = 0; r->labels != nullptr && i < r->count; ++i)
        if (r->labels[i] != nullptr) slideconv::gfree(ge, r->labels[i]);
      if (r->labels != nullptr) slideconv::gfree(ge, r->labels);
      break;
    }
    case cr::kDataGroup:
    case cr::kLegendLabels: {
      auto* r = static_cast<cr::GroupRecord*>(record);
      if (r->points != nullptr) slideconv::gfree(ge, r->points);
      break;
    }
    default:
      break;
  }
  slideconv::gfree(ge, record);
}

}  // namespace

// Uses up the record: it is freed here even when the chart or group is not found, so the caller
// must not touch it after the call.
int32_t UpdateGroup(GraphicDoc& g, const char* chart, const char* group, int32_t type,
                    void* record) {
  GEstate* ge = g.doc->ge;
  GEchart* c = FindChart(g, chart != nullptr ? chart : "");
  int32_t result = 0;
  if (c == nullptr) {
    result = kNoSuchChart;
  } else {
    switch (type) {
      case cr::kMainTitle:
        replace(ge, c->title, static_cast<cr::TitleRecord*>(record)->title);
        break;
      case cr::kSubTitle:
        replace(ge, c->subtitle, static_cast<cr::TitleRecord*>(record)->subtitle);
        break;
      case cr::kFooter:
        replace(ge, c->foot, static_cast<cr::TitleRecord*>(record)->footer);
        break;
      case cr::kLegendTitle: {
        const auto* r = static_cast<cr::LegendTitleRecord*>(record);
        replace(ge, c->legend.legendTitle, r->text[0] != '\0' ? r->text : nullptr);
        break;
      }
      case cr::kLegendLabels:
        takeLegend(ge, c, group, static_cast<cr::GroupRecord*>(record)->legend);
        break;
      case cr::kAxisTitle: {
        // The model's axes carry no title of their own (an axis's name is
        // its identity): the engine keeps it by the axis's name.
        const auto* r = static_cast<cr::AxisTitleRecord*>(record);
        // Indexing creates the chart's title map on first use, so the erase below works for a
        // chart that never had a title.
        auto& titles = g.axisTitles[c->name];
        if ((r->flags & cr::kAxisTitleGiven) && r->text[0] != '\0')
          titles[group != nullptr ? group : ""] = r->text;
        else
          titles.erase(group != nullptr ? group : "");
        break;
      }
      case cr::kAxisLabels:
        takeLabels(ge, c, *static_cast<cr::AxisLabelRecord*>(record));
        break;
      case cr::kDataGroup:
        if (!takePoints(ge, c, group != nullptr ? group : "",
                        *static_cast<cr::GroupRecord*>(record)))
          result = kGroupNotFound;
        break;
      default:
        break;
    }
  }
  if (record != nullptr) release(ge, type, record);
  // c is null when no chart was found, so the layout depends on the result set above. A type
  // without a case still gets here with 0.
  if (result == 0) LayoutChart(g, c);
  return result;
}

}  // namespace wqchart
