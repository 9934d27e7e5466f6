// The presentation template, its layouts and placeholders. The template is
// made with the colour map it needs; the filter's own defaults for it, the
// font access and the conversion state are a least body until the template
// is converted in full, as are the placeholder containers.
#include "convert/template_placeholders.h"

#include "convert/container_handlers.h"
#include "graphics/colormap_builtin.h"
#include "graphics/pages.h"
#include "pictures/font_access.h"

namespace slideconv {

void pptcvtCreateTemplate(GEstate* ge, CvtFileRec* rec) {
  colormapInit(ge);
  cvtCreateTemplate(ge, rec);
  cvtInitFonts(rec);
}

int pptStartOEPlaceholder(GEstate*, CvtFileRec*) { return 0; }
int pptEndOEPlaceholder(GEstate*, CvtFileRec*) { return 0; }

}  // namespace slideconv
