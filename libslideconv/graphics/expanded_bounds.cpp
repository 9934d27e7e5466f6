// Expanded bounds by kind and the shadow and emboss tests. A drawn path reaches beyond its
// geometry by half its line width or its marker, its arrow heads, its Bezier control points and
// its shadow; shadow tests look inside text boxes, groups and placeholders.
#include <algorithm>
#include <cstdlib>
#include <limits>

#include "graphics/arrows.h"
#include "graphics/extents.h"
#include "graphics/ge_state.h"
#include "graphics/text/text_box_layout.h"
#include "runtime/text_geometry.h"

namespace slideconv {

namespace {

// A marker of the largest size stays as it is rather than run past it.
int roundUpEven(int v) { return v % 2 && v < std::numeric_limits<int>::max() ? v + 1 : v; }

using OwnTest = int (*)(GEstate*, Thing*);

// The t-form of a shadow test: a text box asks its strings, a group its members, a placeholder
// its content's own type; otherwise, and when nothing inside says 1, the Thing's own type decides.
int lookInside(GEstate* ge, Thing* t, OwnTest own) {
  // Null answers 0 here, so the t-forms accept a null Thing while the plain tests read t->attrs
  // straight away.
  if (!t) return 0;
  if (const GEtextbox* tb = textboxData(t)) {
    for (int i = 0; i < tb->string_count; ++i)
      if (tb->strings[i] && lookInside(ge, tb->strings[i], own)) return 1;
  } else if (const GEgroup* g = groupData(t)) {
    for (int i = 0; i < g->count; ++i)
      if (g->members[i] && lookInside(ge, g->members[i], own)) return 1;
  } else if (const GEplaceholder* ph = placeholderData(t)) {
    // The content's answer is final: the placeholder's own shadowKind is not asked, and a group as
    // content is judged by its own attributes, not its members'.
    if (ph->content) return own(ge, ph->content);
  }
  return own(ge, t);
}

}  // namespace

// Kinds 1 to 4 cast a shadow: 1 and 3 are back shadows, 2 and 4 local ones. Kinds 3 and 4 are
// embossed as well, so kind 3 passes isShadowed, isBackShadowed and isEmbossed with which 1.
int isShadowed(GEstate*, Thing* t) { return t->attrs.shadowKind >= 1 && t->attrs.shadowKind <= 4; }
int isBackShadowed(GEstate*, Thing* t) {
  return t->attrs.shadowKind == 1 || t->attrs.shadowKind == 3;
}
int isLocalShadowed(GEstate*, Thing* t) {
  return t->attrs.shadowKind == 2 || t->attrs.shadowKind == 4;
}
int isEmbossed(GEstate*, Thing* t, int which) {
  return (which == 1 && t->attrs.shadowKind == 3) || (which == 2 && t->attrs.shadowKind == 4);
}

int tShadowed(GEstate* ge, Thing* t) { return lookInside(ge, t, isShadowed); }
int tBackShadowed(GEstate* ge, Thing* t) { return lookInside(ge, t, isBackShadowed); }
int tLocalShadowed(GEstate* ge, Thing* t) { return lookInside(ge, t, isLocalShadowed); }
int tEmbossed(GEstate* ge, Thing* t, int which) {
  // OwnTest has no room for which, so each lambda fixes its value; every which other than 1 is
  // taken as 2.
  if (which == 1)
    return lookInside(ge, t, [](GEstate* g, Thing* x) { return isEmbossed(g, x, 1); });
  return lookInside(ge, t, [](GEstate* g, Thing* x) { return isEmbossed(g, x, 2); });
}

void expandShadowOffsets(GEstate* ge, Thing* t, GEbox* r) {
  if (!tShadowed(ge, t)) return;
  // Offsets and boxes come from files: the growth saturates at the ends of int.
  const long long sx = t->attrs.shadowX, sy = t->attrs.shadowY;
  // An embossed Thing grows on all four sides by the size of the offsets, whatever their sign.
  // Otherwise only the side the shadow falls on moves: offsets of -30 and 20 lower x1 by 30 and
  // raise y2 by 20.
  if (tEmbossed(ge, t, 1) || tEmbossed(ge, t, 2)) {
    r->x1 = addClamped(r->x1, -std::llabs(sx));
    r->y1 = addClamped(r->y1, -std::llabs(sy));
    r->x2 = addClamped(r->x2, std::llabs(sx));
    r->y2 = addClamped(r->y2, std::llabs(sy));
    return;
  }
  if (sx <= 0)
    r->x1 = addClamped(r->x1, sx);
  else
    r->x2 = addClamped(r->x2, sx);
  if (sy <= 0)
    r->y1 = addClamped(r->y1, sy);
  else
    r->y2 = addClamped(r->y2, sy);
}

void clipPathControlPoints(GEstate* ge, Thing* t, GEbox* out) {
  for (int i = 0; i < t->path_count; ++i) {
    const GEpath& p = t->paths[i];
    if (p.ctrl_count < 3 || !p.ctrls) continue;
    for (int j = 1; j < p.ctrl_count; ++j) {
      int x1 = p.ctrls[j - 1].x, y1 = p.ctrls[j - 1].y, x2 = p.ctrls[j].x, y2 = p.ctrls[j].y;
      // Each pair of neighbouring control points is treated as an edge and cut to the clip. The
      // call works on local copies, so the path keeps its own points.
      intersect_edge_to_clip(ge, t->clip, &x1, &y1, &x2, &y2);
      growBox(*out, {x1, y1});
      growBox(*out, {x2, y2});
    }
  }
}

void expandPathByControlPoints(GEstate* ge, Thing* t, const GEbox* bounds, GEbox* out) {
  *out = *bounds;
  if (!t->paths) return;
  if (t->clip) {
    clipPathControlPoints(ge, t, out);
    return;
  }
  // A Bezier curve stays within the hull of its end and control points, so a box holding all of
  // them holds the curve.
  for (int i = 0; i < t->path_count; ++i)
    for (int j = 0; t->paths[i].ctrls && j < t->paths[i].ctrl_count; ++j)
      growBox(*out, t->paths[i].ctrls[j]);
}

// The order matters: the box first takes in the control points, then line width or marker, then
// arrow heads, and the shadow comes last because it displaces everything drawn so far.
void expandPath(GEstate* ge, Thing* t, const GEbox* bounds, GEbox* out) {
  expandPathByControlPoints(ge, t, bounds, out);
  const int thickness = t->attrs.thickness;
  int markerW = 0, markerH = 0;
  if (t->attrs.marker != 0) {
    // The marker size follows the line width: a thickness of 20 asks for size 6.
    mrkrSize(ge, static_cast<int>(thickness * 4.0 * 75.0 / 1000.0), &markerW, &markerH);
    markerW = roundUpEven(markerW);
    markerH = roundUpEven(markerH);
  }
  // Half the width rounded up, so a thickness of 5 gives 3 and the outer edge is not lost.
  const int half = thickness / 2 + (thickness % 2 ? 1 : 0);
  // The larger of line and marker counts, not their sum.
  vectModify(ge, out, std::max(half, markerW), std::max(half, markerH));
  if (t->paths && t->path_count > 0) {
    GEbox start, end;
    // start and end are not initialised, so they may be read only when the call reports arrows.
    // Each head's box grows by half the line width before it joins the result.
    if (gGetArrowSize(ge, t, &start, &end)) {
      vectModify(ge, &start, half, half);
      vectModify(ge, &end, half, half);
      unionVector(ge, out, &start, out);
      unionVector(ge, out, &end, out);
    }
  }
  expandShadowOffsets(ge, t, out);
}

// With paths the box is treated like any other path; without them the given text is measured. A
// null text, or a measured width or height of 0, leaves the incoming bounds in place, and the
// shadow is added in every case.
void expandTextboxBounder(GEstate* ge, WqText* text, Thing* t, const GEbox* bounds, GEbox* out) {
  *out = *bounds;
  if (t->paths) {
    expandPathByControlPoints(ge, t, bounds, out);
  } else if (text) {
    // Holds left, top, width and height.
    std::int32_t b[4] = {};
    if (char* error = geGetTextBounder(text, 0, -1, b)) postSysErr(ge, error);
    if (b[2] != 0 && b[3] != 0) {
      GEpoint p{};
      wqtGetPos(text, &p);
      b[0] += p.x;
      b[1] += p.y;
      wqtZoomBounder(text, b);
      // Takes a coordinate to zoomed units, subtracts the offset there, scales back and adds the
      // origin. With v 300, zoom 2000, offset 100 and origin 10: 600 - 100 = 500, halved to 250,
      // gives 260. A zoom of 0 counts as 1000, which also keeps the division valid.
      auto toPage = [](int v, int zoom, int offset, int origin) {
        const double z = zoom ? zoom : 1000;
        return static_cast<int>((v * z / 1000.0 - offset) * 1000.0 / z + origin);
      };
      out->x1 = toPage(b[0], ge->zoom_x, ge->zoom_ref_x, ge->zoom_origin_x);
      out->y1 = toPage(b[1], ge->zoom_y, ge->zoom_ref_y, ge->zoom_origin_y);
      out->x2 = out->x1 + b[2];
      out->y2 = out->y1 + b[3];
    }
  }
  expandShadowOffsets(ge, t, out);
}

void expandTextbox(GEstate* ge, Thing* t, const GEbox* bounds, GEbox* out) {
  const bool liveMeasuring = !(ge->mode == kModePresentation && ge->presentation_view == 5);
  const Thing* active = geGetActiveText(ge);
  // Text being edited is measured afresh from the edit text, matched by part id rather than by
  // address. In presentation mode with view 5 the cached box is used instead.
  if (liveMeasuring && active && active->part_id == t->part_id) {
    expandTextboxBounder(ge, &ge->edit_text, t, bounds, out);
    return;
  }
  // The flag is set only when the layout succeeds, so a failed one is tried again at the next
  // call, and ebounds is handed out as it stands. textboxExtent sets the same flag, which spares a
  // second layout here.
  if (!(t->flags & kThingMeasured) && layoutTextBoxOnce(ge, t)) t->flags |= kThingMeasured;
  *out = t->ebounds;
}

// expand_t calls expandPath directly for these kinds, so a change made in one of these wrappers
// alone does not reach it.
void expandImage(GEstate* ge, Thing* t, const GEbox* b, GEbox* out) { expandPath(ge, t, b, out); }
void expandPoly(GEstate* ge, Thing* t, const GEbox* b, GEbox* out) { expandPath(ge, t, b, out); }
void expandStroke(GEstate* ge, Thing* t, const GEbox* b, GEbox* out) { expandPath(ge, t, b, out); }
void expandLine(GEstate* ge, Thing* t, const GEbox* b, GEbox* out) { expandPath(ge, t, b, out); }
void expandRect(GEstate* ge, Thing* t, const GEbox* b, GEbox* out) { expandPath(ge, t, b, out); }
void expandEll(GEstate* ge, Thing* t, const GEbox* b, GEbox* out) { expandPath(ge, t, b, out); }
void expandInset(GEstate*, Thing*, const GEbox* b, GEbox* out) { *out = *b; }
void expandTemplate(GEstate*, Thing*, const GEbox* b, GEbox* out) { *out = *b; }
void expandRegion(GEstate*, Thing*, const GEbox* b, GEbox* out) { *out = *b; }

void expand_t(GEstate* ge, Thing* t, const GEbox* bounds, GEbox* out) {
  switch (t->kind) {
    case ThingKind::TEXTBOX:
      return expandTextbox(ge, t, bounds, out);
    case ThingKind::IMAGE:
    case ThingKind::POLYLINE:
    case ThingKind::STROKE:
    case ThingKind::LINE:
    case ThingKind::RECTANGLE:
    case ThingKind::ELLIPSE:
    case ThingKind::REGULAR_POLY:
      return expandPath(ge, t, bounds, out);
    case ThingKind::GROUP:
      // Ignores bounds and unites the members' cached ebounds, so these must be up to date first;
      // clippedExtents sees to that by doing the members before the group.
      return expandGroup(ge, t, bounds, out);
    case ThingKind::INSET:
    case ThingKind::TEMPLATE:
    case ThingKind::REGION:
      *out = *bounds;
      return;
    // *out stays untouched, so the caller has to fill it beforehand, as clippedUnion does with the
    // plain bounds.
    default:
      return;
  }
}

}  // namespace slideconv
