// The attribute block of a 95 shape from its single-object attributes (PSR_OESingleAtom), which
// it consumes: line width, dashes and colours, the fill by its kind (solid, none, one of the 36
// patterns, or a gradient). 95 colours carry their index in the top byte: 0xFE for the RGB
// colour of the low three bytes (red lowest), any other value a scheme index.
#include <iterator>
#include <utility>

#include "convert/color_schemes.h"
#include "convert/conv_state.h"
#include "convert/fill_attrs.h"
#include "graphics/ge_state.h"
#include "graphics/model_alloc.h"
#include "records/shape_records.h"

namespace slideconv {
namespace {

constexpr int kSolidValue = 1000, kSolidStyle = 5, kHatchStyle = 0, kGradientStyle = 6;

// Patterns 2 to 37 as fill pairs, declared once.
struct Pattern95 {
  int value, style;
};
constexpr int kFirstPattern = 2;
constexpr Pattern95 kPatterns95[] = {
    {250, 5}, {125, 5}, {875, 5}, {125, 5}, {500, 5}, {125, 5},  // 2-7
    {10, 0},  {9, 0},   {6, 0},   {7, 0},   {10, 0},  {9, 0},    // 8-13
    {6, 0},   {7, 0},   {625, 5}, {375, 5}, {8, 0},   {8, 0},    // 14-19
    {18, 0},  {9, 0},   {125, 5}, {10, 0},  {9, 0},   {6, 0},    // 20-25
    {7, 0},   {23, 0},  {125, 5}, {19, 0},  {25, 0},  {10, 0},   // 26-31
    {9, 0},   {6, 0},   {7, 0},   {19, 0},  {21, 0},  {21, 0},   // 32-37
};

int colour95(GEstate* ge, CvtFileRec* rec, std::uint32_t c) {
  const unsigned index = c >> 24;
  if (index == kRgbIndex)
    return ppt_rgb_color(ge, rec, c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF, 0);
  return get_cscheme_color(ge, rec, static_cast<int>(index));
}

int thickness95(int index, int current) {
  switch (index) {
    case 0:
      return 28;
    case 1:
      return 56;
    case 2:
      return 112;
    case 3:
      return 168;
    case 4:
      return 224;
    case 6:
    case 7:
    case 8:
    case 9:
      return 56;
    default:
      return current;
  }
}

int dash95(int style, int current) {
  switch (style) {
    case 0:
      return 0;
    case 1:
      return 2;
    case 2:
      return 1;
    case 3:
      return 6;
    case 4:
      return 3;
    default:
      return current;
  }
}

// The gradient of a fill parameter {style, variant, angle, colour count} from its low byte up.
// Styles other than 1 to 5 and 7 become a plain linear gradient.
void gradient95(GEstate* ge, CvtFileRec* rec, std::int32_t parameter) {
  GEattrs& a = rec->attrs;
  const int style = parameter & 0xFF, variant = (parameter >> 8) & 0xFF;
  GEgradient g{};
  bool swap = false;
  switch (style) {
    case 1:
    case 2:
    case 3:
    case 4: {
      static constexpr int kAngles[] = {90, 0, 45, -45};
      g.angle = kAngles[style - 1];
      g.style = variant == 2 || variant == 3 ? 3 : 0;
      swap = variant == 0 || variant == 2;
      break;
    }
    case 5: {
      static constexpr int kOffsets[4][2] = {{-100, -100}, {100, -100}, {-100, 100}, {100, 100}};
      g.style = 2;
      if (variant < 4) g.offset1 = kOffsets[variant][0], g.offset2 = kOffsets[variant][1];
      swap = true;
      break;
    }
    case 7:
      g.style = 1;
      swap = variant == 0;
      break;
    default:
      break;
  }
  if (swap) std::swap(a.fillFore, a.fillBack);
  const int index = pptGradientEntry(ge, g);
  if (index >= 0) a.fillValue = index, a.fillType = kGradientStyle;
}

}  // namespace

void setFillPatternType95(GEstate*, CvtFileRec* rec, int pattern) {
  const int i = pattern - kFirstPattern;
  if (i < 0 || i >= static_cast<int>(std::size(kPatterns95))) return;
  rec->attrs.fillValue = kPatterns95[i].value;
  rec->attrs.fillType = kPatterns95[i].style;
}

void ppt_set_current_attrs95(GEstate* ge, CvtFileRec* rec) {
  pptConvState* cs = convState(rec);
  const PSR_OESingleAtom* s = cs ? cs->single95 : nullptr;
  if (!s) return;
  GEattrs& a = rec->attrs;
  const std::int32_t* w = s->w;
  a.thickness = w[0] == 0 ? thickness95(w[3], a.thickness) : 0;
  a.lineValue = kSolidValue;
  a.lineType = kSolidStyle;
  a.lineStyle = dash95(w[1], a.lineStyle);
  a.lineFore = colour95(ge, rec, static_cast<std::uint32_t>(w[4]));
  a.lineBack = colour95(ge, rec, static_cast<std::uint32_t>(w[5]));
  a.fillFore = colour95(ge, rec, static_cast<std::uint32_t>(w[10]));
  a.fillBack = colour95(ge, rec, static_cast<std::uint32_t>(w[11]));
  if (w[6] != 0) {
    a.fillValue = 0, a.fillType = kHatchStyle;
  } else {
    switch (w[7]) {
      case 1:
      case 2:
        a.fillValue = kSolidValue, a.fillType = kSolidStyle;
        break;
      case 3:
        a.fillValue = 0, a.fillType = kSolidStyle;
        break;
      case 4:
        setFillPatternType95(ge, rec, w[8]);
        break;
      case 5:
        gradient95(ge, rec, w[8]);
        break;
      default:
        break;
    }
  }
  model::release(ge, cs->single95);
}

}  // namespace slideconv
