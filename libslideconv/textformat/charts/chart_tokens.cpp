// The chart readers' common ground: the chart and the pending attribute destination found again
// by index, the general handlers reached from inside a chart, and the token values the chart
// lines take (groups of integers, reals and texts, separate numbers in older files).
#include <algorithm>
#include <cstring>

#include "graphics/cvt_file_rec.h"
#include "graphics/filter_runtime.h"
#include "graphics/ge_state.h"
#include "textformat/attr_tokens.h"
#include "textformat/charts/chart_io.h"
#include "textformat/lexer.h"
#include "textformat/read_guards.h"
#include "textformat/reader_state.h"

namespace slideconv {

using namespace grtext;

// Gives the chart readers their place in the document and their values. The state in GrChartRead
// holds indexes, which currentChart and slotBlock turn into pointers at each use. Attributes
// gather in rec->attrs while a pending slot names the block they are meant for; switchPending and
// closePending copy them there before the slot changes. The value helpers either advance to the
// next token and check its class, or look at the current one.
GrChartRead& chartRead(CvtFileRec* rec) { return rdState(rec).chart; }

GEchart* currentChart(GEstate* ge, CvtFileRec* rec) {
  // An index of -1 means no chart, and an index out of range is treated the same way; callers have
  // to expect null.
  const int i = chartRead(rec).chart;
  return i >= 0 && i < ge->chart_count ? &ge->charts[i] : nullptr;
}

// Answers null when the slot is empty, an index is out of range or the block is not one its owner
// has: Kw::AXATTR with owner CHART gives null.
GEattrs* slotBlock(GEstate* ge, const ChartAttrSlot& slot) {
  using Owner = ChartAttrSlot::Owner;
  if (slot.owner == Owner::NONE || slot.chart < 0 || slot.chart >= ge->chart_count) return nullptr;
  GEchart& c = ge->charts[slot.chart];
  switch (slot.owner) {
    case Owner::CHART:
      switch (slot.block) {
        case Kw::DEFATR:
          return &c.defAttrs;
        case Kw::MAJHRZ:
          return &c.majHrzAttrs;
        case Kw::MINHRZ:
          return &c.minHrzAttrs;
        case Kw::MAJVRT:
          return &c.majVrtAttrs;
        case Kw::MINVRT:
          return &c.minVrtAttrs;
        case Kw::MAJDPT:
          return &c.majDptAttrs;
        case Kw::MINDPT:
          return &c.minDptAttrs;
        case Kw::TITLEATR:
          return &c.titleAttrs;
        case Kw::SUBTITLEATR:
          return &c.subtitleAttrs;
        case Kw::FOOTATR:
          return &c.footAttrs;
        default:
          return nullptr;
      }
    case Owner::LEGEND:
      switch (slot.block) {
        case Kw::LEGBOXATTR:
          return &c.legend.legBoxAttrs;
        case Kw::LEGLABATTR:
          return &c.legend.legLabAttrs;
        case Kw::LEGTITATTR:
          return &c.legend.legTitAttrs;
        default:
          return nullptr;
      }
    default:
      break;
  }
  // NONE, CHART and LEGEND were dealt with above, so an owner that is neither X_AXIS nor Y_AXIS is
  // taken as the z axis.
  GEchartaxis* axes = slot.owner == Owner::X_AXIS   ? c.xAxes
                      : slot.owner == Owner::Y_AXIS ? c.yAxes
                                                    : c.zAxes;
  const int count = slot.owner == Owner::X_AXIS   ? c.xAxisCount
                    : slot.owner == Owner::Y_AXIS ? c.yAxisCount
                                                  : c.zAxisCount;
  // The axis index is checked against the count of the list just chosen, since the three lists
  // differ in length.
  if (!axes || slot.axis < 0 || slot.axis >= count) return nullptr;
  GEchartaxis& a = axes[slot.axis];
  switch (slot.block) {
    case Kw::AXATTR:
      return &a.axAttrs;
    case Kw::AXTIKATTR:
      return &a.axTikAttrs;
    case Kw::AXLABATTR:
      return &a.axLabAttrs;
    case Kw::AXTIKLABATTR:
      return &a.axTikLabAttrs;
    default:
      return nullptr;
  }
}

void switchPending(GEstate* ge, CvtFileRec* rec, const ChartAttrSlot& next) {
  // The store must come first, as it uses the old slot. rec->attrs is not reset, so the next block
  // starts from the attributes then in force.
  storePending(ge, rec);
  chartRead(rec).pending = next;
}

void storePending(GEstate* ge, CvtFileRec* rec) {
  // The whole attribute record is copied. Without a destination the attributes are dropped, and
  // the slot stays pending in both cases.
  if (GEattrs* dest = slotBlock(ge, chartRead(rec).pending)) *dest = rec->attrs;
}

void closePending(GEstate* ge, CvtFileRec* rec) {
  storePending(ge, rec);
  // Cleared after the store, so that attributes read later do not overwrite the finished block.
  chartRead(rec).pending = {};
}

// Advances to the next keyword and answers true with it in kw. The answer is false at the end of
// the input, at an END token, or at the keyword END, which also closes the pending block.
bool nextClosingKeyword(GEstate* ge, CvtFileRec* rec, Kw* kw) {
  while (!(rec->flags & kCvtEndOfInput)) {
    const TokClass t = mlInTok(ge, rec, 0);
    if (t == TokClass::END) return false;
    // Stray values between keywords are skipped.
    if (t != TokClass::KEYWORD) continue;
    *kw = static_cast<Kw>(tokValue(rec));
    if (*kw != Kw::END) return true;
    closePending(ge, rec);
    // Takes the token after END, which names what is ended; it is not compared with anything.
    mlInTok(ge, rec, 0);
    return false;
  }
  return false;
}

// Runs the general handler for the current keyword and answers whether it ended the segment.
bool chartGeneralKeyword(GEstate* ge, CvtFileRec* rec, Thing* object, bool withChart) {
  GrChartRead& cr = chartRead(rec);
  const int kw = tokValue(rec);
  const std::int32_t chart = cr.chart;
  // With the index at -1, currentChart answers null while the handler runs; the saved index is put
  // back afterwards.
  if (!withChart) cr.chart = -1;
  int status = 0;
  callKeywordHandler(ge, rec, kw, object, &status);
  cr.chart = chart;
  // A keyword that ends the segment it stands in (PART, PICTURE) is pushed back for the reader
  // above the chart, and so ends the section.
  return (status & kSegEnded) != 0;
}

int chartGroup(GEstate* ge, CvtFileRec* rec) {
  if (mlInTok(ge, rec, 0) == TokClass::GROUP) return tokValueCount(rec);
  badValue(ge, rec, 0);
  // A count of 0 makes the callers' loops over the values do nothing.
  return 0;
}

// An integer is widened, so 7 gives 7.0; a missing value or one of another type gives 0.0.
double chartReal(CvtFileRec* rec, int k) {
  const CvtTokVal* v = tokVal(rec, k);
  if (!v) return 0.0;
  if (v->type == kValReal) return v->fval;
  return v->type == kValInt ? double(v->ival) : 0.0;
}

double chartNextReal(GEstate* ge, CvtFileRec* rec) {
  if (mlInTok(ge, rec, 0) == TokClass::NUMBER) return cvtTokToFlt(ge, rec);
  badValue(ge, rec, 0);
  return 0.0;
}

char* chartNextText(GEstate* ge, CvtFileRec* rec) {
  if (mlInTok(ge, rec, 0) == TokClass::STRING) return cvtTokToStr(ge, rec);
  badValue(ge, rec, 0);
  // Null tells the caller there was no string, unlike chartTokenText, which falls back to an empty
  // text.
  return nullptr;
}

// The field takes over text and its old text is freed, so text must not be the pointer already in
// the field. A null text clears it.
void chartSetText(GEstate* ge, char*& field, char* text) {
  gfree(ge, field);
  field = text;
}

// field must have the size of GEchart::name. A longer text is cut to kRoom bytes, which leaves the
// last byte for the terminating zero; a null text gives an empty name.
void chartSetName(char* field, const char* text) {
  constexpr std::size_t kRoom = sizeof GEchart{}.name - 1;
  const std::size_t n = text ? std::min(std::strlen(text), kRoom) : 0;
  if (n) std::memcpy(field, text, n);
  field[n] = 0;
}

// Never answers null: it tries value k, then the token's own text, then an empty text, and throws
// if even that cannot be allocated.
char* chartTokenText(GEstate* ge, CvtFileRec* rec, int k) {
  char* s = cvtGetStrFromTokVal(ge, rec, k);
  // The token's own text can stand only for value 0 of a token that is not a group, since a group
  // holds several values.
  if (!s && k == 0 && tokClass(rec) != TokClass::GROUP) s = model::copyText(ge, tokText(rec));
  if (!s) s = model::copyText(ge, "");
  if (!s) throw CvtReadAbort(kCvtReadEnd);
  return s;
}

}  // namespace slideconv
