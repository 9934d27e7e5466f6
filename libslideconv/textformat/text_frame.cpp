// The seven-point frame of a text box read without one: the text origin, the four corners
// clockwise from the top left and the two ends of the line through the origin. The frame has the
// size of the laid-out text, is placed by the box's justification, turned by the current
// rotation, and gives the current block back the rotation and shear it ends up with.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "graphics/cvt_file_rec.h"
#include "graphics/ge_state.h"
#include "graphics/model_alloc.h"
#include "graphics/text/text_box_layout.h"
#include "textformat/lexer.h"
#include "textformat/read_guards.h"
#include "textformat/text_reader.h"

namespace slideconv {

using namespace grtext;

void mlMakeTrans7(GEstate* ge, CvtFileRec* rec, Thing* box) {
  GEtextbox* tb = textboxData(box);
  if (!tb) return;
  box->bounds.x2 = box->bounds.y2 = 0;
  const std::int32_t horJust = box->attrs.horJust, verJust = box->attrs.verJust;
  GEpoint lowerRight{}, offset{};
  getTextInfo(ge, box, &lowerRight, &offset);
  std::int64_t x1 = box->bounds.x1, y1 = box->bounds.y1;
  std::int64_t rx = lowerRight.x, ry = lowerRight.y;
  if (horJust == 1 || horJust == 2) {
    const std::int64_t d = horJust == 1 ? (rx - x1) / 2 : rx - x1;
    x1 -= d, rx -= d;
  }
  if (verJust == 1) {
    y1 -= offset.y, ry -= offset.y;
  } else if (verJust == 2) {
    const std::int64_t d = ry - y1;
    y1 -= d, ry -= d;
  }
  const std::int32_t w = clampSum(rx - x1), h = clampSum(ry - y1);
  box->bounds.x1 = clampSum(x1), box->bounds.y1 = clampSum(y1);
  box->bounds.x2 = clampSum(x1 + w), box->bounds.y2 = clampSum(y1 + h);
  tb->text_off_x = rec->text_off[0] = offset.x;
  tb->text_off_y = rec->text_off[1] = offset.y;

  GEpoint* p = model::resizeArray<GEpoint>(ge, nullptr, 7);
  if (!p) throw CvtReadAbort(kCvtReadEnd);
  const std::int32_t oy = offset.y;
  const GEpoint frame[7] = {{0, oy}, {0, 0}, {w, 0}, {w, h}, {0, h}, {0, oy}, {w, oy}};
  std::copy(frame, frame + 7, p);
  GEattrs& a = rec->attrs;
  if (a.shearAngle[1] != 0) {
    const double radians = (a.shearAngle[1] / 1000) * std::numbers::pi / 1800;
    const double c = std::cos(radians), s = std::sin(radians);
    for (int i = 0; i < 7; ++i) {
      const double x = p[i].x, y = p[i].y;
      p[i] = {clampSum(static_cast<std::int64_t>(x * c + y * s + 0.5)),
              clampSum(static_cast<std::int64_t>(y * c - x * s + 0.5))};
    }
  }
  int width = 0, height = 0;
  double sine = 0, cosine = 1, shear = 0;
  extractSizeAndAngle(ge, &p[1], &p[2], &p[3], &p[4], &width, &height, &sine, &cosine, &shear);
  const double turn = std::acos(std::clamp(cosine, -1.0, 1.0)) * 180 * 10000 / std::numbers::pi;
  a.shearAngle[1] = static_cast<std::int32_t>(
      std::asin(std::clamp(sine, -1.0, 1.0)) >= 0 ? turn : 3600000 - turn);
  a.shearAngle[0] = static_cast<std::int32_t>(std::clamp(shear * 10000, -2e9, 2e9));
  for (int i = 0; i < 7; ++i)
    p[i] = {clampSum(p[i].x, box->bounds.x1), clampSum(p[i].y, box->bounds.y1)};
  tb->outline.points = p;
  tb->outline.point_count = 7;
  tb->outline.ctrl_count = 0;
  a.fieldScale[0] = a.fieldScale[1] = 10000;
}

void mlTrans5ToTrans7(GEstate*, CvtFileRec*, Thing*) {}

}  // namespace slideconv
