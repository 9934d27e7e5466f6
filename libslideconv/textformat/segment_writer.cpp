// The object segment writer: the header line that names and places an object, its object-level
// keywords, attributes and layer, the bodies of groups, polylines and lines, and the clip path
// (the shape kinds' bodies are shape_writer.cpp's). See text_writer.h.
#include <algorithm>
#include <cstdint>

#include "graphics/codecs/char_output.h"
#include "graphics/cvt_file_rec.h"
#include "graphics/format_words.h"
#include "graphics/ge_state.h"
#include "graphics/shape_paths.h"
#include "textformat/keywords.h"
#include "textformat/section_hooks.h"
#include "textformat/text_writer.h"
#include "textformat/writer_output.h"

namespace slideconv {

using namespace grtext;

namespace {

bool oldForm(const CvtFileRec* rec) { return (rec->flags & kCvtOldRevision) != 0; }

// One switch of a Thing and its keyword. Only set bits are written, as "ON", so a missing keyword
// stands for a cleared bit.
struct FlagKeyword {
  std::uint32_t bit;
  Kw kw;
};

// The writer's order.
constexpr FlagKeyword kFlagKeywords[] = {
    {kThingHidden, Kw::HIDDEN},        {kThingLocked, Kw::LOCKED},
    {kThingFixed, Kw::FIXED},          {kThingRecolor, Kw::RECOLOR},
    {kThingTemplated, Kw::TEMPLATED},  {kThingTopAttr, Kw::TOP_ATTR},
    {kThingIsaTitle, Kw::ISA_TITLE},   {kThingIsaSubtitle, Kw::ISA_SUBTITLE},
    {kThingIsaFooter, Kw::ISA_FOOTER}, {kThingIsaBody, Kw::ISA_BODY},
    {kThingIsaLegend, Kw::ISA_LEGEND}, {kThingIsaAxis, Kw::ISA_AXIS},
    {kThingIsaAxlab, Kw::ISA_AXLAB},   {kThingIsaDatgrp, Kw::ISA_DATGRP},
    {kThingIsaDatlab, Kw::ISA_DATLAB}, {kThingIsaGrid, Kw::ISA_GRID},
};

// Picks the name that opens the segment. Except for the special cases it comes from pnm2 by kind
// number, so the kind must be in range, which mlOutPart checks before it calls the header writer.
const char* segmentName(const CvtFileRec* rec, const Thing* t) {
  const int kind = static_cast<int>(t->kind);
  const GEellipse* e = ellipseData(t);
  if (!oldForm(rec))
    return e && t->kind == ThingKind::ELLIPSE && e->sides > 0 ? ".RPOL" : pnm2[kind];
  const GEpath* first = t->paths && t->path_count > 0 ? t->paths : nullptr;
  // isRectForm is only asked when the first path has at least five points, the size of a closed
  // rectangle outline.
  const bool rect = first && first->point_count >= 5 && isRectForm(nullptr, first->points);
  // The old form writes an ellipse as a polygon if it has sides or if its first path is not a
  // rectangle; only a plain one with a rectangular path keeps its own name.
  if (e && (e->sides > 0 || !rect)) return ".POL";
  if (t->kind == ThingKind::TEXTBOX) return ".STR";
  return pnm2[kind];
}

}  // namespace

// Leaves the depth one higher, so that the keywords and body after the header are indented beneath
// it. The caller must lower it again, as mlOutPart does at its end.
void mlOutObjHdr(GEstate* ge, CvtFileRec* rec, Thing* t, int noIndent) {
  if (!noIndent) mlOutIndent(ge, rec);
  cprintf(ge, rec, "%s", segmentName(rec, t));
  // The corners of the bounds may be stored in either order: x1 = 300 and x2 = 100 give left 100
  // and right 300.
  const std::int32_t left = std::min(t->bounds.x1, t->bounds.x2);
  const std::int32_t right = std::max(t->bounds.x1, t->bounds.x2);
  const std::int32_t top = std::min(t->bounds.y1, t->bounds.y2);
  const std::int32_t bottom = std::max(t->bounds.y1, t->bounds.y2);
  if (!oldForm(rec)) {
    // Groups are written without a position. Their group_info counts from 1, with 0 for none,
    // while the file counts from 0: 3 is written as <1 2>.
    if (t->kind != ThingKind::GROUP)
      cprintf(ge, rec, " %s (%lld,%lld)", kwText(Kw::AT), rel(left, ge->origin_x),
              rel(top, ge->origin_y));
    else if (t->group_info > 0)
      cprintf(ge, rec, " %s <1 %d>", kwText(Kw::GRP_INFO), t->group_info - 1);
    cputc(ge, rec, '\n');
    // The current point is set to the object's corner in the same origin-relative units as the
    // header, for groups too; mlOutPart resets it to zero after the object.
    rec->cur_x = static_cast<std::int32_t>(rel(left, ge->origin_x));
    rec->cur_y = static_cast<std::int32_t>(rel(top, ge->origin_y));
  } else {
    // The gap is one blank more than the depth, with the depth held to 0 to 9: depth 0 gives 1
    // blank, depth 12 gives 10.
    outBlanks(ge, rec, std::min(std::max(outDepth(rec), 0), 9) + 1);
    long long x1 = rel(left, ge->origin_x), y1 = rel(top, ge->origin_y);
    long long x2 = rel(right, ge->origin_x), y2 = rel(bottom, ge->origin_y);
    // A line's direction is lost in sorted bounds: one from (0,10) to (10,0) would come out as
    // (0,0) to (10,10), the other diagonal. Its real end points are written instead, and they must
    // be here because mlOutLine writes no path in the old form.
    if (t->kind == ThingKind::LINE && t->paths && t->path_count > 0 &&
        t->paths[0].point_count >= 2) {
      const GEpoint* p = t->paths[0].points;
      x1 = rel(p[0].x, ge->origin_x), y1 = rel(p[0].y, ge->origin_y);
      x2 = rel(p[1].x, ge->origin_x), y2 = rel(p[1].y, ge->origin_y);
    }
    cprintf(ge, rec, "ORIGIN (%lld,%lld) CORNER (%lld,%lld)\n", x1, y1, x2, y2);
  }
  outColumn(rec) = 0;
  ++outDepth(rec);
  // callbackRef counts from 1 with 0 for none, so reference 1 is written as 0.
  if (t->attrs.callbackRef > 0)
    outLine(ge, rec, "%s %d\n", kwText(Kw::CBACK), t->attrs.callbackRef - 1);
  for (const FlagKeyword& f : kFlagKeywords)
    if (t->flags & f.bit) outLine(ge, rec, "%s ON\n", kwText(f.kw));
  if (t->class_id != 0) outLine(ge, rec, "%s %d\n", kwText(Kw::CLASS), t->class_id);
}

// Header of a text box inside a shape. Like mlOutObjHdr it sets the current point and raises the
// depth, which the caller has to lower again, but it writes no flags, callback or class.
void mlOutCObjHdr(GEstate* ge, CvtFileRec* rec, Thing* child, int noIndent) {
  if (!noIndent) mlOutIndent(ge, rec);
  const std::int32_t left = std::min(child->bounds.x1, child->bounds.x2);
  const std::int32_t top = std::min(child->bounds.y1, child->bounds.y2);
  cprintf(ge, rec, "CTXT %s (%lld,%lld)\n", kwText(Kw::CAT), rel(left, ge->origin_x),
          rel(top, ge->origin_y));
  rec->cur_x = static_cast<std::int32_t>(rel(left, ge->origin_x));
  rec->cur_y = static_cast<std::int32_t>(rel(top, ge->origin_y));
  outColumn(rec) = 0;
  ++outDepth(rec);
}

// Writes one object with everything under it; groups come back here for each member. A null Thing
// becomes .VOID, which keeps its place in the sequence, while the old form leaves it out.
void mlOutPart(GEstate* ge, CvtFileRec* rec, Thing* t, int noIndent) {
  if (!t) {
    if (oldForm(rec)) return;
    if (!noIndent) mlOutIndent(ge, rec);
    cprintf(ge, rec, ".VOID\n");
    outColumn(rec) = 0;
    return;
  }
  const int kind = static_cast<int>(t->kind);
  // This must come before the header: it keeps the name lookup within range and returns while the
  // depth is still unchanged.
  if (kind < 1 || kind > 12) return;
  mlOutObjHdr(ge, rec, t, noIndent);
  // Placeholders are written without attributes. The colour map number is passed on only for
  // images of depth 8; other objects pass 0.
  if (t->kind != ThingKind::TEMPLATE) {
    const GEimage* im = imageData(t);
    mlOutAttrs(ge, &t->attrs, im && im->depth == 8 ? im->cmap : 0, rec);
  }
  mlOutLayer(ge, rec, t->layer);
  switch (t->kind) {
    case ThingKind::TEXTBOX:
      mlOutTextBox(ge, rec, t);
      break;
    case ThingKind::IMAGE:
      mlOutImage(ge, t, rec);
      break;
    case ThingKind::POLYLINE:
      mlOutPoly(ge, rec, t);
      break;
    case ThingKind::STROKE:
      mlOutStroke(ge, rec, t);
      break;
    case ThingKind::GROUP:
      mlOutGroup(ge, rec, t);
      break;
    case ThingKind::LINE:
      mlOutLine(ge, rec, t);
      break;
    case ThingKind::RECTANGLE:
      mlOutRect(ge, rec, t);
      break;
    case ThingKind::ELLIPSE:
      mlOutEll(ge, rec, t);
      break;
    case ThingKind::REGULAR_POLY:
      mlOutRPoly(ge, rec, t);
      break;
    case ThingKind::INSET:
      mlOutInset(ge, rec, t);
      break;
    case ThingKind::TEMPLATE:
      mlOutTemp(ge, rec, t);
      break;
    default:
      break;
  }
  if (!oldForm(rec)) mlOutClipPath(ge, rec, t, t->clip);
  // Balances the increment in mlOutObjHdr. A return added between the two would shift the
  // indentation of all that follows.
  --outDepth(rec);
  rec->cur_x = rec->cur_y = 0;
}

// The old form gets its paths through outFlattenedPaths, the current one through mlOutPath.
// Strokes share this routine.
void mlOutPoly(GEstate* ge, CvtFileRec* rec, Thing* t) {
  if (oldForm(rec))
    outFlattenedPaths(ge, rec, t->paths, t->path_count);
  else
    mlOutPath(ge, rec, t->paths, t->path_count);
}

void mlOutStroke(GEstate* ge, CvtFileRec* rec, Thing* t) { mlOutPoly(ge, rec, t); }

void mlOutGroup(GEstate* ge, CvtFileRec* rec, Thing* t) {
  const GEgroup* g = groupData(t);
  for (int i = 0; g && g->members && i < g->count; ++i) {
    // The comment has to come before its member, because the reader collects comments and
    // mlCopyTags ties them to the segment that starts next.
    mlOutObjComment(ge, rec, g->members[i]);
    mlOutPart(ge, rec, g->members[i], 0);
  }
  // The END line belongs at the level of the group's header, one above its members: with the
  // header at depth 2, members stand at 3 and END at 2. The depth is then raised again because
  // mlOutPart lowers it itself.
  --outDepth(rec);
  outLine(ge, rec, "%s .GRP\n", kwText(Kw::END));
  ++outDepth(rec);
}

// In the old form the header's ORIGIN and CORNER already carry both end points, so there is no
// body to write.
void mlOutLine(GEstate* ge, CvtFileRec* rec, Thing* t) {
  if (!oldForm(rec)) mlOutPath(ge, rec, t->paths, t->path_count);
}

}  // namespace slideconv
