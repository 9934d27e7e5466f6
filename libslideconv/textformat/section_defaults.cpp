// The default definitions of the chart sections (section_hooks.h), which the chart part of the
// format supplies. They are weak: its own definitions replace them. The writer writes no chart,
// the reader skips a chart section as one without a reader, and chart pictures are kept as read.
#include "textformat/section_hooks.h"
#include "textformat/text_reader.h"

#define GR_DEFAULT __attribute__((weak))

namespace slideconv {

using namespace grtext;

GR_DEFAULT void mlOutChart(GEstate*, CvtFileRec*) {}

GR_DEFAULT void mlInCHART(GEstate* ge, CvtFileRec* rec) { skipSection(ge, rec); }
GR_DEFAULT void* setChartData(GEstate*, CvtFileRec*, Thing*, int, int) { return nullptr; }
GR_DEFAULT int cvtRepairChart(GEstate*, CvtFileRec*, Thing*) { return 0; }
GR_DEFAULT void CalcNumBars(GEstate*, int, int) {}

}  // namespace slideconv
