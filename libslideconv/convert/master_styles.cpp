// Master text styles and the end of the main master. Each level of a master style atom writes
// the template block its text type names: the title block, an outline level block, a notes block
// or the document defaults. The main master's end leaves the master, re-applies the template to
// the outline texts met so far and, in 95 files, releases the master's fonts and object slots.
#include "convert/master_styles.h"

#include "convert/color_schemes.h"
#include "convert/container_handlers.h"
#include "convert/context_marks.h"
#include "convert/conversion_setup.h"
#include "convert/object_slots.h"
#include "convert/template_placeholders.h"
#include "convert/text_characters.h"
#include "convert/text_conversion.h"
#include "graphics/ge_state.h"
#include "graphics/pages.h"
#include "graphics/print_settings.h"
#include "graphics/text/text_attrs.h"
#include "graphics/text/text_box_layout.h"
#include "graphics/text/text_bullets.h"
#include "records/text_records.h"

namespace slideconv {
namespace {

// Turns the formats of one style level into a block of ge->templ, or into ge->def_attrs. Fields
// are copied only when the format's mask announces them, so a block keeps its earlier value for
// whatever is absent. Body level 0 also overwrites much of the deeper levels, so levels must
// arrive from 0 upward. pptEndMainMaster then carries the finished blocks into the outline texts.
constexpr int kTextAndLines = 2, kBackground = 28;
constexpr int kDeepestIndent = 4;
constexpr int kBulletShown = 2;

// Sizes are held as the format's size times 10000: 24 becomes 240000. Without the size bit
// pptUpdateParaInfo is not called either.
void applySize(GEstate* ge, CvtFileRec* rec, GEattrs* b, const PSR_CharFormatAtom* f) {
  if (!(f->mask & 0x20000)) return;
  b->size = static_cast<std::int32_t>(f->size) * 10000;
  pptUpdateParaInfo(ge, rec, b);
}

// Font, colour and style of the character style rule; the block keeps what the format lacks.
void applyCharRest(GEstate* ge, CvtFileRec* rec, GEattrs* b, const PSR_CharFormatAtom* f) {
  if (f->mask & 0x10000) b->face = ppt_font_face(rec, static_cast<std::int16_t>(f->font));
  if (f->mask & 0x40000) b->fillFore = ppt_get_color(ge, rec, &f->color);
  // One set bit among the low 16 rewrites all four flags, so style 0x5 gives bold and underline
  // but switches italics and strike-through off. shadowKind is only ever set here, and 3 wins when
  // both its bits are present.
  if (f->mask & 0xFFFF) {
    b->bold = f->style & 1;
    b->italics = (f->style >> 1) & 1;
    b->underline = (f->style >> 2) & 1;
    b->strikeThru = (f->style >> 8) & 1;
    if (f->style & 0x10) b->shadowKind = 1;
    if (f->style & 0x200) b->shadowKind = 3;
  }
}

// The bullet font of a level reaches every deeper level.
template <typename Lookup>
void passBulletFont(GEstate* ge, int level, std::int32_t face, Lookup lookup) {
  // Level 0 writes levels 1 to 4 and level 4 writes none; a deeper level handled later can still
  // replace the font with its own.
  for (int deeper = level + 1; deeper <= kDeepestIndent; ++deeper)
    if (GEattrs* d = lookup(ge, deeper)) d->para[6] = face;
}

void applyBulletShown(GEattrs* b, const PSR_ParaFormatAtom* p) {
  if (p->mask & 0x01) b->para[3] = (p->bulletFlags & 1) ? kBulletShown : 0;
}

// Steps of a body or notes level before its sizes: the bullet's character, font and size.
template <typename Lookup>
void applyBullet(GEstate* ge, CvtFileRec* rec, GEattrs* b, const PSR_ParaFormatAtom* p, int level,
                 Lookup lookup) {
  if (p->mask & 0x80) b->para[7] = ppt_bullet_byte(p->bulletChar);
  if (p->mask & 0x10) {
    b->para[6] = ppt_font_face(rec, static_cast<std::int16_t>(p->bulletFont));
    passBulletFont(ge, level, b->para[6], lookup);
  }
  if (p->mask & 0x40) b->para[4] = p->bulletSize * 10;
  // A bullet colour also turns the bullet on. Callers run applyBulletShown afterwards, so an
  // explicit flag has the last word: mask 0x21 with bulletFlags 0 leaves para[3] at 0.
  if (p->mask & 0x20) {
    b->para[3] = kBulletShown;
    b->para[5] = ppt_get_color(ge, rec, &p->bulletColor);
  }
}

// The outline texts met before the main master's end take the template's blocks again.
void reapplyTemplate(GEstate* ge, CvtFileRec* rec) {
  GEtemplate* t = ge->templ;
  if (!t) return;
  for (int i = 0; i < ge->page_count; ++i) {
    GEpage& page = ge->pages[i];
    for (int j = 0; j < page.outline_count; ++j) {
      Thing* box = page.outline_texts[j].box;
      if (!box) continue;
      if (page.outline_texts[j].category != 2) {
        // A copy, so that the colour set for kind 2 does not leak into the template's title block.
        GEattrs a = t->title_attrs[0];
        if (page.outline_texts[j].kind == 2)
          a.fillFore = schemeWord(&t->master.scheme, kTextAndLines);
        pptUpdateAttrs(ge, rec, box, &a);
        continue;
      }
      // The whole box takes the level 0 block first; the loop below then lays each paragraph's own
      // level over it.
      pptUpdateAttrs(ge, rec, box, &t->body_attrs[0]);
      WqText text{};
      tInitTextEdit(ge, box, &text, 1, 0);
      for (int at = 0; at < text.count;) {
        int s = 0, e = -1;
        grGetParagraphIndices(ge, &text, at, &s, &e);
        if (e < 0) break;
        // The bullet count less one is the level: two bullets select level 1.
        const int k = grGetNumberofBullets(ge, &text, s, e) - 1;
        if (const GEattrs* level = grGetTabAttr(ge, k))
          geApplyTextStrAttrs(ge, level, &text, s, e - s, 0);
        // Stops the walk if the paragraph end would not move it forward.
        if (e + 1 <= at) break;
        at = e + 1;
      }
      snapshotTextEdit(ge, &text, box);
      dwqtext(&text);
    }
  }
}

}  // namespace

// Level 0 uses entry 1 and level 4 entry 5, since entry 0 holds the separate copy that
// doSetTemplateNotesAttr makes of level 0.
GEattrs* grGetTabNotesAttr(GEstate* ge, int level) {
  if (!ge->templ) return nullptr;
  return &ge->templ->notes_attrs[level >= 1 && level <= kDeepestIndent ? level + 1 : 1];
}

// The texts are updated while the 95 faces, font table and slots still exist. The slots freed here
// include the one pptStartMainMaster adds for 95 files.
int pptEndMainMaster(GEstate* ge, CvtFileRec* rec) {
  clearMark(rec, Mark::MainMaster);
  reapplyTemplate(ge, rec);
  if (isVersion7()) {
    mlFreeFaces(ge);
    ppt_free_font_table(ge, rec);
    if (rec->slots) ppt_free_objects(ge, rec);
  }
  return 0;
}

int doSetTemplateTitleAttr(GEstate* ge, CvtFileRec* rec, const PSR_ParaFormatAtom* para,
                           const PSR_CharFormatAtom* chars, int) {
  GEtemplate* t = ge->templ;
  if (!t) return 0;
  GEattrs* b = &t->title_attrs[0];
  if (para->mask & 0x800) b->horJust = para->alignment;
  applySize(ge, rec, b, chars);
  applyCharRest(ge, rec, b, chars);
  // Copied last, so the second title block receives every change made above.
  t->title_attrs[1] = *b;
  return 0;
}

int doSetTemplateBulletAttr(GEstate* ge, CvtFileRec* rec, const PSR_ParaFormatAtom* para,
                            const PSR_CharFormatAtom* chars, int level) {
  GEtemplate* t = ge->templ;
  GEattrs* b = grGetTabAttr(ge, level);
  if (!t || !b) return 0;
  applyBullet(ge, rec, b, para, level, grGetTabAttr);
  applyBulletShown(b, para);
  // A visible bullet in the background colour could not be seen, so it takes the text and lines
  // colour.
  if (b->para[3] != 0 && b->para[5] == schemeWord(&t->master.scheme, kBackground))
    b->para[5] = schemeWord(&t->master.scheme, kTextAndLines);
  if (para->mask & 0x800) b->horJust = para->alignment;
  // Must precede the spacing, which scales with b->size: spacing 100 at size 240000 gives 100 *
  // 240000 * 1.2 / 1e6 = 28.8 points.
  applySize(ge, rec, b, chars);
  auto dots = [&](std::int32_t v) { return grPointsToDots(ge, v * double(b->size) * 1.2 / 1e6); };
  if (para->mask & 0x1000) b->vSpaceLine = dots(para->lineSpacing);
  if (para->mask & 0x2000) b->vSpaceFirst = dots(para->spaceBefore);
  if (para->mask & 0x4000) b->vSpaceLast = dots(para->spaceAfter);
  applyCharRest(ge, rec, b, chars);
  // Only level 0 goes on to seed the others. Size, alignment, spacing and bullet size are not
  // passed down; the bullet font already was, by applyBullet.
  if (level != 0) return 0;
  t->body_attrs[0] = *b;
  for (int deeper = 1; deeper <= kDeepestIndent; ++deeper) {
    GEattrs* d = grGetTabAttr(ge, deeper);
    d->para[3] = b->para[3];
    d->para[5] = b->para[5];
    d->para[7] = b->para[7];
    d->fillFore = b->fillFore;
    d->bold = b->bold;
    d->italics = b->italics;
    d->underline = b->underline;
    d->strikeThru = b->strikeThru;
    d->shadowKind = b->shadowKind;
    d->face = b->face;
  }
  return 0;
}

// Unlike the body handler, this takes no spacing and passes only the bullet font to deeper levels.
int doSetTemplateNotesAttr(GEstate* ge, CvtFileRec* rec, const PSR_ParaFormatAtom* para,
                           const PSR_CharFormatAtom* chars, int level) {
  GEtemplate* t = ge->templ;
  GEattrs* b = grGetTabNotesAttr(ge, level);
  if (!t || !b) return 0;
  applyBullet(ge, rec, b, para, level, grGetTabNotesAttr);
  if (para->mask & 0x800) b->horJust = para->alignment;
  applyBulletShown(b, para);
  applySize(ge, rec, b, chars);
  applyCharRest(ge, rec, b, chars);
  if (level == 0) t->notes_attrs[0] = *b;
  return 0;
}

int doSetTemplateSubTitleAttr(GEstate*, CvtFileRec*, const PSR_ParaFormatAtom*,
                              const PSR_CharFormatAtom*, int, int) {
  return 0;
}

// Needs no template: it writes the defaults that appendPage hands to each page it adds.
int doSetDefaultAttr(GEstate* ge, CvtFileRec* rec, const PSR_ParaFormatAtom*,
                     const PSR_CharFormatAtom* chars, int) {
  applySize(ge, rec, &ge->def_attrs, chars);
  applyCharRest(ge, rec, &ge->def_attrs, chars);
  return 0;
}

}  // namespace slideconv
