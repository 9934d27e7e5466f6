// Hiding and deleting objects, freeing records, the stacking order and the
// end of a drag. Only temporary files this sheet made for an object are
// ever deleted: the flag that says so lives in memory and never in a file.
#include <cstring>

#include "host/files.h"
#include "host/interpreter.h"
#include "host/memory.h"
#include "host/tasks.h"
#include "host/texts.h"
#include "model/current_window.h"
#include "model/doc_globals.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "objects/chart_series.h"
#include "objects/display_calls.h"
#include "objects/inset_calls.h"
#include "objects/object_geometry.h"
#include "objects/object_hits.h"
#include "objects/object_life.h"
#include "objects/object_lists.h"
#include "objects/object_marks.h"
#include "objects/object_rects.h"
#include "objects/object_release.h"
#include "objects/object_screen.h"
#include "objects/object_services.h"
#include "objects/redraw_calls.h"
#include "objects/sheet_object.h"
#include "objects/win_obj_list.h"
#include "views/doc_position_cache.h"
#include "views/view_spans.h"

namespace gridwork {
namespace {

constexpr int32_t kPokeChartRemoved = 10307;

void handTaskData(SSContext*) { WqSetTaskData(DezoMyPid(), 0, nullptr, nullptr); }

// Works on the current window, so callers select each window first. A sheet left without objects
// gets its work region reset instead of an object region.
void relayoutWindow(SSContext* ctx, int sheet) {
  ssReFormatGrObjs(ctx, ssWindowViewPtr(ctx));
  if (ssGetNumObjs(ctx, sheet) > 0)
    DispSetGraphicObjsRgn(ctx);
  else
    DispResetWorkRgn(ctx);
}

// A rectangle without area is passed over; otherwise the old pixels are cleared before the cells
// are drawn again.
void repaint(SSContext* ctx, const SSRect& r) {
  if (r.width <= 0 || r.height <= 0) return;
  DispClearBlock(ctx, r.x, r.y, r.width, r.height);
  DispRegenKey(ctx, r.x, r.y, r.width, r.height);
}

}  // namespace

// Reads the message from element 0 of the result and the subject from element 1. An element that
// is missing or not a string leaves its text empty, so the error is shown even without a result.
void ssShowMacroError(SSContext* ctx, int code, MoxData result) {
  const char* message = "";
  const char* subject = "";
  if (result != 0 && WqIsArray(result)) {
    if (WqArraySize(result) > 0 && WqIsString(WqArrayElement(result, 0)))
      message = WqStrPtrFromArray(result, 0);
    if (WqArraySize(result) > 1 && WqIsString(WqArrayElement(result, 1)))
      subject = WqStrPtrFromArray(result, 1);
  }
  const int32_t window = ctx->curWin != nullptr ? ctx->curWin->hostWindow : -1;
  WqErrorMessage(window, code, subject, message);
}

// Passes five arguments: the name, two zeros, the width and the height. Returns the call's code, 0
// meaning success; both the arguments and the result are freed here.
int ssCallObjMacro(SSContext* ctx, const char* macro, const char* name, int32_t width,
                   int32_t height) {
  WqSetMeAsActiveTask();
  MoxbSetTaskMaster(WqActiveTask());
  MoxData args = WqMakeArray(5);
  WqAddStrToArray(args, 0, name);
  WqAddIntToArray(args, 1, 0);
  WqAddIntToArray(args, 2, 0);
  WqAddIntToArray(args, 3, width);
  WqAddIntToArray(args, 4, height);
  MoxData result = 0;
  const int32_t code = MoxCallByNameMoxArgArray(macro, &result, args);
  WqFreeData(args);
  // The error must be shown before the result is freed, because the message and subject point into
  // it.
  if (code != 0) ssShowMacroError(ctx, code, result);
  if (result != 0) WqFreeData(result);
  return code;
}

// Hiding only sets a flag and keeps the record. Deleting takes the object out of the views, closes
// a chart, corrects the linked count, and then unlists and frees the record, so the caller must
// not touch o afterwards.
void ssHandleHideDeleteObj(SSContext* ctx, SSObject* o, int remove) {
  if (!remove) {
    o->flags |= objflag::kHidden;
    return;
  }
  const int sheet = o->anchor.firstSheet;
  ssObjRemoveObjFromAllViews(ctx, o->name, sheet);
  if (o->type == objtype::kChart) {
    WqSetMeAsActiveTask();
    MoxbSetTaskMaster(WqActiveTask());
    MoxData args = WqMakeArray(3);
    // The child task and open state are read into the arguments before they are reset below, since
    // the closing macro needs the old values.
    WqAddIntToArray(args, 0, o->childTaskId);
    WqAddStrToArray(args, 1, o->name);
    WqAddIntToArray(args, 2, o->openState);
    MoxData result = 0;
    const int32_t code = MoxCallByNameMoxArgArray("ss_do_close_chart$", &result, args);
    WqFreeData(args);
    o->openState = 0;
    o->childTaskId = -1;
    if (code != 0) ssShowMacroError(ctx, code, result);
    if (result != 0) WqFreeData(result);
    const uint32_t chart = SSGetChartId(ctx, o->name);
    if (chart != 0) GraphObjRelease(ctx, static_cast<int>(chart));
  }
  // The test keeps the count from falling below zero.
  if ((o->flags & objflag::kLinked) && ctx->docGlobals->linkedObjCount > 0)
    --ctx->docGlobals->linkedObjCount;
  // The record leaves the list before it is freed, so the list never holds a dangling pointer.
  ssRemoveObjFromList(ctx, o, sheet);
  ssFreeObj(ctx, o);
}

// Works in three passes: note where each window shows the object, hide or delete it, then lay out
// and repaint each window. Range objects are left alone.
void SSHideDeleteObj(SSContext* ctx, SSObject* o, int remove) {
  if (o == nullptr || o->type == objtype::kRangeObject) return;
  const int sheet = o->anchor.firstSheet;
  o->flags &= ~objflag::kSelected;
  const int windows = ctx->winCount;
  SSRect shown[256] = {};
  bool had[256] = {};
  // The rectangles must be gathered first, as they cannot be looked up once the object is gone.
  // The bound of 256 matches the two arrays.
  for (int i = 0; i < windows && i < 256; ++i) {
    SSSetCurWin(ctx, i);
    if (ssObjIsOnScreen(ctx, o)) {
      had[i] = ssGetObjRectFromWinList(ctx, o, &shown[i]) != 0;
      SSUnMarkObj(ctx, o);
    }
  }
  SSResetCurWin(ctx);
  // The name and type are copied because a delete frees the record, and the messages at the end
  // still need them.
  char name[kObjTextMax + 1];
  std::memcpy(name, o->name, sizeof name);
  const int32_t type = o->type;
  ssHandleHideDeleteObj(ctx, o, remove);
  ssResetGraphicObjRgns(ctx);
  for (int i = 0; i < windows && i < 256; ++i) {
    SSSetCurWin(ctx, i);
    relayoutWindow(ctx, sheet);
    if (had[i]) repaint(ctx, shown[i]);
  }
  SSResetCurWin(ctx);
  handTaskData(ctx);
  if (type == objtype::kChart) FrontPokeDialogs(ctx, kPokeChartRemoved, name);
  FrontPokeDialogs(ctx, kPokeObjectStatus, name);
}

// Deletes one object per round and repaints only once at the end. Each window collects the union
// of the rectangles it showed, so several deleted objects cost it one repaint.
void SSDelAllSelectedObjs(SSContext* ctx, int sheet) {
  if (ssGetNumObjs(ctx, sheet) == 0) return;
  const int windows = ctx->winCount < 256 ? ctx->winCount : 256;
  SSRect area[256] = {};
  bool any[256] = {};
  for (;;) {
    // The list and count are fetched again each round, because the deletion in the round before
    // changed them. The loop ends when no complete selected object is left.
    SSObject** list = ssGetObjList(ctx, sheet);
    SSObject* o = nullptr;
    for (int i = 0, n = ssGetNumObjs(ctx, sheet); list != nullptr && i < n; ++i)
      if (!(list[i]->flags & objflag::kIncomplete) && (list[i]->flags & objflag::kSelected)) {
        o = list[i];
        break;
      }
    if (o == nullptr) break;
    for (int i = 0; i < windows; ++i) {
      if (ctx->windows[i].currentCell.sheet != sheet) continue;
      SSSetCurWin(ctx, i);
      SSRect r;
      if (ssObjIsOnScreen(ctx, o) && ssGetObjRectFromWinList(ctx, o, &r)) {
        // The first rectangle is taken as it is; joining it with the zeroed area would stretch the
        // repaint to the origin.
        if (any[i])
          UnionOfRects(&area[i], &r, &area[i]);
        else
          area[i] = r;
        any[i] = true;
      }
      SSUnMarkObj(ctx, o);
    }
    SSResetCurWin(ctx);
    o->flags &= ~objflag::kSelected;
    // Copied because the second message is sent after the record has been freed.
    char name[kObjTextMax + 1];
    std::memcpy(name, o->name, sizeof name);
    if (o->type == objtype::kChart) FrontPokeDialogs(ctx, kPokeChartRemoved, name);
    ssHandleHideDeleteObj(ctx, o, 1);
    FrontPokeDialogs(ctx, kPokeObjectStatus, name);
  }
  for (int i = 0; i < windows; ++i) {
    SSSetCurWin(ctx, i);
    relayoutWindow(ctx, sheet);
    if (any[i]) repaint(ctx, area[i]);
  }
  SSResetCurWin(ctx);
  handTaskData(ctx);
}

// Releases what the record owns and then the record itself, but does not take it off its sheet's
// list; the caller does that.
void ssFreeObj(SSContext* ctx, SSObject* o) {
  if (o == nullptr) return;
  const TaskId owner = OwnerTask(ctx);
  // Only a file this sheet made goes: a path read from a document is data.
  ssDropObjTempFile(ctx, o);
  ssDestroyInsetObj(ctx, o);
  TaskFree(owner, o->filterMacro);
  o->filterMacro = nullptr;
  // The cache id counts only while the flag is set, so the two are given up together.
  if (o->flags & objflag::kChartCached) {
    o->chartCacheId = SSCacheDestroyGid(ctx, o->chartCacheId);
    o->flags &= ~objflag::kChartCached;
  }
  if (o->description != 0) WqTaskFreeData(owner, o->description);
  // The drag state may still point at this record; clearing both pointers keeps later drag code
  // from using freed memory.
  if (ctx->ui.drag.hotObject == o) ctx->ui.drag.hotObject = nullptr;
  if (ctx->ui.drag.markExemptObj == o) ctx->ui.drag.markExemptObj = nullptr;
  TaskFree(owner, o);
}

void SSFreeObjsOnPlate(SSContext* ctx, int sheet) {
  SSObject** list = ssGetObjList(ctx, sheet);
  const int n = ssGetNumObjs(ctx, sheet);
  // The records are freed without being taken off the list one by one, so the array does not shift
  // under the loop. The array goes next, and the sheet is then left with a null list and count 0.
  for (int i = 0; list != nullptr && i < n; ++i) ssFreeObj(ctx, list[i]);
  if (n > 0 || list != nullptr) {
    TaskFree(OwnerTask(ctx), list);
    ssUpdateObjList(ctx, sheet, nullptr, 0);
  }
}

namespace {

// The object's index in its sheet's list, incomplete objects passed over;
// -1 when it is not there.
int indexOf(SSContext* ctx, SSObject* o, SSObject*** list, int* count) {
  const int sheet = o->anchor.firstSheet;
  *list = ssGetObjList(ctx, sheet);
  *count = ssGetNumObjs(ctx, sheet);
  for (int i = 0; *list != nullptr && i < *count; ++i)
    if (!((*list)[i]->flags & objflag::kIncomplete) && (*list)[i] == o) return i;
  return -1;
}

}  // namespace

// The front is the end of the list: moving B in A B C D gives A C D B. Returns 1 only when the
// order changed.
int SSMoveObjToFront(SSContext* ctx, SSObject* o) {
  SSObject** list;
  int n;
  const int i = indexOf(ctx, o, &list, &n);
  if (i < 0 || i == n - 1) return 0;
  std::memmove(list + i, list + i + 1, sizeof(SSObject*) * static_cast<size_t>(n - 1 - i));
  list[n - 1] = o;
  return 1;
}

// The back is index 0: moving C in A B C D gives C A B D. An object missing from the list (-1) and
// one already at the back both return 0.
int SSMoveObjToBack(SSContext* ctx, SSObject* o) {
  SSObject** list;
  int n;
  const int i = indexOf(ctx, o, &list, &n);
  if (i <= 0) return 0;
  std::memmove(list + 1, list, sizeof(SSObject*) * static_cast<size_t>(i));
  list[0] = o;
  return 1;
}

// Changes places with the next entry: B in A B C D gives A C B D.
int SSMoveObjForward(SSContext* ctx, SSObject* o) {
  SSObject** list;
  int n;
  const int i = indexOf(ctx, o, &list, &n);
  if (i < 0) return 0;
  // With two entries, one step forward is the same as going to the front.
  if (n <= 2) return SSMoveObjToFront(ctx, o);
  if (i == n - 1) return 0;
  list[i] = list[i + 1];
  list[i + 1] = o;
  return 1;
}

int SSMoveObjBackWard(SSContext* ctx, SSObject* o) {
  SSObject** list;
  int n;
  const int i = indexOf(ctx, o, &list, &n);
  if (i < 0) return 0;
  if (n <= 2) return SSMoveObjToBack(ctx, o);
  // The first entry has no neighbour below it; without this test list[i - 1] would reach before
  // the array.
  if (i == 0) return 0;
  list[i] = list[i - 1];
  list[i - 1] = o;
  return 1;
}

// Ends a drag by comparing the object with before, its state when the drag began. Equal rectangles
// mean nothing happened, and 0 is returned before anything is changed. Otherwise the result is
// whether the object moved.
int ssCopyMoveObj(SSContext* ctx, SSObject* before, SSObject* o, int handle) {
  const SSRect d = o->dragRect, b = before->dragRect;
  if (d.x == b.x && d.y == b.y && d.width == b.width && d.height == b.height) return 0;
  // After a drag the object no longer counts as sitting at a cell.
  o->flags &= ~objflag::kAtCell;
  bool scaled = false;
  // Handles 1 and 11 never scale: the object keeps its size and only its position changes.
  if (handle != 1 && handle != 11) {
    ssDrawFinalDragOutline(ctx, SSRect{d.x, d.y, d.width - 1, d.height - 1});
    scaled = WasGraphicObjScaled(ctx, before, o) != 0;
  }
  SSRect doc;
  ssObjScreenToDocPos(ctx, ctx->curWin, &d, &doc);
  SSView* view = ssWindowViewPtr(ctx);
  // The drag rectangle is in screen pixels of the current window, so it is converted before the
  // anchor range and position are taken from it.
  ssSetObjRngFromPos(ctx, view, o, &doc);
  o->rect.x = doc.x;
  o->rect.y = doc.y;
  // The position is stored with the old width and height; SSScaleObj deals with the new size
  // afterwards.
  ssObjAddDocPosToAllViews(ctx, o, view, doc.x, doc.y, o->rect.width, o->rect.height);
  if (scaled) SSScaleObj(ctx, o);
  for (int i = 0; i < ctx->winCount; ++i) {
    SSSetCurWin(ctx, i);
    SSRect area;
    if (ssObjIsOnScreen(ctx, before) && ssGetObjRectFromWinList(ctx, before, &area)) {
      // After scaling, the cleared area must cover both the old place and the dragged rectangle.
      if (scaled) UnionOfRects(&area, &d, &area);
      DispUnDrawOpen(ctx, 0);
      DispClearBlock(ctx, area.x, area.y, area.width, area.height);
      // The exemption holds only for this window's formatting and repaint and is cleared right
      // after, so it does not affect later drawing.
      if (!scaled) ctx->ui.drag.markExemptObj = o;
      SSFormatGrObjs(ctx);
      DispRegenKey(ctx, area.x, area.y, area.width, area.height);
      ctx->ui.drag.markExemptObj = nullptr;
    } else {
      SSFormatGrObjs(ctx);
    }
    RedisplayGraphObj(ctx, o);
    ssRedispDamagedObjs(ctx, o, 0);
  }
  const int moved = WasGraphicObjMoved(ctx, before, o);
  SSResetCurWin(ctx);
  return moved;
}

}  // namespace gridwork
