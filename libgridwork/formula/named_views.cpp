// Making views. A view owns its name reference and its two arrays (manual
// page breaks, row heights), which live in the object heap. The position
// cache and the sheet-tab strip arrive with the display work, so a view is
// made without a cache and there is no strip to mark.
#include "formula/named_views.h"

#include <cstring>

#include "model/doc_globals.h"
#include "model/shared_strings.h"
#include "model/ss_context.h"
#include "model/view_record.h"
#include "model/zarray.h"

namespace gridwork {

uint32_t ssfmkview(SSContext* ctx, const char* name, int sheet) {
  const int32_t size = static_cast<int32_t>(sizeof(SSView) + 4 * sizeof(int32_t));
  uint32_t id = objAlloc(ctx, size, uint16_t(OMType::kView));
  if (id == 0) return 0;
  uint32_t nameId = mkshared(ctx, name ? name : "");
  int32_t pageBreaks = static_cast<int32_t>(xMakeArray(ctx, 4, 0, 16, 16, 1));
  int32_t rowHeights = static_cast<int32_t>(xMakeArray(ctx, 6, 0, 16, 16, 0));
  auto* v = static_cast<SSView*>(ObjPtr(ctx, id));
  v->name = nameId ? static_cast<int32_t>(strcopy(ctx, nameId)) : 0;
  v->sheet = sheet;
  v->topLeft.sheet = static_cast<int16_t>(sheet);
  v->openCell.sheet = static_cast<int16_t>(sheet);
  v->pageBreaks = pageBreaks;
  v->rowHeights = rowHeights;
  v->defColWidth = static_cast<uint8_t>(ctx->docColWidth);
  SSDocGlobals* g = ctx->docGlobals;
  v->defRowHeight = g && g->defPointSize ? g->defPointSize : 14;
  std::memset(v->colWidths, 255, sizeof v->colWidths);
  v->viewFlags = 0x7;  // propagate widths, heights and breaks
  v->rowSpanCount = 1;
  v->colSpanCount = 1;
  int32_t* spans = ViewSpans(v);
  spans[0] = 0;
  spans[1] = 32766;
  spans[2] = 0;
  spans[3] = 701;
  if (g && g->handles[handle::kViews] != 0) {
    int32_t entry = static_cast<int32_t>(id);
    zWriteArray(ctx, static_cast<uint32_t>(g->handles[handle::kViews]), -1, &entry);
  }
  return id;
}

void ssInitView(SSContext*, uint32_t, int) {}

uint32_t mkview(SSContext* ctx, const char* name, int sheet) {
  uint32_t id = ssfmkview(ctx, name, sheet);
  if (id != 0) ssInitView(ctx, id, sheet);
  return id;
}

}  // namespace gridwork
