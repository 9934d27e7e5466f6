// Making placeholders from the template's areas and taking them off a page. See
// template_layouts.h; rebuilding a page's layout is in template_masters.cpp.
#include "graphics/template_layouts.h"

#include <cstring>

#include "graphics/cvt_paint.h"
#include "graphics/disposal.h"
#include "graphics/extents.h"
#include "graphics/ge_state.h"
#include "graphics/model_alloc.h"
#include "graphics/prim_builders.h"

namespace slideconv {

namespace {

// Kind is passed by reference because a kind without an area of its own is rewritten to 3 and gets
// the whole body area. ge->templ must be set; tCreateTemplate checks it first.
GEbox placeholderRect(const GEstate* ge, int& kind) {
  const GEtemplate& t = *ge->templ;
  const GEbox& b = t.body_area;
  // Box corners are inclusive, hence the + 1. A body from x 0 to 999 gives hw 500 and sw 375, so
  // the left column spans 0 to 375 and the right one 624 to 999.
  const int hw = static_cast<int>((b.x2 - b.x1 + 1) / 2.0);
  const int hh = static_cast<int>((b.y2 - b.y1 + 1) / 2.0);
  const int sw = ge_layout_size(nullptr, hw);
  const int sh = ge_layout_size(nullptr, hh);
  switch (kind) {
    case 0:
    case 1:
      return t.title_area;
    case 2:
    case 3:
      return b;
    case 4:
      return {b.x1, b.y1, b.x1 + sw, b.y2};
    case 5:
      return {b.x2 - sw, b.y1, b.x2, b.y2};
    case 6:
      return {b.x1, b.y1, b.x2, b.y1 + sh};
    case 7:
      return {b.x1, b.y2 - sh, b.x2, b.y2};
    case 8:
      return {b.x1, b.y1, b.x1 + sw, b.y1 + sh};
    case 9:
      return {b.x2 - sw, b.y1, b.x2, b.y1 + sh};
    case 10:
      return {b.x1, b.y2 - sh, b.x1 + sw, b.y2};
    case 11:
      return {b.x2 - sw, b.y2 - sh, b.x2, b.y2};
    case 14:
      return t.notes_areas[0];
    case 15:
      return t.notes_areas[1];
    // This kind ignores the template's areas: it is the page rectangle with margins 0 and 1 added
    // at x1 and y1, and margins 2 and 3 taken off at x2 and y2.
    case 36: {
      const GEprint& p = ge->base_print;
      return {p.page_x + p.margins[0], p.page_y + p.margins[1],
              p.page_x + p.page_width - p.margins[2], p.page_y + p.page_height - p.margins[3]};
    }
    default:
      kind = 3;
      return b;
  }
}

}  // namespace

// Any bodyType other than -1 and -2 indexes body_types unchecked, so a slot must hold a valid
// index; kLayouts uses 0 to 3.
int layoutObjectType(const GEpage* page, const LayoutSlot& slot) {
  if (slot.bodyType == -1) return 1;
  if (slot.bodyType == -2) return 0;
  return page->body_types[slot.bodyType];
}

// Halves from 126 to 250 are held at 125, so the result never shrinks as half grows: 100 gives
// 100, 126 and 250 give 125, 251 gives 126.
int ge_layout_size(GEstate*, int half) {
  // The 125 mils taken off leave a gap between neighbouring placeholders.
  if (half > 250) return half - 125;
  if (half < 126) return half;
  return 125;
}

// Returns null, with nothing added to the page, when there is no template, objType is 12 or
// outside 0 to 14, or the Thing can't be made. The Thing returned sits in the current paint group,
// so callers set ge->paint_group first.
Thing* tCreateTemplate(GEstate* ge, int kind, int objType) {
  if (!ge->templ || objType < 0 || objType > 14 || objType == 12) return nullptr;
  // A placeholder nobody holds would be lost: it is made only where it can be added.
  if (!groupData(ge->paint_group)) return nullptr;
  Thing* t = makePrim(ge, ThingKind::TEMPLATE);
  if (!t) return nullptr;
  t->layer = 0;
  GEplaceholder* ph = placeholderData(t);
  if (!ph) {
    disposeThing(ge, t, 1);
    return nullptr;
  }
  // The rectangle comes before the kind is stored, since placeholderRect may change kind: a
  // request for kind 12 is stored as kind 3.
  ph->rect = placeholderRect(ge, kind);
  ph->kind = kind;
  ph->obj_type = objType;
  calcExtents(ge, t);
  primFix(ge, t, ThingKind::TEMPLATE);
  cvtAddToPaintList(ge, t, -1);
  return t;
}

void grRemoveTemplates(GEstate* ge, Thing*** removed, int* count, int clear) {
  *removed = nullptr;
  *count = 0;
  Thing* group = ge->paint_group;
  GEgroup* g = groupData(group);
  if (!g || !g->members) return;
  Thing** out = nullptr;
  int n = 0, kept = 0;
  // Compacts the members in place: kept never passes i, so no unread member is overwritten.
  // Members A, P, B, Q with placeholders P and Q leave A, B in the group and P, Q in out, both in
  // their old order.
  for (int i = 0; i < g->count; ++i) {
    Thing* m = g->members[i];
    GEplaceholder* ph = placeholderData(m);
    if (!ph) {
      g->members[kept++] = m;
      continue;
    }
    Thing** grown = model::resizeArray(ge, out, n + 1);
    if (!grown) {  // keep it on the page rather than lose it
      g->members[kept++] = m;
      continue;
    }
    out = grown;
    out[n++] = m;
    ph->flags |= 1;
    if (clear) m->flags &= ~(kThingRecolor | kThingTemplated);
  }
  // The count is lowered before the array is shrunk, so if shrinking fails the longer array stays
  // in use with the right count.
  if (n > 0) {
    g->count = kept;
    if (kept == 0)
      model::release(ge, g->members);
    else if (Thing** shrunk = model::resizeArray(ge, g->members, kept))
      g->members = shrunk;
    calcExtents(ge, group);
    ge->change_flags |= kChangePlaceholdersRemoved;
  }
  *removed = out;
  *count = n;
}

// Picks the heir for old: a matching title first, then a body of the same kind, then with fallBack
// a body of another kind. The inner calls pass fallBack 0 to ask whether a later body matches
// exactly. For an old kind 5 and bodies of kinds 4 and 5, body1 steps back for body2; once body2
// is taken, body1 is chosen.
Thing* best_choice(GEstate* ge, Thing* old, Thing* title, Thing* body1, Thing* body2, Thing* body3,
                   Thing* body4, int fallBack) {
  const GEplaceholder* o = placeholderData(old);
  if (!o) return nullptr;
  // An heir that already received content carries kThingTaken and is passed over, so two old
  // placeholders don't end up in one heir.
  auto usable = [&](Thing* c) {
    const GEplaceholder* ph = placeholderData(c);
    return ph && !(c->flags & kThingTaken) && ph->obj_type == o->obj_type;
  };
  auto kindOf = [](Thing* c) { return placeholderData(c)->kind; };
  if (usable(title) && (o->kind == 0 || o->kind == 1)) return title;
  if (usable(body1)) {
    // A body1 of type 1 and kind 2 accepts only an old placeholder of kind 2, even with fallBack
    // set.
    if (placeholderData(body1)->obj_type == 1 && kindOf(body1) == 2) {
      if (o->kind == 2) return body1;
    } else if (kindOf(body1) == o->kind ||
               (fallBack && !best_choice(ge, old, nullptr, nullptr, body2, body3, body4, 0))) {
      return body1;
    }
  }
  if (usable(body2) &&
      (kindOf(body2) == o->kind ||
       (fallBack && !best_choice(ge, old, nullptr, nullptr, nullptr, body3, body4, 0))))
    return body2;
  if (usable(body3) &&
      (kindOf(body3) == o->kind ||
       (fallBack && !best_choice(ge, old, nullptr, nullptr, nullptr, nullptr, body4, 0))))
    return body3;
  // The last body has no later one to defer to and is taken on an equal kind only.
  if (usable(body4) && kindOf(body4) == o->kind) return body4;
  return nullptr;
}

}  // namespace slideconv
