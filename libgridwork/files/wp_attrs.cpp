// Formats of the word-processor export: a cell's character attributes,
// paragraph alignment, vertical alignment, shading and borders translated
// into the passed document's records. Colour and typeface names point into
// the document's own colour map and typeface table, which outlive the export.
#include "display/borders/range_borders.h"
#include "files/attr_strings.h"
#include "files/wp_export.h"
#include "host/texts.h"
#include "model/attr_accessors.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/formats/cell_formats.h"
#include "siblings/sibling_stubs.h"

namespace gridwork {
namespace {

// Turns cell formats into fields of the export's text, paragraph, style and cell records. The
// setters write into records the caller has made and not yet pooled, because a pooled record may
// be shared by several beads. Character, visibility and alignment setters fill text and paragraph
// records, while SetCellShades gets its bytes from ssWpPositionFormat and so also serves positions
// without a cell. Colour indices 253 and 254 stand for the default foreground and background, and
// the matching fields are left unset for them.
constexpr int kDefaultForeground = 253;
constexpr int kDefaultBackground = 254;

// The word processor's shading style of each cell shading pattern 0-22.
constexpr int16_t WpShadingStyles[23] = {18, 0,  1,  1,  2,  3,  4,  5,  6,  7,  8, 9,
                                         10, 11, 12, 13, 14, 15, 16, 17, 19, 20, 21};

// An index outside the table falls back to the first face, so null comes back only when the table
// has no names or the chosen entry is itself null.
const char* FaceName(SSContext* ctx, int index) {
  const SSFaceTable& t = ctx->docGlobals->faceTable;
  if (t.count <= 0 || !t.names) return nullptr;
  return index >= 0 && index < t.count ? t.names[index] : t.names[0];
}

}  // namespace

const char* ssWpColourName(SSContext* ctx, int index) {
  const SSColorTable& t = ctx->docGlobals->colorTable;
  return index >= 0 && index < t.count && t.entries ? t.entries[index].name : nullptr;
}

// The values word holds a setting and the mask word says it is given. Bits are only added, never
// cleared, so the record must start out zeroed. A null font is read as format word 0.
void SetWPAttr(SSContext* ctx, WpCharAttrs* attrs, const SSFontRec* font, int colour) {
  const uint32_t word = font ? font->word : 0;
  if (FontBold(word) != 0) {
    attrs->values |= wpattr::kBold;
    attrs->mask |= wpattr::kBold;
  }
  if (FontItalic(word) != 0) {
    attrs->values |= wpattr::kItalic;
    attrs->mask |= wpattr::kItalic;
  }
  if (const uint32_t underline = FontUline(word); underline != 0) {
    attrs->mask |= wpattr::kUnderline;
    // Underline 1 becomes 1 << 6 = 64 and 2 becomes 128; another nonzero style sets just the mask
    // bit.
    if (underline == 1 || underline == 2) attrs->values |= underline << wpattr::kUnderlineShift;
  }
  if (colour != kDefaultForeground) {
    // The mask bit is set only along with a name, so a colour index outside the map leaves the
    // colour not given.
    if (const char* name = ssWpColourName(ctx, colour)) {
      attrs->colour = name;
      attrs->mask |= wpattr::kColour;
    }
  }
  attrs->mask |= wpattr::kFace;
  attrs->face = FaceName(ctx, static_cast<int>(FontFace(word)));
  attrs->mask |= wpattr::kSize;
  attrs->pointSize = static_cast<int16_t>(FontSize(word));
}

void SetGlobalStyleForWP(SSContext* ctx, WpStyleAttrs* style) {
  SetWPAttr(ctx, &style->chars, SS_GET_DEF_FONT_INFO(ctx), SS_GET_DEF_COLOR(ctx));
  style->style = WPEXPORT_WpStyleName(WPGLOBAL, XLT2("WP Style name", "Normal"));
  // SetWPAttr marks bold, italic and underline only when they are on. Filling the low 16 mask bits
  // makes the base style state the ones that are off as well.
  style->chars.mask |= 0xFFFF;
  style->all = -1;
}

void SetWPCellStyle(SSContext* ctx, WpCharAttrs* attrs, uint32_t cellId) {
  if (cellId == 0 || SS_GET_CELL_VISIB(ctx, cellId) == 0) return;
  attrs->values |= wpattr::kHidden;
  attrs->mask |= wpattr::kHidden;
}

void SetWPCellAlignment(SSContext* ctx, WpParaAttrs* para, uint32_t cellId) {
  if (cellId == 0) return;
  const SSCell* cell = ssCellRec(ctx, cellId);
  para->flags |= wpattr::kAlignGiven;
  int align = -1;  // 0 left, 1 right, 2 centre
  switch (SS_GET_CELL_HALIGN_CP(ctx, cell)) {
    case 0:
      // General alignment depends on the content: text goes left, any other kind goes right.
      align = CellIsTextNormal(ctx, cell->kind) ? 0 : 1;
      break;
    case 1:
      align = 0;
      break;
    case 2:
      align = 1;
      break;
    case 3:
      align = 2;
      break;
    default:
      // An unknown alignment takes back the flag set above and leaves the align bits as they were.
      para->flags &= ~wpattr::kAlignGiven;
      return;
  }
  // Only bits 3-5 are replaced; centre, 2, is stored as 2 << 3 = 16.
  para->align = (para->align & ~wpattr::kAlignMask) | static_cast<uint32_t>(align)
                                                          << wpattr::kAlignShift;
}

void SetCellVerticalAlignment(SSContext* ctx, uint32_t cellId, WpBead* cellBead) {
  if (cellId == 0 || !cellBead) return;
  auto* attrs = reinterpret_cast<WpCellAttrs*>(cellBead->first);
  if (!attrs) return;
  static constexpr uint32_t kBits[4] = {3, 0, 1, 2};  // none, top, centre, bottom
  const int valign = SS_GET_CELL_VALIGN(ctx, cellId);
  // The table turns cell codes into record codes, for example centre, 2, into 1. Clearing the bits
  // first means a value outside 0-3 ends as 0, the code for top.
  attrs->valign &= ~3u;
  if (valign >= 0 && valign <= 3) attrs->valign |= kBits[valign];
}

int CvtSSToWPCellBorders(SSContext* ctx, const uint8_t* side, WpBorderEntry* entry) {
  // A null side counts as kind 0 and leaves through the default case, so side can be read without
  // a check after the switch.
  const int kind = side ? side[0] : 0;
  switch (kind) {
    case 1:
    case 4:
      entry->line = 10;
      break;
    case 2:
      entry->line = 30;
      break;
    case 3:
      entry->line = 50;
      break;
    case 5:
      // A double line keeps width 10 in the low bits and adds bit 16.
      entry->line = 10 | wpattr::kDoubleLine;
      break;
    default:
      return 0;
  }
  if (side[2] != kDefaultForeground) entry->colour = ssWpColourName(ctx, side[2]);
  return 1;
}

int ssWpPositionFormat(SSContext* ctx, uint32_t cellId, int sheet, int32_t row, int column,
                       const uint8_t** shades, const uint8_t** sides) {
  if (cellId != 0) {
    *shades = getShades(ctx, cellId);
    *sides = getBorders(ctx, cellId);
    return 1;
  }
  const SSCoord at{row, static_cast<int16_t>(column), static_cast<int16_t>(sheet)};
  const int dex = getEmptyCellDex(ctx, &at);
  // Without a format the out pointers are not written, so callers set them to null beforehand.
  if (dex <= 0) return 0;
  *shades = SS_GET_CELL_SHADES_DEX(ctx, static_cast<uint16_t>(dex));
  *sides = SS_GET_CELL_BORDERS_DEX(ctx, static_cast<uint16_t>(dex))->sides;
  return 1;
}

void SetCellShades(SSContext* ctx, uint32_t cellId, WpBead* cellBead, int sheet, int32_t row,
                   int column) {
  auto* attrs = cellBead ? reinterpret_cast<WpCellAttrs*>(cellBead->first) : nullptr;
  if (!attrs) return;
  const uint8_t* shades = nullptr;
  const uint8_t* sides = nullptr;
  if (!ssWpPositionFormat(ctx, cellId, sheet, row, column, &shades, &sides)) return;
  if (shades) {
    attrs->flags |= wpattr::kShaded;
    if (shades[1] != kDefaultForeground) attrs->shadeFore = ssWpColourName(ctx, shades[1]);
    if (shades[2] != kDefaultBackground) attrs->shadeBack = ssWpColourName(ctx, shades[2]);
    // Pattern 4 gives style 2; a pattern of 23 or more lies outside the table and gives style 1.
    attrs->shadingStyle = shades[0] < 23 ? WpShadingStyles[shades[0]] : 1;
  }
  if (sides) {
    // The record's sides run top, bottom, left, right.
    if (CvtSSToWPCellBorders(ctx, sides + 0, &attrs->top)) attrs->flags |= wpattr::kTopBorder;
    // Each side takes four bytes, and its flag is set only when the conversion found a line.
    if (CvtSSToWPCellBorders(ctx, sides + 4, &attrs->bottom)) attrs->flags |= wpattr::kBottomBorder;
    if (CvtSSToWPCellBorders(ctx, sides + 8, &attrs->left)) attrs->flags |= wpattr::kLeftBorder;
    if (CvtSSToWPCellBorders(ctx, sides + 12, &attrs->right)) attrs->flags |= wpattr::kRightBorder;
  }
}

}  // namespace gridwork
