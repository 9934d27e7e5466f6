// The selected state of objects and their XOR-drawn handles (object_marks.h).
#include "objects/object_marks.h"

#include <X11/Xlib.h>

#include <cstring>

#include "host/tasks.h"
#include "host/x11.h"
#include "model/current_window.h"
#include "model/doc_globals.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "objects/display_calls.h"
#include "objects/object_geometry.h"
#include "objects/object_hits.h"
#include "objects/object_lists.h"
#include "objects/object_screen.h"
#include "objects/sheet_object.h"
#include "objects/win_obj_list.h"

namespace gridwork {
namespace {

// Keeps two pieces of state in step: the selected flag on an object record, and the handlesDrawn
// byte each window holds for that object. Drawing in XOR mode a second time erases, so SSMarkObj
// and SSUnMarkObj test the byte, draw the same squares and flip it. Marking needs the selected
// flag set first, while unmarking ignores the flag, so it can be cleared beforehand. Whole-sheet
// calls walk the object list, and some repeat the step with each window of the sheet made current.
constexpr int32_t kPokeChartSelection = 10307;

bool skipped(const SSObject* o) { return o == nullptr || (o->flags & objflag::kIncomplete); }
bool selected(const SSObject* o) { return (o->flags & objflag::kSelected) != 0; }

template <typename Act>
void eachOnPlate(SSContext* ctx, int plate, Act act) {
  // List and count are read once, before the first act, so act must not add or remove objects.
  SSObject** list = ssGetObjList(ctx, plate);
  for (int i = 0, n = ssGetNumObjs(ctx, plate); list != nullptr && i < n; ++i)
    if (!skipped(list[i])) act(list[i]);
}

// Runs act with each window showing the plate made current, then makes the
// active window current again.
template <typename Act>
void eachWindowOf(SSContext* ctx, int plate, Act act) {
  for (int i = 0; i < ctx->winCount; ++i) {
    if (ssGetWinPlate(ctx, i) != plate) continue;
    SSSetCurWin(ctx, i);
    act();
  }
  SSResetCurWin(ctx);
}

void setTaskData(int32_t child) { WqSetTaskData(DezoMyPid(), child, nullptr, nullptr); }

// Sheet 0 stands in when there is no current window.
int currentSheet(SSContext* ctx) { return ctx->curWin ? ctx->curWin->currentCell.sheet : 0; }

void drawMarks(SSContext* ctx, SSWinObjEntry* e) {
  if (Dpy == nullptr || ctx->screen.dspGC == nullptr || ctx->curWin->xWindow == 0) return;
  // The XOR mode lasts only for these eight squares; SSResetGC ends it so that later drawing is
  // not inverted.
  DispSetXORMode(ctx);
  SSRect squares[8];
  ssObjHandleSquares(SSRect{e->x, e->y, e->width, e->height}, squares);
  for (const SSRect& s : squares)
    XFillRectangle(Dpy, ctx->curWin->xWindow, ctx->screen.dspGC, s.x, s.y,
                   static_cast<unsigned>(s.width), static_cast<unsigned>(s.height));
  SSResetGC(ctx);
}

}  // namespace

void ssObjHandleSquares(const SSRect& r, SSRect out[8]) {
  const int32_t x = r.x, y = r.y, w = r.width, h = r.height;
  // Corners clockwise from the top left, then the top, right, bottom and left midpoints. For {10,
  // 20, 100, 40} the first centre is (10, 20), giving the square {7, 17, 6, 6}, and the fifth is
  // (60, 20).
  const int32_t centres[8][2] = {
      {x, y},         {x + w, y},         {x + w, y + h},     {x, y + h},
      {x + w / 2, y}, {x + w, y + h / 2}, {x + w / 2, y + h}, {x, y + h / 2}};
  for (int i = 0; i < 8; ++i) out[i] = SSRect{centres[i][0] - 3, centres[i][1] - 3, 6, 6};
}

void SSSelectObj(SSContext* ctx, SSObject* o) {
  // An object already selected sends no second round of pokes.
  if (o == nullptr || selected(o)) return;
  setTaskData(o->childTaskId);
  if (o->type == objtype::kChart) FrontPokeDialogs(ctx, kPokeChartSelection, o->name);
  o->flags |= objflag::kSelected;
  FrontPokeDialogs(ctx, kPokeObjectStatus, o->name);
  // Comes after the flag is set, since SSMarkObj ignores unselected objects. A range object gets
  // the flag but no handles here.
  if (o->type != objtype::kRangeObject) SSMarkObj(ctx, o);
}

// Sets flags and pokes the dialogs but draws no handles; marking is a separate call.
void SSSelectAllObjs(SSContext* ctx, int plate) {
  eachOnPlate(ctx, plate, [&](SSObject* o) {
    if (selected(o)) return;
    if (o->type == objtype::kChart) FrontPokeDialogs(ctx, kPokeChartSelection, o->name);
    o->flags |= objflag::kSelected;
    FrontPokeDialogs(ctx, kPokeObjectStatus, o->name);
  });
  // Task data names one child, so it is set only for a selection of exactly one object, counted on
  // the current sheet.
  if (NumOfSelectedObjs(ctx) == 1)
    if (SSObject* o = ssGetSelectedObj(ctx)) setTaskData(o->childTaskId);
}

// Sends no pokes, unlike SSSelectAllObjs. The count returned is that of the current sheet,
// whichever plate was given.
int SSSelectMarkAllObjs(SSContext* ctx, int plate) {
  eachOnPlate(ctx, plate, [&](SSObject* o) {
    o->flags |= objflag::kSelected;
    eachWindowOf(ctx, plate, [&] { SSMarkObj(ctx, o); });
  });
  return NumOfSelectedObjs(ctx);
}

namespace {

void deselect(SSContext* ctx, int plate, bool unmark) {
  eachOnPlate(ctx, plate, [&](SSObject* o) {
    if (selected(o)) {
      if (o->type == objtype::kChart) FrontPokeDialogs(ctx, kPokeChartSelection, o->name);
      o->flags &= ~objflag::kSelected;
      FrontPokeDialogs(ctx, kPokeObjectStatus, o->name);
    }
    // Runs for unselected objects too, because handles are tracked by the window's byte and not by
    // the flag.
    if (unmark) eachWindowOf(ctx, plate, [&] { SSUnMarkObj(ctx, o); });
  });
  setTaskData(0);
  // The drag state's range object loses its flag whichever plate is being deselected.
  if (SSObject* r = ctx->ui.drag.rangeObject) r->flags &= ~objflag::kSelected;
}

}  // namespace

void SSDeselectAllObjs(SSContext* ctx, int plate) { deselect(ctx, plate, false); }
void SSDeselectUnMarkAllObjs(SSContext* ctx, int plate) { deselect(ctx, plate, true); }

void SSUnSelectAllObjs(SSContext* ctx) {
  for (int plate = 0; plate < ctx->docGlobals->sheetCount; ++plate) SSDeselectAllObjs(ctx, plate);
}

void SSMarkObj(SSContext* ctx, SSObject* o) {
  if (o == nullptr || !selected(o)) return;
  SSWinObjEntry* e = ssGetObjFromWinList(ctx, o);
  // Without this test a second call would XOR the handles away. It also leaves hotObject alone
  // when nothing new is marked.
  if (e == nullptr || e->handlesDrawn) return;
  drawMarks(ctx, e);
  e->handlesDrawn = 1;
  ctx->ui.drag.hotObject = o;
}

void SSUnMarkObj(SSContext* ctx, SSObject* o) {
  if (o == nullptr) return;
  SSWinObjEntry* e = ssGetObjFromWinList(ctx, o);
  if (e == nullptr || !e->handlesDrawn) return;
  drawMarks(ctx, e);
  e->handlesDrawn = 0;
}

// Draws in whatever mode the graphics context already has and leaves handlesDrawn untouched, so it
// does not pair with SSUnMarkObj.
void SSDrawObjEdgeHandles(SSContext* ctx, SSObject* o) {
  if (SSWinObjEntry* e = ssGetObjFromWinList(ctx, o)) {
    if (Dpy == nullptr || ctx->screen.dspGC == nullptr) return;
    SSRect squares[8];
    ssObjHandleSquares(SSRect{e->x, e->y, e->width, e->height}, squares);
    for (const SSRect& s : squares)
      XFillRectangle(Dpy, ctx->curWin->xWindow, ctx->screen.dspGC, s.x, s.y,
                     static_cast<unsigned>(s.width), static_cast<unsigned>(s.height));
  }
}

void SSMarkAllObjs(SSContext* ctx, int plate) {
  eachOnPlate(ctx, plate, [&](SSObject* o) {
    // Unselected objects are dropped inside SSMarkObj, so only the exempt object needs a test
    // here.
    if (o != ctx->ui.drag.markExemptObj) SSMarkObj(ctx, o);
  });
}

void SSUnMarkAllObjs(SSContext* ctx, int plate) {
  eachOnPlate(ctx, plate, [&](SSObject* o) { SSUnMarkObj(ctx, o); });
}

void SSMarkAllSelectedObjs(SSContext* ctx) {
  for (int plate = 0; plate < ctx->docGlobals->sheetCount; ++plate) SSMarkAllObjs(ctx, plate);
}

int SSMarkAllSelections(SSContext* ctx, int plate, int everyWindow) {
  int any = 0;
  eachOnPlate(ctx, plate, [&](SSObject* o) {
    if (!selected(o) || (o->flags & objflag::kHidden)) return;
    // Set before any drawing, so the result is 1 even when the handles were already there. With
    // several matches, hotObject ends as the last in list order.
    any = 1;
    ctx->ui.drag.hotObject = o;
    if (everyWindow)
      eachWindowOf(ctx, plate, [&] {
        if (ssObjIsOnScreen(ctx, o)) SSMarkObj(ctx, o);
      });
    else
      SSMarkObj(ctx, o);
  });
  return any;
}

// Forgets the handles without drawing, so the next SSMarkObj draws them afresh. The entries are
// reached through the window records, with no change of current window.
void SSClearAllObjMarks(SSContext* ctx, int plate) {
  for (int i = 0; i < ctx->winCount; ++i) {
    if (ssGetWinPlate(ctx, i) != plate) continue;
    SSWindowRec* w = &ctx->windows[i];
    eachOnPlate(ctx, plate, [&](SSObject* o) {
      if (SSWinObjEntry* e = ssWinObjEntry(w, o->name)) e->handlesDrawn = 0;
    });
  }
}

int NumOfSelectedObjs(SSContext* ctx) {
  int n = 0;
  eachOnPlate(ctx, currentSheet(ctx), [&](SSObject* o) { n += selected(o) ? 1 : 0; });
  return n;
}

SSObject* GetCurSelectedObj(SSContext* ctx) {
  SSObject* found = nullptr;
  eachOnPlate(ctx, currentSheet(ctx), [&](SSObject* o) {
    // The first in list order wins; the walk still runs to the end.
    if (found == nullptr && selected(o)) found = o;
  });
  return found;
}

// Searches every sheet from 0 up, not just the current one, and does not pass over incomplete
// objects as the other walks do.
SSObject* ssGetSelectedObj(SSContext* ctx) {
  for (int plate = 0; plate < ctx->docGlobals->sheetCount; ++plate) {
    SSObject** list = ssGetObjList(ctx, plate);
    for (int i = 0, n = ssGetNumObjs(ctx, plate); list != nullptr && i < n; ++i)
      if (list[i] != nullptr && selected(list[i])) return list[i];
  }
  return nullptr;
}

}  // namespace gridwork
