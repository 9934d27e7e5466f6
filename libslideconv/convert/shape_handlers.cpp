// Shape records: what a 97 drawing shape's DRAWSp and anchor records and a 95 shape's atoms say
// of the shape, kept in the conversion state until the shape's container ends. Anchors are kept
// without the drawing origin offset; point lists with it.
#include "convert/shape_handlers.h"

#include <vector>

#include "convert/context_marks.h"
#include "convert/conv_state.h"
#include "convert/conversion_setup.h"
#include "convert/fill_attrs.h"
#include "convert/object_slots.h"
#include "graphics/cvt_paint.h"
#include "graphics/disposal.h"
#include "graphics/extents.h"
#include "graphics/ge_state.h"
#include "graphics/model_alloc.h"
#include "graphics/thing.h"
#include "records/shape_records.h"

namespace slideconv {
namespace {

// Takes each record of a drawing shape and leaves its type, id, anchor, flip marks or points in
// CvtFileRec and pptConvState, where the code run at the end of the shape's container finds them.
// The two 97 anchor handlers meet in takeAnchor, which may also hand the rectangle to the open
// group. The 95 atoms write the same shape_anchor directly. Points go through doConvertShape into
// the one point_list of the record, and doGPointArray alone goes further and builds a finished
// polyline, using the anchor that doOEPolyAtom stored before it.
constexpr std::uint32_t kSpFlipH = 0x40, kSpFlipV = 0x80, kSpHasAnchor = 0x200,
                        kSpBackground = 0x400;
constexpr int kOEPlaceholder = 3010;
constexpr int kOEPolyContainer = 3016;
constexpr int kShift95X = 5000, kShift95Y = 3750;

// The innermost open group, or null.
pptGroupEntry* innermostGroup(pptConvState* cs) {
  // group_depth counts the open groups, so at depth 2 the innermost is groups[1].
  return cs && cs->group_depth > 0 ? &cs->groups[cs->group_depth - 1] : nullptr;
}

// Overwrites the previous anchor. ChildAnchor is set or cleared each time, so a client anchor does
// not inherit the mark from a child anchor read earlier.
void takeAnchor(CvtFileRec* rec, int left, int top, int right, int bottom, bool child) {
  rec->shape_anchor = {left, top, right, bottom};
  setMark(rec, Mark::ShapePending);
  if (child)
    setMark(rec, Mark::ChildAnchor);
  else
    clearMark(rec, Mark::ChildAnchor);
  setMark(rec, Mark::HasAnchor);
  pptGroupEntry* g = innermostGroup(convState(rec));
  // The first anchor to arrive while a group anchor is expected is also the group's own.
  // GroupAnchorReceived then keeps the anchors of the group's members from replacing it.
  if (g && hasMark(rec, Mark::GroupAnchorExpected) && !hasMark(rec, Mark::GroupAnchorReceived)) {
    setMark(rec, Mark::GroupAnchorReceived);
    g->anchor = rec->shape_anchor;
  }
}

}  // namespace

// Only the type and id depend on a page being converted. The group's child count and the marks are
// updated in any case.
int doDRAWSp(GEstate*, CvtFileRec* rec, int shapeType, const PSR_DRAWSp* sp, int) {
  pptConvState* cs = convState(rec);
  if (!cs) return 0;
  if (convertingPage(rec)) {
    cs->shape_type = shapeType;
    cs->shape_id = sp->shapeId;
  }
  // The first shape of a group container is the group shape itself.
  if (pptGroupEntry* g = innermostGroup(cs)) {
    // Must be tested before the count goes up, since a count of 0 is what identifies the group
    // shape.
    if (g->child_count == 0 && (sp->flags & kSpHasAnchor)) g->has_anchor = 1;
    ++g->child_count;
  }
  if (sp->flags & kSpBackground) setMark(rec, Mark::BackgroundShape);
  // The flips are only marked here. setRotation turns them into an angle and clears them if the
  // shape has a rotation property.
  if (sp->flags & kSpFlipH) setMark(rec, Mark::FlipHorizontal);
  if (sp->flags & kSpFlipV) setMark(rec, Mark::FlipVertical);
  return 0;
}

// In notes only the rectangle is kept: ShapePending stays as it was and no group receives the
// anchor.
int doDRAWClientAnchor(GEstate*, CvtFileRec* rec, int, int left, int top, int right, int bottom) {
  if (convertingPage(rec))
    takeAnchor(rec, left, top, right, bottom, false);
  else if (hasMark(rec, Mark::InNotes))
    rec->shape_anchor = {left, top, right, bottom};
  return 0;
}

int doDRAWChildAnchor(GEstate*, CvtFileRec* rec, int, int left, int top, int right, int bottom) {
  if (convertingPage(rec)) takeAnchor(rec, left, top, right, bottom, true);
  return 0;
}

int get_current_shape(GEstate*, CvtFileRec* rec, int* type) {
  const pptConvState* cs = convState(rec);
  *type = cs ? cs->shape_type : 0;
  return 0;
}

int doOEShapeAtom(GEstate* ge, CvtFileRec* rec, int parentType, const PSR_OEShapeAtom* shape) {
  if (!convertingPage(rec)) return 0;
  if (pptConvState* cs = convState(rec)) cs->shape_type = shape->shapeType;
  const PSR_GRectAtom& b = shape->bounds;
  rec->shape_anchor = {b.left, b.top, b.right, b.bottom};
  // A shape outside a placeholder waits for its container to end. Inside one there is nothing left
  // to build, so the pending mark is cleared and the rectangle goes to the slot's placeholder.
  if (parentType != kOEPlaceholder) {
    setMark(rec, Mark::ShapePending);
    return 0;
  }
  clearMark(rec, Mark::ShapePending);
  if (rec->slot) {
    if (GEplaceholder* ph = placeholderData(rec->slot->placeholder)) {
      // The placeholder's rectangle includes the drawing origin, while shape_anchor above does
      // not: with b.left 500 and origin_x 200, the rectangle starts at 700.
      ph->rect = {b.left + ge->origin_x, b.top + ge->origin_y, b.right + ge->origin_x,
                  b.bottom + ge->origin_y};
      calcExtents(ge, rec->slot->placeholder);
      rec->slot->positioned = 1;
    }
  }
  return 0;
}

int doOESingleAtom(GEstate* ge, CvtFileRec* rec, const PSR_OESingleAtom* attrs) {
  pptConvState* cs = convState(rec);
  if (!cs) return 0;
  // Allocated on the first atom and reused afterwards, so each later atom replaces the attributes
  // of the one before.
  if (!cs->single95) cs->single95 = model::zeroedArray<PSR_OESingleAtom>(ge, 1);
  if (cs->single95) *cs->single95 = *attrs;
  return 0;
}

int doOEPolyAtom(GEstate* ge, CvtFileRec* rec, int left, int top, int right, int bottom,
                 int parentType) {
  if (parentType != kOEPolyContainer) return 0;
  // The offsets are added after ppt_convert_coord, so they are not scaled with the file's
  // coordinates.
  const int dx = ge->origin_x + kShift95X, dy = ge->origin_y + kShift95Y;
  rec->shape_anchor = {ppt_convert_coord(ge, rec, left) + dx, ppt_convert_coord(ge, rec, top) + dy,
                       ppt_convert_coord(ge, rec, right) + dx,
                       ppt_convert_coord(ge, rec, bottom) + dy};
  return 0;
}

int doGPointArray(GEstate* ge, CvtFileRec* rec, const GEpoint* points, int count, int parentType) {
  // The caller's points are const, so the shift is done on a copy. A negative count gives an empty
  // one.
  std::vector<GEpoint> moved(points, points + (count > 0 ? count : 0));
  for (GEpoint& p : moved) {
    p.x += ge->origin_x + kShift95X;
    p.y += ge->origin_y + kShift95Y;
  }
  doConvertShape(ge, rec, moved.data(), static_cast<int>(moved.size()));
  // Without a page to paint on (a damaged file) the polyline would belong to nothing.
  if (parentType != kOEPolyContainer || !groupData(ge->paint_group)) return 0;
  ppt_set_current_attrs95(ge, rec);
  Thing* poly = makeThing(ge, ThingKind::POLYLINE, &rec->attrs);
  GEpath* path = poly ? model::zeroedArray<GEpath>(ge, 1) : nullptr;
  if (!path) {
    disposeThing(ge, poly, 1);
    return 0;
  }
  *path = rec->point_list;
  // The polyline now owns the point array. Without this reset the next doConvertShape would
  // dispose of points still in use.
  rec->point_list = GEpath{};
  poly->paths = path;
  poly->path_count = 1;
  calcExtents(ge, poly);
  // Moves the polyline so that its top left corner lies on the anchor's: with the anchor at x 7000
  // and the bounds at 6400, it moves by 600. The bounds must be computed before this reads them.
  shiftThing(ge, poly, rec->shape_anchor.x1 - poly->bounds.x1,
             rec->shape_anchor.y1 - poly->bounds.y1);
  calcExtents(ge, poly);
  // The anchor has been used up and must not place a later shape.
  rec->shape_anchor = GEbox{};
  cvtAddToPaintList(ge, poly, -1);
  rec->current_thing = poly;
  return 0;
}

int doConvertShape(GEstate* ge, CvtFileRec* rec, const GEpoint* points, int count) {
  // The old list goes first, so an empty input or a failed allocation does not leave the previous
  // shape's points to be taken for this one's.
  disposeTransform(ge, &rec->point_list);
  if (count <= 0) return 0;
  GEpoint* copy = model::resizeArray<GEpoint>(ge, nullptr, count);
  if (!copy) return 0;
  for (int i = 0; i < count; ++i)
    copy[i] = {points[i].x + ge->origin_x, points[i].y + ge->origin_y};
  rec->point_list.points = copy;
  rec->point_list.point_count = count;
  return 0;
}

}  // namespace slideconv
