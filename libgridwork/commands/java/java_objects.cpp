// Objects for the Java client: the client's type codes, the report of one
// object and of every sheet's objects, the ten pending-object slots of a
// window and their flush, the rubber band the client draws for a new chart,
// and reshaping an object from the client.
//
// A pending slot holds an object pointer until the next object flush; a
// record may go (deleted) or move (its data grew) meanwhile, so a flush
// reports only slots whose object is still on a sheet's list.
#include <cstdio>
#include <cstring>
#include <string>

#include "commands/java/java_bridge.h"
#include "host/interpreter.h"
#include "host/notices.h"
#include "host/tasks.h"
#include "model/current_window.h"
#include "model/doc_globals.h"
#include "model/java_client/java_client_rec.h"
#include "model/java_client/java_followups.h"
#include "model/plate_record.h"
#include "model/shared_strings.h"
#include "model/ss_context.h"
#include "model/view_record.h"
#include "model/window_record.h"
#include "objects/inset_calls.h"
#include "objects/object_geometry.h"
#include "objects/object_hits.h"
#include "objects/object_lists.h"
#include "objects/object_screen.h"
#include "objects/sheet_object.h"
#include "objects/win_obj_list.h"
#include "views/view_spans.h"

namespace gridwork {
namespace {

// In bytes; SSJavaHandleStrokeSelect cuts a longer argument at its end.
constexpr size_t kStrokeArgumentMax = 1025;

// Only the pointer value is compared and the object is never read, so this may be asked about a
// record that has already been freed.
bool OnSomeSheet(SSContext* ctx, const SSObject* object) {
  const SSDocGlobals* g = ctx->docGlobals;
  for (int s = 0; s < g->sheetCount; ++s)
    for (uint32_t i = 0; i < g->sheets[s].objectCount; ++i)
      if (g->sheets[s].objects[i] == object) return true;
  return false;
}

// The view must not be null here. A name of 0 gives an empty string.
std::string ViewName(SSContext* ctx, const SSView* view) {
  std::string name = view->name != 0 ? SharedText(ctx, static_cast<uint32_t>(view->name)) : "";
  if (!name.empty() && name.back() == ':') name.pop_back();
  return name;
}

// Takes data over on both paths: it is handed to the host, or freed when the current window has no
// client.
void ToCurrent(SSContext* ctx, int32_t code, MoxData data) {
  if (ctx->curWin != nullptr && ctx->curWin->javaClientId != 0)
    WqJavaNotifier(ctx->curWin->hostWindow, code, data);
  else
    WqFreeData(data);
}

}  // namespace

// A result of 0 means that the client does not know the type: JavaReportObjects leaves such
// objects out and SSJavaNotifyStrokeSelectMode sends nothing.
int32_t SSJVObjType(int32_t type) {
  switch (type) {
    case objtype::kGraphics:
      return 2;
    case objtype::kChart:
      return 4;
    case objtype::kEquation:
      return 32;
    case objtype::kAudio:
      return 64;
    case objtype::kButton:
      return 1;
    case objtype::kSheet:
      return 16;
    case objtype::kWords:
      return 8;
    case objtype::kData:
    case objtype::kHtml:
    case objtype::kBuilder:
      return type;
    case 1024:
      // These two codes trade places: 1024 goes out as 2048 and 2048 as 1024.
      return 2048;
    case 2048:
      return 1024;
    default:
      return 0;
  }
}

// Elements keep fixed places whatever the type. Element 5 is filled for buttons only, and element
// 6 holds the path of a graphics object or the macro of a button.
MoxData JavaReportOneObject(SSContext* ctx, SSObject* o, int sheet) {
  MoxData a = WqMakeArray(10);
  a = WqAddIntToArray(a, 0, SSJVObjType(o->type));
  MoxData positions = WqMakeArray(0);
  int32_t n = 0;
  // Each view of the sheet gets its own position, as the same anchor can fall on different pixels
  // in each.
  for (SSView* view : ssDocViews(ctx)) {
    if (view->sheet != sheet) continue;
    SSRect r{};
    ssGetObjDocPos(ctx, view, &o->anchor, o->topXOff, o->topYOff, o->botXOff, o->botYOff, &r);
    // A view in which the object shrinks to one pixel or less is left out. n moves on only when a
    // position is written, so the list has no gaps.
    if (r.width <= 1 || r.height <= 1) continue;
    MoxData p = WqMakeArray(3);
    p = WqAddIntToArray(p, 0, r.x);
    p = WqAddIntToArray(p, 1, r.y);
    p = WqAddStrToArray(p, 2, ViewName(ctx, view).c_str());
    positions = WqWriteArray(positions, n++, p);
  }
  a = WqWriteArray(a, 1, positions);
  a = WqAddIntToArray(a, 2, o->rect.width);
  a = WqAddIntToArray(a, 3, o->rect.height);
  a = WqAddStrToArray(a, 4, o->name);
  if (o->type == objtype::kButton) a = WqAddStrToArray(a, 5, o->buttonText);
  if (o->type == objtype::kGraphics) a = WqAddStrToArray(a, 6, o->path);
  if (o->type == objtype::kButton) a = WqAddStrToArray(a, 6, o->macro);
  a = WqAddIntToArray(a, 7, (o->flags & objflag::kNoBorder) != 0 ? 1 : 0);
  a = WqAddIntToArray(a, 8, (o->flags & objflag::kHidden) != 0 ? 1 : 0);
  a = WqAddIntToArray(a, 9, (o->flags & objflag::kSelected) != 0 ? 1 : 0);
  return a;
}

// Returns 0 when no sheet has objects. Otherwise the index in the report is the sheet number, so a
// sheet without reportable objects keeps its place and is simply not written: with objects on
// sheet 2 only, element 2 alone is filled.
MoxData JavaReportObjects(SSContext* ctx) {
  const SSDocGlobals* g = ctx->docGlobals;
  bool any = false;
  for (int s = 0; s < g->sheetCount && !any; ++s) any = g->sheets[s].objectCount != 0;
  if (!any) return 0;
  MoxData report = WqMakeArray(g->sheetCount);
  for (int s = 0; s < g->sheetCount; ++s) {
    MoxData list = 0;
    int32_t n = 0;
    for (uint32_t i = 0; i < g->sheets[s].objectCount; ++i) {
      SSObject* o = g->sheets[s].objects[i];
      if (o == nullptr || SSJVObjType(o->type) == 0) continue;
      if (list == 0) list = WqMakeArray(0);
      list = WqWriteArray(list, n++, JavaReportOneObject(ctx, o, s));
    }
    if (list != 0) report = WqWriteArray(report, s, list);
  }
  return report;
}

// This goes to the clients of all windows, whereas SSJVFlushObjects reports to the current
// window's client alone.
void SSJVReportObjects(SSContext* ctx) {
  if (const MoxData report = JavaReportObjects(ctx)) SSJVNotifier(ctx, jnotice::kObjects, report);
}

// A result of 1 makes SSJVFlush leave cells and pools to a later pass; 0 lets it go on to them at
// once.
int SSJVFlushObjects(SSContext* ctx) {
  SSJavaClientRec* rec = ctx->curWin != nullptr ? ctx->curWin->javaClient : nullptr;
  if (rec == nullptr) return 0;
  if (rec->objectFlush != 0) {
    rec->objectFlush = 0;
    // The full report covers every listed object, so the single ones waiting in slots are dropped
    // rather than sent twice.
    for (int i = 0; i < kJavaPendingObjects; ++i) rec->pendingObjects[i] = nullptr;
    const MoxData report = JavaReportObjects(ctx);
    if (report == 0) return 0;
    ToCurrent(ctx, jnotice::kObjects, report);
    return 1;
  }
  // Slots are filled from the front without gaps, so an empty first slot means that nothing is
  // pending.
  if (rec->pendingObjects[0] == nullptr) return 0;
  MoxData pairs = WqMakeArray(0);
  int32_t n = 0;
  for (int i = 0; i < kJavaPendingObjects && rec->pendingObjects[i] != nullptr; ++i) {
    SSObject* o = rec->pendingObjects[i];
    // The test must come before the report, which reads the object's fields.
    if (OnSomeSheet(ctx, o)) {
      pairs = WqWriteArray(pairs, n++, JavaReportOneObject(ctx, o, o->anchor.firstSheet));
      // Reports and change flags alternate, so two live objects give four elements. An object that
      // is gone adds neither.
      pairs = WqAddIntToArray(pairs, n++, rec->pendingObjectChanged[i]);
    }
    rec->pendingObjects[i] = nullptr;
    rec->pendingObjectChanged[i] = 0;
  }
  ToCurrent(ctx, jnotice::kPendingObjects, pairs);
  return 1;
}

void javabridge::SSJavaUpdateObjectInfo(SSContext* ctx, const char* oldName, SSObject* object,
                                        int changed) {
  if (oldName == nullptr || object == nullptr || ctx->windows == nullptr) return;
  // A rename is sent at once to all clients and ends the call: no slot is taken, and changed is
  // not passed on.
  if (std::strcmp(oldName, object->name) != 0) {
    MoxData a = WqMakeArray(2);
    a = WqAddStrToArray(a, 0, oldName);
    a = WqAddStrToArray(a, 1, object->name);
    javabridge::SSJVNotifier(ctx, jnotice::kRename, a);
    return;
  }
  const int current = ctx->curWinNum;
  for (int n = 0; n < ctx->winCount; ++n) {
    SSJavaClientRec* rec = ctx->windows[n].javaClient;
    // A window already waiting for a full object report needs no slot.
    if (rec == nullptr || rec->objectFlush != 0) continue;
    int slot = 0;
    while (slot < kJavaPendingObjects && rec->pendingObjects[slot] != nullptr) ++slot;
    // With all ten slots taken, an eleventh change first flushes this window and then goes into
    // slot 0. The flush works on the current window, so that is switched for it and set back after
    // the loop.
    if (slot == kJavaPendingObjects) {
      SSSetCurWin(ctx, n);
      SSJVFlushObjects(ctx);
      slot = 0;
    }
    // The same object is not looked for in earlier slots, so two changes before a flush take two
    // slots.
    rec->pendingObjects[slot] = object;
    rec->pendingObjectChanged[slot] = changed;
  }
  SSSetCurWin(ctx, current);
}

// Acts only while a chart is pending in the drag state. The rectangle drawn in the client becomes
// the chart's own before its macro is started as a new task.
void SSJavaHandleStrokeSelect(SSContext* ctx, MoxData rectangle) {
  SSObject* pending = ctx->ui.drag.pendingObject;
  const SSRect r{WqIntFromArray(rectangle, 0), WqIntFromArray(rectangle, 1),
                 WqIntFromArray(rectangle, 2), WqIntFromArray(rectangle, 3)};
  if (pending == nullptr || pending->type != objtype::kChart) return;
  pending->rect = r;
  SetCurSSTask(ctx);
  // The macro gets name, path and owner task parted by blanks, such as "Chart1 /tmp/a 7".
  std::string argument =
      std::string(pending->name) + " " + pending->path + " " + std::to_string(OwnerTask(ctx));
  if (argument.size() > kStrokeArgumentMax) argument.resize(kStrokeArgumentMax);
  MoxbNewTask(pending->macro, argument.c_str());
}

void SSJavaNotifyStrokeSelectMode(SSContext* ctx, int32_t type) {
  const int32_t code = SSJVObjType(type);
  if (code != 0) ToCurrent(ctx, jnotice::kStrokeSelect, WqMakeIntData(code));
}

void ssJavaAddObjToWin(SSContext* ctx, SSObject* object) {
  SSWindowRec* w = ctx->curWin;
  if (w == nullptr) return;
  SSRect r{};
  ssGetScreenRectFromObj(ctx, w, object, &r);
  // The search is by name. If no entry matches, index ends at objectCount, the place after the
  // last one; a match gives the index of the existing entry.
  int index = 0;
  while (index < w->objectCount && (w->objects[index].name == nullptr ||
                                    std::strcmp(w->objects[index].name, object->name) != 0))
    ++index;
  ssAddObjToWin(ctx, object->name, &r, index);
}

void SSJavaReshapeObject(SSContext* ctx, const char* name, MoxData rectangle) {
  SSObject* object = name != nullptr ? GetNamedObj(ctx, name) : nullptr;
  if (object == nullptr) return;
  // The former rectangle is kept because only a change of size calls for scaling. A mere move
  // skips SSScaleObj and is queued with changed 0.
  const SSRect old = object->rect;
  object->rect = SSRect{WqIntFromArray(rectangle, 0), WqIntFromArray(rectangle, 1),
                        WqIntFromArray(rectangle, 2), WqIntFromArray(rectangle, 3)};
  SSView* view = ssWindowViewPtr(ctx);
  ssObjSrcSizeFromDstSize(ctx, object, view);
  int changed = 0;
  if (object->rect.width != old.width || object->rect.height != old.height) {
    SSScaleObj(ctx, object);
    changed = 1;
  }
  SSUpdateObjBounds(ctx);
  // The window's list takes only objects that start on the sheet in view.
  if (view != nullptr && object->anchor.firstSheet == view->sheet) ssJavaAddObjToWin(ctx, object);
  // Queued last, after the rectangle and bounds are settled; the slot holds only the pointer, and
  // the report is made at the flush.
  SSJavaUpdateObjectInfo(ctx, name, object, changed);
  SetModifiedState(ctx, 1);
}

}  // namespace gridwork
