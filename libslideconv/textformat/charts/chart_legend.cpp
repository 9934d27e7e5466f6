// The chart's legend in both directions: LEGEND with its title, the alignment, format and margin
// lines and its three attribute blocks, up to END LEGEND. Files before revision 320 carry the
// values as separate numbers after the title; before revision 311 the fifth alignment is the
// title block's horizontal justification.
#include "graphics/codecs/char_output.h"
#include "graphics/cvt_file_rec.h"
#include "graphics/ge_state.h"
#include "textformat/attr_tokens.h"
#include "textformat/charts/chart_io.h"
#include "textformat/keyword_handlers.h"
#include "textformat/lexer.h"
#include "textformat/text_writer.h"
#include "textformat/writer_output.h"

namespace slideconv {

using namespace grtext;
using namespace chartbits;

// Writes and reads a chart's legend, whose settings are partly packed in bits of legendFlags and
// partly kept in plain fields. The writer gathers both kinds into positional groups, and the three
// setters map a position back to its storage. ReadLEGEND sends both the old separate numbers and
// the newer groups through those setters, so a change of value order must be made in writer and
// setters alike. Attribute blocks are instead handed on through a pending slot.
void mlOutChartLegendType(GEstate* ge, CvtFileRec* rec, GElegend* l) {
  if (!l) return;
  const std::uint32_t f = l->legendFlags;
  mlOutIndent(ge, rec);
  cprintf(ge, rec, "%s ", kwText(Kw::LEGEND));
  outChartText(ge, rec, l->legendTitle);
  outChartEol(ge, rec);
  ++outDepth(rec);
  outLine(ge, rec, "%s <%d %d %d %d %d>\n", kwText(Kw::LEGALIGN), kLegAlign1.get(f), l->legAlign2,
          kLegAlign3.get(f), l->legAlign4, kLegAlign5.get(f));
  outLine(ge, rec, "%s <%d %d %d %d %d %d>\n", kwText(Kw::LEGFMT), legFmt(0).get(f),
          legFmt(1).get(f), legFmt(2).get(f), legFmt(3).get(f), legFmt(4).get(f), l->legFmt6);
  outLine(ge, rec, "%s <%d %d %d %d %d %d  %d>\n", kwText(Kw::LEGMARG), l->legMarg[0],
          l->legMarg[1], l->legMarg[2], l->legMarg[3], l->legMarg[4], l->legMarg[5],
          kLegMargFlag.get(f));
  outChartBlock(ge, rec, Kw::LEGBOXATTR, l->legBoxAttrs);
  outChartBlock(ge, rec, Kw::LEGLABATTR, l->legLabAttrs);
  outChartBlock(ge, rec, Kw::LEGTITATTR, l->legTitAttrs);
  --outDepth(rec);
  outLine(ge, rec, "%s %s\n", kwText(Kw::END), kwText(Kw::LEGEND));
}

namespace {

// The five alignments, six formats and seven margin values through one table of places.
void setAlign(GElegend& l, int i, std::int32_t v) {
  // Positions 1 and 3 are plain fields, the others flag bits. The default case takes position 4,
  // so callers must keep i within 0 to 4.
  switch (i) {
    case 0:
      return kLegAlign1.set(l.legendFlags, v);
    case 1:
      l.legAlign2 = v;
      return;
    case 2:
      return kLegAlign3.set(l.legendFlags, v);
    case 3:
      l.legAlign4 = v;
      return;
    default:
      return kLegAlign5.set(l.legendFlags, v);
  }
}

void setFormat(GElegend& l, int i, std::int32_t v) {
  if (i < 5) return legFmt(i).set(l.legendFlags, v);
  l.legFmt6 = v;
}

void setMargin(GElegend& l, int i, std::int32_t v) {
  // Positions 0 to 5 index legMarg directly; position 6 is the flag bit.
  if (i < 6)
    l.legMarg[i] = v;
  else
    kLegMargFlag.set(l.legendFlags, v);
}

// Consumes tokens strictly in file order, so the counts must match the revision: 4 + 6 + 6 = 16
// numbers before 311, and 5 + 6 + 7 = 18 from 311 to 319.
void readOldValues(GEstate* ge, CvtFileRec* rec, GElegend& l) {
  const bool r311 = headerVersion(rec) >= 311;
  for (int i = 0; i < (r311 ? 5 : 4); ++i) setAlign(l, i, readNumberOr(ge, rec, 0));
  for (int i = 0; i < 5; ++i) setFormat(l, i, readNumberOr(ge, rec, 0));
  setFormat(l, 5, readNumberOr(ge, rec, 0));
  for (int i = 0; i < 6; ++i) setMargin(l, i, readNumberOr(ge, rec, 0));
  if (r311) setMargin(l, 6, readNumberOr(ge, rec, 0));
}

void readGroupInto(GEstate* ge, CvtFileRec* rec, GElegend& l,
                   void (*set)(GElegend&, int, std::int32_t), int n) {
  const int have = chartGroup(ge, rec);
  // A short group leaves the remaining positions as they were: four LEGFMT values set formats 0 to
  // 3 and keep 4 and 5. Extra values are ignored.
  for (int i = 0; i < n && i < have; ++i) set(l, i, tokInt(rec, i));
}

}  // namespace

void ReadLEGEND(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  GEchart* c = currentChart(ge, rec);
  if (!c) return;
  const std::int32_t chart = chartRead(rec).chart;
  GElegend& l = c->legend;
  mlInTok(ge, rec, 0);
  chartSetText(ge, l.legendTitle, chartTokenText(ge, rec, 0));
  // These numbers stand between the title and the first keyword, so they must be consumed before
  // the loop.
  if (headerVersion(rec) < 320) readOldValues(ge, rec, l);
  Kw kw;
  while (nextClosingKeyword(ge, rec, &kw)) {
    if (kw == Kw::LEGALIGN) {
      readGroupInto(ge, rec, l, setAlign, 5);
    } else if (kw == Kw::LEGFMT) {
      readGroupInto(ge, rec, l, setFormat, 6);
    } else if (kw == Kw::LEGMARG) {
      readGroupInto(ge, rec, l, setMargin, 7);
    } else if (kw == Kw::LEGBOXATTR || kw == Kw::LEGLABATTR || kw == Kw::LEGTITATTR) {
      ChartAttrSlot slot;
      slot.owner = ChartAttrSlot::Owner::LEGEND;
      slot.chart = chart;
      slot.block = kw;
      switchPending(ge, rec, slot);
    } else if (chartGeneralKeyword(ge, rec, chartRead(rec).scratch, false)) {
      // Leaves only the loop; the adjustment for old revisions below still runs.
      break;
    }
  }
  if (headerVersion(rec) < 311) {
    // The copy must come before the reset, or the fifth alignment would always be 1. A horJust of
    // 2 gives alignment 2, then becomes 1.
    kLegAlign5.set(l.legendFlags, l.legTitAttrs.horJust & 3);
    l.legTitAttrs.horJust = 1;
  }
}

}  // namespace slideconv
