// Services of the sheet objects that transfers and copies call: making an
// object, naming it, placing it in the views and keeping a chart's data.
// Until the objects work completes them, the bodies do the least their
// callers rely on (objects/object_services.cpp).
#pragma once

#include <cstdint>

#include "host/macro_values.h"
#include "state/cell.h"
#include "state/display_context.h"

namespace gridwork {

struct SSContext;
struct SSObject;

// Makes an object on the cell's sheet, anchored at the cell; null when it
// cannot be made. childTask -1 starts the object's own task where its type
// needs one.
SSObject* SSCreateObj(SSContext* ctx, const char* name, int32_t type, const char* path, int linked,
                      const char* macro, const char* filterMacro, const SSRect* location,
                      const char* buttonText, int buttonKind, int32_t childTask,
                      const SSCoord* cell, MoxData sourceInfo, int32_t docType, int flag);
// A new default name for the object type, unique in the document (out
// holds kObjTextMax + 1 bytes); 1, or 0 when none is left.
int SSGenObjName(SSContext* ctx, int32_t type, char* out);
// The object type that shows documents of the type.
int32_t ssObjTypeFromDocType(int32_t docType);
// The document location of the cell's top-left corner (size 0).
void SSCvtCellToDocLoc(SSContext* ctx, const SSCoord* cell, SSRect* out);
// Takes the object off its sheet's list (the record stays).
void removeObjFromList(SSContext* ctx, SSObject* object);
// Places the object in every view of its sheet.
void ssObjAddDocPosToAllViews(SSContext* ctx, SSObject* object, int32_t x, int32_t y, int32_t width,
                              int32_t height);
// The destination size from the source size and the scales.
void ssObjDstSizeFromSrcSize(SSContext* ctx, SSObject* object);
// A chart's definition and data brought up to date, and its copy finished.
void ssVfyChartUpdate(SSContext* ctx, SSObject* object);
void ssReadInsetObj(SSContext* ctx, SSObject* object, SSObject* source);
void ssHandleChartCopy(SSContext* ctx, SSObject* object, SSObject* source);

}  // namespace gridwork
