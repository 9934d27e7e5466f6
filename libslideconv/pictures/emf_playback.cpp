// Playing EMF records. See emf_reader.h. While a path is open, the records that draw a path
// (polygons and lines, the current position, rectangles, ellipses and arcs, texts, the closing of
// a figure) are kept instead of drawn, in order; a fill or stroke record draws them with the fill
// or stroke flag set, each figure of moves, lines and curves as one outline; an abort record drops
// them.
#include "graphics/cvt_file_rec.h"
#include "graphics/prim_builders.h"
#include "pictures/emf_reader.h"
#include "pictures/mf_pictures.h"
#include "pictures/mf_records.h"

namespace slideconv {

namespace {

// EMfProcessRecordList refreshes the attributes from the selected objects, then hands each record
// to EMfProcessRecord. That either keeps the record for an open path, offers it to the figure
// being built during a replay, or dispatches it by type. State records change only the current
// MfDCState, so they act on the records that come after them. A fill or stroke record sends the
// kept records through the same list function again, with s->replaying set so that they are drawn
// and not kept a second time.
constexpr std::int32_t kPatternCopy = 0xF00021;

// Types missing from this list run at once even while a path is open, so mapping changes and
// selections inside a path take effect before its outlines are drawn. CLOSEFIGURE has no case in
// EMfProcessRecord and acts only through EMfFigureAdd.
bool drawsPath(EmrType type) {
  switch (type) {
    case EmrType::POLYBEZIER:
    case EmrType::POLYGON:
    case EmrType::POLYLINE:
    case EmrType::POLYBEZIERTO:
    case EmrType::POLYLINETO:
    case EmrType::POLYPOLYLINE:
    case EmrType::POLYPOLYGON:
    case EmrType::POLYBEZIER16:
    case EmrType::POLYGON16:
    case EmrType::POLYLINE16:
    case EmrType::POLYBEZIERTO16:
    case EmrType::POLYLINETO16:
    case EmrType::POLYPOLYLINE16:
    case EmrType::POLYPOLYGON16:
    case EmrType::MOVETOEX:
    case EmrType::LINETO:
    case EmrType::RECTANGLE:
    case EmrType::ROUNDRECT:
    case EmrType::ELLIPSE:
    case EmrType::ARC:
    case EmrType::CHORD:
    case EmrType::PIE:
    case EmrType::ARCTO:
    case EmrType::EXTTEXTOUTA:
    case EmrType::EXTTEXTOUTW:
    case EmrType::CLOSEFIGURE:
      return true;
    default:
      return false;
  }
}

// Draws the kept path records with the flags set, then drops them.
int replayPath(EMfState* s, GEstate* ge, CvtFileRec* rec, std::int32_t flags) {
  // The kept records are still in logical units; they are converted during the replay, under the
  // mapping in force at the fill or stroke.
  std::vector<EMfRecord> path = std::move(s->savedPath);
  s->savedPath.clear();
  // Kept records are all of the types in drawsPath, so none of them saves or restores the state,
  // and the flags are cleared below on the same state that gets them here.
  s->current().flags |= flags;
  s->replaying = true;
  const int result = EMfProcessRecordList(s, ge, rec, path);
  // No record follows the last figure to end it, so it is ended here. After a failure it is
  // dropped undrawn by the clearing below.
  if (result == 0) EMfFigureEnd(s, ge, rec);
  s->figurePoints.clear();
  s->figureCtrls.clear();
  s->figureCurved = false;
  s->replaying = false;
  s->current().flags &= ~flags;
  return result;
}

// extent x numerator / denominator, truncated; a denominator of 0 leaves the extent alone.
std::int32_t scaled(std::int32_t extent, std::int32_t numerator, std::int32_t denominator) {
  if (denominator == 0) return extent;
  // The product is made in 64 bits, since 100000 x 50000 already exceeds 32. An extent of 300
  // scaled by 2 / 3 gives 200, and -7 by 1 / 2 gives -3.
  return mfAdd(std::int64_t{extent} * numerator / denominator, 0);
}

// A destination of the pattern-copy raster operation: a rectangle of the brush, without line.
void patternRectangle(EMfState* s, GEstate* ge, CvtFileRec* rec, const EMfRecord& r, int width,
                      int height) {
  rec->attrs.thickness = 0;
  // width and height are the positions of the extents in the record, not sizes. The far corner is
  // added up in logical units and 64 bits before it is mapped, so the sum cannot overflow.
  CvtRect(ge, rec, emfxgemils(s, r.p(4)), emfygemils(s, r.p(5)),
          emfxgemils(s, std::int64_t{r.p(4)} + r.p(width)),
          emfygemils(s, std::int64_t{r.p(5)} + r.p(height)));
}

}  // namespace

int EMfProcessRecordList(EMfState* s, GEstate* ge, CvtFileRec* rec,
                         const std::vector<EMfRecord>& records) {
  for (const EMfRecord& r : records) {
    // The update comes before every record because handling one can change the attributes, as
    // patternRectangle does with the thickness.
    EMfUpdateGEState(s, ge, rec);
    if (const int failed = EMfProcessRecord(s, ge, rec, r)) return failed;
  }
  return 0;
}

int EMfProcessRecord(EMfState* s, GEstate* ge, CvtFileRec* rec, const EMfRecord& r) {
  // This reference is taken before the dispatch, and saving or restoring may make another state
  // current, so those two cases return without touching dc again.
  MfDCState& dc = s->current();
  const auto type = static_cast<EmrType>(r.type);
  if ((dc.flags & kDcPathOpen) && !s->replaying && drawsPath(type)) {
    s->savedPath.push_back(r);
    return 0;
  }
  // A true answer means the record joined the current figure. Otherwise it goes on to the switch
  // and is drawn on its own, with the path flags still set.
  if (s->replaying && drawsPath(type) && EMfFigureAdd(s, ge, rec, r)) return 0;
  switch (type) {
    case EmrType::POLYBEZIER:
    case EmrType::POLYGON:
    case EmrType::POLYLINE:
    case EmrType::POLYBEZIERTO:
    case EmrType::POLYLINETO:
      // The last argument tells the point format: 0 for 32-bit coordinates, 1 for the 16-bit
      // record types.
      return EMfDoPoly(s, ge, rec, r, 0);
    case EmrType::POLYBEZIER16:
    case EmrType::POLYGON16:
    case EmrType::POLYLINE16:
    case EmrType::POLYBEZIERTO16:
    case EmrType::POLYLINETO16:
      return EMfDoPoly(s, ge, rec, r, 1);
    case EmrType::POLYPOLYLINE:
    case EmrType::POLYPOLYGON:
      return EMfDoCompositePolys(s, ge, rec, r, 0);
    case EmrType::POLYPOLYLINE16:
    case EmrType::POLYPOLYGON16:
      return EMfDoCompositePolys(s, ge, rec, r, 1);
    case EmrType::SETWINDOWEXTEX:
      dc.windowExtX = r.p(0);
      dc.windowExtY = r.p(1);
      // This must follow both assignments, because the placement factors are worked out from the
      // new window extent. It changes nothing without a placement rectangle or when the header's
      // frame already set the factors.
      EMfPlaceWindow(s);
      return 0;
    case EmrType::SETWINDOWORGEX:
      dc.windowOrgX = r.p(0);
      dc.windowOrgY = r.p(1);
      return 0;
    case EmrType::SETVIEWPORTEXTEX:
      dc.viewportExtX = r.p(0);
      dc.viewportExtY = r.p(1);
      return 0;
    case EmrType::SETVIEWPORTORGEX:
      dc.viewportOrgX = r.p(0);
      dc.viewportOrgY = r.p(1);
      return 0;
    case EmrType::SCALEVIEWPORTEXTEX:
      // The words are the numerator and denominator for x, then the same pair for y.
      dc.viewportExtX = scaled(dc.viewportExtX, r.p(0), r.p(1));
      dc.viewportExtY = scaled(dc.viewportExtY, r.p(2), r.p(3));
      return 0;
    case EmrType::SCALEWINDOWEXTEX:
      dc.windowExtX = scaled(dc.windowExtX, r.p(0), r.p(1));
      dc.windowExtY = scaled(dc.windowExtY, r.p(2), r.p(3));
      return 0;
    case EmrType::SETMAPMODE:
      dc.mapMode = r.p(0);
      return 0;
    case EmrType::SETBKMODE:
      dc.bkMode = r.p(0);
      return 0;
    case EmrType::SETPOLYFILLMODE:
      dc.polyFillMode = r.p(0);
      return 0;
    case EmrType::SETROP2:
      dc.rop = r.p(0);
      return 0;
    case EmrType::SETSTRETCHBLTMODE:
      dc.stretchMode = r.p(0);
      return 0;
    case EmrType::SETTEXTALIGN:
      dc.textAlign = r.p(0);
      return 0;
    case EmrType::SETTEXTCOLOR:
      dc.textColour = r.p(0);
      return 0;
    case EmrType::SETBKCOLOR:
      dc.bkColour = r.p(0);
      return 0;
    case EmrType::MOVETOEX:
      // The current position is kept in mils, so a mapping change before the next line does not
      // move that line's start.
      dc.x = emfxgemils(s, r.p(0));
      dc.y = emfygemils(s, r.p(1));
      return 0;
    case EmrType::LINETO: {
      const int x = emfxgemils(s, r.p(0)), y = emfygemils(s, r.p(1));
      CvtLine(ge, rec, dc.x, dc.y, x, y);
      emfAddClipRect(s, ge, rec, rec->current_thing);
      dc.x = x;
      dc.y = y;
      return 0;
    }
    case EmrType::RECTANGLE:
      CvtRect(ge, rec, emfxgemils(s, r.p(0)), emfygemils(s, r.p(1)), emfxgemils(s, r.p(2)),
              emfygemils(s, r.p(3)));
      return 0;
    case EmrType::ROUNDRECT:
      // The last two values are corner sizes, not positions, so they are converted without origin
      // or sign, each by the scale of its own axis.
      CvtRoundRect(ge, rec, emfxgemils(s, r.p(0)), emfygemils(s, r.p(1)), emfxgemils(s, r.p(2)),
                   emfygemils(s, r.p(3)), emfgemils(s, r.p(4)), emfgemilsY(s, r.p(5)));
      return 0;
    case EmrType::ELLIPSE:
      return EMfDoEllipse(s, ge, rec, r);
    case EmrType::ARC:
    case EmrType::CHORD:
    case EmrType::PIE:
    case EmrType::ARCTO:
      return EMfDoArcs(s, ge, rec, r);
    case EmrType::INTERSECTCLIPRECT:
      // The clip rectangle is passed on in logical units, unlike the current position.
      mfIntersectClip(&dc, r.p(0), r.p(1), r.p(2), r.p(3));
      return 0;
    case EmrType::SAVEDC:
      return MfPushState(s, ge, EMfErrorFunc);
    case EmrType::RESTOREDC:
      return MfPopState(s, ge, EMfErrorFunc);
    case EmrType::SELECTOBJECT:
      return EMfSelectObject(s, ge, r.p(0));
    case EmrType::CREATEPEN:
    case EmrType::CREATEBRUSHINDIRECT:
    case EmrType::CREATEPALETTE:
    case EmrType::EXTCREATEFONTINDIRECTW:
    case EmrType::CREATEMONOBRUSH:
    case EmrType::CREATEDIBPATTERNBRUSHPT:
    case EmrType::EXTCREATEPEN:
      // The slot -1 makes EMfCreateObject take the handle from the record.
      return EMfCreateObject(s, ge, rec, r, -1);
    case EmrType::DELETEOBJECT:
      return EMfDeleteObject(s, ge, r.p(0));
    case EmrType::BEGINPATH:
      dc.flags |= kDcPathOpen;
      return 0;
    case EmrType::ENDPATH:
      // Ending a path only stops the keeping; the kept records wait for a fill, stroke or abort
      // record.
      dc.flags &= ~kDcPathOpen;
      return 0;
    case EmrType::FILLPATH:
      return replayPath(s, ge, rec, kDcPathFill);
    case EmrType::STROKEANDFILLPATH:
      // A replay uses the path up, so both flags must go into a single replay; a stroke after a
      // separate fill would find no records.
      return replayPath(s, ge, rec, kDcPathFill | kDcPathStroke);
    case EmrType::STROKEPATH:
      return replayPath(s, ge, rec, kDcPathStroke);
    case EmrType::ABORTPATH:
      dc.flags &= ~kDcPathOpen;
      s->savedPath.clear();
      return 0;
    case EmrType::STRETCHBLT:
      // The raster operation is word 8 here and word 15 in STRETCHDIBITS, with the destination
      // extents at 6 and 7 or at 16 and 17. The destination corner is at 4 and 5 in both.
      if (r.p(8) == kPatternCopy) {
        patternRectangle(s, ge, rec, r, 6, 7);
        return 0;
      }
      // The brush and pen attributes were set just before this record and are set again before the
      // next one, so nothing has to be put back after the image.
      mfClearColours(&rec->attrs);
      return EMfNewDIImage(s, ge, rec, r);
    case EmrType::STRETCHDIBITS:
      if (r.p(15) == kPatternCopy) {
        patternRectangle(s, ge, rec, r, 16, 17);
        return 0;
      }
      mfClearColours(&rec->attrs);
      return EMfDIImage(s, ge, rec, r);
    case EmrType::EXTTEXTOUTA:
    case EmrType::EXTTEXTOUTW:
      return EMfDoText(s, ge, rec, r);
    default:
      // The header, the end record and every record that is accepted and ignored.
      return 0;
  }
}

}  // namespace slideconv
