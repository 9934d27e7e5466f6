// Pictures of shapes: the picture store of the drawing group, the picture of a shape and the
// picture of its fill or line, by their 1-based number in the store, and the 95 metafile
// pictures.
#pragma once

#include <cstdint>

#include "records/picture_records.h"

namespace slideconv {

struct GEstate;
struct CvtFileRec;
struct Thing;
struct pptConvState;

// One picture store entry and what its first use made of it.
struct pptPictureEntry {
  std::int32_t converted;   // 1 once converted, as a picture or as a fill
  std::int32_t fill_index;  // in the named fill table, when converted as a fill
  std::int32_t number;      // 1-based position in the store
  PSR_DRAWBSE bse;
  std::int32_t x, y;           // 0
  std::int32_t width, height;  // of the anchor that first showed the picture
  std::int32_t record_type;    // 0xF01A to 0xF01F
  Thing* copy;                 // a deep copy of the converted object, owned
};

// Appends a store entry to the picture table. 0.
int doDRAWBSE(GEstate* ge, CvtFileRec* rec, const PSR_DRAWBSE* bse);
// 1 when 1 <= number <= the picture count and the entry is in use (reference count not 0).
int blip_is_valid(GEstate* ge, CvtFileRec* rec, int number);
// The entry's converted flag (both names are used), and its fill index.
int blip_converted(GEstate* ge, CvtFileRec* rec, int number);
int ppt_same_blip(GEstate* ge, CvtFileRec* rec, int number);
int ppt_set_blip_attr(GEstate* ge, CvtFileRec* rec, int number);
// The entry's store record, or null outside the table; the table's size.
const PSR_DRAWBSE* getBlipFromCvt(CvtFileRec* rec, int number);
int getNBlipsFromCvt(CvtFileRec* rec);
// Frees the table and the kept copies.
void pptFreePictureTable(GEstate* ge, pptConvState* cs);

// Reads the entry's picture record with the reader of its kind, placed into the shape's anchor
// with place; the reader's object is the record's current Thing. 0 (*type the record type) or
// non-zero.
int ppt_convert_blip(GEstate* ge, CvtFileRec* rec, int number, int* type, int place);
// The first use: the shape's object is the picture, kept as a deep copy for later uses.
void ppt_set_convert_blip(GEstate* ge, CvtFileRec* rec, int number, int type);
// A later use: a copy of the kept object fitted to the shape's anchor.
void ppt_duplicate_blip(GEstate* ge, CvtFileRec* rec, int number);
// The image just read becomes a new named fill (its pixels move there); the fill index, or -1.
int pptConvertThingToFill(GEstate* ge, CvtFileRec* rec, int number);

// The picture of a shape. 0.
int pptReadBlip(GEstate* ge, CvtFileRec* rec, int number);
// The named fill the picture became, or -1.
int pptReadFillBlip(GEstate* ge, CvtFileRec* rec, int number);
// A 95 picture reference: the metafile drawn into the current anchor. The reader's result, or 0.
int doPictReferenceAtom(GEstate* ge, CvtFileRec* rec, pptCorePict* pict);

}  // namespace slideconv
