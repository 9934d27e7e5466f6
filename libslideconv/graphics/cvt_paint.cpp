// Model-building calls of importers. See cvt_paint.h.
#include "graphics/cvt_paint.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "graphics/cvt_file_rec.h"
#include "graphics/extents.h"
#include "graphics/ge_state.h"
#include "graphics/model_alloc.h"
#include "graphics/shape_paths.h"
#include "graphics/text/cvt_text.h"

namespace slideconv {

// Helps importers build the drawing model: parts are made from attributes, numbered from the file
// record's counter and put on the current paint group, while other helpers set their geometry
// right. CvtPrim goes through CvtPartGenesis2 and, on request, cvtAddToPaintList. primFix puts
// reversed bounds in order and calls ellFlip to mirror an arc along with them.
void CalcBounds(GEstate*, Thing* t) {
  if (!t || (t->kind != ThingKind::POLYLINE && t->kind != ThingKind::STROKE &&
             t->kind != ThingKind::LINE))
    return;
  if (!t->paths || t->path_count < 1 || t->paths[0].point_count < 1 || !t->paths[0].points) return;
  const GEpath& p = t->paths[0];
  GEbox b{p.points[0].x, p.points[0].y, p.points[0].x, p.points[0].y};
  for (int i = 1; i < p.point_count; ++i) {
    b.x1 = std::min(b.x1, p.points[i].x);
    b.y1 = std::min(b.y1, p.points[i].y);
    b.x2 = std::max(b.x2, p.points[i].x);
    b.y2 = std::max(b.y2, p.points[i].y);
  }
  t->bounds = b;
}

void cvtAddToPaintList(GEstate* ge, Thing* t, int index) {
  tAddToGroup(ge, ge->paint_group, t, index);
}

int cvtRemoveFromPaintList(GEstate* ge, CvtFileRec*, int index) {
  return removeFromGroup(ge, ge->paint_group, index);
}

Thing* CvtPartGenesis2(GEstate* ge, CvtFileRec* rec, ThingKind kind, const GEattrs* attrs) {
  Thing* t = makeThing(ge, kind, attrs);
  if (t) t->part_id = rec->next_part_id++;
  return t;
}

Thing* CvtPrim(GEstate* ge, CvtFileRec* rec, ThingKind kind, int add) {
  Thing* t = CvtPartGenesis2(ge, rec, kind, &rec->attrs);
  // With add set, current_thing is replaced even when the part could not be made, and is then
  // null.
  if (add) {
    if (t) cvtAddToPaintList(ge, t, -1);
    rec->current_thing = t;
  }
  return t;
}

Thing* CvtAddText(GEstate* ge, CvtFileRec* rec, Thing* textbox, const char* face, int pointSize,
                  int bold, int italic, int count, const char* text) {
  GEtextbox* tb = textboxData(textbox);
  if (!tb || count < 0) return nullptr;
  Thing** grown = model::resizeArray(ge, tb->strings, std::int64_t{tb->string_count} + 1);
  if (!grown) return nullptr;
  // Stored before the string is made, because the old array may be gone after the resize.
  // string_count grows only once there is a string to enter.
  tb->strings = grown;
  Thing* str = makeThing(ge, ThingKind::TEXT, &textbox->attrs);
  if (!str) return nullptr;
  grown[tb->string_count++] = str;

  GEtext* td = textData(str);
  TXStr* chars = model::zeroedArray<TXStr>(ge, std::int64_t{count} + 1);
  if (td && chars) {
    td->chars = chars;
    // The length is count even when text ends sooner.
    td->length = count;
    // Never more than count characters: the buffer holds count + 1.
    for (int i = 0; i < count && text && text[i]; ++i)
      chars[i] = static_cast<unsigned char>(text[i]);
  }

  CvtGetIndexToWqFonts(ge, rec, face);
  // Size, bold and italics go into the record and so carry over to later parts; the fill below is
  // set on this string alone.
  rec->attrs.size = GetWqFontSize(ge, pointSize) * rec->attrs.fieldScale[1];
  rec->attrs.bold = bold;
  rec->attrs.italics = italic;
  str->attrs = rec->attrs;
  str->attrs.fillValue = 1000;
  str->attrs.fillType = 5;
  calcExtents(ge, str);
  return str;
}

// Mirrors an arc given in tenths of a degree. Start and end change places because a mirror
// reverses direction: 0 to 900 with mirror 1800 becomes 900 to 1800. For 900 to 2700 the new end,
// 900, lies below the new start, 2700, so a full turn makes it 4500 and the sweep stays 1800.
void ellFlip(GEstate*, int* start, int* end, int mirror) {
  int a = mirror - *start;
  int b = mirror - *end;
  while (a < 0) a += 3600;
  while (b < 0) b += 3600;
  if (a <= b) a += 3600;
  *start = b;
  *end = a;
}

void primFix(GEstate* ge, Thing* t, ThingKind kind) {
  if (!t) return;
  // Noted before the swaps, which would hide the reversal from the arc step.
  const bool xReversed = t->bounds.x2 < t->bounds.x1;
  const bool yReversed = t->bounds.y2 < t->bounds.y1;
  if (xReversed) std::swap(t->bounds.x1, t->bounds.x2);
  if (yReversed) std::swap(t->bounds.y1, t->bounds.y2);
  // The cast goes by the kind argument, so it must match the Thing's data.
  GEellipse* e = kind == ThingKind::ELLIPSE ? static_cast<GEellipse*>(t->data) : nullptr;
  if (!e || (e->start_angle == 0 && e->end_angle == 3600)) return;
  if (xReversed) ellFlip(ge, &e->start_angle, &e->end_angle, 3600);
  if (yReversed) ellFlip(ge, &e->start_angle, &e->end_angle, 1800);
}

void checkOlin(GEstate* ge, CvtFileRec* rec, Thing* image, const int* option) {
  GEimage* im = imageData(image);
  if (!im) return;
  const int opt = option ? *option : 0;
  // Each extent by its own direction's resolution.
  if (!(opt & 0x4) && (opt & 0x200) && rec->res_x > 0 && rec->res_y > 0) {
    // A resolution of a pixel or so an inch makes miles of mils: held to a
    // size the model's coordinates can still add up.
    const auto mils = [](double v) { return static_cast<int>(std::min(std::ceil(v), 1.0e8)); };
    // At 100 pixels an inch, 300 columns make 3000; as the bounds are inclusive, x1 = 0 gives x2 =
    // 2999.
    const int width = mils(rec->image_columns * 1000.0 / rec->res_x);
    const int height = mils(rec->image_rows * 1000.0 / rec->res_y);
    image->bounds.x2 = image->bounds.x1 + width - 1;
    image->bounds.y2 = image->bounds.y1 + height - 1;
  }
  if (im->outline.point_count > 0) return;
  GEpoint* pts = model::resizeArray<GEpoint>(ge, im->outline.points, 5);
  if (!pts) return;
  boxFrame(image->bounds, pts);
  im->outline.points = pts;
  im->outline.point_count = 5;
}

}  // namespace slideconv
