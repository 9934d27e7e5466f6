// The chart builtins the chart modules call (TASK is the graphics task's
// uid, CHART and GROUP names, extents in the document's units):
//   GFX_CHART_CREATE@(TASK, NAME [, TYPE [, X1, Y1, X2, Y2]])  the chart's name
//   GFX_CHART_CREATE_GROUP@(TASK, CHART [, GROUP [, TYPE]])  the group's name
//   GFX_CHART_DESTROY_GROUP@(TASK, CHART, GROUP)   1, 0 when there is none
//   GFX_CHART_SET_TYPE@(TASK, CHART, TYPE)         the old type word
//   GFX_CHART_SET_EXTENT@(TASK, CHART, X1, Y1, X2, Y2 | [X1, Y1, X2, Y2])
//                                                  the old extent
//   GR_CHART_GET_EXTENT@(TASK, CHART)              [X1, Y1, X2, Y2]
//   GFX_CHART_GET_CHARTS@(TASK)                    the chart names
//   GFX_CHART_RENAME@(TASK, OLD, NEW)              1
//   GFX_CHART_DRAW@(TASK, CHART)                   1, laid out again
//   GFX_SET_UNITS@(TASK, UNITS)                    the old units per inch
//   GR_DOTS_TO_UNITS@(TASK, DOTS)                  DOTS screen pixels in units
//   GFX_CHART_GET_TYPE_NAME@(TASK, CHART)          the type word (also GR_)
//   GFX_CHART_GET_GROUPS@(TASK, CHART)             the data groups' names
//   GFX_CHART_SET_TITLE@(TASK, CHART, WHICH, TEXT) "title", "subtitle", "footer",
//                                                  "legend title"; GR_CHART_DRAW@ is
//                                                  GFX_CHART_DRAW@
// TYPE is a type word ("bar", "line", "pie", "X-Y", ...) or a kind number;
// UNITS "mils", "dots", "in.", "cm", or units per inch. Failures raise 4135
// with a text and the name as argument. The engine's other builtins that
// the chart modules import answer 4135 naming themselves.
#include <cmath>
#include <string>

#include "chart_builtins.h"
#include "chart_engine.h"
#include "graphic_docs.h"
#include "graphics/ge_state.h"
#include "host/interpreter.h"
#include "host/macro_values.h"
#include "host/window_desc.h"
#include "host/x11.h"

namespace wqchart {
namespace {

using slideconv::GEchart;

[[noreturn]] void Fail(const char* text, const std::string& argument) {
  MoxStrAbort(kGraphicError, text, argument.c_str());
}

MoxData Arg(int32_t n, const MoxData* a, int32_t i) { return i < n ? a[i] : 0; }

std::string Text(int32_t n, const MoxData* a, int32_t i) {
  const MoxData v = Arg(n, a, i);
  return v != 0 && WqIsString(v) ? WqStrPtrFromDataPtr(v) : "";
}

GraphicDoc& Doc(int32_t n, const MoxData* a) {
  const MoxData v = Arg(n, a, 0);
  const int32_t uid = WqIsArray(v) ? WqIntFromArray(v, 0) : WqIntFromDataPtr(v);
  GraphicDoc* g = FindGraphic(uid);
  if (g == nullptr) Fail("No such graphics task", std::to_string(uid));
  return *g;
}

GEchart* Chart(GraphicDoc& g, const std::string& name) {
  GEchart* c = FindChart(g, name);
  if (c == nullptr) Fail("No such chart", name);
  return c;
}

// The kind and plot type of a TYPE argument.
void TypeOf(MoxData v, int32_t* kind, int32_t* plot) {
  *kind = kKindCategory;
  *plot = kPlotBar;
  if (v == 0) return;
  if (WqIsNumber(v)) {
    *kind = WqIntFromDataPtr(v) & 0xF;
    return;
  }
  const std::string word = WqIsString(v) ? WqStrPtrFromDataPtr(v) : "";
  if (!word.empty() && !TypeOfWord(word, kind, plot)) Fail("Unknown chart type", word);
}

double ScreenDpi() {
  TmDcharRec screen{};
  TmDchar(nullptr, nullptr, nullptr, nullptr, &screen, -1);
  return screen.xMils > 0 && screen.xPixels > 0 ? 1000.0 * screen.xPixels / screen.xMils : 75.0;
}

double ToMils(const GraphicDoc& g, double units) { return units * 1000.0 / g.unitsPerInch; }
double FromMils(const GraphicDoc& g, double mils) { return mils * g.unitsPerInch / 1000.0; }

MoxData ExtentValue(const GraphicDoc& g, const GEchart& c) {
  MoxData r = 0;
  for (int i = 0; i < 4; ++i) r = WqAddFloatToArray(r, i, FromMils(g, c.extent[i]));
  return r;
}

// Four numbers of an extent from argument `first` on (or an array there);
// false when they are not there.
bool ExtentArgs(int32_t n, const MoxData* a, int32_t first, double v[4]) {
  const MoxData list = Arg(n, a, first);
  for (int i = 0; i < 4; ++i) {
    const MoxData e = WqIsArray(list) ? WqArrayElement(list, i) : Arg(n, a, first + i);
    if (e == 0 || !WqIsFloatable(e)) return false;
    v[i] = WqFloatFromDataPtr(e);
  }
  return true;
}

void SetExtentOf(const GraphicDoc& g, GEchart* c, const double v[4]) {
  for (int i = 0; i < 4; ++i) c->extent[i] = static_cast<int32_t>(std::lround(ToMils(g, v[i])));
}

MoxData Create(int32_t n, const MoxData* a) {
  GraphicDoc& g = Doc(n, a);
  int32_t kind = 0, plot = 0;
  TypeOf(Arg(n, a, 2), &kind, &plot);
  const std::string name = AddChart(g, Text(n, a, 1), kind, plot);
  if (name.empty()) Fail("The chart could not be made", Text(n, a, 1));
  GEchart* c = FindChart(g, name);
  double v[4];
  if (n > 3 && ExtentArgs(n, a, 3, v)) SetExtentOf(g, c, v);
  LayoutChart(g, c);
  return WqMakeStrData(-1, name.c_str());
}

MoxData TypeName(int32_t n, const MoxData* a) {
  GraphicDoc& g = Doc(n, a);
  const GEchart* c = Chart(g, Text(n, a, 1));
  return WqMakeStrData(-1, WordOfType(ChartKindOf(*c), DefaultPlot(g, *c)).c_str());
}

MoxData Groups(int32_t n, const MoxData* a) {
  GraphicDoc& g = Doc(n, a);
  const GEchart* c = Chart(g, Text(n, a, 1));
  MoxData r = WqMakeArray(0);
  for (int32_t i = 0; i < c->dataGroupCount; ++i)
    r = WqAddStrToArray(r, i, c->dataGroups[i].groupName);
  return r;
}

// A typed title: WHICH "title", "subtitle", "footer" or "legend title".
MoxData SetTitle(int32_t n, const MoxData* a) {
  GraphicDoc& g = Doc(n, a);
  GEchart* c = Chart(g, Text(n, a, 1));
  const std::string which = Text(n, a, 2), text = Text(n, a, 3);
  char** field = which == "title"                                     ? &c->title
                 : which == "subtitle"                                ? &c->subtitle
                 : which == "footer"                                  ? &c->foot
                 : which == "legend title" || which == "legend_title" ? &c->legend.legendTitle
                                                                      : nullptr;
  if (field == nullptr) Fail("Unknown title", which);
  SetChartText(g, field, text);
  LayoutChart(g, c);
  return WqMakeIntData(1);
}

MoxData CreateGroup(int32_t n, const MoxData* a) {
  GraphicDoc& g = Doc(n, a);
  GEchart* c = Chart(g, Text(n, a, 1));
  int32_t plot = DefaultPlot(g, *c);
  if (const MoxData t = Arg(n, a, 3); t != 0) {
    int32_t kind = 0;
    TypeOf(t, &kind, &plot);
  }
  const std::string name = AddGroup(g, c, Text(n, a, 2), plot);
  if (name.empty()) Fail("The group could not be made", Text(n, a, 2));
  return WqMakeStrData(-1, name.c_str());
}

MoxData DestroyGroupFn(int32_t n, const MoxData* a) {
  GraphicDoc& g = Doc(n, a);
  GEchart* c = Chart(g, Text(n, a, 1));
  const bool gone = DestroyGroup(g, c, Text(n, a, 2));
  if (gone) LayoutChart(g, c);
  return WqMakeIntData(gone ? 1 : 0);
}

MoxData SetType(int32_t n, const MoxData* a) {
  GraphicDoc& g = Doc(n, a);
  GEchart* c = Chart(g, Text(n, a, 1));
  const std::string old = WordOfType(ChartKindOf(*c), DefaultPlot(g, *c));
  int32_t kind = 0, plot = 0;
  TypeOf(Arg(n, a, 2), &kind, &plot);
  SetChartType(g, c, kind, plot);
  LayoutChart(g, c);
  return WqMakeStrData(-1, old.c_str());
}

MoxData SetExtent(int32_t n, const MoxData* a) {
  GraphicDoc& g = Doc(n, a);
  GEchart* c = Chart(g, Text(n, a, 1));
  double v[4] = {};
  if (!ExtentArgs(n, a, 2, v)) Fail("An extent needs four numbers", c->name);
  const MoxData old = ExtentValue(g, *c);
  SetExtentOf(g, c, v);
  LayoutChart(g, c);
  return old;
}

MoxData GetExtent(int32_t n, const MoxData* a) {
  GraphicDoc& g = Doc(n, a);
  return ExtentValue(g, *Chart(g, Text(n, a, 1)));
}

MoxData GetCharts(int32_t n, const MoxData* a) {
  GraphicDoc& g = Doc(n, a);
  const slideconv::GEstate* ge = g.doc->ge;
  MoxData r = WqMakeArray(0);
  for (int32_t i = 0; ge->charts != nullptr && i < ge->chart_count; ++i)
    r = WqAddStrToArray(r, i, ge->charts[i].name);
  return r;
}

MoxData Rename(int32_t n, const MoxData* a) {
  GraphicDoc& g = Doc(n, a);
  GEchart* c = Chart(g, Text(n, a, 1));
  const std::string to = Text(n, a, 2);
  if (to.empty() || FindChart(g, to) != nullptr) Fail("The chart name is taken", to);
  if (auto it = g.defaultPlots.find(c->name); it != g.defaultPlots.end()) {
    const int32_t plot = it->second;
    g.defaultPlots.erase(it);
    g.defaultPlots[to] = plot;
  }
  if (auto it = g.axisTitles.find(c->name); it != g.axisTitles.end()) {
    auto titles = std::move(it->second);
    g.axisTitles.erase(it);
    g.axisTitles[to] = std::move(titles);
  }
  ForgetEngineRecords(g);
  std::snprintf(c->name, sizeof c->name, "%s", to.c_str());
  return WqMakeIntData(1);
}

MoxData Draw(int32_t n, const MoxData* a) {
  GraphicDoc& g = Doc(n, a);
  LayoutChart(g, Chart(g, Text(n, a, 1)));
  return WqMakeIntData(1);
}

MoxData SetUnits(int32_t n, const MoxData* a) {
  GraphicDoc& g = Doc(n, a);
  const double old = g.unitsPerInch;
  const MoxData v = Arg(n, a, 1);
  double perInch = 0;
  if (v != 0 && WqIsFloatable(v) && !WqIsString(v)) {
    perInch = WqFloatFromDataPtr(v);
  } else {
    const std::string word = Text(n, a, 1);
    perInch = word == "mils"   ? 1000.0
              : word == "dots" ? ScreenDpi()
              : word == "in."  ? 1.0
              : word == "cm"   ? 2.54
                               : 0.0;
  }
  if (!(perInch > 0)) Fail("Unknown units", Text(n, a, 1));
  g.unitsPerInch = perInch;
  return WqMakeFloatData(old);
}

MoxData DotsToUnits(int32_t n, const MoxData* a) {
  GraphicDoc& g = Doc(n, a);
  const MoxData v = Arg(n, a, 1);
  const double dots = v != 0 && WqIsFloatable(v) ? WqFloatFromDataPtr(v) : 0.0;
  return WqMakeFloatData(dots * g.unitsPerInch / ScreenDpi());
}

// The engine's builtins the modules name that this engine does not give.
constexpr const char* kAbsent[] = {
    "GFX_WQ_SAVE@",
    "GFX_CHART_CREATE_AXIS@",
    "GFX_CHART_DESTROY_AXIS@",
    "GFX_CHART_GET_ATTR@",
    "GFX_CHART_GET_GROUP@",
    "GFX_CHART_GET_LEGEND@",
    "GFX_CHART_SET_ATTR@",
    "GFX_CHART_SET_AXIS@",
    "GFX_CHART_SET_AXIS_LABELS@",
    "GFX_CHART_SET_DECORATIONS@",
    "GFX_CHART_SET_GROUP@",
    "GFX_CHART_SET_LEGEND@",
    "GFX_CHART_SET_MARGIN@",
    "GFX_CHART_SET_NULL_FORMAT@",
    "GFX_CHART_SET_ORIENTATION@",
    "GFX_CHART_SET_RANGE_STATE$",
    "GR_APPLICATION_DLG@",
    "GR_CHART_CREATE_AXIS@",
    "GR_CHART_RENAME@",
    "GR_CHART_SET_ATTR@",
    "GR_CHART_SET_AXIS@",
    "GR_CHART_SET_AXIS_LABELS@",
    "GR_CHART_SET_DECORATIONS@",
    "GR_LOAD_FILE@",
    "GR_OPEN_SESSION@",
    "GR_SET_UNITS@",
    "GE_UPDATE_COLORS_FOR_CHART$",
    "GFX_CHART_CREATE_DATA_SHEET_",
    "GFX_CHART_DESTROY_DATA_SHEET_",
    "GFX_CHART_GET_AXES@",
    "GFX_CHART_GET_AXIS@",
    "GFX_CHART_GET_AXIS_LABELS@",
    "GFX_CHART_GET_DATA_",
    "GFX_CHART_GET_SHEET_HEADINGS_",
    "GFX_CHART_GET_TITLE@",
    "GFX_CHART_HAS_DATA_SHEET_",
    "GFX_CHART_LOAD_DATA@",
    "GFX_CHART_SET_3D@",
    "GFX_CHART_SET_AXIS_LINE@",
    "GFX_CHART_SET_SHEET_HEADINGS_",
    "GFX_CHART_UPDATE$",
    "GFX_CREATE_INSET_OBJECT@",
    "GFX_LOAD_CHART_FILE@",
    "GR_CHART_CHANGE_TYPE$",
    "GR_CHART_CREATE_GROUP@",
    "GR_CHART_DESTROY_AXIS@",
    "GR_CHART_DESTROY_GROUP@",
    "GR_CHART_GET_ATTR@",
    "GR_CHART_GET_AXES@",
    "GR_CHART_GET_GROUP@",
    "GR_CHART_GET_GROUPS@",
    "GR_CHART_LOAD_DATA@",
    "GR_CHART_SET_3D@",
    "GR_CHART_SET_GROUP@",
    "GR_CHART_SET_LEGEND@",
    "GR_CHART_SET_NULL_FORMAT@",
    "GR_CHART_SET_ORIENTATION@",
    "GR_CHART_SET_TITLE@",
    "GR_CHART_SET_TYPE@",
    "GR_PRESENTATION_MODE@",
    "GFX_CHART_GET_TYPE_INFO@",
};

// One function for all of them: the interpreter tells it nothing of the
// name it was called by, so each name gets a small function of its own.
template <size_t I>
MoxData AbsentFn(int32_t, const MoxData*) {
  MoxStrAbort(kGraphicError, "Not available in this graphics engine", kAbsent[I]);
}

template <size_t... I>
void InstallAbsent(std::index_sequence<I...>) {
  (MoxRegisterFunction(kAbsent[I], &AbsentFn<I>), ...);
}

}  // namespace

void InstallChartBuiltins() {
  MoxRegisterFunction("GFX_CHART_CREATE@", &Create);
  MoxRegisterFunction("GFX_CHART_CREATE_GROUP@", &CreateGroup);
  MoxRegisterFunction("GFX_CHART_DESTROY_GROUP@", &DestroyGroupFn);
  MoxRegisterFunction("GFX_CHART_SET_TYPE@", &SetType);
  MoxRegisterFunction("GFX_CHART_SET_EXTENT@", &SetExtent);
  MoxRegisterFunction("GR_CHART_GET_EXTENT@", &GetExtent);
  MoxRegisterFunction("GFX_CHART_GET_CHARTS@", &GetCharts);
  MoxRegisterFunction("GFX_CHART_RENAME@", &Rename);
  MoxRegisterFunction("GFX_CHART_DRAW@", &Draw);
  MoxRegisterFunction("GFX_SET_UNITS@", &SetUnits);
  MoxRegisterFunction("GR_DOTS_TO_UNITS@", &DotsToUnits);
  MoxRegisterFunction("GFX_CHART_GET_TYPE_NAME@", &TypeName);
  MoxRegisterFunction("GR_CHART_GET_TYPE_NAME@", &TypeName);
  MoxRegisterFunction("GFX_CHART_GET_GROUPS@", &Groups);
  MoxRegisterFunction("GFX_CHART_SET_TITLE@", &SetTitle);
  MoxRegisterFunction("GR_CHART_DRAW@", &Draw);
  InstallAbsent(std::make_index_sequence<std::size(kAbsent)>{});
}

}  // namespace wqchart
