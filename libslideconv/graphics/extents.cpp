// Bounds of Things by kind. The expanded bounds are the bounds themselves here: growing them by
// line width, markers, arrow heads, control points and shadow, clipping, and measuring text boxes
// from their laid-out text are still to come.
#include "graphics/extents.h"

#include <algorithm>

#include "graphics/ge_state.h"

namespace slideconv {

namespace {

void grow(GEbox& b, const GEpoint& p) {
  b.x1 = std::min(b.x1, p.x);
  b.y1 = std::min(b.y1, p.y);
  b.x2 = std::max(b.x2, p.x);
  b.y2 = std::max(b.y2, p.y);
}

// Box of points 0 to n - 1 of a point array; false when there is none.
bool pointsBox(const GEpoint* pts, int n, GEbox* out) {
  if (!pts || n < 1) return false;
  GEbox b{pts[0].x, pts[0].y, pts[0].x, pts[0].y};
  for (int i = 1; i < n; ++i) grow(b, pts[i]);
  *out = b;
  return true;
}

void pathExtent(const Thing* t, GEbox* out) {
  if (!t->paths || t->path_count < 1 || t->paths[0].point_count < 1) return;
  GEbox b{t->paths[0].points[0].x, t->paths[0].points[0].y, t->paths[0].points[0].x,
          t->paths[0].points[0].y};
  for (int i = 0; i < t->path_count; ++i)
    for (int j = 0; t->paths[i].points && j < t->paths[i].point_count; ++j)
      grow(b, t->paths[i].points[j]);
  if (t->clip && t->clip->paths && t->clip->count > 0 && t->clip->paths[0].point_count > 2) {
    const GEpoint* c = t->clip->paths[0].points;
    b.x1 = std::max(b.x1, c[0].x);
    b.y1 = std::max(b.y1, c[0].y);
    b.x2 = std::min(b.x2, c[2].x);
    b.y2 = std::min(b.y2, c[2].y);
  }
  *out = b;
}

}  // namespace

GEbox* unionVector(GEstate*, const GEbox* a, const GEbox* b, GEbox* out) {
  const GEbox r{std::min(a->x1, b->x1), std::min(a->y1, b->y1), std::max(a->x2, b->x2),
                std::max(a->y2, b->y2)};
  *out = r;
  return out;
}

void tExtent(GEstate* ge, Thing* t, GEbox* out) {
  switch (t->kind) {
    case ThingKind::TEXTBOX:
      if (t->paths) {
        pathExtent(t, out);
      } else if (const GEtextbox* tb = textboxData(t)) {
        pointsBox(tb->outline.points, std::min(tb->outline.point_count, 7), out);
      }
      break;
    case ThingKind::IMAGE:
      if (const GEimage* im = imageData(t))
        pointsBox(im->outline.points, std::min(im->outline.point_count, 4), out);
      break;
    case ThingKind::POLYLINE:
    case ThingKind::STROKE:
    case ThingKind::LINE:
    case ThingKind::RECTANGLE:
    case ThingKind::ELLIPSE:
    case ThingKind::REGULAR_POLY:
      pathExtent(t, out);
      break;
    case ThingKind::GROUP:
      if (const GEgroup* g = groupData(t)) {
        bool first = true;
        for (int i = 0; i < g->count; ++i) {
          const Thing* m = g->members[i];
          if (!m) continue;
          if (first)
            *out = m->bounds;
          else
            unionVector(ge, out, &m->bounds, out);
          first = false;
        }
      }
      break;
    case ThingKind::INSET:
      if (const GEinset* in = insetData(t)) *out = in->area;
      break;
    case ThingKind::TEMPLATE:
      if (const GEplaceholder* ph = placeholderData(t)) *out = ph->rect;
      break;
    default:
      break;
  }
}

int calcExtents(GEstate* ge, Thing* t) {
  if (!t) return 0;
  if (const GEgroup* g = groupData(t)) {
    bool first = true;
    for (int i = 0; i < g->count; ++i) {
      Thing* m = g->members[i];
      if (!m) continue;
      calcExtents(ge, m);
      if (first) {
        t->bounds = m->bounds;
        t->ebounds = m->ebounds;
      } else {
        unionVector(ge, &t->bounds, &m->bounds, &t->bounds);
        unionVector(ge, &t->ebounds, &m->ebounds, &t->ebounds);
      }
      first = false;
    }
    return first ? 0 : 1;
  }
  GEbox b = t->bounds;
  tExtent(ge, t, &b);
  t->bounds = b;
  t->ebounds = b;
  return 1;
}

}  // namespace slideconv
