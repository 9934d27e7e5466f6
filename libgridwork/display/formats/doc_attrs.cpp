// Default character attributes of the document: a change set built from the
// default font word, applied in place to the sheet default record. A new
// default size or face also rebuilds what depends on the default font: the
// current view's default row height, the text metrics, the context's
// default row height, the layout of every window, the objects and the
// automatic row heights. A window that cannot be laid out makes the size
// grow by 2 (message 27699), at most kSizeGrowths times; after that the
// size the change asked for stays and the layout is left as it came.
#include "display/formats/doc_attrs.h"

#include <algorithm>
#include <string_view>

#include "display/paint/cell_text_measure.h"
#include "display/row_col_sizes.h"
#include "display/window_fit.h"
#include "display/window_sizing.h"
#include "model/attr_accessors.h"
#include "model/attr_pool.h"
#include "model/current_window.h"
#include "model/doc_globals.h"
#include "model/formats/colour_table.h"
#include "model/formats/default_size.h"
#include "model/formats/typeface_table.h"
#include "model/messages/message_numbers.h"
#include "model/messages/messages.h"
#include "model/preferences.h"
#include "model/ss_context.h"
#include "model/units.h"
#include "model/view_record.h"
#include "model/window_record.h"
#include "objects/object_screen.h"
#include "views/view_spans.h"

namespace gridwork {

namespace {

constexpr int kAutomaticColour = 253;
constexpr int kSizeGrowths = 8;

// The metrics and layouts that follow the default font; false when a
// window could not be laid out.
bool Relayout(SSContext* ctx) {
  SSDocGlobals* g = ctx->docGlobals;
  if (SSView* view = ssCurViewPtr(ctx)) view->defRowHeight = g->defPointSize;
  ssUpdateMilPixelHtWidth(ctx, 0);
  SSScreenUnits& u = ctx->units;
  u.rowHeightMils = SSypointtomil(ctx, std::max<int>(g->defPointSize, 10) + 4);
  if (u.yMils > 0) u.rowHeightPx = SSymiltopix(ctx, u.rowHeightMils);
  bool laidOut = true;
  for (int i = 0; i < ctx->winCount; ++i) {
    SSSetCurWin(ctx, i);
    if (GorchWindow(ctx) != 0) {
      laidOut = false;
      break;
    }
    VfyWindow(ctx);
    SetWinFlag(ctx->curWin, SSWinFlag::kFullRepaint);
  }
  SSResetCurWin(ctx);
  return laidOut;
}

void RebuildForDefaultFont(SSContext* ctx) {
  SSDocGlobals* g = ctx->docGlobals;
  const int16_t asked = g->defPointSize;
  for (int growth = 0; !Relayout(ctx); ++growth) {
    bellmsg(ctx, kMsgWindowTooSmall);
    if (growth == kSizeGrowths) {
      g->defPointSize = asked;
      break;
    }
    g->defPointSize = static_cast<int16_t>(g->defPointSize + 2);
  }
  ssSetDocObjsReFormat(ctx);
  if (SSAutoResizeRows) {
    const SSRange used{0, g->lastRow, 0, 0, g->lastColumn, g->highestSheet};
    AutoResizeRows(ctx, &used);
  }
}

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
  const SSFontRec loaded{set.font};
  ssLoadFontPtr(ctx, &loaded, 1);
  SSCell sheetDefault{};
  sheetDefault.attr = 1;
  ssSetCellAllAttrs(ctx, &sheetDefault, &set);
  ssFollowDefaultSize(ctx, static_cast<int>(FontSize(word)), static_cast<int>(points));
  if (rebuild) RebuildForDefaultFont(ctx);
  for (int w = 0; w < ctx->winCount; ++w) SetWinFlag(&ctx->windows[w], SSWinFlag::kFullRepaint);
}

}  // namespace gridwork
