// Points and paths as read: coordinates (relative to the drawing origin and the segment's current
// origin), point and control-point lists, paths of a Thing, and the repair of repeated points
// in chart pictures. Lists are collected first and handed to the Thing whole. See text_reader.h.
#include <limits>
#include <vector>

#include "graphics/cvt_file_rec.h"
#include "graphics/cvt_read_abort.h"
#include "graphics/filter_runtime.h"
#include "graphics/ge_state.h"
#include "graphics/model_alloc.h"
#include "textformat/lexer.h"
#include "textformat/segment_body.h"
#include "textformat/text_reader.h"

namespace slideconv {

using namespace grtext;

namespace {

bool samePoint(const GEpoint& a, const GEpoint& b) { return a.x == b.x && a.y == b.y; }

GEpoint* copyPoints(GEstate* ge, const std::vector<GEpoint>& pts) {
  // An empty list becomes a null pointer, not an error, which lets a null from the allocation
  // below mean failure.
  if (pts.empty()) return nullptr;
  GEpoint* a = model::resizeArray<GEpoint>(ge, nullptr, std::int64_t(pts.size()));
  if (!a) throw CvtReadAbort(kCvtReadEnd);
  std::copy(pts.begin(), pts.end(), a);
  return a;
}

std::vector<GEpoint> readPoints(GEstate* ge, CvtFileRec* rec, bool checkRepeats) {
  std::vector<GEpoint> pts;
  int x, y;
  // Mode 2 makes SAME end the list like any other foreign token, and mlInCoord() pushes the ending
  // token back for the caller.
  while (mlInCoord(ge, rec, &x, &y, 2)) {
    // A repeated point is still added; only the repair flag is raised. Reading (1,1)(1,1) keeps
    // both points, and cvtRepairPath() is what drops the second.
    if (checkRepeats && !pts.empty() && samePoint(pts.back(), GEpoint{x, y}))
      rdState(rec).repair = true;
    pts.push_back(GEpoint{x, y});
  }
  return pts;
}

bool isPointsKeyword(const CvtFileRec* rec) {
  return tokIsKeyword(rec, Kw::PNTS) || tokIsKeyword(rec, Kw::POINTS) ||
         tokIsKeyword(rec, Kw::T_PNTS);
}

bool isCtlsKeyword(const CvtFileRec* rec) {
  return tokIsKeyword(rec, Kw::CONTROL_PTS) || tokIsKeyword(rec, Kw::CTLS) ||
         tokIsKeyword(rec, Kw::T_CTLS);
}

void repairPath(GEstate* ge, GEpath& p) {
  if (!p.points || p.point_count < 2) return;
  std::vector<GEpoint> pts{p.points[0]};
  std::vector<GEpoint> ctls;
  const bool curved = p.ctrls && p.ctrl_count > 0;
  int previous = 0;  // index of the last kept point
  for (int j = 1; j < p.point_count; ++j) {
    // Comparing with the direct neighbour is enough: in a run of equal points each one equals the
    // one before it, so only the first is kept.
    if (samePoint(p.points[j], p.points[j - 1])) continue;
    // Example: points A B B C with controls 0 to 5. A to B keeps controls 0 and 1. At C the
    // previous kept index is 1 and j is 3, so controls 2 and 5 are taken, and 3 and 4, which
    // belong to the repeat, go.
    if (curved) {
      // The new segment: the first control point of the segment that started at the previous
      // kept point, the second of the one that ends here.
      const int a = 2 * previous, b = 2 * (j - 1) + 1;
      // When the control list is too short, the segment's own end points stand in, which makes the
      // segment straight.
      ctls.push_back(a < p.ctrl_count ? p.ctrls[a] : p.points[previous]);
      ctls.push_back(b < p.ctrl_count ? p.ctrls[b] : p.points[j]);
    }
    pts.push_back(p.points[j]);
    previous = j;
  }
  // The new arrays are made before the old ones are freed. copyPoints() can throw, and the path
  // must still own valid arrays then.
  GEpoint* newPts = copyPoints(ge, pts);
  GEpoint* newCtls = curved ? copyPoints(ge, ctls) : nullptr;
  gfree(ge, p.points);
  gfree(ge, p.ctrls);
  p.points = newPts;
  p.point_count = static_cast<std::int32_t>(pts.size());
  p.ctrls = newCtls;
  p.ctrl_count = curved ? static_cast<std::int32_t>(ctls.size()) : 0;
}

}  // namespace

// Reads one pair and returns 1, or returns 0 with x and y untouched. Only mode 0 accepts SAME, and
// for one of the two values at most.
int mlInCoord(GEstate* ge, CvtFileRec* rec, int* x, int* y, int mode) {
  // The sums are formed in 64 bits so that two large 32-bit values cannot overflow before
  // clampSum() limits the result.
  const std::int64_t origin[2] = {std::int64_t{ge->origin_x} + rec->cur_x,
                                  std::int64_t{ge->origin_y} + rec->cur_y};
  int value[2] = {0, 0};
  bool same = false;
  for (int i = 0; i < 2; ++i) {
    const TokClass c = mlInTok(ge, rec, 0);
    if (c == TokClass::NUMBER) {
      // Values in the text are relative: with a drawing origin of 1000 and a current origin of
      // 200, a 50 is stored as 1250. outPoints() subtracts the same sum.
      value[i] = clampSum(origin[i], tokInt(rec, 0));
    } else if (tokIsKeyword(rec, Kw::SAME)) {
      // Only mode 2 leaves SAME for the next reader; in the other modes it stays consumed even
      // when the call fails.
      if (mode == 2) cvtPushBack(rec);
      if (mode != 0 || same) return 0;
      value[i] = std::numeric_limits<std::int32_t>::max();  // keep the first corner's value
      same = true;
    } else {
      cvtPushBack(rec);
      return 0;
    }
  }
  *x = value[0];
  *y = value[1];
  return 1;
}

void mlInPnts(GEstate* ge, CvtFileRec* rec, GEpath* path, int keepRepeats) {
  // The whole list is read and copied before the old array is freed, so an abort on the way leaves
  // the path unchanged.
  const std::vector<GEpoint> pts = readPoints(ge, rec, !keepRepeats);
  GEpoint* a = copyPoints(ge, pts);
  gfree(ge, path->points);
  path->points = a;
  path->point_count = static_cast<std::int32_t>(pts.size());
}

void mlInCtls(GEstate* ge, CvtFileRec* rec, GEpath* path) {
  const std::vector<GEpoint> pts = readPoints(ge, rec, false);
  GEpoint* a = copyPoints(ge, pts);
  gfree(ge, path->ctrls);
  path->ctrls = a;
  path->ctrl_count = static_cast<std::int32_t>(pts.size());
  // n points make n - 1 segments with two controls each, so 4 points allow 6 controls, and a
  // seventh raises the repair flag.
  if (std::int64_t{path->ctrl_count} > 2 * std::int64_t{path->point_count} - 2)
    rdState(rec).repair = true;
}

void mlFillPolyType(GEstate* ge, CvtFileRec* rec, GEpath* path, int keepRepeats) {
  mlInTok(ge, rec, 0);
  bool points;
  if (isCtlsKeyword(rec)) {
    mlInCtls(ge, rec, path);
    points = false;
  } else if (isPointsKeyword(rec)) {
    mlInPnts(ge, rec, path, keepRepeats);
    points = true;
  } else {
    cvtPushBack(rec);
    return;
  }
  mlInTok(ge, rec, 0);
  // The second list must be of the other kind. A second list of the same kind is pushed back, so
  // it cannot overwrite the first one here.
  if (points && isCtlsKeyword(rec))
    mlInCtls(ge, rec, path);
  else if (!points && isPointsKeyword(rec))
    mlInPnts(ge, rec, path, keepRepeats);
  else
    cvtPushBack(rec);
}

void mlInPath(GEstate* ge, CvtFileRec* rec, Thing* t, int keepRepeats) {
  // The path is addressed by index because appending may move the array; pointers into t->paths
  // taken earlier must not be used afterwards.
  const int index = appendPath(ge, t);
  mlFillPolyType(ge, rec, &t->paths[index], keepRepeats);
  // A path needs two points to have a segment; anything shorter is taken off again.
  if (t->paths[index].point_count < 2) removePath(ge, t, index);
}

void cvtRepairPath(GEstate* ge, CvtFileRec*, Thing* t) {
  for (int i = 0; t && t->paths && i < t->path_count; ++i) repairPath(ge, t->paths[i]);
}

}  // namespace slideconv
