// The label measures the host asks for through the export table
// (ssGetNonFontAttrValues, label_metrics.h). The descent given back is the
// font's descent (line height less ascent).
#include "objects/label_metrics.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <cstring>

#include "host/host_text.h"
#include "model/attr_accessors.h"
#include "model/doc_globals.h"
#include "model/formats/typeface_table.h"
#include "model/ss_context.h"
#include "model/units.h"
#include "model/window_record.h"
#include "runtime/font_metrics.h"

namespace gridwork {
namespace {

constexpr int kScreenSizes[] = {6, 8, 10, 12, 14, 18, 32};
constexpr const char* kSymbolFace = "Zapf Dingbats";

// Sizes in this list are answered with an X font alone; other sizes go through the text measures.
bool ScreenSize(int size) {
  for (int s : kScreenSizes)
    if (s == size) return true;
  return false;
}

// Falls back to Helvetica when there are no document globals, no first face or an empty name, so
// the result is never null.
const char* FirstFace(SSContext* ctx) {
  const SSDocGlobals* g = ctx->docGlobals;
  const char* face = g ? SSGetFontNameFromIndex(ctx, &g->faceTable, 0) : nullptr;
  return face && *face ? face : "Helvetica";
}

}  // namespace
}  // namespace gridwork

extern "C" void ssGetNonFontAttrValues(void* context, const char* text, void** font, char* faceName,
                                       int* bold, int* italic, int* ruling, int* descent,
                                       int pointSize, int* width, int* height, int symbol) {
  using namespace gridwork;
  auto* ctx = static_cast<SSContext*>(context);
  // Cleared before any return, so the caller never reads a stale font pointer.
  if (font) *font = nullptr;
  if (!ctx) return;
  // On this path only the font is set; the other outputs keep whatever the caller had in them.
  if (ScreenSize(pointSize)) {
    if (!font) return;
    if (symbol) {
      *font = ctx->curWin ? ctx->curWin->lineEditor.symbolFont : nullptr;
      return;
    }
    // A local takes the result, so the font stays null when the lookup fails.
    XFontStruct* xfont = nullptr;
    int scalable = 0;
    if (getXFontStruct(FirstFace(ctx), pointSize, 0, 0, &scalable, &xfont)) *font = xfont;
    return;
  }
  const char* face = symbol ? kSymbolFace : FirstFace(ctx);
  // The caller's buffer must hold 64 bytes; a longer name is cut to 63 characters and still
  // terminated.
  if (faceName) std::snprintf(faceName, 64, "%s", face);
  // Bold 1 and italic 0 match the style passed to the measuring calls below, so the caller draws
  // what was measured.
  if (bold) *bold = 1;
  if (italic) *italic = 0;
  if (ruling) {
    *ruling = 0;
    // Underline kinds other than 1 and 2 leave the ruling at 0.
    const uint32_t kind = FontUline(SS_GET_DEF_FONT_INFO(ctx)->word);
    if (kind == 1) *ruling |= 1;
    if (kind == 2) *ruling |= 2;
  }
  const int length = text ? static_cast<int>(std::strlen(text)) : 0;
  if (width) *width = SSxmiltopix(ctx, ImgTextWidth(face, pointSize, 1, 0, text, length));
  int ascent = 0;
  const int h = ImgTextHeight(face, pointSize, 1, 0, &ascent);
  if (height) *height = SSymiltopix(ctx, h);
  // The subtraction is done in mils and converted once: a height of 200 and an ascent of 160 give
  // 40 mils, then pixels.
  if (descent) *descent = SSymiltopix(ctx, h - ascent);
}
