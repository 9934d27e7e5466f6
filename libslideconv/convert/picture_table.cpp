// The picture table: one entry per picture store record of the drawing group, in file order,
// kept for the whole conversion in the conversion state.
#include "convert/conv_state.h"
#include "convert/picture_index.h"
#include "convert/pictures.h"
#include "graphics/disposal.h"
#include "graphics/ge_state.h"
#include "graphics/model_alloc.h"

namespace slideconv {
namespace {

// Numbers count from 1, so number 1 is slot 0 and 0 means no picture. A null record, missing state
// or number past the count gives null, which each caller turns into its own "none" answer.
pptPictureEntry* Entry(CvtFileRec* rec, int number) {
  pptConvState* cs = rec ? convState(rec) : nullptr;
  if (cs == nullptr || number < 1 || number > cs->picture_count) return nullptr;
  return cs->pictures[number - 1];
}

}  // namespace

int doDRAWBSE(GEstate* ge, CvtFileRec* rec, const PSR_DRAWBSE* bse) {
  pptConvState* cs = convState(rec);
  if (cs == nullptr) return 0;
  auto** grown = model::resizeArray(ge, cs->pictures, cs->picture_count + 1);
  if (grown == nullptr) return 0;
  // Stored before the entry is allocated, because resizing may have moved the array. If that
  // allocation then fails, the count has not grown, so the spare slot is never read.
  cs->pictures = grown;
  auto* entry = model::zeroedArray<pptPictureEntry>(ge, 1);
  if (entry == nullptr) return 0;
  entry->number = cs->picture_count + 1;
  entry->bse = *bse;
  cs->pictures[cs->picture_count++] = entry;
  return 0;
}

// An entry whose reference count is 0 is as invalid as a number outside the table.
int blip_is_valid(GEstate*, CvtFileRec* rec, int number) {
  const pptPictureEntry* e = Entry(rec, number);
  return e != nullptr && e->bse.refCount != 0 ? 1 : 0;
}

int blip_converted(GEstate*, CvtFileRec* rec, int number) {
  const pptPictureEntry* e = Entry(rec, number);
  return e ? e->converted : 0;
}

int ppt_same_blip(GEstate* ge, CvtFileRec* rec, int number) {
  return blip_converted(ge, rec, number);
}

int ppt_set_blip_attr(GEstate*, CvtFileRec* rec, int number) {
  const pptPictureEntry* e = Entry(rec, number);
  return e ? e->fill_index : -1;
}

// The pointer stays good while the table grows, since entries are allocated singly and only the
// array of pointers moves; it ends with pptFreePictureTable.
const PSR_DRAWBSE* getBlipFromCvt(CvtFileRec* rec, int number) {
  const pptPictureEntry* e = Entry(rec, number);
  return e ? &e->bse : nullptr;
}

int getNBlipsFromCvt(CvtFileRec* rec) {
  const pptConvState* cs = rec ? convState(rec) : nullptr;
  return cs ? cs->picture_count : 0;
}

void pptFreePictureTable(GEstate* ge, pptConvState* cs) {
  for (int i = 0; cs->pictures && i < cs->picture_count; ++i) {
    // The table owns the deep copy, so it goes before the entry that holds its only pointer here.
    if (cs->pictures[i]->copy) disposeThing(ge, cs->pictures[i]->copy, 1);
    model::release(ge, cs->pictures[i]);
  }
  model::release(ge, cs->pictures);
  // With a count of 0, Entry refuses every number.
  cs->picture_count = 0;
  ppt_free_picture_index(cs);
}

}  // namespace slideconv
