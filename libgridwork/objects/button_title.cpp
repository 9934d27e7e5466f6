// A button's title measured at the document's default point size: the
// label measure of the export table gives the X font of the standard
// screen sizes (the title is then measured in it) and the measures of the
// others (objects/label_metrics.h).
#include <X11/Xlib.h>

#include <cstring>

#include "model/doc_globals.h"
#include "model/ss_context.h"
#include "objects/label_metrics.h"
#include "objects/object_life.h"

namespace gridwork {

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
