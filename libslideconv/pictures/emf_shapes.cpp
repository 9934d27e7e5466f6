// EMF polygons, poly-polygons, arcs, ellipses, the figures of paths and the clip of lines. See
// emf_reader.h. Counts are read only inside their record: a record whose counts promise more points
// than it holds draws nothing. An arc's angles are those of its points on the page, so that a
// flipped or stretched mapping turns them as it turns the ellipse.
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
  // Point i takes two words here and one word in the short form: with `at` 5, point 2 is words 9
  // and 10, or word 7.
  if (!sixteenBit) return mapped(s, r.p(at + 2 * i), r.p(at + 2 * i + 1));
  const auto word = static_cast<std::uint32_t>(r.p(at + i));
  // The casts to 16 bits bring back the signs of both halves: word 0xFFF60014 is x 20 and y -10.
  return {short_emfxgemils(s, static_cast<std::int16_t>(word & 0xFFFF)),
          short_emfygemils(s, static_cast<std::int16_t>(word >> 16))};
}

std::int64_t wordsOfPoints(std::int64_t n, bool sixteenBit) { return sixteenBit ? n : 2 * n; }

}  // namespace

// The cut to signed 16 bits comes before the mapping, so 40000 goes in as -25536; the mapped
// result is not cut again.
int short_emfxgemils(const EMfState* s, int v) {
  return emfxgemils(s, static_cast<std::int16_t>(v));
}
int short_emfygemils(const EMfState* s, int v) {
  return emfygemils(s, static_cast<std::int16_t>(v));
}

void emfAddClipRect(EMfState* s, GEstate* ge, CvtFileRec*, Thing* t) {
  const MfDCState& dc = s->current();
  // Without a clip in the current context the thing stays as it was.
  if (!(dc.flags & kDcClip)) return;
  // Both corners are mapped, not a corner and a size, so a flipped mapping can put b to the left
  // of or above a; they are handed on in that order.
  const GEpoint a = mapped(s, dc.clipX, dc.clipY);
  // The sums are made in 64 bits, so a clip that reaches past the 32-bit range does not wrap
  // before it is mapped.
  const GEpoint b =
      mapped(s, std::int64_t{dc.clipX} + dc.clipWidth, std::int64_t{dc.clipY} + dc.clipHeight);
  mfGiveClip(ge, t,
             {a.x + ge->origin_x, a.y + ge->origin_y, b.x + ge->origin_x, b.y + ge->origin_y});
}

int EMfDoPoly(EMfState* s, GEstate* ge, CvtFileRec* rec, const EMfRecord& r, int sixteenBit) {
  const auto type = static_cast<EmrType>(r.type);
  const bool polygon = type == EmrType::POLYGON || type == EmrType::POLYGON16;
  // An open polyline keeps its fill only while a path is being filled. The fill is taken from the
  // attributes of rec itself, not from a copy.
  if (!polygon && !(s->current().flags & kDcPathFill)) mfNoFill(&rec->attrs);
  const std::int64_t n = r.p(4);
  // Three points need 5 + 6 = 11 words as pairs, or 5 + 3 = 8 in the short form. The test also
  // bounds n before memory is reserved for it.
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
  // Word 4 is the number of parts, the counts start at word 6 and the points follow them. With two
  // parts of 3 and 4 points as pairs, the points start at words 8 and 14 and the record must hold
  // 22 words.
  std::int64_t at = 6 + n;
  std::vector<std::vector<GEpoint>> parts(static_cast<std::size_t>(n));
  for (std::int64_t i = 0; i < n; ++i) {
    const std::int64_t count = r.p(6 + i);
    // One bad count drops the whole record, parts already read included. A count of 0 is accepted
    // and leaves an empty part.
    if (count < 0 || at + wordsOfPoints(count, sixteenBit) > words) return 0;
    for (std::int64_t k = 0; k < count; ++k)
      parts[static_cast<std::size_t>(i)].push_back(pointAt(s, r, at, k, sixteenBit));
    at += wordsOfPoints(count, sixteenBit);
  }
  return mfPolyPolygon(ge, rec, parts) ? 0 : kMfFailed;
}

int EMfDoArcs(EMfState* s, GEstate* ge, CvtFileRec* rec, const EMfRecord& r) {
  const std::int64_t left = r.p(0), top = r.p(1), right = r.p(2), bottom = r.p(3);
  // The halves are cut toward zero: a box from 0 to 5 has its centre at 2.
  const std::int64_t cx = (left + right) / 2, cy = (top + bottom) / 2;
  const auto type = static_cast<EmrType>(r.type);
  const MfArcKind kind = type == EmrType::CHORD ? MfArcKind::CHORD
                         : type == EmrType::PIE ? MfArcKind::PIE
                                                : MfArcKind::ARC;  // EMR_ARC, EMR_ARCTO
  // Centre, start and end are mapped before any angle is taken from them.
  const GEpoint centre = mapped(s, cx, cy), start = mapped(s, r.p(4), r.p(5)),
                end = mapped(s, r.p(6), r.p(7));
  // The sizes are the full width and height of the box, not radii; the absolute values make the
  // order of its corners irrelevant.
  mfDrawArc(ge, rec,
            {kind, centre.x, centre.y, start.x, start.y, end.x, end.y, centre, start, end,
             emfgemils(s, std::abs(right - left)), emfgemilsY(s, std::abs(bottom - top))});
  return 0;
}

void EMfFigureEnd(EMfState* s, GEstate* ge, CvtFileRec* rec) {
  std::vector<GEpoint>& points = s->figurePoints;
  // A figure of fewer than two points draws nothing but is still cleared, so ending when no figure
  // is open is harmless.
  if (points.size() >= 2) {
    if (!(s->current().flags & kDcPathFill)) mfNoFill(&rec->attrs);
    // Controls are passed on only when the figure has a real curve; one of straight segments goes
    // out as plain points, though lineTo stored controls for it.
    const bool curved = s->figureCurved;
    CvtSpline(ge, rec, static_cast<int>(points.size()), points.data(),
              curved ? static_cast<int>(s->figureCtrls.size()) : 0,
              curved ? s->figureCtrls.data() : nullptr);
    emfAddClipRect(s, ge, rec, rec->current_thing);
  }
  // Cleared only after the drawing, which reads these vectors in place. Leftover points would join
  // the next figure to this one.
  points.clear();
  s->figureCtrls.clear();
  s->figureCurved = false;
}

bool EMfFigureAdd(EMfState* s, GEstate* ge, CvtFileRec* rec, const EMfRecord& r) {
  MfDCState& dc = s->current();
  // False here leaves the record to the caller and the gathered figure untouched.
  if (!s->replaying || !(dc.flags & kDcPathFill)) return false;
  std::vector<GEpoint>& points = s->figurePoints;
  std::vector<GEpoint>& ctrls = s->figureCtrls;
  // A straight segment's controls are its ends.
  const auto lineTo = [&](GEpoint to) {
    // The first segment also adds the current position as the start, so the figure keeps two
    // controls for each segment: a line and one curve make 3 points and 4 controls.
    if (points.empty()) points.push_back({dc.x, dc.y});
    ctrls.push_back(points.back());
    ctrls.push_back(to);
    points.push_back(to);
    dc.x = to.x;
    dc.y = to.y;
  };
  const auto type = static_cast<EmrType>(r.type);
  switch (type) {
    case EmrType::MOVETOEX:
      // The old figure must end before the position moves. The move adds no point itself, so two
      // moves in a row draw nothing.
      EMfFigureEnd(s, ge, rec);
      dc.x = emfxgemils(s, r.p(0));
      dc.y = emfygemils(s, r.p(1));
      return true;
    case EmrType::CLOSEFIGURE:
      // The closing line is added only when the ends differ, which avoids a segment of no length.
      // lineTo takes its point by value, so growing the vector cannot disturb points[0]. The
      // current position is then the start of the figure.
      if (points.size() >= 2 && (points.back().x != points[0].x || points.back().y != points[0].y))
        lineTo(points[0]);
      EMfFigureEnd(s, ge, rec);
      return true;
    case EmrType::LINETO:
      lineTo(mapped(s, r.p(0), r.p(1)));
      return true;
    case EmrType::POLYLINETO:
    case EmrType::POLYLINETO16:
    case EmrType::POLYBEZIERTO:
    case EmrType::POLYBEZIERTO16: {
      const bool sixteenBit = type == EmrType::POLYLINETO16 || type == EmrType::POLYBEZIERTO16;
      const bool bezier = type == EmrType::POLYBEZIERTO || type == EmrType::POLYBEZIERTO16;
      const std::int64_t n = r.p(4);
      // A record with a bad count is still answered with true: it adds nothing, and the figure
      // stays open.
      if (n < 1 || 5 + wordsOfPoints(n, sixteenBit) > static_cast<std::int64_t>(r.params.size()))
        return true;
      if (!bezier) {
        for (std::int64_t i = 0; i < n; ++i) lineTo(pointAt(s, r, 5, i, sixteenBit));
        return true;
      }
      // Each curve: two control points and its end.
      for (std::int64_t i = 0; i + 2 < n; i += 3) {
        // Only whole groups of three get here: with n at 7, i is 0 and then 3, and the seventh
        // point is ignored.
        if (points.empty()) points.push_back({dc.x, dc.y});
        ctrls.push_back(pointAt(s, r, 5, i, sixteenBit));
        ctrls.push_back(pointAt(s, r, 5, i + 1, sixteenBit));
        const GEpoint end = pointAt(s, r, 5, i + 2, sixteenBit);
        points.push_back(end);
        dc.x = end.x;
        dc.y = end.y;
        s->figureCurved = true;
      }
      return true;
    }
    default:
      // Any other drawing record ends the figure drawn so far.
      EMfFigureEnd(s, ge, rec);
      // The figure is already out when the caller draws this record, which keeps the drawing order
      // of the file.
      return false;
  }
}

int EMfDoEllipse(EMfState* s, GEstate* ge, CvtFileRec* rec, const EMfRecord& r) {
  const std::int64_t left = r.p(0), top = r.p(1), right = r.p(2), bottom = r.p(3);
  // Centre and sizes follow the same rule as in EMfDoArcs: a box from 10 to 30 has its centre at
  // 20 and size 20, whichever corner comes first.
  CvtEllipse(ge, rec, mapped(s, (left + right) / 2, (top + bottom) / 2),
             emfgemils(s, std::abs(right - left)), emfgemilsY(s, std::abs(bottom - top)), 0, 3600);
  return 0;
}

}  // namespace slideconv
