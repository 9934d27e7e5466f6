// How a freshly read object takes its attributes: a copy of the reader's current block with the
// pending values of its kind, colour indices checked against the palette and the line
// transparency computed; and master attribute blocks read up to their END. See text_reader.h.
#include <algorithm>

#include "graphics/colours/colormap.h"
#include "graphics/cvt_file_rec.h"
#include "graphics/ge_state.h"
#include "graphics/pages.h"
#include "graphics/text/cvt_text.h"
#include "textformat/lexer.h"
#include "textformat/text_reader.h"

namespace slideconv {

using namespace grtext;

namespace {

// Bits of attrFlags. The comment bit goes to one object and is then cleared from the reader's
// block; the callback bit is set on an object whose callbackRef is not 0.
constexpr std::uint32_t kHasComment = 0x200000;
constexpr std::uint32_t kHasCallback = 0x100000;

// Looks only in the first colormap. With no map, or an index outside it, the answer is false and
// the colour counts as opaque.
bool transparentEntry(const GEstate* ge, std::int32_t index) {
  if (ge->colormaps.count < 1 || !ge->colormaps.maps) return false;
  const GEcolormap& m = ge->colormaps.maps[0];
  return index >= 0 && index < m.count && m.entries && m.entries[index].transparent;
}

void takePending(GEstate* ge, CvtFileRec* rec, Thing* t) {
  if (GEellipse* e = ellipseData(t)) {
    e->sides = rec->sides;
    e->start_angle = rec->arc_start;
    e->end_angle = rec->arc_end;
    std::copy(rec->sshape, rec->sshape + 13, e->sshape);
  } else if (GEtextbox* tb = textboxData(t)) {
    tb->text_off_x = rec->text_off[0];
    tb->text_off_y = rec->text_off[1];
    tb->h_space = rec->field_width;
    tb->v_align = rec->v_align;
    // Version 1 text boxes get fill type 5 with value 1000 whatever the block held, and so do the
    // strings already in the box.
    if (rec->version[0] == 1) {
      t->attrs.fillType = 5;
      t->attrs.fillValue = 1000;
      for (int i = 0; tb->strings && i < tb->string_count; ++i)
        if (Thing* s = tb->strings[i]) s->attrs.fillType = 5, s->attrs.fillValue = 1000;
    }
  } else if (GErect* r = rectData(t)) {
    r->radius_x = rec->radius[0];
    r->radius_y = rec->radius[1];
    r->scale_corners = rec->scale_corners;
    r->pos_x = rec->position[0];
    r->pos_y = rec->position[1];
    std::copy(rec->sshape, rec->sshape + 13, r->sshape);
  } else if (t->kind == ThingKind::LINE && t->data) {
    std::copy(rec->lshape, rec->lshape + 11, static_cast<GEline*>(t->data)->words);
  } else if (GEimage* im = imageData(t)) {
    // Replaces the fill that mlInSetAttrs has just copied from the block, so this must run after
    // that copy.
    t->attrs.fillValue = 0;
    t->attrs.fillType = 0;
    im->cmap = rec->cmap;
  } else if (GEplaceholder* ph = placeholderData(t)) {
    ph->obj_type = rec->template_flags[0];
    ph->kind = rec->template_flags[1];
    ph->flags = (ph->flags & ~1u) | (rec->template_flags[2] & 1);
    ph->cart_index = rec->template_flags[3];
    ph->rect = GEbox{rec->area[0], rec->area[1], rec->area[2], rec->area[3]};
    // Keeps the rectangle at least one unit wide and high: x1 100 with x2 40 gives x2 101.
    if (ph->rect.x2 <= ph->rect.x1) ph->rect.x2 = clampSum(ph->rect.x1, 1);
    if (ph->rect.y2 <= ph->rect.y1) ph->rect.y2 = clampSum(ph->rect.y1, 1);
  }
}

}  // namespace

void mlInSetAttrs(GEstate* ge, CvtFileRec* rec, Thing* t, int*) {
  if (!t) return;
  GEattrs& cur = rec->attrs;
  if (rec->version[0] == 1) {
    cur.lineFore = cur.fillFore;
    cur.lineBack = cur.fillBack;
  }
  t->attrs = cur;
  t->layer = rec->layer;
  // Cleared only after the copy, so this object keeps the bit and the next one does not inherit
  // it.
  cur.attrFlags &= ~kHasComment;
  if (rec->flags & kCvtTransparent) {
    SetToTransparent(ge, rec, &t->attrs, static_cast<int>(Kw::BACKGROUND_COLOR));
    SetToTransparent(ge, rec, &t->attrs, static_cast<int>(Kw::LINE_BACKGROUND_COLOR));
  }
  takePending(ge, rec, t);
  // ReadCBACK stores the number plus one, so 0 means no callback and CBACK 0 arrives here as 1.
  // The object has its reference from the copy above; the block's is reset for the next object.
  if (cur.callbackRef != 0) {
    t->attrs.attrFlags |= kHasCallback;
    cur.callbackRef = 0;
  }
  GEattrs& a = t->attrs;
  const int colours = paletteSize(ge);
  // Only the upper end is checked: with 16 colours, index 16 becomes 0 while -1 stays.
  for (std::int32_t* c :
       {&a.fillFore, &a.fillBack, &a.lineFore, &a.lineBack, &a.shadowColor, &a.para[5]})
    if (*c >= colours) *c = 0;
  const bool fore = transparentEntry(ge, a.lineFore), back = transparentEntry(ge, a.lineBack);
  a.lineTransparency = fore && back ? 5 : fore ? 7 : back ? 13 : 3;
  if (headerVersion(rec) < 320 && (t->flags & kThingHidden)) {
    const GEpage* page = currentPageRecord(ge);
    const auto* flags = page ? static_cast<const std::uint32_t*>(page->layer_flags) : nullptr;
    if (flags && t->layer >= 0 && t->layer < page->layer_count && (flags[t->layer] & 3))
      t->flags &= ~kThingHidden;
  }
}

void mlInAttrBlock(GEstate* ge, CvtFileRec* rec, GEattrs* dest) {
  while (!(rec->flags & kCvtEndOfInput)) {
    const TokClass c = mlInTok(ge, rec, 1);
    if (c == TokClass::END) break;
    if (c != TokClass::KEYWORD) continue;
    // The END keyword is followed by one more token, which is consumed here so that the caller
    // starts after it.
    if (tokIsKeyword(rec, Kw::END)) {
      mlInTok(ge, rec, 0);
      break;
    }
    callKeywordHandler(ge, rec, tokValue(rec), nullptr, nullptr);
  }
  // The whole block is copied, so attributes the section did not name keep the values the reader
  // held before it.
  if (dest) *dest = rec->attrs;
}

}  // namespace slideconv
