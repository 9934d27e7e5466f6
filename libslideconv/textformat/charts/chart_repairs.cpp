// Keeping charts and their pictures consistent around the CHART sections: the text boxes of a
// chart's picture get a frame path and margins from their line spacing before the chart is
// written; a picture read with a chart reference records its chart and that chart's size, and is
// then kept linked or detached by the file's version (older charts are repaired on the way); and
// after the read the per-axis bar counts and stack values are derived from the data groups. A
// picture whose chart number names no chart is reported and kept as a plain group.
#include <cstdio>
#include <cstdlib>

#include "graphics/cvt_file_rec.h"
#include "graphics/filter_runtime.h"
#include "graphics/ge_state.h"
#include "graphics/model_alloc.h"
#include "textformat/charts/chart_io.h"
#include "textformat/lexer.h"
#include "textformat/section_hooks.h"
#include "textformat/text_reader.h"

namespace slideconv {

using namespace grtext;
using namespace chartbits;

namespace {

GEchart* namedChart(GEstate* ge, std::int32_t number) {
  return number >= 1 && number <= ge->chart_count ? &ge->charts[number - 1] : nullptr;
}

std::int32_t distance(std::int32_t a, std::int32_t b) {
  return clampSum(std::llabs(std::int64_t{b} - a));
}

void repairAxes(GEstate* ge, GEchartaxis* axes, int count) {
  for (int i = 0; axes && i < count; ++i)
    for (GEattrs* a : {&axes[i].axAttrs, &axes[i].axLabAttrs, &axes[i].axTikLabAttrs})
      cvtRepairAttr(ge, a);
}

// The repairs of charts from files before revision 400 (and 320).
void repairOldChart(GEstate* ge, CvtFileRec* rec, GEchart* c) {
  for (GEattrs* a : {&c->defAttrs, &c->titleAttrs, &c->subtitleAttrs, &c->footAttrs,
                     &c->majHrzAttrs, &c->minHrzAttrs, &c->majVrtAttrs, &c->minVrtAttrs,
                     &c->legend.legBoxAttrs, &c->legend.legLabAttrs, &c->legend.legTitAttrs})
    cvtRepairAttr(ge, a);
  repairAxes(ge, c->xAxes, c->xAxisCount);
  repairAxes(ge, c->yAxes, c->yAxisCount);
  repairAxes(ge, c->zAxes, c->zAxisCount);
  for (int i = 0; c->dataGroups && i < c->dataGroupCount; ++i) {
    cvtRepairAttr(ge, &c->dataGroups[i].groupLabAttrs);
    cvtRepairAttr(ge, &c->dataGroups[i].groupAttrs);
  }
  if (headerVersion(rec) >= 320) return;
  constexpr std::int32_t kThreeD[5] = {0, -10, -45, 50, 0};
  for (int i = 0; i < 5; ++i) c->threeDA[i] = c->threeDB[i] = kThreeD[i];
  for (int i = 0; c->xAxes && i < c->xAxisCount; ++i) {
    GEchartaxis& a = c->xAxes[i];
    if (a.labelCount > 0 && kAxisFmt8.get(a.axisFlags) == 0) kAxisFmt8.set(a.axisFlags, 1);
    kTickAlign3.set(a.axisFlags, 0);
    kTickAlign4.set(a.axisFlags, 0);
  }
  for (int i = 0; c->yAxes && i < c->yAxisCount; ++i) {
    GEchartaxis& a = c->yAxes[i];
    if (a.labelCount > 0 && kAxisFmt8.get(a.axisFlags) == 0) kAxisFmt8.set(a.axisFlags, 1);
  }
}

// Kept as a plain group, or disposed of under the old-form flag (answers 1 then).
int detach(GEstate* ge, CvtFileRec* rec, Thing* picture, GEchart* c) {
  if (c) {
    c->countX = c->countY = c->countZ = c->oldGroupCount = 0;
    kCountsType.set(c->chartFlags, 0);
    c->pictureGroup = nullptr;
  }
  if (c && (rec->flags & kCvtOldRevision)) {
    dropReadThing(ge, picture);
    return 1;
  }
  picture->flags &= ~kThingChartPart;
  picture->group_info = 0;
  return 0;
}

}  // namespace

void mlConvertChartTextXform(GEstate* ge, CvtFileRec*, GEchart* chart) {
  Thing* pic = chart->pictureGroup;
  if (!pic || pic->kind != ThingKind::GROUP) return;
  GEgroup* g = groupData(pic);
  for (int i = 0; g && i < g->count; ++i)
    if (g->members[i]) ConvertTextXform(ge, chart, g->members[i]);
}

int ConvertTextXform(GEstate* ge, GEchart* chart, Thing* t) {
  if (!t) return 0;
  if (t->kind == ThingKind::GROUP) {
    GEgroup* g = groupData(t);
    for (int i = 0; g && i < g->count; ++i) ConvertTextXform(ge, chart, g->members[i]);
    return 0;
  }
  auto* tb = t->kind == ThingKind::TEXTBOX ? static_cast<GEtextbox*>(t->data) : nullptr;
  if (!tb || t->path_count != 0 || tb->outline.point_count != 7 || !tb->outline.points ||
      t->attrs.shearAngle[1] != 0)
    return 0;
  GEpath* path = model::zeroedArray<GEpath>(ge, 1);
  GEpoint* pts = model::zeroedArray<GEpoint>(ge, 5);
  if (!path || !pts) {
    gfree(ge, path);
    gfree(ge, pts);
    return 0;
  }
  const std::int32_t line = t->attrs.lineSpace;
  std::int32_t* m = t->attrs.margins;
  m[0] = line / 2, m[1] = line / 2, m[2] = line, m[3] = line / 4;
  const GEpoint* p = tb->outline.points + 1;  // points 2 to 5
  const std::int32_t dx = tb->text_off_x, dy = tb->text_off_y;
  pts[0] = {clampSum(p[0].x, dx, -std::int64_t{m[0]}), clampSum(p[0].y, dy, -std::int64_t{m[2]})};
  pts[1] = {clampSum(p[1].x, -std::int64_t{dx}, std::int64_t{m[1]} + 30),
            clampSum(p[1].y, dy, -std::int64_t{m[2]})};
  pts[2] = {clampSum(p[2].x, -std::int64_t{dx}, std::int64_t{m[1]} + 30), clampSum(p[2].y, m[3])};
  pts[3] = {clampSum(p[3].x, dx, -std::int64_t{m[0]}), clampSum(p[3].y, m[3])};
  pts[4] = pts[0];
  path->points = pts;
  path->point_count = 5;
  t->paths = path;
  t->path_count = 1;
  return 0;
}

void* setChartData(GEstate* ge, CvtFileRec* rec, Thing* t, int, int chart) {
  const std::int32_t number = t ? t->group_info : chart;
  if (number == 0) return nullptr;
  const GEchart* c = namedChart(ge, number);
  if (!c) return nullptr;
  GrReadState& st = rdState(rec);
  st.chart_number = number;
  st.chart_width = distance(c->extent[0], c->extent[2]);
  st.chart_height = distance(c->extent[1], c->extent[3]);
  return rec;
}

int cvtRepairChart(GEstate* ge, CvtFileRec* rec, Thing* picture) {
  if (!picture || picture->group_info == 0) return 0;
  GEchart* c = namedChart(ge, picture->group_info);
  if (!c) {
    std::fprintf(stderr,
                 "Chart %d of %d not found; line %d: the picture is kept as a plain group\n",
                 picture->group_info, ge->chart_count, rec->line_counter);
    std::fflush(stderr);
    return detach(ge, rec, picture, nullptr);
  }
  if (!(rec->flags & kCvtStdLine)) return detach(ge, rec, picture, c);
  const std::int32_t version = headerVersion(rec);
  if (version < 400) {
    repairOldChart(ge, rec, c);
    kMiscFlag.set(c->chartFlags2, 1);
    return detach(ge, rec, picture, c);
  }
  if (version <= 420) kMiscFlag.set(c->chartFlags2, 1);
  // Linked both ways, so that writing the document again prepares the picture's texts again
  // (the text-box reader drops the frame paths that the preparation gave them).
  c->pictureGroup = picture;
  return 0;
}

void cvtRepairAttr(GEstate*, GEattrs* a) {
  const std::int32_t s = static_cast<std::int32_t>(std::int64_t{a->size} * 1000 / 720000);
  a->lineSpace = s;
  a->vSpaceLine = s;
  a->vSpaceFirst = 0;
  a->vSpaceLast = 0;
  a->margins[0] = s / 2;
  a->margins[1] = s / 2;
  a->margins[2] = s;
  a->margins[3] = s / 4;
}

void CalcNumBars(GEstate* ge, int, int chart) {
  if (chart < 0 || chart >= ge->chart_count) return;
  GEchart& c = ge->charts[chart];
  for (int i = 0; c.dataGroups && i < c.dataGroupCount; ++i) {
    const GEdatagroup& g = c.dataGroups[i];
    const int x = g.axisIndex[0];
    if (x < 0 || x >= c.xAxisCount || !c.xAxes) continue;
    GEchartaxis& axis = c.xAxes[x];
    switch (kDisplayType.get(g.groupFlags)) {
      case 2:
      case 3:
      case 4:
      case 11:
        ++axis.barCount;
        break;
      case 10:
      case 18: {
        bool seen = false;
        for (int k = 0; axis.stackValues && k < axis.stackCount; ++k)
          seen = seen || axis.stackValues[k] == g.dataTypeValue;
        if (seen) break;
        std::int32_t* grown =
            model::resizeArray(ge, axis.stackValues, std::int64_t{axis.stackCount} + 1);
        if (!grown) break;
        axis.stackValues = grown;
        axis.stackValues[axis.stackCount++] = g.dataTypeValue;
        break;
      }
      default:
        break;
    }
  }
}

}  // namespace slideconv
