// The change set's workers. Arrays come from the calling macro; an absent
// element is a null element (or one past the end) and leaves its part as it
// is.
#include "commands/attr_change_set.h"

#include <cstring>
#include <string>

#include "host/default_fonts.h"
#include "model/attr_accessors.h"
#include "model/doc_globals.h"
#include "model/formats/colour_table.h"
#include "model/formats/typeface_table.h"
#include "model/messages/macro_errors.h"
#include "model/ss_context.h"

namespace gridwork {
namespace {

constexpr uint8_t kUnset = 255;
// A face index of 255 is the font word's keep value, so no face may have it.
constexpr int kFirstUnusableFace = 255;

bool Present(MoxData array, int i) { return WqArrayElement(array, i) != 0; }

const char* TextOf(MoxData value) {
  return WqIsString(value) ? WqStrPtrFromDataPtr(value) : nullptr;
}

// Whether the style's precision rule keeps the precision given.
bool KeepsPrecision(int style, int precision) {
  switch (style) {
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
      return precision == -1 || (precision >= 0 && precision <= 9);
    case 8:
      return precision == -1 || (precision >= 1 && precision <= 15);
    case 10:
      return precision == -1 || (precision >= 0 && precision <= 3);
    case 12:
    case 13:
      return precision >= 0 && precision <= 15;
    default:
      return false;
  }
}

// The index of a face name, added to the document's table when missing; a
// name the table already holds in the font map's spelling is not added
// again. 20499 when it gets no usable index.
int FaceIndex(SSContext* ctx, const char* name) {
  SSFaceTable& table = ctx->docGlobals->faceTable;
  int index = SSGetFaceIndexFromName(ctx, &table, name);
  if (index < 0) {
    std::string mapped(std::strlen(name) + 256, '\0');
    MapFontFamily(name, WQ_MAP_FAMILY_SUITE, mapped.data(), static_cast<int>(mapped.size()));
    index = SSGetFaceIndexFromName(ctx, &table, mapped.c_str());
  }
  if (index < 0 && table.count < kFirstUnusableFace) index = SSAddFontFace(ctx, &table, name);
  if (index < 0 || index >= kFirstUnusableFace) SSMoxAbort(ctx, kMsgFaceTableFull, name, nullptr);
  return index;
}

void UnsetShade(uint8_t shades[4]) {
  shades[0] = shades[1] = shades[2] = kUnset;
  shades[3] = 0;
}

}  // namespace

SSAttrSet ssMoxEmptyAttrSet() {
  SSAttrSet set{};
  set.font = kUnsetFontWord;
  set.style = 0xFFFF;
  for (int side = 0; side < 4; ++side) set.borders.sides[4 * side] = kUnset;
  UnsetShade(set.borders.shades);
  set.bits = kColorUnset;
  return set;
}

int ssMoxColourIndex(SSContext* ctx, const char* name) {
  if (name == nullptr) return kColorUnset;
  if (std::strcmp(name, kWorkAreaForeground) == 0) return kColorDefaultFg;
  if (std::strcmp(name, kWorkAreaBackground) == 0) return kColorDefaultBg;
  const int index = SSGetColorIndexFromName(ctx, name);
  return index >= 0 && index < kColorUnset ? index : kColorUnset;
}

const char* ssMoxColourName(SSContext* ctx, int index, const char* unnamed) {
  if (index == kColorDefaultBg && index >= SSGetNumColors(ctx)) return kWorkAreaBackground;
  const char* name = SSGetColorNameFromIndex(ctx, index);
  return name != nullptr ? name : unnamed;
}

void ssMoxDoSetCellStyle(SSContext* ctx, MoxData styleArray, SSAttrSet* set) {
  const bool hasStyle = Present(styleArray, 0), hasPrecision = Present(styleArray, 1);
  if (!hasStyle && !hasPrecision) return;
  int style = hasStyle ? WqIntFromArray(styleArray, 0) : 255;
  int precision = hasPrecision ? WqIntFromArray(styleArray, 1) : 255;
  switch (style) {
    case 255:
    case -1:
      break;
    case 1:
    case 9:
      precision = 0;
      break;
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 10:
    case 12:
    case 13:
      if (!KeepsPrecision(style, precision)) precision = style == 8 ? 1 : style <= 7 ? 15 : 0;
      break;
    case 14:
      if (precision < 0 || precision >= ctx->docGlobals->customStyles.count) style = precision = 2;
      break;
    case 99:
      style = 2, precision = 15;
      break;
    default:
      style = precision = 2;
      break;
  }
  set->style = static_cast<uint32_t>(style & 0xFF) | static_cast<uint32_t>(precision & 0xFF) << 8;
  set->bits |= setbit::kStyle;
}

void ssMoxDoPutCellAttr(SSContext* ctx, MoxData characters, MoxData colourName, SSAttrSet* set) {
  uint32_t face = 255, size = 255, bold = 3, italic = 3, underline = 7;
  bool given = false;
  if (Present(characters, 0)) bold = WqIntFromArray(characters, 0) != 0 ? 1 : 0, given = true;
  if (Present(characters, 1)) italic = WqIntFromArray(characters, 1) != 0 ? 1 : 0, given = true;
  if (Present(characters, 2) && WqIntFromArray(characters, 2) != -1) {
    underline = static_cast<uint32_t>(WqIntFromArray(characters, 2)) & 7;
    given = true;
  }
  if (Present(characters, 4)) {
    const int points = WqIntFromArray(characters, 4);
    if (points >= 1 && points <= 253) size = static_cast<uint32_t>(points), given = true;
  }
  if (Present(characters, 6) && WqIntFromArray(characters, 6) != 0) {
    const int points = ctx->docGlobals->defPointSize;
    size = static_cast<uint32_t>(points >= 1 && points <= 253 ? points : SS_GET_DEF_FSIZE(ctx));
    given = true;
  }
  const char* faceName = TextOf(WqArrayElement(characters, 3));
  if (faceName != nullptr && faceName[0] != '\0') {
    face = static_cast<uint32_t>(FaceIndex(ctx, faceName));
    given = true;
  }
  if (given) {
    set->font = MakeFontWord(face, size, bold, italic, underline);
    set->bits |= setbit::kFont;
  }
  const char* colour = TextOf(colourName);
  if (colour != nullptr && colour[0] != '\0') {
    set->bits = (set->bits & ~attrbit::kColorMask) |
                static_cast<uint32_t>(ssMoxColourIndex(ctx, colour)) | setbit::kColor;
  }
}

void ssMoxDoSetCellJustification(SSContext*, MoxData horizontal, MoxData vertical, MoxData wrap,
                                 SSAttrSet* set) {
  uint32_t h = 7, v = 7, w = 3;
  if (horizontal != 0) {
    h = static_cast<uint32_t>(WqIntFromDataPtr(horizontal)) & 7;
    if (h > 4) h = 7;
  }
  if (wrap != 0) w = WqIntFromDataPtr(wrap) != 0 ? 1 : 0;
  if (vertical != 0) {
    v = static_cast<uint32_t>(WqIntFromDataPtr(vertical)) & 7;
    if (v >= 4) v = 7;
  }
  if (h == 7 && v == 7 && w == 3) return;
  using namespace attrbit;
  set->bits = (set->bits & ~kAlignMask) | h << kHAlignShift | v << kVAlignShift | w << kWrapShift |
              setbit::kAlign;
}

int build_border_attrs(SSContext* ctx, int kind, const char* colourName, SSBorderLine* line) {
  const auto colour = static_cast<uint8_t>(ssMoxColourIndex(ctx, colourName));
  switch (kind) {
    case -1:
      if (colour == kUnset) return 0;
      *line = SSBorderLine{0, kUnset, colour, 0};
      return 1;
    case 0:
      *line = SSBorderLine{0, 0, 0, 0};
      return 1;
    case 1:
    case 4:
      *line = SSBorderLine{static_cast<uint8_t>(kind), 1, colour, 0};
      return 1;
    case 2:
      *line = SSBorderLine{2, 2, colour, 0};
      return 1;
    case 3:
    case 5:
      *line = SSBorderLine{static_cast<uint8_t>(kind), 3, colour, 0};
      return 1;
    default:
      *line = SSBorderLine{0, 0, colour, 0};
      return 1;
  }
}

void ssMoxExtractBorders(SSContext* ctx, MoxData array, SSBorderRec* borders,
                         SSBorderLine* outline) {
  if (WqArraySize(array) <= 0) return;
  SSBorderLine lines[5];
  for (int i = 0; i < 5; ++i) {
    initLineType(&lines[i]);
    const MoxData sub = WqArrayElement(array, i);
    if (WqArraySize(sub) <= 0) continue;
    const int kind = Present(sub, 0) ? WqIntFromArray(sub, 0) : -1;
    SSBorderLine line{};
    if (build_border_attrs(ctx, kind, TextOf(WqArrayElement(sub, 1)), &line) != 0) lines[i] = line;
  }
  *outline = lines[0];
  std::memcpy(borders->sides, &lines[1], sizeof borders->sides);
  UnsetShade(borders->shades);
  const MoxData shade = WqArrayElement(array, 5);
  if (WqArraySize(shade) <= 0) return;
  const int pattern = Present(shade, 0) ? WqIntFromArray(shade, 0) : -1;
  uint8_t* s = borders->shades;
  s[1] = static_cast<uint8_t>(ssMoxColourIndex(ctx, TextOf(WqArrayElement(shade, 1))));
  s[2] = static_cast<uint8_t>(ssMoxColourIndex(ctx, TextOf(WqArrayElement(shade, 2))));
  if (pattern == -1) {
    s[0] = kUnset;
  } else if (pattern == 19) {
    s[0] = s[1] = s[2] = 0;
  } else {
    s[0] = static_cast<uint8_t>(pattern + 1);
  }
}

}  // namespace gridwork
