// The chart commands that define and read groups: 1208, and the group
// sub-operations of 1282.
#include <string>

#include "commands/charts/chart_commands.h"
#include "commands/command_table.h"
#include "formula/command_prompt.h"
#include "formula/compiler/ref_parse.h"
#include "host/memory.h"
#include "host/texts.h"
#include "model/doc_globals.h"
#include "model/messages/macro_errors.h"
#include "model/messages/message_numbers.h"
#include "model/range_arith.h"
#include "model/ss_context.h"
#include "model/undo/undo_journal.h"
#include "model/units.h"
#include "objects/chart_defs.h"
#include "objects/chart_record.h"
#include "objects/chart_series.h"
#include "objects/object_geometry.h"
#include "objects/object_lists.h"
#include "objects/sheet_object.h"

namespace gridwork {
namespace {

// Reads and writes the groups of a chart (titles, axis labels, data ranges, legend strings) as the
// range texts of their series. SSMoxChartDefineDataGroup stores one group in one call;
// SSMoxChartUtils picks a helper by an operation number. The helpers turn the chart name into an
// id with ssChartGetGraphID and stop quietly on 0. Reading goes through getGroupFromName and
// ssSeriesRngStr; writing checks the text first and then calls GrphDef or SSChartDeleteGroup.
// Errors leave through SSMoxAbort, which does not come back, so cleanup has to happen before it.
bool present(MoxData array, int32_t i) {
  return array != 0 && WqIsArray(array) && i < WqArraySize(array) && WqArrayElement(array, i) != 0;
}

// The string of element i, "" for any other value.
std::string strAt(MoxData array, int32_t i) {
  if (!present(array, i) || !WqIsString(WqArrayElement(array, i))) return {};
  const char* s = WqStrPtrFromArray(array, i);
  return s != nullptr ? s : "";
}

// The text of a group's first series, "" without one.
std::string firstSeriesText(SSContext* ctx, const SSChartGroup* group) {
  if (group == nullptr || group->seriesCount <= 0) return {};
  char* text = ssSeriesRngStr(ctx, &group->series[0]);
  // The text is copied before TaskFree gives it back; the caller of ssSeriesRngStr owns what it
  // returns.
  std::string out = text != nullptr ? text : "";
  TaskFree(OwnerTask(ctx), text);
  return out;
}

std::string groupText(SSContext* ctx, uint32_t id, int type, const char* name) {
  return firstSeriesText(ctx, getGroupFromName(ctx, id, type, name));
}

// GrphDef takes an array of texts, so the single text is wrapped in a one-element list. The list
// is freed before the result goes back, which lets the caller abort on a nonzero result without
// leaving it behind.
int grphDefOne(SSContext* ctx, uint32_t id, const char* name, int type, const std::string& text) {
  MoxData list = WqAddStrToArray(WqMakeArray(0), 0, text.c_str());
  const int failed = GrphDef(ctx, id, name, type, list);
  WqFreeData(list);
  return failed;
}

// Type and name together pick the group. The pointers are borrowed, so the strings behind them
// must outlive the setSingle call.
struct SingleGroup {
  int type;
  const char* name;
  const char* failure;  // the message when the group cannot be made
  const char* subject;  // the abort's argument
};

// One single-text group from element i of the array (absent: left alone).
void setSingle(SSContext* ctx, uint32_t id, MoxData array, int32_t i, const SingleGroup& g) {
  if (!present(array, i)) return;
  const std::string text = strAt(array, i);
  // strAt gives "" for a number or an array as well, so a present element that is not a string
  // deletes the group just as an empty string does. Only an absent element keeps the group as it
  // is.
  if (text.empty()) {
    SSChartDeleteGroup(ctx, id, g.type, g.name);
    return;
  }
  // Checked before the group is touched: a text that is no cell or range aborts while the old
  // group is still in place.
  if (VfyPrompt(ctx, int(SSPromptKind::kCellOrRange), text.c_str(), 0) != 0)
    SSMoxAbort(ctx, kMsgBadRange, text.c_str(), nullptr);
  if (grphDefOne(ctx, id, g.name, g.type, text) != 0)
    SSMoxAbort(ctx, kMsgMacroFailed, XLT(g.failure), g.subject);
}

// Returns [title, subtitle, footer], the same positions ssChartSetTitles reads. A group that does
// not exist gives "" in its place, while an unknown chart gives 0 instead of an array.
MoxData ssChartGetTitles(SSContext* ctx, const std::string& chart) {
  const uint32_t id = ssChartGetGraphID(ctx, chart.c_str());
  if (id == 0) return 0;
  MoxData out = WqMakeArray(0);
  out = WqAddStrToArray(out, 0, groupText(ctx, id, 0, "title").c_str());
  out = WqAddStrToArray(out, 1, groupText(ctx, id, 1, "subtitle").c_str());
  return WqAddStrToArray(out, 2, groupText(ctx, id, 2, "footer").c_str());
}

void ssChartSetTitles(SSContext* ctx, const std::string& chart, MoxData titles) {
  const uint32_t id = ssChartGetGraphID(ctx, chart.c_str());
  if (id == 0) return;
  const char* c = chart.c_str();
  // The elements are applied in order, so an abort on the footer text comes after the title and
  // subtitle have been handled.
  setSingle(ctx, id, titles, 0, {0, "title", "Failed to create title", c});
  setSingle(ctx, id, titles, 1, {1, "subtitle", "Failed to create title", c});
  setSingle(ctx, id, titles, 2, {2, "footer", "Failed to create footer", c});
}

// Returns [axis title, axis labels]. Both groups carry the axis name and differ only in their
// type.
MoxData ssChartGetAxisLabels(SSContext* ctx, const std::string& chart, const std::string& axis) {
  const uint32_t id = ssChartGetGraphID(ctx, chart.c_str());
  if (id == 0) return 0;
  MoxData out = WqMakeArray(0);
  out = WqAddStrToArray(out, 0, groupText(ctx, id, kGroupAxisTitle, axis.c_str()).c_str());
  return WqAddStrToArray(out, 1, groupText(ctx, id, kGroupAxisLabels, axis.c_str()).c_str());
}

void ssChartSetAxisLabels(SSContext* ctx, const std::string& chart, const std::string& axis,
                          MoxData labels) {
  const uint32_t id = ssChartGetGraphID(ctx, chart.c_str());
  if (id == 0) return;
  const char* a = axis.c_str();
  setSingle(ctx, id, labels, 0, {kGroupAxisTitle, a, "Failed to create axis title", chart.c_str()});
  setSingle(ctx, id, labels, 1, {kGroupAxisLabels, a, "Failed to create title", a});
}

// Returns [array of series texts, legend text], the shape ssChartSetGroupRanges accepts.
MoxData ssChartGetGroupRanges(SSContext* ctx, const std::string& chart, const std::string& name) {
  const uint32_t id = ssChartGetGraphID(ctx, chart.c_str());
  if (id == 0) return 0;
  MoxData series = WqMakeArray(0);
  const SSChartGroup* data = getGroupFromName(ctx, id, kGroupData, name.c_str());
  for (int32_t i = 0; data != nullptr && i < data->seriesCount; ++i) {
    char* text = ssSeriesRngStr(ctx, &data->series[i]);
    series = WqAddStrToArray(series, i, text != nullptr ? text : "");
    TaskFree(OwnerTask(ctx), text);
  }
  // A group that is missing or has no series gives [""], so the inner array has at least one
  // element.
  if (WqArraySize(series) == 0) series = WqAddStrToArray(series, 0, "");
  MoxData out = WqAddDataToArray(WqMakeArray(0), 0, series);
  // Adding series to out does not hand it over; it is still released here.
  WqFreeData(series);
  return WqAddStrToArray(out, 1, groupText(ctx, id, kGroupLegendStrings, name.c_str()).c_str());
}

// A nonzero result of VfyPrompt is itself the message number for the abort. The half-built list is
// passed in as made so that it can be freed first, since the caller gets no chance to do so
// afterwards.
void checkList(SSContext* ctx, const std::string& text, MoxData made) {
  const int32_t bad = VfyPrompt(ctx, int(SSPromptKind::kArea), text.c_str(), 0);
  if (bad == 0) return;
  if (made != 0) WqFreeData(made);
  SSMoxAbort(ctx, bad, text.c_str(), nullptr);
}

// Element 0 holds the data ranges and element 1 the legend text. An absent element leaves its
// group alone, so a caller can change one without the other.
void ssChartSetGroupRanges(SSContext* ctx, const std::string& chart, const std::string& name,
                           MoxData ranges) {
  const uint32_t id = ssChartGetGraphID(ctx, chart.c_str());
  if (id == 0 || name.empty()) return;
  if (present(ranges, 0)) {
    const MoxData series = WqArrayElement(ranges, 0);
    MoxData list = WqMakeArray(0);
    if (WqIsArray(series)) {
      for (int32_t i = 0; i < WqArraySize(series); ++i) {
        const std::string text = strAt(series, i);
        if (!text.empty()) checkList(ctx, text, list);
        // Empty texts are stored too, which keeps each series at its index: ["A1:A3", "", "C1:C3"]
        // stays three entries long.
        list = WqAddStrToArray(list, i, text.c_str());
      }
    } else {
      const std::string text = strAt(ranges, 0);
      if (!text.empty()) {
        checkList(ctx, text, list);
        list = WqAddStrToArray(list, 0, text.c_str());
      }
    }
    // The list has no entries when the caller gave an array without elements, or a plain value
    // whose text is empty. Both delete the data group. An array holding one empty text has size 1
    // and goes to GrphDef instead.
    if (WqArraySize(list) == 0) {
      WqFreeData(list);
      SSChartDeleteGroup(ctx, id, kGroupData, name.c_str());
    } else {
      const int failed = GrphDef(ctx, id, name.c_str(), kGroupData, list);
      // Freed before the result is tested, because the abort below would skip it.
      WqFreeData(list);
      if (failed != 0)
        SSMoxAbort(ctx, kMsgMacroFailed, name.c_str(), XLT("Failed to data create group"));
    }
  }
  if (present(ranges, 1)) {
    const std::string text = strAt(ranges, 1);
    if (text.empty()) {
      SSChartDeleteGroup(ctx, id, kGroupLegendStrings, name.c_str());
    } else {
      if (VfyPrompt(ctx, int(SSPromptKind::kCellOrRange), text.c_str(), 0) != 0)
        SSMoxAbort(ctx, kMsgBadRange, text.c_str(), nullptr);
      if (grphDefOne(ctx, id, name.c_str(), kGroupLegendStrings, text) != 0)
        SSMoxAbort(ctx, kMsgMacroFailed, name.c_str(), XLT("Failed to legend label"));
    }
  }
}

// Sub-operation 12: the rectangle of a location in mils, at 100 % zoom.
MoxData ssChartSizeFromLoc(SSContext* ctx, MoxData loc) {
  // The location is [start, end, f0, f1, f2, f3], where start and end are each [column, row,
  // sheet]. Column comes before row here, unlike in SSCoord, where row is first.
  const MoxData a = WqArrayElement(loc, 0), b = WqArrayElement(loc, 1);
  SSRange range{};
  range.firstColumn = static_cast<int16_t>(WqIntFromArray(a, 0));
  range.firstRow = WqIntFromArray(a, 1);
  range.firstSheet = static_cast<int16_t>(WqIntFromArray(a, 2));
  range.lastColumn = static_cast<int16_t>(WqIntFromArray(b, 0));
  range.lastRow = WqIntFromArray(b, 1);
  range.lastSheet = static_cast<int16_t>(WqIntFromArray(b, 2));
  ssVfyEntireRng(ctx, &range);
  SSView* view = ssMainViewOf(ctx, range.firstSheet);
  SSRect r{};
  const double f[4] = {WqFloatFromArray(loc, 2), WqFloatFromArray(loc, 3), WqFloatFromArray(loc, 4),
                       WqFloatFromArray(loc, 5)};
  // Without a view for the sheet the rectangle keeps its zeros and those are converted.
  if (view != nullptr) {
    if (ctx->docGlobals->zoom == 100)
      ssGetObjDocPos(ctx, view, &range, f[0], f[1], f[2], f[3], &r);
    else
      ssGetTrueObjPos(ctx, view, &range, f[0], f[1], f[2], f[3], &r);
  }
  MoxData out = WqMakeArray(0);
  // The result is [x, y, width, height]. x and width use the horizontal conversion, y and height
  // the vertical one.
  out = WqAddIntToArray(out, 0, SSxpixtomil(ctx, r.x));
  out = WqAddIntToArray(out, 1, SSypixtomil(ctx, r.y));
  out = WqAddIntToArray(out, 2, SSxpixtomil(ctx, r.width));
  return WqAddIntToArray(out, 3, SSypixtomil(ctx, r.height));
}

}  // namespace

void ssMoxAbortOnUnknownObject(SSContext* ctx, const char* name) {
  SSMoxAbort(ctx, kMsgMacroFailed, name, XLT("Unknown Object"));
}

uint32_t ssChartGetGraphID(SSContext* ctx, const char* name) {
  const SSObject* object = GetNamedObj(ctx, name);
  if (object == nullptr) return 0;
  // For an object flagged as cached the cache id decides alone: if ChartRec finds no record for it
  // the answer is 0, with no second try by name.
  if (object->flags & objflag::kChartCached) {
    const auto cache = static_cast<uint32_t>(object->chartCacheId);
    return ChartRec(ctx, cache) != nullptr ? cache : 0;
  }
  return SSGetChartId(ctx, name);
}

// The arguments are [chart, group, type, ranges]. The chart is looked up directly by name with
// SSGetChartId, not through the object as the sub-operations do.
void SSMoxChartDefineDataGroup(SSContext* ctx, MoxData args) {
  const std::string chart = strAt(args, 0), group = strAt(args, 1);
  const int type = WqIntFromArray(args, 2);
  const uint32_t id = SSGetChartId(ctx, chart.c_str());
  if (id == 0) SSMoxAbort(ctx, kMsgMacroFailed, chart.c_str(), XLT("Unknow chart name"));
  const MoxData ranges = present(args, 3) ? WqArrayElement(args, 3) : 0;
  if (ranges == 0 || !WqIsArray(ranges))
    SSMoxAbort(ctx, kMsgMacroFailed, group.c_str(), XLT("Data series has to be an array"));
  // All texts are parsed before GrphDef runs, so a bad one at the end of the array aborts with
  // nothing defined. Only the verdict of PrsArea is used; parsed is thrown away.
  for (int32_t i = 0; i < WqArraySize(ranges); ++i) {
    const std::string text = strAt(ranges, i);
    SSRange parsed{};
    if (PrsArea(ctx, text.c_str(), &parsed) == 0)
      SSMoxAbort(ctx, kMsgMacroFailed, text.c_str(), XLT("Invalid range specification"));
  }
  if (GrphDef(ctx, id, group.c_str(), type, ranges) != 0)
    SSMoxAbort(ctx, kMsgMacroFailed, group.c_str(), XLT("Failed to create group"));
  // The previous command can no longer be undone.
  UndoStart(ctx, 0);
  UndoEnd(ctx);
}

MoxData SSMoxChartUtils(SSContext* ctx, MoxData args) {
  const int op = WqIntFromArray(args, 0);
  const std::string name = strAt(args, 1);
  // These operations take no object name: 10 needs nothing, and 12, 13, 14 and 17 carry their data
  // in element 1. A new operation of that kind must be added here, or it aborts with "Unknown
  // Object".
  const bool named = op != 10 && op != 12 && op != 13 && op != 14 && op != 17;
  if (named && GetNamedObj(ctx, name.c_str()) == nullptr)
    ssMoxAbortOnUnknownObject(ctx, name.c_str());
  // A missing element becomes 0, which the setters read through present as "leave alone".
  const MoxData e2 = present(args, 2) ? WqArrayElement(args, 2) : 0;
  const MoxData e3 = present(args, 3) ? WqArrayElement(args, 3) : 0;
  switch (op) {
    case 1:
      return ssChartGetTitles(ctx, name);
    case 2:
      ssChartSetTitles(ctx, name, e2);
      return 0;
    case 3:
      return ssChartGetAxisLabels(ctx, name, strAt(args, 2));
    case 4:
      ssChartSetAxisLabels(ctx, name, strAt(args, 2), e3);
      return 0;
    case 5: {
      const uint32_t id = ssChartGetGraphID(ctx, name.c_str());
      if (id == 0) return 0;
      return WqMakeStrData(-1, groupText(ctx, id, kGroupLegendTitle, "legend_title").c_str());
    }
    case 6: {
      const uint32_t id = ssChartGetGraphID(ctx, name.c_str());
      if (id == 0 || e2 == 0) return 0;
      // A text, or an array whose first element is the text.
      MoxData one = WqIsArray(e2) ? WqArrayElement(e2, 0) : e2;
      // setSingle reads its text by index, so the text is wrapped in an array of one that is freed
      // after the call.
      MoxData wrapped = WqAddDataToArray(WqMakeArray(0), 0, one);
      setSingle(ctx, id, wrapped, 0,
                {kGroupLegendTitle, "legend_title", "Failed to create legend title", name.c_str()});
      WqFreeData(wrapped);
      return 0;
    }
    case 7:
      return ssChartGetGroupRanges(ctx, name, strAt(args, 2));
    case 8:
      ssChartSetGroupRanges(ctx, name, strAt(args, 2), e3);
      return 0;
    case 9:
      return ssParseRngForChart(ctx, e2);
    case 10: {
      char text[64];
      ssChartGetRefErrStr(ctx, text, sizeof text);
      return WqMakeStrData(-1, text);
    }
    case 11:
      ssChartDestroyAllGroups(ctx, name.c_str());
      return 0;
    case 12:
      // Element 1 is passed on as raw data, since name is "" whenever that element is an array.
      return ssChartSizeFromLoc(ctx, WqArrayElement(args, 1));
    case 13:
      return ssChartCompactRanges(ctx, WqArrayElement(args, 1));
    case 14:
      return ssChartExplodeRanges(ctx, WqArrayElement(args, 1));
    case 15:
      return ssChartGetSeries(ctx, name.c_str());
    case 16:
      ssChartSetSeries(ctx, name.c_str(), e2);
      return 0;
    case 17:
      return ssChartRangeToSeries(ctx, WqArrayElement(args, 1), e2);
    default:
      // An unknown number returns 0, but only after the name check above, so with an unknown
      // object it aborts first.
      return 0;
  }
}

namespace cmdentry {
MoxData SSMoxChartDefineDataGroup(SSContext* ctx, int32_t, const SSMoxArgs& a) {
  gridwork::SSMoxChartDefineDataGroup(ctx, a[1]);
  return 0;
}
// Reserved: the legend labels and label groups go through 1208.
MoxData SSMoxDefineLegendLabels(SSContext*, int32_t, const SSMoxArgs&) { return 0; }
MoxData SSMoxDefineLabelGroup(SSContext*, int32_t, const SSMoxArgs&) { return 0; }
MoxData SSMoxChartUtils(SSContext* ctx, int32_t, const SSMoxArgs& a) {
  return gridwork::SSMoxChartUtils(ctx, a[1]);
}
}  // namespace cmdentry

}  // namespace gridwork
