// Bounds of Things by kind and the clipped computation of both cached rectangles. A Thing's own
// clip record cuts its path bounds; the clip rectangle handed to clippedExtents decides what shows
// and cuts both rectangles of what does. A GROUP's rectangles are the union of the members that
// show; with none showing it keeps its old ones.
#include "graphics/extents.h"

#include <algorithm>
#include <climits>

#include "graphics/ge_state.h"
#include "graphics/model_alloc.h"
#include "graphics/text/text_box_layout.h"

namespace slideconv {

namespace {

// Box of points 0 to n - 1; out untouched when there is none.
void pointsBox(const GEpoint* pts, int n, GEbox* out) {
  if (!pts || n < 1) return;
  GEbox b{pts[0].x, pts[0].y, pts[0].x, pts[0].y};
  for (int i = 1; i < n; ++i) growBox(b, pts[i]);
  *out = b;
}

void cutToBox(GEbox& b, const GEbox& clip) {
  b.x1 = std::max(b.x1, clip.x1);
  b.y1 = std::max(b.y1, clip.y1);
  b.x2 = std::min(b.x2, clip.x2);
  b.y2 = std::min(b.y2, clip.y2);
}

// The rectangle of a clip record: points 0 and 2 of its first path.
bool clipRect(const GEclip* clip, GEbox* out) {
  if (!clip || !clip->paths || clip->count < 1 || clip->paths[0].point_count < 3 ||
      !clip->paths[0].points)
    return false;
  const GEpoint* c = clip->paths[0].points;
  *out = {c[0].x, c[0].y, c[2].x, c[2].y};
  return true;
}

// An empty first string gets one measurable space, so the box has a line to measure.
void giveEmptyFirstStringASpace(GEstate* ge, GEtextbox* tb) {
  if (!tb->strings || tb->string_count < 1) return;
  GEtext* s = textData(tb->strings[0]);
  if (!s || s->length != 0 || !s->chars) return;
  TXStr* space = model::zeroedArray<TXStr>(ge, 2);
  if (!space) return;
  space[0] = u' ';
  gfree(ge, s->chars);
  s->chars = space;
  s->length = 1;  // the terminator is no character
}

}  // namespace

void growBox(GEbox& b, const GEpoint& p) {
  b.x1 = std::min(b.x1, p.x);
  b.y1 = std::min(b.y1, p.y);
  b.x2 = std::max(b.x2, p.x);
  b.y2 = std::max(b.y2, p.y);
}

GEbox* unionVector(GEstate*, const GEbox* a, const GEbox* b, GEbox* out) {
  const GEbox r{std::min(a->x1, b->x1), std::min(a->y1, b->y1), std::max(a->x2, b->x2),
                std::max(a->y2, b->y2)};
  *out = r;
  return out;
}

// Coordinates come from files: growing a box saturates at the ends of int instead of wrapping.
int addClamped(int a, long long b) {
  return static_cast<int>(std::clamp<long long>(a + b, INT_MIN, INT_MAX));
}

void vectModify(GEstate*, GEbox* r, int dx, int dy) {
  r->x1 = addClamped(r->x1, -static_cast<long long>(dx));
  r->y1 = addClamped(r->y1, -static_cast<long long>(dy));
  r->x2 = addClamped(r->x2, dx);
  r->y2 = addClamped(r->y2, dy);
}

int inside_clip(const GEbox* clip, const GEbox* r) {
  if (!clip) return 1;
  const int x1 = std::min(r->x1, r->x2), x2 = std::max(r->x1, r->x2);
  const int y1 = std::min(r->y1, r->y2), y2 = std::max(r->y1, r->y2);
  return y1 >= clip->y2 || y2 < clip->y1 || x1 >= clip->x2 || x2 < clip->x1 ? 0 : 1;
}

void pathExtent(GEstate*, Thing* t, GEbox* out) {
  if (!t->paths || t->path_count < 1 || t->paths[0].point_count < 1 || !t->paths[0].points) return;
  GEbox b{t->paths[0].points[0].x, t->paths[0].points[0].y, t->paths[0].points[0].x,
          t->paths[0].points[0].y};
  for (int i = 0; i < t->path_count; ++i)
    for (int j = 0; t->paths[i].points && j < t->paths[i].point_count; ++j)
      growBox(b, t->paths[i].points[j]);
  GEbox clip;
  if (clipRect(t->clip, &clip)) cutToBox(b, clip);
  *out = b;
}

void textboxExtent(GEstate* ge, Thing* t, GEbox* out) {
  GEtextbox* tb = textboxData(t);
  if (!tb) return;
  giveEmptyFirstStringASpace(ge, tb);
  if (t->paths) {
    pathExtent(ge, t, out);
  } else {
    if (tb->outline.point_count < 7 && layoutTextBoxOnce(ge, t)) t->flags |= kThingMeasured;
    pointsBox(tb->outline.points, std::min(tb->outline.point_count, 7), out);
  }
  t->bounds = *out;
}

void imageExtent(GEstate*, Thing* t, GEbox* out) {
  if (const GEimage* im = imageData(t))
    pointsBox(im->outline.points, std::min(im->outline.point_count, 4), out);
}

void polyExtent(GEstate* ge, Thing* t, GEbox* out) { pathExtent(ge, t, out); }
void strokeExtent(GEstate* ge, Thing* t, GEbox* out) { pathExtent(ge, t, out); }
void lineExtent(GEstate* ge, Thing* t, GEbox* out) { pathExtent(ge, t, out); }
void rectExtent(GEstate* ge, Thing* t, GEbox* out) { pathExtent(ge, t, out); }
void ellExtent(GEstate* ge, Thing* t, GEbox* out) { pathExtent(ge, t, out); }
void regionExtent(GEstate*, Thing*, GEbox*) {}

// The union of one rectangle of every non-null member; out untouched when there is none.
static void membersUnion(GEstate* ge, const Thing* group, GEbox Thing::*rect, GEbox* out) {
  const GEgroup* g = groupData(group);
  if (!g) return;
  bool first = true;
  for (int i = 0; i < g->count; ++i) {
    const Thing* m = g->members[i];
    if (!m) continue;
    if (first)
      *out = m->*rect;
    else
      unionVector(ge, out, &(m->*rect), out);
    first = false;
  }
}

void groupExtent(GEstate* ge, Thing* t, GEbox* out) { membersUnion(ge, t, &Thing::bounds, out); }

void expandGroup(GEstate* ge, Thing* t, const GEbox*, GEbox* out) {
  membersUnion(ge, t, &Thing::ebounds, out);
}

void insetExtent(GEstate*, Thing* t, GEbox* out) {
  if (const GEinset* in = insetData(t)) *out = in->area;
}

void templateExtent(GEstate*, Thing* t, GEbox* out) {
  if (const GEplaceholder* ph = placeholderData(t)) *out = ph->rect;
}

void tExtent(GEstate* ge, Thing* t, GEbox* out) {
  switch (t->kind) {
    case ThingKind::TEXTBOX:
      return textboxExtent(ge, t, out);
    case ThingKind::IMAGE:
      return imageExtent(ge, t, out);
    case ThingKind::POLYLINE:
    case ThingKind::STROKE:
    case ThingKind::LINE:
    case ThingKind::RECTANGLE:
    case ThingKind::ELLIPSE:
    case ThingKind::REGULAR_POLY:
      return pathExtent(ge, t, out);
    case ThingKind::GROUP:
      return groupExtent(ge, t, out);
    case ThingKind::INSET:
      return insetExtent(ge, t, out);
    case ThingKind::TEMPLATE:
      return templateExtent(ge, t, out);
    default:
      return;
  }
}

int clippedUnion(GEstate* ge, Thing* t, const GEbox* clip, GEbox* bounds, GEbox* expanded,
                 int replace) {
  // A kind without extents keeps what it had.
  GEbox b = t->bounds;
  tExtent(ge, t, &b);
  int inside = inside_clip(clip, &b);
  GEbox e = b;
  if (expanded) {
    expand_t(ge, t, &b, &e);
    if (!inside) inside = inside_clip(clip, &e);
  }
  if (!inside) return 0;
  if (bounds) {
    if (clip) cutToBox(b, *clip);
    if (replace)
      *bounds = b;
    else
      unionVector(ge, bounds, &b, bounds);
  }
  if (expanded) {
    if (clip) cutToBox(e, *clip);
    if (replace)
      *expanded = e;
    else
      unionVector(ge, expanded, &e, expanded);
  }
  return 1;
}

int unionExtents(GEstate* ge, Thing* t, GEbox* bounds, GEbox* expanded, int replace) {
  return clippedUnion(ge, t, nullptr, bounds, expanded, replace);
}

int clippedExtents(GEstate* ge, Thing* t, const GEbox* clip) {
  if (!t) return 0;
  const GEgroup* g = groupData(t);
  if (!g) return clippedUnion(ge, t, clip, &t->bounds, &t->ebounds, 1);
  GEbox bounds = t->bounds, expanded = t->ebounds;
  int shown = 0;
  for (int i = 0; i < g->count; ++i) {
    Thing* m = g->members[i];
    if (!m || !clippedExtents(ge, m, clip)) continue;
    if (m->kind == ThingKind::GROUP) {
      // A group's union takes all its members, also those that do not show.
      if (clippedUnion(ge, m, clip, &bounds, &expanded, shown ? 0 : 1)) shown = 1;
      continue;
    }
    // Another member's rectangles are those clippedUnion would compute again.
    if (shown) {
      unionVector(ge, &bounds, &m->bounds, &bounds);
      unionVector(ge, &expanded, &m->ebounds, &expanded);
    } else {
      bounds = m->bounds;
      expanded = m->ebounds;
    }
    shown = 1;
  }
  if (shown) {
    t->bounds = bounds;
    t->ebounds = expanded;
  }
  return shown;
}

int calcExtents(GEstate* ge, Thing* t) { return clippedExtents(ge, t, nullptr); }

}  // namespace slideconv
