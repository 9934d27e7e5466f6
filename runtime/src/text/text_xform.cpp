// Text transform matrices: built from transform values (scale, then shear and rotation) and zoom,
// applied per point with qRound, and small vector geometry. The identity flag lets untransformed
// text skip all arithmetic; it is the flag the inner loops of fitting and drawing test.
#include "runtime/text_xform.h"

#include <cmath>
#include <cstdlib>

#include "runtime/font_units.h"
#include "runtime/text_geometry.h"
#include "text_internal.h"

namespace wqrt {
namespace {

// A 2 x 2 matrix in the record's order: x' = a x + c y, y' = b x + d y.
struct Mat {
  // (a, b) is where the unit x vector lands and (c, d) where the unit y vector lands.
  double a, b, c, d;
};

// The product applies n first and then m, so the order of the arguments matters.
Mat Mul(const Mat& m, const Mat& n) {
  return {m.a * n.a + m.c * n.b, m.b * n.a + m.d * n.b, m.a * n.c + m.c * n.d,
          m.b * n.c + m.d * n.d};
}

Mat Forward(const TxXformVals& v) {
  double out[6];
  writeForwardCtm(&v, 0, 0, out);
  return {out[0], out[1], out[2], out[3]};
}

Mat Reverse(const TxXformVals& v) {
  double out[6];
  writeReverseCtm(&v, 0, 0, out);
  return {out[0], out[1], out[2], out[3]};
}

void SinCos(const TxXformVals& v, double* s, double* k) {
  // Angles are in ten-thousandths of a degree. The sine is negated because y grows downwards:
  // 900000 gives s -1 and k 0, which turns a vector pointing right into one pointing up.
  const double theta = v.angle * M_PI / 180.0 / 10000.0;
  *s = -std::sin(theta);
  *k = std::cos(theta);
}

// Measures how long a transformed vector becomes. The callers pass a length of 100000, so that
// rounding to whole numbers costs little precision.
double Scale(const TxXform* xform, int x, int y) {
  if (xform->flags & kXformIdentity) return 1.0;
  int tx = 0, ty = 0;
  forwardSXRT(x, y, &tx, &ty, xform);
  return std::hypot(static_cast<double>(tx), static_cast<double>(ty)) / 100000.0;
}

}  // namespace
}  // namespace wqrt

extern "C" {

// The inputs are passed by value, so a caller may give the same variables for output, as FieldPos
// does with dx and dy.
RT_API void forwardSXRT(int x, int y, int* xOut, int* yOut, const TxXform* t) {
  if (t->flags & kXformIdentity) {
    *xOut = x;
    *yOut = y;
    return;
  }
  const double nx = t->tx + static_cast<double>(t->c) * y + static_cast<double>(t->a) * x;
  const double ny = t->ty + static_cast<double>(t->d) * y + static_cast<double>(t->b) * x;
  *xOut = wqrt::QRound(nx);
  *yOut = wqrt::QRound(ny);
}

RT_API void reverseSXRT(int x, int y, int* xOut, int* yOut, const TxXform* t) {
  if (t->flags & kXformIdentity) {
    *xOut = x;
    *yOut = y;
    return;
  }
  const double nx = t->rtx + static_cast<double>(t->rc) * y + static_cast<double>(t->ra) * x;
  const double ny = t->rty + static_cast<double>(t->rd) * y + static_cast<double>(t->rb) * x;
  *xOut = wqrt::QRound(nx);
  *yOut = wqrt::QRound(ny);
}

RT_API void writeForwardCtm(const TxXformVals* v, int tx, int ty, double* out) {
  double s = 0, k = 1;
  wqrt::SinCos(*v, &s, &k);
  const double sx = v->x_scale / 10000.0, sy = v->y_scale / 10000.0, sh = v->shear / 10000.0;
  out[0] = k * sx;
  out[1] = s * sx;
  // Shear leans the y axis along x before the rotation: shear 2500 at angle 0 and full scale gives
  // 0.25 here, so y 100 moves x by 25.
  out[2] = (k * sh - s) * sy;
  out[3] = (s * sh + k) * sy;
  out[4] = tx;
  out[5] = ty;
}

RT_API void writeReverseCtm(const TxXformVals* v, int tx, int ty, double* out) {
  double s = 0, k = 1;
  wqrt::SinCos(*v, &s, &k);
  const double sx = v->x_scale / 10000.0, sy = v->y_scale / 10000.0, sh = v->shear / 10000.0;
  out[0] = out[2] = 0.0;
  out[1] = out[3] = 0.0;
  // A zero scale has no inverse. Its output axis is left all zero, which avoids a division by zero
  // and maps every point to 0 on that axis.
  if (v->x_scale != 0) {
    out[0] = (s * sh + k) / sx;
    out[2] = (s - k * sh) / sx;
  }
  if (v->y_scale != 0) {
    out[1] = -s / sy;
    out[3] = k / sy;
  }
  out[4] = v->x_scale != 0 ? -(out[0] * tx + out[2] * ty) : 0.0;
  // The inverse must undo the translation after unscaling: with x scale 20000, no shear or angle,
  // and tx 10, this is -5.
  out[5] = v->y_scale != 0 ? -(out[1] * tx + out[3] * ty) : 0.0;
}

RT_API void wqtWriteTargetCtm(int zoomX, int zoomY, const TxXformVals* run,
                              const TxXformVals* field, TxXform* out) {
  // Both paths below overwrite the flags, so the computed bit is saved first. It is read from out,
  // which the caller must therefore have initialised.
  const std::uint32_t computed = out->flags & kXformComputed;
  if ((run->identity & 1) && (field->identity & 1) && zoomX == 1000 && zoomY == 1000) {
    wqrt::defaultTransform(out);
    out->flags |= computed;
    return;
  }
  const wqrt::Mat zoom{zoomX / 1000.0, 0.0, 0.0, zoomY / 1000.0};
  const wqrt::Mat unzoom{zoomX != 0 ? 1000.0 / zoomX : 0.0, 0.0, 0.0,
                         zoomY != 0 ? 1000.0 / zoomY : 0.0};
  // Points go through the run's transform, then the field's, then zoom; the reverse matrix undoes
  // them in the opposite order.
  const wqrt::Mat f = wqrt::Mul(zoom, wqrt::Mul(wqrt::Forward(*field), wqrt::Forward(*run)));
  const wqrt::Mat r = wqrt::Mul(wqrt::Reverse(*run), wqrt::Mul(wqrt::Reverse(*field), unzoom));
  *out = TxXform{};
  // Either angle marks the result as rotated, even when the two cancel. The identity flag stays
  // clear here, even if the matrix works out as the identity.
  out->flags = computed | ((run->angle != 0 || field->angle != 0) ? kXformRotated : 0u);
  out->a = static_cast<float>(f.a), out->b = static_cast<float>(f.b);
  out->c = static_cast<float>(f.c), out->d = static_cast<float>(f.d);
  out->ra = static_cast<float>(r.a), out->rb = static_cast<float>(r.b);
  out->rc = static_cast<float>(r.c), out->rd = static_cast<float>(r.d);
}

RT_API void wqtGetFieldXform(WqText* text, int zoomX, int zoomY, TxXform* out) {
  // Stands for a run without a transform: the identity bit set, no angle or shear, and 10000 as a
  // scale of one. Only field and zoom then contribute.
  const TxXformVals identity{1, 0, 10000, 10000, 0};
  wqtWriteTargetCtm(zoomX, zoomY, &identity, &text->field_xform, out);
  out->flags |= kXformComputed;
}

RT_API void extractXscale(const TxXform* xform, float* out) {
  *out = static_cast<float>(wqrt::Scale(xform, 100000, 0));
}

RT_API void extractYscale(const TxXform* xform, float* out) {
  *out = static_cast<float>(wqrt::Scale(xform, 0, 100000));
}

// Applies the inverse of the rotation given by s and k. The casts cut towards zero, unlike the
// rounding in forwardSXRT.
RT_API void wqtScaleInvR(int x, int y, int* xOut, int* yOut, double s, double k) {
  const float fs = static_cast<float>(s), fk = static_cast<float>(k);
  *xOut = static_cast<int>(x * fk + y * fs);
  *yOut = static_cast<int>(y * fk - x * fs);
}

RT_API int wqtGetAngle(double s, double k) {
  // Without this case an unrotated vector would take the branch that adds a full turn and come out
  // as 3600000 instead of 0.
  if (s == 0.0 && k == 1.0) return 0;
  const float alpha = static_cast<float>(std::asin(-s));
  float theta;
  // The arcsine covers only half a turn, so the sign of k picks the quadrant: s 0 with k -1 gives
  // half a turn, 1800000.
  if (alpha > 0) {
    theta = static_cast<float>(k > 0 ? alpha : M_PI - alpha);
  } else {
    theta = static_cast<float>(k > 0 ? 2 * M_PI + alpha : M_PI - alpha);
  }
  return static_cast<int>(static_cast<float>(theta * 180.0 / M_PI * 10000.0));
}

// Corners run top left, top right, bottom right, bottom left. The top edge must be level, the left
// edge upright and the bottom below the top, so a box turned upside down fails.
RT_API int nonrotated(const std::int32_t* p) { return p[1] == p[3] && p[1] < p[7] && p[0] == p[6]; }

RT_API int wqtAcuteVectors(const std::int32_t* first, const std::int32_t* second) {
  auto angle = [](const std::int32_t* v) {
    const int len = wqtHypot(0, 0, v[0], v[1]);
    // A zero vector has no direction and counts as angle 0, which also avoids dividing by zero.
    if (len == 0) return 0;
    return wqtGetAngle(static_cast<double>(v[1]) / len, static_cast<double>(v[0]) / len);
  };
  const int d = std::abs(angle(first) - angle(second));
  // Angles wrap at a full turn: 10 and 350 degrees differ by 3400000 but are only 20 degrees
  // apart. An exact right angle, 900000, does not count as acute.
  return d < 900000 || d > 2700000;
}

}  // extern "C"
