// Names of charts, data groups and axes: a unique name is the first of its series ("Chart",
// "Chart2", ...; "data 0", "data 1", ...; "axis x0", ...) that no record of its kind bears, and
// a lookup compares names exactly. A name longer than a fixed name field is cut to it.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "charts/chart_library.h"
#include "graphics/chart_record.h"
#include "graphics/ge_state.h"
#include "graphics/model_alloc.h"

namespace slideconv {
namespace {

// Finds and makes names by linear scans over the charts, data groups and axes. A maker tries
// candidates until the matching scan finds none, then returns a model copy that the caller has to
// free, as doChartBOF does. Making a name does not reserve it: it counts as taken only once a
// record bears it, so two calls with no record added between them return the same text. Charts and
// groups are looked up by their text, but an axis name is parsed, its number serving as the array
// index.
bool chartNamed(const GEstate* ge, const std::string& name) {
  for (int i = 0; ge->charts && i < ge->chart_count; ++i)
    if (name == ge->charts[i].name) return true;
  return false;
}

bool groupNamed(const GEchart* c, const std::string& name) {
  for (int i = 0; c->dataGroups && i < c->dataGroupCount; ++i)
    if (name == c->dataGroups[i].groupName) return true;
  return false;
}

void axesOf(GEchart* c, int kind, GEchartaxis** axes, int* count) {
  switch (kind) {
    case kAxisX:
      *axes = c->xAxes, *count = c->xAxisCount;
      break;
    case kAxisY:
      *axes = c->yAxes, *count = c->yAxisCount;
      break;
    default:
      *axes = c->zAxes, *count = c->zAxisCount;
      break;
  }
}

bool axisNamed(GEchart* c, int kind, const std::string& name) {
  GEchartaxis* axes = nullptr;
  int count = 0;
  axesOf(c, kind, &axes, &count);
  // An axis without a name is skipped, since comparing a null pointer with a string is not
  // allowed.
  for (int i = 0; axes && i < count; ++i)
    if (axes[i].axisName && name == axes[i].axisName) return true;
  return false;
}

std::string uniqueChartName(const GEstate* ge) {
  std::string candidate = "Chart";
  // The number is raised before use, so the second candidate is "Chart2". With "Chart" and
  // "Chart2" taken the result is "Chart3"; with only "Chart2" taken it is "Chart", as gaps are
  // filled.
  for (int n = 1; chartNamed(ge, candidate);) candidate = "Chart" + std::to_string(++n);
  return candidate;
}

// Copies a name into a fixed field, cut to it.
template <std::size_t N>
void setField(char (&field)[N], const std::string& name) {
  // One byte is kept for the terminator, so a field of 32 holds at most 31 characters.
  const std::size_t n = std::min(name.size(), N - 1);
  std::memcpy(field, name.data(), n);
  field[n] = '\0';
}

constexpr const char* kAxisPrefixes[3] = {"axis x", "axis y", "axis z"};

}  // namespace

char* GetUniqueChartName(GEstate* ge) { return model::copyText(ge, uniqueChartName(ge).c_str()); }

// A given name is stored without a check for duplicates; only a null name leads to a unique one.
void bg_get_chart_name(GEstate* ge, GEchart* chart, const char* name) {
  setField(chart->name, name ? std::string(name) : uniqueChartName(ge));
}

// With a name given, the result is null when another group already bears "data " plus that name,
// so callers must be ready for null. Without one, a free number is always found.
char* bgcreateNewGroupName(GEstate* ge, GEchart* chart, const char* name) {
  if (name) {
    const std::string candidate = std::string("data ") + name;
    return groupNamed(chart, candidate) ? nullptr : model::copyText(ge, candidate.c_str());
  }
  std::string candidate;
  // Counting starts at the number of groups, not at 0: a chart with two groups tries "data 2"
  // first and goes on to "data 3" if that is borne.
  for (int n = chart->dataGroupCount;; ++n) {
    candidate = "data " + std::to_string(n);
    if (!groupNamed(chart, candidate)) break;
  }
  return model::copyText(ge, candidate.c_str());
}

// Follows the same rules as the group names, but uniqueness is checked only among axes of the same
// kind, which the prefix keeps apart from the others.
char* bgcreateNewAxisName(GEstate* ge, GEchart* chart, int kind, const char* name) {
  const char* prefix = kAxisPrefixes[kind == kAxisX ? 0 : kind == kAxisY ? 1 : 2];
  if (name) {
    const std::string candidate = prefix + std::string(name);
    return axisNamed(chart, kind, candidate) ? nullptr : model::copyText(ge, candidate.c_str());
  }
  GEchartaxis* axes = nullptr;
  int count = 0;
  axesOf(chart, kind, &axes, &count);
  std::string candidate;
  for (int n = count;; ++n) {
    candidate = prefix + std::to_string(n);
    if (!axisNamed(chart, kind, candidate)) break;
  }
  return model::copyText(ge, candidate.c_str());
}

// Nothing is written when the name is null, empty or unmatched, so callers set their pointer to
// null beforehand. The pointer handed out leads into the charts array itself, not to a copy, and
// either output may be null.
void bgGetChartIndexFromName(GEstate* ge, const char* name, GEchart** chart, int* index) {
  if (name == nullptr || *name == '\0') return;
  for (int i = 0; ge->charts && i < ge->chart_count; ++i)
    if (std::strcmp(ge->charts[i].name, name) == 0) {
      if (chart) *chart = &ge->charts[i];
      if (index) *index = i;
      return;
    }
}

// Returns 0 when found and 1 otherwise; in the latter case index keeps its old value.
int bgGetGroupIndexFromName(GEstate*, GEchart* chart, const char* name, int* index) {
  if (name == nullptr || *name == '\0') return 1;
  for (int i = 0; chart->dataGroups && i < chart->dataGroupCount; ++i)
    if (std::strcmp(chart->dataGroups[i].groupName, name) == 0) {
      *index = i;
      return 0;
    }
  return 1;
}

int bgGetAxisIndexFromName(GEstate*, GEchart* chart, const char* name, int* kind, int* index) {
  // Six characters of prefix and at least one of number make seven the shortest usable name.
  if (name == nullptr || std::strlen(name) < 7) return 1;
  for (int k = 0; k < 3; ++k) {
    if (std::strncmp(name, kAxisPrefixes[k], 6) != 0) continue;
    char* end = nullptr;
    // "axis y1" gives kind 1 and index 1, provided the chart has at least two y axes; the axis's
    // own stored name is not consulted. A number too large for strtol comes back as its maximum
    // and fails the range check below.
    const long i = std::strtol(name + 6, &end, 10);
    GEchartaxis* axes = nullptr;
    int count = 0;
    axesOf(chart, k, &axes, &count);
    if (end == name + 6 || i < 0 || i >= count) return 1;
    *kind = k;
    *index = static_cast<int>(i);
    return 0;
  }
  return 1;
}

}  // namespace slideconv
