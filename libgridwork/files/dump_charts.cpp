// The chart blocks of the native file: which ranges feed each chart object,
// by series and by group, with the groups' error states and legends.
//
//   block  := "Chart Name: ~" object-name "~" NL "Chart Type: ~" type "~" NL
//             ("Chart Series: " ranges NL)*
//             (group [status] | legend [legend-status])* "Chart End"
//   group  := "Chart Group " n ": " group-ranges " ~" type-name "~ ~" name "~ ~~" NL
//   status := "Chart Group Status " n ": " group-status " ~" type-name "~ ~" name "~" NL
//   legend := "Legend Strings: ~" cell "," group-name "~" NL
//   legend-status := "Legend Status: ~ERR," group-name "~" NL
// group-ranges are the group's series separated by ",", each its ranges
// separated by "|", an empty range (or a series without any) written "\"\"";
// group-status has the same shape with "ERR" for a range in error. Charts
// are read after the objects, so a chart's object exists when its block is
// read; a block whose object is missing is passed over.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "files/dump_sections.h"
#include "formula/compiler/ref_text.h"
#include "host/macro_values.h"
#include "host/memory.h"
#include "model/doc_globals.h"
#include "model/ss_context.h"
#include "model/zarray.h"
#include "objects/chart_defs.h"
#include "objects/chart_record.h"
#include "objects/chart_series.h"
#include "objects/object_lists.h"
#include "objects/sheet_object.h"

namespace gridwork {
namespace {

// CreateGraphGroup and SetGraphGroupStatus cut their text at this length, and ChartLine passes the
// same limit to WithinLimit before it calls them.
constexpr size_t kGroupTextMax = 1024;
constexpr size_t kLegendTextMax = 1060;
// Series 0 plus the five after it; ssFixChartSeriesData tests and keeps exactly these.
constexpr int kSeriesKept = 6;

// Empty pieces are kept, so a piece's index is its position in the text: "a,,b" gives "a", "" and
// "b", and an empty text gives one empty piece. The series and range matching below relies on
// this.
std::vector<std::string> Split(const std::string& text, char at) {
  std::vector<std::string> out;
  size_t from = 0;
  for (;;) {
    const size_t next = text.find(at, from);
    out.push_back(text.substr(from, next == std::string::npos ? next : next - from));
    if (next == std::string::npos) return out;
    from = next + 1;
  }
}

SSChartGroup* LegendGroup(SSContext* ctx, uint32_t chartId, const std::string& name) {
  return ssGetGroupPtrFromType(ctx, chartId, kGroupLegendStrings, name.c_str());
}

}  // namespace

// The bars become commas only after the text is split at its own commas, because GrphDef gets one
// text per series with the ranges inside it separated by commas. For example, r1|r2,"" becomes
// series 0 "r1,r2" and series 1 "". GrphDef reports success as 0, which is turned into 1 here.
int CreateGraphGroup(SSContext* ctx, uint32_t chartId, int type, const char* rangeText,
                     const char* groupName) {
  std::string text(rangeText != nullptr ? rangeText : "");
  if (text.size() > kGroupTextMax) text.resize(kGroupTextMax);
  MoxData series = WqMakeArray(0);
  int32_t n = 0;
  for (std::string element : Split(text, ',')) {
    for (char& c : element)
      if (c == '|') c = ',';
    // The quotes stand for an empty series only in the file; the element is still added, so the
    // series after it keep their numbers.
    if (element == "\"\"") element.clear();
    series = WqAddStrToArray(series, n++, element.c_str());
  }
  const int failed = GrphDef(ctx, chartId, groupName, type, series);
  // The array is only the argument of the call and is released whether or not the group was made.
  WqFreeData(series);
  return failed == 0 ? 1 : 0;
}

// Finds the group by type and name, so the group's own line has to be read first. Flags are only
// added, never cleared, and the result is 1 as soon as the group exists, even when no range was
// marked.
int SetGraphGroupStatus(SSContext* ctx, uint32_t chartId, int type, const char* statusText,
                        const char* groupName) {
  SSChartGroup* group = ssGetGroupPtrFromType(ctx, chartId, type, groupName);
  if (group == nullptr) return 0;
  std::string text(statusText != nullptr ? statusText : "");
  if (text.size() > kGroupTextMax) text.resize(kGroupTextMax);
  const std::vector<std::string> series = Split(text, ',');
  // A status for a series the group does not have changes nothing.
  for (size_t i = 0; i < series.size() && i < static_cast<size_t>(group->seriesCount); ++i) {
    SSChartSeries& s = group->series[i];
    // Pieces pair with ranges by index. With ERR|"",ERR the first range of series 0 and the first
    // range of series 1 are marked; the quoted piece is two characters long, not empty, and marks
    // nothing.
    const std::vector<std::string> pieces = Split(series[i], '|');
    for (size_t k = 0; k < pieces.size() && k < static_cast<size_t>(s.rangeCount); ++k) {
      if (pieces[k].rfind("ERR", 0) == 0) s.ranges[k].flags |= chartref::kInvalid;
      // Only a piece with no characters at all counts here, such as the second one of "ERR|". The
      // flag makes getGroupRngStr write "" in place of the range.
      if (pieces[k].empty()) s.ranges[k].flags |= chartref::kNotWritten;
    }
  }
  return 1;
}

// Trims a group by its error flags, so it has to run after SetGraphGroupStatus has set them.
// Groups with fewer than six series stay as they are.
void ssFixChartSeriesData(SSContext* ctx, uint32_t chartId, int type, const char* groupName) {
  SSChartGroup* group = ssGetGroupPtrFromType(ctx, chartId, type, groupName);
  if (group == nullptr || group->seriesCount < kSeriesKept) return;
  bool anyGood = false;
  // Series 0 is not tested because it is kept in either case. A series counts as good when its
  // first range exists and is not in error; its other ranges are not looked at.
  for (int i = 1; i < kSeriesKept; ++i) {
    const SSChartSeries& s = group->series[i];
    anyGood = anyGood || (s.rangeCount > 0 && (s.ranges[0].flags & chartref::kInvalid) == 0);
  }
  // With eight series and one good one among 1 to 5, series 6 and 7 go; with none good, only
  // series 0 stays.
  const int keep = anyGood ? kSeriesKept : 1;
  // The range arrays of the dropped series are freed while the old count still reaches them. The
  // series array itself keeps its size.
  for (int i = keep; i < group->seriesCount; ++i) TaskFree(OwnerTask(ctx), group->series[i].ranges);
  group->seriesCount = keep;
}

// The text is split at its first comma, so a group name may hold commas itself. Without a comma
// the whole text is the cell and the name is empty.
int AddLegendToGroup(SSContext* ctx, uint32_t chartId, const char* legendText) {
  const std::string text(legendText != nullptr ? legendText : "");
  const size_t comma = text.find(',');
  const std::string cell = text.substr(0, comma);
  const std::string name = comma == std::string::npos ? std::string() : text.substr(comma + 1);
  // Each legend line of a group is one more series of it.
  if (SSChartGroup* group = LegendGroup(ctx, chartId, name))
    return ssChartAppendGroupSeries(ctx, chartId, group, cell.c_str()) == 0 ? 1 : 0;
  // First legend line under this name: the group is made with one series, and later lines with the
  // same name take the append path above.
  MoxData series = WqAddStrToArray(WqMakeArray(0), 0, cell.c_str());
  const int failed = GrphDef(ctx, chartId, name.c_str(), kGroupLegendStrings, series);
  WqFreeData(series);
  return failed == 0 ? 1 : 0;
}

void SSUpdateLegendStatus(SSContext* ctx, uint32_t chartId, const char* statusText) {
  const std::string text(statusText != nullptr ? statusText : "");
  const size_t comma = text.find(',');
  // Anything but a text that starts with "ERR" and has a comma is ignored; what follows the first
  // comma is the group name.
  if (text.rfind("ERR", 0) != 0 || comma == std::string::npos || comma < 3) return;
  // The status follows the legend line it belongs to: the group's last
  // series so far.
  SSChartGroup* group = LegendGroup(ctx, chartId, text.substr(comma + 1));
  // The count is tested before it is used as an index, since a group without series has no last
  // one.
  if (group == nullptr || group->seriesCount == 0) return;
  SSChartSeries& s = group->series[group->seriesCount - 1];
  if (s.rangeCount > 0) s.ranges[0].flags |= chartref::kInvalid;
}

// Appends one series to the chart itself, not to a group. Returns 1 when it was added, and 0 when
// the chart is missing, the text gives no series or memory runs out.
int ssAddChartSeries(SSContext* ctx, uint32_t chartId, const char* text) {
  SSChart* chart = ChartRec(ctx, chartId);
  if (chart == nullptr) return 0;
  SSChartSeries* made = ssSeriesFromRngStr(ctx, text);
  if (made == nullptr) return 0;
  auto* grown = static_cast<SSChartSeries*>(
      TaskRealloc(OwnerTask(ctx), chart->series,
                  sizeof(SSChartSeries) * static_cast<size_t>(chart->seriesCount + 1)));
  // chart->series and the count are still untouched here, so the chart keeps its earlier series;
  // only the new one is given up, together with its contents.
  if (grown == nullptr) {
    ssFreeSeries(ctx, made);
    return 0;
  }
  chart->series = grown;
  // A member-by-member copy: the array entry takes over the range pointer of the new series. That
  // is why only the outer record is freed next, with TaskFree; ssFreeSeries would take the ranges
  // away from the chart.
  chart->series[chart->seriesCount++] = *made;
  TaskFree(OwnerTask(ctx), made);
  return 1;
}

namespace dump {
namespace {

// The id is looked up again for each line, so an id that no longer leads to a chart record counts
// as no open chart.
uint32_t CurrentChart(Loader& ld) {
  return ChartRec(ld.ctx, ld.sec.chart) != nullptr ? ld.sec.chart : 0;
}

// The ranges and the status of a group in their file form; true when a
// range is in error.
bool getGroupRngStr(SSContext* ctx, const SSChartGroup& group, std::string* ranges,
                    std::string* status) {
  bool error = false;
  for (int32_t i = 0; i < group.seriesCount; ++i) {
    // Separators go into both texts at the same step, so that piece k of series i means the same
    // range in each when SetGraphGroupStatus matches them.
    if (i > 0) {
      *ranges += ',';
      *status += ',';
    }
    const SSChartSeries& s = group.series[i];
    // The quotes hold the place of a series without ranges.
    if (s.rangeCount == 0) {
      *ranges += "\"\"";
      *status += "\"\"";
    }
    for (int32_t k = 0; k < s.rangeCount; ++k) {
      if (k > 0) {
        *ranges += '|';
        *status += '|';
      }
      const SSChartRangeRef& r = s.ranges[k];
      // A range that is not written still gets its status piece below, which keeps the two texts
      // aligned.
      if ((r.flags & chartref::kNotWritten) != 0) {
        *ranges += "\"\"";
      } else {
        char text[128];
        getfullrngstr(ctx, text, sizeof text, r.range);
        *ranges += text;
      }
      // For a series r1, r2 with only r2 in error, the range text is r1|r2 and the status text is
      // ""|ERR.
      const bool bad = (r.flags & chartref::kInvalid) != 0;
      *status += bad ? "ERR" : "\"\"";
      error = error || bad;
    }
  }
  return error;
}

// Writes one line per series, naming only the start cell of its first range. Series without ranges
// are left out, so they do not come back on reading.
void dumpLegendGroup(SSContext* ctx, DumpOut* out, const SSChartGroup& group) {
  const char* name = group.name != nullptr ? group.name : "";
  for (int32_t i = 0; i < group.seriesCount; ++i) {
    const SSChartSeries& s = group.series[i];
    if (s.rangeCount == 0) continue;
    const SSRange& r = s.ranges[0].range;
    out->Linef("Legend Strings: ~%s,%s~",
               getstrcord(ctx, SSCoord{r.firstRow, r.firstColumn, r.firstSheet}).c_str(), name);
    // This line has to come directly after its legend line, because SSUpdateLegendStatus marks
    // whichever series was added last to the named group.
    if ((s.ranges[0].flags & chartref::kInvalid) != 0) out->Linef("Legend Status: ~ERR,%s~", name);
  }
}

void DumpGroups(SSContext* ctx, DumpOut* out, const SSChart& chart) {
  for (int32_t i = 0; i < chart.groupCount; ++i) {
    const SSChartGroup& group = chart.groups[i];
    // Legend groups have line forms of their own and get no "Chart Group" line.
    if (group.type == kGroupLegendStrings) {
      dumpLegendGroup(ctx, out, group);
      continue;
    }
    std::string ranges, status;
    const bool error = getGroupRngStr(ctx, group, &ranges, &status);
    const char* type = getSSGroupTypeStr(ctx, group.type);
    const char* name = group.name != nullptr ? group.name : "";
    out->Linef("Chart Group %d: %s ~%s~ ~%s~ ~%s~", group.number, ranges.c_str(), type, name, "");
    // Written after the group's line, since the reader applies it to a group that already exists,
    // and left out when no range is in error.
    if (error)
      out->Linef("Chart Group Status %d: %s ~%s~ ~%s~", group.number, status.c_str(), type, name);
  }
}

}  // namespace

void ChartNameLine(Loader& ld, const std::string& l) {
  std::string name;
  // Cleared before anything can fail, so that the lines of a block with a bad name or no object
  // are not added to the previous chart.
  ld.sec.chart = 0;
  if (!TildeField(After(l, "Chart Name: "), 64, &name)) return;
  const SSObject* o = GetNamedObj(ld.ctx, name.c_str());
  if (o == nullptr) return;
  ld.sec.chart = SSInitBG(ld.ctx, o->name, o->path, "", &o->rect);
}

void ChartLine(Loader& ld, const std::string& l) {
  // Without an open chart every line is ignored, which is how a whole block is passed over.
  const uint32_t chart = CurrentChart(ld);
  if (chart == 0) return;
  SSContext* ctx = ld.ctx;
  if (l == "Chart End") {
    ld.sec.chart = 0;
  } else if (StartsWith(l, "Chart Type: ")) {
    std::string type;
    if (TildeField(After(l, "Chart Type: "), 32, &type)) {
      SSChart* c = ChartRec(ctx, chart);
      std::snprintf(c->chartType, sizeof c->chartType, "%s", type.c_str());
    }
  } else if (StartsWith(l, "Chart Series: ")) {
    const std::string text = FirstWord(After(l, "Chart Series: "));
    if (WithinLimit(ld, l, text, kGroupTextMax)) ssAddChartSeries(ctx, chart, text.c_str());
  } else if (StartsWith(l, "Chart Group ")) {
    // Status lines also begin with "Chart Group ", so both kinds arrive here and the longer prefix
    // tells them apart.
    const bool isStatus = StartsWith(l, "Chart Group Status ");
    int number = 0;
    char type[65] = "", name[65] = "";
    const std::string_view rest = After(l, isStatus ? "Chart Group Status " : "Chart Group ");
    const size_t colon = rest.find(": ");
    // The number must be readable for the line to count, but it is not used further: groups are
    // found by type and name.
    if (colon == std::string_view::npos ||
        std::sscanf(std::string(rest.substr(0, colon)).c_str(), "%d", &number) != 1)
      return;
    const std::string_view fields = rest.substr(colon + 2);
    const std::string text = FirstWord(fields);
    if (text.empty() || !WithinLimit(ld, l, text, kGroupTextMax)) return;
    // The range text ends at the first blank; the fields between tildes are read from what follows
    // it.
    const std::string tail(fields.substr(fields.find(text) + text.size()));
    // One field is enough. An empty name, as in " ~type~ ~~", gives the second scan nothing to
    // match, so the result is 1 and name stays "". The width 64 leaves room for the NUL in the
    // 65-byte buffers.
    if (std::sscanf(tail.c_str(), " ~%64[^~]~ ~%64[^~]~", type, name) < 1) return;
    const int groupType = getGroupTypeFromStr(ctx, type);
    if (groupType < 0) return;
    if (isStatus) {
      SetGraphGroupStatus(ctx, chart, groupType, text.c_str(), name);
      // Trimming waits for the status line because it depends on the flags just set; a group
      // without a status line is not trimmed.
      ssFixChartSeriesData(ctx, chart, groupType, name);
    } else {
      CreateGraphGroup(ctx, chart, groupType, text.c_str(), name);
    }
  } else if (StartsWith(l, "Legend Strings: ") || StartsWith(l, "Legend Status: ")) {
    const bool isStatus = StartsWith(l, "Legend Status: ");
    std::string text;
    if (!TildeField(After(l, isStatus ? "Legend Status: " : "Legend Strings: "), kLegendTextMax,
                    &text))
      return;
    if (isStatus)
      SSUpdateLegendStatus(ctx, chart, text.c_str());
    else
      AddLegendToGroup(ctx, chart, text.c_str());
  }
}

void DumpGraphs(SSContext* ctx, DumpOut* out) {
  const auto list = static_cast<uint32_t>(ctx->docGlobals->handles[handle::kCharts]);
  for (int32_t i = 0; list != 0 && i < zSizeArray(ctx, list); ++i) {
    const SSChart* chart =
        ChartRec(ctx, static_cast<uint32_t>(zReadArray(ctx, list, nullptr, i, nullptr)));
    // The reader finds a chart's object by name, so a chart without one could not be matched and
    // is not written.
    if (chart == nullptr || chart->name == nullptr || chart->name[0] == '\0') continue;
    out->Linef("Chart Name: ~%s~", chart->name);
    out->Linef("Chart Type: ~%s~", chart->chartType);
    for (int32_t k = 0; k < chart->seriesCount; ++k) {
      // The text belongs to this loop, which frees it once the line is out.
      char* text = ssSeriesRngStr(ctx, &chart->series[k]);
      out->Linef("Chart Series: %s", text != nullptr ? text : "");
      TaskFree(OwnerTask(ctx), text);
    }
    DumpGroups(ctx, out, *chart);
    out->Line("Chart End");
  }
}

}  // namespace dump
}  // namespace gridwork
