// New charts, axes, number formats and data groups with their defaults. The values are those
// the graphics text format writes for each line; each text size s (ten-thousandths of a point)
// comes with its character height s x 1000 / 720000 mils, at least 1.
#include <algorithm>
#include <cstring>

#include "charts/chart_library.h"
#include "graphics/chart_record.h"
#include "graphics/cvt_file_rec.h"
#include "graphics/ge_state.h"
#include "graphics/model_alloc.h"
#include "graphics/text/cvt_text.h"
#include "textformat/charts/chart_io.h"

namespace slideconv {

using namespace chartbits;

namespace {

// Builds new charts, axes and data groups in place inside arrays owned by the document or the
// chart. Each add call grows its array by resizing, counts the new record, clears it and then
// fills in defaults. Text settings cascade by copying: the document's attributes go into the
// chart's default block, and that block goes into titles, legend, axes and groups, so a change to
// the block reaches only the copies made later. Pointers to charts, axes, groups or points should
// be fetched again after an add call, since the array may have moved.
constexpr int kSize10 = 100000, kSize12 = 120000, kSize14 = 140000, kTitleSize = 180000;

// Integer division drops the fraction: size 100000 gives 138, 120000 gives 166 and 180000 gives
// 250. The product stays within a 32-bit int for sizes up to 2147483.
int heightOf(int size) { return std::max(size * 1000 / 720000, 1); }

// Gives a text block a face and size; the height follows the size.
void textBlock(GEstate* ge, CvtFileRec* rec, GEattrs& a, const char* face, int size,
               bool title = false) {
  a.face = CvtAddFont(ge, rec, face);
  a.size = size;
  a.vSpaceLine = a.lineSpace = heightOf(size);
  // A title keeps the first and last spacing it copied from the default block, so the block must
  // be copied in before this call.
  if (!title) a.vSpaceFirst = a.vSpaceLast = 0;
}

// The count goes up only once the larger array is stored, so a failed resize adds no axis. The
// returned pointer holds until the next append to the same list.
GEchartaxis* appendAxis(GEstate* ge, GEchartaxis*& axes, std::int32_t& count) {
  GEchartaxis* grown = model::resizeArray(ge, axes, std::int64_t{count} + 1);
  if (!grown) return nullptr;
  axes = grown;
  GEchartaxis* a = &axes[count++];
  *a = GEchartaxis{};
  return a;
}

GEchartaxis* axisAt(GEchart* c, int kind, int index) {
  GEchartaxis* axes = kind == kAxisX ? c->xAxes : kind == kAxisY ? c->yAxes : c->zAxes;
  const int count = kind == kAxisX ? c->xAxisCount : kind == kAxisY ? c->yAxisCount : c->zAxisCount;
  // Callers can probe for an axis with this: a missing list, a negative index or one past the end
  // gives null.
  return axes && index >= 0 && index < count ? &axes[index] : nullptr;
}

void setFlags(std::uint32_t& word, const ChartBits* bits, const int* values, int n) {
  for (int i = 0; i < n; ++i) bits[i].set(word, values[i]);
}

void legendDefaults(GEstate* ge, CvtFileRec* rec, GEchart* c) {
  GElegend& l = c->legend;
  kLegAlign1.set(l.legendFlags, 2);
  l.legAlign2 = 0;
  kLegAlign3.set(l.legendFlags, 0);
  l.legAlign4 = 0;
  kLegAlign5.set(l.legendFlags, 1);
  const int fmt[5] = {0, 1, 0, 0, 0};
  for (int i = 0; i < 5; ++i) legFmt(i).set(l.legendFlags, fmt[i]);
  l.legFmt6 = 1;
  std::fill(l.legMarg, l.legMarg + 6, 75);
  kLegMargFlag.set(l.legendFlags, 1);
  l.legendTitle = nullptr;
  // The legend blocks start as copies, so the chart's default attributes must be complete before
  // this runs.
  l.legBoxAttrs = c->defAttrs;
  l.legLabAttrs = c->defAttrs;
  textBlock(ge, rec, l.legLabAttrs, "Helvetica", kSize10);
  l.legTitAttrs = c->defAttrs;
  textBlock(ge, rec, l.legTitAttrs, "Helvetica", kSize10);
  l.legTitAttrs.horJust = 1;
}

// THREE_D values 1 to 12 in the record's order of storage.
void setThreeD(GEchart* c, const int (&v)[12]) {
  // The values come in pairs, and pair i goes to slot kOrder[i] of the two arrays. With the chart
  // defaults, pair 1 (-45, -45) lands in slot 2 and pair 2 (-10, -10) in slot 1.
  constexpr int kOrder[6] = {0, 2, 1, 4, 3, 5};
  for (int i = 0; i < 6; ++i)
    c->threeDA[kOrder[i]] = v[2 * i], c->threeDB[kOrder[i]] = v[2 * i + 1];
}

// Must run after bg_set_axis_defaults, which overwrites the whole axAttrs block.
void axisLines(GEchartaxis* a, const CvtFileRec* rec) {
  a->axAttrs.fillFore = a->axAttrs.fillBack = 0;
  a->axAttrs.lineFore = a->axAttrs.lineBack = rec->attrs.lineFore;
}

}  // namespace

void setChartThreeD(GEchart* c, const int (&v)[12]) { setThreeD(c, v); }

// The old texts are released first, so each of the six pointers must be null or own its text. A
// new record must therefore be zeroed before it comes here. Each format gets its own copies, which
// can be replaced separately.
void bg_set_number_format_defaults(GEstate* ge, GEnumformat* f) {
  for (char** t : {&f->fmtText1, &f->fmtText2, &f->amText, &f->pmText, &f->trueText, &f->falseText})
    model::release(ge, *t);
  f->numFmt1 = 0, f->numFmt2 = 0, f->numFmt3 = 1, f->numFmt4 = 0, f->numFmt5 = 1, f->numFmt6 = 2;
  f->fmtText1 = model::copyText(ge, "");
  f->fmtText2 = model::copyText(ge, "");
  f->amText = model::copyText(ge, "AM");
  f->pmText = model::copyText(ge, "PM");
  f->trueText = model::copyText(ge, "True");
  f->falseText = model::copyText(ge, "False");
  f->thousandsSep = ',';
  f->decimalSep = '.';
}

void bg_set_axis_defaults(GEstate* ge, CvtFileRec* rec, GEchart* c, int kind, int index,
                          int placement) {
  GEchartaxis* a = axisAt(c, kind, index);
  if (!a) return;
  kTickType.set(a->axisFlags, placement & 7);
  // Axis 0 is the model for later axes of its kind: they copy its tick settings and attributes as
  // they stand now, including changes made since its defaults were set.
  const GEchartaxis* first = index > 0 ? axisAt(c, kind, 0) : nullptr;
  if (index == 0) {
    a->tickType2 = c->offset1;
    a->tickType3 = c->offset2;
  } else if (first) {
    a->tickType2 = first->tickType2;
    a->tickType3 = first->tickType3;
  }
  a->tickType4 = 50;
  const ChartBits align[4] = {kTickAlign1, kTickAlign2, kTickAlign3, kTickAlign4};
  const int ones[4] = {1, 1, 1, 1};
  setFlags(a->axisFlags, align, ones, 4);
  const int fmt[8] = {0, 1, 1, 1, 1, 1, 2, 2};
  setFlags(a->axisFlags, kAxisFmtFlags, fmt, 8);
  // The first X axis gets 2, the first Y or Z axis 0, and each further axis 1.
  kAxisFmt9.set(a->axisFlags, index == 0 ? (kind == kAxisX ? 2 : 0) : 1);
  a->axisFmt10 = 0.0;
  kAxisFmt15.set(a->axisFlags, 0);
  a->majorInt1 = 50;
  a->minorInt1 = 20;
  a->labelFilter1 = 0;
  // The label strings are separate blocks, so they go before the array that points to them.
  for (int i = 0; a->labels && i < a->labelCount; ++i) gfree(ge, a->labels[i]);
  model::release(ge, a->labels);
  model::release(ge, a->labelNumbers);
  a->labelCount = 0;
  model::release(ge, a->axisName);
  // Copied from the chart, so the chart's barInfo must be set before its axes are made.
  a->barInfo[0] = c->barInfo[0];
  a->barInfo[1] = c->barInfo[1];
  bg_set_number_format_defaults(ge, &a->numFormat);
  if (index == 0 || !first) {
    a->axAttrs = c->defAttrs;
    a->axTikAttrs = c->defAttrs;
    a->axTikLabAttrs = c->defAttrs;
    textBlock(ge, rec, a->axTikLabAttrs, "Helvetica", kSize10);
    a->axLabAttrs = c->defAttrs;
    textBlock(ge, rec, a->axLabAttrs, "Times", kSize12);
    a->axLabAttrs.shearAngle[1] = kind == kAxisY ? 90 : 0;
  } else {
    a->axAttrs = first->axAttrs;
    a->axTikAttrs = first->axTikAttrs;
    a->axTikLabAttrs = first->axTikLabAttrs;
    a->axLabAttrs = first->axLabAttrs;
  }
}

// Expects a zeroed chart whose defAttrs is already filled, as bgAddChart provides. Titles and
// groups are set to null without being freed, and the axes are appended to whatever lists the
// chart holds.
void bgChartDefaults(GEstate* ge, CvtFileRec* rec, GEchart* c) {
  std::uint32_t& f = c->chartFlags;
  kChartType.set(f, 1);
  kTypeFlag1.set(f, 0);
  kTypeFlag2.set(f, 0);
  kCountsType.set(f, 1);
  // Set before any copy of defAttrs is taken, so that titles, grid lines, legend and axes inherit
  // this line colour.
  c->defAttrs.lineFore = c->defAttrs.lineBack = rec->attrs.lineFore;
  const int margin[4] = {150, 20, 20, 20};
  std::copy(margin, margin + 4, c->margin);
  const int extent[4] = {60250, 58500, 70250, 62500};
  std::copy(extent, extent + 4, c->extent);
  c->title = c->subtitle = c->foot = nullptr;
  const int align[6] = {1, 1, 0, 1, 1, 1};
  // The first three values are the alignments of the three titles, the last three their flags.
  for (int i = 0; i < 3; ++i) titleAlign(i).set(f, align[i]), titleFlag(i).set(f, align[3 + i]);
  c->offset1 = 500;
  c->offset2 = 500;
  std::fill(c->offset3to8, c->offset3to8 + 6, 0);
  c->titleAttrs = c->defAttrs;
  textBlock(ge, rec, c->titleAttrs, "Times", kTitleSize, true);
  c->titleAttrs.bold = 1;
  c->titleAttrs.horJust = 1;
  c->subtitleAttrs = c->defAttrs;
  textBlock(ge, rec, c->subtitleAttrs, "Helvetica", kSize14);
  c->subtitleAttrs.bold = 1;
  c->subtitleAttrs.horJust = 1;
  c->footAttrs = c->defAttrs;
  textBlock(ge, rec, c->footAttrs, "Helvetica", kSize10);
  c->footAttrs.italics = 1;
  c->footAttrs.horJust = 1;
  const int close[6] = {0, 0, 0, 0, 1, 0};
  for (int i = 0; i < 6; ++i) closeFlag(i).set(f, close[i]);
  for (int i = 0; i < 5; ++i) gridFlag(i).set(f, 0);
  gridFlag(5).set(c->chartFlags2, 0);
  for (GEattrs* a : {&c->majHrzAttrs, &c->minHrzAttrs, &c->majVrtAttrs, &c->minVrtAttrs,
                     &c->majDptAttrs, &c->minDptAttrs})
    *a = c->defAttrs;
  legendDefaults(ge, rec, c);
  setThreeD(c, {0, 0, -45, -45, -10, -10, 0, 0, 50, 50, 1, 1});
  c->dataGroupCount = 0;
  c->dataGroups = nullptr;
  c->chartInfo1 = 0;
  c->barInfo[0] = 25.0;
  c->barInfo[1] = 0.0;
  c->pieInfo = c->chartInfo5 = c->chartInfo6 = c->chartInfo7 = 0;
  kNullFormat.set(f, 1);
  if (GEchartaxis* x = appendAxis(ge, c->xAxes, c->xAxisCount)) {
    bg_set_axis_defaults(ge, rec, c, kAxisX, 0, 0);
    kAxisFmt9.set(x->axisFlags, 2);
    x->axisFmt10 = 0.0;
  }
  if (GEchartaxis* y = appendAxis(ge, c->yAxes, c->yAxisCount)) {
    bg_set_axis_defaults(ge, rec, c, kAxisY, 0, 1);
    y->axLabAttrs.shearAngle[1] = 900000;
  }
  if (appendAxis(ge, c->zAxes, c->zAxisCount)) {
    bg_set_axis_defaults(ge, rec, c, kAxisZ, 0, 0);
    // The bit is set only when the Z axis was really added.
    c->chartFlags2 |= 1u << 3;
  }
  // This comes last because the axis defaults would overwrite these colours. An axis that could
  // not be added is passed over.
  for (int k = kAxisX; k <= kAxisZ; ++k)
    if (GEchartaxis* a = axisAt(c, k, 0)) axisLines(a, rec);
}

int bgAddChart(GEstate* ge, CvtFileRec* rec, const char* name) {
  GEchart* grown = model::resizeArray(ge, ge->charts, std::int64_t{ge->chart_count} + 1);
  // On failure the count comes back unchanged, so a caller detects it by comparing with the count
  // from before.
  if (!grown) return ge->chart_count;
  ge->charts = grown;
  GEchart* c = &ge->charts[ge->chart_count++];
  // Zeroing gives the null pointers and zero counts that the default functions rely on when they
  // release texts and append axes.
  std::memset(static_cast<void*>(c), 0, sizeof *c);
  c->defAttrs = ge->def_attrs;
  bgChartDefaults(ge, rec, c);
  // Replaces the 1 that bgChartDefaults has just stored, so it has to follow that call.
  kNullFormat.set(c->chartFlags, 3);
  // Cleared only after the defaults were copied out: titles and axes keep the document's fill
  // colours, while group label attributes copied later get 0.
  c->defAttrs.fillFore = c->defAttrs.fillBack = 0;
  c->legend.legBoxAttrs.fillFore = 0;
  c->legend.legBoxAttrs.fillBack = 1;
  bg_get_chart_name(ge, c, name);
  kMiscFlag.set(c->chartFlags2, 1);
  return ge->chart_count;
}

namespace {

// The defaults of the group at the end of the chart's list, which has room for it.
void initGroup(GEstate* ge, CvtFileRec* rec, GEchart* c) {
  // The name is made before the count goes up, so the slot that is not yet filled in is not
  // counted among the chart's groups.
  char* name = bgcreateNewGroupName(ge, c, nullptr);
  GEdatagroup* g = &c->dataGroups[c->dataGroupCount++];
  std::memset(static_cast<void*>(g), 0, sizeof *g);
  kDataLabelAlign.set(g->groupFlags, 1);
  g->grpBuf2 = 50;
  GEattrs& a = g->groupAttrs;
  a = c->defAttrs;
  a.fillFore = rec->attrs.fillFore;
  a.fillBack = rec->attrs.fillBack;
  a.fillType = 5;
  a.fillValue = 1000;
  a.lineFore = rec->attrs.lineFore;
  a.lineBack = rec->attrs.lineBack;
  a.lineStyle = rec->attrs.lineStyle;
  // A thickness of 0 in the record becomes 1 here.
  a.thickness = rec->attrs.thickness != 0 ? rec->attrs.thickness : 1;
  g->groupLabAttrs = c->defAttrs;
  g->dataTypeExtra = -1;
  kDataTypeFlag.set(g->groupFlags, 1);
  if (name) {
    // A name longer than the field is cut, leaving one byte for the terminator.
    const std::size_t n = std::min(std::strlen(name), sizeof g->groupName - 1);
    std::memcpy(g->groupName, name, n);
    g->groupName[n] = '\0';
  }
  gfree(ge, name);
  bg_set_number_format_defaults(ge, &g->numFormat);
}

}  // namespace

int bgAddChartGroups(GEstate* ge, CvtFileRec* rec, GEchart* c, int count) {
  // Clips the request to the room left: with 1020 groups present, asking for 10 adds 4. A full
  // chart or a count of 0 or less adds none.
  const int n = std::min(count, kMaxChartGroups - c->dataGroupCount);
  if (n <= 0) return 0;
  // One resize makes room for all n groups, which initGroup relies on as it appends without
  // checking.
  GEdatagroup* grown = model::resizeArray(ge, c->dataGroups, std::int64_t{c->dataGroupCount} + n);
  if (!grown) return 0;
  c->dataGroups = grown;
  for (int i = 0; i < n; ++i) initGroup(ge, rec, c);
  return n;
}

// The new group is the last one, so its index is the new count less one.
int bgAddChartGroup(GEstate* ge, CvtFileRec* rec, GEchart* c) {
  return bgAddChartGroups(ge, rec, c, 1) == 1 ? c->dataGroupCount - 1 : -1;
}

void bgAddChartGroupData(GEstate* ge, void*, void*, GEdatagroup* g) {
  // If the array cannot grow, the function returns with the count unchanged and reports nothing.
  GEdatapoint* grown = model::resizeArray(ge, g->points, std::int64_t{g->pointCount} + 1);
  if (!grown) return;
  g->points = grown;
  GEdatapoint& p = g->points[g->pointCount++];
  p = GEdatapoint{};
  p.xCount = p.yCount = p.zCount = 1;
  p.x[0] = p.y[0] = p.z[0] = 1.0;
}

namespace {
// The old text is released before the new one is copied, so text must not point into the field
// being replaced.
void replaceText(GEstate* ge, char*& field, const char* text) {
  model::release(ge, field);
  field = model::copyText(ge, text);
}
}  // namespace

void bgAddTitle(GEstate* ge, GEchart* c, const char* text) { replaceText(ge, c->title, text); }
void bgAddSubTitle(GEstate* ge, GEchart* c, const char* text) {
  replaceText(ge, c->subtitle, text);
}
void bgAddFooter(GEstate* ge, GEchart* c, const char* text) { replaceText(ge, c->foot, text); }

}  // namespace slideconv
