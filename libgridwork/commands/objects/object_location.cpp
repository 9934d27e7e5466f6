// Where an object sits: its anchors read (1238, which also answers for the
// record of an object being dragged into being) and set (1280, which may
// move the object to another sheet), placing a named object at a cell
// (1212), and going to an object (1221).
//
// A location is {{column, row, sheet} of the top-left anchor cell,
// {column, row, sheet} of the bottom-right one, top x, top y, bottom x,
// bottom y}: the corners' fractions inside those cells.
#include <cstring>

#include "commands/charts/chart_commands.h"
#include "commands/command_table.h"
#include "commands/objects/object_commands.h"
#include "formula/compiler/ref_parse.h"
#include "host/texts.h"
#include "interaction/goto_moves.h"
#include "interaction/key_bindings.h"
#include "model/current_window.h"
#include "model/doc_globals.h"
#include "model/messages/macro_errors.h"
#include "model/messages/message_numbers.h"
#include "model/range_arith.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "objects/object_geometry.h"
#include "objects/object_hits.h"
#include "objects/object_life.h"
#include "objects/object_lists.h"
#include "objects/object_redisplay.h"
#include "objects/redraw_calls.h"
#include "objects/sheet_object.h"
#include "objects/win_obj_list.h"
#include "state/stroke_state.h"
#include "views/doc_position_cache.h"
#include "views/view_spans.h"

namespace gridwork {
namespace {

MoxData cellArray(int32_t column, int32_t row, int32_t sheet) {
  MoxData a = WqMakeArray(0);
  a = WqAddIntToArray(a, 0, column);
  a = WqAddIntToArray(a, 1, row);
  return WqAddIntToArray(a, 2, sheet);
}

// The record 1238 answers for: an object by name or selection, or the
// pending record of an object being made, whose anchors come from its
// rectangle in the current window's view first.
SSObject* locationTarget(SSContext* ctx, MoxData name) {
  SSObject* pending = ctx->ui.drag.pendingObject;
  if (name != 0 && WqIsString(name) && pending != nullptr &&
      GetNamedObj(ctx, WqStrPtrFromDataPtr(name)) == nullptr &&
      std::strcmp(pending->name, WqStrPtrFromDataPtr(name)) == 0) {
    if (SSView* view = ssWindowViewPtr(ctx)) {
      SSObjAnchor a{};
      ssObjPosToRng(ctx, view, &pending->rect, &a);
      pending->anchor = a.range;
      pending->topXOff = a.topX;
      pending->topYOff = a.topY;
      pending->botXOff = a.botX;
      pending->botYOff = a.botY;
    }
    return pending;
  }
  return ssMoxObjByNameOrSel(ctx, name);
}

// A column or sheet number, kept within the field before the grid's clamp.
int16_t shortAt(MoxData a, int32_t i) {
  const int32_t v = WqIntFromArray(a, i);
  return static_cast<int16_t>(v < -1 ? -1 : v > 32767 ? 32767 : v);
}

double floatAt(MoxData a, int32_t i) { return ssMoxHas(a, i) ? WqFloatFromArray(a, i) : 0.0; }

void markAllWindows(SSContext* ctx) {
  for (int i = 0; i < ctx->winCount; ++i) SetWinFlag(&ctx->windows[i], SSWinFlag::kReformatObjects);
}

}  // namespace

// 1238.
MoxData SSMoxObjGetLocation(SSContext* ctx, MoxData name) {
  const SSObject* o = locationTarget(ctx, name);
  const SSRange& r = o->anchor;
  MoxData out = WqMakeArray(0);
  out = WqAddArrayToArray(out, 0, cellArray(r.firstColumn, r.firstRow, r.firstSheet));
  out = WqAddArrayToArray(out, 1, cellArray(r.lastColumn, r.lastRow, r.lastSheet));
  out = WqAddFloatToArray(out, 2, o->topXOff);
  out = WqAddFloatToArray(out, 3, o->topYOff);
  out = WqAddFloatToArray(out, 4, o->botXOff);
  return WqAddFloatToArray(out, 5, o->botYOff);
}

// 1280: the object takes the location (clamped to the grid); a top-left
// cell on another sheet moves it to the end of that sheet's list.
void SSMoxObjSetLocation(SSContext* ctx, MoxData name, MoxData location) {
  SSObject* o = ssMoxNamedObj(ctx, name);
  if (o == nullptr)
    ssMoxAbortOnUnknownObject(ctx, name != 0 && WqIsString(name) ? WqStrPtrFromDataPtr(name) : "");
  const MoxData top = WqArrayElement(location, 0), bottom = WqArrayElement(location, 1);
  SSRange range{};
  range.firstColumn = shortAt(top, 0);
  range.firstRow = WqIntFromArray(top, 1);
  range.firstSheet = shortAt(top, 2);
  range.lastColumn = shortAt(bottom, 0);
  range.lastRow = WqIntFromArray(bottom, 1);
  range.lastSheet = shortAt(bottom, 2);
  ssVfyEntireRng(ctx, &range);
  const int sheet = range.firstSheet;
  // A sheet the document does not have would take the object off its list
  // and keep it nowhere.
  if (sheet >= ctx->docGlobals->sheetCount)
    SSMoxAbort(ctx, kMsgBadSheetPrefix, nullptr, XLT("The sheet does not exist"));
  const double fx1 = floatAt(location, 2), fy1 = floatAt(location, 3);
  const double fx2 = floatAt(location, 4), fy2 = floatAt(location, 5);
  const bool incomplete = (o->flags & objflag::kIncomplete) != 0;

  // What the windows show of it now goes.
  const int oldSheet = o->anchor.firstSheet;
  ObjMarksAside from(ctx, oldSheet), to(ctx, sheet);
  if (!incomplete) SSClearObjFromWins(ctx, o, 1, 1);
  if (sheet != oldSheet) {
    if (!ssDoAddObjToList(ctx, o, sheet)) {
      from.Restore();
      to.Restore();
      SSMoxAbort(ctx, kMsgMacroFailed, nullptr, XLT("The object cannot be moved"));
    }
    ssRemoveObjFromList(ctx, o, oldSheet);
    ssObjRemoveObjFromAllViews(ctx, o->name, oldSheet);
    o->anchor = range;
    markAllWindows(ctx);
    SetFlag(ctx, ctxflag::kDisplayWanted);
  }
  SSView* view = ssMainViewOf(ctx, sheet);
  const int32_t oldWidth = o->rect.width, oldHeight = o->rect.height;
  SSRect rect = o->rect;
  if (view != nullptr) {
    ssUpdateRowColDocPosition(ctx, view);
    ssGetObjDocPos(ctx, view, &range, fx1, fy1, fx2, fy2, &rect);
  }
  o->anchor = range;
  o->topXOff = fx1;
  o->topYOff = fy1;
  o->botXOff = fx2;
  o->botYOff = fy2;
  o->rect = rect;
  o->flags |= objflag::kReformat;
  if (view != nullptr)
    ssObjAddDocPosToAllViews(ctx, o, view, rect.x, rect.y, rect.width, rect.height);
  if (incomplete) {
    from.Restore();
    to.Restore();
    return;
  }
  o->flags |= objflag::kMoved;
  SetModifiedState(ctx, 1);
  SetFlag(ctx, ctxflag::kDisplayWanted);
  markAllWindows(ctx);
  if (o->type == objtype::kChart && (rect.width != oldWidth || rect.height != oldHeight))
    SSScaleObj(ctx, o);
  from.Restore();
  to.Restore(nullptr, o);
}

// 1212: {name, cell reference, width, height, x1, y1, x2, y2}.
void SSMoxInsertGrObjAtCell(SSContext* ctx, MoxData args) {
  if (!ssMoxHasStr(args, 0)) SSMoxAbort(ctx, kMsgUnknownObjectName, nullptr, nullptr);
  const char* name = WqStrPtrFromArray(args, 0);
  if (GetNamedObj(ctx, name) == nullptr) SSMoxAbort(ctx, kMsgUnknownObjectName, name, nullptr);
  if (!ssMoxHasStr(args, 1))
    SSMoxAbort(ctx, kMsgMacroFailed, nullptr, XLT("Cell not specified to insert the object"));
  const char* cell = WqStrPtrFromArray(args, 1);
  SSRange range{};
  if (!PrsArea(ctx, cell, &range)) SSMoxAbort(ctx, kMsgBadReference, cell, nullptr);
  if (!ssMoxHas(args, 2) || !ssMoxHas(args, 3))
    SSMoxAbort(ctx, kMsgMacroFailed, name, XLT("Width and height of object not specified"));
  SSInsertObjectAtCell(ctx, name, &range, WqIntFromArray(args, 2), WqIntFromArray(args, 3),
                       floatAt(args, 4), floatAt(args, 5), floatAt(args, 6), floatAt(args, 7));
  ssMoxObjUndoClose(ctx);
}

// 1221: the name, or [name]: the current cell goes to the object's
// top-left anchor cell.
void SSMoxFindGraphicObject(SSContext* ctx, MoxData arg) {
  const MoxData name = WqIsArray(arg) ? WqArrayElement(arg, 0) : arg;
  SSObject* o = ssMoxNamedObj(ctx, name);
  if (o == nullptr)
    ssMoxAbortOnUnknownObject(ctx, name != 0 && WqIsString(name) ? WqStrPtrFromDataPtr(name) : "");
  if (GotoPlace(ctx, o->anchor.firstRow, o->anchor.firstColumn, o->anchor.firstSheet, 1) != 0)
    SSMoxAbort(ctx, kMsgMacroFailed, o->name, XLT("Object not visible in the view"));
  SSRepost(ctx, 1);
  ssMoxObjUndoClose(ctx);
}

namespace cmdentry {
MoxData SSMoxObjGetLocation(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  return gridwork::SSMoxObjGetLocation(ctx, args[1]);
}
MoxData SSMoxObjSetLocation(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  gridwork::SSMoxObjSetLocation(ctx, args[1], args[2]);
  return 0;
}
MoxData SSMoxInsertGrObjAtCell(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  gridwork::SSMoxInsertGrObjAtCell(ctx, args[1]);
  return 0;
}
MoxData SSMoxFindGraphicObject(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  gridwork::SSMoxFindGraphicObject(ctx, args[1]);
  return 0;
}
}  // namespace cmdentry

}  // namespace gridwork
