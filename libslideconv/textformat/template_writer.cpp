// The presentation template as written: five master sections (slide, title, handout, outline and
// notes master) with their placeholder areas, the attribute blocks of titles, body levels and
// notes, and each master page's slide information, layers and root group. Attribute blocks are
// written against the writer's memory, so a block equal to what was last written is the bare
// pair of its name and END lines. The title master is written only when the template has one.
#include "graphics/codecs/char_output.h"
#include "graphics/cvt_file_rec.h"
#include "graphics/ge_state.h"
#include "textformat/keywords.h"
#include "textformat/section_hooks.h"
#include "textformat/text_writer.h"
#include "textformat/writer_output.h"

namespace slideconv {

using namespace grtext;

namespace {

void outArea(GEstate* ge, CvtFileRec* rec, Kw kw, const GEbox& b) {
  cprintf(ge, rec, " %s <%lld %lld %lld %lld>\n", kwText(kw), rel(b.x1, ge->origin_x),
          rel(b.y1, ge->origin_y), rel(b.x2, ge->origin_x), rel(b.y2, ge->origin_y));
}

// One attribute block between its name line and its END line; `lead` is the blank that the
// slide and title master blocks start with.
void outBlock(GEstate* ge, CvtFileRec* rec, Kw kw, const GEattrs& block, const char* lead) {
  cprintf(ge, rec, "%s%s\n", lead, kwText(kw));
  outColumn(rec) = 0;
  if (AttrCmp(ge, &block, &rec->attrs)) {
    outDepth(rec) = 2;
    mlOutAttrs(ge, &block, 0, rec);
    outDepth(rec) = 0;
  }
  cprintf(ge, rec, "%s%s %s\n", lead, kwText(Kw::END), kwText(kw));
}

// The master page's slide information, layers and root group, one level deep.
void outMasterPage(GEstate* ge, CvtFileRec* rec, GEpage* page) {
  outDepth(rec) = 1;
  mlOutSlideInfo(ge, rec, page);
  mlOutLayers(ge, rec, page);
  mlOutPart(ge, rec, &page->root, 0);
  outDepth(rec) = 0;
  outColumn(rec) = 0;
}

void outSectionEnd(GEstate* ge, CvtFileRec* rec, Kw kw, const char* after = "") {
  cprintf(ge, rec, "%s %s\n%s", kwText(Kw::END), kwText(kw), after);
}

}  // namespace

void mlOutTemplateInfo(GEstate* ge, CvtFileRec* rec) {
  GEtemplate* t = ge->templ;
  if (!t) return;
  constexpr Kw kSlideBlocks[8] = {Kw::T_ATTR0, Kw::T_ATTR1, Kw::S_ATTR0, Kw::S_ATTR1,
                                  Kw::S_ATTR2, Kw::S_ATTR3, Kw::S_ATTR4, Kw::S_ATTR5};
  constexpr Kw kNotesBlocks[6] = {Kw::N_ATTR0, Kw::N_ATTR1, Kw::N_ATTR2,
                                  Kw::N_ATTR3, Kw::N_ATTR4, Kw::N_ATTR5};
  cprintf(ge, rec, "%s\n", kwText(Kw::SLIDE_MASTER));
  outArea(ge, rec, Kw::S_EXT1, t->title_area);
  outArea(ge, rec, Kw::S_EXT2, t->body_area);
  for (int i = 0; i < 8; ++i)
    outBlock(ge, rec, kSlideBlocks[i], i < 2 ? t->title_attrs[i] : t->body_attrs[i - 2], " ");
  outMasterPage(ge, rec, &t->master);
  outSectionEnd(ge, rec, Kw::SLIDE_MASTER);

  if (t->extra_page) {
    cprintf(ge, rec, "%s\n", kwText(Kw::TITLE_MASTER));
    outArea(ge, rec, Kw::S_EXT1, t->extra_title_area);
    outArea(ge, rec, Kw::S_EXT2, t->extra_body_area);
    for (int i = 0; i < 2; ++i) outBlock(ge, rec, kSlideBlocks[i], t->extra_title_attrs[i], " ");
    outMasterPage(ge, rec, t->extra_page);
    outSectionEnd(ge, rec, Kw::TITLE_MASTER);
  }

  cprintf(ge, rec, "%s\n", kwText(Kw::HANDOUT_MASTER));
  outMasterPage(ge, rec, &t->handout_master);
  outSectionEnd(ge, rec, Kw::HANDOUT_MASTER);

  cprintf(ge, rec, "%s\n", kwText(Kw::OUTLINE_MASTER));
  outMasterPage(ge, rec, &t->outline_master);
  outSectionEnd(ge, rec, Kw::OUTLINE_MASTER);

  cprintf(ge, rec, "%s\n", kwText(Kw::NOTES_MASTER));
  outArea(ge, rec, Kw::N_EXT1, t->notes_areas[0]);
  outArea(ge, rec, Kw::N_EXT2, t->notes_areas[1]);
  for (int i = 0; i < 6; ++i) outBlock(ge, rec, kNotesBlocks[i], t->notes_attrs[i], "");
  outMasterPage(ge, rec, &t->notes_master);
  outSectionEnd(ge, rec, Kw::NOTES_MASTER, "\n");
}

}  // namespace slideconv
