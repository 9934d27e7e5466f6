// Default character attributes of the document: a change set built from the
// default font word, applied in place to the sheet default record. A new
// default size or face also has to rebuild what depends on the default font
// (heading font, view widths, text metrics, the default row height, the
// layout of every window, the objects and automatic row heights); that part
// needs the sheet windows and is a least body here until they land.
#include "display/doc_attrs.h"

#include <string_view>

#include "display/colour_table.h"
#include "display/typeface_table.h"
#include "model/attr_accessors.h"
#include "model/attr_pool.h"
#include "model/doc_globals.h"
#include "model/ss_context.h"
#include "model/window_record.h"

namespace gridwork {

namespace {

constexpr int kAutomaticColour = 253;

// Least body: what the default font's new size or face changes in the
// windows.
void RebuildForDefaultFont(SSContext*) {}

}  // namespace

void SSSetDocAttrs(SSContext* ctx, int bold, int italic, int underline, const char* colourName,
                   const char* faceName, int size) {
  SSDocGlobals* g = ctx->docGlobals;
  const uint32_t word = SS_GET_DEF_FONT_INFO(ctx)->word;
  uint32_t b = FontBold(word), i = FontItalic(word), u = FontUline(word), face = FontFace(word);
  uint32_t points = FontSize(word);
  SSAttrSet set{};
  set.style = 0xFFFF;
  if (bold != -1) b = bold != 0 ? 1 : 0;
  if (italic != -1) i = italic != 0 ? 1 : 0;
  if (underline != -1) u = static_cast<uint32_t>(underline) & 3;
  if (colourName != nullptr && colourName[0] != '\0') {
    const int colour = SSGetColorIndexFromName(ctx, colourName);
    set.bits |= setbit::kColor | static_cast<uint32_t>(colour < 0 ? kAutomaticColour : colour);
  }
  bool rebuild = false;
  if (faceName != nullptr && faceName[0] != '\0') {
    rebuild = SSGetNumFaces(ctx, &g->faceTable) == 0 ||
              std::string_view(SSGetFontNameFromIndex(ctx, &g->faceTable, 0)) != faceName;
    SSAddDefaultFontFace(ctx, &g->faceTable, faceName);
    face = 0;
  }
  if (size >= 1 && size != g->defPointSize) {
    g->defPointSize = static_cast<int16_t>(size);
    points = static_cast<uint32_t>(size);
    rebuild = true;
  }
  set.font = MakeFontWord(face, points, b, i, u);
  set.bits |= setbit::kFont;
  SSCell sheetDefault{};
  sheetDefault.attr = 1;
  ssSetCellAllAttrs(ctx, &sheetDefault, &set);
  if (rebuild) RebuildForDefaultFont(ctx);
  for (int w = 0; w < ctx->winCount; ++w) SetWinFlag(&ctx->windows[w], SSWinFlag::kFullRepaint);
}

}  // namespace gridwork
