// Making objects: the record on its sheet's list, its set-up from the
// creation arguments, a button's size from its title, the pending object of
// a creation drag, and placing a named object on a range.
#include <cstring>

#include "host/memory.h"
#include "host/texts.h"
#include "model/doc_globals.h"
#include "model/font_faces.h"
#include "model/ss_context.h"
#include "model/units.h"
#include "model/window_record.h"
#include "objects/inset_calls.h"
#include "objects/object_geometry.h"
#include "objects/object_life.h"
#include "objects/object_lists.h"
#include "objects/object_load.h"
#include "objects/object_services.h"
#include "objects/redraw_calls.h"
#include "objects/sheet_object.h"
#include "views/view_spans.h"

namespace gridwork {
namespace {

// The target needs kObjTextMax + 1 bytes. Longer text is cut, null gives an empty string, and the
// terminator is always written.
void copyText(char* out, const char* text) {
  const size_t n = text != nullptr ? strnlen(text, kObjTextMax) : 0;
  if (n > 0) std::memcpy(out, text, n);
  out[n] = '\0';
}

// Replaces one packed field and leaves the other flags alone. The mask is applied after the shift,
// so bits of a value too large for the field are dropped.
void setField(SSObject* o, uint32_t mask, int shift, uint32_t value) {
  o->flags = (o->flags & ~mask) | ((value << shift) & mask);
}

}  // namespace

// Returns a zeroed record that is already on the sheet's list, or null with nothing left
// allocated. The child task starts at -1, meaning none, since the zero from the allocation would
// read as a task id.
SSObject* SSAllocObj(SSContext* ctx, int sheet) {
  auto* o = static_cast<SSObject*>(TaskCalloc(OwnerTask(ctx), 1, sizeof(SSObject)));
  if (o == nullptr) return nullptr;
  o->childTaskId = -1;
  o->anchor.firstSheet = o->anchor.lastSheet = static_cast<int16_t>(sheet);
  if (ssAddObjToList(ctx, o, sheet) == 0) {
    TaskFree(OwnerTask(ctx), o);
    return nullptr;
  }
  return o;
}

// Only sets flags, on the context and on each window; no drawing happens here.
void ssObjectsChanged(SSContext* ctx) {
  SetFlag(ctx, ctxflag::kRedisplayAllObjects);
  for (int i = 0; i < ctx->winCount; ++i) SetWinFlag(&ctx->windows[i], SSWinFlag::kReformatObjects);
}

// Sets up the record in three steps: the fields from the arguments, then the inset description
// unless a child task already stands behind the object, then the size by type. Charts and buttons
// with a given rectangle get their source size from it; the others get the rectangle from their
// source size. Null comes back only when the record could not be made.
SSObject* SSCreateObj(SSContext* ctx, const char* name, int32_t type, const char* path, int linked,
                      const char* macro, const char* filterMacro, const SSRect* location,
                      const char* buttonText, int buttonKind, int32_t childTask,
                      const SSCoord* cell, MoxData data, int32_t docType, int newDocument) {
  SSView* view = ssWindowViewPtr(ctx);
  SSObject* o = SSAllocObj(ctx, cell->sheet);
  if (o == nullptr) return nullptr;
  copyText(o->name, name);
  SetModifiedState(ctx, 1);
  o->type = type;
  if (linked) o->flags |= objflag::kLinked;
  if (location != nullptr) o->rect = *location;
  o->docType = static_cast<uint16_t>(docType);
  if (newDocument) o->flags |= objflag::kNewDocument;
  o->openState = 0;
  o->flags &= ~(objflag::kNoBorder | objflag::kHidden | objflag::kChartUpdateDeferred |
                objflag::kProportional);
  o->flags |= objflag::kPrint;
  if (macro != nullptr) copyText(o->macro, macro);
  if (filterMacro != nullptr) {
    const size_t n = std::strlen(filterMacro);
    // If this allocation fails the object is still made, with a null filter macro.
    o->filterMacro = static_cast<char*>(TaskAlloc(OwnerTask(ctx), n + 1));
    if (o->filterMacro != nullptr) std::memcpy(o->filterMacro, filterMacro, n + 1);
  }
  // Only a linked object remembers the path; for the others it serves just to create and read the
  // inset below.
  if (path != nullptr && linked) copyText(o->path, path);
  setField(o, objflag::kButtonKindMask, objflag::kButtonKindShift,
           static_cast<uint32_t>(buttonKind));
  setField(o, objflag::kPlacementMask, objflag::kPlacementShift, 1);
  o->xScale = o->yScale = 100.0;
  setField(o, objflag::kClipModeMask, objflag::kClipModeShift, 1);
  o->appType = 0;
  o->topXOff = o->topYOff = 0.0;
  // The anchor starts as the single given cell, with first and last the same.
  o->anchor = SSRange{cell->row, cell->row, cell->column, cell->sheet, cell->column, cell->sheet};

  if (childTask != -1) {
    o->childTaskId = childTask;
  } else {
    // A non-zero result ends the set-up here: the record is returned, already on its list, but
    // with no size worked out and no position added to the views.
    if (ssCreateInsetObj(ctx, o, path) != 0) return o;
    // The caller keeps its data: element 2 receives a copy made for the owner task, which also
    // owns the description.
    if (o->description != 0 && data != 0 && WqIsArray(o->description))
      WqTaskWriteArray(OwnerTask(ctx), o->description, 2, WqTaskCopyData(OwnerTask(ctx), data));
  }
  const int kind =
      static_cast<int>((o->flags & objflag::kButtonKindMask) >> objflag::kButtonKindShift);
  if (type == objtype::kChart) {
    // Replaces the clip mode 1 set above for all types; a chart also drops its path.
    setField(o, objflag::kClipModeMask, objflag::kClipModeShift, 0);
    o->path[0] = '\0';
    ssObjSrcSizeFromDstSize(ctx, o, view);
    o->appType = 2;
  } else {
    if (type == objtype::kButton && kind != 1) {
      copyText(o->buttonText, buttonText);
      // A zero width asks for a size taken from the title. Otherwise the given rectangle stands
      // and the source size follows from it.
      if (o->rect.width == 0) {
        ssAutoSetButtonDim(ctx, o, o->buttonText);
        ssObjDstSizeFromSrcSize(ctx, o);
      } else {
        ssObjSrcSizeFromDstSize(ctx, o, view);
      }
    } else {
      // The read takes the address of the pointer and may put another record there, so o is taken
      // from it again before any further use.
      SSObject* loaded = o;
      ssReadInsetObj(ctx, &loaded, path);
      o = loaded;
      // Measuring has to follow the read and come before the conversion, which works from the
      // source size.
      ssMeasureInsetSize(ctx, o);
      ssObjDstSizeFromSrcSize(ctx, o);
      if (type == objtype::kBuilder) ssSetBuilderContainerContext(ctx, o);
    }
    // ssHandleHideDeleteObj takes this count down again for linked objects.
    if (o->flags & objflag::kLinked) ++ctx->docGlobals->linkedObjCount;
    o->flags |= objflag::kRedraw;
    ssObjectsChanged(ctx);
  }
  // Comes last because the rectangle's size may only have been settled by the branches above.
  ssObjAddDocPosToAllViews(ctx, o, view, o->rect.x, o->rect.y, o->rect.width, o->rect.height);
  return o;
}

// Clears the print flag that SSCreateObj sets, so a button sized from its title ends up without
// it.
void ssInitButtonText(SSContext* ctx, SSObject* o) {
  if (ctx->screen.headingFont == nullptr) SSSetColFont(ctx);
  o->flags &= ~objflag::kPrint;
  o->extentX = o->extentY = 0;
}

void ssAutoSetButtonDim(SSContext* ctx, SSObject* o, const char* title) {
  ssInitButtonText(ctx, o);
  int width = 0, height = 0;
  const bool hasTitle = title != nullptr && title[0] != '\0';
  if (hasTitle) ssMeasureButtonTitle(ctx, title, &width, &height);
  // The margins are 30 pixels across and 20 down. A title measuring 80 by 14 gives 110 by 34, and
  // a button without a title is 30 by 20, before the conversion to mils.
  const int32_t w = width + 30, h = (hasTitle ? height : 0) + 20;
  o->sourceSize[0] = SSxpixtomil(ctx, w);
  o->sourceSize[1] = SSypixtomil(ctx, h);
}

// Makes the real object from the pending one at the current window's open cell. The pending record
// is only read, so it remains the caller's. Returns 0 without a window, a pending object or a new
// record.
int ssCreateGraphicObjNow(SSContext* ctx, SSObject* pending) {
  SSWindowRec* w = ctx->curWin;
  if (w == nullptr || pending == nullptr) return 0;
  SSRect at;
  SSCvtCellToDocLoc(ctx, &w->openCell, &at);
  const int kind =
      static_cast<int>((pending->flags & objflag::kButtonKindMask) >> objflag::kButtonKindShift);
  SSObject* o = SSCreateObj(ctx, pending->name, pending->type, pending->path,
                            (pending->flags & objflag::kLinked) ? 1 : 0, pending->macro, nullptr,
                            &at, pending->type == objtype::kButton ? pending->buttonText : nullptr,
                            kind, pending->childTaskId, &w->openCell, 0, pending->docType, 0);
  if (o == nullptr) return 0;
  // An object with a child task skipped the inset creation in SSCreateObj. A chart already has
  // type 2 by now, so only other types get their application type and buffer here.
  if (o->appType == 0 && o->childTaskId != -1) {
    o->appType = static_cast<uint16_t>(ssAppTypeFromObjType(o->type));
    o = SSGetNewObjBuffer(ctx, o, 0);
  }
  return 1;
}

// The fractions place the corners inside the first and last cells of the range: 0 is a cell's left
// or top edge, 1 its right or bottom. Returns 0 only when no object has the name.
int SSInsertObjectAtCell(SSContext* ctx, const char* name, const SSRange* range, int32_t width,
                         int32_t height, double fx1, double fy1, double fx2, double fy2) {
  SSObject* o = GetNamedObj(ctx, name);
  if (o == nullptr) return 0;
  const SSCoord first{range->firstRow, range->firstColumn, range->firstSheet};
  SSRect c;
  SSCvtCellToDocLoc(ctx, &first, &c);
  // With the first cell at x 100, 80 wide, and fx1 0.25, x is 120.
  const auto x = static_cast<int32_t>(c.x + c.width * fx1);
  const auto y = static_cast<int32_t>(c.y + c.height * fy1);
  // Zero means reaching to the point in the last cell, for each direction on its own. If that cell
  // is at 260, 80 wide, and fx2 is 0.5, the end is 300 and the width 300 - 120 = 180.
  if (width == 0 || height == 0) {
    const SSCoord last{range->lastRow, range->lastColumn, range->firstSheet};
    SSRect e;
    SSCvtCellToDocLoc(ctx, &last, &e);
    if (width == 0) width = static_cast<int32_t>(e.x + e.width * fx2) - x;
    if (height == 0) height = static_cast<int32_t>(e.y + e.height * fy2) - y;
  }
  // The anchor is stored before the macro runs, so the macro finds the object already on its new
  // range.
  o->anchor = *range;
  // The return code is not needed here, since ssCallObjMacro shows an error itself.
  ssCallObjMacro(ctx, "ss_select_draw_chart_", o->name, width, height);
  ssResetGraphicObjRgns(ctx);
  return 1;
}

}  // namespace gridwork
