// Fuzz target over the texts the sheet model reads from files and macro
// arguments outside the formula language: chart series texts (a series read
// must be written and read back to the same entries), object type and
// placement tokens, and the date library's date, time and scanner texts. The
// first byte picks the reader; the rest is the text.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "formula/addin_dates.h"
#include "host/memory.h"
#include "host/tasks.h"
#include "model/ss_context.h"
#include "objects/chart_record.h"
#include "objects/chart_series.h"
#include "objects/object_lists.h"
#include "shell/context_init.h"

namespace {

using namespace gridwork;

SSContext* Context() {
  static SSContext* ctx = initSS(WqHostStart("series-texts-fuzz"));
  return ctx;
}

bool Same(const SSChartSeries* a, const SSChartSeries* b) {
  if (a->rangeCount != b->rangeCount) return false;
  for (int32_t i = 0; i < a->rangeCount; ++i) {
    const SSRange &x = a->ranges[i].range, &y = b->ranges[i].range;
    if (a->ranges[i].flags != b->ranges[i].flags || x.firstRow != y.firstRow ||
        x.lastRow != y.lastRow || x.firstColumn != y.firstColumn || x.lastColumn != y.lastColumn ||
        x.firstSheet != y.firstSheet || x.lastSheet != y.lastSheet)
      return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  SSContext* ctx = Context();
  if (ctx == nullptr) return 0;
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  switch (data[0] % 3) {
    case 0: {
      SSChartSeries* series = ssSeriesFromRngStr(ctx, text.c_str());
      if (series == nullptr) break;
      char* written = ssSeriesRngStr(ctx, series);
      SSChartSeries* back = written != nullptr ? ssSeriesFromRngStr(ctx, written) : nullptr;
      const bool kept = back != nullptr && Same(series, back);
      ssFreeSeries(ctx, back);
      TaskFree(OwnerTask(ctx), written);
      ssFreeSeries(ctx, series);
      if (!kept) std::abort();
      break;
    }
    case 1:
      getObjTypeFromToken(ctx, text.c_str());
      getObjPropertyFromToken(ctx, text.c_str());
      break;
    case 2:
      ssDATEVALUE(text.c_str());
      ssTIMEVALUE(text.c_str());
      nscan(text.c_str());
      mscan(text.c_str());
      pscan(text.c_str());
      break;
  }
  return 0;
}
