// Services of the sheet objects that transfers and copies call: making an
// object, naming it, placing it in the views and keeping a chart's data.
// Chart data and copies keep least bodies for the charts work
// (objects/object_services.cpp).
#pragma once

#include <cstdint>

#include "host/macro_values.h"
#include "objects/object_geometry.h"
#include "state/cell.h"
#include "state/display_context.h"

namespace gridwork {

struct SSContext;
struct SSObject;

// Makes an object on the cell's sheet, anchored at the cell; null when it
// cannot be made. childTask -1 starts the object's own task where its type
// needs one (an object whose task cannot start stays, without one).
SSObject* SSCreateObj(SSContext* ctx, const char* name, int32_t type, const char* path, int linked,
                      const char* macro, const char* filterMacro, const SSRect* location,
                      const char* buttonText, int buttonKind, int32_t childTask,
                      const SSCoord* cell, MoxData data, int32_t docType, int newDocument);
// A new default name for the object type, unique in the document (out
// holds kObjTextMax + 1 bytes): the type's word, then the word and 1 ...
// 9,999; 1, or 0 when none is left.
int SSGenObjName(SSContext* ctx, int32_t type, char* out);
// The object type that shows documents of the type.
int32_t ssObjTypeFromDocType(int32_t docType);
// Takes the object off its own sheet's list (the record stays).
void removeObjFromList(SSContext* ctx, SSObject* object);
// The displayed size and the rectangle from the source size, in the
// current window's view.
void ssObjDstSizeFromSrcSize(SSContext* ctx, SSObject* object);
// A chart's definition and data brought up to date, and its copy finished.
void ssVfyChartUpdate(SSContext* ctx, SSObject* object);
void ssHandleChartCopy(SSContext* ctx, SSObject* object, SSObject* source);

}  // namespace gridwork
