// Slide layouts: a slide atom's layout geometry gives the page its layout number and the object
// types of its four body placeholders, makes the layout's placeholders and the object slots the
// slide's shapes fill. Geometry 2 is the title master. The two formats share one table; in 97
// files most object types come from the atom's placeholder ids, in 95 files they are fixed
// (placeholder atoms set them later).
#include "convert/context_marks.h"
#include "convert/conv_state.h"
#include "convert/object_slots.h"
#include "convert/pages.h"
#include "convert/template_placeholders.h"
#include "graphics/disposal.h"
#include "graphics/ge_state.h"
#include "graphics/model_alloc.h"
#include "graphics/template_layouts.h"
#include "records/document_records.h"

namespace slideconv {
namespace {

constexpr int kTitleMaster = 2;
constexpr int kMap = -1;   // the object type of the atom's placeholder id at that position
constexpr int kNone = 12;  // the layout has no placeholder in that place

struct SlideGeometry {
  int geometry;
  int layout;
  int types97[4];
  int types95[4];
  int slots;
};

constexpr SlideGeometry kGeometries[] = {
    {0, 0, {1, 3, 3, 3}, {1, 3, 3, 3}, 2},
    {1, 1, {kMap, kNone, kNone, kNone}, {1, 3, 3, 3}, 2},
    {7, 1, {kNone, kNone, kNone, kNone}, {kNone, kNone, kNone, kNone}, 1},
    {8, 2, {kMap, kMap, kNone, kNone}, {3, 3, 3, 3}, 3},
    {9, 3, {kMap, kMap, kNone, kNone}, {3, 3, 3, 3}, 3},
    {10, 5, {kMap, kMap, kMap, kNone}, {3, 3, 3, 3}, 4},
    {11, 5, {kMap, kMap, kMap, kNone}, {3, 3, 3, 3}, 4},
    {12, 7, {kMap, kMap, kMap, kNone}, {3, 3, 3, 3}, 4},
    {13, 6, {kMap, kMap, kMap, kNone}, {3, 3, 3, 3}, 4},
    {14, 8, {kMap, kMap, kMap, kMap}, {3, 3, 3, 3}, 5},
    {15, 10, {kNone, kNone, kNone, kNone}, {kNone, kNone, kNone, kNone}, 1},
    {16, 9, {kNone, kNone, kNone, kNone}, {kNone, kNone, kNone, kNone}, 0},
};

const SlideGeometry* geometryOf(int geometry) {
  for (const SlideGeometry& g : kGeometries)
    if (g.geometry == geometry) return &g;
  return nullptr;
}

// Gives the current page its layout and placeholders and the slide its object slots.
void applyLayout(GEstate* ge, CvtFileRec* rec, const SlideGeometry& g, const std::uint8_t* ids,
                 bool is97) {
  GEpage* page = currentPageRecord(ge);
  if (!page) return;
  page->layout = g.layout;
  for (int i = 0; i < 4; ++i) {
    const int t = is97 ? g.types97[i] : g.types95[i];
    page->body_types[i] = t == kMap ? ppt_map_object(ge, rec, ids[i + 1]) : t;
  }
  // The page's placeholders are made anew: those of slots bound before (a damaged file's early
  // placeholder atoms) pass to heirs, go back as plain content or are disposed of.
  ppt_forget_placeholder(rec, nullptr);
  cvtInitTemplatePageInfo(ge, rec, ge->current_page);
  for (int i = 0; i < g.slots; ++i) ppt_add_object(ge, rec);
}

// The 97 title master: a page of its own on the template; its shapes go there.
void startTitleMaster97(GEstate* ge, CvtFileRec* rec) {
  if (!ge->templ) return;
  GEtemplate* t = ge->templ;
  if (t->extra_page) {  // a second title master replaces the first
    gClearPage(ge, t->extra_page);
    model::release(ge, t->extra_page);
  }
  t->extra_page = model::zeroedArray<GEpage>(ge, 1);
  if (!t->extra_page) return;
  cvtInitPage(ge, rec, t->extra_page, &ge->def_attrs, 1);
  ge->paint_group = &t->extra_page->root;
}

// The 95 title master's shapes collect in a group of no page, which the template holds so that
// it goes with the document.
void startTitleMaster95(GEstate* ge, CvtFileRec* rec) {
  Thing* group = makeThing(ge, ThingKind::GROUP, &ge->def_attrs);
  if (!group) return;
  if (ge->templ) {
    GEthingholder*& holder = ge->templ->holder;
    if (!holder) holder = model::zeroedArray<GEthingholder>(ge, 1);
    if (holder) {
      disposeThing(ge, holder->thing, 1);
      holder->thing = group;
    }
  }
  ge->paint_group = group;
  ppt_add_object(ge, rec);
}

}  // namespace

int doSlideAtom(GEstate* ge, CvtFileRec* rec, const PSR_SlideAtom* atom) {
  if (atom->geometry == kTitleMaster) {
    startTitleMaster97(ge, rec);
    setMark(rec, Mark::TitleMaster);
    clearMark(rec, Mark::InSlide);
    return 0;
  }
  const SlideGeometry* g = geometryOf(atom->geometry);
  if (!g || !hasMark(rec, Mark::InSlide)) return 0;
  applyLayout(ge, rec, *g, atom->placeholderIds, true);
  if (!(atom->flags & 1))
    if (GEpage* page = currentPageRecord(ge)) page->flags |= kPageHideObjects;
  return 0;
}

int doSSlideLayoutAtom(GEstate* ge, CvtFileRec* rec, const PSR_SSlideLayoutAtom* atom) {
  if (atom->geometry == kTitleMaster) {
    startTitleMaster95(ge, rec);
    setMark(rec, Mark::TitleMaster);
    clearMark(rec, Mark::InSlide);
    return 0;
  }
  const SlideGeometry* g = geometryOf(atom->geometry);
  if (g && hasMark(rec, Mark::InSlide)) applyLayout(ge, rec, *g, atom->placeholderIds, false);
  return 0;
}

}  // namespace slideconv
