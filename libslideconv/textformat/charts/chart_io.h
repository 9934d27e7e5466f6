// The chart part of the graphics text format, shared by its files: the CHART section writer and
// reader (chart_writer.cpp, chart_reader.cpp), legend and data groups (chart_legend.cpp,
// chart_groups.cpp), axes (chart_axes.cpp), the data sheet and number formats (chart_sheet.cpp,
// chart_numformat.cpp) and the repairs (chart_repairs.cpp). The flag words of the chart records
// are read and set through the bit fields below. While a chart is read the reader keeps indices,
// never pointers, into the chart, axis and group arrays, because appending to any of them may
// move it (GrChartRead in the read's state).
#pragma once

#include <cstdint>

#include "graphics/chart_record.h"
#include "textformat/keywords.h"

namespace slideconv {

struct GEstate;
struct CvtFileRec;
struct Thing;

// A bit field of a flag word: `width` bits from `shift`.
struct ChartBits {
  int shift;
  int width;
  std::uint32_t mask() const { return ((1u << width) - 1u) << shift; }
  std::int32_t get(std::uint32_t word) const {
    return static_cast<std::int32_t>((word & mask()) >> shift);
  }
  void set(std::uint32_t& word, std::int64_t v) const {
    word = (word & ~mask()) | ((static_cast<std::uint32_t>(v) << shift) & mask());
  }
};

namespace chartbits {
// GEchart::chartFlags
inline constexpr ChartBits kChartType{0, 4}, kCountsType{4, 4}, kTypeFlag1{8, 1}, kTypeFlag2{9, 1},
    kNullFormat{10, 2};
inline constexpr ChartBits titleAlign(int i) { return {12 + 2 * i, 2}; }  // i 0..2
inline constexpr ChartBits titleFlag(int i) { return {18 + i, 1}; }       // i 0..2
inline constexpr ChartBits closeFlag(int i) { return {21 + i, 1}; }       // i 0..5
// gridFlag 1..5 in chartFlags, the sixth in chartFlags2.
inline constexpr ChartBits gridFlag(int i) {
  return i < 5 ? ChartBits{27 + i, 1} : ChartBits{0, 1};
}
// GEchart::chartFlags2
inline constexpr ChartBits kMiscFlag{2, 1};
// GEchartaxis::axisFlags
inline constexpr ChartBits kTickType{0, 3}, kAxisFmt1{3, 1}, kAxisFmt18{4, 1}, kAxisFmt7{10, 2},
    kAxisFmt8{12, 2}, kAxisFmt9{14, 3}, kTickAlign1{17, 2}, kTickAlign2{19, 2}, kAxisFmt15{21, 1},
    kTickAlign3{22, 1}, kTickAlign4{23, 1}, kAxisFmt16{25, 1}, kAxisFmt17{26, 1};
inline constexpr ChartBits axisFmt2to6(int i) { return {5 + i, 1}; }  // i 0..4: axisFmt2..6
// The nine AXIS_FMT flags in their line order, axisFmt1 to axisFmt9.
inline constexpr ChartBits kAxisFmtFlags[9] = {kAxisFmt1,      axisFmt2to6(0), axisFmt2to6(1),
                                               axisFmt2to6(2), axisFmt2to6(3), axisFmt2to6(4),
                                               kAxisFmt7,      kAxisFmt8,      kAxisFmt9};
// GElegend::legendFlags
inline constexpr ChartBits legFmt(int i) { return {i, 1}; }  // i 0..4
inline constexpr ChartBits kLegMargFlag{5, 1}, kLegAlign1{6, 2}, kLegAlign3{8, 2},
    kLegAlign5{10, 2};
// GEdatagroup::groupFlags
inline constexpr ChartBits kDataTypeFlag{1, 1}, kGroupFlag{2, 1}, kDisplayType{3, 5},
    kDataLabelKind{8, 3}, kDataLabelAlign{11, 2};
// GEdatapoint::pointFlags
inline constexpr ChartBits kNullCode{0, 3}, kHasValue1{3, 1}, kHasValue2{4, 1};
}  // namespace chartbits

// Where the attribute block that the reader is filling goes when the next block keyword or the
// end of its section comes: a block of a chart, of its legend, of one of its axes, or none. Kept
// as indices so that it survives the arrays moving.
struct ChartAttrSlot {
  enum class Owner : std::int8_t { NONE, CHART, LEGEND, X_AXIS, Y_AXIS, Z_AXIS };
  Owner owner = Owner::NONE;
  std::int32_t chart = -1;  // index in the chart list
  std::int32_t axis = -1;   // index in its axis list
  Kw block = Kw::END;       // the keyword that names the block
};

// The chart reader's state, part of the read's state.
struct GrChartRead {
  bool reading = false;        // inside a CHART section
  std::int32_t chart = -1;     // the chart the chart-level handlers fill, -1 for none
  std::int32_t oldGroups = 0;  // OLD_GRP entries read for that chart
  Thing* scratch = nullptr;    // the object the general handlers get inside a chart
  ChartAttrSlot pending;
};

// The state of the read in progress (reader_state.h).
GrChartRead& chartRead(CvtFileRec* rec);

// The chart the chart-level handlers fill, or null outside a chart.
GEchart* currentChart(GEstate* ge, CvtFileRec* rec);
// The block a slot names, or null when it names none any more.
GEattrs* slotBlock(GEstate* ge, const ChartAttrSlot& slot);
// A block keyword: the current attribute block goes to the pending destination, which then
// becomes `next`.
void switchPending(GEstate* ge, CvtFileRec* rec, const ChartAttrSlot& next);
// The end of a section: the current attribute block goes to the pending destination.
void storePending(GEstate* ge, CvtFileRec* rec);
// The end of an axis or the legend: the same, and nothing is pending any more, so that the
// blocks read after it cannot reach into it.
void closePending(GEstate* ge, CvtFileRec* rec);
// The next keyword of an axis or the legend, other tokens passed over: false at the end of the
// input or at the block's END, which closes what is pending and is read past.
bool nextClosingKeyword(GEstate* ge, CvtFileRec* rec, Kw* kw);
// A keyword that the chart readers do not read themselves: its general handler with `object`,
// and with the chart being read only when `withChart`. True when the handler ended the section it
// stands in (its keyword is left for the enclosing reader).
bool chartGeneralKeyword(GEstate* ge, CvtFileRec* rec, Thing* object, bool withChart);

// Token values for the chart readers. A group token: its value count (0 when the token is not a
// group, which is left as the reader leaves a wrong value token).
int chartGroup(GEstate* ge, CvtFileRec* rec);
// Value k of the current token as a double (integers widened, strings 0).
double chartReal(CvtFileRec* rec, int k);
// The next token as a number, integer or real (0 and left as a wrong value otherwise).
double chartNextReal(GEstate* ge, CvtFileRec* rec);
// The next token as a string (an owned copy), or null.
char* chartNextText(GEstate* ge, CvtFileRec* rec);
// Replaces an owned text.
void chartSetText(GEstate* ge, char*& field, char* text);
// Copies a name into a 1,028-byte name field, cut to fit.
void chartSetName(char* field, const char* text);
// The current token's text, widened, owned (an empty text for a token without one).
char* chartTokenText(GEstate* ge, CvtFileRec* rec, int k);

// The name of the document's first chart, or null without charts (a debugging aid).
const char* dump_chart0(GEstate* ge);

// Writers.
void mlOutChartData(GEstate* ge, CvtFileRec* rec, GEchart* chart);
void mlOutChartLegendType(GEstate* ge, CvtFileRec* rec, GElegend* legend);
void mlOutChartDataGroupType(GEstate* ge, CvtFileRec* rec, GEdatagroup* group);
void mlOutChartDataType(GEstate* ge, CvtFileRec* rec, GEdatapoint* point);
void mlOutChartAxisType(GEstate* ge, CvtFileRec* rec, GEchartaxis* axis);
void mlOutChartSheet(GEstate* ge, CvtFileRec* rec, GEchart* chart);
void mlOutNumberFormat(GEstate* ge, CvtFileRec* rec, const GEnumformat* format);
// A keyword line, then the block's attribute lines one level deeper when it differs from the
// writer's memory.
void outChartBlock(GEstate* ge, CvtFileRec* rec, Kw kw, const GEattrs& block);
// A quoted 8-bit text; null is the empty quoted string.
void outChartText(GEstate* ge, CvtFileRec* rec, const char* text);
// Ends the line being written.
void outChartEol(GEstate* ge, CvtFileRec* rec);

// Readers of the nested parts.
void ReadDataGroup(GEstate* ge, CvtFileRec* rec, GEdatagroup* group);
void ReadDAT(GEstate* ge, CvtFileRec* rec, GEdatapoint* point);
void ReadAXIS(GEstate* ge, CvtFileRec* rec, GEchart* chart, GEchartaxis* axis);
void ReadNUM_FMT(GEstate* ge, CvtFileRec* rec, GEnumformat* format);

// Repairs.
void mlConvertChartTextXform(GEstate* ge, CvtFileRec* rec, GEchart* chart);
int ConvertTextXform(GEstate* ge, GEchart* chart, Thing* t);
void cvtRepairAttr(GEstate* ge, GEattrs* attrs);

}  // namespace slideconv
