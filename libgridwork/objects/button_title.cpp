// A button's title measured at the document's default point size: the
// label measure of the export table gives the X font of the standard
// screen sizes (the title is then measured in it) and the measures of the
// others. Its least body (weak) measures by the host's image text until the
// print work's measure lands.
#include <X11/Xlib.h>

#include <cstdio>
#include <cstring>

#include "host/host_text.h"
#include "model/doc_globals.h"
#include "model/ss_context.h"
#include "model/units.h"
#include "objects/object_life.h"
#include "runtime/font_metrics.h"

extern "C" void ssGetNonFontAttrValues(void* ctx, const char* text, void** font, char* faceName,
                                       int* bold, int* italic, int* ruling, int* descent,
                                       int pointSize, int* width, int* height, int symbol);

namespace gridwork {
namespace {

const char* firstFace(SSContext* ctx) {
  const SSDocGlobals* g = ctx->docGlobals;
  return g && g->faceTable.count > 0 && g->faceTable.names[0] ? g->faceTable.names[0]
                                                              : "Helvetica";
}

}  // namespace

void ssMeasureButtonTitle(SSContext* ctx, const char* title, int* width, int* height) {
  *width = *height = 0;
  void* font = nullptr;
  char face[64] = "";
  int bold = 0, italic = 0, ruling = 0, descent = 0;
  const int size = ctx->docGlobals->defPointSize > 0 ? ctx->docGlobals->defPointSize : 10;
  ssGetNonFontAttrValues(ctx, title, &font, face, &bold, &italic, &ruling, &descent, size, width,
                         height, 0);
  if (font != nullptr) {
    auto* f = static_cast<XFontStruct*>(font);
    *width = XTextWidth(f, title, static_cast<int>(std::strlen(title)));
    *height = f->ascent + f->descent;
  }
}

}  // namespace gridwork

extern "C" __attribute__((weak)) void ssGetNonFontAttrValues(void* context, const char* text,
                                                             void** font, char*, int*, int*, int*,
                                                             int*, int pointSize, int* width,
                                                             int* height, int) {
  using namespace gridwork;
  auto* ctx = static_cast<SSContext*>(context);
  if (font) *font = nullptr;
  if (!ctx) return;
  const char* face = firstFace(ctx);
  const int length = text ? static_cast<int>(std::strlen(text)) : 0;
  if (width) *width = SSxmiltopix(ctx, ImgTextWidth(face, pointSize, 1, 0, text, length));
  int ascent = 0;
  if (height) *height = SSymiltopix(ctx, ImgTextHeight(face, pointSize, 1, 0, &ascent));
}
