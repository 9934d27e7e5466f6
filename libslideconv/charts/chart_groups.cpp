// Chart groups: entries and colours. See chart_groups.h. An entry reads its sheet cell (0 when
// the cell is outside the sheet or holds no number); a series of index i >= 1 takes the
// ((i - 1) mod n)-th of the scheme's n distinct colours, and scheme word 6 when there are none,
// as series 0 does.
#include <cstdio>
#include <optional>

#include "charts/chart_groups.h"
#include "charts/chart_library.h"
#include "charts/chart_state.h"
#include "graphics/chart_record.h"
#include "graphics/colours/color_scheme.h"
#include "graphics/cvt_file_rec.h"
#include "graphics/ge_state.h"
#include "graphics/model_alloc.h"
#include "graphics/pages.h"
#include "textformat/charts/chart_io.h"

namespace slideconv {

using namespace chartbits;

namespace {

// Turns data sheet cells into the entries of a chart's groups and then gives the groups their
// colours. The group's display type picks the filling routine and later decides how colours apply,
// so filling comes before colouring. Most groups take a whole sheet row or column, while a pie
// group takes a single cell chosen by its place in the list. Colours from the current page's
// scheme fill in where the series brought none of its own, and one listing of them can serve a run
// of groups.
constexpr int kZeroCoordinate = 3;
constexpr int kSeriesWord = 6, kLineWord = 4, kShadowWord = 23;

// Without a format block the orientation is 0, which means that each series is a sheet column.
int orientationOf(const pptChartFormat* f) { return f ? f->orientation : 0; }

// Row and column count from 0. Callers subtract 1 from range values without checking them, so this
// is where a bad range ends: a column of 0 becomes -1 and reads as 0.0.
double cellValue(const GEchart* c, int row, int column) {
  const GEchartsheet* s = c->sheet;
  if (!s || !s->rows || row < 0 || row >= s->rowCount || column < 0 || column >= s->columnCount)
    return 0.0;
  const GEsheetcell* cell = s->rows[row] ? s->rows[row][column] : nullptr;
  return cell && cell->cellKind == 2 ? cell->cellNumber : 0.0;
}

// The category name i, or null.
const char* category(const GEchart* c, int i) {
  // The sheet must exist; the caller tests for it first.
  const GEchartsheet* s = c->sheet;
  const int count = c->sheetOrientation == 1 ? s->rowCount : s->columnCount;
  return s->labelList2 && i >= 0 && i < count ? s->labelList2[i] : nullptr;
}

// The group's entries from the series' row or column; x gives each entry's x value.
template <typename X>
void fill(GEstate* ge, GEchart* c, GEdatagroup* g, const int* range, const pptChartFormat* f,
          int type, bool hasX, X x) {
  // Set even when there is no sheet, so the colouring step still finds a type.
  kDisplayType.set(g->groupFlags, type);
  if (!c->sheet) return;
  const bool byColumns = orientationOf(f) == 0;
  // The range only selects the series; the entries run over the full sheet. By columns, a range of
  // {2, 3, 6, 3} gives s = 2 and one entry for each sheet row, not just rows 2 to 6.
  const int s = byColumns ? range[1] - 1 : range[0] - 1;
  const int n = byColumns ? c->sheet->rowCount : c->sheet->columnCount;
  // Each entry owns its text, and the loop below resets the entries, so the texts are freed while
  // their pointers are still there.
  for (int i = 0; g->points && i < g->pointCount; ++i) gfree(ge, g->points[i].pointText);
  GEdatapoint* points = model::resizeArray(ge, g->points, n);
  // A null array counts as a failure only when entries are wanted; an empty sheet leaves the group
  // with none.
  if (n > 0 && !points) return;
  g->points = points;
  g->pointCount = n;
  for (int i = 0; i < n; ++i) {
    GEdatapoint& p = g->points[i];
    p = GEdatapoint{};
    p.xCount = hasX ? 1 : 0;
    p.yCount = 1;
    p.x[0] = x(i);
    p.y[0] = byColumns ? cellValue(c, i, s) : cellValue(c, s, i);
    // Missing values also read as 0, so an entry is marked whether its 0 was stored or stands for
    // a gap.
    if (hasX && (p.x[0] == 0.0 || p.y[0] == 0.0)) kNullCode.set(p.pointFlags, kZeroCoordinate);
  }
  pptAddLegendStringToGroup(ge, nullptr, c, g, s);
}

double zero(int) { return 0.0; }

// The scheme's distinct colours, listed once for all the groups coloured together.
class SeriesColours {
 public:
  // Keeps both pointers without owning them, so the state and the scheme must outlive this object.
  // The colours are not listed until a series above 0 asks for one.
  SeriesColours(GEstate* ge, const GEcolorscheme* cs) : ge_(ge), cs_(cs) {}
  ~SeriesColours() {
    gfree(ge_, accents_);
    gfree(ge_, others_);
  }
  // A copy would free the same two arrays a second time.
  SeriesColours(const SeriesColours&) = delete;
  SeriesColours& operator=(const SeriesColours&) = delete;

  // Word 6 for series 0 and when the scheme has no distinct colour, else the ((i - 1) mod n)-th.
  int of(int index) {
    if (index < 1) return schemeWord(cs_, kSeriesWord);
    if (!listed_) {
      unique_chart_colors_from_scheme(ge_, cs_, &accents_, &na_, &others_, &no_);
      listed_ = true;
    }
    int colour = schemeWord(cs_, kSeriesWord);
    if (na_ + no_ > 0) {
      // Accents come first, then the others. With 4 accents and 2 others, series 5 gives k = 4,
      // the first of the others, and series 7 wraps to k = 0, the first accent.
      const int k = (index - 1) % (na_ + no_);
      int custom = 0;
      grGetColorFromScheme(ge_, cs_, k < na_ ? accents_[k] : others_[k - na_], &colour, &custom);
    }
    return colour;
  }

 private:
  GEstate* ge_;
  const GEcolorscheme* cs_;
  bool listed_ = false;
  int *accents_ = nullptr, *others_ = nullptr;
  int na_ = 0, no_ = 0;
};

// The group's position in the chart's list, which its unique name also finds.
int positionOf(GEstate* ge, GEchart* c, GEdatagroup* g) {
  // The pointer test settles the usual case without a name search, which is left for a group
  // record held outside the chart's array.
  if (c->dataGroups && g >= c->dataGroups && g < c->dataGroups + c->dataGroupCount)
    return static_cast<int>(g - c->dataGroups);
  int index = 0;
  bgGetGroupIndexFromName(ge, c, g->groupName, &index);
  return index;
}

void colourGroup(GEstate* ge, CvtFileRec* rec, GEchart* c, GEdatagroup* g, const GEcolorscheme* cs,
                 SeriesColours& colours, const pptChartGroupInfo* info, const pptChartFormat* f) {
  const int index = positionOf(ge, c, g);
  const int colour = colours.of(index);
  GEattrs& a = g->groupAttrs;
  if (kDisplayType.get(g->groupFlags) == kLineGroup) {
    a.fillValue = a.fillType = 0;
    // A line format given by the series wins over the scheme colour.
    if (!info->line_seen) a.lineFore = colour;
    a.shadowColor = schemeWord(cs, kShadowWord);
    const bool marker = f && f->marker == 1, line = f && f->line == 1;
    if (marker && !line) {
      // Marker shapes repeat after nine series: index 11 takes entry 2.
      a.marker = MarkerMap[index % 9];
      a.thickness = 0;
      // Uses the line colour rather than the scheme colour, so markers follow a colour that the
      // series set itself.
      a.fillFore = a.fillBack = a.lineFore;
      kDataTypeFlag.set(g->groupFlags, 0);
      g->dataTypeExtra = index;
    } else if (marker && line) {
      a.marker = MarkerMap[index % 9];
      a.thickness = rec->attrs.thickness;
    }
    return;
  }
  // Here the series colour goes to the fill, and the outline takes one scheme word shared by all
  // series.
  if (!info->fill_seen) a.fillFore = colour;
  if (!info->line_seen) a.lineFore = schemeWord(cs, kLineWord);
  a.shadowColor = schemeWord(cs, kShadowWord);
}

void fillGroup(GEstate* ge, CvtFileRec* rec, GEchart* c, GEdatagroup* g, const int* range,
               const pptChartFormat* f) {
  // The group must already carry its display type. Types without a case get no entries but are
  // still coloured. A kStrataGroup7 group becomes kStrataGroup once filled.
  switch (kDisplayType.get(g->groupFlags)) {
    case kBarGroup:
      pptAddGroupToBarChart(ge, rec, c, g, range, f);
      break;
    case kLineGroup:
      pptAddGroupToXYChart(ge, rec, c, g, range, f);
      break;
    case kPieGroup:
      pptAddGroupToPieChart(ge, rec, c, g, range, f);
      break;
    case kStrataGroup7:
    case kStrataGroup:
      pptAddGroupToStrataChart(ge, rec, c, g, range, f);
      break;
    default:
      break;
  }
}

}  // namespace

void pptAddGroupToBarChart(GEstate* ge, CvtFileRec*, GEchart* c, GEdatagroup* g, const int* range,
                           const pptChartFormat* f) {
  fill(ge, c, g, range, f, kBarGroup, false, zero);
}

void pptAddGroupToStrataChart(GEstate* ge, CvtFileRec*, GEchart* c, GEdatagroup* g,
                              const int* range, const pptChartFormat* f) {
  fill(ge, c, g, range, f, kStrataGroup, false, zero);
}

void pptAddGroupToXYChart(GEstate* ge, CvtFileRec*, GEchart* c, GEdatagroup* g, const int* range,
                          const pptChartFormat* f) {
  fill(ge, c, g, range, f, kLineGroup, true, [c](int i) {
    int x = 0;
    const char* name = c->sheet ? category(c, i) : nullptr;
    // The x value is the leading whole number of the category name: "1995" gives 1995 and "3.7"
    // gives 3, while "Q1" gives 0 and so marks the entry.
    return name && std::sscanf(name, "%d", &x) == 1 ? static_cast<double>(x) : 0.0;
  });
}

void pptAddGroupToPieChart(GEstate* ge, CvtFileRec*, GEchart* c, GEdatagroup* g, const int* range,
                           const pptChartFormat* f) {
  // The group's place in the list is its slice number, so g must point into dataGroups. By
  // columns, slice 2 of a series in column 2 reads the cell at row 2, column 1, counted from 0.
  const int i = static_cast<int>(g - c->dataGroups);
  // No entry is added here: the group must already have one, whose starting values are then
  // overwritten.
  if (!c->sheet || g->pointCount < 1) return;
  const bool byColumns = orientationOf(f) == 0;
  const int s = byColumns ? range[1] - 1 : range[0] - 1;
  GEdatapoint& p = g->points[0];
  p.xCount = 0;
  p.yCount = 1;
  p.zCount = 0;
  p.x[0] = 0.0;
  p.y[0] = byColumns ? cellValue(c, i, s) : cellValue(c, s, i);
  p.z[0] = 0.0;
  // The legend text goes by slice, where the other group types go by series.
  pptAddLegendStringToGroup(ge, nullptr, c, g, i);
}

void pptModifyGroupAttrs(GEstate* ge, CvtFileRec* rec, GEchart* c, GEdatagroup* g,
                         const pptChartGroupInfo* info, const pptChartFormat* f) {
  const GEpage* page = currentPageRecord(ge);
  // With no current page there is no scheme, and the group keeps the colours it has.
  if (!page) return;
  SeriesColours colours(ge, &page->scheme);
  colourGroup(ge, rec, c, g, &page->scheme, colours, info, f);
}

int pptModifyGroup(GEstate* ge, CvtFileRec* rec, GEchart* c, GEdatagroup* g, const int* range,
                   const pptChartGroupInfo* info, const pptChartFormat* f) {
  fillGroup(ge, rec, c, g, range, f);
  pptModifyGroupAttrs(ge, rec, c, g, info, f);
  return 0;
}

void pptModifyGroups(GEstate* ge, CvtFileRec* rec, GEchart* c, int first, int count,
                     const int* range, const pptChartGroupInfo* info, const pptChartFormat* f) {
  const GEpage* page = currentPageRecord(ge);
  std::optional<SeriesColours> colours;
  if (page) colours.emplace(ge, &page->scheme);
  // Stops at the end of the list when count reaches past it; first must not be negative.
  for (int i = first; i < first + count && i < c->dataGroupCount; ++i) {
    fillGroup(ge, rec, c, &c->dataGroups[i], range, f);
    // Without a page the groups are still filled, only not coloured.
    if (colours) colourGroup(ge, rec, c, &c->dataGroups[i], &page->scheme, *colours, info, f);
  }
}

}  // namespace slideconv
