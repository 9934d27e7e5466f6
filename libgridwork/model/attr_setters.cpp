// Setters of a cell's formatting: each builds the attribute record the cell
// should have, interns it and stores its index in the cell record.
//
// Pool records are never changed, except record 1 (the sheet default), which
// ssSetCellAllAttrs rewrites in place when it is applied to a record whose
// index is 1, so that every cell inheriting from it sees the change.
#include <cstring>

#include "model/attr_accessors.h"
#include "model/attr_pool.h"
#include "model/ss_context.h"
#include "state/cell.h"

namespace gridwork {
namespace {

constexpr uint16_t kSheetDefaultDex = 1;

// Returned by value because a pool record is shared by the cells that hold its index; the setters
// edit the copy and intern the result.
SSCellAttr CopyOf(const SSContext* ctx, uint16_t dex) { return *ctx->attrPools.attrs.index[dex]; }

// Shared tail of the pool-part setters: nothing changes when the interned
// part is the one the cell's record names itself.
void StorePart(SSContext* ctx, SSCell* cell, uint16_t SSCellAttr::*field, uint16_t partDex,
               uint32_t local) {
  // Equal parts share one pool index, so comparing two 16-bit numbers is enough to see that the
  // part is unchanged. The local flag matters as much as the index: while it is clear, the part is
  // supplied by the record named in inheritDex and the new index would have no effect.
  SSCellAttr r = CopyOf(ctx, cell->attr);
  if (r.*field == partDex) return;
  r.*field = partDex;
  r.bits |= local;
  cell->attr = SSAttrDex(ctx, &r);
}

void StoreBorderRec(SSContext* ctx, SSCell* cell, const SSBorderRec& b) {
  StorePart(ctx, cell, &SSCellAttr::borderDex, SSBorderDex(ctx, &b), attrbit::kLocalBorders);
}

// Shared tail of the bit setters (no equality shortcut).
void StoreBits(SSContext* ctx, SSCell* cell, uint32_t mask, uint32_t value, uint32_t local) {
  // Clears the whole group under mask before setting the new bits, so no old bits of the group
  // survive. Value is masked too, which keeps an oversized argument from reaching neighbouring
  // groups: colour 0x1FF ends up as 0xFF.
  SSCellAttr r = CopyOf(ctx, cell->attr);
  r.bits = (r.bits & ~mask) | (value & mask) | local;
  cell->attr = SSAttrDex(ctx, &r);
}

// Picks the current value where the caller passed the field's keep value, which is the field's
// highest value (255, 3 or 7).
uint32_t Keep(uint32_t given, uint32_t keep, uint32_t current) {
  return given == keep ? current : given;
}

}  // namespace

void ssSetCellFont(SSContext* ctx, SSCell* cell, uint32_t font) {
  // The pool holds whole font words, so a partial change is completed from the current font first.
  // With face 3, size 10, bold 1 as current, a request of face 255, size 12, bold 3 gives face 3,
  // size 12, bold 1. When the new record is stored, the kept fields become local to it along with
  // the changed ones.
  const uint32_t cur = ssFontFor(ctx, cell->attr)->word;
  const SSFontRec rec{MakeFontWord(
      Keep(FontFace(font), 255, FontFace(cur)), Keep(FontSize(font), 255, FontSize(cur)),
      Keep(FontBold(font), 3, FontBold(cur)), Keep(FontItalic(font), 3, FontItalic(cur)),
      Keep(FontUline(font), 7, FontUline(cur)))};
  StorePart(ctx, cell, &SSCellAttr::fontDex, SSFontDex(ctx, &rec), attrbit::kLocalFont);
}

void ssSetCellStyle(SSContext* ctx, SSCell* cell, uint32_t style) {
  const SSStyleRec* cur = ssStyleFor(ctx, cell->attr);
  // Each byte has its own keep value: style 0x02FF leaves the number style alone and sets the
  // precision to 2. The last two bytes must be zero because interning compares the record's bytes.
  const SSStyleRec rec{static_cast<uint8_t>(Keep(style & 0xFF, 255, cur->style)),
                       static_cast<uint8_t>(Keep((style >> 8) & 0xFF, 255, cur->prec)),
                       {0, 0}};
  StorePart(ctx, cell, &SSCellAttr::styleDex, SSStyleDex(ctx, &rec), attrbit::kLocalStyle);
}

void ssSetCellBorders(SSContext* ctx, SSCell* cell, const uint8_t* borders) {
  // Borders and shading share one record, so the current one is copied to carry the shading over.
  // The caller must supply 16 bytes.
  SSBorderRec b = *ssBordersFor(ctx, cell->attr);
  std::memcpy(b.sides, borders, sizeof b.sides);
  StoreBorderRec(ctx, cell, b);
}

void ssSetCellShade(SSContext* ctx, SSCell* cell, const uint8_t* shades) {
  // Mirror of ssSetCellBorders: the sides are carried over and 4 bytes are read from shades.
  SSBorderRec b = *ssBordersFor(ctx, cell->attr);
  std::memcpy(b.shades, shades, sizeof b.shades);
  StoreBorderRec(ctx, cell, b);
}

void ssSetCellShadeParts(SSContext* ctx, SSCell* cell, int a, int b, int c) {
  const uint8_t shades[4] = {static_cast<uint8_t>(a), static_cast<uint8_t>(b),
                             static_cast<uint8_t>(c), 0};
  ssSetCellShade(ctx, cell, shades);
}

void ssSetCellShadeBorders(SSContext* ctx, SSCell* cell, const uint8_t* shades,
                           const uint8_t* borders) {
  // Needs no current record, since the two copies fill all 20 bytes and leave nothing
  // uninitialised to be interned.
  SSBorderRec b;
  std::memcpy(b.sides, borders, sizeof b.sides);
  std::memcpy(b.shades, shades, sizeof b.shades);
  StoreBorderRec(ctx, cell, b);
}

void ssSetCellAlign(SSContext* ctx, SSCell* cell, int horizontal, int vertical, int wrap) {
  // Horizontal 2, vertical 0, wrap 1 gives 0x1000 | 0 | 0x4000 = 0x5000 under the mask 0xFF00. All
  // three are replaced together, with no keep value, and must fit their field widths: the mask
  // covers the group as a whole, not each field.
  const uint32_t value = static_cast<uint32_t>(horizontal) << attrbit::kHAlignShift |
                         static_cast<uint32_t>(vertical) << attrbit::kVAlignShift |
                         static_cast<uint32_t>(wrap) << attrbit::kWrapShift;
  StoreBits(ctx, cell, attrbit::kAlignMask, value, attrbit::kLocalAlign);
}

void ssSetCellColor(SSContext* ctx, SSCell* cell, int colour) {
  StoreBits(ctx, cell, attrbit::kColorMask, static_cast<uint32_t>(colour), attrbit::kLocalColor);
}

void ssSetCellProt(SSContext* ctx, SSCell* cell, int protection) {
  StoreBits(ctx, cell, attrbit::kProtMask, static_cast<uint32_t>(protection) << attrbit::kProtShift,
            attrbit::kLocalProt);
}

void ssSetCellVisib(SSContext* ctx, SSCell* cell, int visibility) {
  StoreBits(ctx, cell, attrbit::kVisibMask,
            static_cast<uint32_t>(visibility) << attrbit::kVisibShift, attrbit::kLocalVisib);
}

int ssSetCellAllAttrs(SSContext* ctx, SSCell* cell, const SSAttrSet* set) {
  SSCellAttr r = CopyOf(ctx, cell->attr);
  int count = 0;
  // Copies only the masked bits because the presence flags sit at other positions than the local
  // flags: setbit::kBorders is bit 25, which in a record means kLocalStyle.
  auto take = [&](uint32_t mask, uint32_t local) {
    r.bits = (r.bits & ~mask) | (set->bits & mask) | local;
    ++count;
  };
  if ((set->bits & setbit::kBorders) != 0) {
    r.borderDex = SSBorderDex(ctx, &set->borders);
    r.bits |= attrbit::kLocalBorders;
    ++count;
  }
  // Font and style replace the old part whole, without the Keep step of ssSetCellFont and
  // ssSetCellStyle.
  if ((set->bits & setbit::kFont) != 0) {
    const SSFontRec font{set->font};
    r.fontDex = SSFontDex(ctx, &font);
    r.bits |= attrbit::kLocalFont;
    ++count;
  }
  if ((set->bits & setbit::kStyle) != 0) {
    const SSStyleRec style{static_cast<uint8_t>(set->style & 0xFF),
                           static_cast<uint8_t>((set->style >> 8) & 0xFF),
                           {0, 0}};
    r.styleDex = SSStyleDex(ctx, &style);
    r.bits |= attrbit::kLocalStyle;
    ++count;
  }
  if ((set->bits & setbit::kColor) != 0) take(attrbit::kColorMask, attrbit::kLocalColor);
  if ((set->bits & setbit::kAlign) != 0) take(attrbit::kAlignMask, attrbit::kLocalAlign);
  if ((set->bits & setbit::kProt) != 0) take(attrbit::kProtMask, attrbit::kLocalProt);
  if ((set->bits & setbit::kVisib) != 0) take(attrbit::kVisibMask, attrbit::kLocalVisib);
  if (count == 0) return 0;
  // Here r began as a copy of record 1, so parts missing from the set are written back as they
  // were. The single-part setters have no such branch: on a cell with index 1 they intern a new
  // record and move that cell alone.
  if (cell->attr == kSheetDefaultDex) {
    *ctx->attrPools.attrs.index[kSheetDefaultDex] = r;
  } else {
    cell->attr = SSAttrDex(ctx, &r);
  }
  return 1;
}

uint16_t getBorderDex(SSContext* ctx, uint32_t cellId) {
  return ctx->attrPools.attrs.index[ssCellRec(ctx, cellId)->attr]->borderDex;
}

}  // namespace gridwork
