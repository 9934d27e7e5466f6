// The conversion state's blocks (see conv_state.h).
#include "convert/conv_state.h"

#include "convert/object_slots.h"
#include "convert/pictures.h"
#include "graphics/disposal.h"
#include "graphics/ge_state.h"
#include "graphics/model_alloc.h"

namespace slideconv {

pptShapeProps* ensureShapeProps(GEstate* ge, pptConvState* cs) {
  // Zeroed memory leaves every present flag clear; later calls get the same record, so a shape's
  // properties accumulate until freeShapeProps.
  if (!cs->props) cs->props = model::zeroedArray<pptShapeProps>(ge, 1);
  return cs->props;
}

void freeShapeProps(GEstate* ge, pptConvState* cs) { model::release(ge, cs->props); }

void freePaintList(GEstate* ge, pptConvState* cs) {
  model::release(ge, cs->paints);
  cs->paint_count = 0;
}

void pptFreeConvState(GEstate* ge, CvtFileRec* rec) {
  ppt_free_objects(ge, rec);
  disposeTransform(ge, &rec->point_list);
  disposeThing(ge, rec->text_box, 1);
  rec->text_box = nullptr;
  pptConvState* cs = rec->ppt_shape;
  // The record's own point list and text box are released before this test, so they go even
  // without a conversion state.
  if (!cs) return;
  for (int i = 0; cs->strings && i < cs->string_count; ++i) gfree(ge, cs->strings[i]);
  model::release(ge, cs->strings);
  // An import that ends inside a group leaves the group objects with no page: they go too.
  for (int i = cs->group_depth - 1; cs->groups && i >= 0; --i) {
    // Innermost first: at depth 2, entry 1's group is disposed and its saved_group, the outer
    // group, becomes current for entry 0's turn.
    disposeThing(ge, ge->paint_group, 1);
    ge->paint_group = cs->groups[i].saved_group;
  }
  model::release(ge, cs->groups);
  freeShapeProps(ge, cs);
  model::release(ge, cs->single95);
  model::release(ge, cs->animation);
  freePaintList(ge, cs);
  model::release(ge, cs->font_faces);
  pptFreePictureTable(ge, cs);
  // Last, because cs points to this same block.
  model::release(ge, rec->ppt_shape);
}

}  // namespace slideconv
