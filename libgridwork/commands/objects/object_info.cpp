// Finding the object of a command and describing objects: the lookup by
// name or selection, the information array, and the lists of objects and
// names (1086, 1096, 1240, 1191).
#include <cstring>

#include "commands/charts/chart_commands.h"
#include "commands/command_table.h"
#include "commands/objects/object_commands.h"
#include "host/texts.h"
#include "model/current_window.h"
#include "model/doc_globals.h"
#include "model/messages/macro_errors.h"
#include "model/messages/message_numbers.h"
#include "model/ss_context.h"
#include "model/undo/undo_journal.h"
#include "model/window_record.h"
#include "objects/object_hits.h"
#include "objects/object_lists.h"
#include "objects/object_marks.h"
#include "objects/object_redisplay.h"
#include "objects/object_screen.h"
#include "objects/sheet_object.h"
#include "state/display_context.h"

namespace gridwork {
namespace {

// Accepts null so that callers can pass list slots unchecked; the null test has to come before the
// flags are read.
bool complete(const SSObject* o) { return o != nullptr && !(o->flags & objflag::kIncomplete); }

// The comparisons are strict, so rectangles that only share an edge do not meet: with a at x 0,
// width 10, and b at x 10, b.x < a.x + a.width is 10 < 10, false.
bool rectsMeet(const SSRect& a, const SSRect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Every complete object of the document: sheets in order, stacking order
// within a sheet.
template <typename Act>
void eachComplete(SSContext* ctx, Act act) {
  // List and count are read once per sheet before its objects are visited, so act must not add,
  // remove or restack objects. A sheet without a list is skipped.
  for (int sheet = 0; sheet < ctx->docGlobals->sheetCount; ++sheet) {
    SSObject** list = ssGetObjList(ctx, sheet);
    for (int i = 0, n = ssGetNumObjs(ctx, sheet); list != nullptr && i < n; ++i)
      if (complete(list[i])) act(list[i]);
  }
}

int flagBit(const SSObject* o, uint32_t bit) { return (o->flags & bit) != 0 ? 1 : 0; }

int buttonKind(const SSObject* o) {
  return static_cast<int>((o->flags & objflag::kButtonKindMask) >> objflag::kButtonKindShift);
}

}  // namespace

// The tests run from cheapest to most dependent: the element is fetched only once the value is
// known to be an array and the index lies inside it. Commands can therefore probe optional
// elements of short or absent arrays.
bool ssMoxHas(MoxData array, int32_t index) {
  return array != 0 && WqIsArray(array) && index >= 0 && index < WqArraySize(array) &&
         WqArrayElement(array, index) != 0;
}

bool ssMoxHasStr(MoxData array, int32_t index) {
  return ssMoxHas(array, index) && WqIsString(WqArrayElement(array, index));
}

// Only the placement bits are replaced; the other flags stay. The final mask drops bits of a value
// too large for the field, so they cannot spill into neighbouring flags.
void ssSetObjPlacement(SSObject* o, int placement) {
  if (placement == 0) placement = 1;
  o->flags =
      (o->flags & ~objflag::kPlacementMask) |
      ((static_cast<uint32_t>(placement) << objflag::kPlacementShift) & objflag::kPlacementMask);
}

namespace {

// Runs act once for each live window whose current cell is on the sheet, with that window made
// current first, since the drawing calls inside act are not told which window to use.
template <typename Act>
void eachWindowShowing(SSContext* ctx, int sheet, Act act) {
  for (int i = 0; i < ctx->winCount; ++i) {
    if (!ctx->windows[i].live || ctx->windows[i].currentCell.sheet != sheet) continue;
    SSSetCurWin(ctx, i);
    act();
  }
  // Runs even when no window matched, after the loop has switched windows for the last time.
  SSResetCurWin(ctx);
}

}  // namespace

// Handles come down in the windows first, then the selected bits are cleared and remembered. The
// saved pointers are not owned, and Restore has to be called explicitly: there is no destructor to
// bring the selection back.
ObjMarksAside::ObjMarksAside(SSContext* ctx, int sheet) : ctx_(ctx), sheet_(sheet) {
  eachWindowShowing(ctx, sheet, [&] { SSUnMarkAllObjs(ctx, sheet); });
  SSObject** list = ssGetObjList(ctx, sheet);
  for (int i = 0, n = ssGetNumObjs(ctx, sheet); list != nullptr && i < n; ++i)
    if (complete(list[i]) && (list[i]->flags & objflag::kSelected)) {
      selected_.push_back(list[i]);
      list[i]->flags &= ~objflag::kSelected;
    }
}

void ObjMarksAside::Restore(const SSObject* except, SSObject* drawn) {
  // Only objects still on the sheet's list: a deleted one is gone.
  SSObject** list = ssGetObjList(ctx_, sheet_);
  const int n = ssGetNumObjs(ctx_, sheet_);
  // Saved pointers are only compared with list entries and written through after a match, because
  // a deleted object's pointer may dangle. An object moved to another sheet is likewise not
  // reselected here.
  for (SSObject* o : selected_)
    for (int i = 0; o != except && list != nullptr && i < n; ++i)
      if (list[i] == o) o->flags |= objflag::kSelected;
  // With the list emptied, a second Restore reselects nothing.
  selected_.clear();
  // The drawn object and those above it that it meets are drawn again with
  // what a repaint meanwhile marked, in stacking order, before the handles.
  bool above = false;
  // Objects before drawn in the list lie beneath it and are not marked here. With the list A, B, C
  // and B drawn, B is marked, C only if it meets B, and A not at all.
  for (int i = 0; drawn != nullptr && list != nullptr && i < n; ++i) {
    SSObject* o = list[i];
    if (o == drawn) {
      above = true;
      o->flags |= objflag::kRedraw;
    } else if (above && complete(o) && rectsMeet(o->rect, drawn->rect)) {
      o->flags |= objflag::kRedraw;
    }
  }
  // In each window the layout comes first, then the marked objects, then the handles, so that no
  // object is painted over them.
  eachWindowShowing(ctx_, sheet_, [&] {
    SSFormatGrObjs(ctx_);
    for (int i = 0; list != nullptr && i < n; ++i)
      if (complete(list[i]) && (list[i]->flags & objflag::kRedraw))
        SSDrawGraphicObj(ctx_, list[i], nullptr);
    SSMarkAllObjs(ctx_, sheet_);
  });
  // The redraw bits are cleared only after the last window, since each window's pass tests them.
  for (int i = 0; list != nullptr && i < n; ++i) list[i]->flags &= ~objflag::kRedraw;
}

void ssMoxObjUndoClose(SSContext* ctx) {
  UndoStart(ctx, 0);
  UndoEnd(ctx);
}

// Null covers both a value that is no string and a name without an object; callers that must tell
// these apart test the value themselves.
SSObject* ssMoxNamedObj(SSContext* ctx, MoxData name) {
  if (name == 0 || !WqIsString(name)) return nullptr;
  return GetNamedObj(ctx, WqStrPtrFromDataPtr(name));
}

// Without a current window the search uses sheet 0. The code after each abort relies on it not
// returning: the returned object is used by callers without a null test.
SSObject* ssMoxObjByNameOrSel(SSContext* ctx, MoxData name) {
  if (name == 0) {
    const int sheet = ctx->curWin != nullptr ? ctx->curWin->currentCell.sheet : 0;
    SSObject** list = ssGetObjList(ctx, sheet);
    for (int i = 0, n = ssGetNumObjs(ctx, sheet); list != nullptr && i < n; ++i)
      if (complete(list[i]) && (list[i]->flags & objflag::kSelected)) return list[i];
    SSMoxAbort(ctx, kMsgMacroFailed, nullptr, XLT("No Object Selected"));
  }
  if (!WqIsString(name)) SSMoxAbort(ctx, kMsgMacroFailed, nullptr, XLT("Unknown Object"));
  const char* text = WqStrPtrFromDataPtr(name);
  SSObject* o = GetNamedObj(ctx, text);
  if (o == nullptr) ssMoxAbortOnUnknownObject(ctx, text);
  return o;
}

// Each add returns the array to go on with, so its result must be kept. Elements 7, 10 and 11 are
// filled only under their conditions; a linked button, for example, has 1 in element 5 but no path
// in 7.
MoxData ssGetObjInfo(SSContext*, SSObject* o) {
  if (ObjPlacement(o) == 0) ssSetObjPlacement(o, 1);
  const bool button = o->type == objtype::kButton;
  MoxData info = WqMakeArray(13);
  info = WqAddStrToArray(info, 0, o->name);
  info = WqAddIntToArray(info, 1, o->type);
  info = WqAddIntToArray(info, 2, ObjPlacement(o));
  info = WqAddIntToArray(info, 3, flagBit(o, objflag::kHidden));
  info = WqAddIntToArray(info, 4, flagBit(o, objflag::kLocked));
  info = WqAddIntToArray(info, 5, flagBit(o, objflag::kLinked));
  info = WqAddIntToArray(info, 6, flagBit(o, objflag::kPrint));
  if ((o->flags & objflag::kLinked) && !button) info = WqAddStrToArray(info, 7, o->path);
  info = WqAddStrToArray(info, 8, o->macro);
  info = WqAddIntToArray(info, 9, flagBit(o, objflag::kNoBorder));
  if (button) info = WqAddStrToArray(info, 10, o->buttonText);
  if (button && buttonKind(o) == 1) info = WqAddStrToArray(info, 11, o->path);
  return WqAddStrToArray(info, 12, o->filterMacro != nullptr ? o->filterMacro : "");
}

// 1086.
MoxData SSMoxGetCurObjInfo(SSContext* ctx, MoxData name) {
  return ssGetObjInfo(ctx, ssMoxObjByNameOrSel(ctx, name));
}

// 1096: the objects whose type has a bit in the mask (and, with pendingOnly,
// that were asked to update).
MoxData SSMoxGetObjs(SSContext* ctx, MoxData mask, MoxData pendingOnly) {
  // A mask that is no number becomes 0, which matches no type and gives an empty array.
  const int32_t types = WqIsNumber(mask) ? WqIntFromDataPtr(mask) : 0;
  const bool pending = WqIsNumber(pendingOnly) && WqIntFromDataPtr(pendingOnly) != 0;
  MoxData out = WqMakeArray(0);
  int32_t n = 0;
  eachComplete(ctx, [&](SSObject* o) {
    // The mask may combine types: mask 5 takes objects of type 1 or 4 (4 & 5 is 4) and passes over
    // type 2 (2 & 5 is 0).
    if ((o->type & types) == 0) return;
    if (pending && !(o->flags & objflag::kUpdateRequested)) return;
    // The index advances only for objects kept, so the result has no gaps.
    out = WqAddArrayToArray(out, n++, ssGetObjInfo(ctx, o));
  });
  return out;
}

// 1240.
MoxData SSMoxObjGetNames(SSContext* ctx) {
  MoxData out = WqMakeArray(0);
  int32_t n = 0;
  // Names shared by several objects appear once for each of them.
  eachComplete(ctx, [&](SSObject* o) { out = WqAddStrToArray(out, n++, o->name); });
  return out;
}

// 1191: [type] (65535 any) gives the names of the selected objects of that
// type, or nothing when none is selected.
MoxData SSMoxGetSelectedObjects(SSContext* ctx, MoxData args) {
  // Unlike the mask of 1096, this type is compared for equality, so combined bits do not select
  // several types. An absent type becomes 0 and matches only objects whose type is 0.
  const int32_t type = ssMoxHas(args, 0) ? WqIntFromArray(args, 0) : 0;
  MoxData out = 0;
  int32_t n = 0;
  eachComplete(ctx, [&](SSObject* o) {
    if (!(o->flags & objflag::kSelected) || (type != 0xffff && o->type != type)) return;
    // The array is made at the first match, so that no match leaves the result 0 rather than an
    // empty array.
    if (out == 0) out = WqMakeArray(0);
    out = WqAddStrToArray(out, n++, o->name);
  });
  return out;
}

namespace cmdentry {
MoxData SSMoxGetCurObjInfo(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  return gridwork::SSMoxGetCurObjInfo(ctx, args[1]);
}
MoxData SSMoxGetObjs(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  return gridwork::SSMoxGetObjs(ctx, args[1], args[2]);
}
MoxData SSMoxObjGetNames(SSContext* ctx, int32_t, const SSMoxArgs&) {
  return gridwork::SSMoxObjGetNames(ctx);
}
MoxData SSMoxGetSelectedObjects(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  return gridwork::SSMoxGetSelectedObjects(ctx, args[1]);
}
}  // namespace cmdentry

}  // namespace gridwork
