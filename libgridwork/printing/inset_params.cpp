// The host's inset description (inset.h): its units, rectangle and clip,
// scales and scale mode, and the scale factors and origin of one drawing.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "model/doc_globals.h"
#include "model/print_profile.h"
#include "model/ss_context.h"
#include "printing/inset.h"
#include "runtime/string_compare.h"

namespace gridwork {
namespace {

// Elements of the description.
enum : int32_t {
  kUnits = 0,
  kRect = 1,
  kClip = 2,
  kXPercent = 6,
  kYPercent = 7,
  kScaleMode = 8,
  kProportions = 9,
  kCentre = 10,
  kClearFirst = 13,
  kBorder = 15,
  kGreyOut = 16,
};

// An element of 0 counts as missing, just like an index past the end. The tests run in this order
// so that the size is asked only of an array and the element only within it.
bool Present(MoxData array, int32_t i) {
  return array != 0 && WqIsArray(array) && i < WqArraySize(array) && WqArrayElement(array, i) != 0;
}

// An element of the wrong kind, such as text, gives the fallback just as a missing one does.
double Number(MoxData array, int32_t i, double fallback) {
  if (!Present(array, i)) return fallback;
  const MoxData e = WqArrayElement(array, i);
  return WqIsNumber(e) ? WqFloatFromDataPtr(e) : fallback;
}

int32_t Int(MoxData array, int32_t i, int32_t fallback) {
  const double v = Number(array, i, fallback);
  // The fraction is cut towards zero, 3.9 to 3 and -3.9 to -3, and the clamp comes before the cast
  // because converting a double outside the range of int32_t is undefined.
  return static_cast<int32_t>(std::clamp(std::trunc(v), -2147483648.0, 2147483647.0));
}

int32_t ScaleMode(MoxData description) {
  if (!Present(description, kScaleMode)) return 0;
  const MoxData e = WqArrayElement(description, kScaleMode);
  if (WqIsString(e)) {
    const char* text = WqStrPtrFromDataPtr(e);
    if (Astrcmp(text, "scale to fit") == 0) return 1;
    if (Astrcmp(text, "scale if clips") == 0) return 2;
    return 0;  // "clip to fit", and any text it does not know
  }
  // Numbers 0 and 2 keep their meaning and every other number, 5 for example, means scale to fit.
  // A value that is neither text nor number falls back to 0.
  const int32_t mode = Int(description, kScaleMode, 0);
  return mode == 0 || mode == 2 ? mode : 1;
}

void ToMils(MoxData description, int32_t rect[4]) {
  if (!Present(description, kUnits)) return;
  const MoxData units = WqArrayElement(description, kUnits);
  // The units are a pair, a count of units and the inches they span; a missing count is taken as
  // 1000 and a missing span as 1, which together are mils.
  ssConvertInstanceRectToMils(rect, Number(units, 0, 1000), Number(units, 1, 1), 0);
}

SSRect RectOf(const int32_t r[4]) { return SSRect{r[0], r[1], r[2], r[3]}; }

int32_t Trunc(double v) {
  return static_cast<int32_t>(std::clamp(std::trunc(v), -2147483648.0, 2147483647.0));
}

}  // namespace

void ssConvertInstanceRectToMils(int32_t rect[4], double unitsPer, double inches, int) {
  // Units that are no positive ratio would divide by zero: the values are
  // taken as mils, as without units.
  if (!(unitsPer > 0) || !(inches > 0)) return;
  // Such units are mils already, 1000 to 1 inch or 2000 to 2, so the values stay exactly as given.
  if (unitsPer == 1000.0 * inches) return;
  // With 72 units to 1 inch the factor is about 13.889, so 36 units become 500.5 with the half
  // added and are cut to 500 mils.
  const double factor = 1000.0 / (unitsPer / inches);
  for (int i = 0; i < 4; ++i) rect[i] = Trunc(rect[i] * factor + 0.5);
}

void ssInsetMoxToInsetP(SSContext* ctx, MoxData d, SSInsetParams* params, SSPageSetup* setup) {
  *params = SSInsetParams{};
  *setup = ctx->docGlobals->pageSetup;
  setup->leftMargin = setup->rightMargin = setup->topMargin = setup->bottomMargin = 0;

  const MoxData box = Present(d, kRect) ? WqArrayElement(d, kRect) : 0;
  // Without a rectangle `box` is 0, and all four values become 0.
  int32_t rect[4] = {Int(box, 0, 0), Int(box, 1, 0), Int(box, 2, 0), Int(box, 3, 0)};
  ToMils(d, rect);
  params->insetBox = RectOf(rect);
  // ssPrintInset reads the rectangle's size back from the page size, so the two must stay the
  // same, in mils.
  setup->pageWidth = rect[2];
  setup->pageHeight = rect[3];

  if (Present(d, kClip)) {
    const MoxData clip = WqArrayElement(d, kClip);
    // The values must come from the description again, as `rect` is in mils by now and would be
    // converted twice. With a box of 0, 0, 72, 72 and a clip that gives only a width of 36, the
    // clip is 0, 0, 36, 72 before conversion.
    int32_t c[4];
    // The rectangle's values stand in for the ones the clip leaves out,
    // converted with them.
    const int32_t given[4] = {Int(box, 0, 0), Int(box, 1, 0), Int(box, 2, 0), Int(box, 3, 0)};
    for (int i = 0; i < 4; ++i) c[i] = Present(clip, i) ? Int(clip, i, 0) : given[i];
    ToMils(d, c);
    params->clipBox = RectOf(c);
    params->clipGiven = 1;
  } else {
    params->clipBox = params->insetBox;
  }

  params->xGiven = Present(d, kXPercent) ? 1 : 0;
  params->yGiven = Present(d, kYPercent) ? 1 : 0;
  params->xPercent = Number(d, kXPercent, 100);
  params->yPercent = Number(d, kYPercent, 100);
  params->scaleMode = ScaleMode(d);
  params->keepProportions = Int(d, kProportions, 0);
  params->centre = Int(d, kCentre, 0);
  // A description that says nothing of these two has its area cleared and a solid frame drawn.
  params->clearFirst = Int(d, kClearFirst, 1);
  params->border = Int(d, kBorder, 1);
  params->greyOut = Int(d, kGreyOut, 0);
}

void ssSetInsetScaleFactors(SSContext* ctx, const SSInsetParams* params, int32_t* x, int32_t* y,
                            int32_t* width, int32_t* height) {
  SSPrintState& p = ctx->print;
  // Content without size (an object whose source size is 0) counts as one
  // mil, so that fitting it divides by no zero.
  const int32_t cw = std::max(p.totalWidth + p.titleColumnsWidth, 1);
  const int32_t ch = std::max(p.totalHeight + p.titleRowsHeight, 1);
  // The rectangle's size is read before the same two variables are overwritten with the content's
  // size at the end.
  const int32_t W = *width, H = *height;
  p.drawFlags |= prtdraw::kInsetClip;
  p.insetClipRect = params->clipGiven ? params->clipBox : params->insetBox;
  *x = params->insetBox.x;
  *y = params->insetBox.y;

  const double sx = params->xGiven ? params->xPercent : 100.0;
  const double sy = params->yGiven ? params->yPercent : 100.0;
  double scaledW = 0, scaledH = 0;
  bool fitted = false;
  int mode = params->scaleMode;
  // Clip to fit uses the percentages as they are; content that grows past the rectangle is cut by
  // the clip set above.
  if (mode == 0) {
    p.scaleX = Trunc(sx);
    p.scaleY = Trunc(sy);
  } else if (mode == 2) {
    // Scale if clips tries the percentages first. Content of 4000 x 2000 at 100% does not fit 3000
    // x 3000, so the mode turns into scale to fit; at 50% it would fit as 2000 x 1000 and keep
    // that scale.
    scaledW = std::trunc(cw * sx / 100);
    scaledH = std::trunc(ch * sy / 100);
    if (scaledW <= W && scaledH <= H) {
      p.scaleX = Trunc(sx);
      p.scaleY = Trunc(sy);
      fitted = true;
    } else {
      mode = 1;
    }
  }
  if (mode != 0 && !fitted) {
    // The percentages play no part in fitting. For 4000 x 2000 in 3000 x 3000 the factors are 0.75
    // and 1.5, giving scales of 75 and 150, or 75 for both when proportions are kept.
    double fx = static_cast<double>(W) / cw;
    double fy = static_cast<double>(H) / ch;
    if (params->keepProportions) fx = fy = std::min(fx, fy);
    // Cutting down to a whole percent keeps the content within the rectangle: 1000 / 3000 gives
    // 33, not 34.
    p.scaleX = Trunc(fx * 100);
    p.scaleY = Trunc(fy * 100);
  }
  // Only room left over is shared out: content scaled to 2000 in a width of 3000 moves 500 to the
  // right, while content wider than the rectangle stays at its left edge.
  if (params->centre) {
    const double w = fitted ? scaledW : std::trunc(static_cast<double>(cw) * p.scaleX / 100.0);
    const double h = fitted ? scaledH : std::trunc(static_cast<double>(ch) * p.scaleY / 100.0);
    if (w < W) *x += (W - Trunc(w)) / 2;
    if (h < H) *y += (H - Trunc(h)) / 2;
  }
  *width = cw;
  *height = ch;
  // The page area has the content's unscaled size, and its edges are inclusive: an origin of 100
  // and a width of 4000 run from 100 to 4099.
  p.pageLeft = *x;
  p.pageRight = *x + cw - 1;
  p.pageTop = *y;
  p.pageBottom = *y + ch - 1;
}

}  // namespace gridwork
