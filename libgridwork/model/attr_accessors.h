// Readers of a cell's formatting from the interned attribute records: one item
// each, in four forms (by cell id, by cell record `_CP`, by attribute index
// `_DEX`, and the sheet default `SS_GET_DEF_`).
//
// An item whose local flag is set in a record comes from that record, any
// other from the record its inheritDex names (the sheet default, 1). The
// sheet-default forms read record 1's own fields whatever its flags. All are
// pure reads; returned pointers point into the pools and stay valid while the
// document lives.
#pragma once

#include <cstdint>

#include "model/attr_pool.h"
#include "model/doc_globals.h"
#include "model/ss_context.h"
#include "state/cell.h"

namespace gridwork {

inline const SSCell* ssCellRec(const SSContext* ctx, uint32_t cellId) {
  return static_cast<const SSCell*>(ObjPtr(ctx, cellId));
}

// The record that supplies the part whose local flag is `local`.
inline const SSCellAttr* ssAttrFor(const SSContext* ctx, uint16_t dex, uint32_t local) {
  const SSAttrPools& p = ctx->attrPools;
  const SSCellAttr* r = p.attrs.index[dex];
  return (r->bits & local) != 0 ? r : p.attrs.index[r->inheritDex];
}

inline const SSStyleRec* ssStyleFor(const SSContext* ctx, uint16_t dex) {
  return StyleRecAt(ctx->attrPools, ssAttrFor(ctx, dex, attrbit::kLocalStyle)->styleDex);
}
inline const SSFontRec* ssFontFor(const SSContext* ctx, uint16_t dex) {
  return FontRecAt(ctx->attrPools, ssAttrFor(ctx, dex, attrbit::kLocalFont)->fontDex);
}
inline uint16_t ssBorderDexFor(const SSContext* ctx, uint16_t dex) {
  return ssAttrFor(ctx, dex, attrbit::kLocalBorders)->borderDex;
}
inline const SSBorderRec* ssBordersFor(const SSContext* ctx, uint16_t dex) {
  return BorderRecAt(ctx->attrPools, ssBorderDexFor(ctx, dex));
}
inline uint32_t ssBitsFor(const SSContext* ctx, uint16_t dex, uint32_t local) {
  return ssAttrFor(ctx, dex, local)->bits;
}

// One item in its three lookup forms: SS_GET_<item>_DEX (index),
// SS_GET_CELL_<item>_CP (cell record) and SS_GET_CELL_<item> (cell id).
#define SS_ATTR_ITEM(NAME, TYPE, EXPR)                                                 \
  inline TYPE SS_GET_##NAME##_DEX(const SSContext* ctx, uint16_t dex) { return EXPR; } \
  inline TYPE SS_GET_CELL_##NAME##_CP(const SSContext* ctx, const SSCell* cell) {      \
    return SS_GET_##NAME##_DEX(ctx, cell->attr);                                       \
  }                                                                                    \
  inline TYPE SS_GET_CELL_##NAME(const SSContext* ctx, uint32_t cellId) {              \
    return SS_GET_CELL_##NAME##_CP(ctx, ssCellRec(ctx, cellId));                       \
  }

SS_ATTR_ITEM(STYLE, int, ssStyleFor(ctx, dex)->style)
SS_ATTR_ITEM(PREC, int, ssStyleFor(ctx, dex)->prec)
SS_ATTR_ITEM(FACE, int, static_cast<int>(FontFace(ssFontFor(ctx, dex)->word)))
SS_ATTR_ITEM(FSIZE, int, static_cast<int>(FontSize(ssFontFor(ctx, dex)->word)))
SS_ATTR_ITEM(BOLD, int, static_cast<int>(FontBold(ssFontFor(ctx, dex)->word)))
SS_ATTR_ITEM(ITALIC, int, static_cast<int>(FontItalic(ssFontFor(ctx, dex)->word)))
SS_ATTR_ITEM(ULINE, int, static_cast<int>(FontUline(ssFontFor(ctx, dex)->word)))
SS_ATTR_ITEM(BORDERS, const SSBorderRec*, ssBordersFor(ctx, dex))
SS_ATTR_ITEM(SHADES, const uint8_t*, ssBordersFor(ctx, dex)->shades)
SS_ATTR_ITEM(COLOR, int,
             static_cast<int>(ssBitsFor(ctx, dex, attrbit::kLocalColor) & attrbit::kColorMask))
SS_ATTR_ITEM(HALIGN, int,
             static_cast<int>((ssBitsFor(ctx, dex, attrbit::kLocalAlign) & attrbit::kHAlignMask) >>
                              attrbit::kHAlignShift))
SS_ATTR_ITEM(VALIGN, int,
             static_cast<int>((ssBitsFor(ctx, dex, attrbit::kLocalAlign) & attrbit::kVAlignMask) >>
                              attrbit::kVAlignShift))
SS_ATTR_ITEM(WRAP_TEXT, int,
             static_cast<int>((ssBitsFor(ctx, dex, attrbit::kLocalAlign) & attrbit::kWrapMask) >>
                              attrbit::kWrapShift))
SS_ATTR_ITEM(VISIB, int,
             static_cast<int>((ssBitsFor(ctx, dex, attrbit::kLocalVisib) & attrbit::kVisibMask) >>
                              attrbit::kVisibShift))
SS_ATTR_ITEM(PROT, int,
             static_cast<int>((ssBitsFor(ctx, dex, attrbit::kLocalProt) & attrbit::kProtMask) >>
                              attrbit::kProtShift))

#undef SS_ATTR_ITEM

// Index forms that carry the CELL prefix too.
inline int SS_GET_CELL_STYLE_DEX(const SSContext* ctx, uint16_t dex) {
  return SS_GET_STYLE_DEX(ctx, dex);
}
inline const SSBorderRec* SS_GET_CELL_BORDERS_DEX(const SSContext* ctx, uint16_t dex) {
  return SS_GET_BORDERS_DEX(ctx, dex);
}
inline const uint8_t* SS_GET_CELL_SHADES_DEX(const SSContext* ctx, uint16_t dex) {
  return SS_GET_SHADES_DEX(ctx, dex);
}

// The resolved border index, by attribute index and by cell id.
inline uint16_t SS_GET_CELL_BRDR_DEX(const SSContext* ctx, uint16_t dex) {
  return ssBorderDexFor(ctx, dex);
}
inline uint16_t SS_GET_CELL_BRDR_DEX_CID(const SSContext* ctx, uint32_t cellId) {
  return ssBorderDexFor(ctx, ssCellRec(ctx, cellId)->attr);
}

// Resolved part records.
inline const SSStyleRec* SS_GET_CELL_STYLE_INFO_CP(const SSContext* ctx, const SSCell* cell) {
  return ssStyleFor(ctx, cell->attr);
}
inline const SSStyleRec* SS_GET_CELL_STYLE_INFO(const SSContext* ctx, uint32_t cellId) {
  return SS_GET_CELL_STYLE_INFO_CP(ctx, ssCellRec(ctx, cellId));
}
inline const SSFontRec* SS_GET_CELL_FONT_INFO_CP(const SSContext* ctx, const SSCell* cell) {
  return ssFontFor(ctx, cell->attr);
}
inline const SSFontRec* SS_GET_CELL_FONT_INFO(const SSContext* ctx, uint32_t cellId) {
  return SS_GET_CELL_FONT_INFO_CP(ctx, ssCellRec(ctx, cellId));
}
inline const SSBorderRec* SS_GET_CELL_BORDERS_INFO_CP(const SSContext* ctx, const SSCell* cell) {
  return ssBordersFor(ctx, cell->attr);
}
inline const SSBorderRec* SS_GET_CELL_BORDER_INFO_CP(const SSContext* ctx, const SSCell* cell) {
  return ssBordersFor(ctx, cell->attr);
}
// Kept for its callers; there is nothing to read.
inline void SS_GET_CELL_STYLE_INFO_DEX(const SSContext*, uint16_t) {}

// Local flags of the cell's own record (0 or 1).
inline int ssCellHasLocal(const SSContext* ctx, const SSCell* cell, uint32_t local) {
  return (ctx->attrPools.attrs.index[cell->attr]->bits & local) != 0 ? 1 : 0;
}
inline int SS_CELL_HAS_LOCAL_FONT(const SSContext* ctx, const SSCell* cell) {
  return ssCellHasLocal(ctx, cell, attrbit::kLocalFont);
}
inline int SS_CELL_HAS_LOCAL_STYLE(const SSContext* ctx, const SSCell* cell) {
  return ssCellHasLocal(ctx, cell, attrbit::kLocalStyle);
}
inline int SS_CELL_HAS_LOCAL_ALIGN(const SSContext* ctx, const SSCell* cell) {
  return ssCellHasLocal(ctx, cell, attrbit::kLocalAlign);
}
inline int SS_CELL_HAS_LOCAL_PROT(const SSContext* ctx, const SSCell* cell) {
  return ssCellHasLocal(ctx, cell, attrbit::kLocalProt);
}
inline int SS_CELL_HAS_LOCAL_VISIB(const SSContext* ctx, const SSCell* cell) {
  return ssCellHasLocal(ctx, cell, attrbit::kLocalVisib);
}
inline int SS_CELL_HAS_LOCAL_COLOR(const SSContext* ctx, const SSCell* cell) {
  return ssCellHasLocal(ctx, cell, attrbit::kLocalColor);
}

// The alignment a cell is shown with: its own unless general, else the
// document's default for text (kinds 101, 201-203) or for numbers.
inline int SS_GET_CELL_DISP_HALIGN_CP(const SSContext* ctx, const SSCell* cell) {
  const int align = SS_GET_CELL_HALIGN_CP(ctx, cell);
  if (align != 0) return align;
  const bool text = cell->kind == 101 || (cell->kind >= 201 && cell->kind <= 203);
  return text ? ctx->docGlobals->defTextAlign : ctx->docGlobals->defNumAlign;
}

// The sheet default: record 1's own fields.
inline const SSCellAttr* ssDefAttr(const SSContext* ctx) { return ctx->attrPools.attrs.index[1]; }
inline const SSStyleRec* SS_GET_DEF_STYLE_INFO(const SSContext* ctx) {
  return StyleRecAt(ctx->attrPools, ssDefAttr(ctx)->styleDex);
}
inline uint32_t SS_GET_DEF_NUM_STYLE_INFO(const SSContext* ctx) {
  const SSStyleRec* s = SS_GET_DEF_STYLE_INFO(ctx);
  return static_cast<uint32_t>(s->style) | static_cast<uint32_t>(s->prec) << 8;
}
inline int SS_GET_DEF_NUM_STYLE(const SSContext* ctx) { return SS_GET_DEF_STYLE_INFO(ctx)->style; }
inline int SS_GET_DEF_NUM_PREC(const SSContext* ctx) { return SS_GET_DEF_STYLE_INFO(ctx)->prec; }
inline const SSFontRec* SS_GET_DEF_FONT_INFO(const SSContext* ctx) {
  return FontRecAt(ctx->attrPools, ssDefAttr(ctx)->fontDex);
}
inline int SS_GET_DEF_FACE(const SSContext* ctx) {
  return static_cast<int>(FontFace(SS_GET_DEF_FONT_INFO(ctx)->word));
}
inline int SS_GET_DEF_FSIZE(const SSContext* ctx) {
  return static_cast<int>(FontSize(SS_GET_DEF_FONT_INFO(ctx)->word));
}
inline int SS_GET_DEF_BOLD(const SSContext* ctx) {
  return static_cast<int>(FontBold(SS_GET_DEF_FONT_INFO(ctx)->word));
}
inline int SS_GET_DEF_ITALIC(const SSContext* ctx) {
  return static_cast<int>(FontItalic(SS_GET_DEF_FONT_INFO(ctx)->word));
}
inline int SS_GET_DEF_ULINE(const SSContext* ctx) {
  return static_cast<int>(FontUline(SS_GET_DEF_FONT_INFO(ctx)->word));
}
inline int SS_GET_DEF_COLOR(const SSContext* ctx) {
  return static_cast<int>(ssDefAttr(ctx)->bits & attrbit::kColorMask);
}
inline int SS_GET_DEF_HALIGN(const SSContext* ctx) {
  return static_cast<int>((ssDefAttr(ctx)->bits & attrbit::kHAlignMask) >> attrbit::kHAlignShift);
}
inline int SS_GET_DEF_VALIGN(const SSContext* ctx) {
  return static_cast<int>((ssDefAttr(ctx)->bits & attrbit::kVAlignMask) >> attrbit::kVAlignShift);
}
inline int SS_GET_DEF_WRAP_TEXT(const SSContext* ctx) {
  return static_cast<int>((ssDefAttr(ctx)->bits & attrbit::kWrapMask) >> attrbit::kWrapShift);
}
inline int32_t SS_GET_DEF_FG_COLOR(const SSContext* ctx) { return ctx->docGlobals->defFgColor; }
inline int32_t SS_GET_DEF_BG_COLOR(const SSContext* ctx) { return ctx->docGlobals->defBgColor; }

}  // namespace gridwork
