// Charts by name and the series texts. Reading a series text stops at the
// first piece that does not parse and gives nothing back: a half-read series
// would chart other data than the text names.
#include "objects/chart_series.h"

#include <cstring>
#include <string>

#include "formula/compiler/ref_parse.h"
#include "formula/compiler/ref_text.h"
#include "formula/compiler/vocabulary.h"
#include "host/memory.h"
#include "host/texts.h"
#include "model/doc_globals.h"
#include "model/fault_hook.h"
#include "model/object_heap.h"
#include "model/ss_context.h"
#include "model/zarray.h"
#include "objects/chart_record.h"

namespace gridwork {

namespace {

// Longest text of one full range (sheet letters forced) with its NUL.
constexpr size_t kRangeTextMax = 64;

// The series takes the new pointer and count only after the block has grown. On failure both
// fields are as before, and the caller can still hand the series to ssFreeSeries.
bool appendEntry(SSContext* ctx, SSChartSeries* series, const SSRange& range, uint32_t flags) {
  auto* grown = static_cast<SSChartRangeRef*>(
      TaskRealloc(OwnerTask(ctx), series->ranges,
                  static_cast<size_t>(series->rangeCount + 1) * sizeof(SSChartRangeRef)));
  if (grown == nullptr) return false;
  grown[series->rangeCount++] = SSChartRangeRef{range, flags};
  series->ranges = grown;
  return true;
}

}  // namespace

SSChart* ChartRec(SSContext* ctx, uint32_t id) {
  // The order matters: the type word is read only for a valid id, and the pointer is cast only
  // once the type is known to be a chart.
  if (!IsValidObj(ctx, id) || (ObjTypeWord(ctx, id) & kOMTypeMask) != uint16_t(OMType::kChart))
    return nullptr;
  return static_cast<SSChart*>(ObjPtr(ctx, id));
}

int32_t GraphRow(SSContext* ctx, uint32_t chartId) {
  const SSChart* chart = ChartRec(ctx, chartId);
  if (chart == nullptr) {
    SS_FAULT(ctx);
    return 0;
  }
  return chart->row;
}

uint32_t SSGetChartId(SSContext* ctx, const char* name) {
  SSDocGlobals* g = ctx->docGlobals;
  if (g == nullptr || name == nullptr || g->handles[handle::kCharts] == 0) return 0;
  const auto list = static_cast<uint32_t>(g->handles[handle::kCharts]);
  for (int32_t i = 0; i < zSizeArray(ctx, list); ++i) {
    const auto id = static_cast<uint32_t>(zReadArray(ctx, list, nullptr, i, nullptr));
    const SSChart* chart = ChartRec(ctx, id);
    // Records without a name are passed over, and of two charts with the same name the one earlier
    // in the list wins.
    if (chart != nullptr && chart->name != nullptr && streq(chart->name, name)) return id;
  }
  return 0;
}

SSChartSeries* ssSeriesFromRngStr(SSContext* ctx, const char* text) {
  if (text == nullptr) return nullptr;
  const TaskId owner = OwnerTask(ctx);
  std::string work(text);
  auto* series = static_cast<SSChartSeries*>(TaskCalloc(owner, 1, sizeof(SSChartSeries)));
  if (series == nullptr) return nullptr;
  bool ok = true;
  size_t at = 0;
  // The bound includes the end of the text, where a trailing comma leaves one last empty piece.
  // For "A:A1,,A:C3" (10 characters) at runs 0, 5, 6 and then 11, which ends the loop with two
  // entries.
  while (ok && at <= work.size()) {
    size_t comma = work.find(',', at);
    if (comma == std::string::npos) comma = work.size();
    std::string piece = work.substr(at, comma - at);
    at = comma + 1;
    if (piece.empty()) continue;
    // The trim works inside the string's own buffer, so the length has to be set again from the
    // NUL. Otherwise the old length would remain and the comparison with RefErrStr would fail for
    // a padded word.
    trim(piece.data(), 2);
    piece.resize(std::strlen(piece.c_str()));
    SSRange range{};
    // The error word becomes an entry of its own with a zeroed range and kInvalid. It thus keeps
    // its place among the entries, and ssSeriesRngStr writes the word back.
    if (piece == RefErrStr)
      ok = appendEntry(ctx, series, SSRange{}, chartref::kInvalid);
    else
      ok = PrsArea(ctx, piece.c_str(), &range) != 0 && appendEntry(ctx, series, range, 0);
  }
  // Entries read before a bad piece are released with the series. A text such as "" or "," fails
  // no piece but leaves the count at 0 and also gives null.
  if (!ok || series->rangeCount == 0) {
    ssFreeSeries(ctx, series);
    return nullptr;
  }
  return series;
}

char* ssSeriesRngStr(SSContext* ctx, const SSChartSeries* series) {
  std::string text;
  // The null test sits in the loop condition, so a null series falls through to the allocation and
  // yields an empty text, not a null pointer.
  for (int32_t i = 0; series != nullptr && i < series->rangeCount; ++i) {
    const SSChartRangeRef& entry = series->ranges[i];
    if (entry.flags & chartref::kNotWritten) continue;
    char piece[kRangeTextMax];
    if (entry.flags & chartref::kInvalid)
      ssChartGetRefErrStr(ctx, piece, sizeof piece);
    else
      ssChartGetRngStr(ctx, piece, sizeof piece, entry.range);
    text += piece;
    // The comma depends on the position alone, not on whether a later entry is written. Three
    // entries with the last one flagged kNotWritten give "A:A1,A:B2,", which ssSeriesFromRngStr
    // reads back as two entries because it skips the empty end.
    if (i + 1 < series->rangeCount) text += ',';
  }
  auto* out = static_cast<char*>(TaskAlloc(OwnerTask(ctx), text.size() + 1));
  if (out != nullptr) std::memcpy(out, text.c_str(), text.size() + 1);
  return out;
}

// Frees the series block itself, so it takes a series allocated on its own, as ssSeriesFromRngStr
// makes it, and not an element of a chart's series array. The ranges go first, while the pointer
// to them can still be read.
void ssFreeSeries(SSContext* ctx, SSChartSeries* series) {
  if (series == nullptr) return;
  TaskFree(OwnerTask(ctx), series->ranges);
  TaskFree(OwnerTask(ctx), series);
}

int ssChartGetRngStr(SSContext* ctx, char* buffer, size_t size, const SSRange& range) {
  if (range.firstRow == range.lastRow && range.firstColumn == range.lastColumn &&
      range.firstSheet == range.lastSheet)
    return getfullstrcord(ctx, buffer, size,
                          SSCoord{range.firstRow, range.firstColumn, range.firstSheet});
  // This call's result is not used, so the length is measured from the buffer.
  getfullrngstr(ctx, buffer, size, range);
  return static_cast<int>(std::strlen(buffer));
}

int ssChartGetRefErrStr(SSContext*, char* buffer, size_t size) {
  return ssCopyCut(buffer, size, RefErrStr);
}

MoxData ssChartGetSeries(SSContext* ctx, const char* name) {
  // An unknown name gives id 0, for which ChartRec answers null, so one test covers both a missing
  // name and a missing record.
  const SSChart* chart = ChartRec(ctx, SSGetChartId(ctx, name));
  if (chart == nullptr || chart->seriesCount <= 0 || chart->series == nullptr) return 0;
  MoxData list = WqMakeArray(chart->seriesCount);
  for (int32_t i = 0; i < chart->seriesCount; ++i) {
    char* text = ssSeriesRngStr(ctx, &chart->series[i]);
    // A text that could not be allocated is added as an empty one, which keeps element i matched
    // to series i.
    list = WqAddStrToArray(list, i, text != nullptr ? text : "");
    TaskFree(OwnerTask(ctx), text);
  }
  return list;
}

}  // namespace gridwork
