// A chart's axes in both directions: X_AXIS, Y_AXIS and Z_AXIS blocks with the axis name, the
// tick, format, major and minor lines, the number format, the bar values, the label filter, the
// labels and four attribute blocks. Files before revision 320 carry the first values in a fixed
// order of separate tokens; before revision 311 the two tick alignments are the label blocks'
// horizontal justifications.
#include <cmath>

#include "graphics/codecs/char_output.h"
#include "graphics/cvt_file_rec.h"
#include "graphics/ge_state.h"
#include "textformat/attr_tokens.h"
#include "textformat/charts/chart_io.h"
#include "textformat/keyword_handlers.h"
#include "textformat/lexer.h"
#include "textformat/read_guards.h"
#include "textformat/text_writer.h"
#include "textformat/writer_output.h"

namespace slideconv {

using namespace grtext;
using namespace chartbits;

namespace {

// Magnitudes above 1e7 or below 1e-5 take the exponent form, where %f would print a long digit
// string or round to 0.000000. Zero is tested first since it would otherwise count as too small.
// 2e7 gives "2.00000e+07 ", while 1e-5 itself still gives "0.000010 ". The trailing space
// separates the value from the next one.
void outFormatReal(GEstate* ge, CvtFileRec* rec, double v) {
  if (v != 0 && (std::fabs(v) > 1e7 || std::fabs(v) < 1e-5))
    cprintf(ge, rec, "%.5e ", v);
  else
    cprintf(ge, rec, "%f ", v);
}

// Writes eighteen values in one group: nine flags, five reals, then four more flags.
// readAxisFormat picks them up by position alone (0 to 8, 9 to 13, 14 to 17), so an insertion or
// swap here has to be made there too.
void outAxisFormat(GEstate* ge, CvtFileRec* rec, const GEchartaxis* a) {
  const std::uint32_t f = a->axisFlags;
  mlOutIndent(ge, rec);
  cprintf(ge, rec, "%s <", kwText(Kw::AXIS_FMT));
  for (const ChartBits& b : kAxisFmtFlags) cprintf(ge, rec, "%d ", b.get(f));
  for (double v : {a->axisFmt10, a->axisFmt11, a->axisFmt12, a->axisFmt13})
    outFormatReal(ge, rec, v);
  cprintf(ge, rec, "%f %d %d %d %d>", a->axisFmt14, kAxisFmt15.get(f), kAxisFmt16.get(f),
          kAxisFmt17.get(f), kAxisFmt18.get(f));
  outChartEol(ge, rec);
}

}  // namespace

// Writes only the body of an axis, one level deeper than the caller; the axis keyword, the name
// and the END line do not come from here. The number format goes through mlOutNumberFormat, the
// counterpart of ReadNUM_FMT.
void mlOutChartAxisType(GEstate* ge, CvtFileRec* rec, GEchartaxis* a) {
  const std::uint32_t f = a->axisFlags;
  ++outDepth(rec);
  outLine(ge, rec, "%s <%d %d %d %d>\n", kwText(Kw::TIK_TYPE), kTickType.get(f), a->tickType2,
          a->tickType3, a->tickType4);
  outLine(ge, rec, "%s <%d %d %d %d>\n", kwText(Kw::TIK_ALIGN), kTickAlign1.get(f),
          kTickAlign2.get(f), kTickAlign3.get(f), kTickAlign4.get(f));
  outAxisFormat(ge, rec, a);
  outLine(ge, rec, "%s <%d %d %f %f>\n", kwText(Kw::AXIS_MAJOR), a->majorInt1, a->majorInt2,
          a->majorVal1, a->majorVal2);
  outLine(ge, rec, "%s <%d %d %f %f>\n", kwText(Kw::AXIS_MINOR), a->minorInt1, a->minorInt2,
          a->minorVal1, a->minorVal2);
  mlOutNumberFormat(ge, rec, &a->numFormat);
  outLine(ge, rec, "%s <%f %f>\n", kwText(Kw::BAR_INFO), a->barInfo[0], a->barInfo[1]);
  // Not indented by the depth.
  cprintf(ge, rec, "  %s <%d %d %d>\n", kwText(Kw::LABEL_FILTER), a->labelFilter1, a->labelFilter2,
          a->labelFilter3);
  // The filter line ended with its own newline through cprintf, so the column count is put back to
  // 0 by hand before the label lines.
  outColumn(rec) = 0;
  for (int i = 0; a->labels && i < a->labelCount; ++i) {
    mlOutIndent(ge, rec);
    cprintf(ge, rec, "%s <", kwText(Kw::LABEL));
    outChartText(ge, rec, a->labels[i]);
    // Without a number array each label gets 1, the same value readLabel gives the labels of files
    // before revision 312.
    cprintf(ge, rec, " %d>", a->labelNumbers ? a->labelNumbers[i] : 1);
    outChartEol(ge, rec);
  }
  // outChartBlock prints attribute lines only for a block that differs from the writer's memory,
  // but the keyword line comes regardless. ReadAXIS needs that keyword, because it is what sends
  // the attributes gathered so far to the block named before it.
  outChartBlock(ge, rec, Kw::AXATTR, a->axAttrs);
  outChartBlock(ge, rec, Kw::AXTIKATTR, a->axTikAttrs);
  outChartBlock(ge, rec, Kw::AXLABATTR, a->axLabAttrs);
  outChartBlock(ge, rec, Kw::AXTIKLABATTR, a->axTikLabAttrs);
  --outDepth(rec);
}

namespace {

// Appends an axis to one of the chart's lists and reads it.
void readAxis(GEstate* ge, CvtFileRec* rec, GEchartaxis*& axes, std::int32_t& count) {
  // The entry has to be in the list and counted before ReadAXIS runs, which finds out whether it
  // has an X, Y or Z axis by testing the pointer against each list's bounds.
  GEchart* c = currentChart(ge, rec);
  if (!c) return;
  ReadAXIS(ge, rec, c, &appendEntry(ge, count, axes));
}

// Takes over `text`: it ends up in the label list or is freed here before the throw. The two
// arrays run in parallel, so both are grown before either new slot is filled.
void addLabel(GEstate* ge, GEchartaxis* a, char* text, std::int32_t number) {
  // Widened before the addition, so that a count at the 32-bit limit does not overflow.
  const std::int64_t n = std::int64_t{a->labelCount} + 1;
  char** labels = model::resizeArray(ge, a->labels, n);
  // Stored at once, because resizing may have moved the array. If the second resize then fails,
  // the axis still holds a valid pointer, and the unchanged count hides the spare slot.
  if (labels) a->labels = labels;
  std::int32_t* numbers = labels ? model::resizeArray(ge, a->labelNumbers, n) : nullptr;
  if (!numbers) {
    gfree(ge, text);
    throw CvtReadAbort(kCvtReadEnd);
  }
  a->labelNumbers = numbers;
  a->labels[a->labelCount] = text;
  a->labelNumbers[a->labelCount++] = number;
}

// Three layouts: from revision 320 a group with text and number, from 312 to 319 a text token
// followed by a number token, before 312 the text alone with the number taken as 1. An empty group
// or a missing text adds no label.
void readLabel(GEstate* ge, CvtFileRec* rec, GEchartaxis* a) {
  if (headerVersion(rec) >= 320) {
    const int n = chartGroup(ge, rec);
    if (n > 0) addLabel(ge, a, cvtGetStrFromTokVal(ge, rec, 0), tokInt(rec, 1));
    return;
  }
  char* text = chartNextText(ge, rec);
  if (!text) return;
  addLabel(ge, a, text, headerVersion(rec) >= 312 ? readNumberOr(ge, rec, 0) : 1);
}

// Each loop stops at the group's value count, so a short group leaves the remaining fields as they
// were. With 12 values the nine flags and axisFmt10 to axisFmt12 are set, and axisFmt13 onwards
// keep their contents.
void readAxisFormat(GEstate* ge, CvtFileRec* rec, GEchartaxis* a) {
  const int n = chartGroup(ge, rec);
  for (int i = 0; i < 9 && i < n; ++i) kAxisFmtFlags[i].set(a->axisFlags, tokInt(rec, i));
  double* reals[5] = {&a->axisFmt10, &a->axisFmt11, &a->axisFmt12, &a->axisFmt13, &a->axisFmt14};
  for (int i = 0; i < 5 && 9 + i < n; ++i) *reals[i] = chartReal(rec, 9 + i);
  const ChartBits last[4] = {kAxisFmt15, kAxisFmt16, kAxisFmt17, kAxisFmt18};
  for (int i = 0; i < 3 && 14 + i < n; ++i) last[i].set(a->axisFlags, tokInt(rec, 14 + i));
  if (n >= 18) last[3].set(a->axisFlags, tokInt(rec, 17));
}

// Values missing at the end of the group leave their targets unchanged: a group of two sets the
// integers and keeps both reals.
void readFourValues(GEstate* ge, CvtFileRec* rec, std::int32_t& i1, std::int32_t& i2, double& d1,
                    double& d2) {
  const int n = chartGroup(ge, rec);
  if (n > 0) i1 = tokInt(rec, 0);
  if (n > 1) i2 = tokInt(rec, 1);
  if (n > 2) d1 = chartReal(rec, 2);
  if (n > 3) d2 = chartReal(rec, 3);
}

// The fixed sequence of files before revision 320.
void readOldAxis(GEstate* ge, CvtFileRec* rec, GEchart* c, GEchartaxis* a) {
  // No keywords separate these values, so the number of tokens taken has to match the revision
  // exactly or all later values shift. Up to the number format that is 25 tokens before revision
  // 311, 28 at 311 and 29 from 312 to 319.
  const std::int32_t version = headerVersion(rec);
  auto num = [&] { return readNumberOr(ge, rec, 0); };
  kTickType.set(a->axisFlags, num());
  a->tickType2 = num();
  a->tickType3 = num();
  // Older files have none of these three tokens. Their two alignments are filled in at the end of
  // ReadAXIS, once the label blocks are known.
  if (version >= 311) {
    a->tickType4 = num();
    kTickAlign1.set(a->axisFlags, num());
    kTickAlign2.set(a->axisFlags, num());
  } else {
    a->tickType4 = 50;
  }
  for (int i = 0; i < 9; ++i) kAxisFmtFlags[i].set(a->axisFlags, num());
  for (double* d : {&a->axisFmt10, &a->axisFmt11, &a->axisFmt12, &a->axisFmt13, &a->axisFmt14})
    *d = chartNextReal(ge, rec);
  if (version >= 312) kAxisFmt15.set(a->axisFlags, num());
  a->majorInt1 = num();
  a->majorInt2 = num();
  a->majorVal1 = chartNextReal(ge, rec);
  a->majorVal2 = chartNextReal(ge, rec);
  a->minorInt1 = num();
  a->minorInt2 = num();
  a->minorVal1 = chartNextReal(ge, rec);
  a->minorVal2 = chartNextReal(ge, rec);
  // This consumes one token whatever it is; a keyword here means that a number format follows.
  if (mlInTok(ge, rec, 0) == TokClass::KEYWORD) ReadNUM_FMT(ge, rec, &a->numFormat);
  // The chart's bar values serve as the starting point; a BAR_INFO keyword met later in ReadAXIS
  // replaces them.
  a->barInfo[0] = c->barInfo[0];
  a->barInfo[1] = c->barInfo[1];
  // Keeps axisFmt13 from lying below axisFmt11: with axisFmt11 at 5 and axisFmt13 at 2, axisFmt13
  // becomes 5.
  if (a->axisFmt13 < a->axisFmt11) a->axisFmt13 = a->axisFmt11;
}

}  // namespace

// The three handlers differ only in the list they pass on, by reference, so that the append
// updates the chart's own pointer and count. Outside a chart nothing is read.
void ReadX_AXIS(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  if (GEchart* c = currentChart(ge, rec)) readAxis(ge, rec, c->xAxes, c->xAxisCount);
}
void ReadY_AXIS(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  if (GEchart* c = currentChart(ge, rec)) readAxis(ge, rec, c->yAxes, c->yAxisCount);
}
void ReadZ_AXIS(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  if (GEchart* c = currentChart(ge, rec)) readAxis(ge, rec, c->zAxes, c->zAxisCount);
}

// Reads the name, then the fixed sequence if the file is old, then keywords up to the END. `c`
// must point into ge->charts and `a` into one of that chart's axis lists, since both are turned
// into indices by pointer subtraction.
void ReadAXIS(GEstate* ge, CvtFileRec* rec, GEchart* c, GEchartaxis* a) {
  using Owner = ChartAttrSlot::Owner;
  ChartAttrSlot slot;
  slot.chart = static_cast<std::int32_t>(c - ge->charts);
  // An empty list has an empty range and cannot match. The second entry of xAxes gives X_AXIS with
  // index 1; a pointer in neither the X nor the Y list is taken as a Z axis.
  if (a >= c->xAxes && a < c->xAxes + c->xAxisCount)
    slot.owner = Owner::X_AXIS, slot.axis = static_cast<std::int32_t>(a - c->xAxes);
  else if (a >= c->yAxes && a < c->yAxes + c->yAxisCount)
    slot.owner = Owner::Y_AXIS, slot.axis = static_cast<std::int32_t>(a - c->yAxes);
  else
    slot.owner = Owner::Z_AXIS, slot.axis = static_cast<std::int32_t>(a - c->zAxes);
  mlInTok(ge, rec, 0);
  chartSetText(ge, a->axisName, chartTokenText(ge, rec, 0));
  if (headerVersion(rec) < 320) readOldAxis(ge, rec, c, a);
  Kw kw;
  while (nextClosingKeyword(ge, rec, &kw)) {
    switch (kw) {
      case Kw::AXATTR:
      case Kw::AXTIKATTR:
      case Kw::AXLABATTR:
      case Kw::AXTIKLABATTR:
        // Owner and indices stay the same for the whole axis, so only the block keyword changes.
        // The attributes read up to now belong to the previous destination, and the lines that
        // follow belong to this block.
        slot.block = kw;
        switchPending(ge, rec, slot);
        break;
      case Kw::TIK_TYPE: {
        // The tick type sits in three bits of axisFlags and cannot be filled through a pointer,
        // hence the local copy. It starts with the present values, so whatever readGroupValues
        // does not touch is written back unchanged. On the way back the field keeps the low three
        // bits: 9 would be stored as 1.
        std::int32_t v[4] = {kTickType.get(a->axisFlags), a->tickType2, a->tickType3, a->tickType4};
        readGroupValues(ge, rec, v, 4);
        kTickType.set(a->axisFlags, v[0]);
        a->tickType2 = v[1], a->tickType3 = v[2], a->tickType4 = v[3];
        break;
      }
      case Kw::TIK_ALIGN: {
        const ChartBits bits[4] = {kTickAlign1, kTickAlign2, kTickAlign3, kTickAlign4};
        // The first two alignments are two bits wide and the last two a single bit, so a 2 is kept
        // in the first pair but becomes 0 in the second.
        std::int32_t v[4];
        for (int i = 0; i < 4; ++i) v[i] = bits[i].get(a->axisFlags);
        readGroupValues(ge, rec, v, 4);
        for (int i = 0; i < 4; ++i) bits[i].set(a->axisFlags, v[i]);
        break;
      }
      case Kw::AXIS_FMT:
        readAxisFormat(ge, rec, a);
        break;
      case Kw::AXIS_MAJOR:
        readFourValues(ge, rec, a->majorInt1, a->majorInt2, a->majorVal1, a->majorVal2);
        break;
      case Kw::AXIS_MINOR:
        readFourValues(ge, rec, a->minorInt1, a->minorInt2, a->minorVal1, a->minorVal2);
        break;
      case Kw::BAR_INFO:
        if (headerVersion(rec) >= 320) {
          const int n = chartGroup(ge, rec);
          for (int i = 0; i < 2 && i < n; ++i) a->barInfo[i] = chartReal(rec, i);
        } else {
          for (double& d : a->barInfo) d = chartNextReal(ge, rec);
        }
        break;
      case Kw::LABEL:
        readLabel(ge, rec, a);
        break;
      // Unlike the other groups, a group with a single value, or none, clears the second and third
      // filter values instead of keeping them: <7> gives 7, 0, 0.
      case Kw::LABEL_FILTER: {
        const int n = chartGroup(ge, rec);
        if (n > 0) a->labelFilter1 = tokInt(rec, 0);
        a->labelFilter2 = n > 1 ? tokInt(rec, 1) : 0;
        a->labelFilter3 = n > 1 ? tokInt(rec, 2) : 0;
        break;
      }
      case Kw::NUM_FMT:
        ReadNUM_FMT(ge, rec, &a->numFormat);
        break;
      default:
        // A break would leave only the switch, so the goto ends the loop as well when the keyword
        // belongs to the enclosing reader.
        if (chartGeneralKeyword(ge, rec, nullptr, false)) goto done;
        break;
    }
  }
done:
  // Has to follow the loop, because the last label block is stored only when the END closes it.
  // The low two bits are copied out first (a horJust of 6 gives 2), and only then is horJust
  // overwritten with 1.
  if (headerVersion(rec) < 311) {
    kTickAlign1.set(a->axisFlags, a->axLabAttrs.horJust & 3);
    kTickAlign2.set(a->axisFlags, a->axTikLabAttrs.horJust & 3);
    a->axLabAttrs.horJust = 1;
    a->axTikLabAttrs.horJust = 1;
  }
}

}  // namespace slideconv
