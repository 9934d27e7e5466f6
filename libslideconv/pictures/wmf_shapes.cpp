// WMF shapes with more to them than one model call: polygons and poly-polygons, arcs, pies and
// chords, and the clip rectangle. See wmf_reader.h. Counts are read only inside their record: a
// record whose counts promise more points than it holds draws nothing.
#include <cmath>
#include <vector>

#include "graphics/cvt_file_rec.h"
#include "graphics/ge_state.h"
#include "graphics/importer_helpers.h"
#include "graphics/prim_builders.h"
#include "pictures/mf_records.h"
#include "pictures/picture_codes.h"
#include "pictures/wmf_reader.h"

namespace slideconv {

int wmfrect_is_empty(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
  return mfRectIsEmpty(x, y, width, height);
}

// Does nothing unless the current device context has a clip. A null t means the record's current
// thing.
void wmfAddClipRect(MfState* s, GEstate* ge, CvtFileRec* rec, Thing* t) {
  if (!(s->current().flags & kDcClip)) return;
  const MfDCState& dc = s->current();
  const GEpoint a = mfMapped(s, dc.clipX, dc.clipY);
  // The far corner is summed in 64 bits, so a large origin plus a large width cannot overflow
  // before it is mapped.
  const GEpoint b =
      mfMapped(s, std::int64_t{dc.clipX} + dc.clipWidth, std::int64_t{dc.clipY} + dc.clipHeight);
  // mfMapped gives points relative to the window origin; the origin of the graphics state is added
  // here to both corners.
  mfGiveClip(ge, t ? t : rec->current_thing,
             {a.x + ge->origin_x, a.y + ge->origin_y, b.x + ge->origin_x, b.y + ge->origin_y});
}

void wmfIntersectClipRect(MfState* s, const MfRecord& r) {
  MfDCState& dc = s->current();
  // Four zeros remove the clip altogether; intersecting with them would instead leave an empty
  // area.
  if (r.p(0) == 0 && r.p(1) == 0 && r.p(2) == 0 && r.p(3) == 0) {
    dc.flags &= ~kDcClip;
    dc.clipX = dc.clipY = dc.clipWidth = dc.clipHeight = 0;
    return;
  }
  // The record stores its rectangle backwards: bottom, right, top, left.
  mfIntersectClip(&dc, r.p(3), r.p(2), r.p(1), r.p(0));
}

int wmfPolygon(MfState* s, GEstate* ge, CvtFileRec* rec, const MfRecord& r, bool close) {
  const int n = r.p(0);
  // One word for the count and two for each point: 3 points need 7 parameter words. A count that
  // does not fit returns 0, so playback goes on with the next record.
  if (n < 1 || 1 + 2 * std::int64_t{n} > static_cast<std::int64_t>(r.params.size())) return 0;
  std::vector<GEpoint> points;
  points.reserve(static_cast<std::size_t>(n) + 1);
  for (int i = 0; i < n; ++i) points.push_back(mfMapped(s, r.p(1 + 2 * i), r.p(2 + 2 * i)));
  // The first point is repeated only if the outline is still open. With a single point, front and
  // back are the same element and nothing is added.
  if (close && (points.front().x != points.back().x || points.front().y != points.back().y))
    points.push_back(points.front());
  CvtPoly(ge, rec, points.data(), static_cast<int>(points.size()));
  wmfAddClipRect(s, ge, rec, rec->current_thing);
  return 0;
}

// The parameters are the number of parts, one point count per part, then the points of all parts
// in a row. All parts are gathered before anything is drawn, so one bad count drops the whole
// shape and not just its own part.
int wmfDoPolyPolygon(MfState* s, GEstate* ge, CvtFileRec* rec, const MfRecord& r) {
  const int n = r.p(0);
  if (n < 1) return 0;
  const auto words = static_cast<std::int64_t>(r.params.size());
  if (1 + std::int64_t{n} > words) return 0;
  // Index of the next point's x. With 2 parts of 3 and 4 points it starts at 3, the second part
  // starts at 9, and the record needs 17 words.
  std::int64_t at = 1 + n;
  std::vector<std::vector<GEpoint>> parts(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    const int count = r.p(1 + i);
    if (count < 0 || at + 2 * std::int64_t{count} > words) return 0;
    for (int k = 0; k < count; ++k, at += 2) parts[i].push_back(mfMapped(s, r.p(at), r.p(at + 1)));
  }
  if (!mfPolyPolygon(ge, rec, parts)) return kMfFailed;
  wmfAddClipRect(s, ge, rec, rec->current_thing);
  return 0;
}

int wmfArc(MfState* s, GEstate* ge, CvtFileRec* rec, const MfRecord& r) {
  // The parameters run backwards, so the box's left edge is the last one. The sums are in 64 bits,
  // and the centre is found in file units before mapping, dropping a half: edges 10 and 21 give
  // 15.
  const std::int64_t left = r.p(7), top = r.p(6), right = r.p(5), bottom = r.p(4);
  const std::int64_t cx = (left + right) / 2, cy = (top + bottom) / 2;
  const auto func = static_cast<MfFunc>(r.function);
  // A function that is neither Arc nor Pie is drawn as a chord, so a caller must pass one of the
  // three arc records.
  const MfArcKind kind = func == MfFunc::Arc   ? MfArcKind::ARC
                         : func == MfFunc::Pie ? MfArcKind::PIE
                                               : MfArcKind::CHORD;
  // The inner absolute values accept a box with its edges swapped; the outer ones keep the size
  // positive whatever sign the scaling gives.
  mfDrawArc(
      ge, rec,
      {kind, cx, cy, r.p(3), r.p(2), r.p(1), r.p(0), mfMapped(s, cx, cy),
       mfMapped(s, r.p(3), r.p(2)), mfMapped(s, r.p(1), r.p(0)),
       std::abs(xgemils(s, std::abs(right - left))), std::abs(ygemils(s, std::abs(bottom - top)))});
  return 0;
}

}  // namespace slideconv
