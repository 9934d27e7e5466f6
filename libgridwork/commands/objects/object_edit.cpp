// Changing the objects of a document as a whole: the stacking order within
// a sheet (1230-1233), deleting (1110), renaming (1218) and selecting (1256,
// 1307). A rename checks both names before it changes anything; names need
// not be unique (the first object of a name is the one found).
#include <cstdio>
#include <cstring>

#include "commands/charts/chart_commands.h"
#include "commands/command_table.h"
#include "commands/objects/object_commands.h"
#include "display/paint/selection_highlight.h"
#include "formula/names/named_ranges.h"
#include "host/texts.h"
#include "interaction/dialog_pokes.h"
#include "model/doc_globals.h"
#include "model/java_client/java_followups.h"
#include "model/java_client/java_notes.h"
#include "model/messages/macro_errors.h"
#include "model/messages/message_numbers.h"
#include "model/selection_marks.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "objects/chart_defs.h"
#include "objects/object_hits.h"
#include "objects/object_life.h"
#include "objects/object_lists.h"
#include "objects/object_marks.h"
#include "objects/object_redisplay.h"
#include "objects/object_screen.h"
#include "objects/redraw_calls.h"
#include "objects/sheet_object.h"
#include "views/doc_position_cache.h"

namespace gridwork {
namespace {

const char* documentPath(SSContext* ctx) {
  const char* path = ctx->textBufs[textbuf::kFullPath];
  return path != nullptr ? path : "";
}

}  // namespace

// 1230 to the back, 1231 to the front, 1232 one step forward, 1233 one step
// back; repainted when the order changed.
void SSMoxObjReStack(SSContext* ctx, int32_t code, MoxData name) {
  SSObject* o = ssMoxObjByNameOrSel(ctx, name);
  ObjMarksAside aside(ctx, o->anchor.firstSheet);
  int changed = 0;
  switch (code) {
    case 1230:
      changed = SSMoveObjToBack(ctx, o);
      break;
    case 1231:
      changed = SSMoveObjToFront(ctx, o);
      break;
    case 1232:
      changed = SSMoveObjForward(ctx, o);
      break;
    default:
      changed = SSMoveObjBackWard(ctx, o);
      break;
  }
  // Each window lists what it shows in stacking order: drawing and the
  // pointer's hit test follow the new order.
  aside.Restore();
  if (changed != 0) ssHandleRandomObjUpdate(ctx, o, o, 0);
}

// 1110: the name of an unlocked object.
void SSMoxDeleteObj(SSContext* ctx, MoxData name) {
  SSObject* o = ssMoxNamedObj(ctx, name);
  if (o == nullptr) SSMoxAbort(ctx, kMsgMacroFailed, nullptr, XLT("Unknow Object"));
  if (o->flags & objflag::kLocked)
    SSMoxAbort(ctx, kMsgError, nullptr, XLT("Locked object cannot be deleted"));
  ObjMarksAside aside(ctx, o->anchor.firstSheet);
  SSHideDeleteObj(ctx, o, 1);
  ssResetGraphicObjRgns(ctx);
  aside.Restore();
  ssPokeDialogs(ctx, kPokeObjectList, documentPath(ctx));
  ssMoxObjUndoClose(ctx);
}

// 1218: {old name, new name}.
void SSMoxRenameObject(SSContext* ctx, MoxData args) {
  if (!ssMoxHasStr(args, 0)) SSMoxAbort(ctx, kMsgUnknownObjectName, nullptr, nullptr);
  char oldName[kObjTextMax + 1];
  std::snprintf(oldName, sizeof oldName, "%s", WqStrPtrFromArray(args, 0));
  if (!ssMoxHasStr(args, 1))
    SSMoxAbort(ctx, kMsgUnknownObjectName, XLT("New name not specfied for object"), nullptr);
  char newName[kObjTextMax + 1];
  std::snprintf(newName, sizeof newName, "%s", WqStrPtrFromArray(args, 1));
  trim(newName, 2);
  if (!VfyChartName(ctx, newName))
    SSMoxAbort(ctx, kMsgMacroFailed, newName, XLT("Invalid name specified for object"));
  if (newName[0] == '\0')
    SSMoxAbort(ctx, kMsgUnknownObjectName, nullptr, XLT("Invalid name specified for object"));
  SSObject* o = GetNamedObj(ctx, oldName);
  if (o == nullptr) SSMoxAbort(ctx, kMsgUnknownObjectName, oldName, nullptr);

  const int sheet = o->anchor.firstSheet;
  ObjMarksAside aside(ctx, sheet);
  ssObjChangeNameInAllViews(ctx, oldName, sheet, newName);
  std::memcpy(o->name, newName, sizeof o->name);
  if (o->type == objtype::kChart) ChartRename(ctx, oldName, newName);
  if (ssInJavaMode(ctx)) {
    SSJavaUpdateObjectInfo(ctx, oldName, o, 0);
  } else {
    SetFlag(ctx, ctxflag::kDisplayWanted);
    if (ctx->curWin != nullptr) SetWinFlag(ctx->curWin, SSWinFlag::kReformatObjects);
    ssPokeDialogs(ctx, kPokeObjectList, documentPath(ctx));
  }
  // The windows find their objects by name.
  aside.Restore();
  SetModifiedState(ctx, 1);
  ssMoxObjUndoClose(ctx);
}

// 1256 selects the named object alone (the cells' selection cleared, every
// other object deselected); 1307 adds it to the selection. A value that
// names no object does nothing.
void SSMoxSelectObj(SSContext* ctx, int32_t code, MoxData name) {
  SSObject* o = ssMoxNamedObj(ctx, name);
  if (o == nullptr) return;
  if (code == 1256) {
    MarksKill(ctx);
    DspMarked(ctx);
    for (int sheet = 0; sheet < ctx->docGlobals->sheetCount; ++sheet)
      SSDeselectUnMarkAllObjs(ctx, sheet);
  }
  SSSelectObj(ctx, o);
}

namespace cmdentry {
MoxData SSMoxObjReStack(SSContext* ctx, int32_t code, const SSMoxArgs& args) {
  gridwork::SSMoxObjReStack(ctx, code, args[1]);
  return 0;
}
MoxData SSUnSelectAllObjs(SSContext* ctx, int32_t, const SSMoxArgs&) {
  gridwork::SSUnSelectAllObjs(ctx);
  return 0;
}
MoxData SSMoxDeleteObj(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  gridwork::SSMoxDeleteObj(ctx, args[1]);
  return 0;
}
MoxData SSMoxRenameObject(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  gridwork::SSMoxRenameObject(ctx, args[1]);
  return 0;
}
MoxData SSMoxSelectObj(SSContext* ctx, int32_t code, const SSMoxArgs& args) {
  gridwork::SSMoxSelectObj(ctx, code, args[1]);
  return 0;
}
}  // namespace cmdentry

}  // namespace gridwork
