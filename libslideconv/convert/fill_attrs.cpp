// The attribute block of a 97 shape from its properties (see fill_attrs.h): fill pair and
// colours, line pair, colours, thickness, dashes and arrowheads, shadow. A field that a rule
// leaves unchanged keeps the previous shape's value. A fill opacity of 0 or of 0x10000 (fully
// opaque) is no transparency; any other opacity gives the half shade on a transparent white.
#include "convert/fill_attrs.h"

#include <tuple>
#include <utility>

#include "convert/color_schemes.h"
#include "convert/context_marks.h"
#include "convert/conv_state.h"
#include "graphics/colours/colormap.h"
#include "graphics/ge_state.h"
#include "graphics/print_settings.h"
#include "runtime/colour_bits.h"

namespace slideconv {
namespace {

constexpr int kSolidValue = 1000, kSolidStyle = 5, kNamedFill = 1;
constexpr int kHalfShade = 500;
constexpr std::uint32_t kSchemeBit = 0x8000000;
// A back colour strictly above this limit is not RGB: its second byte is an operation and its
// third an amount. 0x10330200 gives operation 2 and amount 0x33, or 51.
constexpr std::uint32_t kDerivedAbove = 0x10000000;
constexpr std::int32_t kOpaque = 0x10000;
constexpr int kEmusPerInch = 914400;
constexpr int kEmusPerPoint = 12700;

// Falls back to one shared empty record when there is no conversion state or no properties, so
// callers can test the present bits without a null check.
const pptShapeProps& propsOf(CvtFileRec* rec) {
  static const pptShapeProps none{};
  const pptConvState* cs = convState(rec);
  return cs && cs->props ? *cs->props : none;
}

int white(GEstate* ge, CvtFileRec* rec) { return ppt_rgb_color(ge, rec, 255, 255, 255, 0); }

bool transparent(const pptShapeProps& p) {
  return (p.fill_present & kPropFillOpacity) && p.fill_opacity != 0 && p.fill_opacity != kOpaque;
}

// A named fill's pair when the index names one (given a name first), else solid.
std::pair<int, int> namedFill(GEstate* ge, int index) {
  // An index outside the fill table becomes solid, so the name test below reads only existing
  // entries.
  if (index < 0 || index >= ge->fill_count) return {kSolidValue, kSolidStyle};
  if (!ge->fills[index].name) pptGetUniqueFillName(ge, &ge->fills[index]);
  return {index, kNamedFill};
}

// The back colour, or the colour derived from the foreground by its operation and amount.
int backOrDerived(GEstate* ge, CvtFileRec* rec, std::uint32_t back, int fore) {
  if (back <= kDerivedAbove) return ppt_get_color97(ge, rec, back);
  const int operation = (back >> 8) & 0xFF;
  const double amount = (back >> 16) & 0xFF;
  unsigned char c[3] = {255, 255, 255};
  // The foreground arrives as a colour-map index and is looked up in the first map. If there is no
  // map or the index is outside it, the derivation starts from white.
  const GEcolormap* map = ge->colormaps.count > 0 ? &ge->colormaps.maps[0] : nullptr;
  if (map && fore >= 0 && fore < map->count) {
    const GEcolor& e = map->entries[fore];
    cmyk2rgb(e.cyan, e.magenta, e.yellow, e.black, &c[0], &c[1], &c[2]);
  }
  int rgb[3];
  // Operation 2 moves each channel toward white, any other toward black, and amount 255 leaves it
  // unchanged. With amount 51, a channel of 100 becomes 100 + 155 * 0.8 = 224 under operation 2,
  // otherwise 100 - 100 * 0.8 = 20.
  for (int i = 0; i < 3; ++i)
    rgb[i] = operation == 2 ? static_cast<int>(c[i] + (255 - c[i]) * ((255 - amount) / 255))
                            : static_cast<int>(c[i] - c[i] * (1 - amount / 255));
  return ppt_rgb_color(ge, rec, rgb[0], rgb[1], rgb[2], 0);
}

// Widened to 64 bits because the product with 1000 overflows 32 bits from about 2.35 inches. The
// division truncates: 25400 gives 27.
int emusToMils(std::int32_t emus) {
  return static_cast<int>(std::int64_t{emus} * 1000 / kEmusPerInch);
}

// A missing or unlisted dashing gives 0, so unlike dash95 this never keeps the previous shape's
// dashes.
int dashStyle(const pptShapeProps& p) {
  if (!(p.line_present & kPropLineDashing)) return 0;
  switch (p.line_dashing) {
    case 1:
    case 6:
      return 1;
    case 2:
    case 5:
      return 2;
    case 3:
    case 8:
    case 9:
      return 3;
    case 4:
    case 10:
      return 5;
    case 7:
      return 6;
    default:
      return 0;
  }
}

void setArrow(std::int32_t& field, bool present, int value) {
  if (!present) {
    field = 0;
    return;
  }
  switch (value) {
    case 0:
      field = 0;
      break;
    case 1:
      field = 1;
      break;
    case 2:
    case 5:
      field = 2;
      break;
    case 3:
    case 4:
      field = 12;
      break;
    default:
      break;  // the previous shape's arrowhead stays
  }
}

}  // namespace

// 0x08000004 is scheme index 4; without the scheme bit the lowest byte is red, so 0x0000FF00 is
// pure green.
int ppt_get_color97(GEstate* ge, CvtFileRec* rec, std::uint32_t value) {
  if (value & kSchemeBit) return get_cscheme_color(ge, rec, static_cast<int>(value & 0xFF));
  return ppt_rgb_color(ge, rec, value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF, 0);
}

// The tests run by priority: no fill beats transparency, and transparency beats the fill type, so
// a transparent gradient never reaches the gradient table.
void ppt_set_fill_type(GEstate* ge, CvtFileRec* rec, int* value, int* style) {
  const pptShapeProps& p = propsOf(rec);
  std::pair<int, int> pair{kSolidValue, kSolidStyle};
  // The same mask is tested in both words: the first says the property was given, the second holds
  // its value.
  if ((p.fill_present & kPropNoFill) && (p.fill_bits & kPropNoFill)) {
    pair = {0, 0};
  } else if (transparent(p)) {
    pair = {kHalfShade, kSolidStyle};
  } else if (p.fill_present & kPropFillType) {
    switch (p.fill_type) {
      case 1:
      case 2:
      case 3:
        pair = namedFill(ge, p.fill_picture);
        break;
      case 4:
      case 5:
      case 6:
      case 7: {
        int s = 0;
        // Besides returning the pair, this call may set the SwapFillColours mark, which
        // ppt_set_current_attrs takes once the colours are known.
        const int v = ppt_apply_gradient_fill(ge, rec, &s);
        pair = {v, s};
        break;
      }
      default:
        break;  // 0, 9 and the rest: solid
    }
  }
  *value = pair.first;
  *style = pair.second;
}

// The foreground is settled first because a derived back colour is computed from it. A given shade
// type is tested before the fill type; with shade type 0 the back value is read as a plain colour,
// even above kDerivedAbove.
void ppt_set_fill_color(GEstate* ge, CvtFileRec* rec, int* fore, int* back) {
  const pptShapeProps& p = propsOf(rec);
  const auto backValue = static_cast<std::uint32_t>(p.fill_back_color);
  *fore = p.fill_present & kPropFillColor ? ppt_get_color97(ge, rec, p.fill_color) : white(ge, rec);
  if (transparent(p)) {
    *back = ppt_rgb_color(ge, rec, 255, 255, 255, 1);
  } else if (p.fill_present & kPropShadeType) {
    *back = p.shade_type == 0 ? ppt_get_color97(ge, rec, backValue)
                              : backOrDerived(ge, rec, backValue, *fore);
  } else if ((p.fill_present & kPropFillType) && p.fill_type == 7) {
    // Must precede the next statement, which may derive the back colour from this foreground.
    if (!(p.fill_present & kPropFillColor)) *fore = get_cscheme_color(ge, rec, 0);
    *back = backOrDerived(ge, rec, backValue, *fore);
  } else if ((p.fill_present & kPropFillType) && p.fill_type >= 4 && p.fill_type <= 6 &&
             (p.fill_present & kPropFillBackColor)) {
    // A shaded fill runs to its back colour: given, it is not white.
    *back = backOrDerived(ge, rec, backValue, *fore);
  } else {
    *back = white(ge, rec);
  }
  // Type 9 takes scheme colour 0 even when a fill colour was given. Coming last, it leaves the
  // back colour as computed from the earlier foreground.
  if ((p.fill_present & kPropFillType) && p.fill_type == 9) *fore = get_cscheme_color(ge, rec, 0);
}

void ppt_set_current_attrs(GEstate* ge, CvtFileRec* rec) {
  GEattrs& a = rec->attrs;
  const pptShapeProps& p = propsOf(rec);
  ppt_set_fill_type(ge, rec, &a.fillValue, &a.fillType);
  ppt_set_fill_color(ge, rec, &a.fillFore, &a.fillBack);
  // The swap needs both earlier calls: the first may set the mark, the second writes the colours.
  // A linear gradient with focus 100 or 50 ends up with its two colours exchanged.
  if (takeMark(rec, Mark::SwapFillColours)) std::swap(a.fillFore, a.fillBack);
  // A line type that is given but outside 0 to 3 matches no branch, so the pair already in the
  // record stays.
  if (!(p.line_present & kPropLineType)) {
    a.lineValue = kSolidValue, a.lineType = kSolidStyle;
  } else if (p.line_type == 0) {
    a.lineValue = kSolidValue, a.lineType = kSolidStyle;
  } else if (p.line_type >= 1 && p.line_type <= 3) {
    std::tie(a.lineValue, a.lineType) = namedFill(ge, p.line_picture);
  }
  a.lineFore =
      p.line_present & kPropLineColor ? ppt_get_color97(ge, rec, p.line_color) : white(ge, rec);
  a.lineBack = p.line_present & kPropLineBackColor ? ppt_get_color97(ge, rec, p.line_back_color)
                                                   : white(ge, rec);
  // No line outranks any width. A width of 0 becomes thickness 1, which keeps it distinct from the
  // 0 that means no line.
  if ((p.line_present & kPropNoLine) && (p.line_bits & kPropNoLine))
    a.thickness = 0;
  else if (p.line_width == 0)
    a.thickness = 1;
  else
    a.thickness = grPointsToDots(ge, p.line_width / kEmusPerPoint);
  a.lineStyle = dashStyle(p);
  // A missing arrow property clears that end, so an arrowhead carries over only when the property
  // is given with an unlisted value.
  setArrow(a.leftArrow, p.line_present & kPropStartArrow, p.start_arrow);
  setArrow(a.rightArrow, p.line_present & kPropEndArrow, p.end_arrow);
  a.shadowKind = 0;
  a.shadowColor = p.shadow_present & kPropShadowColor ? ppt_get_color97(ge, rec, p.shadow_color)
                                                      : white(ge, rec);
  // The default of 150 is in the unit emusToMils returns, thousandths of an inch, and equals an
  // offset of 137160 EMUs.
  a.shadowX = p.shadow_present & kPropShadowX ? emusToMils(p.shadow_x) : 150;
  a.shadowY = p.shadow_present & kPropShadowY ? emusToMils(p.shadow_y) : 150;
  a.face = 0;
}

}  // namespace slideconv
