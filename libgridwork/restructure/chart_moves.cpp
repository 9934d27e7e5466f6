// Chart ranges follow moved, inserted and deleted cells. The hidden
// formulas follow through the cell store's own reference adjustment; here
// the ranges the chart records keep are moved, a range swallowed by deleted
// cells keeps its place with the lost flag, and the state before is noted
// for undo in one chart-groups record.
#include <cstring>
#include <string>

#include "host/macro_values.h"
#include "host/memory.h"
#include "host/texts.h"
#include "model/doc_globals.h"
#include "model/messages/macro_errors.h"
#include "model/range_overlap.h"
#include "model/ss_context.h"
#include "model/undo/undo_journal.h"
#include "model/zarray.h"
#include "objects/chart_record.h"
#include "objects/chart_series.h"
#include "restructure/object_moves.h"
#include "restructure/range_adjust.h"

namespace gridwork {
namespace {

// Keeps the ranges stored in chart records in step with moved and deleted cells. MvFixChartRanges
// goes through the charts and has moveChartRanges treat the ranges of the groups and
// moveChartSeries those of the chart's own series; both ask mvChartOneRange what happens to a
// range. The state before a change is gathered in two note lists, which end up in a single undo
// record. A note therefore has to be taken before the first range it covers is written.
constexpr size_t kRangeTextMax = 64;

// The move as the range helpers need it: the cells that move, the corner they move to, and the
// deleted cells, null when nothing is deleted, as in a cut-move.
struct Move {
  const SSRange* moved;
  SSCoord to;
  const SSRange* lost;
};

// 0 untouched, 1 moved (range changed), 2 lost in deleted cells.
int mvChartOneRange(SSContext* ctx, const Move& m, SSRange* range) {
  // Deletion is tested first and needs the whole range inside the deleted cells; a range only
  // partly inside goes on to the adjustment below.
  if (m.lost != nullptr && RngInCube(ctx, range, m.lost)) return 2;
  if (!RngXRng(ctx, range, m.moved)) return 0;
  SSRange copy = *range;
  // The offsets are target corner minus source corner: cells from row 5 moved to row 8 give +3.
  MvAdjRange(ctx, &copy, m.moved, m.to.column - m.moved->firstColumn, m.to.row - m.moved->firstRow,
             m.to.sheet - m.moved->firstSheet);
  // A range can meet the moved cells and still come out the same. It then counts as untouched, so
  // no undo note is made for it.
  if (std::memcmp(&copy, range, sizeof copy) == 0) return 0;
  *range = copy;
  return 1;
}

// The full range texts of the series joined by ",", an entry left out of
// the texts as "".
std::string seriesText(SSContext* ctx, const SSChartSeries& s) {
  std::string text;
  for (int32_t i = 0; i < s.rangeCount; ++i) {
    if (i > 0) text += ',';
    // The left-out entry still takes its place in the list, so the later ones keep their position:
    // with the second of three left out, the text is first,"",third.
    if (s.ranges[i].flags & chartref::kNotWritten) {
      text += "\"\"";
      continue;
    }
    char piece[kRangeTextMax];
    ssChartGetRngStr(ctx, piece, sizeof piece, s.ranges[i].range);
    text += piece;
  }
  return text;
}

// Takes over the item, which is freed here and must not be used afterwards. A list of 0 is created
// on first use, and the caller has to keep the returned handle in place of the old one.
MoxData appendTo(MoxData list, MoxData item) {
  if (list == 0) list = WqMakeArray(0);
  list = WqAddDataToArray(list, WqArraySize(list), item);
  WqFreeData(item);
  return list;
}

}  // namespace

void NoteChartGroup(SSContext* ctx, const char* chartName, const SSChartGroup* group,
                    MoxData* list) {
  // The note holds chart name, group name, type and series texts at indexes 0 to 3, with null
  // names stored as empty texts. It reads the group as it stands, so it has to be called before a
  // range changes.
  MoxData note = WqMakeArray(0);
  note = WqAddStrToArray(note, 0, chartName != nullptr ? chartName : "");
  note = WqAddStrToArray(note, 1, group->name != nullptr ? group->name : "");
  note = WqAddIntToArray(note, 2, group->type);
  MoxData series = WqMakeArray(0);
  for (int32_t i = 0; i < group->seriesCount; ++i)
    series = WqAddStrToArray(series, i, seriesText(ctx, group->series[i]).c_str());
  note = WqAddDataToArray(note, 3, series);
  WqFreeData(series);
  *list = appendTo(*list, note);
}

namespace {

int moveChartRanges(SSContext* ctx, SSChart* chart, const Move& m, MoxData* groupNotes) {
  // Reset for each move, so the result tells whether this move lost a range, not an earlier one.
  chart->invalid = 0;
  for (int32_t g = 0; g < chart->groupCount; ++g) {
    SSChartGroup& group = chart->groups[g];
    bool noted = false;
    for (int32_t s = 0; s < group.seriesCount; ++s) {
      for (int32_t r = 0; r < group.series[s].rangeCount; ++r) {
        SSChartRangeRef& entry = group.series[s].ranges[r];
        if (entry.flags & chartref::kNotWritten) continue;
        // The adjustment works on a copy, because the group has to be noted with its old ranges
        // before the entry is written.
        SSRange copy = entry.range;
        const int result = mvChartOneRange(ctx, m, &copy);
        if (result == 0) continue;
        // One note per group is enough: it covers all series of the group, and a later one would
        // already contain changed ranges.
        if (!noted) NoteChartGroup(ctx, chart->name, &group, groupNotes);
        noted = true;
        if (result == 2) {
          entry.flags |= chartref::kInvalid;
          group.invalid = 1;
          chart->invalid = 1;
        } else {
          entry.range = copy;
        }
      }
    }
  }
  return chart->invalid;
}

MoxData moveChartSeries(SSContext* ctx, SSChart* chart, const Move& m) {
  MoxData before = 0;
  bool changed = false;
  for (int32_t s = 0; s < chart->seriesCount; ++s) {
    for (int32_t r = 0; r < chart->series[s].rangeCount; ++r) {
      SSChartRangeRef& entry = chart->series[s].ranges[r];
      // An entry already lost no longer follows the cells.
      if (entry.flags & (chartref::kInvalid | chartref::kNotWritten)) continue;
      SSRange copy = entry.range;
      const int result = mvChartOneRange(ctx, m, &copy);
      if (result == 0) continue;
      // Taken at the first change and before it is written, so it holds the series as they were.
      if (!changed) before = ssChartGetSeries(ctx, chart->name);
      changed = true;
      if (result == 2)
        entry.flags |= chartref::kInvalid;
      else
        entry.range = copy;
    }
  }
  if (!changed) return 0;
  // Without earlier series an empty array stands in, so that index 1 of the note is filled.
  if (before == 0) before = WqMakeArray(0);
  MoxData note = WqMakeArray(0);
  note = WqAddStrToArray(note, 0, chart->name);
  note = WqAddDataToArray(note, 1, before);
  WqFreeData(before);
  return note;
}

}  // namespace

void MvFixChartRanges(SSContext* ctx, const SSRange* source, const SSRange* target,
                      const SSRange* deleted) {
  SSDocGlobals* g = ctx->docGlobals;
  if (g == nullptr || source == nullptr || target == nullptr) return;
  const auto list = static_cast<uint32_t>(g->handles[handle::kCharts]);
  const Move m{source, SSCoord{target->firstRow, target->firstColumn, target->firstSheet}, deleted};
  int invalid = 0;
  MoxData seriesNotes = 0, groupNotes = 0;
  // A list handle of 0 means there are no charts, and the loop does not run.
  for (int32_t i = 0; list != 0 && i < zSizeArray(ctx, list); ++i) {
    SSChart* chart =
        ChartRec(ctx, static_cast<uint32_t>(zReadArray(ctx, list, nullptr, i, nullptr)));
    if (chart == nullptr) continue;
    invalid += moveChartRanges(ctx, chart, m, &groupNotes);
    if (MoxData note = moveChartSeries(ctx, chart, m)) seriesNotes = appendTo(seriesNotes, note);
  }
  if (seriesNotes != 0 || groupNotes != 0) {
    // Index 0 is for the series notes and index 1 for the group notes; whichever kind is missing
    // is not set.
    MoxData record = WqMakeArray(2);
    if (seriesNotes != 0) record = WqAddDataToArray(record, 0, seriesNotes);
    if (groupNotes != 0) record = WqAddDataToArray(record, 1, groupNotes);
    NoteDoneWithChartGroups(ctx, record);
    for (MoxData v : {record, seriesNotes, groupNotes})
      if (v != 0) WqFreeData(v);
  }
  // The sum counts charts that lost a range, and the user gets one message however many there are.
  if (invalid != 0) SSBellMsg(ctx, 4135, nullptr, XLT("Some charts have become invalid"));
}

}  // namespace gridwork
