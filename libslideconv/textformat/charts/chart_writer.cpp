// Writing CHART sections, one per chart of the document in list order: the chart's picture texts
// are prepared first, then its name line, the chart-level lines, the sheet, axes, old groups,
// data groups, legend and the attribute blocks, and END CHART in column 0 with an empty line
// after it. Nothing is written in the old version-1.1 form. Every line starts at the nesting
// depth and ends with a newline, so the column is 0 between lines.
#include "graphics/codecs/char_output.h"
#include "graphics/cvt_file_rec.h"
#include "graphics/ge_state.h"
#include "textformat/charts/chart_io.h"
#include "textformat/section_hooks.h"
#include "textformat/text_writer.h"
#include "textformat/writer_output.h"

namespace slideconv {

using namespace grtext;
using namespace chartbits;

namespace {

// Turns each chart record into keyword lines, most of them a keyword with a bracketed list of
// integers. mlOutChart walks the charts and mlOutChartData writes one, going through
// outChartLines, the axis, sheet, group and legend writers and then the attribute blocks. They
// share the depth and column kept for the output: mlOutChartData leaves the depth one higher, and
// mlOutChart lowers it again. Packed flag words are taken apart by the chartbits fields just
// before they are written.
constexpr const char* kNullFormats[4] = {"PLOT", "SUBS", "SPAN", "GAP"};

// A null text leaves the line out, while an empty one still gets its line.
void outTextLine(GEstate* ge, CvtFileRec* rec, Kw kw, const char* text) {
  if (!text) return;
  mlOutIndent(ge, rec);
  cprintf(ge, rec, "%s ", kwText(kw));
  outChartText(ge, rec, text);
  outChartEol(ge, rec);
}

// Values 2, 0 and 1 come out as <2 0 1>; only the values after the first get a space before them.
void outFlags(GEstate* ge, CvtFileRec* rec, Kw kw, const std::int32_t* v, int n) {
  mlOutIndent(ge, rec);
  cprintf(ge, rec, "%s <", kwText(kw));
  for (int i = 0; i < n; ++i) cprintf(ge, rec, i ? " %d" : "%d", v[i]);
  cprintf(ge, rec, ">");
  outChartEol(ge, rec);
}

void outAxes(GEstate* ge, CvtFileRec* rec, Kw kw, GEchartaxis* axes, int count) {
  // A null list writes nothing, whatever its count says.
  for (int i = 0; axes && i < count; ++i) {
    mlOutIndent(ge, rec);
    cprintf(ge, rec, "%s ", kwText(kw));
    outChartText(ge, rec, axes[i].axisName);
    outChartEol(ge, rec);
    mlOutChartAxisType(ge, rec, &axes[i]);
    outLine(ge, rec, "%s %s\n", kwText(Kw::END), kwText(kw));
  }
}

void outChartLines(GEstate* ge, CvtFileRec* rec, GEchart* c) {
  const std::uint32_t f = c->chartFlags;
  // Scratch space reused by the lines below; THREE_D, with 12 values, needs all of it. Each line
  // must fill as many entries as it passes to outFlags, or values of an earlier line would be
  // written.
  std::int32_t v[12];
  v[0] = kChartType.get(f), v[1] = kTypeFlag1.get(f), v[2] = kTypeFlag2.get(f);
  outFlags(ge, rec, Kw::TYPE, v, 3);
  outTextLine(ge, rec, Kw::TITLE, c->title);
  outTextLine(ge, rec, Kw::SUBTITLE, c->subtitle);
  outTextLine(ge, rec, Kw::FOOT, c->foot);
  // The three alignments go to v[0] to v[2] and the three flags to v[3] to v[5], so they are not
  // written in pairs.
  for (int i = 0; i < 3; ++i) v[i] = titleAlign(i).get(f), v[3 + i] = titleFlag(i).get(f);
  outFlags(ge, rec, Kw::TITLE_ALIGN, v, 6);
  for (int i = 0; i < 6; ++i) v[i] = closeFlag(i).get(f);
  outFlags(ge, rec, Kw::CLOSE, v, 6);
  // The first five grid flags are in chartFlags, the sixth in chartFlags2.
  for (int i = 0; i < 6; ++i) v[i] = gridFlag(i).get(i < 5 ? f : c->chartFlags2);
  outFlags(ge, rec, Kw::GRIDS, v, 6);
  // The eight offsets come from two single fields and an array of six, so array entry 0 lands in
  // v[2].
  v[0] = c->offset1, v[1] = c->offset2;
  for (int i = 0; i < 6; ++i) v[2 + i] = c->offset3to8[i];
  outFlags(ge, rec, Kw::OFFSET, v, 8);
  outFlags(ge, rec, Kw::EXTENT, c->extent, 4);
  outFlags(ge, rec, Kw::MARGIN, c->margin, 4);
  v[0] = c->countX, v[1] = c->countY, v[2] = c->countZ, v[3] = c->oldGroupCount;
  v[4] = kCountsType.get(f);
  outFlags(ge, rec, Kw::CHART_COUNTS, v, 5);
  // The field's value is the index into the four names, so it must stay within 0 to 3.
  outLine(ge, rec, "%s %s\n", kwText(Kw::NULL_FMT), kNullFormats[kNullFormat.get(f)]);
  // The pairs are written in a different order from the one they are stored in: the second pair,
  // v[2] and v[3], comes from entry 2 of threeDA and threeDB, and the third from entry 1.
  constexpr int kOrder[6] = {0, 2, 1, 4, 3, 5};
  for (int i = 0; i < 6; ++i)
    v[2 * i] = c->threeDA[kOrder[i]], v[2 * i + 1] = c->threeDB[kOrder[i]];
  outFlags(ge, rec, Kw::THREE_D, v, 12);
  outLine(ge, rec, "%s <%d %f %f %d %d %d %d>\n", kwText(Kw::CHART_INFO), c->chartInfo1,
          c->barInfo[0], c->barInfo[1], c->pieInfo, c->chartInfo5, c->chartInfo6, c->chartInfo7);
  // The orientation goes out before the sheet, because the ROWDAT reader needs it to choose the
  // label list for columns and for rows.
  outLine(ge, rec, "%s <%d %d>\n", kwText(Kw::MISC_CHART_INFO), kMiscFlag.get(c->chartFlags2),
          c->sheetOrientation);
}

}  // namespace

void outChartText(GEstate* ge, CvtFileRec* rec, const char* text) { outString8(ge, rec, text); }

void outChartEol(GEstate* ge, CvtFileRec* rec) {
  cputc(ge, rec, '\n');
  // The column is set by hand so that mlOutChartData can tell whether a line is still open.
  outColumn(rec) = 0;
}

void outChartBlock(GEstate* ge, CvtFileRec* rec, Kw kw, const GEattrs& block) {
  outLine(ge, rec, "%s\n", kwText(kw));
  // The keyword line is written in either case; when AttrCmp answers 0, no attributes follow it.
  if (!AttrCmp(ge, &block, &rec->attrs)) return;
  ++outDepth(rec);
  mlOutAttrs(ge, &block, 0, rec);
  --outDepth(rec);
}

void mlOutChart(GEstate* ge, CvtFileRec* rec) {
  if (rec->flags & kCvtOldRevision) return;
  for (int i = 0; i < ge->chart_count; ++i) {
    mlConvertChartTextXform(ge, rec, &ge->charts[i]);
    mlOutChartData(ge, rec, &ge->charts[i]);
    // Undoes the step that mlOutChartData takes after the name line and does not take back itself;
    // without it each chart would be indented deeper than the one before.
    --outDepth(rec);
  }
}

// Writes one whole section and returns with the depth one higher than it was, so the caller has to
// lower it.
void mlOutChartData(GEstate* ge, CvtFileRec* rec, GEchart* c) {
  mlOutIndent(ge, rec);
  cprintf(ge, rec, "%s ", kwText(Kw::CHART));
  outChartText(ge, rec, c->name);
  outChartEol(ge, rec);
  ++outDepth(rec);
  outChartLines(ge, rec, c);
  if (c->sheet) {
    // The indent is written here, so mlOutChartSheet is entered with the line already begun.
    mlOutIndent(ge, rec);
    mlOutChartSheet(ge, rec, c);
  }
  outAxes(ge, rec, Kw::X_AXIS, c->xAxes, c->xAxisCount);
  outAxes(ge, rec, Kw::Y_AXIS, c->yAxes, c->yAxisCount);
  outAxes(ge, rec, Kw::Z_AXIS, c->zAxes, c->zAxisCount);
  for (int i = 0; c->oldGroups && i < c->oldGroupCount; ++i)
    outFlags(ge, rec, Kw::OLD_GRP, c->oldGroups[i].values, 4);
  for (int i = 0; c->dataGroups && i < c->dataGroupCount; ++i)
    mlOutChartDataGroupType(ge, rec, &c->dataGroups[i]);
  mlOutChartLegendType(ge, rec, &c->legend);
  outChartBlock(ge, rec, Kw::DEFATR, c->defAttrs);
  outChartBlock(ge, rec, Kw::MAJHRZ, c->majHrzAttrs);
  outChartBlock(ge, rec, Kw::MINHRZ, c->minHrzAttrs);
  outChartBlock(ge, rec, Kw::MAJVRT, c->majVrtAttrs);
  outChartBlock(ge, rec, Kw::MINVRT, c->minVrtAttrs);
  // The blocks for the depth grid are written only if the first threeDA value is not 0 and there
  // is a z axis.
  if (c->threeDA[0] != 0 && c->zAxisCount > 0) {
    outChartBlock(ge, rec, Kw::MAJDPT, c->majDptAttrs);
    outChartBlock(ge, rec, Kw::MINDPT, c->minDptAttrs);
  }
  outChartBlock(ge, rec, Kw::TITLEATR, c->titleAttrs);
  outChartBlock(ge, rec, Kw::SUBTITLEATR, c->subtitleAttrs);
  outChartBlock(ge, rec, Kw::FOOTATR, c->footAttrs);
  // Ends a line left open by the blocks above, so that END starts on its own line.
  if (outColumn(rec) != 0) outChartEol(ge, rec);
  // Written without an indent, since the depth is still raised at this point.
  cprintf(ge, rec, "%s %s\n\n", kwText(Kw::END), kwText(Kw::CHART));
  outColumn(rec) = 0;
}

// The result points into the first chart's own name, so the caller must not free it; it is null
// when there are no charts.
const char* dump_chart0(GEstate* ge) {
  return ge->chart_count > 0 && ge->charts ? ge->charts[0].name : nullptr;
}

}  // namespace slideconv
