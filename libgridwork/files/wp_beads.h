// The passed document of the word-processor export: an array of beads
// (element records) and the pooled attribute records they point to, as the
// word processor's WpWritePassedDoc reads them.
//
// Every bead begins with a reserved word and its class word; most go on with
// two fields. Fields that hold a pointer are pointer-wide here, so offsets
// after them lie further on than in the 32-bit layout; record sizes come from
// sizeof. Bytes no field names are 0 (beads and records are zero-filled).
// Slot 0 of a bead array is empty and the slot after the last bead is null.
//
// The pool owns the attribute records; a bead array owns its beads only.
#pragma once

#include <cstddef>
#include <cstdint>

namespace gridwork {

// Bead classes this export writes.
namespace bead {
inline constexpr int kText = 1;
inline constexpr int kParagraph = 2;
inline constexpr int kDocStyle = 3;
inline constexpr int kObjectPlacement = 4;
inline constexpr int kObjectData = 5;
inline constexpr int kTableCell = 10;
inline constexpr int kTableRow = 11;
inline constexpr int kColour = 17;
inline constexpr int kDocBegin = 22;
inline constexpr int kColoursEnd = 23;
inline constexpr int kTableBegin = 32;
inline constexpr int kTableEnd = 33;
inline constexpr int kDocStart = 36;
inline constexpr int kDocEnd = 37;
inline constexpr uint32_t kClassMask = 0xFFFF;
inline constexpr uint32_t kCellClassBit = 1u << 16;  // set on class 10
inline constexpr uintptr_t kEndOfRow = 1u << 7;      // in the second field
}  // namespace bead

// Attribute record kinds; bit 16 of the kind word marks a pooled record.
namespace wpattr {
inline constexpr int kChar = 1;
inline constexpr int kPara = 2;
inline constexpr int kStyle = 3;
inline constexpr int kBoldChar = 9;
inline constexpr int kCell = 10;
inline constexpr uint32_t kKindMask = 0xFFFF;
inline constexpr uint32_t kPooled = 1u << 16;
// Bits of the values and mask words.
inline constexpr uint32_t kBold = 1u << 0;
inline constexpr uint32_t kItalic = 1u << 1;
inline constexpr uint32_t kHidden = 1u << 3;
inline constexpr uint32_t kUnderline = 1u << 5;  // mask only
inline constexpr int kUnderlineShift = 6;        // values: bits 6-8, 1 single, 2 double
inline constexpr uint32_t kColour = 1u << 8;
inline constexpr uint32_t kFace = 1u << 9;
inline constexpr uint32_t kSize = 1u << 10;
// Paragraph alignment (bits 3-5) and its flag.
inline constexpr int kAlignShift = 3;
inline constexpr uint32_t kAlignMask = 7u << kAlignShift;
inline constexpr uint32_t kAlignGiven = 1u << 3;
// Cell flags.
inline constexpr uint32_t kLeftBorder = 1u << 0;
inline constexpr uint32_t kRightBorder = 1u << 1;
inline constexpr uint32_t kTopBorder = 1u << 2;
inline constexpr uint32_t kBottomBorder = 1u << 3;
inline constexpr uint32_t kShaded = 1u << 6;
inline constexpr uint32_t kDoubleLine = 1u << 16;  // in a border entry's line word
}  // namespace wpattr

// The head of every record: the kind word, then the character attributes
// that kinds 1, 2, 3 and 9 share.
struct WpCharAttrs {
  uint32_t kindWord;
  uint32_t values;
  const char* colour;  // the document's colour name
  const char* face;    // the document's typeface name
  int16_t pointSize;
  uint8_t unset[6];
  uint32_t mask;
};

struct WpParaAttrs {
  WpCharAttrs chars;
  uint32_t align;
  uint8_t reserved1[36];
  uint32_t flags;
  uint8_t reserved2[116];
  uint32_t style;  // WpStyleName handle
  uint16_t reserved3;
  int16_t entryCount;
  uint8_t entries[16];  // entryCount entries of 16 bytes
};

struct WpStyleAttrs {
  WpCharAttrs chars;
  uint8_t reserved1[40];
  int32_t all;  // -1
  uint8_t reserved2[124];
  uint32_t style;
  uint8_t reserved3[6];
  int16_t entryCount;
  uint8_t entries[16];
};

struct WpBorderEntry {
  uint32_t line;  // width 10, 30 or 50; kDoubleLine
  const char* colour;
};

struct WpCellAttrs {
  uint32_t kindWord;
  int32_t width;  // mils
  uint8_t reserved1[8];
  WpBorderEntry left, right, top, bottom;
  uint8_t reserved2[16];
  int32_t shadingStyle;
  uint8_t reserved3[4];
  const char* shadeFore;
  const char* shadeBack;
  uint8_t reserved4[8];
  uint32_t flags;
  uint32_t valign;  // bits 0-1
};

// The head of a bead; the first and second fields hold a number or a pointer
// by class.
struct WpBead {
  uint32_t reserved;
  uint32_t classWord;
  uintptr_t first;
  uintptr_t second;
};

struct WpTextBead {
  WpBead head;  // second: the WpCharAttrs
  char text[1];
};

struct WpRowBead {
  WpBead head;  // first: 1 for a title row
  uint8_t reserved[12];
  int32_t hasHeight;  // 2 when the row has its own height
  int32_t height;     // mils
  uint8_t reserved2[4];
};

struct WpColourBead {
  WpBead head;  // first: the colour's name; second: its first component
  int32_t components[3];
};

struct WpPlacementBead {
  WpBead head;  // first: clip mode bits 1-3, proportional bit 11; second: link handle
  uint8_t reserved1[16];
  int32_t left, top;
  int32_t unsetX, unsetY;  // -1
  uint8_t reserved2[16];
  double xRatio, yRatio;  // destination over source size
  uint8_t reserved3[20];
};

struct WpObjectBead {
  uint32_t reserved;
  uint32_t classWord;
  char name[2064];
  int32_t dataType;  // 201
  int32_t dataForm;  // 2
  uint8_t reserved2[208];
  int32_t length;
  uint8_t data[4];  // length bytes
};

struct WpStartBead {
  WpBead head;  // first 500, second 1
  uint8_t reserved[136];
};

static_assert(offsetof(WpObjectBead, dataType) == 2072 && offsetof(WpObjectBead, data) == 2292);
static_assert(offsetof(WpCellAttrs, flags) % 4 == 0 && sizeof(WpCharAttrs) == 40);

}  // namespace gridwork
