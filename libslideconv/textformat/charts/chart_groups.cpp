// A chart's data groups in both directions: DATGROUP blocks with their label, type, trend, axes,
// number format, data label values, data points (DAT with X, Y and Z lists) and two attribute
// blocks, up to END DATGROUP. Files before revision 320 carry several values as separate tokens.
// The label block is whatever the current attribute block holds when GRPATTR comes, the group
// block what it holds at END, which is how the writer's order brings each back.
#include <algorithm>
#include <cmath>
#include <cstring>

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

// These two limits bound the fixed arrays on both sides: the writers clamp their counts to them
// and the readers never store past them.
constexpr int kMaxCoefs = 13;
constexpr int kMaxListValues = 5;

// "%.Ne" outside [low, high] (0 included), "%f" inside.
void outReal(GEstate* ge, CvtFileRec* rec, double v, double low, double high, int digits) {
  // The limits themselves still print with %f. With 1e-5, 1e7 and 7 digits, 2e7 gives
  // "2.0000000e+07" and 1e7 gives "10000000.000000". No space is added, so the caller has to
  // separate the values.
  const double m = std::fabs(v);
  if (m > high || m < low)
    cprintf(ge, rec, "%.*e", digits, v);
  else
    cprintf(ge, rec, "%f", v);
}

// A missing value is written as an empty quoted string, so that it stays distinct from a real 0;
// readValue recognizes it by the string type.
void outValue(GEstate* ge, CvtFileRec* rec, bool has, std::int32_t v) {
  if (has)
    cprintf(ge, rec, " %d", v);
  else
    cprintf(ge, rec, " \"\"");
}

// Writes at most five values, and an empty list still gets its line with empty brackets. Here zero
// prints with %f, unlike in outReal. Each value brings its own trailing space besides the
// separator, so 1 and 2 come out as <1.000000  2.000000 >.
void outList(GEstate* ge, CvtFileRec* rec, Kw kw, const double* v, std::int32_t n) {
  mlOutIndent(ge, rec);
  cprintf(ge, rec, "%s <", kwText(kw));
  n = std::clamp(n, 0, kMaxListValues);
  for (int i = 0; i < n; ++i) {
    if (i) cputc(ge, rec, ' ');
    if (v[i] != 0 && (std::fabs(v[i]) > 1e9 || std::fabs(v[i]) < 1e-7))
      cprintf(ge, rec, "%.7e ", v[i]);
    else
      cprintf(ge, rec, "%f ", v[i]);
  }
  cputc(ge, rec, '>');
  outChartEol(ge, rec);
}

void outTrend(GEstate* ge, CvtFileRec* rec, const GEdatagroup* g) {
  mlOutIndent(ge, rec);
  cprintf(ge, rec, "%s <%d %d ", kwText(Kw::TREND), g->trend1, g->trend2);
  outReal(ge, rec, g->trendValue, 1e-5, 1e7, 7);
  // The clamped count is what gets written, so it agrees with the coefficients that follow: a
  // trendCount of 20 writes 13 and then 13 values. readTrend relies on that number to know how
  // many to take.
  const int n = std::clamp(g->trendCount, 0, kMaxCoefs);
  cprintf(ge, rec, " %d ", n);
  for (int i = 0; i < n; ++i) {
    // Coefficients switch to the exponent form sooner than the trend value: 200000 is written as
    // 2.00000e+05 here but as 200000.000000 above.
    outReal(ge, rec, g->trendCoef[i], 1e-5, 1e5, 5);
    cputc(ge, rec, ' ');
  }
  cputc(ge, rec, '>');
  outChartEol(ge, rec);
}

}  // namespace

// Writes one DAT group, then its three lists one level deeper. All three are written even when
// empty; ReadDAT takes them in any order and ends the point at the first other keyword.
void mlOutChartDataType(GEstate* ge, CvtFileRec* rec, GEdatapoint* p) {
  const std::uint32_t f = p->pointFlags;
  const int code = kNullCode.get(f);
  mlOutIndent(ge, rec);
  // The field is three bits wide and can hold up to 7, but codes above 4 are written as 0.
  cprintf(ge, rec, "%s <%d ", kwText(Kw::DAT), code > 4 ? 0 : code);
  outChartText(ge, rec, p->pointText);
  outValue(ge, rec, kHasValue1.get(f), p->value1);
  outValue(ge, rec, kHasValue2.get(f), p->value2);
  cputc(ge, rec, '>');
  outChartEol(ge, rec);
  ++outDepth(rec);
  outList(ge, rec, Kw::X, p->x, p->xCount);
  outList(ge, rec, Kw::Y, p->y, p->yCount);
  outList(ge, rec, Kw::Z, p->z, p->zCount);
  --outDepth(rec);
}

// Writes a whole group from DATGROUP to END DATGROUP in the layout of revision 320 and later. The
// group flag goes out twice, after the name and as the last DATATYPE value; on reading, the later
// one wins.
void mlOutChartDataGroupType(GEstate* ge, CvtFileRec* rec, GEdatagroup* g) {
  const std::uint32_t f = g->groupFlags;
  mlOutIndent(ge, rec);
  cprintf(ge, rec, "%s <", kwText(Kw::DATGROUP));
  outChartText(ge, rec, g->groupName);
  cprintf(ge, rec, " %d>", kGroupFlag.get(f));
  outChartEol(ge, rec);
  ++outDepth(rec);
  mlOutIndent(ge, rec);
  cprintf(ge, rec, "%s ", kwText(Kw::LABEL));
  outChartText(ge, rec, g->groupLabel);
  outChartEol(ge, rec);
  mlOutIndent(ge, rec);
  cprintf(ge, rec, "%s <%d %d ", kwText(Kw::DATATYPE), kDisplayType.get(f), g->dataTypeValue);
  outChartText(ge, rec, g->dataTypeText);
  cprintf(ge, rec, " %d %d %d>", kDataTypeFlag.get(f), g->dataTypeExtra, kGroupFlag.get(f));
  outChartEol(ge, rec);
  // The trend line depends on the display type alone, so trend values held by a group of another
  // type are not written.
  if (kDisplayType.get(f) == 15) outTrend(ge, rec, g);
  outLine(ge, rec, "%s <%d %d %d>\n", kwText(Kw::AXES), g->axisIndex[0], g->axisIndex[1],
          g->axisIndex[2]);
  mlOutNumberFormat(ge, rec, &g->numFormat);
  outLine(ge, rec, "%s <%d %d %d %d>\n", kwText(Kw::DATALABEL), kDataLabelKind.get(f),
          g->dataLabel2, g->dataLabel3, kDataLabelAlign.get(f));
  for (int i = 0; g->points && i < g->pointCount; ++i) mlOutChartDataType(ge, rec, &g->points[i]);
  // No line that sets attributes may come between this block and GRPATTR, or the reader would
  // count it as part of the label block. GRPBUF can stand there because it carries just two
  // integers.
  outChartBlock(ge, rec, Kw::GRPLABATTR, g->groupLabAttrs);
  outLine(ge, rec, "%s <%d %d>\n", kwText(Kw::GRPBUF), g->grpBuf1, g->grpBuf2);
  outChartBlock(ge, rec, Kw::GRPATTR, g->groupAttrs);
  --outDepth(rec);
  outLine(ge, rec, "%s %s\n", kwText(Kw::END), kwText(Kw::DATGROUP));
}

// The group joins the list before its contents are read, so a group cut short by the end of the
// input stays in the chart with what was read.
void ReadDATGROUP(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  GEchart* c = currentChart(ge, rec);
  if (!c) return;
  ReadDataGroup(ge, rec, &appendEntry(ge, c->dataGroupCount, c->dataGroups));
}

namespace {

// The fourth value is the coefficient count and the coefficients start at the fifth: <1 2 0.5 2
// 3.0 4.0> gives a trend value of 0.5 and the two coefficients 3 and 4. With fewer than four
// values the old count and coefficients stay.
void readTrend(GEstate* ge, CvtFileRec* rec, GEdatagroup* g) {
  const int n = chartGroup(ge, rec);
  if (n > 0) g->trend1 = tokInt(rec, 0);
  if (n > 1) g->trend2 = tokInt(rec, 1);
  if (n > 2) g->trendValue = chartReal(rec, 2);
  if (n < 4) return;
  // Clamped before the loop, since a count taken from the text could otherwise run past the
  // coefficient array.
  g->trendCount = std::clamp(tokInt(rec, 3), 0, kMaxCoefs);
  for (int i = 0; i < g->trendCount; ++i) g->trendCoef[i] = chartReal(rec, 4 + i);
}

// Old files carry just three separate tokens, so the flag, the extra value and the group flag are
// left alone for them. In a newer group each value is set only if the group is long enough.
void readDataType(GEstate* ge, CvtFileRec* rec, GEdatagroup* g) {
  if (headerVersion(rec) < 320) {
    kDisplayType.set(g->groupFlags, readNumberOr(ge, rec, 0));
    g->dataTypeValue = readNumberOr(ge, rec, 0);
    chartSetText(ge, g->dataTypeText, chartNextText(ge, rec));
    return;
  }
  const int n = chartGroup(ge, rec);
  if (n > 0) kDisplayType.set(g->groupFlags, tokInt(rec, 0));
  if (n > 1) g->dataTypeValue = tokInt(rec, 1);
  if (n > 2) chartSetText(ge, g->dataTypeText, cvtGetStrFromTokVal(ge, rec, 2));
  // These two are taken as a pair: a group of exactly four values changes neither.
  if (n > 4) {
    kDataTypeFlag.set(g->groupFlags, tokInt(rec, 3));
    g->dataTypeExtra = tokInt(rec, 4);
  }
  if (n > 5) kGroupFlag.set(g->groupFlags, tokInt(rec, 5));
}

void readDataLabel(GEstate* ge, CvtFileRec* rec, GEdatagroup* g) {
  // Two of the four values are bit fields, so they pass through a local array that starts with the
  // present contents; what readGroupValues leaves untouched goes back as it was.
  std::int32_t v[4] = {kDataLabelKind.get(g->groupFlags), g->dataLabel2, g->dataLabel3,
                       kDataLabelAlign.get(g->groupFlags)};
  readGroupValues(ge, rec, v, 4);
  kDataLabelKind.set(g->groupFlags, v[0]);
  g->dataLabel2 = v[1], g->dataLabel3 = v[2];
  kDataLabelAlign.set(g->groupFlags, v[3]);
}

// NUM_FMT; before revision 320 the data label values follow it as numbers.
void readNumFormat(GEstate* ge, CvtFileRec* rec, GEdatagroup* g) {
  ReadNUM_FMT(ge, rec, &g->numFormat);
  if (headerVersion(rec) >= 320) return;
  // These numbers have no keyword of their own and must be consumed right here, or the group loop
  // would skip them as stray tokens. Revisions 311 to 319 have four of them and earlier ones
  // three; there the alignment comes from the group block at the end of ReadDataGroup.
  kDataLabelKind.set(g->groupFlags, readNumberOr(ge, rec, 0));
  g->dataLabel2 = readNumberOr(ge, rec, 0);
  g->dataLabel3 = readNumberOr(ge, rec, 0);
  if (headerVersion(rec) >= 311) kDataLabelAlign.set(g->groupFlags, readNumberOr(ge, rec, 0));
}

void appendPoint(GEstate* ge, CvtFileRec* rec, GEdatagroup* g) {
  // The entry is filled in place and its address is not kept, because the next append may move the
  // point array.
  ReadDAT(ge, rec, &appendEntry(ge, g->pointCount, g->points));
}

void readName(GEstate* ge, CvtFileRec* rec, GEdatagroup* g) {
  if (headerVersion(rec) >= 320) {
    const int n = chartGroup(ge, rec);
    char* name = cvtGetStrFromTokVal(ge, rec, 0);
    chartSetName(g->groupName, name);
    // chartSetName copies into a fixed field, so the owned text is still ours to free;
    // chartSetText, used for the labels, takes the text over instead.
    gfree(ge, name);
    if (n > 1) kGroupFlag.set(g->groupFlags, tokInt(rec, 1));
    return;
  }
  char* name = chartNextText(ge, rec);
  chartSetName(g->groupName, name);
  gfree(ge, name);
  // In old files the flag is a boolean token after the name. Token value 0 sets the flag and any
  // other value clears it; a token of another class is reported as a wrong value.
  if (mlInTok(ge, rec, 0) == TokClass::BOOLEAN)
    kGroupFlag.set(g->groupFlags, tokValue(rec) == 0 ? 1 : 0);
  else
    badValue(ge, rec, 0);
}

}  // namespace

// Handles one keyword per pass and skips stray tokens, until the END, the end of the input or a
// keyword that belongs to the enclosing reader. All of these exits reach the code at `done`, which
// stores the group's attribute block.
void ReadDataGroup(GEstate* ge, CvtFileRec* rec, GEdatagroup* g) {
  const bool modern = headerVersion(rec) >= 320;
  readName(ge, rec, g);
  while (!(rec->flags & kCvtEndOfInput)) {
    const TokClass t = mlInTok(ge, rec, 0);
    if (t == TokClass::END) break;
    if (t != TokClass::KEYWORD) continue;
    const Kw kw = static_cast<Kw>(tokValue(rec));
    if (kw == Kw::END) {
      // The END keyword is followed by the name of the section, which is read past here so that
      // the enclosing reader does not take it for a new DATGROUP.
      mlInTok(ge, rec, 0);
      break;
    }
    switch (kw) {
      case Kw::GRPATTR:
        // The current attributes still hold the label block at this point; the lines after the
        // keyword start to change them into the group block.
        g->groupLabAttrs = rec->attrs;
        break;
      // Nothing to store yet: the attribute lines that follow go through the default case into the
      // current attributes and are picked up at GRPATTR.
      case Kw::GRPLABATTR:
        break;
      case Kw::GRPBUF: {
        std::int32_t v[2] = {g->grpBuf1, g->grpBuf2};
        readGroupValues(ge, rec, v, 2);
        g->grpBuf1 = v[0], g->grpBuf2 = v[1];
        break;
      }
      case Kw::OLD_DATATYPE:
        // The value of this keyword is read and dropped.
        mlInTok(ge, rec, 0);
        break;
      case Kw::TREND:
        readTrend(ge, rec, g);
        break;
      case Kw::LABEL:
        chartSetText(ge, g->groupLabel, chartNextText(ge, rec));
        break;
      case Kw::NUM_FMT:
        readNumFormat(ge, rec, g);
        break;
      case Kw::AXES:
        // Newer files give the three indices as one group, older ones as separate number tokens,
        // where each index is its own fallback.
        if (modern)
          readGroupValues(ge, rec, g->axisIndex, 3);
        else
          for (std::int32_t& a : g->axisIndex) a = readNumberOr(ge, rec, a);
        break;
      case Kw::DAT:
        appendPoint(ge, rec, g);
        break;
      case Kw::DATALABEL:
        readDataLabel(ge, rec, g);
        break;
      case Kw::DATATYPE:
        readDataType(ge, rec, g);
        break;
      default:
        if (chartGeneralKeyword(ge, rec, nullptr, false)) goto done;
        break;
    }
  }
done:
  // The changes below touch only the group's copy, so the current attributes keep their
  // justification for whatever is read next. The alignment takes the low two bits, so a horJust of
  // 5 gives 1, and has to be taken before the reset.
  g->groupAttrs = rec->attrs;
  if (headerVersion(rec) < 311) {
    kDataLabelAlign.set(g->groupFlags, g->groupAttrs.horJust & 3);
    g->groupAttrs.horJust = 1;
  }
}

namespace {

// A string or an absent value means "no value": it stores 0 and clears the bit. For <0 "a" 5 "">
// the first value is 5 with its bit set, the second 0 with its bit clear.
void readValue(CvtFileRec* rec, int k, std::int32_t* value, std::uint32_t* flags, ChartBits bit) {
  const CvtTokVal* v = tokVal(rec, k);
  const bool has = v && v->type != kValString;
  *value = has ? tokInt(rec, k) : 0;
  bit.set(*flags, has ? 1 : 0);
}

void readOldValue(GEstate* ge, CvtFileRec* rec, std::int32_t* value, std::uint32_t* flags,
                  ChartBits bit) {
  const TokClass c = mlInTok(ge, rec, 0);
  const bool has = c == TokClass::NUMBER;
  *value = has ? tokInt(rec, 0) : 0;
  // Before revision 311 a 0 stands for no value, so it clears the bit; from 311 on a 0 counts as a
  // value. A token that is not a number clears it in both cases.
  bit.set(*flags, has && (*value != 0 || headerVersion(rec) >= 311) ? 1 : 0);
}

// An old point list: numbers up to a keyword, which is consumed.
void readOldList(GEstate* ge, CvtFileRec* rec, double* out, std::int32_t* count) {
  *count = 0;
  while (!(rec->flags & kCvtEndOfInput)) {
    const TokClass c = mlInTok(ge, rec, 0);
    if (c == TokClass::KEYWORD || c == TokClass::END) return;
    // Numbers beyond the fifth are still consumed, just not stored, so that the next list starts
    // at the right token: of seven numbers the first five are kept.
    if (c == TokClass::NUMBER && *count < kMaxListValues) out[(*count)++] = cvtTokToFlt(ge, rec);
  }
}

}  // namespace

// Old points are a fixed run of tokens: the null code, the text, two values and three lists. Newer
// ones have one group for the first four, followed by X, Y and Z lines.
void ReadDAT(GEstate* ge, CvtFileRec* rec, GEdatapoint* p) {
  if (headerVersion(rec) < 320) {
    int code = 0;
    // One token is consumed for the code in any case; a token that is not a keyword, or a keyword
    // not named here, gives code 0.
    if (mlInTok(ge, rec, 0) == TokClass::KEYWORD) {
      const Kw kw = static_cast<Kw>(tokValue(rec));
      code = kw == Kw::GAP        ? 3
             : kw == Kw::NULL_VAL ? 4
             : kw == Kw::SPAN     ? 2
             : kw == Kw::SUBS     ? 1
                                  : 0;
    }
    kNullCode.set(p->pointFlags, code);
    chartSetText(ge, p->pointText, chartNextText(ge, rec));
    readOldValue(ge, rec, &p->value1, &p->pointFlags, kHasValue1);
    readOldValue(ge, rec, &p->value2, &p->pointFlags, kHasValue2);
    // The lists are told apart by order alone. Each call also eats the keyword that ends its list,
    // so all three calls are needed even when a list is empty.
    readOldList(ge, rec, p->x, &p->xCount);
    readOldList(ge, rec, p->y, &p->yCount);
    readOldList(ge, rec, p->z, &p->zCount);
    return;
  }
  if (chartGroup(ge, rec) > 0) {
    kNullCode.set(p->pointFlags, tokInt(rec, 0));
    chartSetText(ge, p->pointText, cvtGetStrFromTokVal(ge, rec, 1));
    readValue(rec, 2, &p->value1, &p->pointFlags, kHasValue1);
    readValue(rec, 3, &p->value2, &p->pointFlags, kHasValue2);
  }
  while (!(rec->flags & kCvtEndOfInput)) {
    const TokClass c = mlInTok(ge, rec, 0);
    if (c != TokClass::KEYWORD) return;
    const Kw kw = static_cast<Kw>(tokValue(rec));
    double* list = kw == Kw::X ? p->x : kw == Kw::Y ? p->y : kw == Kw::Z ? p->z : nullptr;
    // For any other keyword this points at zCount, which does no harm because the next line
    // returns before the count is used.
    std::int32_t* count = kw == Kw::X ? &p->xCount : kw == Kw::Y ? &p->yCount : &p->zCount;
    // The keyword is the group's, for instance the next DAT, so it is put back for the loop in
    // ReadDataGroup to read again.
    if (!list) return cvtPushBack(rec);
    const int n = chartGroup(ge, rec);
    *count = std::min(n, kMaxListValues);
    // Values past the fifth are dropped by the cap above. A list that comes twice replaces the
    // earlier one, since its count and values are written again from the start.
    for (int i = 0; i < *count; ++i) list[i] = chartReal(rec, i);
  }
}

}  // namespace slideconv
