// The print view (pagination.h): a private copy of the chosen view, so that
// what the walk changes (fewer titles) stays in the copy. The copy owns its
// own page-break and row-height lists; the other blocks the header points to
// (the view's position cache and object rectangles) stay the view's, read
// but never freed through the copy, and the computed page-break tables,
// which the window replaces, are not carried over.
#include <cstring>
#include <string>

#include "formula/names/named_ranges.h"
#include "host/texts.h"
#include "model/object_heap.h"
#include "model/ss_context.h"
#include "model/view_record.h"
#include "model/zarray.h"
#include "printing/pagination.h"
#include "runtime/string_compare.h"
#include "views/named_views.h"

namespace gridwork {
namespace {

constexpr const char* kViewWordContext = "SS View Name";

bool IsWord(const char* name, const char* word) {
  return Astrcmp(name, XLT2(kViewWordContext, word)) == 0;
}

}  // namespace

uint32_t SSGetView(SSContext* ctx, const char* name, int sheet) {
  const char* given = name ? name : "";
  const bool all = IsWord(given, "All");
  const bool main = *given == '\0' || all || IsWord(given, "Current");
  uint32_t id = ssViewIdAt(ctx, GetView(ctx, main ? "" : given, sheet), false);
  if (id == 0) id = ssViewIdAt(ctx, GetTempView(ctx, given, sheet), true);
  if (id == 0) return 0;
  const uint32_t copy = objCopy(ctx, id);
  if (copy == 0) return 0;
  SSView* v = ssViewOf(ctx, copy);
  v->pageBreaks = v->pageBreaks
                      ? static_cast<int32_t>(CopyArray(ctx, static_cast<uint32_t>(v->pageBreaks)))
                      : 0;
  v->rowHeights = v->rowHeights
                      ? static_cast<int32_t>(CopyArray(ctx, static_cast<uint32_t>(v->rowHeights)))
                      : 0;
  v->rowPageBreaks = v->colPageBreaks = nullptr;
  v->rowPageBreakCount = v->colPageBreakCount = 0;
  if (all) {
    if (objResize(ctx, copy, static_cast<int32_t>(sizeof(SSView)) + 16) != 0) {
      ssDelPrintView(ctx, copy);
      return 0;
    }
    v = ssViewOf(ctx, copy);
    v->rowSpanCount = v->colSpanCount = 1;
    int32_t* spans = ViewSpans(v);
    spans[0] = 0;
    spans[1] = 32766;
    spans[2] = 0;
    spans[3] = 701;
  }
  v->sheet = sheet;
  return copy;
}

int ssSetViewForPrint(SSContext* ctx, const char* name, int sheet) {
  std::string text = name ? name : "";
  SSPutSpacesInVNames(ctx, text.data());
  return ssSetViewFromPrintFromVID(ctx, SSGetView(ctx, text.c_str(), sheet));
}

int ssSetViewFromPrintFromVID(SSContext* ctx, uint32_t id) {
  ctx->print.printViewId = id;
  if (id == 0) return kMsgNoSuchPrintView;
  ctx->print.printView = ssViewOf(ctx, id);
  return 0;
}

void ssDelPrintView(SSContext* ctx, uint32_t id) {
  SSView* v = ssViewOf(ctx, id);
  if (!v) return;
  if (v->pageBreaks) KillArray(ctx, static_cast<uint32_t>(v->pageBreaks));
  if (v->rowHeights) KillArray(ctx, static_cast<uint32_t>(v->rowHeights));
  v->pageBreaks = v->rowHeights = 0;
  objFree(ctx, id);
  if (ctx->print.printView == v) ctx->print.printView = nullptr;
}

}  // namespace gridwork
