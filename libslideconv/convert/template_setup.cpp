// The presentation template with the filter's defaults, and the object types of placeholder
// ids. The template is made once, from InitPPT, with its colour map, the font access and the
// conversion state; its blocks are the title block, the body block (title_attrs 0 and 1), the
// six outline level blocks (body_attrs) and the six notes blocks.
#include "convert/conv_state.h"
#include "convert/template_placeholders.h"
#include "convert/text_conversion.h"
#include "graphics/colours/colormap_builtin.h"
#include "graphics/ge_state.h"
#include "graphics/model_alloc.h"
#include "graphics/pages.h"
#include "pictures/font_access.h"
#include "records/ppt_info.h"

namespace slideconv {
namespace {

constexpr int kSolidValue = 1000, kSolidStyle = 5;
constexpr int kCentred = 1;

// Text sizes in 1/10000 point: title, body, levels 1 to 6.
constexpr int kTitleSize = 440000, kBodySize = 320000;
constexpr int kLevelSizes[6] = {320000, 320000, 280000, 240000, 200000, 200000};

// Indents and spacing of levels 2 to 6 (level 1 keeps the defaults): the first three PARA
// values, the first and third V_SPACE values.
struct LevelIndent {
  int para[3];
  int spaceFirst, spaceLast;
};
constexpr LevelIndent kLevelIndents[5] = {
    {{-500, 500, -500}, 56, 0},  {{-500, 1000, -500}, 28, 0}, {{-500, 1500, -500}, 28, 0},
    {{-500, 2000, -500}, 28, 0}, {{-500, 2500, -500}, 28, 0},
};

// Placeholder ids and the object type each maps to; any other id maps to 0.
struct ObjectTypeOf {
  int id97, id95, type;
};
constexpr ObjectTypeOf kObjectTypes[] = {
    {16, 16, 1}, {14, 13, 2}, {22, -1, 3}, {20, 21, 4}, {21, 22, 13},
};

}  // namespace

void pptcvtCreateTemplate(GEstate* ge, CvtFileRec* rec) {
  colormapInit(ge);
  cvtCreateTemplate(ge, rec);
  ge->mode = kModePresentation;
  if (GEtemplate* t = ge->templ) {
    t->current_view = 0;
    t->master.flags |= kPageOwnScheme;
    t->master.scheme.background[0] = kSolidValue;
    t->master.scheme.background[1] = kSolidStyle;
    GEattrs& title = t->title_attrs[0];
    GEattrs& body = t->title_attrs[1];
    title.size = kTitleSize;
    body.size = kBodySize;
    title.horJust = body.horJust = kCentred;
    for (int i = 0; i < 6; ++i) {
      GEattrs& level = t->body_attrs[i];
      level.size = kLevelSizes[i];
      level.horJust = 0;
      level.para[3] = 1;  // bullet on
      if (i == 0) continue;
      const LevelIndent& in = kLevelIndents[i - 1];
      for (int k = 0; k < 3; ++k) level.para[k] = in.para[k];
      level.vSpaceFirst = in.spaceFirst;
      level.vSpaceLast = in.spaceLast;
    }
    pptUpdateParaInfo(ge, rec, &title);
    pptUpdateParaInfo(ge, rec, &body);
    for (GEattrs& level : t->body_attrs) pptUpdateParaInfo(ge, rec, &level);
  }
  cvtInitFonts(rec);
  rec->ppt_shape = model::zeroedArray<pptConvState>(ge, 1);
}

int ppt_map_object(GEstate*, CvtFileRec*, int placeholderId) {
  const bool is95 = ppt != nullptr && ppt->version == kVersion95;
  for (const ObjectTypeOf& o : kObjectTypes)
    if (placeholderId == (is95 ? o.id95 : o.id97)) return o.type;
  return 0;
}

}  // namespace slideconv
