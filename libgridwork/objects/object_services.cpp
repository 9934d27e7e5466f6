// Least bodies (weak) of the object services in object_services.h, until
// the objects work lands: an object is a record on its sheet's list with
// the fields its maker gives, placed in the current window's view; no child
// task is started and charts keep the data they have.
#include "objects/object_services.h"

#include <cstring>

#include "host/memory.h"
#include "model/object_lists.h"
#include "model/ss_context.h"
#include "model/view_record.h"
#include "model/window_record.h"
#include "objects/doc_position_cache.h"
#include "objects/sheet_object.h"
#include "runtime/file_header.h"
#include "views/view_spans.h"

namespace gridwork {

namespace {

void copyText(char* out, const char* text) {
  const size_t n = text != nullptr ? strnlen(text, kObjTextMax) : 0;
  if (n > 0) std::memcpy(out, text, n);
  out[n] = '\0';
}

const char* namePrefix(int32_t type) {
  switch (type) {
    case objtype::kChart:
      return "Chart";
    case objtype::kEquation:
      return "Equation";
    case objtype::kAudio:
      return "Sound";
    case objtype::kButton:
      return "Button";
    case objtype::kSheet:
      return "Sheet";
    case objtype::kWords:
      return "Document";
    case objtype::kData:
      return "Data";
    case objtype::kHtml:
      return "Html";
    case objtype::kBuilder:
      return "Application";
    default:
      return "Graphic";
  }
}

}  // namespace

__attribute__((weak)) SSObject* SSCreateObj(SSContext* ctx, const char* name, int32_t type,
                                            const char* path, int linked, const char* macro,
                                            const char* filterMacro, const SSRect* location,
                                            const char* buttonText, int buttonKind,
                                            int32_t /*childTask*/, const SSCoord* cell,
                                            MoxData sourceInfo, int32_t docType, int /*flag*/) {
  auto* o = static_cast<SSObject*>(TaskCalloc(OwnerTask(ctx), 1, sizeof(SSObject)));
  if (o == nullptr) return nullptr;
  o->type = type;
  copyText(o->name, name);
  copyText(o->path, path);
  copyText(o->macro, macro);
  copyText(o->buttonText, buttonText);
  if (filterMacro != nullptr && filterMacro[0] != '\0') {
    const size_t n = std::strlen(filterMacro);
    o->filterMacro = static_cast<char*>(TaskAlloc(OwnerTask(ctx), n + 1));
    if (o->filterMacro != nullptr) std::memcpy(o->filterMacro, filterMacro, n + 1);
  }
  if (location != nullptr) o->rect = *location;
  o->anchor = SSRange{cell->row, cell->row, cell->column, cell->sheet, cell->column, cell->sheet};
  o->xScale = o->yScale = 100.0;
  o->flags =
      (linked ? objflag::kLinked : 0) |
      ((static_cast<uint32_t>(buttonKind) << objflag::kButtonKindShift) & objflag::kButtonKindMask);
  o->childTaskId = -1;
  o->description = sourceInfo != 0 ? WqTaskCopyData(OwnerTask(ctx), sourceInfo) : 0;
  o->docType = static_cast<uint16_t>(docType);
  o->appType = static_cast<uint16_t>(ssAppTypeFromObjType(type));
  if (ssAddObjToList(ctx, o, cell->sheet) == 0) {
    TaskFree(OwnerTask(ctx), o->filterMacro);
    TaskFree(OwnerTask(ctx), o);
    return nullptr;
  }
  ssObjAddDocPosToAllViews(ctx, o, o->rect.x, o->rect.y, o->rect.width, o->rect.height);
  return o;
}

__attribute__((weak)) int SSGenObjName(SSContext* ctx, int32_t type, char* out) {
  return ssGenNewObjName(ctx, namePrefix(type), out);
}

__attribute__((weak)) int32_t ssObjTypeFromDocType(int32_t docType) {
  using wqrt::DocType;
  switch (static_cast<DocType>(docType)) {
    case DocType::kWords:
      return objtype::kWords;
    case DocType::kSpreadsheets:
      return objtype::kSheet;
    case DocType::kEquations:
      return objtype::kEquation;
    case DocType::kQueryData:
      return objtype::kData;
    case DocType::kBuilder:
      return objtype::kBuilder;
    default:
      return objtype::kGraphics;
  }
}

__attribute__((weak)) void SSCvtCellToDocLoc(SSContext* ctx, const SSCoord* cell, SSRect* out) {
  SSView* view = ssWindowViewPtr(ctx);
  *out = SSRect{};
  if (view == nullptr) return;
  out->x = ssConvertColToLoc(ctx, view, cell->column);
  out->y = ssConvertRowToLoc(ctx, view, cell->row);
}

__attribute__((weak)) void removeObjFromList(SSContext* ctx, SSObject* object) {
  const int sheet = object->anchor.firstSheet;
  SSObject** list = ssGetObjList(ctx, sheet);
  const int n = ssGetNumObjs(ctx, sheet);
  for (int i = 0; list != nullptr && i < n; ++i) {
    if (list[i] != object) continue;
    std::memmove(list + i, list + i + 1, sizeof(SSObject*) * static_cast<size_t>(n - i - 1));
    ssUpdateObjList(ctx, sheet, list, n - 1);
    return;
  }
}

__attribute__((weak)) void ssObjAddDocPosToAllViews(SSContext* ctx, SSObject* object, int32_t x,
                                                    int32_t y, int32_t width, int32_t height) {
  SSView* view = ssWindowViewPtr(ctx);
  if (view != nullptr && view->sheet == object->anchor.firstSheet)
    ssObjDoAddDocPosToView(ctx, object->name, view, nullptr, x, y, width, height);
}

__attribute__((weak)) void ssObjDstSizeFromSrcSize(SSContext*, SSObject* object) {
  object->displaySize[0] = static_cast<int32_t>(object->sourceSize[0] * object->xScale / 100.0);
  object->displaySize[1] = static_cast<int32_t>(object->sourceSize[1] * object->yScale / 100.0);
}

__attribute__((weak)) void ssVfyChartUpdate(SSContext*, SSObject*) {}
__attribute__((weak)) void ssReadInsetObj(SSContext*, SSObject*, SSObject*) {}
__attribute__((weak)) void ssHandleChartCopy(SSContext*, SSObject*, SSObject*) {}

}  // namespace gridwork
