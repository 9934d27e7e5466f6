// Logical units of an EMF to mils, as the format defines them. A logical point goes to the
// reference device's pixels by the map mode: 1:1 in MM_TEXT, a fixed physical unit with y upward in
// the metric and English modes and MM_TWIPS, the viewport extent over the window extent in
// MM_ANISOTROPIC (and in MM_ISOTROPIC with the smaller physical scale on both axes), the window
// origin taken off before and the viewport origin added after. A pixel is the header's device size
// in millimetres over its size in pixels; a header without a usable device keeps 10 mils a pixel.
// Under a placement rectangle the header's frame (in hundredths of a millimetre) spans it; a file
// without a usable frame has its window extent span it instead. See emf_reader.h.
#include <cmath>
#include <cstdlib>

#include "pictures/emf_reader.h"

namespace slideconv {

namespace {

constexpr double kMilsPerMillimetre = 1000.0 / 25.4;
constexpr double kDefaultPixelMils = 10.0;

enum MapMode : std::int32_t {
  MM_TEXT = 1,
  MM_LOMETRIC = 2,
  MM_HIMETRIC = 3,
  MM_LOENGLISH = 4,
  MM_HIENGLISH = 5,
  MM_TWIPS = 6,
  MM_ISOTROPIC = 7,
  MM_ANISOTROPIC = 8,
};

// Mils of one logical unit of a fixed map mode, 0 for the others.
double fixedUnitMils(std::int32_t mode) {
  switch (mode) {
    case MM_LOMETRIC:
      return 0.1 * kMilsPerMillimetre;
    case MM_HIMETRIC:
      return 0.01 * kMilsPerMillimetre;
    case MM_LOENGLISH:
      return 10.0;
    case MM_HIENGLISH:
      return 1.0;
    case MM_TWIPS:
      return 1000.0 / 1440.0;
    default:
      return 0.0;
  }
}

// viewport / window, 1 when either extent is 0 (the default extents of a device context are 1).
double ratio(std::int32_t viewport, std::int32_t window) {
  if (viewport == 0 || window == 0) return 1.0;
  return static_cast<double>(viewport) / window;
}

double pixelMils(std::int32_t pixels, std::int32_t millimetres) {
  if (pixels <= 0 || millimetres <= 0) return kDefaultPixelMils;
  return millimetres * kMilsPerMillimetre / pixels;
}

// The frame's extent in mils, 0 when the frame is empty or reversed.
double frameMils(std::int32_t from, std::int32_t to) {
  const double hundredths = static_cast<double>(to) - from + 1;
  return hundredths > 1 ? hundredths / 100.0 * kMilsPerMillimetre : 0.0;
}

// Signed device pixels of one logical unit, without the placement factor; y grows downward.
struct PixelScale {
  double x, y;
};

PixelScale pixelScale(const EMfState* s) {
  const MfDCState& dc = s->current();
  if (const double unit = fixedUnitMils(dc.mapMode); unit > 0)
    return {unit / s->pixelMilsX, -unit / s->pixelMilsY};
  if (dc.mapMode == MM_ANISOTROPIC || dc.mapMode == MM_ISOTROPIC) {
    PixelScale p{ratio(dc.viewportExtX, dc.windowExtX), ratio(dc.viewportExtY, dc.windowExtY)};
    if (dc.mapMode == MM_ISOTROPIC) {
      // The same physical size a unit on both axes: the smaller one.
      const double mx = std::abs(p.x) * s->pixelMilsX, my = std::abs(p.y) * s->pixelMilsY;
      const double m = mx < my ? mx : my;
      p.x = std::copysign(m / s->pixelMilsX, p.x);
      p.y = std::copysign(m / s->pixelMilsY, p.y);
    }
    return p;
  }
  return {1.0, 1.0};  // MM_TEXT, and any mode the format does not define
}

}  // namespace

void EMfInitMapping(EMfState* s) {
  s->pixelMilsX = pixelMils(s->device[0], s->deviceMm[0]);
  s->pixelMilsY = pixelMils(s->device[1], s->deviceMm[1]);
  s->xfactor = s->yfactor = 1.0f;
  s->framePlaced = false;
  if (!s->place) return;
  const double width = frameMils(s->frame[0], s->frame[2]);
  const double height = frameMils(s->frame[1], s->frame[3]);
  if (width <= 0 || height <= 0) return;
  s->xfactor = static_cast<float>(s->place->width / width);
  s->yfactor = static_cast<float>(s->place->height / height);
  s->framePlaced = true;
}

void EMfPlaceWindow(EMfState* s) {
  if (!s->place || s->framePlaced) return;
  const MfDCState& dc = s->current();
  const PixelScale p = pixelScale(s);
  // The window spans the placement: the mils of the window extent without a factor.
  const double width = std::abs(p.x * s->pixelMilsX * dc.windowExtX);
  const double height = std::abs(p.y * s->pixelMilsY * dc.windowExtY);
  if (width > 0) s->xfactor = static_cast<float>(s->place->width / width);
  if (height > 0) s->yfactor = static_cast<float>(s->place->height / height);
}

double emfMilsPerUnitX(const EMfState* s) { return pixelScale(s).x * s->pixelMilsX * s->xfactor; }

double emfMilsPerUnitY(const EMfState* s) { return pixelScale(s).y * s->pixelMilsY * s->yfactor; }

int emfxgemils(const EMfState* s, std::int64_t v) {
  const MfDCState& dc = s->current();
  const double pixels = static_cast<double>(v - dc.windowOrgX) * pixelScale(s).x + dc.viewportOrgX;
  return mfMils(pixels * s->pixelMilsX * s->xfactor);
}

int emfygemils(const EMfState* s, std::int64_t v) {
  const MfDCState& dc = s->current();
  const double pixels = static_cast<double>(v - dc.windowOrgY) * pixelScale(s).y + dc.viewportOrgY;
  return mfMils(pixels * s->pixelMilsY * s->yfactor);
}

int emfgemils(const EMfState* s, std::int64_t v) {
  return mfMils(static_cast<double>(v) * std::abs(emfMilsPerUnitX(s)));
}

int emfgemilsY(const EMfState* s, std::int64_t v) {
  return mfMils(static_cast<double>(v) * std::abs(emfMilsPerUnitY(s)));
}

}  // namespace slideconv
