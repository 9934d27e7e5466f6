// Parsed records of the document, slide and collection atoms, handed to the page, placeholder
// and colour scheme handlers.
#pragma once

#include <cstdint>

namespace slideconv {

struct PSR_DocumentAtom {
  std::uint32_t slideWidth, slideHeight;  // 576 units to the inch
  std::uint32_t notesWidth, notesHeight;
  std::uint32_t zoomNumerator, zoomDenominator;
  std::uint32_t notesMasterId, handoutMasterId;
  std::uint16_t firstSlideNumber;  // 95 files: the slide count
  std::int16_t slideSizeType;
  std::uint8_t flag1;  // 95 files: the font fold count
  std::uint8_t flag2, flag3, flag4;
};

inline constexpr int kPlaceholderIds = 8;

struct PSR_SlideAtom {
  std::int32_t geometry;
  std::uint8_t placeholderIds[kPlaceholderIds];
  std::int32_t masterId;
  std::uint32_t notesId;
  std::int32_t flags;  // bit 0: the slide shows the master's objects
};

struct PSR_SSlideLayoutAtom {
  std::int32_t geometry;
  std::uint8_t placeholderIds[kPlaceholderIds];
};

struct PSR_NotesAtom {
  std::int32_t slideId;
};

struct PSR_SlidePersistAtom {
  std::uint32_t persistRef;
  std::uint32_t flags;
  std::uint32_t textCount;
  std::int32_t slideId;
};

struct PSR_SlideViewInfoAtom {
  std::uint8_t flags[3];
};

struct PSR_OEPlaceholderAtom {
  std::int32_t placementId;
  std::int32_t placeholderId;
  std::int32_t size;
  std::int32_t reserved;
};

}  // namespace slideconv
