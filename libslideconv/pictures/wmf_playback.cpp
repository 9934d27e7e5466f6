// Playing WMF records. See wmf_reader.h. "Mapped" is through the window origin and the scale;
// unless a record says otherwise its result is 0.
#include <cstdlib>

#include "graphics/cvt_file_rec.h"
#include "graphics/prim_builders.h"
#include "pictures/mf_pictures.h"
#include "pictures/mf_records.h"
#include "pictures/picture_codes.h"
#include "pictures/wmf_reader.h"

namespace slideconv {

namespace {

// A window extent under a placement rectangle sets the factors so that the window spans the
// placement; an extent of 0 leaves them as they are.
void placeWindow(MfState* s) {
  const MfDCState& dc = s->current();
  if (!s->place) return;
  // An extent of 0 would divide by zero. The sign of the extent is dropped: a placement width of
  // 6000, scale 2 and extent -1500 give a factor of 2.
  if (dc.windowExtX != 0)
    s->xfactor = std::abs(static_cast<float>(s->place->width) / (s->scale * dc.windowExtX));
  if (dc.windowExtY != 0)
    s->yfactor = std::abs(static_cast<float>(s->place->height) / (s->scale * dc.windowExtY));
}

// extent x numerator / denominator, truncated; a denominator of 0 leaves the extent alone.
std::int32_t scaled(std::int32_t extent, int numerator, int denominator) {
  if (denominator == 0) return extent;
  // Multiplied in 64 bits before dividing, so the product cannot overflow and the fraction is lost
  // only at the end: 1000 x 3 / 2 is 1500, -5 x 1 / 2 is -2.
  return mfAdd(std::int64_t{extent} * numerator / denominator, 0);
}

}  // namespace

// Plays one record: state records change the current device context, object records go to the
// object table, and drawing records build things from both. Parameters lie in the reverse of the
// usual argument order, so y comes before x and p(0) is the last argument.
int MfProcessRecord(MfState* s, GEstate* ge, CvtFileRec* rec, const MfRecord& r) {
  // Refers to the state current on entry. SaveDC and RestoreDC, which change the stack, return at
  // once, so the reference is not used after them.
  MfDCState& dc = s->current();
  switch (static_cast<MfFunc>(r.function)) {
    case MfFunc::SaveDC:
      return MfPushState(s, ge, MfErrorFunc);
    case MfFunc::RestoreDC:
      return MfPopState(s, ge, MfErrorFunc);
    case MfFunc::CreatePalette:
    case MfFunc::CreatePatternBrush_3x:
    case MfFunc::CreatePatternBrush_2x:
    case MfFunc::CreatePenIndirectOld:
    case MfFunc::CreatePenIndirect:
    case MfFunc::CreateBrushIndirectOld:
    case MfFunc::CreateBrushIndirect:
    case MfFunc::CreateFontIndirect:
    case MfFunc::CreateRegion:
      // The record's function is looked at again in MfCreateObject to choose the kind of object;
      // the new object is not selected by this.
      return MfCreateObject(s, ge, rec, r);
    case MfFunc::SelectObject:
      return MfSelectObject(s, ge, r.p(0));
    case MfFunc::DeleteObject:
    case MfFunc::DeleteObjectOld:
      return MfDeleteObject(s, ge, r.p(0));
    case MfFunc::SetBkMode:
      // This and the settings that follow are only stored in the current state; nothing is drawn
      // for them.
      dc.bkMode = r.p(0);
      return 0;
    case MfFunc::SetMapMode:
      dc.mapMode = r.p(0);
      return 0;
    case MfFunc::SetROP2:
      dc.rop = r.p(0);
      return 0;
    case MfFunc::SetPolyFillMode:
      dc.polyFillMode = r.p(0);
      return 0;
    case MfFunc::SetStretchBltMode:
      dc.stretchMode = r.p(0);
      return 0;
    case MfFunc::SetTextCharExtra:
      dc.charExtra = r.p(0);
      return 0;
    case MfFunc::SetTextAlign:
      dc.textAlign = r.p(0);
      return 0;
    case MfFunc::SetBkColor:
      dc.bkColour = wmfColour(r, 0);
      return 0;
    case MfFunc::SetTextColor:
      dc.textColour = wmfColour(r, 0);
      return 0;
    case MfFunc::SetTextJustification:
      dc.textJustification = r.p(0);
      return 0;
    case MfFunc::SetWindowOrg:
      // Kept in the file's own units; mfMapped subtracts it before scaling, so with an origin of
      // 100 an x of 250 is scaled as 150.
      dc.windowOrgX = r.p(1);
      dc.windowOrgY = r.p(0);
      return 0;
    case MfFunc::SetWindowExt:
      dc.windowExtX = r.p(1);
      dc.windowExtY = r.p(0);
      // Must follow the two assignments, since the factors are computed from the new extents.
      placeWindow(s);
      return 0;
    case MfFunc::SetViewportOrg:
      dc.viewportOrgX = r.p(1);
      dc.viewportOrgY = r.p(0);
      return 0;
    case MfFunc::SetViewportExt:
      dc.viewportExtX = r.p(1);
      dc.viewportExtY = r.p(0);
      return 0;
    case MfFunc::OffsetWindowOrg:
      dc.windowOrgX = mfAdd(dc.windowOrgX, r.p(1));
      dc.windowOrgY = mfAdd(dc.windowOrgY, r.p(0));
      return 0;
    case MfFunc::OffsetViewportOrg:
      dc.viewportOrgX = mfAdd(dc.viewportOrgX, r.p(1));
      dc.viewportOrgY = mfAdd(dc.viewportOrgY, r.p(0));
      return 0;
    case MfFunc::ScaleWindowExt:
      // Two ratios, x before y from the top down: p(3) / p(2) for the width and p(1) / p(0) for
      // the height.
      dc.windowExtX = scaled(dc.windowExtX, r.p(3), r.p(2));
      dc.windowExtY = scaled(dc.windowExtY, r.p(1), r.p(0));
      return 0;
    case MfFunc::ScaleViewportExt:
      dc.viewportExtX = scaled(dc.viewportExtX, r.p(3), r.p(2));
      dc.viewportExtY = scaled(dc.viewportExtY, r.p(1), r.p(0));
      return 0;
    case MfFunc::MoveTo: {
      // The current point is kept already mapped, so a later change of the window origin or extent
      // does not move it.
      const GEpoint p = mfMapped(s, r.p(1), r.p(0));
      dc.x = p.x;
      dc.y = p.y;
      return 0;
    }
    case MfFunc::LineTo: {
      const GEpoint p = mfMapped(s, r.p(1), r.p(0));
      CvtLine(ge, rec, dc.x, dc.y, p.x, p.y);
      // current_thing is read after CvtLine has run, so the clip rectangle goes to the thing
      // current by then; the rectangle records below keep the same order.
      wmfAddClipRect(s, ge, rec, rec->current_thing);
      // Moved only after the line is drawn, because the line starts at the old point. The next
      // LineTo goes on from here.
      dc.x = p.x;
      dc.y = p.y;
      return 0;
    }
    case MfFunc::Polyline:
      // An open line must not take up the brush, so the fill is removed from the attributes before
      // the shared polygon code runs with its last argument false.
      mfNoFill(&rec->attrs);
      return wmfPolygon(s, ge, rec, r, false);
    case MfFunc::Polygon:
      return wmfPolygon(s, ge, rec, r, true);
    case MfFunc::PolyPolygon:
      return wmfDoPolyPolygon(s, ge, rec, r);
    case MfFunc::Rectangle: {
      // The corners are stored as bottom, right, top, left from p(0) up, so p(3) and p(2) make the
      // first corner.
      const GEpoint a = mfMapped(s, r.p(3), r.p(2)), b = mfMapped(s, r.p(1), r.p(0));
      CvtRect(ge, rec, a.x, a.y, b.x, b.y);
      wmfAddClipRect(s, ge, rec, rec->current_thing);
      return 0;
    }
    case MfFunc::RoundRect: {
      // The corner ellipse's height and width take p(0) and p(1), which moves the rectangle up by
      // two parameters. They are sizes, so they are scaled without the window origin and made
      // positive.
      const GEpoint a = mfMapped(s, r.p(5), r.p(4)), b = mfMapped(s, r.p(3), r.p(2));
      CvtRoundRect(ge, rec, a.x, a.y, b.x, b.y, std::abs(xgemils(s, r.p(1))),
                   std::abs(ygemils(s, r.p(0))));
      wmfAddClipRect(s, ge, rec, rec->current_thing);
      return 0;
    }
    case MfFunc::Ellipse: {
      // The centre is a position and goes through the window origin; the width and height are only
      // scaled. The sums are in 64 bits and the halves truncate: left 10 and right 31 give a
      // centre of 20 and a width of 21.
      const GEpoint c =
          mfMapped(s, (std::int64_t{r.p(3)} + r.p(1)) / 2, (std::int64_t{r.p(2)} + r.p(0)) / 2);
      CvtEllipse(ge, rec, c, std::abs(xgemils(s, std::abs(r.p(1) - r.p(3)))),
                 std::abs(ygemils(s, std::abs(r.p(0) - r.p(2)))), 0, 3600);
      return 0;
    }
    case MfFunc::Arc:
    case MfFunc::Pie:
    case MfFunc::Chord:
      return wmfArc(s, ge, rec, r);
    case MfFunc::IntersectClipRect:
      // This one returns nothing, so the result of 0 is given here.
      wmfIntersectClipRect(s, r);
      return 0;
    case MfFunc::TextOut:
      return wmfTextOut(s, ge, rec, r);
    case MfFunc::ExtTextOut:
      return wmfExtTextOut(s, ge, rec, r);
    case MfFunc::DrawText:
      return wmfDrawText(s, ge, rec, r);
    case MfFunc::StretchDIBits:
      // The colours are cleared from the attributes before the image is built, here and for
      // StretchBlt_3x.
      mfClearColours(&rec->attrs);
      return MfDIImage(s, ge, rec, r);
    case MfFunc::StretchBlt_3x:
      mfClearColours(&rec->attrs);
      return MfNewDIImage(s, ge, rec, r);
    default:
      // The end record and every record that is accepted and ignored.
      return 0;
  }
}

}  // namespace slideconv
