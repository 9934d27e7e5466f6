// Old-revision texts stored only a bounding box: the box the old revision gave one line of text
// (its target metrics scaled to pixels at the printer's resolution), and the transform values
// (angle, shear, scales) that make a text fill a given box.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "runtime/font_cache.h"
#include "runtime/font_metrics.h"
#include "runtime/font_units.h"
#include "runtime/text_geometry.h"
#include "runtime/text_layout.h"
#include "runtime/text_letterforms.h"
#include "runtime/text_xform.h"
#include "text_internal.h"

extern "C" {

// Returns null on success and an error string otherwise, which the caller frees as
// getXformFromRev2BBox does. An empty text counts as success and leaves the zeroed outputs.
// rect[0] stays 0, and either output may be null.
RT_API char* getWq2Bounder(WqText* text, int start, int count, int pointSize, std::int32_t* rect,
                           float* fraction) {
  if (rect != nullptr) rect[0] = rect[1] = rect[2] = rect[3] = 0;
  if (fraction != nullptr) *fraction = 0.0f;
  if (text == nullptr) return getErrString("The text pointer was null..", nullptr);
  if (text->count <= 0) return nullptr;
  if (!(text->state & kStateMeasured)) {
    if (char* error = wqtMeasuredText(text)) return error;
  }
  // start is clamped first because the limit on count depends on it: with 12 characters, start 5
  // and count 20 become 5 and 7. A start past the end makes count negative, which skips both the
  // loop and the last-character step.
  if (start < 0) start = 0;
  if (count > text->count - start) count = text->count - start;
  wqrt::RunCursor runs(text, start);
  TxAttr* run = runs.Next();
  auto font = [](const TxAttr* r) {
    return r != nullptr && r->target_metrics != nullptr ? r->target_metrics->font : nullptr;
  };
  auto pix = [pointSize](int units) { return mToPix(units, pointSize, TargetRes); };
  const XFontStruct* f = font(run);
  const int ascent = f != nullptr ? f->ascent : 0, descent = f != nullptr ? f->descent : 0;
  // Rows are inclusive with the baseline at 0. At a scale of one, ascent 12 and descent 3 give top
  // -12 and bottom 2, so the height is 2 + 12 + 1 = 15.
  int top = pix(-ascent), bottom = pix(-ascent + ascent + descent - 1);
  int total = 0;
  // Stops before the last character, whose overhang is added separately below. The cursor moves on
  // once per pass, so `run` ends as the run of that last character.
  for (int i = start; i < start + count - 1; ++i) {
    total += pix(WCharWid(text->chars[i], font(run), nullptr));
    TxAttr* next = runs.Next();
    if (next != run && next != nullptr) {
      // The old revision added the later runs' heights in the metrics' own units.
      run = next;
      if (const XFontStruct* g = font(run)) {
        top = std::min(top, -g->ascent);
        bottom = std::max(bottom, g->ascent + g->descent + top);
      }
    }
  }
  if (fraction != nullptr)
    *fraction = static_cast<float>(-top) / static_cast<float>(bottom - top + 1);
  if (count > 0) {
    std::int32_t box[4];
    const int last = start + count - 1;
    const int width = WCharWid(text->chars[last], font(run), box);
    // Ink reaching past the advance widens the line: width 10 with box[0] 1 and box[2] 12 gives an
    // overhang of 3, so 13 units are added. Ink that ends inside the advance adds the plain width.
    const int overhang = box[0] + box[2] - width;
    total += pix(overhang >= 1 ? width + overhang : width);
  }
  if (rect != nullptr) {
    rect[1] = wqtPixToMils(top, TargetRes);
    rect[2] = wqtPixToMils(total, TargetRes) + 1;
    rect[3] = wqtPixToMils(bottom - top + 1, TargetRes) + 1;
  }
  return nullptr;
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
    // Runs downward because p[0] and p[1] are what is subtracted; starting from 0 would zero them
    // before the other corners were shifted.
    for (int i = 7; i >= 0; --i) p[i] -= p[i & 1];
    const double sine = len != 0.0 ? p[3] / len : 0.0;
    const double cosine = len != 0.0 ? p[2] / len : 1.0;
    int u = 0, v = 0;
    // Turns the left edge back by the box's angle, so u is its part along the top edge and v its
    // part across it. With u 10 and v 40 the shear is 0.25, stored as 2500.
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
    // Scales are in ten-thousandths: a box 300 wide over a natural width of 200 gives 15000. The
    // sign is put back afterwards, so a flipped box gives a negative scale.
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
