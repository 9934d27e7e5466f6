// Master text styles and the end of the main master. The end leaves the master (its shapes are
// the template's) and, in 95 files, releases the master's font table and object slots. Applying
// the template to the outline texts met by then, and the style handlers, are least bodies until
// text is converted.
#include "convert/master_styles.h"

#include "convert/container_handlers.h"
#include "convert/context_marks.h"
#include "convert/conversion_setup.h"
#include "convert/object_slots.h"
#include "convert/text_conversion.h"
#include "graphics/ge_state.h"

namespace slideconv {

int pptEndMainMaster(GEstate* ge, CvtFileRec* rec) {
  clearMark(rec, Mark::MainMaster);
  if (isVersion7()) {
    mlFreeFaces(ge);
    ppt_free_font_table(ge, rec);
    if (rec->slots) ppt_free_objects(ge, rec);
  }
  return 0;
}

int doSetTemplateTitleAttr(GEstate*, CvtFileRec*, const PSR_ParaFormatAtom*,
                           const PSR_CharFormatAtom*, int) {
  return 0;
}
int doSetTemplateBulletAttr(GEstate*, CvtFileRec*, const PSR_ParaFormatAtom*,
                            const PSR_CharFormatAtom*, int) {
  return 0;
}
int doSetTemplateNotesAttr(GEstate*, CvtFileRec*, const PSR_ParaFormatAtom*,
                           const PSR_CharFormatAtom*, int) {
  return 0;
}
int doSetTemplateSubTitleAttr(GEstate*, CvtFileRec*, const PSR_ParaFormatAtom*,
                              const PSR_CharFormatAtom*, int, int) {
  return 0;
}
int doSetDefaultAttr(GEstate*, CvtFileRec*, const PSR_ParaFormatAtom*, const PSR_CharFormatAtom*,
                     int) {
  return 0;
}

}  // namespace slideconv
