// Merging a change set into an attribute record: the keep values of a set
// (255 for bytes, 3 for two-bit items, 7 for three-bit items) leave the item
// as the record resolves it; every part the set holds becomes local. A
// border side with a line kind and thickness 255 gives only its colour.
#include <cstring>

#include "model/attr_accessors.h"
#include "model/attr_pool.h"
#include "model/doc_globals.h"
#include "model/ss_context.h"

namespace gridwork {
namespace {

uint32_t Keep(uint32_t given, uint32_t keep, uint32_t current) {
  return given == keep ? current : given;
}

uint32_t Field(uint32_t bits, uint32_t mask, int shift) { return (bits & mask) >> shift; }

// A merged face of 0 names the first face of the document's typeface table:
// a later entry of that name when there is one, else entry 0 itself. Adding
// the name again would give every document a second copy of its first face
// at its first load, and a file that never reads back as it was written.
uint32_t FirstFace(SSContext* ctx, uint32_t face) {
  if (face != 0) return face;
  const SSFaceTable& t = ctx->docGlobals->faceTable;
  if (t.count <= 0 || t.names == nullptr || t.names[0] == nullptr) return face;
  for (int32_t i = 1; i < t.count; ++i)
    if (t.names[i] != nullptr && std::strcmp(t.names[i], t.names[0]) == 0)
      return static_cast<uint32_t>(i);
  return face;
}

}  // namespace

uint16_t ssMergedAttrDex(SSContext* ctx, const SSAttrSet* set, uint16_t index) {
  SSCellAttr r = *ctx->attrPools.attrs.index[index];
  const uint32_t has = set->bits;
  if ((has & setbit::kStyle) != 0) {
    const SSStyleRec* cur = ssStyleFor(ctx, index);
    const SSStyleRec style{static_cast<uint8_t>(Keep(set->style & 0xFF, 255, cur->style)),
                           static_cast<uint8_t>(Keep((set->style >> 8) & 0xFF, 255, cur->prec)),
                           {0, 0}};
    r.styleDex = SSStyleDex(ctx, &style);
    r.bits |= attrbit::kLocalStyle;
  }
  if ((has & setbit::kFont) != 0) {
    const uint32_t cur = ssFontFor(ctx, index)->word;
    const uint32_t f = set->font;
    const SSFontRec font{MakeFontWord(
        FirstFace(ctx, Keep(FontFace(f), 255, FontFace(cur))),
        Keep(FontSize(f), 255, FontSize(cur)), Keep(FontBold(f), 3, FontBold(cur)),
        Keep(FontItalic(f), 3, FontItalic(cur)), Keep(FontUline(f), 7, FontUline(cur)))};
    r.fontDex = SSFontDex(ctx, &font);
    r.bits |= attrbit::kLocalFont;
  }
  if ((has & setbit::kAlign) != 0) {
    // Kept items come from the resolved alignment, as the other parts do.
    const uint32_t cur = ssBitsFor(ctx, index, attrbit::kLocalAlign);
    using namespace attrbit;
    const uint32_t h =
        Keep(Field(has, kHAlignMask, kHAlignShift), 7, Field(cur, kHAlignMask, kHAlignShift));
    const uint32_t v =
        Keep(Field(has, kVAlignMask, kVAlignShift), 7, Field(cur, kVAlignMask, kVAlignShift));
    const uint32_t w =
        Keep(Field(has, kWrapMask, kWrapShift), 3, Field(cur, kWrapMask, kWrapShift));
    r.bits = (r.bits & ~kAlignMask) | h << kHAlignShift | v << kVAlignShift | w << kWrapShift |
             kLocalAlign;
  }
  if ((has & setbit::kColor) != 0) {
    r.bits = (r.bits & ~attrbit::kColorMask) | (has & attrbit::kColorMask) | attrbit::kLocalColor;
  }
  if ((has & setbit::kProt) != 0) {
    r.bits = (r.bits & ~attrbit::kProtMask) | (has & attrbit::kProtMask) | attrbit::kLocalProt;
  }
  if ((has & setbit::kVisib) != 0) {
    r.bits = (r.bits & ~attrbit::kVisibMask) | (has & attrbit::kVisibMask) | attrbit::kLocalVisib;
  }
  if ((has & setbit::kBorders) != 0) {
    SSBorderRec b = *ssBordersFor(ctx, index);
    for (int side = 0; side < 4; ++side) {
      const uint8_t* given = set->borders.sides + 4 * side;
      if (given[0] == 255) continue;
      // Thickness 255 changes the colour alone, keeping the line.
      if (given[1] == 255)
        b.sides[4 * side + 2] = given[2];
      else
        std::memcpy(b.sides + 4 * side, given, 4);
    }
    for (int i = 0; i < 3; ++i) {
      if (set->borders.shades[i] != 255) b.shades[i] = set->borders.shades[i];
    }
    r.borderDex = SSBorderDex(ctx, &b);
    r.bits |= attrbit::kLocalBorders;
  }
  return SSAttrDex(ctx, &r);
}

uint16_t ssMergedDex(SSContext* ctx, uint16_t from, uint16_t onto) {
  const SSAttrPools& p = ctx->attrPools;
  const SSCellAttr& r = *p.attrs.index[from];
  SSAttrSet set{};
  if ((r.bits & attrbit::kLocalStyle) != 0) {
    const SSStyleRec* s = StyleRecAt(p, r.styleDex);
    set.style = static_cast<uint32_t>(s->style) | static_cast<uint32_t>(s->prec) << 8;
    set.bits |= setbit::kStyle;
  }
  if ((r.bits & attrbit::kLocalFont) != 0) {
    set.font = FontRecAt(p, r.fontDex)->word;
    set.bits |= setbit::kFont;
  }
  if ((r.bits & attrbit::kLocalBorders) != 0) {
    set.borders = *BorderRecAt(p, r.borderDex);
    set.bits |= setbit::kBorders;
  }
  if ((r.bits & attrbit::kLocalAlign) != 0)
    set.bits |= (r.bits & attrbit::kAlignMask) | setbit::kAlign;
  if ((r.bits & attrbit::kLocalColor) != 0)
    set.bits |= (r.bits & attrbit::kColorMask) | setbit::kColor;
  if ((r.bits & attrbit::kLocalProt) != 0)
    set.bits |= (r.bits & attrbit::kProtMask) | setbit::kProt;
  if ((r.bits & attrbit::kLocalVisib) != 0) {
    set.bits |= (r.bits & attrbit::kVisibMask) | setbit::kVisib;
  }
  return ssMergedAttrDex(ctx, &set, onto);
}

}  // namespace gridwork
