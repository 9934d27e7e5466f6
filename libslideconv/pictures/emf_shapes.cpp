// EMF polygons, poly-polygons, arcs, ellipses and the clip of lines. See emf_reader.h. Counts are
// read only inside their record: a record whose counts promise more points than it holds draws
// nothing. An arc's angles are those of its points on the page, so that a flipped or stretched
// mapping turns them as it turns the ellipse.
#include <cmath>
#include <vector>

#include "graphics/cvt_file_rec.h"
#include "graphics/ge_state.h"
#include "graphics/importer_helpers.h"
#include "graphics/prim_builders.h"
#include "pictures/emf_reader.h"
#include "pictures/mf_records.h"
#include "pictures/picture_codes.h"

namespace slideconv {

namespace {

GEpoint mapped(const EMfState* s, std::int64_t x, std::int64_t y) {
  return {emfxgemils(s, x), emfygemils(s, y)};
}

// Point i of the points from word `at`: an (x, y) pair of words, or one word with x in its low
// and y in its high 16 bits.
GEpoint pointAt(const EMfState* s, const EMfRecord& r, std::int64_t at, std::int64_t i,
                bool sixteenBit) {
  if (!sixteenBit) return mapped(s, r.p(at + 2 * i), r.p(at + 2 * i + 1));
  const auto word = static_cast<std::uint32_t>(r.p(at + i));
  return {short_emfxgemils(s, static_cast<std::int16_t>(word & 0xFFFF)),
          short_emfygemils(s, static_cast<std::int16_t>(word >> 16))};
}

std::int64_t wordsOfPoints(std::int64_t n, bool sixteenBit) { return sixteenBit ? n : 2 * n; }

}  // namespace

int short_emfxgemils(const EMfState* s, int v) {
  return emfxgemils(s, static_cast<std::int16_t>(v));
}
int short_emfygemils(const EMfState* s, int v) {
  return emfygemils(s, static_cast<std::int16_t>(v));
}

void emfAddClipRect(EMfState* s, GEstate* ge, CvtFileRec*, Thing* t) {
  const MfDCState& dc = s->current();
  if (!(dc.flags & kDcClip)) return;
  const GEpoint a = mapped(s, dc.clipX, dc.clipY);
  const GEpoint b =
      mapped(s, std::int64_t{dc.clipX} + dc.clipWidth, std::int64_t{dc.clipY} + dc.clipHeight);
  mfGiveClip(ge, t,
             {a.x + ge->origin_x, a.y + ge->origin_y, b.x + ge->origin_x, b.y + ge->origin_y});
}

int EMfDoPoly(EMfState* s, GEstate* ge, CvtFileRec* rec, const EMfRecord& r, int sixteenBit) {
  const auto type = static_cast<EmrType>(r.type);
  const bool polygon = type == EmrType::POLYGON || type == EmrType::POLYGON16;
  if (!polygon && !(s->current().flags & kDcPathFill)) mfNoFill(&rec->attrs);
  const std::int64_t n = r.p(4);
  if (n < 1 || 5 + wordsOfPoints(n, sixteenBit) > static_cast<std::int64_t>(r.params.size()))
    return 0;
  std::vector<GEpoint> points;
  points.reserve(static_cast<std::size_t>(n));
  for (std::int64_t i = 0; i < n; ++i) points.push_back(pointAt(s, r, 5, i, sixteenBit));
  CvtPoly(ge, rec, points.data(), static_cast<int>(points.size()));
  return 0;
}

int EMfDoCompositePolys(EMfState* s, GEstate* ge, CvtFileRec* rec, const EMfRecord& r,
                        int sixteenBit) {
  const std::int64_t n = r.p(4);
  const auto words = static_cast<std::int64_t>(r.params.size());
  if (n < 1 || 6 + n > words) return 0;
  std::int64_t at = 6 + n;
  std::vector<std::vector<GEpoint>> parts(static_cast<std::size_t>(n));
  for (std::int64_t i = 0; i < n; ++i) {
    const std::int64_t count = r.p(6 + i);
    if (count < 0 || at + wordsOfPoints(count, sixteenBit) > words) return 0;
    for (std::int64_t k = 0; k < count; ++k)
      parts[static_cast<std::size_t>(i)].push_back(pointAt(s, r, at, k, sixteenBit));
    at += wordsOfPoints(count, sixteenBit);
  }
  return mfPolyPolygon(ge, rec, parts) ? 0 : kMfFailed;
}

int EMfDoArcs(EMfState* s, GEstate* ge, CvtFileRec* rec, const EMfRecord& r) {
  const std::int64_t left = r.p(0), top = r.p(1), right = r.p(2), bottom = r.p(3);
  const std::int64_t cx = (left + right) / 2, cy = (top + bottom) / 2;
  const auto type = static_cast<EmrType>(r.type);
  const MfArcKind kind = type == EmrType::CHORD ? MfArcKind::CHORD
                         : type == EmrType::PIE ? MfArcKind::PIE
                                                : MfArcKind::ARC;  // EMR_ARC, EMR_ARCTO
  const GEpoint centre = mapped(s, cx, cy), start = mapped(s, r.p(4), r.p(5)),
                end = mapped(s, r.p(6), r.p(7));
  mfDrawArc(ge, rec,
            {kind, centre.x, centre.y, start.x, start.y, end.x, end.y, centre, start, end,
             emfgemils(s, std::abs(right - left)), emfgemilsY(s, std::abs(bottom - top))});
  return 0;
}

int EMfDoEllipse(EMfState* s, GEstate* ge, CvtFileRec* rec, const EMfRecord& r) {
  const std::int64_t left = r.p(0), top = r.p(1), right = r.p(2), bottom = r.p(3);
  CvtEllipse(ge, rec, mapped(s, (left + right) / 2, (top + bottom) / 2),
             emfgemils(s, std::abs(right - left)), emfgemilsY(s, std::abs(bottom - top)), 0, 3600);
  return 0;
}

}  // namespace slideconv
