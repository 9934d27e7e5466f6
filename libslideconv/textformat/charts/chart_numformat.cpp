// The number format of an axis or a data group as one NUM_FMT line: six values, six texts and
// the thousands and decimal separators as one-character strings. Files before revision 320
// carry the fourteen values as separate tokens.
#include "graphics/codecs/char_output.h"
#include "graphics/cvt_file_rec.h"
#include "graphics/filter_runtime.h"
#include "textformat/attr_tokens.h"
#include "textformat/charts/chart_io.h"
#include "textformat/lexer.h"
#include "textformat/text_writer.h"
#include "textformat/writer_output.h"

namespace slideconv {

using namespace grtext;

namespace {

// The six values in their line order.
template <typename F>
auto* value(F* f, int i) {
  decltype(&f->numFmt1) v[6] = {&f->numFmt1, &f->numFmt2, &f->numFmt3,
                                &f->numFmt4, &f->numFmt5, &f->numFmt6};
  return v[i];
}

template <typename F>
auto* text(F* f, int i) {
  decltype(&f->fmtText1) t[6] = {&f->fmtText1, &f->fmtText2, &f->amText,
                                 &f->pmText,   &f->trueText, &f->falseText};
  return t[i];
}

// A separator from a string value: its first character (0 for an empty string); a comma when
// the value is not a string.
char separator(GEstate* ge, char* s) {
  const char c = s ? s[0] : ',';
  gfree(ge, s);
  return c;
}

}  // namespace

void mlOutNumberFormat(GEstate* ge, CvtFileRec* rec, const GEnumformat* f) {
  mlOutIndent(ge, rec);
  cprintf(ge, rec, "%s <", kwText(Kw::NUM_FMT));
  for (int i = 0; i < 6; ++i) cprintf(ge, rec, "%d ", *value(f, i));
  for (int i = 0; i < 6; ++i) {
    outChartText(ge, rec, *text(f, i));
    cputc(ge, rec, ' ');
  }
  const char seps[2][2] = {{f->thousandsSep, 0}, {f->decimalSep, 0}};
  outChartText(ge, rec, seps[0]);
  cputc(ge, rec, ' ');
  outChartText(ge, rec, seps[1]);
  cputc(ge, rec, '>');
  outChartEol(ge, rec);
}

void ReadNUM_FMT(GEstate* ge, CvtFileRec* rec, GEnumformat* f) {
  if (headerVersion(rec) >= 320) {
    const int n = chartGroup(ge, rec);
    if (n <= 0) return;
    for (int i = 0; i < 6 && i < n; ++i) *value(f, i) = tokInt(rec, i);
    for (int i = 0; i < 6; ++i) chartSetText(ge, *text(f, i), cvtGetStrFromTokVal(ge, rec, 6 + i));
    f->thousandsSep = separator(ge, cvtGetStrFromTokVal(ge, rec, 12));
    f->decimalSep = separator(ge, cvtGetStrFromTokVal(ge, rec, 13));
    return;
  }
  for (int i = 0; i < 6; ++i) *value(f, i) = readNumberOr(ge, rec, 0);
  for (int i = 0; i < 6; ++i) chartSetText(ge, *text(f, i), chartNextText(ge, rec));
  f->thousandsSep = separator(ge, chartNextText(ge, rec));
  f->decimalSep = separator(ge, chartNextText(ge, rec));
}

}  // namespace slideconv
