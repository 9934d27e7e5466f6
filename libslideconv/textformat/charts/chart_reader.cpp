// Reading CHART sections: the chart list grows by one chart per quoted name, the chart-level
// lines fill the chart being read, and the nested blocks (axes, data groups, legend, sheet) have
// their handlers in the keyword table, which reach the chart through the read's state. Attribute
// keywords change the current attribute block; each block keyword hands it to the pending
// destination. Grammar (docs/formats/graphics-text.md):
//
//   chart   := "CHART" string { string | chart-line | nested | attribute } "END" "CHART"
//
// A stray token directly in the section is reported and skipped; the charts read so far stay.
#include <strings.h>

#include <utility>

#include "graphics/cvt_file_rec.h"
#include "graphics/filter_runtime.h"
#include "graphics/ge_state.h"
#include "textformat/attr_tokens.h"
#include "textformat/charts/chart_io.h"
#include "textformat/keyword_handlers.h"
#include "textformat/lexer.h"
#include "textformat/read_guards.h"
#include "textformat/section_hooks.h"
#include "textformat/text_reader.h"

namespace slideconv {

using namespace grtext;
using namespace chartbits;

namespace {

// The old-revision chart type words, by type.
constexpr const char* kChrTypes[] = {"PERCENT", "CAT-VAL", "VAL-VAL", "HIST", "SPIDER", "STRATA"};

bool modern(CvtFileRec* rec) { return headerVersion(rec) >= 320; }

// Appends a chart named `name` and makes it the chart being read.
void appendChart(GEstate* ge, CvtFileRec* rec, const char* name) {
  GEchart* chart = nullptr;
  if (mlNewChart(ge, 0, &chart) != 0) throw CvtReadAbort(kCvtReadEnd);
  chartSetName(chart->name, name);
  GrChartRead& cr = chartRead(rec);
  cr.chart = ge->chart_count - 1;
  cr.oldGroups = 0;
}

// An OLD_GRP count beyond the entries read keeps only those.
void closeChart(GEstate* ge, CvtFileRec* rec) {
  GEchart* chart = currentChart(ge, rec);
  if (chart && chart->oldGroupCount > chartRead(rec).oldGroups)
    chart->oldGroupCount = chartRead(rec).oldGroups;
}

// n values into out: a group from version 320 on, else `old` separate numbers.
void readInts(GEstate* ge, CvtFileRec* rec, std::int32_t* out, int n, int old) {
  if (modern(rec)) {
    readGroupValues(ge, rec, out, n);
    return;
  }
  for (int i = 0; i < old; ++i) out[i] = readNumberOr(ge, rec, out[i]);
}

void readFlags(GEstate* ge, CvtFileRec* rec, std::uint32_t& word, ChartBits (*bit)(int), int n,
               int old) {
  std::int32_t v[6];
  for (int i = 0; i < n; ++i) v[i] = bit(i).get(word);
  readInts(ge, rec, v, n, old);
  for (int i = 0; i < n; ++i) bit(i).set(word, v[i]);
}

void readType(GEstate* ge, CvtFileRec* rec, GEchart* c) {
  if (modern(rec)) {
    const int n = chartGroup(ge, rec);
    if (n > 0) kChartType.set(c->chartFlags, tokInt(rec, 0));
    if (n > 1) kTypeFlag1.set(c->chartFlags, tokInt(rec, 1));
    if (n > 2) kTypeFlag2.set(c->chartFlags, tokInt(rec, 2));
    return;
  }
  int type = 0;
  if (mlInTok(ge, rec, 0) == TokClass::STRING) {
    char* word = cvtTokToStr(ge, rec);
    for (int i = 0; word && i < 6; ++i)
      if (strcasecmp(word, kChrTypes[i]) == 0) type = i;
    gfree(ge, word);
  } else {
    badValue(ge, rec, 0);
  }
  kChartType.set(c->chartFlags, type);
}

void readTitleAlign(GEstate* ge, CvtFileRec* rec, GEchart* c) {
  std::int32_t v[6];
  for (int i = 0; i < 3; ++i) v[i] = titleAlign(i).get(c->chartFlags);
  for (int i = 0; i < 3; ++i) v[3 + i] = modern(rec) ? titleFlag(i).get(c->chartFlags) : 1;
  readInts(ge, rec, v, 6, 3);
  for (int i = 0; i < 3; ++i) titleAlign(i).set(c->chartFlags, v[i]);
  for (int i = 0; i < 3; ++i) titleFlag(i).set(c->chartFlags, v[3 + i]);
}

void readNullFormat(GEstate* ge, CvtFileRec* rec, GEchart* c) {
  int code = 0;
  if (mlInTok(ge, rec, 0) == TokClass::KEYWORD) {
    const Kw kw = static_cast<Kw>(tokValue(rec));
    code = kw == Kw::GAP ? 3 : kw == Kw::SPAN ? 2 : kw == Kw::SUBS ? 1 : 0;
  }
  kNullFormat.set(c->chartFlags, code);
}

void readThreeD(GEstate* ge, CvtFileRec* rec, GEchart* c) {
  // The writer's order of the twelve values.
  constexpr int kOrder[6] = {0, 2, 1, 4, 3, 5};
  const int n = chartGroup(ge, rec);
  if (n <= 0) return;
  for (int i = 0; i < 6; ++i) c->threeDA[i] = c->threeDB[i] = 0;
  for (int i = 0; i < 6; ++i) {
    if (2 * i < n) c->threeDA[kOrder[i]] = tokInt(rec, 2 * i);
    if (2 * i + 1 < n) c->threeDB[kOrder[i]] = tokInt(rec, 2 * i + 1);
  }
}

void readChartInfo(GEstate* ge, CvtFileRec* rec, GEchart* c) {
  const int n = chartGroup(ge, rec);
  std::int32_t* ints[5] = {&c->chartInfo1, &c->pieInfo, &c->chartInfo5, &c->chartInfo6,
                           &c->chartInfo7};
  constexpr int kIntAt[5] = {0, 3, 4, 5, 6};
  for (int i = 0; i < 5; ++i)
    if (kIntAt[i] < n) *ints[i] = tokInt(rec, kIntAt[i]);
  if (n > 1) c->barInfo[0] = chartReal(rec, 1);
  if (n > 2) c->barInfo[1] = chartReal(rec, 2);
}

void readOldGroup(GEstate* ge, CvtFileRec* rec, GEchart* c) {
  std::int32_t v[4] = {0, 0, 0, 0};
  if (readGroupValues(ge, rec, v, 4) == 0) return;
  GEoldgroup& g = appendEntry(ge, chartRead(rec).oldGroups, c->oldGroups);
  for (int i = 0; i < 4; ++i) g.values[i] = v[i];
}

void readBarInfo(GEstate* ge, CvtFileRec* rec, double* bar) {
  if (modern(rec)) {
    const int n = chartGroup(ge, rec);
    for (int i = 0; i < 2 && i < n; ++i) bar[i] = chartReal(rec, i);
    return;
  }
  for (int i = 0; i < 2; ++i) bar[i] = chartNextReal(ge, rec);
}

// A sheet read before the orientation changed keeps its labels in their roles.
void setOrientation(GEchart* c, std::int32_t orientation) {
  if (c->sheet && (c->sheetOrientation == 1) != (orientation == 1))
    std::swap(c->sheet->labelList1, c->sheet->labelList2);
  c->sheetOrientation = orientation;
}

// The chart-level keywords that ReadCHART reads itself; false for the others.
bool chartLine(GEstate* ge, CvtFileRec* rec, GEchart* c, Kw kw) {
  switch (kw) {
    case Kw::TYPE:
      return readType(ge, rec, c), true;
    case Kw::TITLE:
      return chartSetText(ge, c->title, chartNextText(ge, rec)), true;
    case Kw::SUBTITLE:
      return chartSetText(ge, c->subtitle, chartNextText(ge, rec)), true;
    case Kw::FOOT:
      return chartSetText(ge, c->foot, chartNextText(ge, rec)), true;
    case Kw::TITLE_ALIGN:
      return readTitleAlign(ge, rec, c), true;
    case Kw::NULL_FMT:
      return readNullFormat(ge, rec, c), true;
    case Kw::THREE_D:
      return readThreeD(ge, rec, c), true;
    case Kw::CHART_INFO:
      return readChartInfo(ge, rec, c), true;
    case Kw::MISC_CHART_INFO: {
      const int n = chartGroup(ge, rec);
      if (n > 0) kMiscFlag.set(c->chartFlags2, tokInt(rec, 0));
      if (n > 1) setOrientation(c, tokInt(rec, 1));
      return true;
    }
    case Kw::OLD_GRP:
      return readOldGroup(ge, rec, c), true;
    case Kw::BAR_INFO:
      return readBarInfo(ge, rec, c->barInfo), true;
    default:
      break;
  }
  ChartAttrSlot slot;
  slot.owner = ChartAttrSlot::Owner::CHART;
  slot.chart = chartRead(rec).chart;
  slot.block = kw;
  if (!slotBlock(ge, slot)) return false;
  switchPending(ge, rec, slot);
  return true;
}

// Resets the chart reader's state when the section ends, however it ends.
class ChartSection {
 public:
  ChartSection(CvtFileRec* rec, Thing* scratch) : cr_(chartRead(rec)) {
    cr_.reading = true;
    cr_.scratch = scratch;
    cr_.pending = {};
  }
  ~ChartSection() { cr_ = GrChartRead{}; }
  ChartSection(const ChartSection&) = delete;
  ChartSection& operator=(const ChartSection&) = delete;

 private:
  GrChartRead& cr_;
};

// A stray token: reported (a number as in an object body) and skipped.
void strayToken(GEstate* ge, CvtFileRec* rec, TokClass c) {
  syncText(ge, rec);
  mlInError(ge, rec, c == TokClass::NUMBER ? 10 : 7);
}

}  // namespace

void mlInCHART(GEstate* ge, CvtFileRec* rec) {
  if (chartRead(rec).reading) return;
  if (headerVersion(rec) >= 320) {
    mlInCheckTables(ge, rec);
    mlInCheckSession(ge, rec);
  }
  Thing* scratch = model::zeroedArray<Thing>(ge, 1);
  if (!scratch) throw CvtReadAbort(kCvtReadEnd);
  struct Drop {
    GEstate* ge;
    Thing* t;
    ~Drop() { dropReadThing(ge, t); }
  } drop{ge, scratch};
  chartRead(rec).scratch = scratch;
  ReadCHART(ge, rec, scratch, nullptr);
}

void ReadCHART(GEstate* ge, CvtFileRec* rec, Thing* scratch, int*) {
  GrChartRead& cr = chartRead(rec);
  // A CHART inside a chart is skipped; one reached from elsewhere is a section of its own.
  if (cr.reading) return;
  if (!scratch || scratch != cr.scratch) return mlInCHART(ge, rec);
  ChartSection section(rec, scratch);
  mlInTok(ge, rec, 0);
  char* name = chartTokenText(ge, rec, 0);
  appendChart(ge, rec, name);
  gfree(ge, name);
  while (!(rec->flags & kCvtEndOfInput)) {
    const TokClass c = mlInTok(ge, rec, 1);
    if (c == TokClass::END) break;
    if (c == TokClass::STRING) {
      closeChart(ge, rec);
      name = cvtTokToStr(ge, rec);
      appendChart(ge, rec, name ? name : "");
      gfree(ge, name);
      continue;
    }
    if (c != TokClass::KEYWORD) {
      strayToken(ge, rec, c);
      continue;
    }
    const Kw kw = static_cast<Kw>(tokValue(rec));
    if (kw == Kw::END) {
      storePending(ge, rec);
      closeChart(ge, rec);
      mlInTok(ge, rec, 0);
      return;
    }
    if (chartLine(ge, rec, currentChart(ge, rec), kw)) continue;
    if (chartGeneralKeyword(ge, rec, scratch, true)) break;
  }
  storePending(ge, rec);
  closeChart(ge, rec);
}

// Chart-level handlers: each fills the chart being read, and does nothing outside a chart.
#define GR_CHART_HANDLER(name, body)                            \
  void Read##name(GEstate* ge, CvtFileRec* rec, Thing*, int*) { \
    GEchart* c = currentChart(ge, rec);                         \
    if (!c) return;                                             \
    body;                                                       \
  }

GR_CHART_HANDLER(MARGIN, readInts(ge, rec, c->margin, 4, 4))
GR_CHART_HANDLER(EXTENT, readInts(ge, rec, c->extent, 4, 4))
GR_CHART_HANDLER(CLOSE, readFlags(ge, rec, c->chartFlags, closeFlag, 6, 4))
GR_CHART_HANDLER(HORZ, kTypeFlag1.set(c->chartFlags, 0); kTypeFlag2.set(c->chartFlags, 0))
GR_CHART_HANDLER(VERT, kTypeFlag1.set(c->chartFlags, 1); kTypeFlag2.set(c->chartFlags, 1))
GR_CHART_HANDLER(PIE_INFO, c->pieInfo = readNumberOr(ge, rec, c->pieInfo))

void ReadOFFSET(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  GEchart* c = currentChart(ge, rec);
  if (!c) return;
  std::int32_t v[8] = {c->offset1, c->offset2};
  for (int i = 0; i < 6; ++i) v[2 + i] = c->offset3to8[i];
  readInts(ge, rec, v, 8, 2);
  c->offset1 = v[0], c->offset2 = v[1];
  for (int i = 0; i < 6; ++i) c->offset3to8[i] = v[2 + i];
}

void ReadGRIDS(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  GEchart* c = currentChart(ge, rec);
  if (!c) return;
  std::int32_t v[6];
  for (int i = 0; i < 6; ++i) v[i] = gridFlag(i).get(i < 5 ? c->chartFlags : c->chartFlags2);
  readInts(ge, rec, v, 6, 4);
  for (int i = 0; i < 6; ++i) gridFlag(i).set(i < 5 ? c->chartFlags : c->chartFlags2, v[i]);
}

void ReadCHART_COUNTS(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  GEchart* c = currentChart(ge, rec);
  if (!c) return;
  std::int32_t v[5] = {c->countX, c->countY, c->countZ, c->oldGroupCount,
                       kCountsType.get(c->chartFlags)};
  readInts(ge, rec, v, 5, headerVersion(rec) >= 311 ? 5 : 4);
  if (!modern(rec) && headerVersion(rec) < 311) v[4] = kChartType.get(c->chartFlags);
  c->countX = v[0], c->countY = v[1], c->countZ = v[2], c->oldGroupCount = v[3];
  kCountsType.set(c->chartFlags, v[4]);
}

}  // namespace slideconv
