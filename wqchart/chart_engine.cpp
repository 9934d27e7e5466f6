// Charts of a graphics document (chart_engine.h).
#include "chart_engine.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "charts/chart_library.h"
#include "graphics/chart_record.h"
#include "graphics/disposal.h"
#include "graphics/filter_runtime.h"
#include "graphics/ge_state.h"
#include "graphics/model_alloc.h"
#include "graphics/pages.h"
#include "graphics/thing.h"
#include "textformat/charts/chart_io.h"

namespace wqchart {
namespace {

using slideconv::GEchart;
using slideconv::GEdatagroup;
using slideconv::GEstate;
namespace cb = slideconv::chartbits;

// Finds, creates and types the charts of a GraphicDoc, manages their data groups and copies both
// into engine records. Charts and groups sit in arrays reached through the document's GEstate and
// are looked up by name. A chart's kind is in its own flags and the plot type in those of each
// group; defaultPlots, keyed by chart name, answers while a chart has no groups. Engine records
// are keyed by chart name too, are refreshed by each EngineRecord call and stay until
// ForgetEngineRecords.
struct TypeWord {
  const char* word;
  int32_t kind, plot;
};
// The first entry of a kind and plot type names it.
constexpr TypeWord kTypeWords[] = {
    {"bar", kKindCategory, kPlotBar},
    {"line", kKindCategory, kPlotLine},
    {"pie", kKindCategory, kPlotPie},
    {"X-Y", kKindValue, kPlotLine},
    {"area", kKindCategory, kPlotArea},
    {"marker", kKindCategory, kPlotMarker},
    {"line & marker", kKindCategory, kPlotLineMarker},
    {"curve", kKindCategory, kPlotCurve},
    {"stacked bar", kKindCategory, kPlotStacked},
    {"strata", kKindCategory, kPlotStrata},
    {"hilo", kKindCategory, kPlotHilo},
    {"hlco", kKindCategory, kPlotHlco},
    {"bubble", kKindCategory, kPlotBubble},
    {"histogram", kKindHistogram, kPlotHistogram},
    {"percent", kKindPercent, kPlotBar},
    {"spider", kKindSpider, kPlotLine},
    {"comparative bar", kKindCategory, kPlotBar},
    {"cat-val", kKindCategory, kPlotBar},
    {"val-val", kKindValue, kPlotLine},
    {"X-Y Line", kKindValue, kPlotLine},
    {"X-Y Marker", kKindValue, kPlotMarker},
    {"X-Y Line & Marker", kKindValue, kPlotLineMarker},
    {"X-Y Area", kKindValue, kPlotArea},
    {"X-Y Curve", kKindValue, kPlotCurve},
    {"X-Y Bubble", kKindValue, kPlotBubble},
    {"XY", kKindValue, kPlotLine},
    {"column", kKindCategory, kPlotBar},
};

// Ignores case. The casts matter because std::tolower is undefined for negative char values.
bool sameWord(const std::string& a, const char* b) {
  if (a.size() != std::strlen(b)) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// Cuts the name to N - 1 bytes so that the terminator fits.
template <size_t N>
void setName(char (&field)[N], const std::string& name) {
  const size_t n = std::min(name.size(), N - 1);
  std::memcpy(field, name.data(), n);
  field[n] = '\0';
}

GEstate* geOf(GraphicDoc& g) { return g.doc->ge; }

// The page the charts draw on, made when the document has none.
slideconv::Thing* pageRoot(GraphicDoc& g) {
  GEstate* ge = geOf(g);
  if (ge->pages == nullptr || ge->page_count == 0)
    slideconv::cvtAppendPage(ge, g.doc->rec, &ge->def_attrs);
  // A page index out of range falls back to the first page before it is used as a subscript.
  if (ge->current_page < 0 || ge->current_page >= ge->page_count) ge->current_page = 0;
  return ge->pages != nullptr ? &ge->pages[ge->current_page].root : nullptr;
}

}  // namespace

// The outputs are written only on a match. Several words can share a pair: "bar" and "column" both
// give category and bar.
bool TypeOfWord(const std::string& word, int32_t* kind, int32_t* plot) {
  for (const TypeWord& t : kTypeWords)
    if (sameWord(word, t.word)) {
      *kind = t.kind;
      *plot = t.plot;
      return true;
    }
  return false;
}

// The first matching row wins, so a chart made as "column" reads back as "bar" and one made as
// "XY" as "X-Y". A pair without a row also gives "bar".
std::string WordOfType(int32_t kind, int32_t plot) {
  for (const TypeWord& t : kTypeWords)
    if (t.kind == kind && t.plot == plot) return t.word;
  return "bar";
}

// Returns a pointer into the charts array, not a copy. Unlike type words, chart names are compared
// with case.
GEchart* FindChart(GraphicDoc& g, const std::string& name) {
  GEstate* ge = geOf(g);
  for (int32_t i = 0; ge->charts != nullptr && i < ge->chart_count; ++i)
    if (name == ge->charts[i].name) return &ge->charts[i];
  return nullptr;
}

std::string AddChart(GraphicDoc& g, const std::string& name, int32_t kind, int32_t plot) {
  GEstate* ge = geOf(g);
  std::string taken = name;
  // A name already in use is replaced, not refused. With two charts the search starts at "Chart3"
  // and goes on to "Chart4" if that is taken.
  for (int n = ge->chart_count + 1; taken.empty() || FindChart(g, taken) != nullptr; ++n)
    taken = "Chart" + std::to_string(n);
  slideconv::Thing* root = pageRoot(g);
  if (root == nullptr) return "";
  const int count = ge->chart_count;
  // Success is judged by the new count, which makes the old count the new chart's index.
  if (slideconv::bgAddChart(ge, g.doc->rec, taken.c_str()) != count + 1) return "";
  GEchart* c = &ge->charts[count];
  setName(c->name, taken);
  const int32_t extent[4] = {0, 0, 4000, 3000};
  std::copy(extent, extent + 4, c->extent);
  slideconv::Thing* picture = slideconv::makeThing(ge, slideconv::ThingKind::GROUP, &ge->def_attrs);
  if (picture != nullptr) {
    picture->flags |= slideconv::kThingChartPart;
    // Counts charts from 1: the chart at index 2 gets 3.
    picture->group_info = count + 1;
    slideconv::tAddToGroup(ge, root, picture, -1);
    c->pictureGroup = picture;
  }
  // Must follow setName, because the default plot is filed under the chart's stored name.
  SetChartType(g, c, kind, plot);
  return taken;
}

int32_t ChartKindOf(const GEchart& c) { return cb::kChartType.get(c.chartFlags); }

void SetChartType(GraphicDoc& g, GEchart* c, int32_t kind, int32_t plot) {
  cb::kChartType.set(c->chartFlags, kind);
  g.defaultPlots[c->name] = plot;
  // Existing groups all take the new plot type, replacing any set for one group alone.
  for (int32_t i = 0; i < c->dataGroupCount; ++i)
    cb::kDisplayType.set(c->dataGroups[i].groupFlags, plot);
}

int32_t DefaultPlot(GraphicDoc& g, const GEchart& c) {
  // The first group speaks for the whole chart, even when others differ.
  if (c.dataGroupCount > 0) return cb::kDisplayType.get(c.dataGroups[0].groupFlags);
  auto it = g.defaultPlots.find(c.name);
  return it != g.defaultPlots.end() ? it->second : kPlotBar;
}

void SetChartText(GraphicDoc& g, char** field, const std::string& text) {
  // The old text is released before its pointer is overwritten. Empty text is stored as a null
  // pointer.
  slideconv::model::release(geOf(g), *field);
  *field = text.empty() ? nullptr : slideconv::model::copyText(geOf(g), text.c_str());
}

int32_t FindGroup(const GEchart& c, const std::string& name) {
  for (int32_t i = 0; c.dataGroups != nullptr && i < c.dataGroupCount; ++i)
    if (name == c.dataGroups[i].groupName) return i;
  return -1;
}

std::string AddGroup(GraphicDoc& g, GEchart* c, const std::string& name, int32_t plot) {
  // Only a given name is checked for duplicates; with an empty one the group keeps the name it has
  // after bgAddChartGroup.
  if (!name.empty() && FindGroup(*c, name) >= 0) return "";
  const int index = slideconv::bgAddChartGroup(geOf(g), g.doc->rec, c);
  if (index < 0) return "";
  GEdatagroup& d = c->dataGroups[index];
  if (!name.empty()) setName(d.groupName, name);
  cb::kDisplayType.set(d.groupFlags, plot);
  // Returns the name as stored, which setName may have shortened.
  return d.groupName;
}

bool DestroyGroup(GraphicDoc& g, GEchart* c, const std::string& name) {
  const int32_t i = FindGroup(*c, name);
  if (i < 0) return false;
  slideconv::geFreeChartGroup(geOf(g), c, &c->dataGroups[i]);
  // Closes the gap after the group's contents are freed. With five groups and i = 1, three entries
  // move down, so later groups change index. The count must still be the old one here.
  std::memmove(static_cast<void*>(&c->dataGroups[i]), &c->dataGroups[i + 1],
               sizeof(GEdatagroup) * static_cast<size_t>(c->dataGroupCount - i - 1));
  --c->dataGroupCount;
  return true;
}

chartrec::EngineChartRecord* EngineRecord(GraphicDoc& g, const GEchart& c) {
  GEstate* ge = geOf(g);
  // A reference into the map, so assigning r files the record. After a failed allocation the entry
  // stays null and the next call tries again.
  auto*& r = g.engineRecords[c.name];
  if (r == nullptr) {
    r = static_cast<chartrec::EngineChartRecord*>(slideconv::gloc(ge, sizeof *r));
    if (r == nullptr) return nullptr;
    std::memset(r, 0, sizeof *r);
  }
  r->flags = c.chartFlags;
  const size_t bytes = sizeof(chartrec::EngineGroupEntry) * static_cast<size_t>(c.dataGroupCount);
  if (c.dataGroupCount > 0) {
    auto* groups =
        static_cast<chartrec::EngineGroupEntry*>(slideconv::regloc(ge, r->groups, bytes));
    if (groups == nullptr) return nullptr;
    // Stored only once regloc has succeeded, so a failure leaves the record's pointer and count as
    // they were.
    r->groups = groups;
    // Clears entries reused from an earlier call before they are filled.
    std::memset(groups, 0, bytes);
    for (int32_t i = 0; i < c.dataGroupCount; ++i) {
      groups[i].flags = c.dataGroups[i].groupFlags;
      setName(groups[i].name, c.dataGroups[i].groupName);
    }
  }
  // With no groups the old block stays attached for reuse, and the count of 0 marks it as empty.
  r->groupCount = c.dataGroupCount;
  return r;
}

void ForgetEngineRecords(GraphicDoc& g) {
  for (auto& [name, r] : g.engineRecords) {
    if (r == nullptr) continue;
    // The groups go first, since their pointer is held in the record. Pointers returned by
    // EngineRecord are invalid after this.
    if (r->groups != nullptr) slideconv::gfree(geOf(g), r->groups);
    slideconv::gfree(geOf(g), r);
  }
  g.engineRecords.clear();
}

}  // namespace wqchart
