// Embedded objects: the object a 97 shape refers to, the inflated storage of an ExOleObjStg atom,
// and the end of a 95 embedding.
#pragma once

#include <cstdint>

namespace slideconv {

struct GEstate;
struct CvtFileRec;

// A shape's object reference: the object becomes pending for the end of the shape. 0.
int doExObjRefAtom(GEstate* ge, CvtFileRec* rec, int objectId);

// Inflates a compressed storage: *size holds the expected size on entry and the real one on
// return; *out a new buffer (freed with gfree), or null when the data do not inflate. 0.
int doExOleObjStg(GEstate* ge, CvtFileRec* rec, const std::uint8_t* compressed,
                  std::int32_t compressedLength, std::int32_t* size, std::uint8_t** out);
// The temporary directory, and a template's trailing run of '%' filled into the name of a new
// file of its own (null when none could be made).
const char* getTempDir();
char* getTempFileName(char* tmpl);
// The ExOleObjStg atom's storage: inflated into a temporary compound file whose chart workbook
// is read; the file is gone afterwards. 0.
int pptReadObjectStorage(GEstate* ge, CvtFileRec* rec, const std::uint8_t* compressed,
                         std::int32_t compressedLength, std::uint32_t expected);

}  // namespace slideconv
