// Page records and the presentation template: setting up a page, appending pages and creating
// the template with its masters, areas and attribute blocks. See pages.h.
#include "graphics/pages.h"

#include <cstring>

#include "graphics/cvt_file_rec.h"
#include "graphics/ge_state.h"
#include "graphics/model_alloc.h"
#include "graphics/print_settings.h"

namespace slideconv {

namespace {

// Words 13 to 16 (arrows, marker, shadow type) do not apply to a page's groups.
void clearGroupAttrs(GEattrs& a) {
  a.leftArrow = 0;
  a.rightArrow = 0;
  a.marker = 0;
  a.shadowKind = 0;
}

// A scheme copy gets its own custom colours: every page owns its array.
void copyScheme(GEstate* ge, GEcolorscheme& dst, const GEcolorscheme& src) {
  dst = src;
  dst.custom = nullptr;
  dst.custom_count = 0;
  if (src.custom && src.custom_count > 0) {
    dst.custom = model::resizeArray<std::int32_t>(ge, nullptr, src.custom_count);
    if (dst.custom) {
      std::memcpy(dst.custom, src.custom, sizeof(std::int32_t) * src.custom_count);
      dst.custom_count = src.custom_count;
    }
  }
}

void clampBox(GEbox& b) {
  if (b.x2 < b.x1) b.x2 = b.x1;
  if (b.y2 < b.y1) b.y2 = b.y1;
}

void buildMasterScheme(GEcolorscheme& cs, const GEattrs& a) {
  cs = GEcolorscheme{};
  for (int w : {0, 2, 6, 28}) setSchemeWord(&cs, w, a.fillFore);
  for (int w = 8; w <= 22; ++w) setSchemeWord(&cs, w, a.fillFore);
  for (int w : {1, 3, 7, 29}) setSchemeWord(&cs, w, a.fillBack);
  setSchemeWord(&cs, 4, a.lineFore);
  setSchemeWord(&cs, 5, a.lineBack);
  setSchemeWord(&cs, 23, a.shadowColor);
}

// Where a pointer names the root GROUP of a page, its page index; else -1.
int rootIndex(const GEstate* ge, const Thing* t) {
  for (int i = 0; t && i < ge->page_count; ++i)
    if (t == &ge->pages[i].root) return i;
  return -1;
}

}  // namespace

GEpage* currentPageRecord(GEstate* ge) {
  if (!ge->pages || ge->current_page < 0 || ge->current_page >= ge->page_count) return nullptr;
  return &ge->pages[ge->current_page];
}

void cvtInitPage(GEstate* ge, CvtFileRec*, GEpage* page, const GEattrs* attrs, int presentation) {
  std::memset(page, 0, sizeof *page);
  page->root.kind = ThingKind::GROUP;
  if (attrs) page->root.attrs = *attrs;
  clearGroupAttrs(page->root.attrs);
  makeData(ge, &page->root, ThingKind::GROUP);
  if (presentation && ge->templ) {
    page->notes = makeThing(ge, ThingKind::GROUP, &ge->def_attrs);
    if (page->notes) clearGroupAttrs(page->notes->attrs);
    const GEpage& master = ge->templ->master;
    page->flags |= master.flags & (kPageHideObjects | kPageHideBackground | kPageHideSlide);
    copyScheme(ge, page->scheme, master.scheme);
  }
  page->slide_style[0] = 0;
  page->slide_style[1] = 0;
  page->slide_style[2] = 1;
  page->build_info = ge->default_slide;
  page->page_setting = 50;
}

void cvtAppendPage(GEstate* ge, CvtFileRec* rec, const GEattrs* attrs) {
  // Growing the array moves every page record and so the root GROUPs inside them; pointers that
  // name a root are carried over to the moved record.
  const int paintRoot = rootIndex(ge, ge->paint_group);
  const int savedRoot = rec ? rootIndex(ge, rec->saved_paint_group) : -1;
  const int contextRoot = rec ? rootIndex(ge, static_cast<Thing*>(rec->current_context)) : -1;
  GEpage* grown = model::resizeArray(ge, ge->pages, std::int64_t{ge->page_count} + 1);
  if (!grown) return;
  ge->pages = grown;
  if (paintRoot >= 0) ge->paint_group = &grown[paintRoot].root;
  if (savedRoot >= 0) rec->saved_paint_group = &grown[savedRoot].root;
  if (contextRoot >= 0) rec->current_context = &grown[contextRoot].root;
  const int index = ge->page_count++;
  ge->current_page = index;
  cvtInitPage(ge, rec, &grown[index], attrs, ge->templ != nullptr);
  ge->paint_group = &grown[index].root;
}

int cvtCreateTemplate(GEstate* ge, CvtFileRec* rec) {
  grInitPresentationPrint(ge, 0, 0);
  const GEprint& p = ge->base_print;
  const int L = p.page_x + p.margins[0] + 250;
  const int T = p.page_y + p.margins[1] + 250;
  const int R = p.page_x + p.page_width - 1 - p.margins[2] - 250;
  const int B = p.page_y + p.page_height - 1 - p.margins[3] - 250;

  GEtemplate* t = model::zeroedArray<GEtemplate>(ge, 1);
  if (!t) return 0;
  const GEattrs& def = ge->def_attrs;
  cvtInitPage(ge, rec, &t->master, &def, 0);
  t->master.flags |= kPageMaster | kPageOwnScheme;
  buildMasterScheme(t->master.scheme, def);
  for (GEpage* other : {&t->handout_master, &t->outline_master, &t->notes_master}) {
    cvtInitPage(ge, rec, other, &def, 0);
    other->flags |= kPageOwnScheme;
    copyScheme(ge, other->scheme, t->master.scheme);
  }

  t->title_area = {L, T, R, static_cast<int>(T + (B - T + 1) / 5.0)};
  t->body_area = {L, t->title_area.y2 + 250, R, B};
  t->notes_areas[0] = {L, T, R, static_cast<int>(T + (B - T + 1) / 2.0 - 125)};
  t->notes_areas[1] = {L, t->notes_areas[0].y2 + 250, R, B};
  for (GEbox* b : {&t->title_area, &t->body_area, &t->notes_areas[0], &t->notes_areas[1]})
    clampBox(*b);

  for (GEattrs& a : t->title_attrs) a = def;
  for (GEattrs& a : t->body_attrs) a = def;
  for (GEattrs& a : t->notes_attrs) a = def;
  t->current_view = 1;
  ge->templ = t;

  ge->attrs2 = def;
  ge->attrs3 = def;
  ge->def_attrs.fillValue = 1000;
  ge->def_attrs.fillType = 5;
  return 0;
}

}  // namespace slideconv
