// The objects' part of loading and saving. Least bodies (weak) stand where
// the objects work brings child tasks, insets and the graphics engine:
// refreshing embedded data, chart data files and the old-revision chart
// flag do nothing yet.
#include "objects/object_load.h"

#include "model/doc_globals.h"
#include "model/object_lists.h"
#include "model/ss_context.h"
#include "model/units.h"
#include "model/view_record.h"
#include "model/window_record.h"
#include "objects/doc_position_cache.h"
#include "objects/sheet_object.h"
#include "runtime/file_header.h"

namespace gridwork {
namespace {

int32_t ToPixelsX(const SSContext* ctx, int32_t mils) {
  return ctx->units.xMils > 0 && ctx->units.xPixels > 0 ? SSxmiltopix(ctx, mils) : mils;
}
int32_t ToPixelsY(const SSContext* ctx, int32_t mils) {
  return ctx->units.yMils > 0 && ctx->units.yPixels > 0 ? SSymiltopix(ctx, mils) : mils;
}

}  // namespace

void SSInitObjects(SSContext* ctx) {
  SSWindowRec* w = ctx->curWin;
  SSView* view = w != nullptr && w->view != 0 && IsValidObj(ctx, static_cast<uint32_t>(w->view))
                     ? static_cast<SSView*>(ObjPtr(ctx, static_cast<uint32_t>(w->view)))
                     : nullptr;
  for (int sheet = 0; sheet < ctx->docGlobals->sheetCount; ++sheet) {
    SSObject** list = ssGetObjList(ctx, sheet);
    for (int i = 0; list != nullptr && i < ssGetNumObjs(ctx, sheet); ++i) {
      SSObject* o = list[i];
      if (o->revision == 0) continue;  // not read from a file, or already done
      o->rect.width = ToPixelsX(ctx, o->rect.width);
      o->rect.height = ToPixelsY(ctx, o->rect.height);
      o->revision = 0;
      if (view != nullptr && view->sheet == sheet)
        ssObjDoAddDocPosToView(ctx, o->name, view, nullptr, o->rect.x, o->rect.y, o->rect.width,
                               o->rect.height);
    }
  }
}

__attribute__((weak)) SSObject* SSGetNewObjBuffer(SSContext*, SSObject* object, int) {
  return object;
}
__attribute__((weak)) void SSGetAllNewChartFiles(SSContext*) {}
__attribute__((weak)) void SSFixRev3Objects(SSContext*) {}

int ssDocIsNative(int docType) {
  using wqrt::DocType;
  switch (static_cast<DocType>(docType)) {
    case DocType::kWords:
    case DocType::kGraphics:
    case DocType::kSpreadsheets:
    case DocType::kMacros:
    case DocType::kEquations:
    case DocType::kMoxArray:
    case DocType::kQueryData:
    case DocType::kBuilder:
    case DocType::kObjClass:
    case DocType::kBuilderDistribution:
    case DocType::kMoxTable:
    case DocType::kBuilderTurbo:
    case DocType::kMenuBar:
      return 1;
    default:
      return 0;
  }
}

}  // namespace gridwork
