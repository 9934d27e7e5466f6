// Macro style arrays applied to cells, with their timed form.
#include "formula/style_arrays.h"

#include <algorithm>

#include "formula/recalc/timer_list.h"
#include "host/tasks.h"
#include "model/attr_accessors.h"
#include "model/cell_store.h"
#include "model/formats/colour_table.h"
#include "model/formats/typeface_table.h"
#include "model/object_heap.h"
#include "model/ss_context.h"

namespace gridwork {
namespace {

// Turns a host array of style elements into attributes of one live cell, and merges two such
// arrays. The enum values are positions in the array. Applying works on copies of the cell's font
// word, borders, colour and alignment, changes them for the elements that are present, and notes
// each real difference as a bit in a mask. If the mask is not empty, one call writes the whole
// set. A lifetime stores the cell's attribute index in a timer before anything is changed.
enum StyleElement {
  kBold = 0,
  kItalic = 1,
  kUnderline = 2,
  kFace = 3,
  kColour = 4,
  kSize = 5,
  kHAlign = 6,
  kPattern = 10,
  kShadeFg = 11,
  kShadeBg = 12,
  kLifetime = 13,
};

// An absent element reads as 0 here. A present one may still hold the number 0, which switches
// bold or italic off.
bool Present(MoxData array, int i) { return WqArrayElement(array, i) != 0; }

// A colour name of a shading element: unknown names take the fallback.
int ShadeColour(SSContext* ctx, MoxData array, int i, int fallback) {
  const int found = SSGetColorIndexFromCaselessName(ctx, WqStrPtrFromArray(array, i));
  return found >= 0 ? found : fallback;
}

SSCell* LiveCell(SSContext* ctx, uint32_t id) {
  // The order matters: the type word is read only once the id is known to be valid, and CellPtr
  // only once the type is a cell.
  if (id == 0 || IsValidObj(ctx, id) == 0) return nullptr;
  if ((ObjTypeWord(ctx, id) & kOMTypeMask) != static_cast<uint16_t>(OMType::kCell)) return nullptr;
  return CellPtr(ctx, id);
}

}  // namespace

int SetCellPAttrsFromStyleFormat(SSContext* ctx, uint32_t cellIndex, MoxData styleArray,
                                 int allowTimer) {
  SSCell* cell = LiveCell(ctx, cellIndex);
  if (cell == nullptr || !WqIsArray(styleArray)) return 0;
  if (Present(styleArray, kLifetime)) {
    if (allowTimer == 0) return 0;
    SSClearCellTimer(ctx, cellIndex);
    const TaskId task = OwnerTask(ctx);
    MoxData data = WqTaskMakeArray(task, 0);
    data = WqTaskAddIntToArray(task, data, 0, static_cast<int32_t>(cellIndex));
    // Taken before the restyling below, so the timer holds the attributes from before it.
    data = WqTaskAddIntToArray(task, data, 1, cell->attr);
    SSCreateTimer(ctx, WqFloatFromArray(styleArray, kLifetime), timerkind::kTimedAttr, data);
  }

  uint32_t font = SS_GET_CELL_FONT_INFO_CP(ctx, cell)->word;
  SSBorderRec borders = *SS_GET_CELL_BORDERS_CP(ctx, cell);
  int colour = SS_GET_CELL_COLOR_CP(ctx, cell);
  int hAlign = SS_GET_CELL_HALIGN_CP(ctx, cell);
  uint32_t present = 0;
  auto setFont = [&](uint32_t mask, int shift, int value) {
    // Clears the field and refills it, cutting a value too wide to the mask: underline 9 becomes
    // 1. Bits 0-7 hold the face, 8-15 the size, 16-17 bold, 18-19 italic and 20-22 underline, so
    // bold on sets 0x10000.
    const uint32_t next =
        (font & ~(mask << shift)) | ((static_cast<uint32_t>(value) & mask) << shift);
    if (next != font) present |= setbit::kFont;
    font = next;
  };
  auto setShade = [&](int i, int value) {
    if (borders.shades[i] != static_cast<uint8_t>(value)) present |= setbit::kBorders;
    borders.shades[i] = static_cast<uint8_t>(value);
  };

  if (Present(styleArray, kBold)) setFont(0x3, 16, WqIntFromArray(styleArray, kBold) != 0 ? 1 : 0);
  if (Present(styleArray, kItalic))
    setFont(0x3, 18, WqIntFromArray(styleArray, kItalic) != 0 ? 1 : 0);
  if (Present(styleArray, kUnderline)) setFont(0x7, 20, WqIntFromArray(styleArray, kUnderline));
  if (Present(styleArray, kFace)) {
    const char* name = WqStrPtrFromArray(styleArray, kFace);
    if (name[0] != '\0') {
      const int face = SSGetAddFontFace(ctx, &ctx->docGlobals->faceTable, name);
      if (face >= 0) setFont(0xFF, 0, face);
    }
  }
  if (Present(styleArray, kSize)) {
    const int size = WqIntFromArray(styleArray, kSize);
    if (size != -1) setFont(0xFF, 8, size);
  }
  if (Present(styleArray, kHAlign)) {
    const int align = WqIntFromArray(styleArray, kHAlign) & 0x7;
    if (align != hAlign) present |= setbit::kAlign;
    hAlign = align;
  }
  if (Present(styleArray, kColour)) {
    const int found = SSGetColorIndexFromCaselessName(ctx, WqStrPtrFromArray(styleArray, kColour));
    if (found >= 0 && found != colour) {
      colour = found;
      present |= setbit::kColor;
    }
  }
  if (Present(styleArray, kPattern)) setShade(0, WqIntFromArray(styleArray, kPattern) + 1);
  if (Present(styleArray, kShadeFg))
    setShade(1, ShadeColour(ctx, styleArray, kShadeFg, kColorDefaultFg));
  if (Present(styleArray, kShadeBg))
    setShade(2, ShadeColour(ctx, styleArray, kShadeBg, kColorDefaultBg));
  if (present == 0) return 0;

  SSAttrSet set{};
  set.font = font;
  set.borders = borders;
  // No style element covers vertical alignment or wrap, so both are passed on as the cell has
  // them. The change mask travels in the same word.
  set.bits = (static_cast<uint32_t>(colour) & attrbit::kColorMask) |
             (static_cast<uint32_t>(hAlign) << attrbit::kHAlignShift) |
             (static_cast<uint32_t>(SS_GET_CELL_VALIGN_CP(ctx, cell)) << attrbit::kVAlignShift) |
             (static_cast<uint32_t>(SS_GET_CELL_WRAP_TEXT_CP(ctx, cell)) << attrbit::kWrapShift) |
             present;
  return ssSetCellAllAttrs(ctx, cell, &set);
}

MoxData SSAddStyles(SSContext*, MoxData first, MoxData second) {
  if (first == 0 && second == 0) return 0;
  if (first == 0) return WqCopyData(second);
  if (second == 0) return WqCopyData(first);
  const int32_t n = std::max(WqArraySize(first), WqArraySize(second));
  MoxData merged = WqMakeArray(n);
  for (int32_t i = 0; i < n; ++i) {
    // If the first array holds elements 0 and 5 and the second 5 and 10, the result takes 0 from
    // the first, 5 and 10 from the second.
    MoxData e = WqArrayElement(second, i);
    if (e == 0) e = WqArrayElement(first, i);
    if (e != 0) merged = WqAddArrayToArray(merged, i, e);
  }
  return merged;
}

}  // namespace gridwork
