// Writing a text object back into its text box: the strings rebuilt from the object's runs (one
// TEXT Thing a run, with the run's attributes and characters), then the box's bounds, text offset,
// fixed position and seven-point outline measured from the laid-out text.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "graphics/disposal.h"
#include "graphics/extents.h"
#include "graphics/ge_state.h"
#include "graphics/model_alloc.h"
#include "graphics/text/text_attrs.h"
#include "graphics/text/text_box_layout.h"
#include "runtime/text_geometry.h"
#include "runtime/text_layout.h"

namespace slideconv {

namespace {

// Writes what a text object now holds back into its text box in the model. snapshotTextEdit drives
// the work: it fetches the characters, lets snapshotSaveAttrs rebuild the strings if there is text
// or the box has paths, and then has snapshotTextBounder measure. The attribute step comes first
// because the measuring step reads box->attrs. Positions go through toPage, so the box is stored
// in page coordinates whatever the zoom.
constexpr double kPi = 3.14159265358979323846;

// The object's bounder over all characters, zoomed; zero when it cannot be measured.
void measured(GEstate* ge, WqText* text, std::int32_t* b) {
  std::fill(b, b + 4, 0);
  // The bounder call answers null or an error message. postSysErr takes the message over and frees
  // it, and b is cleared again in case the failed call wrote part of it.
  if (char* error = geGetTextBounder(text, 0, -1, b)) {
    postSysErr(ge, error);
    std::fill(b, b + 4, 0);
  }
  wqtZoomBounder(text, b);
}

// Undoes the zoom, where 1000 means unscaled: with v 700, ref 100, zoom 2000 and origin 50 the
// result is 600 * 1000 / 2000 + 50 = 350. A zoom of 0 counts as 1000, which avoids a division by
// zero. The cast drops the fraction.
int toPage(int v, int ref, int zoom, int origin) {
  return static_cast<int>((v - ref) * 1000.0 / (zoom ? zoom : 1000) + origin);
}

// Grows or shrinks the box's strings to n, new ones made from the box's attributes.
bool resizeStrings(GEstate* ge, Thing* box, GEtextbox* tb, int n) {
  // Surplus strings are disposed of while the array still holds their pointers.
  for (int i = n; i < tb->string_count; ++i) disposeThing(ge, tb->strings[i], 1);
  if (n < tb->string_count) {
    tb->strings = model::resizeArray(ge, tb->strings, n);
    tb->string_count = n;
    return true;
  }
  Thing** grown = model::resizeArray(ge, tb->strings, n);
  if (!grown) return false;
  tb->strings = grown;
  // The count rises only after its entry exists, so a failure leaves string_count at the number of
  // usable strings, which the caller takes as its run count.
  for (; tb->string_count < n; ++tb->string_count) {
    grown[tb->string_count] = makeThing(ge, ThingKind::TEXT, &box->attrs);
    if (!grown[tb->string_count]) return false;
  }
  return true;
}

}  // namespace

// Line height, margins and default attributes go into the box first, because new strings start
// from box->attrs and each string takes its horJust from there. Without characters the box ends up
// with no strings.
void snapshotSaveAttrs(GEstate* ge, WqText* text, Thing* box, const TXStr* chars, int count) {
  GEtextbox* tb = textboxData(box);
  box->attrs.lineSpace = text->line_height;
  box->attrs.margins[0] = text->margin_left;
  box->attrs.margins[1] = text->margin_right;
  box->attrs.margins[2] = text->margin_top;
  box->attrs.margins[3] = text->margin_bottom;
  geUpdateDefAttrFromTextAtts(ge, text, box);
  if (!chars || count <= 0) {
    resizeStrings(ge, box, tb, 0);
    return;
  }
  WqTextAttr* runs = nullptr;
  int n = 0;
  // If the runs cannot be read, the strings stay as they were, though the box attributes above are
  // already updated.
  if (!getTextAttrs(text, 0, count, &runs, &n)) return;
  if (!resizeStrings(ge, box, tb, n)) n = tb->string_count;
  // `at` is the offset of the current run in chars. `line` starts at the text's own line height,
  // so vSpaceLine never falls below it.
  int at = 0, line = text->line_height, first = 0;
  for (int i = 0; i < n; ++i) {
    Thing* s = tb->strings[i];
    GEtext* td = textData(s);
    s->attrs.horJust = box->attrs.horJust;
    geUpdateAttrFromTextAtts(ge, s, &runs[i]);
    // Keeps a run inside the characters that are left: with count 10 and runs of 6 and 7, the
    // second gets 4. A negative length becomes 0, so `at` never passes count.
    const int length = std::clamp(runs[i].length, 0, count - at);
    // One unit more for the terminator. If this fails, the string keeps its earlier characters and
    // length, while `at` still advances so that later strings get their own text.
    TXStr* copy = model::resizeArray(ge, td->chars, std::int64_t{length} + 1);
    if (copy) {
      std::memcpy(copy, chars + at, sizeof(TXStr) * static_cast<std::size_t>(length));
      copy[length] = 0;
      td->chars = copy;
      td->length = length;
    }
    at += length;
    line = std::max(line, s->attrs.vSpaceLine);
    first = std::max(first, s->attrs.vSpaceFirst);
  }
  box->attrs.vSpaceLine = line;
  box->attrs.vSpaceFirst = first;
  freeTextAttrs(runs, n);
}

void snapshotTextBounder(GEstate* ge, WqText* text, Thing* box) {
  GEtextbox* tb = textboxData(box);
  if (!tb) return;
  // A box with paths keeps its bounds, offset and outline; only its expanded bounds and the paint
  // group are brought up to date below.
  if (!box->paths) {
    std::int32_t b[4];
    measured(ge, text, b);
    GEpoint p{};
    wqtGetPos(text, &p);
    // b holds the offset of the top left corner from the text position, then width and height.
    // Unzoomed, position (100, 200) with b = {-5, -20, 80, 30} gives bounds (95, 180) to (175,
    // 210) and text offset (5, 20), which leads from the corner back to the position.
    const int x1 = toPage(p.x, ge->zoom_ref_x, ge->zoom_x, ge->zoom_origin_x) + b[0];
    const int y1 = toPage(p.y, ge->zoom_ref_y, ge->zoom_y, ge->zoom_origin_y) + b[1];
    box->bounds = {x1, y1, x1 + b[2], y1 + b[3]};
    tb->text_off_x = -b[0];
    tb->text_off_y = -b[1];
    GEpoint fixed{};
    wqtGetFixedPos(text, &fixed);
    tb->words[0] = toPage(fixed.x, ge->zoom_ref_x, ge->zoom_x, ge->zoom_origin_x);
    tb->words[1] = toPage(fixed.y, ge->zoom_ref_y, ge->zoom_y, ge->zoom_origin_y);
    // The unrotated box: a copy without rotation and shear measured the same way.
    std::int32_t u[4] = {b[0], b[1], b[2], b[3]};
    const bool turned = box->attrs.shearAngle[0] != 0 || box->attrs.shearAngle[1] != 0;
    if (turned) {
      // Flattening is done on a copy, so the text object itself keeps its rotation and shear.
      if (WqText* copy = wqtCopy(text)) {
        wqtRemoveFieldWidth(copy);
        geApplyAlignment(ge, copy, &box->attrs);
        geApplyLineHeight(ge, copy, &box->attrs);
        WqTextAttr flat{};
        wqtSetFieldTransform(copy, &flat, kMaskAngle | kMaskShear);
        // h_space still has the value from before this call; it is refreshed from the text further
        // down.
        wqtSetFieldWidth(copy, tb->h_space);
        measured(ge, copy, u);
        dwqtext(copy);
        gfree(ge, copy);
      } else {
        u[0] = p.x, u[1] = p.y, u[2] = u[3] = 0;
        wqtZoomBounder(text, u);
      }
    }
    // h is the depth of the text position below the top edge, held between 0 and the height: u =
    // {-5, -20, 80, 30} gives w 80, g 30 and h 20.
    const int w = u[2], g = u[3], h = std::clamp(-u[1], 0, std::max(g, 0));
    // Starts on the left edge at depth h, goes round the four corners back to the start, then
    // crosses to the right edge at the same depth.
    GEpoint outline[7] = {{0, h}, {0, 0}, {w, 0}, {w, g}, {0, g}, {0, h}, {w, h}};
    if (turned) {
      // shearAngle[1] counts ten-thousandths of a degree, so 900000 gives a quarter turn.
      const double a = box->attrs.shearAngle[1] * kPi / 1800000;
      // The shear x + t * y is applied before the rotation. With the sine negated, a quarter turn
      // takes (80, 0) to (0, -80).
      const double s = -std::sin(a), c = std::cos(a), t = box->attrs.shearAngle[0] / 10000.0;
      int minX = 0, minY = 0;
      for (int i = 0; i < 7; ++i) {
        const double x = outline[i].x, y = outline[i].y;
        outline[i] = {static_cast<int>(x * c + y * (t * c - s)),
                      static_cast<int>(x * s + y * (c + t * s))};
        minX = i ? std::min(minX, outline[i].x) : outline[i].x;
        minY = i ? std::min(minY, outline[i].y) : outline[i].y;
      }
      // Moves the turned outline so its smallest x and y are 0; adding x1 and y1 below then places
      // it at the corner of the bounds.
      for (GEpoint& q : outline) q = {q.x - minX, q.y - minY};
    }
    // Without memory the box keeps its old outline. The new one has straight edges only, hence no
    // control points.
    if (GEpoint* pts = model::resizeArray(ge, tb->outline.points, 7)) {
      for (int i = 0; i < 7; ++i) pts[i] = {outline[i].x + x1, outline[i].y + y1};
      tb->outline.points = pts;
      tb->outline.point_count = 7;
      model::release(ge, tb->outline.ctrls);
      tb->outline.ctrl_count = 0;
    }
    wqtGetFieldWidth(text, &tb->h_space);
  }
  expandTextboxBounder(ge, text, box, &box->bounds, &box->ebounds);
  if (ge->paint_group) {
    // The paint group's boxes only grow here, to take in this box.
    unionVector(ge, &ge->paint_group->bounds, &box->bounds, &ge->paint_group->bounds);
    unionVector(ge, &ge->paint_group->ebounds, &box->ebounds, &ge->paint_group->ebounds);
  }
}

void snapshotTextEdit(GEstate* ge, WqText* text, Thing* box) {
  if (!box) return;
  TXStr* chars = nullptr;
  int count = 0;
  getText(text, &chars, &count);
  // An empty text in a box without paths leaves strings and attributes untouched; with paths, the
  // strings are removed.
  if (count > 0 || box->paths) snapshotSaveAttrs(ge, text, box, chars, count);
  // The strings hold their own copies by now, so the fetched characters can go.
  freeTxString(chars);
  snapshotTextBounder(ge, text, box);
  box->flags &= ~0x10000u;
}

}  // namespace slideconv
