// Charts by name and the text form of their series: a comma-separated list
// of full range texts ("A:A1..A:A5,A:C3"), in which the reference-error word
// stands for an entry that lost its range.
//
// Series made here, their entries and the texts returned are task blocks of
// the context's owner; ssFreeSeries releases a series.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/macro_values.h"
#include "state/cell.h"

namespace gridwork {

struct SSContext;
struct SSChartSeries;

// The id of the first chart of the chart list with exactly this name; 0
// when none.
uint32_t SSGetChartId(SSContext* ctx, const char* name);

// A new series from the text, or null when the text has no piece or a
// piece is neither an area nor the reference-error word. Empty pieces
// between commas are skipped, pieces trimmed of blanks.
SSChartSeries* ssSeriesFromRngStr(SSContext* ctx, const char* text);
// The series' text as a new task block (empty for a null series, or null
// when it cannot be allocated). Entries flagged not written are left out;
// every written entry but the series' last is followed by a comma.
char* ssSeriesRngStr(SSContext* ctx, const SSChartSeries* series);
// Frees the series' entries and the series.
void ssFreeSeries(SSContext* ctx, SSChartSeries* series);

// The full text of a range into buffer (size bytes, cut to fit): one cell
// when both corners coincide, else the range form. Returns its length.
int ssChartGetRngStr(SSContext* ctx, char* buffer, size_t size, const SSRange& range);
// The reference-error word into buffer (size bytes, cut to fit).
int ssChartGetRefErrStr(SSContext* ctx, char* buffer, size_t size);

// A macro array with the text of each series of the named chart; 0 when
// there is no such chart or it has no series.
MoxData ssChartGetSeries(SSContext* ctx, const char* name);

}  // namespace gridwork
