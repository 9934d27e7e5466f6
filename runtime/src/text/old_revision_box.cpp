// Old-revision texts stored only a bounding box: the box the old revision gave one line of text,
// and the transform values (angle, shear, scales) that make a text fill a given box.
//
// Least body: the old revision's box needs measured target metrics, which are not built yet, so
// getWq2Bounder reports that the text cannot be measured.
#include <cmath>
#include <cstdlib>

#include "runtime/font_cache.h"
#include "runtime/text_geometry.h"
#include "runtime/text_layout.h"
#include "runtime/text_xform.h"

extern "C" {

RT_API char* getWq2Bounder(WqText* text, int, int, int, std::int32_t* rect, float* fraction) {
  if (rect != nullptr) rect[0] = rect[1] = rect[2] = rect[3] = 0;
  if (fraction != nullptr) *fraction = 0.0f;
  if (text == nullptr) return getErrString("The text pointer was null..", nullptr);
  return getErrString("The text cannot be measured", nullptr);
}

RT_API int getXformFromRev2BBox(WqText* text, const TXStr* chars, int count, int pointSize,
                                const std::int32_t* box, GEpoint* position, WqTextAttr* attr,
                                std::uint32_t* mask) {
  if (text == nullptr || box == nullptr || position == nullptr || attr == nullptr ||
      mask == nullptr)
    return 0;
  attr->size = pointSize * 10000;
  *mask |= kMaskSize;
  if (!setDefaultTextAttrs(text, attr, *mask) || !insChars(text, chars, 0, count)) return 0;
  std::int32_t natural[4];
  float fraction = 0.0f;
  if (char* error = getWq2Bounder(text, 0, count, pointSize, natural, &fraction)) {
    freeErrString(error);
    return 0;
  }
  const int w = natural[2], h = natural[3];
  std::int32_t p[8];
  for (int i = 0; i < 8; ++i) p[i] = box[i];
  int box_w = 0, box_h = 0;
  if (!nonrotated(p)) {
    const double len =
        std::hypot(static_cast<double>(p[2] - p[0]), static_cast<double>(p[3] - p[1]));
    for (int i = 7; i >= 0; --i) p[i] -= p[i & 1];
    const double sine = len != 0.0 ? p[3] / len : 0.0;
    const double cosine = len != 0.0 ? p[2] / len : 1.0;
    int u = 0, v = 0;
    wqtScaleInvR(p[6], p[7], &u, &v, sine, cosine);
    const double shear = (v != 0 && u != 0) ? static_cast<double>(u) / v : 0.0;
    attr->shear = static_cast<std::int32_t>(shear * 10000);
    attr->angle = wqtGetAngle(sine, cosine);
    *mask |= kMaskAngle | kMaskShear;
    box_w = static_cast<int>(len);
    box_h = v;
  } else {
    box_h = p[7] - p[1] + 1;
    box_w = p[2] - p[0] + 1;
  }
  attr->size = pointSize * 10000;
  if ((box_w != w || std::abs(box_h) != h) && w != 0 && h != 0) {
    attr->x_scale = static_cast<std::int32_t>(std::abs(box_w) / static_cast<double>(w) * 10000);
    if (box_w < 0) attr->x_scale = -attr->x_scale;
    attr->y_scale = static_cast<std::int32_t>(std::abs(box_h) / static_cast<double>(h) * 10000);
    if (box_h < 0) attr->y_scale = -attr->y_scale;
    *mask |= kMaskXScale | kMaskYScale;
  }
  if (!setTextAttrs(text, attr, *mask, 0, -1)) return 0;
  GEpoint origin{};
  wqtGetBoxBounder(p, nullptr, nullptr, &origin);
  position->x = static_cast<int>(p[0] + (p[6] - p[0]) * fraction) - origin.x;
  position->y = static_cast<int>(p[1] + (p[7] - p[1]) * fraction) - origin.y;
  return 1;
}

}  // extern "C"
