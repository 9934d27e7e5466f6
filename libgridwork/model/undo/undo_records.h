// The records of the undo journal file (docs/formats/undo-journal.md).
//
// A record is a 32-bit kind word (the low 5 bits are the kind), a 32-bit
// object id for every kind but 1, 14 and 15, the payload, and a 32-bit
// trailing length counting everything before it, so that the file reads
// backwards. Integers are in the machine's byte order.
#pragma once

#include <cstdint>

#include "state/cell.h"

namespace gridwork {

enum class SSUndoRecord : int32_t {
  kCell = 1,
  kString = 2,
  kFormula = 3,
  kLinkStamp = 6,
  kNameMade = 10,
  kNameDeleted = 11,
  kNameChanged = 12,
  kObject = 13,
  kOpenCell = 14,
  kArrayRange = 15,
  kDbRange = 16,
  kChartGroups = 17,
  kRowColFormat = 18,
  kGrObject = 19,
  kStructure = 21,
};
inline constexpr int32_t kUndoRecordKindMask = 0x1f;

// Kind 1: the image of a cell before it changed (32 bytes, trailing length 32).
struct SSUndoCellImage {
  int32_t kindWord;  // 1
  int32_t objId;     // text or formula id; 0 when there was no cell
  SSCoord addr;
  double value;
  int16_t cellKind;  // 118 when there was no cell
  int16_t attr;
  int16_t arrayForm;
  int16_t pad;
};
static_assert(sizeof(SSUndoCellImage) == 32);
inline constexpr int16_t kUndoNoCell = 118;

// Kind 14: the cell that the edit line stored into.
struct SSUndoOpenCell {
  int32_t kindWord;  // 14
  SSCoord addr;
};
static_assert(sizeof(SSUndoOpenCell) == 12);

// Kind 15: an array-formula table entry before it was freed.
struct SSUndoArrayRange {
  int32_t kindWord;  // 15
  int16_t index;
  int16_t pad;
  SSRange range;
};
static_assert(sizeof(SSUndoArrayRange) == 24);

// Kind 18: a row or column format entry before it changed.
struct SSUndoRowColFormat {
  int32_t kindWord;  // 18
  int32_t id;        // 0
  int32_t sheet;
  int32_t selector;  // 1 row, 0 column
  int32_t number;
  uint32_t attrAndNew;  // bits 0-15 the attribute index; bit 16: the entry was new
};
static_assert(sizeof(SSUndoRowColFormat) == 24);
inline constexpr uint32_t kUndoFormatWasNew = 1u << 16;

// Kind 19: a graphic object's state before an insert or delete moved it.
struct SSUndoGrObject {
  int32_t type;
  int32_t x;
  int32_t y;
  int32_t zero[2];
  SSRange anchor;
  int32_t offsets[8];  // the four corner offsets (doubles), copied bytewise
  char name[1026];
  char path[1026];
  int16_t flag30;
  char templateText[1026];
  uint32_t packedFlags;  // bits 0-7: object flag bits 1-8; bit 8: object flag bit 16
  int32_t tail[2];
};
static_assert(sizeof(SSUndoGrObject) == 3160);

// Texts that the replay reads back from text records, at most.
inline constexpr int kUndoNameTextMax = 30;
inline constexpr int kUndoPathTextMax = 255;

}  // namespace gridwork
