// The index of the Pictures stream by picture id: a store entry names its picture by a 16-byte
// id, and a picture record carries that id at the head of its data (at 0, and at 16 for a
// record with a second id). The index is built once, on the first lookup, from the records in
// stream order, so a lookup no longer scans every picture record; an id that no record carries
// at a head is looked for anywhere in the records' data, once, and the answer is kept.
#pragma once

#include <cstdint>

namespace slideconv {

class pptAtom;
struct pptConvState;

inline constexpr int kPictureIdLength = 16;

// The first picture record holding the id (its data position in *position), or null.
pptAtom* ppt_find_picture(pptConvState* cs, const std::uint8_t* id, int* position);
// Frees the conversion state's index.
void ppt_free_picture_index(pptConvState* cs);

}  // namespace slideconv
