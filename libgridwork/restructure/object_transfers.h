// Sheet objects through the clipboard: a noted object copied or moved to a
// cell, answered to another task as its file data or as an inset
// description (a 13-element macro array that lets the receiver rebuild it),
// and incoming object data made into a new object at the current cell.
#pragma once

#include <cstdint>

#include "host/macro_values.h"
#include "host/selection.h"
#include "state/cell.h"

namespace gridwork {

struct SSContext;
struct SSObject;

// Clip modes of an object (flag bits 19-22) by their texts.
inline constexpr const char* kClipModeTexts[] = {"clip to fit", "scale to fit", "scale if clips"};

// Copies (mode 1) or moves (mode 2) the named object to the current cell; 0.
int SSHandleObjCopyMove(SSContext* ctx, int copyMode, const char* name);
int CopyMoveObj(SSContext* ctx, int copyMode, const char* name, int32_t view, const SSCoord* cell);
// Answers a request for the named object: 1 written, 0 refused (type 0).
int SSWriteGraphicObjToClipBoard(SSContext* ctx, WqTransferRecord* record, const char* name);
// The inset description of the object; the caller frees it.
MoxData SSGetClipBoardDataForInset(SSContext* ctx, SSObject* object);
// What an inset description says of the object to make.
struct SSInsetDescription {
  bool linked;
  int32_t docType;
  int32_t appType;
  const char* filterMacro;  // null when absent
  const char* macro;        // null when absent
  MoxData sourceInfo;       // element 2 of element 5; 0 when absent
  double xScale, yScale;
  int32_t clipMode;
  int32_t proportional, centered;
  const char* path;  // element 11's text: the linked path
};
// Reads a description (the texts stay the array's).
SSInsetDescription ssReadInsetDescription(MoxData description);
// Makes an object at the current cell from incoming object data: 1, or the
// host's error code.
int SSxferInGraphicObj(SSContext* ctx, WqTransferRecord* record);
// Erases the object's current image.
void ssRemoveObjFromScreen(SSContext* ctx, SSObject* object);

}  // namespace gridwork
