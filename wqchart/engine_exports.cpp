// The functions the sheet binds by name (its sibling import table): the
// graphics document of a task, its charts and groups with their engine
// records, a group's record taken in, the pie-chart questions and the icon
// of an embedded document. The document handle the sheet gets is the
// graphics state of the task's document, the heap's own argument.
#include <cstring>
#include <string>

#include "chart_engine.h"
#include "chart_exports.h"
#include "graphic_docs.h"
#include "host/macro_values.h"
#include "host/tasks.h"

#define WQCHART_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

wqchart::GraphicDoc* docOf(void* doc) { return wqchart::FindGraphicByState(doc); }

}  // namespace

// Task data of a selected chart holds nothing of the engine's: nothing to
// free.
WQCHART_EXPORT int WqFreeGFXbyPID(TaskId) { return 0; }

WQCHART_EXPORT void* WqGetGFXfromUID(int32_t uid) {
  wqchart::GraphicDoc* g = wqchart::FindGraphic(uid);
  return g != nullptr ? g->doc->ge : nullptr;
}

WQCHART_EXPORT TaskId WqGetPIDfromGFX(int32_t uid) {
  return wqchart::FindGraphic(uid) != nullptr ? DezoPidFromUID(uid) : 0;
}

WQCHART_EXPORT int WqRenderIconObject(void* target, MoxData, void* record, int32_t kind,
                                      TaskId task) {
  return wqchart::RenderIcon(target, record, kind, task);
}

WQCHART_EXPORT int GEIsPieChart(int32_t uid, const char* chart) {
  wqchart::GraphicDoc* g = wqchart::FindGraphic(uid);
  const slideconv::GEchart* c = g != nullptr && chart != nullptr ? FindChart(*g, chart) : nullptr;
  return c != nullptr && wqchart::DefaultPlot(*g, *c) == wqchart::kPlotPie ? 1 : 0;
}

WQCHART_EXPORT int GEDeletePieGroup(int32_t uid, const char* chart, const char* group) {
  if (GEIsPieChart(uid, chart) != 1 || group == nullptr) return 1;
  wqchart::GraphicDoc* g = wqchart::FindGraphic(uid);
  slideconv::GEchart* c = FindChart(*g, chart);
  if (!DestroyGroup(*g, c, group)) return 1;
  LayoutChart(*g, c);
  return 0;
}

WQCHART_EXPORT int extractChartIndexFromMOX(void* doc, MoxData name, void** chart, void**) {
  wqchart::GraphicDoc* g = docOf(doc);
  if (g == nullptr || name == 0 || !WqIsString(name) || chart == nullptr) return 1;
  const slideconv::GEchart* c = FindChart(*g, WqStrPtrFromDataPtr(name));
  if (c == nullptr) return 1;
  chartrec::EngineChartRecord* r = wqchart::EngineRecord(*g, *c);
  if (r == nullptr) return 1;
  *chart = r;
  return 0;
}

WQCHART_EXPORT int getGroupIndex(void*, void* chart, const char* group, int32_t* index) {
  const auto* r = static_cast<const chartrec::EngineChartRecord*>(chart);
  if (r == nullptr || group == nullptr || index == nullptr) return 1;
  for (int32_t i = 0; r->groups != nullptr && i < r->groupCount; ++i)
    if (std::strcmp(r->groups[i].name, group) == 0) {
      *index = i;
      return 0;
    }
  return 1;
}

// gloc, regloc and gfree are the graphics model's own heap, exported as
// they are: the document handle is the document's GEstate.

WQCHART_EXPORT int ssbgChartUpdateGroup(int32_t uid, const char* chart, const char* group,
                                        int32_t type, void* record) {
  wqchart::GraphicDoc* g = wqchart::FindGraphic(uid);
  if (g == nullptr) return wqchart::kNoSuchChart;
  return wqchart::UpdateGroup(*g, chart, group, type, record);
}
