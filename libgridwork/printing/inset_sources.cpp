// The sources of an inset (inset.h): the print view each kind of source
// makes, the natural size of a source, the first page of a large sheet,
// and an object's print area.
#include <cstdio>
#include <cstring>
#include <string>

#include "formula/compiler/ref_parse.h"
#include "model/attr_accessors.h"
#include "model/doc_globals.h"
#include "model/shared_strings.h"
#include "model/ss_context.h"
#include "model/view_record.h"
#include "model/window_record.h"
#include "model/zarray.h"
#include "objects/object_lists.h"
#include "objects/sheet_object.h"
#include "printing/inset.h"
#include "printing/pagination.h"
#include "printing/print_job.h"
#include "printing/print_range.h"
#include "printing/print_units.h"
#include "printing/view_override.h"
#include "runtime/font_families.h"
#include "views/named_views.h"

namespace gridwork {
namespace {

// Elements of the source array.
enum : int32_t { kView = 1, kObject = 2, kRange = 3, kRangeToo = 4, kViewRange = 5 };

// An element of 0 counts as missing, so a source array may hold 0 in the places it does not use.
bool Present(MoxData array, int32_t i) {
  return array != 0 && WqIsArray(array) && i < WqArraySize(array) && WqArrayElement(array, i) != 0;
}

// Gives an empty string for an element that is missing or is not text, so callers need only test
// for empty.
std::string Text(MoxData array, int32_t i) {
  if (!Present(array, i)) return {};
  const MoxData e = WqArrayElement(array, i);
  const char* t = WqIsString(e) ? WqStrPtrFromDataPtr(e) : nullptr;
  return t != nullptr ? t : "";
}

// The name kept for the error text, cut to its room.
void Keep(SSInsetSource* out, const std::string& text) {
  // The cut leaves at most 1025 bytes and the closing zero.
  std::snprintf(out->name, sizeof out->name, "%s", text.c_str());
}

int CurrentSheet(SSContext* ctx) { return ctx->curWin ? ctx->curWin->currentCell.sheet : 0; }

// The listed view a text names (a sheet prefix chooses the sheet, else the
// current window's); 0 when none.
uint32_t ViewIdOfName(SSContext* ctx, const std::string& text, std::string* name, int* sheet) {
  std::string rest;
  int16_t prefixSheet = 0;
  if (PrsViewPlate(ctx, text.c_str(), &rest, &prefixSheet)) {
    *name = rest;
    *sheet = prefixSheet;
  } else {
    *name = text;
    *sheet = CurrentSheet(ctx);
  }
  // GetView gives a place in the list of named views, and `false` looks the id up in that list;
  // temporary views are looked up with `true`, as ssGetViewForFirstPage does.
  return ssViewIdAt(ctx, GetView(ctx, name->c_str(), *sheet), false);
}

// A temporary view of the range on the sheet, copied into the print view.
int RangeView(SSContext* ctx, const SSRange& range, int useViewRange, int sheet,
              SSInsetSource* out) {
  char made[1100] = "";
  // On entry out->name is read as the name of the base view, so callers must set or empty it
  // first. The name of the view that was made comes back in `made`.
  if (PrintRange(ctx, &range, out->name, useViewRange, made, 1, sheet) < 0)
    return kMsgNoSuchPrintView;
  std::snprintf(out->tempView, sizeof out->tempView, "%s", made);
  out->tempSheet = sheet;
  // The temporary view is noted before it is copied, so that if the copy fails
  // ssReleaseInsetSource still deletes it.
  out->isTemporary = 1;
  if (ssSetViewForPrint(ctx, made, sheet) != 0) return kMsgNoSuchPrintView;
  out->copied = 1;
  return 0;
}

// Sets the print metrics and device as a drawing does.
bool SetUpPrintState(SSContext* ctx) {
  // The same set-up as ssPrintInset does for a drawing, so the size reported and the size drawn
  // rest on the same device and scale.
  SSPrintState& p = ctx->print;
  if (!AllocMemForPrintStruct(ctx)) return false;
  p.printing = 1;
  p.scaleX = p.scaleY = 100;
  p.drawFlags &= ~prtdraw::kMonochrome;
  p.deviceKind = static_cast<int16_t>(wqPrintDevice());
  SSgetMilPixInfo(ctx, p.deviceKind, 0);
  return true;
}

}  // namespace

int ssSourceToView(SSContext* ctx, MoxData source, SSInsetSource* out) {
  SSPrintState& p = ctx->print;
  *out = SSInsetSource{};
  // Traces of an earlier object source are cleared first, since only the object branch sets them
  // again.
  p.drawFlags &= ~prtdraw::kChartInset;
  p.insetSourceObject = nullptr;
  if (source == 0) {
    // The first-page view, once made, stands for a sheet too large to show whole. Either view is
    // used without a copy, so `copied` stays 0 and the release does not delete it.
    const uint32_t id = p.insetFirstPageView != 0
                            ? p.insetFirstPageView
                            : (ctx->curWin ? static_cast<uint32_t>(ctx->curWin->view) : 0u);
    return ssSetViewFromPrintFromVID(ctx, id);
  }
  // The first element present decides, in the order view, object, range, view with range. If it
  // names nothing that exists, the later ones are not tried.
  if (Present(source, kView)) {
    Keep(out, Text(source, kView));
    std::string name;
    int sheet = 0;
    if (ViewIdOfName(ctx, out->name, &name, &sheet) == 0) return kMsgNoSuchPrintView;
    if (ssSetViewForPrint(ctx, name.c_str(), sheet) != 0) return kMsgNoSuchPrintView;
    out->copied = 1;
    return 0;
  }
  if (Present(source, kObject)) {
    // The name is kept before the lookup, so a failure can be reported with the text that was
    // asked for.
    Keep(out, Text(source, kObject));
    SSObject* object = GetNamedObj(ctx, out->name);
    if (object == nullptr) return kMsgNoSuchPrintView;
    // No print view is made for an object; the flag and the pointer are what the later steps go
    // by.
    p.drawFlags |= prtdraw::kChartInset;
    p.insetSourceObject = object;
    out->isObject = 1;
    return 0;
  }
  if (Present(source, kRange) || Present(source, kRangeToo)) {
    Keep(out, Text(source, Present(source, kRange) ? kRange : kRangeToo));
    SSRange range{};
    if (out->name[0] == '\0' || !PrsArea(ctx, out->name, &range)) return kMsgNoSuchPrintView;
    // The name buffer names no base view: the range shows through the
    // current window's view.
    const std::string asked = out->name;
    out->name[0] = '\0';
    const int rc = RangeView(ctx, range, 1, range.firstSheet, out);
    // The text goes back into the buffer whether or not the view was made, because the error text
    // needs it when it was not.
    Keep(out, asked);
    return rc;
  }
  if (Present(source, kViewRange)) {
    // This element is itself an array: the view's name, then the range, either of which may be
    // left out but not both.
    const MoxData pair = WqArrayElement(source, kViewRange);
    const std::string viewText = Text(pair, 0);
    const std::string rangeText = Text(pair, 1);
    uint32_t view = 0;
    std::string viewName;
    int viewSheet = 0;
    if (!viewText.empty()) {
      Keep(out, viewText);
      view = ViewIdOfName(ctx, viewText, &viewName, &viewSheet);
      if (view == 0) return kMsgNoSuchPrintView;
    }
    SSRange range{};
    if (!rangeText.empty()) {
      // The range's text replaces the view's in the buffer, so the error text names the part that
      // failed.
      Keep(out, rangeText);
      if (!PrsArea(ctx, rangeText.c_str(), &range)) return kMsgNoSuchPrintView;
    } else if (view == 0) {
      return kMsgNoSuchPrintView;
    }
    // With no range text the view must have been found, since the branch above has already refused
    // the case without either.
    if (rangeText.empty()) {
      // A view without a range: the view as it is.
      if (ssSetViewForPrint(ctx, viewName.c_str(), viewSheet) != 0) return kMsgNoSuchPrintView;
      out->copied = 1;
      return 0;
    }
    const std::string asked = out->name;
    out->name[0] = '\0';
    int rc = 0;
    if (view != 0) {
      // The view hides everything outside the range.
      SSViewOverride current(ctx, view);
      // The view's sheet is used here, and the range's own first sheet when no view is named.
      rc = RangeView(ctx, range, 0, viewSheet, out);
    } else {
      rc = RangeView(ctx, range, 1, range.firstSheet, out);
    }
    Keep(out, asked);
    return rc;
  }
  return kMsgNoSuchPrintView;
}

void ssReleaseInsetSource(SSContext* ctx, SSInsetSource* source) {
  SSPrintState& p = ctx->print;
  // Only a copy is deleted; a view used directly, such as the current one, is merely let go. The
  // copy goes before the temporary view it was taken from.
  if (source->copied && p.printViewId != 0) ssDelPrintView(ctx, p.printViewId);
  p.printViewId = 0;
  p.printView = nullptr;
  if (source->isTemporary) DelTempView(ctx, source->tempView, source->tempSheet);
  // With these cleared, a second call on the same source deletes nothing.
  source->copied = source->isTemporary = 0;
  p.insetSourceObject = nullptr;
  p.drawFlags &= ~prtdraw::kChartInset;
}

void InsInitObject(SSContext* ctx) {
  SSPrintState& p = ctx->print;
  SSObject* o = p.insetSourceObject;
  if (o == nullptr) return;
  o->printRect = SSRect{0, 0, o->sourceSize[0], o->sourceSize[1]};
  ssInsGetObjDim(ctx, o);
}

void ssInsGetObjDim(SSContext* ctx, SSObject* object) {
  SSPrintState& p = ctx->print;
  // Without an object the size is 0, which ssSetInsetScaleFactors later counts as one mil.
  p.totalWidth = object != nullptr ? object->sourceSize[0] : 0;
  p.totalHeight = object != nullptr ? object->sourceSize[1] : 0;
  p.titleColumnsWidth = p.titleRowsHeight = 0;
}

uint32_t ssGetViewForFirstPage(SSContext* ctx, int32_t* width, int32_t* height) {
  SSPrintState& p = ctx->print;
  // The current window's view is the basis; without one there is nothing to paginate and the
  // result is 0, with the sizes left as they were.
  const SSView* current =
      ssViewOf(ctx, ctx->curWin ? static_cast<uint32_t>(ctx->curWin->view) : 0u);
  if (current == nullptr) return 0;
  const char* name = current->name ? SharedText(ctx, static_cast<uint32_t>(current->name)) : "";
  const int sheet = current->sheet;
  // The print view of the measurement stays; the copy is this step's own.
  SSView* const before = p.printView;
  const uint32_t beforeId = p.printViewId;
  uint32_t made = 0;
  if (ssSetViewForPrint(ctx, name ? name : "", sheet) == 0) {
    SSPageDesc page{}, next{};
    int done = 0;
    // A result other than 0 means that a page was formed; its first and last rows and columns then
    // bound the new view's range on this one sheet.
    if (FormatPageSS(ctx, kInsetFirstPageLimit, kInsetFirstPageLimit, &page, &next, &done) != 0) {
      const SSRange range{page.firstRow,
                          page.lastRow,
                          static_cast<int16_t>(page.firstColumn),
                          static_cast<int16_t>(sheet),
                          static_cast<int16_t>(page.lastColumn),
                          static_cast<int16_t>(sheet)};
      char temp[1100] = "";
      const int index = PrintRange(ctx, &range, nullptr, 0, temp, 1, sheet);
      if (index >= 0) {
        // The id must be read before the element is removed, because the index is good only while
        // the view is in the list. The id is then the only way to reach the view, and
        // ssFreeInsetViews deletes by it.
        made = ssViewIdAt(ctx, index, true);
        // The view is the context's alone: never written, never listed.
        RmvElement(ctx, static_cast<uint32_t>(ctx->docGlobals->handles[handle::kTempViews]), index);
        *width = page.width;
        *height = page.height;
      }
    }
    // This deletes the copy made above and must come before the caller's id is put back, or the
    // caller's view would be deleted instead.
    ssDelPrintView(ctx, p.printViewId);
  }
  p.printView = before;
  p.printViewId = beforeId;
  return made;
}

int ssGetDocSourceArea(SSContext* ctx, int, MoxData source, int32_t* width, int32_t* height) {
  SSPrintState& p = ctx->print;
  *width = *height = 1;
  SSInsetSource s{};
  int rc = 0;
  // If the print memory cannot be had, the size stays 1 x 1 and the result is 0.
  if (SetUpPrintState(ctx)) {
    p.rowBreakCount = p.pageBreakCount = p.columnBreakCount = 0;
    rc = ssSourceToView(ctx, source, &s);
    if (rc != 0) {
      ssGetErrorInsViewDim(ctx, rc, s.name, width, height);
    } else if (s.isObject) {
      ssInsGetObjDim(ctx, p.insetSourceObject);
      *width = p.totalWidth;
      *height = p.totalHeight;
    } else {
      const SSFontRec font = *SS_GET_DEF_FONT_INFO(ctx);
      rc = ssComputePrtSizes(ctx, p.printView, p.printView->sheet, p.deviceKind, &font, 128, 0,
                             nullptr);
      if (rc == 0) {
        // Row and column headers take no part in the size; an inset has the cells and its print
        // titles only, as in ssPrintInset.
        p.rowHeaderWidth = p.columnHeaderHeight = 0;
        *width = p.totalWidth + p.titleColumnsWidth;
        *height = p.totalHeight + p.titleRowsHeight;
      }
    }
    // This applies only to a drawing without a source: a sheet of 12000 x 3000 is cut to its first
    // page, while a named range of that size is reported in full. An existing first-page view is
    // never made again here.
    if (rc == 0 && source == 0 && p.insetFirstPageView == 0 &&
        (*width > kInsetFirstPageLimit || *height > kInsetFirstPageLimit)) {
      p.insetFirstPageView = ssGetViewForFirstPage(ctx, width, height);
      if (p.insetFirstPageView == 0) *width = *height = 1;
    }
  }
  // Set even when the measurement failed, so ssPrintInset does not repeat it at each drawing.
  p.insetSourceMeasured = 1;
  // The view is released while the print variables still exist, in the same order as at the end of
  // a drawing.
  ssReleaseInsetSource(ctx, &s);
  p.printing = 0;
  p.scaleX = p.scaleY = 100;
  FreeAndNullPrintVariables(ctx);
  return rc;
}

void ssFreeInsetViews(SSContext* ctx) {
  SSPrintState& p = ctx->print;
  if (p.insetFirstPageView != 0) ssDelViewFromVID(ctx, p.insetFirstPageView);
  p.insetFirstPageView = 0;
  // With both fields cleared, the next drawing without a source measures the sheet anew instead of
  // using a deleted view.
  p.insetSourceMeasured = 0;
}

}  // namespace gridwork
