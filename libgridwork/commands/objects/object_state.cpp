// Small reads and writes of one object's record: its child task's state
// (1236, 1239), its source extent (1237, 1192), its placement property
// (1226, 1227), the lock an open dialog holds (1284, 1285), and the next
// default name of a type (1092). 1098 has nothing to do.
#include <climits>
#include <cstring>

#include "commands/charts/chart_commands.h"
#include "commands/command_table.h"
#include "commands/objects/object_commands.h"
#include "host/texts.h"
#include "model/messages/macro_errors.h"
#include "model/messages/message_numbers.h"
#include "model/ss_context.h"
#include "model/view_record.h"
#include "model/window_record.h"
#include "objects/chart_updates.h"
#include "objects/object_geometry.h"
#include "objects/object_hits.h"
#include "objects/object_lists.h"
#include "objects/object_redisplay.h"
#include "objects/object_screen.h"
#include "objects/object_services.h"
#include "objects/redraw_calls.h"
#include "objects/sheet_object.h"
#include "views/view_spans.h"

namespace gridwork {
namespace {

// Element 0 of the array names an object: no string, "Unknown Object";
// an unknown name, the same with the name.
SSObject* namedByElement0(SSContext* ctx, MoxData args) {
  if (!ssMoxHasStr(args, 0)) SSMoxAbort(ctx, kMsgMacroFailed, nullptr, XLT("Unknown Object"));
  const char* name = WqStrPtrFromArray(args, 0);
  SSObject* o = GetNamedObj(ctx, name);
  if (o == nullptr) ssMoxAbortOnUnknownObject(ctx, name);
  return o;
}

int32_t intAt(MoxData args, int32_t i, int32_t otherwise) {
  return ssMoxHas(args, i) ? WqIntFromArray(args, i) : otherwise;
}

// last - first + 1, kept within 32 bits.
int32_t count(int32_t first, int32_t last) {
  const int64_t n = int64_t{last} - first + 1;
  return static_cast<int32_t>(n < INT32_MIN ? INT32_MIN : n > INT32_MAX ? INT32_MAX : n);
}

// 1284 and 1285: a name is required, and must be an object's.
SSObject* dialogLockTarget(SSContext* ctx, MoxData name) {
  if (name == 0 || !WqIsString(name))
    SSMoxAbort(ctx, kMsgMacroFailed, nullptr, XLT("Object Name Required"));
  SSObject* o = GetNamedObj(ctx, WqStrPtrFromDataPtr(name));
  if (o == nullptr) ssMoxAbortOnUnknownObject(ctx, WqStrPtrFromDataPtr(name));
  return o;
}

}  // namespace

// 1236: {state, 0 when the state is positive else -1, child task when positive}.
MoxData SSMoxObjGetState(SSContext* ctx, MoxData name) {
  const SSObject* o = ssMoxObjByNameOrSel(ctx, name);
  MoxData out = WqMakeArray(0);
  out = WqAddIntToArray(out, 0, o->openState);
  out = WqAddIntToArray(out, 1, o->openState > 0 ? 0 : -1);
  if (o->childTaskId > 0) out = WqAddIntToArray(out, 2, o->childTaskId);
  return out;
}

// 1239: {name, state, -, child task}, each field set only when given.
void SSMoxObjSetTaskId(SSContext* ctx, MoxData args) {
  SSObject* o = namedByElement0(ctx, args);
  if (ssMoxHas(args, 1)) o->openState = WqIntFromArray(args, 1);
  if (ssMoxHas(args, 3)) o->childTaskId = WqIntFromArray(args, 3);
}

// 1237: {0, 0, source width, source height}.
MoxData SSMoxObjGetExtent(SSContext* ctx, MoxData name) {
  const SSObject* o = ssMoxObjByNameOrSel(ctx, name);
  MoxData out = WqMakeArray(0);
  out = WqAddIntToArray(out, 0, 0);
  out = WqAddIntToArray(out, 1, 0);
  out = WqAddIntToArray(out, 2, o->sourceSize[0]);
  return WqAddIntToArray(out, 3, o->sourceSize[1]);
}

// 1192: {name, first column, first row, last column, last row, redraw}: the
// cells a sheet object shows. The same counts as stored change nothing and
// give nothing; else -1, repainted when the object is on screen.
MoxData SSMoxSetObjExtent(SSContext* ctx, MoxData args) {
  SSObject* o = namedByElement0(ctx, args);
  const int32_t firstColumn = intAt(args, 1, 0), firstRow = intAt(args, 2, 0);
  const int32_t columns = count(firstColumn, intAt(args, 3, 0));
  const int32_t rows = count(firstRow, intAt(args, 4, 0));
  if (rows == o->sourceSize[1] && columns == o->sourceSize[0] && o->sourceSize[0] != 0 &&
      o->sourceSize[1] != 0)
    return 0;
  o->extentX = firstColumn;
  o->extentY = firstRow;
  o->sourceSize[0] = columns;
  o->sourceSize[1] = rows;
  SSRect shown{};
  if (ssGetObjRectFromWinList(ctx, o, &shown) && intAt(args, 5, 1) != 0) {
    SSHandleObjectResize(ctx, o, &shown);
    if (SSView* view = ssWindowViewPtr(ctx)) {
      SSVCvtObjPosToRng(ctx, view, o, nullptr);
      ssReFormatGrObjs(ctx, view);
    }
  }
  return WqMakeIntData(-1);
}

// 1226: {name, property}; no array or no name does nothing.
void SSMoxObjSetProperty(SSContext* ctx, MoxData args) {
  if (!ssMoxHasStr(args, 0)) return;
  SSObject* o = namedByElement0(ctx, args);
  ssSetObjPlacement(o, intAt(args, 1, 0));
}

// 1227: {name} gives {property}; no array or no name gives nothing.
MoxData SSMoxObjGetProperty(SSContext* ctx, MoxData args) {
  if (!ssMoxHasStr(args, 0)) return 0;
  SSObject* o = namedByElement0(ctx, args);
  if (ObjPlacement(o) == 0) ssSetObjPlacement(o, 1);
  return WqAddIntToArray(WqMakeArray(0), 0, ObjPlacement(o));
}

// 1284.
void SSMoxLockObjFromDialog(SSContext* ctx, MoxData name) {
  dialogLockTarget(ctx, name)->flags |= objflag::kDialogLocked;
}

// 1285: the dialog lets go; charts that went out of date meanwhile are drawn.
void SSMoxUnLockObjForDialog(SSContext* ctx, MoxData name) {
  dialogLockTarget(ctx, name)->flags &= ~objflag::kDialogLocked;
  DrawGraphs(ctx);
}

// 1092: {the next default name of the type} ("" when every one is taken).
MoxData SSMoxGenNextObjName(SSContext* ctx, MoxData type) {
  char name[kObjTextMax + 1] = {};
  if (!SSGenObjName(ctx, WqIsNumber(type) ? WqIntFromDataPtr(type) : 0, name)) name[0] = '\0';
  return WqAddStrToArray(WqMakeArray(0), 0, name);
}

namespace cmdentry {
MoxData SSMoxObjGetState(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  return gridwork::SSMoxObjGetState(ctx, args[1]);
}
MoxData SSMoxObjSetTaskId(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  gridwork::SSMoxObjSetTaskId(ctx, args[1]);
  return 0;
}
MoxData SSMoxObjGetExtent(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  return gridwork::SSMoxObjGetExtent(ctx, args[1]);
}
MoxData SSMoxSetObjExtent(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  return gridwork::SSMoxSetObjExtent(ctx, args[1]);
}
MoxData SSMoxObjSetProperty(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  gridwork::SSMoxObjSetProperty(ctx, args[1]);
  return 0;
}
MoxData SSMoxObjGetProperty(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  return gridwork::SSMoxObjGetProperty(ctx, args[1]);
}
MoxData SSMoxLockObjFromDialog(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  gridwork::SSMoxLockObjFromDialog(ctx, args[1]);
  return 0;
}
MoxData SSMoxUnLockObjForDialog(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  gridwork::SSMoxUnLockObjForDialog(ctx, args[1]);
  return 0;
}
MoxData SSMoxDrawObjs(SSContext*, int32_t, const SSMoxArgs&) { return 0; }
MoxData SSMoxGenNextObjName(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  return gridwork::SSMoxGenNextObjName(ctx, args[1]);
}
}  // namespace cmdentry

}  // namespace gridwork
