// The record of an object placed on a sheet (a chart, picture, equation,
// sound, button, embedded document or the range object of dragged cells)
// and its type and flag vocabulary.
//
// A record is one task block of the context's owner: the fixed part below,
// then `dataLength` bytes of embedded document data directly behind it, so
// that growing the data reallocates (and may move) the record. The sheet's
// object list owns its records (objects/object_lists.h); a record owns its
// filter-macro text and its description value.
#pragma once

#include <cstdint>

#include "host/macro_values.h"
#include "state/cell.h"
#include "state/display_context.h"
#include "state/object_text.h"

namespace gridwork {

// Object types: the type field holds exactly one of these bit values.
namespace objtype {
inline constexpr int32_t kGraphics = 1;
inline constexpr int32_t kChart = 2;
inline constexpr int32_t kEquation = 4;
inline constexpr int32_t kAudio = 8;
inline constexpr int32_t kButton = 16;
inline constexpr int32_t kSheet = 32;
inline constexpr int32_t kWords = 64;
inline constexpr int32_t kData = 128;
inline constexpr int32_t kHtml = 256;
inline constexpr int32_t kBuilder = 512;
inline constexpr int32_t kOther = 1024;
inline constexpr int32_t kRangeObject = 4096;
}  // namespace objtype

// Bits of SSObject::flags; bits not named are always 0.
namespace objflag {
inline constexpr uint32_t kReformat = 1u << 0;  // listed: view positions to lay out again
inline constexpr int kPlacementShift = 1;       // bits 1-4: the placement mode
inline constexpr uint32_t kPlacementMask = 0xFu << kPlacementShift;
inline constexpr uint32_t kMoveWithCells = 1u << 1;    // placement bit value 1, letter M
inline constexpr uint32_t kResizeWithCells = 1u << 2;  // placement bit value 2, letter R
inline constexpr uint32_t kLocked = 1u << 5;
inline constexpr uint32_t kAtCell = 1u << 6;  // letter A
inline constexpr uint32_t kHidden = 1u << 7;
inline constexpr uint32_t kPrint = 1u << 8;
inline constexpr uint32_t kSavedLocked = 1u << 9;
inline constexpr int kButtonKindShift = 10;  // bits 10-11
inline constexpr uint32_t kButtonKindMask = 0x3u << kButtonKindShift;
inline constexpr uint32_t kChartCached = 1u << 12;
inline constexpr uint32_t kDialogLocked = 1u << 13;
inline constexpr uint32_t kDataStale = 1u << 14;
// The position changed since the object was last laid out (set by macro
// commands, cleared by the layout pass); memory only.
inline constexpr uint32_t kMoved = 1u << 15;
inline constexpr uint32_t kNoBorder = 1u << 16;
inline constexpr uint32_t kProportional = 1u << 17;
inline constexpr uint32_t kCentered = 1u << 18;
inline constexpr int kClipModeShift = 19;  // bits 19-22
inline constexpr uint32_t kClipModeMask = 0xFu << kClipModeShift;
inline constexpr uint32_t kIncomplete = 1u << 23;
inline constexpr uint32_t kNewDocument = 1u << 24;
inline constexpr uint32_t kChartUpdateDeferred = 1u << 25;
// The path names a temporary file this sheet made in this run, so releasing
// the object deletes it. Kept in memory only: a path read from a file is data
// and never deleted.
inline constexpr uint32_t kOwnsTempFile = 1u << 26;
inline constexpr uint32_t kRedraw = 1u << 27;
inline constexpr uint32_t kUpdateRequested = 1u << 28;
inline constexpr uint32_t kSelected = 1u << 29;
inline constexpr uint32_t kLinked = 1u << 30;
}  // namespace objflag

struct SSObject {
  int32_t type;             // objtype bit value
  SSRect rect;              // in document pixels (width and height in mils while a file is read)
  SSRange anchor;           // the cells covered; its first sheet's list holds the object
  double xScale, yScale;    // percent
  double topXOff, topYOff;  // top-left corner inside the first anchor cell, fractions
  double botXOff, botYOff;  // bottom-right corner inside the last anchor cell
  char name[kObjTextMax + 1];
  char path[kObjTextMax + 1];
  char buttonText[kObjTextMax + 1];
  char macro[kObjTextMax + 1];
  char* filterMacro;  // task block, or null
  int32_t revision;   // 320, 400, 420, 430 as read from a file; 0 when made here
  SSRect dragRect;
  int32_t dragStart[2];
  int32_t openState;  // 0 when the document is not open in an application window
  int32_t dataLength;
  int32_t extentX, extentY;
  int32_t sourceSize[2];   // mils
  int32_t displaySize[2];  // mils at 100 % zoom
  SSRect printRect;        // mils on the printed page
  int32_t hasDamage;
  SSRect damageRect;
  uint32_t flags;  // objflag bits
  int32_t chartCacheId;
  int32_t childTaskId;  // -1 when there is none
  MoxData description;  // task-owned copy, or 0
  int32_t javaChartVersion;
  uint16_t appType;
  uint16_t docType;
  // dataLength bytes of embedded data follow
};

inline uint8_t* ObjData(SSObject* object) { return reinterpret_cast<uint8_t*>(object + 1); }

inline int ObjPlacement(const SSObject* object) {
  return static_cast<int>((object->flags & objflag::kPlacementMask) >> objflag::kPlacementShift);
}

}  // namespace gridwork
