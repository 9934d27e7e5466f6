// Parsed records of the picture and embedded-object atoms.
#pragma once

#include <cstdint>

namespace slideconv {

// One picture store entry of the 97 drawing group. The record has room for a name; none is read.
struct PSR_DRAWBSE {
  std::uint8_t winType;  // picture record kind under Windows
  std::uint8_t macType;
  std::uint8_t id[16];  // matches the id at the head of the picture record
  std::int16_t tag;
  std::uint32_t size;
  std::uint32_t refCount;  // 0: the entry is unused
  std::uint32_t delayOffset;
  std::uint8_t usage;
  std::uint8_t nameLength;
  std::uint8_t unused1, unused2;
};

// A 95 metafile picture: its bounds (thousandths of an inch) and the metafile that the MetaFile
// atom after it attaches (null until then). Owned by `pictures` of a 95 import.
struct pptCorePict {
  std::int32_t left, top, right, bottom;
  std::uint8_t* metafile = nullptr;  // new[]
  std::uint32_t metafileLength = 0;
  ~pptCorePict() { delete[] metafile; }
};

// One ExOleObjAtom, kept in `oleObjects` in file order.
struct pptOleObj {
  std::uint32_t drawAspect;
  std::uint32_t objectType;
  std::int32_t objectId;
  std::int32_t subType;
  std::int32_t persistRef;
  std::uint8_t blank;
};

}  // namespace slideconv
