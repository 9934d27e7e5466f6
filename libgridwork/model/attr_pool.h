// Cell attribute pools: every distinct font, number-style, border and
// attribute record of a document interned once, named by a 16-bit index.
//
// Invariants: records are append-only, so an index once handed out stays valid
// until TossAttrPool; only attribute record 1 (the sheet default) is ever
// changed in place. Attribute record 0 is the default cell attributes, and
// index 0 of the three part pools holds a zero record. Every interned
// attribute record names record 1 as its inheritDex. Nodes live in host pools
// of the context's owner task; the chain heads, index arrays, font slots and
// renumbering table are task blocks of that task, owned by SSAttrPools.
#pragma once

#include <cstdint>

#include "host/memory.h"

namespace gridwork {

struct SSContext;
struct SSCell;

// Bits of SSCellAttr::bits.
namespace attrbit {
inline constexpr uint32_t kColorMask = 0x000000FF;
inline constexpr int kVAlignShift = 8;  // 3 bits
inline constexpr int kHAlignShift =
    11;                                 // 3 bits: 0 general, 1 left, 2 right, 3 centred, 4 repeated
inline constexpr int kWrapShift = 14;   // 2 bits
inline constexpr int kVisibShift = 20;  // 2 bits
inline constexpr int kProtShift = 22;   // 2 bits
inline constexpr uint32_t kVAlignMask = 0x7u << kVAlignShift;
inline constexpr uint32_t kHAlignMask = 0x7u << kHAlignShift;
inline constexpr uint32_t kWrapMask = 0x3u << kWrapShift;
inline constexpr uint32_t kAlignMask = kVAlignMask | kHAlignMask | kWrapMask;
inline constexpr uint32_t kVisibMask = 0x3u << kVisibShift;
inline constexpr uint32_t kProtMask = 0x3u << kProtShift;
inline constexpr uint32_t kLocalFont = 1u << 24;
inline constexpr uint32_t kLocalStyle = 1u << 25;
inline constexpr uint32_t kLocalBorders = 1u << 26;
inline constexpr uint32_t kLocalAlign = 1u << 27;
inline constexpr uint32_t kLocalProt = 1u << 28;
inline constexpr uint32_t kLocalVisib = 1u << 29;
inline constexpr uint32_t kLocalColor = 1u << 30;
inline constexpr uint32_t kSheetDefault = 1u << 31;
}  // namespace attrbit

// Presence flags of SSAttrSet::bits (they differ from the local flags above
// for borders, number style, colour, alignment and protection).
namespace setbit {
inline constexpr uint32_t kFont = 1u << 24;
inline constexpr uint32_t kBorders = 1u << 25;
inline constexpr uint32_t kStyle = 1u << 26;
inline constexpr uint32_t kColor = 1u << 27;
inline constexpr uint32_t kAlign = 1u << 28;
inline constexpr uint32_t kVisib = 1u << 29;
inline constexpr uint32_t kProt = 1u << 30;
}  // namespace setbit

struct SSCellAttr {
  uint16_t fontDex;
  uint16_t styleDex;
  uint16_t borderDex;
  uint16_t inheritDex;  // supplies every part whose local flag is clear; always 1
  uint32_t bits;
};
static_assert(sizeof(SSCellAttr) == 12);

// One word: byte 0 typeface index, byte 1 point size, bits 16-17 bold,
// 18-19 italic, 20-22 underline, other bits 0.
struct SSFontRec {
  uint32_t word;
};
static_assert(sizeof(SSFontRec) == 4);

inline constexpr uint32_t FontFace(uint32_t w) { return w & 0xFF; }
inline constexpr uint32_t FontSize(uint32_t w) { return (w >> 8) & 0xFF; }
inline constexpr uint32_t FontBold(uint32_t w) { return (w >> 16) & 0x3; }
inline constexpr uint32_t FontItalic(uint32_t w) { return (w >> 18) & 0x3; }
inline constexpr uint32_t FontUline(uint32_t w) { return (w >> 20) & 0x7; }
inline constexpr uint32_t MakeFontWord(uint32_t face, uint32_t size, uint32_t bold, uint32_t italic,
                                       uint32_t uline) {
  return (face & 0xFF) | (size & 0xFF) << 8 | (bold & 0x3) << 16 | (italic & 0x3) << 18 |
         (uline & 0x7) << 20;
}
// The unset font word of the file writer: face 255, size 255, bold 3, italic
// 3, underline 7; in merges these are the keep values.
inline constexpr uint32_t kUnsetFontWord = MakeFontWord(255, 255, 3, 3, 7);

struct SSStyleRec {
  uint8_t style;  // number style
  uint8_t prec;   // number of decimals
  uint8_t zero[2];
};
static_assert(sizeof(SSStyleRec) == 4);

// Four sides of 4 bytes (first byte the line kind, 0 = no line), then the
// pattern and colours of the shading. The pools treat the bytes as opaque.
struct SSBorderRec {
  uint8_t sides[16];
  uint8_t shades[4];
};
static_assert(sizeof(SSBorderRec) == 20);

// Change set of ssSetCellAllAttrs and ssMergedAttrDex. style: byte 0 number
// style, byte 1 precision. bits: the SSCellAttr positions of colour,
// alignment, wrap, visibility and protection plus the setbit presence flags.
struct SSAttrSet {
  uint32_t font;
  uint32_t style;
  SSBorderRec borders;
  uint32_t bits;
};
static_assert(sizeof(SSAttrSet) == 32);

inline constexpr int kAttrHashSize = 1009;
inline constexpr int kAttrNodesPerChunk = 512;

// A pool of interned records of one kind: chain heads, the host pool the
// nodes come from, and the index array (index -> the record in its node).
template <typename Rec>
struct SSPoolNode {
  SSPoolNode* next;
  int32_t index;
  Rec record;
};

template <typename Rec>
struct SSInternPool {
  SSPoolNode<Rec>** hash;  // kAttrHashSize chain heads
  WqPool pool;
  int32_t count;
  int32_t capacity;  // entries allocated behind index
  Rec** index;
};

// Per font index: the screen's X font of the record (null until loaded) and
// the font cache's eviction count when it was stored.
struct SSFontSlot {
  void* font;
  int32_t kickOuts;
};

// Renumbering table for saving: word bit 0 = record used, bits 1-16 its new
// number in the file's attribute table.
struct SSAttrRenumber {
  int32_t oldIndex;
  uint32_t word;
};
static_assert(sizeof(SSAttrRenumber) == 8);

inline bool AttrRenumberUsed(const SSAttrRenumber& e) { return (e.word & 1u) != 0; }
inline uint16_t AttrRenumberNew(const SSAttrRenumber& e) {
  return static_cast<uint16_t>((e.word >> 1) & 0xFFFF);
}

// The four pools of a document, embedded in SSContext as `attrPools`.
struct SSAttrPools {
  SSInternPool<SSCellAttr> attrs;
  SSInternPool<SSBorderRec> borders;
  SSInternPool<SSFontRec> fonts;
  SSInternPool<SSStyleRec> styles;
  SSFontSlot* fontSlots;     // fonts.capacity entries, fonts.count meaningful
  SSAttrRenumber* renumber;  // made by ssShrinkAttrTableForDump
  int32_t renumberCount;
};

// Lifetime.
void InitAttrPool(SSContext* ctx);
void TossAttrPool(SSContext* ctx);

// Interning: the index of the record equal to the bytes given, made when
// missing. SSAttrDex stores inheritDex 1 in the new record.
uint16_t SSAttrDex(SSContext* ctx, const SSCellAttr* record);
uint16_t SSBorderDex(SSContext* ctx, const SSBorderRec* record);
uint16_t SSFontDex(SSContext* ctx, const SSFontRec* record);
uint16_t SSStyleDex(SSContext* ctx, const SSStyleRec* record);

// 0..1008.
int SSHashBuf(const void* bytes, int n);
// REQUIRES: n is a multiple of 4 (else SSFault, and the result is 0).
int SameBufQuick(SSContext* ctx, const void* a, const void* b, int n);

// Records by index (no range check: indexes come from the pools).
inline const SSCellAttr* AttrRec(const SSAttrPools& p, uint16_t i) { return p.attrs.index[i]; }
inline const SSFontRec* FontRecAt(const SSAttrPools& p, uint16_t i) { return p.fonts.index[i]; }
inline const SSStyleRec* StyleRecAt(const SSAttrPools& p, uint16_t i) { return p.styles.index[i]; }
inline const SSBorderRec* BorderRecAt(const SSAttrPools& p, uint16_t i) {
  return p.borders.index[i];
}

// Setters on a cell record: each stores the resulting attribute index in
// cell->attr.
void ssSetCellFont(SSContext* ctx, SSCell* cell, uint32_t font);
void ssSetCellStyle(SSContext* ctx, SSCell* cell, uint32_t style);
void ssSetCellBorders(SSContext* ctx, SSCell* cell, const uint8_t* borders);
void ssSetCellShade(SSContext* ctx, SSCell* cell, const uint8_t* shades);
void ssSetCellShadeParts(SSContext* ctx, SSCell* cell, int a, int b, int c);
void ssSetCellShadeBorders(SSContext* ctx, SSCell* cell, const uint8_t* shades,
                           const uint8_t* borders);
void ssSetCellAlign(SSContext* ctx, SSCell* cell, int horizontal, int vertical, int wrap);
void ssSetCellColor(SSContext* ctx, SSCell* cell, int colour);
void ssSetCellProt(SSContext* ctx, SSCell* cell, int protection);
void ssSetCellVisib(SSContext* ctx, SSCell* cell, int visibility);
// 0 when the set holds no part (nothing changes), else 1.
int ssSetCellAllAttrs(SSContext* ctx, SSCell* cell, const SSAttrSet* set);

// borderDex of the cell's own record, not resolved through the default.
uint16_t getBorderDex(SSContext* ctx, uint32_t cellId);

uint16_t ssMergedAttrDex(SSContext* ctx, const SSAttrSet* set, uint16_t index);
uint16_t ssMergedDex(SSContext* ctx, uint16_t from, uint16_t onto);

// The full attribute description of the file writer for one record.
struct SSAttrDesc;
void ssGetCellAttrsForDump(SSContext* ctx, SSAttrDesc* out, uint16_t index);
void ssShrinkAttrTableForDump(SSContext* ctx);

}  // namespace gridwork
