// Image things in the rasteriser. See image_digitize.h.
#include "pictures/image_digitize.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "graphics/cvt_file_rec.h"
#include "graphics/disposal.h"
#include "graphics/extents.h"
#include "graphics/filter_runtime.h"
#include "graphics/thing.h"
#include "graphics/thing_outlines.h"
#include "pictures/bitmap_pixels.h"
#include "pictures/path_digitize.h"
#include "pictures/pixel_table.h"
#include "pictures/raster_frame.h"
#include "pictures/raster_primitives.h"

namespace slideconv {

namespace {

using raster::milsToPixels;
using raster::truncToInt;

// The outline's first five corners in raster pixels; false without them.
bool outlinePixels(const CvtBitmap* b, const GEimage* im, int out[10]) {
  // Fills x and y in turn, in the outline's point order, which the geometry below relies on. The
  // origin is subtracted in double, so distant coordinates cannot overflow an int.
  if (im->outline.points == nullptr || im->outline.point_count < 5) return false;
  for (int i = 0; i < 5; ++i) {
    out[2 * i] = milsToPixels(b->res_x, static_cast<double>(im->outline.points[i].x) - b->origin_x);
    out[2 * i + 1] =
        milsToPixels(b->res_y, static_cast<double>(im->outline.points[i].y) - b->origin_y);
  }
  return true;
}

// Image pixels per inch over an extent, and the raster pixels per 1000 image pixels; 0 for an
// empty image or extent.
int density(int pixels, int lo, int hi, int res) {
  // Both ends count, hence the + 1. An image of 300 pixels from 0 to 999 mils has 300 pixels per
  // inch; at a resolution of 300 the result is 1000, meaning one to one, and at 150 it is 500.
  const double extent = static_cast<double>(hi) - lo + 1;
  if (pixels <= 0 || extent <= 0) return 0;
  const int ppi = truncToInt(pixels * 1000.0 / extent + 0.5);
  return ppi > 0 ? truncToInt(res * 1000.0 / ppi + 0.5) : 0;
}

// Where the image starts in the bitmap, the bitmap grown to hold it; false when it cannot be.
bool placement(GEstate* ge, CvtFileRec* rec, const Thing* t, int* dx, int* dy) {
  // Callers do this before drawnSize, which reads the width and height of the bitmap after it has
  // grown.
  CvtBitmap* b = rec->bitmap;
  *dx = std::max(milsToPixels(b->res_x, static_cast<double>(t->bounds.x1) - b->origin_x), 0);
  *dy = std::max(milsToPixels(b->res_y, static_cast<double>(t->bounds.y1) - b->origin_y), 0);
  return cvt_expand_image(ge, rec, b, *dx, *dy) != 0;
}

// The drawn area: the image or the span, cut at the bitmap's edge.
void drawnSize(const CvtBitmap* b, int dx, int dy, int w, int h, bool mapped, int* outW,
               int* outH) {
  // For a bitmap 100 wide, dx 90 and w 20, a mapped image gets 9 columns and a copied one 10. A
  // negative result makes the caller's loop do nothing.
  if (mapped) {
    *outW = dx + w >= b->width ? b->width - dx - 1 : w;
    *outH = dy + h >= b->height ? b->height - dy - 1 : h;
  } else {
    *outW = std::min(w, b->width - dx);
    *outH = std::min(h, b->height - dy);
  }
}

// The source pixel of destination (X, Y); false outside the image.
bool source(const DigitizeFactors& f, const GEimage* im, bool mapped, int flipX, int flipY, int X,
            int Y, int* col, int* row) {
  // Works backwards from the destination, so each drawn pixel gets one source pixel even when the
  // image is enlarged. In a plain copy a flip mirrors the index: X 0 of a 10 wide image reads
  // column 9.
  if (mapped) {
    *col = truncToInt(X * f.P + Y * f.Q + f.U + 0.5);
    *row = truncToInt(Y * f.S - X * f.R + f.V + 0.5);
  } else {
    *col = flipX ? im->width - X - 1 : X;
    *row = flipY ? im->rows - Y - 1 : Y;
  }
  return *col >= 0 && *row >= 0 && *col < im->width && *row < im->rows;
}

// Whether the image's rows hold `bits` bits a pixel of its width.
bool rowsFit(const GEimage* im, int bits) {
  // Counted in 64 bits so that a large width cannot overflow. 10 pixels of 24 bits need rows of at
  // least 30 bytes.
  return im->pixels != nullptr && std::int64_t{im->row_bytes} * 8 >= std::int64_t{im->width} * bits;
}

bool maskDrawn(const GEimage* im, int col, int row) {
  // Without a mask, or with one whose rows are too short for the width, the whole image is drawn.
  if (im->mask == nullptr || im->mask_row_bytes * 8 < im->width) return true;
  return raster::maskSet(im->mask, im->mask_row_bytes, col, row);
}

// Zeroed factors, as digitizeImage leaves them for a one to one image, mean a plain copy.
bool mappedFactors(const DigitizeFactors& f) { return f.span_width != 0 || f.span_height != 0; }

}  // namespace

int digitizeImageRotated(const int p[10], int* flipX, int* flipY) {
  const double dx = std::abs(static_cast<double>(p[2]) - p[0]);
  const double dy = std::abs(static_cast<double>(p[3]) - p[1]);
  // Absolute differences hide a half turn, which is reported as flips instead. Over an edge 1000
  // long, a rise of 10 still counts as level and 11 as turned. The flips are set only when the
  // result is 0.
  if (std::abs(std::atan2(dy, dx)) >= 0.01) return 1;
  *flipX = p[2] < p[0] ? 1 : 0;
  *flipY = p[5] < p[3] ? 1 : 0;
  return 0;
}

void digitizeExtractTerms(int w, int h, const int p[10], int* outX, int* outY, double* xScale,
                          double* yScale, double* sinA, double* cosA, double* shear, int* spanW,
                          int* spanH) {
  // The scales go in as factors for the corners and come out as destination pixels per source
  // pixel, so the old values are saved first.
  const double sx0 = *xScale, sy0 = *yScale;
  int lx = p[0], hx = p[0], ly = p[1], hy = p[1];
  for (int i = 1; i < 5; ++i) {
    lx = std::min(lx, p[2 * i]), hx = std::max(hx, p[2 * i]);
    ly = std::min(ly, p[2 * i + 1]), hy = std::max(hy, p[2 * i + 1]);
  }
  const int minX = truncToInt(lx * sx0), maxX = truncToInt(hx * sx0);
  const int minY = truncToInt(ly * sy0), maxY = truncToInt(hy * sy0);
  *spanW = truncToInt(static_cast<double>(maxX) - minX);
  *spanH = truncToInt(static_cast<double>(maxY) - minY);
  // The two edges leaving the first corner: to the second corner along the image's width, and to
  // the fourth along its height.
  const double e1x = truncToInt((static_cast<double>(p[2]) - p[0]) * sx0);
  const double e1y = truncToInt((static_cast<double>(p[3]) - p[1]) * sy0);
  const double e3x = truncToInt((static_cast<double>(p[6]) - p[0]) * sx0);
  const double e3y = truncToInt((static_cast<double>(p[7]) - p[1]) * sy0);
  const double len = std::hypot(e1x, e1y);
  // Without a first edge there is no direction, so the terms become the identity. The spans set
  // above stay valid.
  if (len == 0) {
    *xScale = *yScale = 1.0;
    *sinA = 0, *cosA = 1, *shear = 0;
    *outX = *outY = 0;
    return;
  }
  *sinA = e1y / len;
  *cosA = e1x / len;
  // The second edge is split into a part along the first edge and a part across it. v is negative
  // for a mirrored image, which makes the y scale negative and carries the mirroring into the
  // mapping. The shear is u / v, taken as 0 where v is too small to divide by.
  const double u = e3x * *cosA + e3y * *sinA, v = e3y * *cosA - e3x * *sinA;
  *shear = (v > -0.01 && v < 0.01) ? 0 : u / v;
  *outX = truncToInt(p[0] * sx0 - minX);
  *outY = truncToInt(p[1] * sy0 - minY);
  *xScale = w != 0 ? len / w : 0;
  *yScale = h != 0 ? v / h : 0;
}

void digitizeExtractFactors(int w, int h, const int p[10], DigitizeFactors* f) {
  // Scales below 0.01, including 0, count as 1.
  double xs = f->x_scale < 0.01 ? 1.0 : f->x_scale, ys = f->y_scale < 0.01 ? 1.0 : f->y_scale;
  double sn = 0, cs = 1, shear = 0;
  int outX = 0, outY = 0;
  digitizeExtractTerms(w, h, p, &outX, &outY, &xs, &ys, &sn, &cs, &shear, &f->span_width,
                       &f->span_height);
  f->x_scale = xs;
  f->y_scale = ys;
  if (xs == 0) {
    f->P = f->Q = 0, f->U = 0;
  } else {
    // Inverts the terms into the mapping that source() applies. A 100 by 100 image on an upright
    // outline of 200 by 50 has scales 2 and 0.5, so P is 0.5 and S is 2, and destination (100, 25)
    // reads pixel (50, 50).
    f->P = (shear * sn + cs) / xs;
    f->Q = (sn - shear * cs) / xs;
    f->U = truncToInt(((outY * cs - outX * sn) * shear - (outX * cs + outY * sn)) / xs);
  }
  if (ys == 0) {
    f->R = f->S = 0, f->V = 0;
  } else {
    f->R = sn / ys;
    f->S = cs / ys;
    f->V = truncToInt((outX * sn - outY * cs) / ys);
  }
}

void digitizeScaleMonoImage(GEstate* ge, Thing* t, CvtFileRec* rec, int, int,
                            DigitizeFactors* given) {
  GEimage* im = imageData(t);
  CvtBitmap* b = rec->bitmap;
  if (im == nullptr || b == nullptr) return;
  // The colour routine sends only depth 1 back here, so the two cannot call each other without
  // end.
  if (im->depth != 1) {
    digitizeScaleColorImage(ge, t, rec, 0, 0, given);
    return;
  }
  const int fg = ge_rgb_from_cmap(ge, 0, t->attrs.fillFore);
  const int bg = ge_rgb_from_cmap(ge, 0, t->attrs.fillBack);
  if ((fg == kNoColour && bg == kNoColour) || !rowsFit(im, 1)) return;
  DigitizeFactors f = *given;
  // A plain copy arrives with zero scales. The factors are then taken from the outline, which also
  // carries the mirroring, so the flip arguments are not needed.
  if (f.x_scale == 0 && f.y_scale == 0) {
    int p[10];
    if (!outlinePixels(b, im, p)) return;
    f = DigitizeFactors{0, 0, 1.0, 1.0, 0, 0, 0, 0, 0, 0};
    digitizeExtractFactors(im->width, im->rows, p, &f);
  }
  int dx = 0, dy = 0, w = 0, h = 0;
  if (!placement(ge, rec, t, &dx, &dy)) return;
  drawnSize(b, dx, dy, f.span_width, f.span_height, false, &w, &h);
  for (int Y = 0; Y < h; ++Y)
    for (int X = 0; X < w; ++X) {
      int col = 0, row = 0;
      if (!source(f, im, true, 0, 0, X, Y, &col, &row)) continue;
      // The leftmost pixel's mask comes first in bytMask: column 10 uses byte 1 of the row and
      // mask 2.
      const bool set = (im->pixels[static_cast<std::size_t>(row) * im->row_bytes + (col >> 3)] &
                        bytMask[col & 7]) != 0;
      const int c = set ? fg : bg;
      // A transparent fore or back colour leaves the bitmap's own pixels showing.
      if (c == kNoColour) continue;
      raster::paintPixel(b, dx + X, dy + Y, raster::red(c), raster::green(c), raster::blue(c));
    }
}

void digitizeScaleColorImage(GEstate* ge, Thing* t, CvtFileRec* rec, int flipX, int flipY,
                             DigitizeFactors* f) {
  GEimage* im = imageData(t);
  CvtBitmap* b = rec->bitmap;
  if (im == nullptr || b == nullptr) return;
  if (im->depth == 1) return digitizeScaleMonoImage(ge, t, rec, flipX, flipY, f);
  if (im->depth == 24) return digitizeScaleColorImage24(ge, t, rec, flipX, flipY);
  // Depths other than 1, 8 and 24 draw nothing.
  if (im->depth != 8 || !rowsFit(im, 8)) return;
  // 256 entries cover each value a byte can hold, so the lookup needs no range check.
  std::int32_t palette[256];
  extract_rgb_cmap(ge, im->cmap, 256, palette);
  int dx = 0, dy = 0, w = 0, h = 0;
  if (!placement(ge, rec, t, &dx, &dy)) return;
  const bool mapped = mappedFactors(*f);
  if (mapped)
    drawnSize(b, dx, dy, f->span_width, f->span_height, true, &w, &h);
  else
    drawnSize(b, dx, dy, im->width, im->rows, false, &w, &h);
  for (int Y = 0; Y < h; ++Y)
    for (int X = 0; X < w; ++X) {
      int col = 0, row = 0;
      // source() has to come first: it sets col and row and rejects positions that the mask does
      // not cover.
      if (!source(*f, im, mapped, flipX, flipY, X, Y, &col, &row) || !maskDrawn(im, col, row))
        continue;
      const int c = palette[im->pixels[static_cast<std::size_t>(row) * im->row_bytes + col]];
      if (c == kNoColour) continue;
      raster::paintPixel(b, dx + X, dy + Y, raster::red(c), raster::green(c), raster::blue(c));
    }
}

void digitizeScaleColorImage24(GEstate* ge, Thing* t, CvtFileRec* rec, int flipX, int flipY) {
  GEimage* im = imageData(t);
  CvtBitmap* b = rec->bitmap;
  int p[10];
  if (im == nullptr || b == nullptr || !rowsFit(im, 24) || !outlinePixels(b, im, p)) return;
  DigitizeFactors f{0, 0, 1.0, 1.0, 0, 0, 0, 0, 0, 0};
  digitizeExtractFactors(im->width, im->rows, p, &f);
  // Unit scales alone would copy a turned image unturned: a turned outline is always mapped.
  int fx = flipX, fy = flipY;
  // The rotation test writes its flips to copies, so the flips passed in are the ones used for
  // drawing.
  const bool mapped = !(f.x_scale == 1.0 && f.y_scale == 1.0 && !digitizeImageRotated(p, &fx, &fy));
  int dx = 0, dy = 0, w = 0, h = 0;
  if (!placement(ge, rec, t, &dx, &dy)) return;
  if (mapped)
    drawnSize(b, dx, dy, f.span_width, f.span_height, true, &w, &h);
  else
    drawnSize(b, dx, dy, im->width, im->rows, false, &w, &h);
  for (int Y = 0; Y < h; ++Y)
    for (int X = 0; X < w; ++X) {
      int col = 0, row = 0;
      if (!source(f, im, mapped, flipX, flipY, X, Y, &col, &row)) continue;
      // Three bytes a pixel, handed to paintPixel in stored order; column 5 starts at byte 15 of
      // its row.
      const std::uint8_t* s = im->pixels + static_cast<std::size_t>(row) * im->row_bytes +
                              static_cast<std::size_t>(col) * 3;
      raster::paintPixel(b, dx + X, dy + Y, s[0], s[1], s[2]);
    }
}

int digitizeImage(GEstate* ge, Thing* t, CvtFileRec* rec) {
  GEimage* im = imageData(t);
  CvtBitmap* b = rec->bitmap;
  if (t == nullptr || t->kind != ThingKind::IMAGE || im == nullptr || b == nullptr ||
      im->rows == 0 || im->width == 0)
    return 0;
  const int xs = density(im->width, t->ebounds.x1, t->ebounds.x2, b->res_x);
  const int ys = density(im->rows, t->ebounds.y1, t->ebounds.y2, b->res_y);
  int p[10];
  if (!outlinePixels(b, im, p)) return 0;
  // All zero, the sign of a plain copy for the routines below, until the test that follows finds
  // the image scaled or turned.
  DigitizeFactors f{};
  int flipX = 0, flipY = 0;
  // The rotation test runs last and sets the flips only for an unscaled, level image. Otherwise
  // they stay 0, since the mapping already holds the orientation.
  if (!(xs == 1000 && ys == 1000 && !digitizeImageRotated(p, &flipX, &flipY))) {
    f.x_scale = f.y_scale = 1.0;
    digitizeExtractFactors(im->width, im->rows, p, &f);
  }
  if (im->depth == 1)
    digitizeScaleMonoImage(ge, t, rec, flipX, flipY, &f);
  else
    digitizeScaleColorImage(ge, t, rec, flipX, flipY, &f);
  return 0;
}

int digitizeImagePart(GEstate* ge, Thing* t, CvtFileRec* rec, int shadowPass) {
  if (t == nullptr) return 0;
  if (shadowPass) {
    // The shadow pass paints only a back shadow; the image itself waits for the ordinary pass.
    if (tBackShadowed(ge, t)) digitizePathPart(ge, t, rec, 1);
    return 0;
  }
  if (tLocalShadowed(ge, t)) {
    // The local shadow is drawn as a back shadow; the thing keeps its own kind.
    const int kind = t->attrs.shadowKind;
    // Kinds 2 and 4 become 1 and 3 just for this call, and the old value is put back right after
    // it.
    t->attrs.shadowKind = kind == 2 ? 1 : kind == 4 ? 3 : kind;
    digitizePathPart(ge, t, rec, 1);
    t->attrs.shadowKind = kind;
  }
  // Painted after the local shadow and before the outline, so that each covers what lies below it.
  digitizeImage(ge, t, rec);
  const int value = t->attrs.fillValue, type = t->attrs.fillType;
  // The path is drawn with fill value and type 0 over the finished image. Both are restored at the
  // end, so a return added in between would leave the thing changed.
  t->attrs.fillValue = t->attrs.fillType = 0;
  GEpath outline{};
  if (extractPath(ge, t, &outline)) {
    cvt_digitize_path(ge, rec, t, 1, &outline, 0, 0);
    // The extracted path's arrays belong to this function and are released once it has been drawn.
    gfree(ge, outline.points);
    gfree(ge, outline.ctrls);
  }
  t->attrs.fillValue = value;
  t->attrs.fillType = type;
  return 0;
}

int cvt_img_is_transformed(GEstate*, CvtFileRec* rec, Thing* t) {
  const GEimage* im = imageData(t);
  if (t == nullptr || t->kind != ThingKind::IMAGE || im == nullptr) return 1;
  // Measured with the thing's bounds and the record's resolution, whereas digitizeImage uses
  // ebounds and the bitmap's resolution.
  const int xs = density(im->width, t->bounds.x1, t->bounds.x2, rec->res_x);
  const int ys = density(im->rows, t->bounds.y1, t->bounds.y2, rec->res_y);
  if (xs != 1000 || ys != 1000) return 1;
  // At one to one density, only an outline whose first two points share the same y gives 0. A
  // missing or shorter outline counts as transformed.
  return im->outline.points != nullptr && im->outline.point_count >= 2 &&
                 im->outline.points[0].y == im->outline.points[1].y
             ? 0
             : 1;
}

}  // namespace slideconv
