// Text boxes and their text objects: building and placing. See text_box_layout.h.
#include "graphics/text/text_box_layout.h"

#include <cmath>
#include <vector>

#include "graphics/ge_state.h"
#include "graphics/model_alloc.h"
#include "graphics/text/text_attrs.h"
#include "runtime/font_cache.h"
#include "runtime/text_geometry.h"
#include "runtime/text_layout.h"

namespace slideconv {

namespace {

// Builds a temporary text object from a text box and measures it, or stores the result back in the
// box. Building keeps a fixed order: box defaults, then the strings with their own attributes,
// then the zoom, then the place, which is either a region made from the box's paths or an anchor
// point. Coordinates scale in thousandths, so 1000 leaves a value unchanged, and the product is
// formed in 64 bits before the division.
int scaled(int v, int zoom) { return static_cast<int>(std::int64_t{v} * zoom / 1000); }

}  // namespace

void tInsTextChars(GEstate* ge, Thing* box, WqText* text, int pixel) {
  const GEtextbox* tb = textboxData(box);
  if (!tb) return;
  // Strings are appended after whatever the text already holds: in an empty text, strings of 5 and
  // 3 characters land at 0 and 5.
  int at = text->count;
  for (int i = 0; i < tb->string_count; ++i) {
    const Thing* s = tb->strings[i];
    const GEtext* td = textData(s);
    if (!td || !td->chars || td->length <= 0) continue;
    // A string that cannot be inserted is skipped without moving at, so the next one closes the
    // gap and attribute ranges still match the characters.
    if (!insChars(text, td->chars, at, td->length)) continue;
    geApplyTextStrAttrs(ge, &s->attrs, text, at, td->length, pixel);
    at += td->length;
  }
}

void tInitTextAttrs(GEstate* ge, Thing* box, WqText* text, int pixel) {
  geApplyTextDefAttrs(ge, &box->attrs, text, 1);
  tInsTextChars(ge, box, text, pixel);
}

void tInitTextBounder(GEstate* ge, Thing* box, WqText* text, int zoomed) {
  GEtextbox* tb = textboxData(box);
  if (!tb) return;
  const int zx = ge->zoom_x, zy = ge->zoom_y;
  // A box with paths flows inside them; this branch returns early, so the anchor, the field width
  // and the zoomed flag play no part in it.
  if (box->paths && box->path_count > 0) {
    // The region in the object's units: the reference unzoomed, at zoom 1000 meanwhile.
    const int refX = ge->zoom_ref_x, refY = ge->zoom_ref_y;
    // Dividing by the zoom takes the reference back to object units: 300 at zoom 1500 becomes 200.
    // A zero zoom keeps the reference as it is and avoids the division.
    const int rx = zx ? static_cast<int>(refX / (zx / 1000.0)) : refX;
    const int ry = zy ? static_cast<int>(refY / (zy / 1000.0)) : refY;
    // polys points into points and ctrls, so all three must stay alive until geApplyBounder has
    // returned.
    std::vector<GEpath> polys(static_cast<std::size_t>(box->path_count));
    std::vector<std::vector<GEpoint>> points(polys.size()), ctrls(polys.size());
    auto place = [&](const GEpoint& p) {
      // Scaling by 1000 changes nothing, so this only shifts: x 500 with origin 100 and rx 200
      // gives 600.
      return GEpoint{scaled(p.x - ge->zoom_origin_x, 1000) + rx,
                     scaled(p.y - ge->zoom_origin_y, 1000) + ry};
    };
    for (std::size_t i = 0; i < polys.size(); ++i) {
      const GEpath& src = box->paths[i];
      for (int k = 0; src.points && k < src.point_count; ++k)
        points[i].push_back(place(src.points[k]));
      for (int k = 0; src.ctrls && k < src.ctrl_count; ++k) ctrls[i].push_back(place(src.ctrls[k]));
      // The data pointers are taken only after both lists are complete, because a later push_back
      // could move their storage.
      polys[i] = {static_cast<std::int32_t>(points[i].size()),
                  static_cast<std::int32_t>(ctrls[i].size()), points[i].data(),
                  ctrls[i].empty() ? nullptr : ctrls[i].data()};
    }
    const TxBounder region{0, box->path_count, polys.data()};
    geApplyBounder(ge, text, &box->attrs, &region);
    geApplyLineHeight(ge, text, &box->attrs);
    geApplyFieldTransform(ge, text, &box->attrs);
    geApplyAlignment(ge, text, &box->attrs);
    return;
  }
  // Without zoomed, the bounds are used as they stand and only the offset is scaled: x1 100 with
  // offset 40 at zoom 500 gives 120.
  GEpoint anchor{box->bounds.x1 + scaled(tb->text_off_x, zx),
                 box->bounds.y1 + scaled(tb->text_off_y, zy)};
  // With zoomed, the bounds are also scaled about the zoom origin: for the same box, origin 20 and
  // reference 10 give 40 + 10 + 20 = 70.
  if (zoomed)
    anchor = {scaled(box->bounds.x1 - ge->zoom_origin_x, zx) + ge->zoom_ref_x +
                  scaled(tb->text_off_x, zx),
              scaled(box->bounds.y1 - ge->zoom_origin_y, zy) + ge->zoom_ref_y +
                  scaled(tb->text_off_y, zy)};
  // The field width is off while position, alignment and bounder are set, and h_space goes on
  // afterwards; keep this order when adding a step.
  wqtRemoveFieldWidth(text);
  setPos(text, &anchor);
  geApplyAlignment(ge, text, &box->attrs);
  geApplyBounder(ge, text, &box->attrs, nullptr);
  geApplyLineHeight(ge, text, &box->attrs);
  wqtSetFieldWidth(text, tb->h_space);
  geApplyFieldTransform(ge, text, &box->attrs);
}

void cvtInitTextEdit(GEstate* ge, Thing* box, WqText* text, int zoom, int pixel, int zoomed) {
  *text = WqText{};
  tInitTextAttrs(ge, box, text, pixel);
  // The zoom flag only decides whether the text object gets the zoom; tInitTextBounder reads the
  // state's zoom either way.
  if (zoom) wqtSetZoom(text, ge->zoom_x, ge->zoom_y);
  tInitTextBounder(ge, box, text, zoomed);
}

void tInitTextEdit(GEstate* ge, Thing* box, WqText* text, int zoom, int pixel) {
  cvtInitTextEdit(ge, box, text, zoom, pixel, 1);
}

void gInstantiateTxt(GEstate* ge, Thing* box, WqText* text, int zoom, int pixel, int zoomed) {
  cvtInitTextEdit(ge, box, text, zoom, pixel, zoomed);
  // Writes the built text back into the box; the text object stays with the caller, who still has
  // to destroy it.
  snapshotTextEdit(ge, text, box);
}

char* geGetTextBounder(WqText* text, int first, int count, std::int32_t* rect) {
  char* error = getOverallBounder(text, first, count, rect);
  if (!error) {
    // The extent is the laid-out lines' (from the text's own anchor); the box keeps the point
    // that wqtGetPos reports, which a centred or right-aligned field has inside its field.
    GEpoint at{};
    wqtGetPos(text, &at);
    // Only the corner moves, not the size: a left edge of -120 with anchor 500 and reported
    // position 380 becomes 0.
    rect[0] += text->anchor.x - at.x;
    rect[1] += text->anchor.y - at.y;
  }
  return error;
}

void geZoomTextBounder(GEstate*, WqText* text, std::int32_t* rect) {
  if (text->zoom_x == 1000 && text->zoom_y == 1000) return;
  // A zero zoom counts as no zoom on that axis. At zoom 500 the factor is 2, so an x of 50 becomes
  // 100; fractions are cut off.
  const double fx = text->zoom_x ? 1000.0 / text->zoom_x : 1.0;
  const double fy = text->zoom_y ? 1000.0 / text->zoom_y : 1.0;
  rect[0] = static_cast<int>(rect[0] * fx);
  rect[2] = static_cast<int>(static_cast<unsigned>(rect[2]) * fx);
  rect[1] = static_cast<int>(rect[1] * fy);
  rect[3] = static_cast<int>(static_cast<unsigned>(rect[3]) * fy);
}

int getTextInfo(GEstate* ge, Thing* box, GEpoint* lowerRight, GEpoint* offset) {
  WqText text{};
  tInitTextAttrs(ge, box, &text, 0);
  std::int32_t r[4] = {};
  // A measuring error is posted and the work goes on, so the answer is 1 even then. The corner is
  // inclusive: x1 100 and width 50 give 149.
  if (char* error = getOverallBounder(&text, 0, -1, r)) postSysErr(ge, error);
  geZoomTextBounder(ge, &text, r);
  *lowerRight = {box->bounds.x1 + r[2] - 1, box->bounds.y1 + r[3] - 1};
  *offset = {-r[0], -r[1]};
  dwqtext(&text);
  return 1;
}

void extractSizeAndAngle(GEstate*, const GEpoint* c0, const GEpoint* c1, const GEpoint*,
                         const GEpoint* c3, int* width, int* height, double* sine, double* cosine,
                         double* shear) {
  const double g = std::hypot(c1->x - c0->x, c1->y - c0->y);
  // With c0 and c1 on the same point there is no direction to divide by, so the answer is an
  // unrotated, empty size.
  if (g == 0.0) {
    *width = *height = 0;
    *sine = 0.0;
    *cosine = 1.0;
    *shear = 0.0;
    return;
  }
  *sine = -(c1->y - c0->y) / g;
  *cosine = (c1->x - c0->x) / g;
  const double u = c3->x - c0->x, v = c3->y - c0->y;
  // Turns the side c0 to c3 back into the top edge's frame, y growing downwards. With c0 (0,0), c1
  // (100,0) and c3 (20,40), alongTop is 20 and across 40, so the shear is 0.5, the width 100 and
  // the height 40. An across within 0.01 of zero gives shear 0 instead of a huge quotient.
  const double alongTop = u * *cosine - v * *sine;
  const double across = v * *cosine + u * *sine;
  *shear = across > -0.01 && across < 0.01 ? 0.0 : alongTop / across;
  *width = static_cast<int>(g);
  *height = static_cast<int>(across);
}

int layoutTextBoxOnce(GEstate* ge, Thing* box) {
  WqText text{};
  tInitTextEdit(ge, box, &text, 0, 0);
  // The snapshot reads the text object, so it must come before dwqtext.
  snapshotTextBounder(ge, &text, box);
  dwqtext(&text);
  return 1;
}

Thing* geGetActiveText(GEstate* ge) { return ge->active_text; }

// Stores the pointer only; the box that was active before is neither laid out nor disposed of
// here.
void geSetActiveText(GEstate* ge, Thing* box) { ge->active_text = box; }

}  // namespace slideconv
