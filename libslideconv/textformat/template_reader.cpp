// The master sections as read: each rebuilds one master page of the presentation template (made
// when the read has none yet) from its areas, attribute blocks, slide information, layers and
// root group. A master page is completed with the page information read before it, as every
// page is, whether or not its section holds an object.
#include "graphics/cvt_file_rec.h"
#include "graphics/cvt_read_abort.h"
#include "graphics/disposal.h"
#include "graphics/ge_state.h"
#include "graphics/model_alloc.h"
#include "textformat/keyword_handlers.h"
#include "textformat/lexer.h"
#include "textformat/read_guards.h"
#include "textformat/section_hooks.h"
#include "textformat/text_reader.h"

namespace slideconv {

using namespace grtext;

namespace {

enum class Master { SLIDE, TITLE, HANDOUT, OUTLINE, NOTES };

GEpage* masterPage(GEtemplate* t, Master m) {
  switch (m) {
    case Master::SLIDE:
      return &t->master;
    case Master::TITLE:
      return t->extra_page;
    case Master::HANDOUT:
      return &t->handout_master;
    case Master::OUTLINE:
      return &t->outline_master;
    case Master::NOTES:
      return &t->notes_master;
  }
  return nullptr;
}

void readArea(GEstate* ge, CvtFileRec* rec, GEbox& box) {
  if (mlInTok(ge, rec, 0) != TokClass::GROUP) return cvtPushBack(rec);
  const std::int32_t o[4] = {ge->origin_x, ge->origin_y, ge->origin_x, ge->origin_y};
  std::int32_t* v[4] = {&box.x1, &box.y1, &box.x2, &box.y2};
  for (int i = 0; i < 4 && i < tokValueCount(rec); ++i) *v[i] = clampSum(tokInt(rec, i), o[i]);
}

// The object of a master section: a group becomes the page's root group, anything else joins it.
void placeInMaster(GEstate* ge, GEpage* page, Thing* t) {
  ThingGuard guard(ge, t);
  if (t->kind == ThingKind::GROUP) {
    // The old root goes with everything it holds.
    Thing* old = static_cast<Thing*>(gloc(ge, sizeof(Thing)));
    if (!old) throw CvtReadAbort(kCvtReadEnd);
    *old = page->root;
    page->root = *guard.release();
    gfree(ge, t);
    dropReadThing(ge, old);
    return;
  }
  if (page->root.kind != ThingKind::GROUP || !groupData(&page->root)) {
    gfree(ge, page->root.data);
    page->root.kind = ThingKind::GROUP;
    makeData(ge, &page->root, ThingKind::GROUP);
  }
  GEgroup* g = groupData(&page->root);
  const int before = g ? g->count : -1;
  tAddToGroup(ge, &page->root, t, -1);
  if (!g || g->count == before) throw CvtReadAbort(kCvtReadEnd);
  guard.release();
}

// A keyword of the section's own; false for one the section does not have.
bool sectionKeyword(GEstate* ge, CvtFileRec* rec, GEtemplate* t, Master m, Kw kw) {
  const int k = static_cast<int>(kw);
  auto in = [&](Kw first, Kw last) { return k >= int(first) && k <= int(last); };
  switch (m) {
    case Master::SLIDE:
      if (kw == Kw::S_EXT1) return readArea(ge, rec, t->title_area), true;
      if (kw == Kw::S_EXT2) return readArea(ge, rec, t->body_area), true;
      if (in(Kw::T_ATTR0, Kw::T_ATTR1))
        return mlInAttrBlock(ge, rec, &t->title_attrs[k - int(Kw::T_ATTR0)]), true;
      if (in(Kw::S_ATTR0, Kw::S_ATTR5))
        return mlInAttrBlock(ge, rec, &t->body_attrs[k - int(Kw::S_ATTR0)]), true;
      if (kw == Kw::BUILD_INFO) return mlInPendingBuildInfo(ge, rec), true;
      return false;
    case Master::TITLE:
      if (kw == Kw::S_EXT1) return readArea(ge, rec, t->extra_title_area), true;
      if (kw == Kw::S_EXT2) return readArea(ge, rec, t->extra_body_area), true;
      if (in(Kw::T_ATTR0, Kw::T_ATTR1))
        return mlInAttrBlock(ge, rec, &t->extra_title_attrs[k - int(Kw::T_ATTR0)]), true;
      return false;
    case Master::NOTES:
      if (kw == Kw::N_EXT1) return readArea(ge, rec, t->notes_areas[0]), true;
      if (kw == Kw::N_EXT2) return readArea(ge, rec, t->notes_areas[1]), true;
      if (in(Kw::N_ATTR0, Kw::N_ATTR5))
        return mlInAttrBlock(ge, rec, &t->notes_attrs[k - int(Kw::N_ATTR0)]), true;
      return false;
    default:
      return false;
  }
}

int readMaster(GEstate* ge, CvtFileRec* rec, Master m) {
  if (headerVersion(rec) >= 320) mlInCheckTables(ge, rec);
  mlInCheckTemplate(ge, rec);
  GEtemplate* t = ge->templ;
  if (m == Master::TITLE) {
    GEpage* page = model::zeroedArray<GEpage>(ge, 1);
    if (!page) throw CvtReadAbort(kCvtReadEnd);
    if (t->extra_page) {
      gClearPage(ge, t->extra_page);
      gfree(ge, t->extra_page);
    }
    t->extra_page = page;
    for (GEattrs& a : t->extra_title_attrs) a = ge->def_attrs;
  }
  GEpage* page = masterPage(t, m);
  bool hadObject = false;
  while (!(rec->flags & kCvtEndOfInput)) {
    const TokClass c = mlInTok(ge, rec, 1);
    if (sectionEnds(ge, rec, c)) break;
    if (c == TokClass::OBJECT) {
      mlInCheckPage(ge, rec, page);
      if (Thing* th = mlInPart(ge, rec, tokValue(rec))) placeInMaster(ge, page, th);
      hadObject = true;
      continue;
    }
    if (c != TokClass::KEYWORD) continue;
    const Kw kw = static_cast<Kw>(tokValue(rec));
    if (kw == Kw::LAYERS)
      ReadLAYERS(ge, rec, nullptr, nullptr);
    else if (kw == Kw::SLIDE_INFO)
      mlInSlideInfo(ge, rec);
    else
      sectionKeyword(ge, rec, t, m, kw);
  }
  if (!hadObject) mlInCheckPage(ge, rec, page);
  return 0;
}

}  // namespace

int mlInSlideMaster(GEstate* ge, CvtFileRec* rec) { return readMaster(ge, rec, Master::SLIDE); }
int mlInTitleMaster(GEstate* ge, CvtFileRec* rec) { return readMaster(ge, rec, Master::TITLE); }
int mlInHandoutMaster(GEstate* ge, CvtFileRec* rec) { return readMaster(ge, rec, Master::HANDOUT); }
int mlInOutlineMaster(GEstate* ge, CvtFileRec* rec) { return readMaster(ge, rec, Master::OUTLINE); }
int mlInNotesMaster(GEstate* ge, CvtFileRec* rec) { return readMaster(ge, rec, Master::NOTES); }

}  // namespace slideconv
