// Gradient painters of fill maps. See fill_maps.h.
//
// A gradient colour at distance d of length L is, per component, bg + round(d * (fg - bg) / L)
// with the quotient formed once per map, rounded halves away from zero and kept to its low 8
// bits. A transparent end of the gradient is white; two equal ends paint solid.
#include <cmath>

#include "graphics/cvt_file_rec.h"
#include "pictures/bitmap_pixels.h"
#include "pictures/fill_maps.h"
#include "pictures/pixel_table.h"
#include "pictures/raster_frame.h"

namespace slideconv {

namespace {

using raster::truncToInt;

// Paints linear, radial, rectangular and two-sided gradients into a fill map, pixel by pixel. Each
// painter first asks gradientEnds for its two colours, which may settle the whole map at once,
// then builds a Ramp over the gradient's length and looks up a colour for each pixel's distance.
// Distances grow from the background colour towards the foreground. The painters whose names end
// in b also read an angle or offsets from the path attributes, and fill_gmap6 chooses among them
// by fill type.
int roundAway(double v) { return v > 0 ? truncToInt(v + 0.5) : truncToInt(v - 0.5); }

// The colours of one gradient length.
class Ramp {
 public:
  Ramp(std::int32_t fg, std::int32_t bg, int length) : fg_(fg), bg_(bg) {
    const int f[3] = {raster::red(fg), raster::green(fg), raster::blue(fg)};
    const int b[3] = {raster::red(bg), raster::green(bg), raster::blue(bg)};
    for (int k = 0; k < 3; ++k) {
      base_[k] = b[k];
      // The step per unit of distance. With fg 255, bg 55 and length 100 it is 2, so distance 25
      // gives 105. A length of zero gives step 0 instead of a division by zero.
      q_[k] = length > 0 ? static_cast<double>(f[k] - b[k]) / length : 0.0;
    }
  }
  std::int32_t fg() const { return fg_; }
  std::int32_t bg() const { return bg_; }
  // Does not limit d, so callers keep it between 0 and the length or go through clamped().
  std::int32_t at(double d) const {
    return raster::packRgb(base_[0] + roundAway(d * q_[0]), base_[1] + roundAway(d * q_[1]),
                           base_[2] + roundAway(d * q_[2]));
  }
  // bg at or before the start, fg at or past the length, the formula between.
  std::int32_t clamped(double d, int length) const {
    if (d <= 0) return bg_;
    if (d >= length) return fg_;
    return at(d);
  }

 private:
  std::int32_t fg_, bg_;
  int base_[3];
  double q_[3];
};

// The two ends of a map's gradient; false when nothing (or a solid map) remains to be painted.
bool gradientEnds(GEstate* ge, CvtFileRec* rec, CvtFillMap* m, const GEpathattr* attr,
                  std::int32_t* fg, std::int32_t* bg) {
  *fg = cvt_get_rgb(&attr->fill.fore);
  *bg = cvt_get_rgb(&attr->fill.back);
  if (*fg == kNoColour && *bg == kNoColour) return false;
  if (*fg == kNoColour) *fg = kWhite;
  if (*bg == kNoColour) *bg = kWhite;
  if (*fg == *bg) {
    // Also reached when one end is transparent and the other white. The false result tells the
    // painter that the map is finished.
    fill_gmap(ge, rec, m, nullptr, *fg, *fg);
    return false;
  }
  return true;
}

int isqrt(double v) { return truncToInt(std::sqrt(v)); }

// The rectangular gradient's colour of a point seen from a centre with its four extents.
struct Sectors {
  double a[4];  // corner directions: top-left, top-right, bottom-right, bottom-left
  int left, right, top, bottom;
  Ramp rl, rr, rt, rb;
  std::int32_t at(int cx, int cy, int x, int y) const {
    const double t = di_extract_angle(cx, cy, x, y);
    auto side = [](const Ramp& r, int d, int extent) {
      if (extent <= 0) return r.bg();
      // Turned points can lie beyond the map's edge; limiting the distance gives them the edge
      // colour.
      d = d < 0 ? 0 : (d > extent ? extent : d);
      return r.clamped(d, extent);
    };
    // With y pointing down, angles grow clockwise on the screen from the right. For a centre
    // inside the map the corners come in the order bottom-right, bottom-left, top-left, top-right.
    // The right side is what remains, because it spans the jump from a full turn back to 0.
    if (t >= a[2] && t <= a[3]) return side(rb, y - cy, bottom);
    if (t > a[3] && t < a[0]) return side(rl, cx - x, left);
    if (t >= a[0] && t <= a[1]) return side(rt, cy - y, top);
    return side(rr, x - cx, right);
  }
};

// The centre's own coordinates serve as the extents to the left and top, and the rest of the width
// and height as those to the right and bottom.
Sectors sectors(std::int32_t fg, std::int32_t bg, int cx, int cy, int w, int h) {
  return Sectors{{di_extract_angle(cx, cy, 0, 0), di_extract_angle(cx, cy, w, 0),
                  di_extract_angle(cx, cy, w, h), di_extract_angle(cx, cy, 0, h)},
                 cx,
                 w - cx,
                 cy,
                 h - cy,
                 Ramp(fg, bg, cx),
                 Ramp(fg, bg, w - cx),
                 Ramp(fg, bg, cy),
                 Ramp(fg, bg, h - cy)};
}

// The rotation of a named gradient.
struct Turn {
  double s, c;
};
Turn turnOf(const GEpathattr* attr) {
  // The angle is in degrees and is negated. For grad_a 90 this gives sine -1 and cosine near 0, so
  // a turned point's y offset equals its old x offset and the gradient runs from left to right.
  const double a = -static_cast<double>(attr->fill.grad_a) / 180.0 * M_PI;
  return {std::sin(a), std::cos(a)};
}

// Smallest and largest y of the map's corners turned around its centre.
void turnedSpan(const CvtFillMap* m, const Turn& t, int* ymin, int* ymax) {
  const int centre[2] = {m->width / 2, m->height / 2};
  const int corners[4][2] = {{0, 0}, {m->width, 0}, {m->width, m->height}, {0, m->height}};
  for (int i = 0; i < 4; ++i) {
    int p[2] = {corners[i][0], corners[i][1]};
    di_rotate_around_center(p, centre, t.s, t.c);
    // The first corner sets both limits, so the caller's starting values don't matter. A 100 by 50
    // map turned by 90 degrees spans y from -25 to 75.
    if (i == 0 || p[1] < *ymin) *ymin = p[1];
    if (i == 0 || p[1] > *ymax) *ymax = p[1];
  }
}

// The offset centre of the radial and rectangular named gradients.
void offsetCentre(const CvtFillMap* m, const GEpathattr* attr, int* cx, int* cy) {
  // The offsets are percentages of half the size: a width of 200 with grad_b 50 moves the centre
  // from 100 to 150, and values from -100 to 100 keep it within the map.
  const int cx0 = m->width / 2, cy0 = m->height / 2;
  *cx = truncToInt(cx0 + (attr->fill.grad_b / 100.0) * cx0);
  *cy = truncToInt(cy0 + (attr->fill.grad_c / 100.0) * cy0);
}

void radial(CvtFillMap* m, std::int32_t fg, std::int32_t bg, int cx, int cy) {
  // The length is the distance from the centre to the top-left corner, 50 for a centre at (30,
  // 40). With an offset centre other corners may be farther away; clamped() paints those pixels in
  // fg.
  const int length = isqrt(static_cast<double>(cx) * cx + static_cast<double>(cy) * cy);
  const Ramp ramp(fg, bg, length);
  for (int y = 0; y < m->height; ++y) {
    for (int x = 0; x < m->width; ++x) {
      const double dx = cx - x, dy = cy - y;
      raster::set_pixel(m, x, y, ramp.clamped(isqrt(dx * dx + dy * dy), length));
    }
  }
}

}  // namespace

void di_rotate_around_center(int point[2], const int centre[2], double s, double c) {
  // Both differences are taken before point is overwritten, since each result needs the old x and
  // y.
  const double dx = static_cast<double>(point[0]) - centre[0];
  const double dy = static_cast<double>(point[1]) - centre[1];
  point[0] = truncToInt(centre[0] + dx * c + dy * s);
  point[1] = truncToInt(centre[1] + dy * c - dx * s);
}

double di_extract_angle(int x0, int y0, int x1, int y1) {
  const double dx = static_cast<double>(x1) - x0, dy = static_cast<double>(y1) - y0;
  const int r = isqrt(dx * dx + dy * dy);
  // Equal points have no direction; 0 is returned before the division by r.
  if (r == 0) return 0;
  // r is cut to a whole number but is still at least |dx|, so acos gets a value within its range.
  // For (3, 4), r is 5 and the angle about 0.93.
  const double uy = dy / r, ux = dx / r;
  // asin(uy) >= 0 exactly when uy >= 0 (|uy| <= 1: r is at least |dy|).
  return uy >= 0 ? std::acos(ux) : 2 * M_PI - std::acos(ux);
}

void fill_gmap2(GEstate* ge, CvtFileRec* rec, CvtFillMap* m, const GEpathattr* attr) {
  std::int32_t fg, bg;
  if (!gradientEnds(ge, rec, m, attr, &fg, &bg)) return;
  const Ramp ramp(fg, bg, m->height);
  for (int y = 0; y < m->height; ++y) {
    // y stays below the height, so no clamping is needed; the top row is bg and the bottom row
    // ends one step short of fg.
    const std::int32_t c = ramp.at(y);
    for (int x = 0; x < m->width; ++x) raster::set_pixel(m, x, y, c);
  }
}

void fill_gmap3(GEstate* ge, CvtFileRec* rec, CvtFillMap* m, const GEpathattr* attr) {
  std::int32_t fg, bg;
  if (!gradientEnds(ge, rec, m, attr, &fg, &bg)) return;
  radial(m, fg, bg, m->width / 2, m->height / 2);
}

void fill_gmap4(GEstate* ge, CvtFileRec* rec, CvtFillMap* m, const GEpathattr* attr) {
  std::int32_t fg, bg;
  if (!gradientEnds(ge, rec, m, attr, &fg, &bg)) return;
  const int cx = m->width / 2, cy = m->height / 2;
  const Sectors s = sectors(fg, bg, cx, cy, m->width, m->height);
  for (int y = 0; y < m->height; ++y)
    for (int x = 0; x < m->width; ++x) raster::set_pixel(m, x, y, s.at(cx, cy, x, y));
}

void fill_gmap6(GEstate* ge, CvtFileRec* rec, CvtFillMap* m, const GEpathattr* attr) {
  switch (attr->fill.type) {
    case 2:
      fill_gmap2b(ge, rec, m, attr);
      break;
    case 3:
      fill_gmap3b(ge, rec, m, attr);
      break;
    case 4:
      fill_gmap4b(ge, rec, m, attr);
      break;
    case 6:
      fill_gmap7b(ge, rec, m, attr);
      break;
    // Other types leave the map as it was.
    default:
      break;
  }
}

void fill_gmap2b(GEstate* ge, CvtFileRec* rec, CvtFillMap* m, const GEpathattr* attr) {
  std::int32_t fg, bg;
  if (!gradientEnds(ge, rec, m, attr, &fg, &bg)) return;
  const Turn t = turnOf(attr);
  int ymin = 0, ymax = 0;
  turnedSpan(m, t, &ymin, &ymax);
  const int span = ymax - ymin, o = attr->fill.grad_c;
  // The offset shortens the gradient by a percentage of the span. For a span of 100, -20 starts it
  // 20 later and 20 ends it 20 earlier; both leave a length of 80. At 100 percent the length is 0,
  // and clamped() gives bg up to the start and fg after it.
  const int cut = truncToInt((o < 0 ? -o : o) / 100.0 * span);
  const int start = o < 0 ? ymin + cut : ymin;
  const int length = span - cut;
  const Ramp ramp(fg, bg, length);
  const int centre[2] = {m->width / 2, m->height / 2};
  for (int y = 0; y < m->height; ++y) {
    for (int x = 0; x < m->width; ++x) {
      int p[2] = {x, y};
      // The pixel's position is turned rather than the map, so each pixel gets a colour and no
      // holes appear.
      di_rotate_around_center(p, centre, t.s, t.c);
      raster::set_pixel(m, x, y, ramp.clamped(p[1] - start, length));
    }
  }
}

void fill_gmap3b(GEstate* ge, CvtFileRec* rec, CvtFillMap* m, const GEpathattr* attr) {
  std::int32_t fg, bg;
  if (!gradientEnds(ge, rec, m, attr, &fg, &bg)) return;
  int cx = 0, cy = 0;
  offsetCentre(m, attr, &cx, &cy);
  radial(m, fg, bg, cx, cy);
}

void fill_gmap4b(GEstate* ge, CvtFileRec* rec, CvtFillMap* m, const GEpathattr* attr) {
  std::int32_t fg, bg;
  if (!gradientEnds(ge, rec, m, attr, &fg, &bg)) return;
  int cx = 0, cy = 0;
  offsetCentre(m, attr, &cx, &cy);
  const Turn t = turnOf(attr);
  const Sectors s = sectors(fg, bg, cx, cy, m->width, m->height);
  // The turn is around the offset centre, so the sectors' centre stays in place. Their extents are
  // those of the unturned map.
  const int centre[2] = {cx, cy};
  for (int y = 0; y < m->height; ++y) {
    for (int x = 0; x < m->width; ++x) {
      int p[2] = {x, y};
      di_rotate_around_center(p, centre, t.s, t.c);
      raster::set_pixel(m, x, y, s.at(cx, cy, p[0], p[1]));
    }
  }
}

void fill_gmap7b(GEstate* ge, CvtFileRec* rec, CvtFillMap* m, const GEpathattr* attr) {
  std::int32_t fg, bg;
  if (!gradientEnds(ge, rec, m, attr, &fg, &bg)) return;
  const Turn t = turnOf(attr);
  int ymin = 0, ymax = 0;
  turnedSpan(m, t, &ymin, &ymax);
  const int span = ymax - ymin;
  // The row where fg is reached. For a span of 100, grad_c 0 puts it at 50, and grad_c 50 at 75
  // with 25 left for the way back.
  const int peak = truncToInt(span / 2 + (attr->fill.grad_c / 100.0 * span) / 2);
  const int rest = span - peak;
  const Ramp up(fg, bg, peak), down(fg, bg, rest);
  const int centre[2] = {m->width / 2, m->height / 2};
  for (int y = 0; y < m->height; ++y) {
    for (int x = 0; x < m->width; ++x) {
      int p[2] = {x, y};
      di_rotate_around_center(p, centre, t.s, t.c);
      const int d = p[1] - ymin;
      std::int32_t c;
      // Tested first so that a peak at 0 still shows fg.
      if (d == peak) {
        c = fg;
      } else if (d > peak) {
        // The second ramp is read backwards, as distance from the far end. With peak 75 and rest
        // 25, d 80 gives back 20, which is 20/25 of the way to fg.
        const int back = rest - (d - peak);
        c = back <= 0 ? bg : down.at(back);
      } else {
        c = d <= 0 ? bg : up.at(d);
      }
      raster::set_pixel(m, x, y, c);
    }
  }
}

}  // namespace slideconv
