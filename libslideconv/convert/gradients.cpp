// Gradients of 97 shapes and the document's named gradient and fill tables. A gradient is
// {type, x offset, y offset, angle}; one that is a plain linear or rectangular gradient needs
// no table entry, every other is kept once in the gradient table (equal ones share the entry)
// under a unique name: "Gradient", then "Gradient2", "Gradient3", ... Fills are named "Fill",
// "Fill2", ... the same way.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

#include "convert/context_marks.h"
#include "convert/conv_state.h"
#include "convert/fill_attrs.h"
#include "graphics/ge_lists.h"
#include "graphics/ge_state.h"
#include "graphics/model_alloc.h"

namespace slideconv {
namespace {

constexpr int kGradientStyle = 6, kLinearStyle = 2, kRadialStyle = 3, kRectangularStyle = 4;
constexpr int kShadeCentre = 5, kShadeShape = 6;  // fill types
constexpr int kEllipseShape = 3;
constexpr int kSolidValue = 1000, kSolidStyle = 5;

std::string narrow(const TXStr* name, int length) {
  std::string s;
  for (int i = 0; name && i < length; ++i) s.push_back(static_cast<char>(name[i] & 0xFF));
  return s;
}

// The first of base, base2, base3, ... that no entry carries.
template <typename Entry>
std::string uniqueName(const Entry* entries, int count, const char* base) {
  std::string candidate = base;
  for (int counter = 1, i = 0; i < count;) {
    const Entry& e = entries[i];
    if (e.name && narrow(e.name, e.name_length) == candidate) {
      char text[32];
      std::snprintf(text, sizeof text, "%s%d", base, ++counter);
      candidate = text;
      i = 0;
    } else {
      ++i;
    }
  }
  return candidate;
}

TXStr* wideCopy(GEstate* ge, const std::string& s, std::int32_t* length) {
  TXStr* w = model::resizeArray<TXStr>(ge, nullptr, static_cast<std::int64_t>(s.size()) + 1);
  if (!w) return nullptr;
  for (std::size_t i = 0; i < s.size(); ++i) w[i] = static_cast<unsigned char>(s[i]);
  w[s.size()] = 0;
  *length = static_cast<std::int32_t>(s.size());
  return w;
}

// The whole part of a 16.16 side of the focus rectangle: 1 for a side at the shape's far edge.
int whole(std::int32_t side) { return (side >> 16) & 1; }

// A shaded fill toward a point inside the shape ("from the centre" or "from the shape" with a
// focus rectangle whose sides are fractions of the shape, as a centred radial or rectangular
// gradient is written) is concentric about that point: round in an ellipse, rectangular in any
// other shape. Fills the record with the style and the point's offsets from the centre (percent)
// and answers the plain fill style for it (3 radial, 4 rectangular), or 0 for any other fill.
int focusGradient(GEstate*, CvtFileRec* rec, const pptShapeProps& p, GEgradient* g) {
  const bool fromCentre = p.fill_type == kShadeCentre || p.fill_type == kShadeShape;
  const std::int32_t sides[] = {p.fill_to_left, p.fill_to_top, p.fill_to_right, p.fill_to_bottom};
  const bool inside =
      std::any_of(std::begin(sides), std::end(sides), [](std::int32_t v) { return v & 0xFFFF; });
  if (!(p.fill_present & kPropFillType) || !fromCentre || !inside) return 0;
  const auto offset = [](std::int32_t a, std::int32_t b) {
    return static_cast<int>(std::lround(((a + b) / 65536.0 - 1.0) * 100));
  };
  const pptConvState* cs = convState(rec);
  const bool round = p.fill_type == kShadeShape && cs && cs->shape_type == kEllipseShape;
  g->style = round ? 1 : 2;
  g->offset1 = offset(p.fill_to_left, p.fill_to_right);
  g->offset2 = offset(p.fill_to_top, p.fill_to_bottom);
  return round ? kRadialStyle : kRectangularStyle;
}

}  // namespace

int pptGetUniqueFillName(GEstate* ge, GEfill* fill) {
  const std::string name = uniqueName(ge->fills, ge->fill_count, "Fill");
  gfree(ge, fill->name);
  fill->name = wideCopy(ge, name, &fill->name_length);
  return 0;
}

int pptGetUniqueGradName(GEstate* ge, GEgradient* g) {
  const std::string name = uniqueName(ge->gradients, ge->gradient_count, "Gradient");
  gfree(ge, g->name);
  g->name = wideCopy(ge, name, &g->name_length);
  return 0;
}

int ppt_needs_custom_gradient(GEstate*, CvtFileRec*, const GEgradient* g) {
  return g->style == 3 || g->offset1 != 0 || g->offset2 != 0 || g->angle != 0 ? 1 : 0;
}

int getGradientFillIndexFromGE(GEstate* ge, const GEgradient* g) {
  for (int i = ge->gradient_count - 1; i >= 0; --i) {
    const GEgradient& e = ge->gradients[i];
    if (e.style == g->style && e.offset1 == g->offset1 && e.offset2 == g->offset2 &&
        e.angle == g->angle)
      return i;
  }
  return -1;
}

int addGradientFillToGE(GEstate* ge, const GEgradient* g) {
  GEgradient* grown = model::resizeArray(ge, ge->gradients, std::int64_t{ge->gradient_count} + 1);
  if (!grown) return -1;
  ge->gradients = grown;
  GEgradient& e = grown[ge->gradient_count];
  e = *g;
  e.name = nullptr;
  e.name_length = 0;
  if (g->name) {
    e.name = model::resizeArray<TXStr>(ge, nullptr, std::int64_t{g->name_length} + 1);
    if (e.name) {
      std::memcpy(e.name, g->name, sizeof(TXStr) * static_cast<std::size_t>(g->name_length));
      e.name[g->name_length] = 0;
      e.name_length = g->name_length;
    }
  }
  return ge->gradient_count++;
}

// The table entry of a gradient, added with a unique name when none is equal.
int pptGradientEntry(GEstate* ge, GEgradient g) {
  const int found = getGradientFillIndexFromGE(ge, &g);
  if (found >= 0) return found;
  pptGetUniqueGradName(ge, &g);
  const int index = addGradientFillToGE(ge, &g);
  gfree(ge, g.name);
  return index;
}

int ppt_apply_gradient_fill(GEstate* ge, CvtFileRec* rec, int* style) {
  const pptConvState* cs = convState(rec);
  const pptShapeProps none{};
  const pptShapeProps& p = cs && cs->props ? *cs->props : none;
  int angle = p.fill_angle >> 16;
  if (angle < 0) angle += 360;
  const bool full = p.fill_focus == 100;
  GEgradient g{};
  g.angle = angle;
  if (const int concentric = focusGradient(ge, rec, p, &g)) {
    if (!ppt_needs_custom_gradient(ge, rec, &g)) {
      *style = concentric;
      return 0;
    }
    const int index = pptGradientEntry(ge, g);
    *style = index >= 0 ? kGradientStyle : kSolidStyle;
    return index >= 0 ? index : kSolidValue;
  }
  const int toLeft = whole(p.fill_to_left), toTop = whole(p.fill_to_top);
  const int toRight = whole(p.fill_to_right), toBottom = whole(p.fill_to_bottom);
  bool linear = false;
  if (toLeft && toTop && toRight && toBottom) {
    g.style = 2;
    g.offset1 = g.offset2 = full ? -100 : 0;
  } else if (toTop && toBottom) {
    g.style = 2;
    g.offset1 = full ? 100 : 0;
    g.offset2 = full ? -100 : 0;
  } else if (toLeft && toRight) {
    g.style = 2;
    g.offset1 = full ? -100 : 0;
    g.offset2 = full ? 100 : 0;
  } else {
    linear = true;
    if (p.fill_focus == 50 || p.fill_focus == -50) {
      g.style = 3;
      if (p.fill_focus == 50) setMark(rec, Mark::SwapFillColours);
    } else {
      g.style = 0;
      if (full) setMark(rec, Mark::SwapFillColours);
    }
  }
  if (!ppt_needs_custom_gradient(ge, rec, &g)) {
    *style = linear ? kLinearStyle : kRectangularStyle;
    return 0;
  }
  const int index = pptGradientEntry(ge, g);
  *style = index >= 0 ? kGradientStyle : kSolidStyle;
  return index >= 0 ? index : kSolidValue;
}

}  // namespace slideconv
