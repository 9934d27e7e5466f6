// The layout of a chart into its picture group, within its extent (mils):
// a white frame, the title lines centred on top and the footer below, the
// legend at the right, a value axis from min(0, least) to max(0, greatest)
// with its end values and the category labels; bars side by side per
// category, a polyline per group (line, X-Y), or slices clockwise from 12
// o'clock (pie). Other plot types draw as bars, traced. Colours come from
// one palette in group order (slice order for a pie). The geometry is the
// one docs/formats/chart-group-records.md gives, so a reader of the
// rendering can compute where a bar lies.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "chart_engine.h"
#include "chart_layout.h"
#include "graphics/colours/colormap.h"
#include "graphics/cvt_file_rec.h"
#include "graphics/disposal.h"
#include "graphics/extents.h"
#include "graphics/ge_state.h"
#include "graphics/prim_builders.h"
#include "graphics/text/cvt_text.h"
#include "graphics/text/text_box_strings.h"
#include "graphics/thing.h"
#include "host/texts.h"
#include "runtime/font_metrics.h"
#include "textformat/charts/chart_io.h"

namespace wqchart {
namespace {

using slideconv::GEchart;
using slideconv::GEdatagroup;
using slideconv::GEstate;
using slideconv::Thing;
namespace cb = slideconv::chartbits;

struct Rgb {
  int r, g, b;
};
constexpr Rgb kPalette[] = {{255, 0, 0},   {0, 0, 255},   {0, 160, 0},     {255, 200, 0},
                            {255, 0, 255}, {0, 200, 200}, {128, 128, 128}, {128, 0, 0},
                            {0, 0, 128},   {0, 96, 0},    {160, 96, 0},    {96, 0, 128}};
constexpr int kPaletteSize = static_cast<int>(std::size(kPalette));

// Draws into the picture group with the conversion record's attributes
// (places in mils from the document's origin, as every importer draws);
// the document's paint list and attributes are put back after.
class Painter {
 public:
  Painter(GraphicDoc& g, Thing* group) : ge_(g.doc->ge), rec_(g.doc->rec) {
    savedGroup_ = ge_->paint_group;
    savedAttrs_ = rec_->attrs;
    ge_->paint_group = group;
    rec_->attrs = ge_->def_attrs;
    // The palette's colours go into the document's first colour map.
    if (ge_->colormaps.count == 0) slideconv::MakeNewCmap(ge_, rec_);
  }
  ~Painter() {
    ge_->paint_group = savedGroup_;
    rec_->attrs = savedAttrs_;
    rec_->current_thing = nullptr;
  }
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  int colour(const Rgb& c) {
    return slideconv::NoDupLoadRGBCmapEntry(ge_, rec_, 0, 0, c.r, c.g, c.b, 0);
  }
  // A solid fill of the colour, and a line of the colour (thickness in mils,
  // 0 for none).
  void fill(const Rgb* c) {
    slideconv::GEattrs& a = rec_->attrs;
    a.tagWord |= 0x1 | 0x2 | 0x4;
    a.fillValue = c != nullptr ? 1000 : 0;
    a.fillType = c != nullptr ? 5 : 0;
    if (c != nullptr) a.fillFore = a.fillBack = colour(*c);
  }
  void line(const Rgb* c, int thickness) {
    slideconv::GEattrs& a = rec_->attrs;
    a.tagWord |= 0x40 | 0x400 | 0x200;
    if (c == nullptr || thickness <= 0) {
      a.lineValue = a.lineType = 0;
      a.thickness = 0;
      return;
    }
    a.lineValue = 1000;
    a.lineType = 5;
    a.lineFore = a.lineBack = colour(*c);
    a.lineStyle = 0;
    a.thickness = thickness;
  }
  void rect(int x1, int y1, int x2, int y2) {
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    slideconv::CvtRect(ge_, rec_, x1, y1, x2, y2);
  }
  void poly(const std::vector<GEpoint>& points) {
    if (points.size() >= 2)
      slideconv::CvtPoly(ge_, rec_, points.data(), static_cast<int>(points.size()));
  }
  // A text on the baseline y: justify 0 left, 1 centred, 2 right of x.
  void text(int x, int y, const std::string& s, int points, int justify) {
    if (s.empty()) return;
    const slideconv::GEattrs keep = rec_->attrs;
    slideconv::GEattrs& a = rec_->attrs;
    a.size = points * 10000;
    a.tagWord |= 0x1 | 0x2 | 0x4;
    a.fillValue = 1000;
    a.fillType = 5;
    a.fillFore = colour({0, 0, 0});
    slideconv::CvtGetIndexToWqFonts(ge_, rec_, "Helvetica");
    slideconv::GEattrs t = a;
    t.horJust = 0;  // centred and right-aligned texts are placed by their width
    t.verJust = 1;
    Thing* made = slideconv::CvtCreateTextObject(ge_, rec_, x, y, &t, static_cast<int>(s.size()),
                                                 s.c_str(), 0, 0);
    // The text is laid out at the view's origin: it goes to its place. Across,
    // its bounds (the glyphs' box, which starts well right of the anchor the
    // box was made at) are placed; down, its baseline.
    if (const slideconv::GEtextbox* tb = made != nullptr ? slideconv::textboxData(made) : nullptr) {
      const int width = made->bounds.x2 - made->bounds.x1;
      const int shift = justify == 1 ? width / 2 : justify == 2 ? width : 0;
      const int baseline = made->bounds.y1 + tb->text_off_y;
      slideconv::shiftThing(ge_, made, x - shift + ge_->origin_x - made->bounds.x1,
                            y + ge_->origin_y - baseline);
      slideconv::calcExtents(ge_, made);
    }
    rec_->attrs = keep;
  }

 private:
  GEstate* ge_;
  slideconv::CvtFileRec* rec_;
  Thing* savedGroup_;
  slideconv::GEattrs savedAttrs_;
};

std::vector<std::string> lines(const char* text) {
  std::vector<std::string> out;
  if (text == nullptr || *text == '\0') return out;
  std::string s(text);
  size_t from = 0;
  for (;;) {
    const size_t at = s.find('\n', from);
    out.push_back(s.substr(from, at == std::string::npos ? std::string::npos : at - from));
    if (at == std::string::npos) break;
    from = at + 1;
  }
  return out;
}

bool missing(const slideconv::GEdatapoint& p) { return cb::kNullCode.get(p.pointFlags) != 0; }

std::string number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

void clearGroup(GEstate* ge, Thing* group) {
  slideconv::GEgroup* list = slideconv::groupData(group);
  if (list == nullptr) return;
  for (int i = 0; i < list->count; ++i)
    if (list->members[i] != nullptr) slideconv::disposeThing(ge, list->members[i], 1);
  list->count = 0;
}

}  // namespace

ChartGeometry ChartGeometryOf(const GEchart& c, bool xTitle) {
  ChartGeometry g{};
  g.x1 = std::min(c.extent[0], c.extent[2]);
  g.y1 = std::min(c.extent[1], c.extent[3]);
  g.x2 = std::max(c.extent[0], c.extent[2]);
  g.y2 = std::max(c.extent[1], c.extent[3]);
  const int w = g.x2 - g.x1, h = g.y2 - g.y1;
  const int titleLines = static_cast<int>(lines(c.title).size() + lines(c.subtitle).size());
  const int footLines = static_cast<int>(lines(c.foot).size());
  g.legendWidth = c.dataGroupCount > 0 ? std::min(w / 4, kLegendWidth) : 0;
  g.plotLeft = g.x1 + std::min(w / 6, kAxisRoom);
  g.plotRight = g.x2 - g.legendWidth - kMargin;
  g.plotTop = g.y1 + kTopRoom + titleLines * kLineHeight;
  g.plotBottom = g.y2 - std::min(h / 6, kLabelRoom) - (footLines + (xTitle ? 1 : 0)) * kLineHeight;
  if (g.plotRight <= g.plotLeft) g.plotRight = g.plotLeft + 1;
  if (g.plotBottom <= g.plotTop) g.plotBottom = g.plotTop + 1;
  double lo = 0.0, hi = 0.0;
  for (int32_t k = 0; k < c.dataGroupCount; ++k) {
    const GEdatagroup& d = c.dataGroups[k];
    for (int32_t j = 0; j < d.pointCount; ++j) {
      if (missing(d.points[j])) continue;
      lo = std::min(lo, d.points[j].y[0]);
      hi = std::max(hi, d.points[j].y[0]);
    }
    g.categories = std::max(g.categories, d.pointCount);
  }
  if (hi <= lo) hi = lo + 1.0;
  g.low = lo;
  g.high = hi;
  return g;
}

int ChartGeometry::yOf(double v) const {
  return plotBottom -
         static_cast<int>(std::lround((v - low) / (high - low) * (plotBottom - plotTop)));
}

void LayoutChart(GraphicDoc& doc, GEchart* c) {
  Thing* group = c->pictureGroup;
  if (group == nullptr || slideconv::groupData(group) == nullptr) return;
  GEstate* ge = doc.doc->ge;
  EnsureFonts();
  // The kept rendering shows the chart as it was.
  doc.shown = Rendering{};
  clearGroup(ge, group);
  // The first X and Y axes' titles, if the sheet gave them.
  std::string xTitle, yTitle;
  if (auto it = doc.axisTitles.find(c->name); it != doc.axisTitles.end())
    for (const auto& [axis, text] : it->second) {
      if (axis.rfind("axis x", 0) == 0 && xTitle.empty()) xTitle = text;
      if (axis.rfind("axis y", 0) == 0 && yTitle.empty()) yTitle = text;
    }
  const ChartGeometry g = ChartGeometryOf(*c, !xTitle.empty());
  const int32_t kind = ChartKindOf(*c);
  const int32_t plot = DefaultPlot(doc, *c);
  Painter p(doc, group);
  const Rgb white{255, 255, 255}, black{0, 0, 0};
  p.fill(&white);
  p.line(nullptr, 0);
  p.rect(g.x1, g.y1, g.x2, g.y2);
  // The frame is four bars inside the extent: an outline on its edge
  // would stand half outside the drawing. The right and bottom bars are
  // twice as wide, since a rendering ends at the last whole pixel of the
  // extent and drops a part pixel past it (at 50 dpi all of a thin bar).
  p.fill(&black);
  p.rect(g.x1, g.y1, g.x2, g.y1 + kThinLine);
  p.rect(g.x1, g.y2 - 2 * kThinLine, g.x2, g.y2);
  p.rect(g.x1, g.y1, g.x1 + kThinLine, g.y2);
  p.rect(g.x2 - 2 * kThinLine, g.y1, g.x2, g.y2);

  // Titles on top, the footer at the bottom.
  int y = g.y1 + kMargin;
  for (const std::string& s : lines(c->title))
    p.text((g.x1 + g.x2) / 2, y += kLineHeight - 40, s, 12, 1);
  for (const std::string& s : lines(c->subtitle))
    p.text((g.x1 + g.x2) / 2, y += kLineHeight - 40, s, 10, 1);
  y = g.y2 - kMargin;
  for (const std::string& s : lines(c->foot))
    p.text((g.x1 + g.x2) / 2, y, s, 10, 1), y -= kLineHeight;

  const bool pie = plot == kPlotPie;
  const slideconv::GEchartaxis* xAxis =
      c->xAxes != nullptr && c->xAxisCount > 0 ? &c->xAxes[0] : nullptr;
  // The legend: a swatch and a label per group (per slice for a pie).
  const int legendX = g.x2 - g.legendWidth;
  const int legendItems =
      pie && c->dataGroupCount > 0 ? c->dataGroups[0].pointCount : c->dataGroupCount;
  for (int32_t i = 0; i < legendItems && g.legendWidth > 0; ++i) {
    const int top = g.plotTop + i * kLineHeight;
    p.fill(&kPalette[i % kPaletteSize]);
    p.line(nullptr, 0);
    p.rect(legendX, top, legendX + kSwatch, top + kSwatch);
    std::string label;
    if (pie)
      label = xAxis != nullptr && i < xAxis->labelCount && xAxis->labels[i] != nullptr
                  ? xAxis->labels[i]
                  : "";
    else
      label = c->dataGroups[i].groupLabel != nullptr ? c->dataGroups[i].groupLabel
                                                     : c->dataGroups[i].groupName;
    p.text(legendX + kSwatch + 40, top + kSwatch, label, 8, 0);
  }
  if (c->legend.legendTitle != nullptr && g.legendWidth > 0)
    p.text(legendX, g.plotTop - 40, c->legend.legendTitle, 8, 0);

  if (pie) {
    if (c->dataGroupCount == 0) return;
    const GEdatagroup& d = c->dataGroups[0];
    double total = 0.0;
    for (int32_t j = 0; j < d.pointCount; ++j)
      if (!missing(d.points[j]) && d.points[j].y[0] > 0) total += d.points[j].y[0];
    if (total <= 0) return;
    const int cx = (g.plotLeft + g.plotRight) / 2, cy = (g.plotTop + g.plotBottom) / 2;
    const int radius = std::min(g.plotRight - g.plotLeft, g.plotBottom - g.plotTop) / 2;
    double start = 0.0;
    for (int32_t j = 0; j < d.pointCount; ++j) {
      if (missing(d.points[j]) || d.points[j].y[0] <= 0) continue;
      const double sweep = d.points[j].y[0] / total * 2 * M_PI;
      std::vector<GEpoint> wedge{{cx, cy}};
      const int steps = std::max(2, static_cast<int>(sweep / (M_PI / 90)));
      for (int s = 0; s <= steps; ++s) {
        const double a = start + sweep * s / steps;  // clockwise from 12 o'clock
        wedge.push_back({cx + static_cast<int>(std::lround(radius * std::sin(a))),
                         cy - static_cast<int>(std::lround(radius * std::cos(a)))});
      }
      wedge.push_back({cx, cy});
      p.fill(&kPalette[j % kPaletteSize]);
      p.line(&black, kThinLine);
      p.poly(wedge);
      start += sweep;
    }
    return;
  }

  // The axes, the value axis's end values and zero, the category labels.
  p.fill(nullptr);
  p.line(&black, kThinLine);
  p.poly({{g.plotLeft, g.plotTop}, {g.plotLeft, g.plotBottom}});
  const int zero = g.yOf(0.0);
  p.poly({{g.plotLeft, zero}, {g.plotRight, zero}});
  for (double v : {g.low, 0.0, g.high})
    if (v == 0.0 || v != g.low || g.low < 0)
      p.text(g.plotLeft - 40, g.yOf(v) + 40, number(v), 8, 2);
  // The axes' titles: the X axis's centred under the category labels, the
  // Y axis's above the value axis (the model draws no turned text).
  if (!xTitle.empty())
    p.text((g.plotLeft + g.plotRight) / 2, g.plotBottom + 160 + kLineHeight, xTitle, 8, 1);
  if (!yTitle.empty()) p.text(g.x1 + kMargin, g.plotTop - 100, yTitle, 8, 0);
  const int m = std::max(1, g.categories);
  const double slot = static_cast<double>(g.plotRight - g.plotLeft) / m;
  for (int32_t j = 0; xAxis != nullptr && j < xAxis->labelCount && j < m; ++j)
    if (xAxis->labels[j] != nullptr)
      p.text(g.plotLeft + static_cast<int>(slot * j + slot / 2), g.plotBottom + 160,
             xAxis->labels[j], 8, 1);

  const bool lineKind = kind == kKindValue || plot == kPlotLine || plot == kPlotMarker ||
                        plot == kPlotLineMarker || plot == kPlotCurve;
  if (!lineKind && plot != kPlotBar)
    WQTracer("chart %s: plot type %d drawn as bars\n", c->name, static_cast<int>(plot));
  if (lineKind) {
    double xlo = 0.0, xhi = 0.0;
    bool first = true;
    for (int32_t k = 0; kind == kKindValue && k < c->dataGroupCount; ++k)
      for (int32_t j = 0; j < c->dataGroups[k].pointCount; ++j) {
        const double x = c->dataGroups[k].points[j].x[0];
        xlo = first ? x : std::min(xlo, x);
        xhi = first ? x : std::max(xhi, x);
        first = false;
      }
    if (xhi <= xlo) xhi = xlo + 1.0;
    for (int32_t k = 0; k < c->dataGroupCount; ++k) {
      const GEdatagroup& d = c->dataGroups[k];
      std::vector<GEpoint> points;
      for (int32_t j = 0; j < d.pointCount; ++j) {
        if (missing(d.points[j])) continue;
        const int x =
            kind == kKindValue
                ? g.plotLeft + static_cast<int>(std::lround((d.points[j].x[0] - xlo) / (xhi - xlo) *
                                                            (g.plotRight - g.plotLeft)))
                : g.plotLeft + static_cast<int>(slot * j + slot / 2);
        points.push_back({x, g.yOf(d.points[j].y[0])});
      }
      p.fill(nullptr);
      p.line(&kPalette[k % kPaletteSize], kThickLine);
      p.poly(points);
    }
    return;
  }
  const int n = std::max(1, c->dataGroupCount);
  const double bar = slot * kBarShare / n;
  for (int32_t k = 0; k < c->dataGroupCount; ++k) {
    const GEdatagroup& d = c->dataGroups[k];
    p.fill(&kPalette[k % kPaletteSize]);
    p.line(nullptr, 0);
    for (int32_t j = 0; j < d.pointCount; ++j) {
      if (missing(d.points[j])) continue;
      const int left =
          g.plotLeft + static_cast<int>(slot * j + slot * (1 - kBarShare) / 2 + bar * k);
      p.rect(left, g.yOf(d.points[j].y[0]), left + std::max(1, static_cast<int>(bar)) - 1, zero);
    }
  }
}

}  // namespace wqchart
