// Shape groups of both formats and 95 shape containers. A group is built while its children are
// read: the group object is the current group, so every object made meanwhile lands in it. At a
// 97 group's end the group is dissolved (its members go to the enclosing group one by one) when
// it has a single member, a coordinate rectangle of no size or larger than the page, or no
// anchor of its own; otherwise it is kept and, when its coordinates start elsewhere than its
// anchor, moved to the anchor and scaled into it. 95 groups are kept as they are.
#include <utility>

#include "convert/animation.h"
#include "convert/container_handlers.h"
#include "convert/context_marks.h"
#include "convert/conv_state.h"
#include "convert/fill_attrs.h"
#include "convert/object_fitting.h"
#include "convert/paint_objects.h"
#include "convert/shape_containers.h"
#include "graphics/cvt_paint.h"
#include "graphics/disposal.h"
#include "graphics/extents.h"
#include "graphics/ge_state.h"
#include "graphics/model_alloc.h"

namespace slideconv {
namespace {

constexpr int kBackgroundInstance = 28;
constexpr int kGradientStyle = 6;

void startGroup(GEstate* ge, CvtFileRec* rec) {
  pptConvState* cs = convState(rec);
  if (!cs) return;
  Thing* group = makeThing(ge, ThingKind::GROUP, &ge->def_attrs);
  pptGroupEntry* grown = group ? model::resizeArray(ge, cs->groups, cs->group_depth + 1) : nullptr;
  if (!grown) {
    disposeThing(ge, group, 1);
    return;
  }
  cs->groups = grown;
  grown[cs->group_depth++] = pptGroupEntry{ge->paint_group, {}, {}, 0, 0, group};
  ge->paint_group = group;
}

// Closes the innermost group: its object, and the enclosing group current again.
bool endGroup(CvtFileRec* rec, GEstate* ge, pptGroupEntry* entry, Thing** group) {
  pptConvState* cs = convState(rec);
  if (!cs || cs->group_depth == 0) return false;
  *entry = cs->groups[--cs->group_depth];
  // The group's own object, even when a damaged file made another group current meanwhile
  // (that one belongs to its page and must not be disposed here).
  *group = entry->group;
  ge->paint_group = entry->saved_group;
  return true;
}

// Adds to the current group; with none (a damaged file left no page current) nothing would own
// the object, so it goes.
void addOrDispose(GEstate* ge, Thing* t) {
  if (groupData(ge->paint_group))
    cvtAddToPaintList(ge, t, -1);
  else
    disposeThing(ge, t, 1);
}

// The members go to the current group in order; the empty group object goes.
void dissolve(GEstate* ge, Thing* group) {
  GEgroup* g = groupData(group);
  for (int i = 0; g && i < g->count; ++i)
    if (Thing* m = std::exchange(g->members[i], nullptr)) addOrDispose(ge, m);
  disposeThing(ge, group, 1);
}

int memberCount(const Thing* group) {
  const GEgroup* g = groupData(group);
  return g ? g->count : 0;
}

}  // namespace

int pptStartSpgrContainer(GEstate* ge, CvtFileRec* rec) {
  startGroup(ge, rec);
  return 0;
}

int doDRAWSpgr(GEstate*, CvtFileRec* rec, int, int left, int top, int right, int bottom) {
  pptConvState* cs = convState(rec);
  if (!cs || cs->group_depth == 0) return 0;
  cs->groups[cs->group_depth - 1].coords = {left, top, right, bottom};
  setMark(rec, Mark::GroupAnchorExpected);
  clearMark(rec, Mark::GroupAnchorReceived);
  return 0;
}

int pptEndSpgrContainer(GEstate* ge, CvtFileRec* rec) {
  pptGroupEntry e{};
  Thing* group = nullptr;
  if (!endGroup(rec, ge, &e, &group)) return 0;
  const int n = memberCount(group);
  if (n == 0) {
    disposeThing(ge, group, 1);
    return 0;
  }
  const int w = e.coords.x2 - e.coords.x1, h = e.coords.y2 - e.coords.y1;
  const GEprint& p = ge->base_print;
  if (n == 1 || w < 1 || w > p.page_width || h < 1 || h > p.page_height) {
    dissolve(ge, group);
    calcExtents(ge, ge->paint_group);
    return 0;
  }
  if (e.has_anchor != 1) {
    dissolve(ge, group);
    return 0;
  }
  if (!groupData(ge->paint_group)) {
    disposeThing(ge, group, 1);
    return 0;
  }
  cvtAddToPaintList(ge, group, -1);
  calcExtents(ge, group);
  GEbox a = e.anchor;
  if (a.x2 == a.x1 || a.y2 == a.y1) return 0;
  const int dx = e.coords.x1 == a.x1 ? 0 : a.x1 - (group->bounds.x1 - ge->origin_x);
  const int dy = e.coords.y1 == a.y1 ? 0 : a.y1 - (group->bounds.y1 - ge->origin_y);
  if (dx == 0 && dy == 0) return 0;
  shiftThing(ge, group, dx, dy);
  a = {a.x1 + ge->origin_x, a.y1 + ge->origin_y, a.x2 + ge->origin_x, a.y2 + ge->origin_y};
  oleScaleObject(ge, rec, group, a);
  return 0;
}

int pptStartOEGroup(GEstate* ge, CvtFileRec* rec) {
  startGroup(ge, rec);
  return 0;
}

int pptEndOEGroup(GEstate* ge, CvtFileRec* rec) {
  pptGroupEntry e{};
  Thing* group = nullptr;
  if (!endGroup(rec, ge, &e, &group)) return 0;
  if (memberCount(group) == 0) {
    disposeThing(ge, group, 1);
    return 0;
  }
  addOrDispose(ge, group);
  if (groupData(ge->paint_group)) calcExtents(ge, group);
  return 0;
}

int pptStartOEShape(GEstate*, CvtFileRec* rec, int instance) {
  rec->current_thing = nullptr;
  if (instance == kBackgroundInstance) setMark(rec, Mark::BackgroundShape);
  return 0;
}

int pptEndOEShape(GEstate* ge, CvtFileRec* rec) {
  pptConvState* cs = convState(rec);
  if (takeMark(rec, Mark::BackgroundShape)) {
    clearMark(rec, Mark::ShapePending);
    ppt_set_current_attrs95(ge, rec);
    const GEattrs& a = rec->attrs;
    if (hasMark(rec, Mark::MainMaster)) {
      if (GEtemplate* t = ge->templ) {
        GEattrs& cur = rec->attrs;
        if (cur.fillType == kGradientStyle) std::swap(cur.fillFore, cur.fillBack);
        std::int32_t* bg = t->master.scheme.background;
        bg[0] = a.fillValue;
        bg[1] = a.fillType;
        bg[3] = a.fillBack;
      }
    } else if (hasMark(rec, Mark::InSlide)) {
      if (GEpage* page = currentPageRecord(ge)) {
        std::int32_t* bg = page->scheme.background;
        bg[0] = a.fillValue;
        bg[1] = a.fillType;
        bg[2] = a.fillFore;
        bg[3] = a.fillBack;
      }
    }
  }
  if (hasMark(rec, Mark::ShapePending)) {
    pptAddPaintObject95(ge, rec, cs ? cs->shape_type : 0, rec->shape_anchor);
    clearMark(rec, Mark::ShapePending);
    if (cs && cs->animation && rec->current_thing)
      pptAttachAnimationAtShapeEnd(ge, rec, rec->current_thing);
  }
  if (cs) model::release(ge, cs->animation);
  return 0;
}

}  // namespace slideconv
