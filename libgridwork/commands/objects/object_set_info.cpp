// 1087: an object's settings from an information array (the shape of
// ssGetObjInfo; each element acts only when present). Every refusal (the
// object, a linked file missing or of another document type, a button
// without a macro) comes before any field changes, so a refused call leaves
// the object as it was. A changed linked file is read again by the
// object's inset, and the object is shown again in every window.
#include <cstdio>
#include <cstring>
#include <string>

#include "commands/command_table.h"
#include "commands/objects/object_commands.h"
#include "host/files.h"
#include "host/memory.h"
#include "host/texts.h"
#include "model/doc_globals.h"
#include "model/java_client/java_followups.h"
#include "model/java_client/java_notes.h"
#include "model/messages/macro_errors.h"
#include "model/messages/message_numbers.h"
#include "model/ss_context.h"
#include "model/task_text.h"
#include "objects/inset_calls.h"
#include "objects/object_geometry.h"
#include "objects/object_life.h"
#include "objects/object_load.h"
#include "objects/object_marks.h"
#include "objects/object_redisplay.h"
#include "objects/object_screen.h"
#include "objects/redraw_calls.h"
#include "objects/sheet_object.h"
#include "runtime/file_header.h"

namespace gridwork {
namespace {

constexpr int32_t kBitmapDocument = 206;
constexpr int32_t kGraphicsDocument = 201;

bool bitAt(MoxData info, int32_t i) { return (WqIntFromArray(info, i) & 1) != 0; }

void setFlag(SSObject* o, uint32_t bit, bool on) {
  if (on)
    o->flags |= bit;
  else
    o->flags &= ~bit;
}

void copyField(char (&field)[kObjTextMax + 1], const char* text) {
  std::snprintf(field, sizeof field, "%s", text != nullptr ? text : "");
}

// What a button shows for its file: 1 a bitmap, 2 a graphics document, 0
// its title (any other file, or none).
int buttonKindFor(const char* path) {
  if (path == nullptr || path[0] == '\0') return 0;
  switch (RecognizeFile(path)) {
    case kBitmapDocument:
      return 1;
    case kGraphicsDocument:
      return 2;
    default:
      return 0;
  }
}

int buttonKind(const SSObject* o) {
  return static_cast<int>((o->flags & objflag::kButtonKindMask) >> objflag::kButtonKindShift);
}

// The object's inset takes its (new) file: started when it has none, ended
// for a button that shows its title; then measured again.
void readAgain(SSContext* ctx, SSObject** op) {
  SSObject* o = *op;
  if (o->type == objtype::kButton && buttonKind(o) != 1) {
    if (o->childTaskId != -1) ssDestroyInsetObj(ctx, o);
    o->childTaskId = -1;
    return;
  }
  const int code =
      o->childTaskId == -1 ? ssCreateInsetObj(ctx, o, o->path) : ssReadInsetObj(ctx, op, o->path);
  o = *op;
  if (code == 0 && o->childTaskId != -1) ssMeasureInsetSize(ctx, o);
  setFlag(o, objflag::kDataStale, o->path[0] != '\0' && !ADocIsCurRev(o->path));
}

}  // namespace

void SSMoxSetObjInfo(SSContext* ctx, MoxData name, MoxData info) {
  SSObject* o = ssMoxObjByNameOrSel(ctx, name);
  const bool button = o->type == objtype::kButton;
  const bool wasLinked = (o->flags & objflag::kLinked) != 0;
  const bool wasHidden = (o->flags & objflag::kHidden) != 0;
  const bool hasPath = ssMoxHasStr(info, 7);
  const std::string path = hasPath ? WqStrPtrFromArray(info, 7) : "";

  // The refusals, before anything changes.
  const bool linked = ssMoxHas(info, 5) ? bitAt(info, 5) : wasLinked;
  if (linked) {
    if (path.empty()) SSMoxAbort(ctx, kMsgMacroFailed, o->name, XLT("Linked file not specified"));
    if (RecognizeFile(path.c_str()) != o->docType)
      SSMoxAbort(ctx, kMsgMacroFailed, path.c_str(),
                 XLT("Document type does not match object type"));
  }
  const bool hasMacro = ssMoxHasStr(info, 8);
  const char* macro = hasMacro ? WqStrPtrFromArray(info, 8) : "";
  if (hasMacro && macro[0] == '\0' && button)
    SSMoxAbort(ctx, kMsgMacroFailed, nullptr, XLT("illegal macro name"));

  if (hasMacro) copyField(o->macro, macro);
  if (ssMoxHasStr(info, 12)) {
    const char* filter = WqStrPtrFromArray(info, 12);
    TaskFree(OwnerTask(ctx), o->filterMacro);
    o->filterMacro = filter[0] != '\0' ? TaskText(ctx, filter) : nullptr;
  }
  bool layout = false;
  bool placementChanged = false;
  if (ssMoxHas(info, 2)) {
    const int old = ObjPlacement(o) == 0 ? 1 : ObjPlacement(o);
    ssSetObjPlacement(o, WqIntFromArray(info, 2));
    if (ObjPlacement(o) != old) {
      o->flags |= objflag::kReformat | objflag::kUpdateRequested | objflag::kMoved;
      placementChanged = layout = true;
    }
  }
  if (ssMoxHas(info, 3)) setFlag(o, objflag::kHidden, bitAt(info, 3));
  if (ssMoxHas(info, 4)) setFlag(o, objflag::kLocked, bitAt(info, 4));
  if (ssMoxHas(info, 5)) setFlag(o, objflag::kLinked, bitAt(info, 5));
  if (ssMoxHas(info, 6)) setFlag(o, objflag::kPrint, bitAt(info, 6));
  const bool hidden = (o->flags & objflag::kHidden) != 0;
  const bool hiddenChanged = hidden != wasHidden;
  layout = layout || hiddenChanged;
  if (linked != wasLinked) {
    auto& count = ctx->docGlobals->linkedObjCount;
    if (linked)
      ++count;
    else if (count > 0)
      --count;
  }

  bool reread = false;
  if ((linked || (button && buttonKind(o) != 0)) && hasPath && path != o->path) {
    copyField(o->path, path.c_str());
    reread = true;
    if (button)
      o->flags = (o->flags & ~objflag::kButtonKindMask) |
                 (static_cast<uint32_t>(buttonKindFor(o->path)) << objflag::kButtonKindShift);
  }
  const bool hadNoBorder = (o->flags & objflag::kNoBorder) != 0;
  if (ssMoxHas(info, 9)) setFlag(o, objflag::kNoBorder, bitAt(info, 9));
  const bool borderChanged = ((o->flags & objflag::kNoBorder) != 0) != hadNoBorder;
  if (button)
    copyField(o->buttonText, ssMoxHasStr(info, 10) ? WqStrPtrFromArray(info, 10) : o->name);
  if (wasLinked && !linked) {
    o = SSGetNewObjBuffer(ctx, o, 0);
    o->path[0] = '\0';
  }
  if (reread) readAgain(ctx, &o);

  // Shown again, its selection kept aside meanwhile.
  ObjMarksAside aside(ctx, o->anchor.firstSheet);
  const bool java = ssInJavaMode(ctx) != 0;
  const bool moved = (o->flags & objflag::kMoved) != 0;
  bool shown = false;
  if (hidden) {
    if (hiddenChanged) SSHideDeleteObj(ctx, o, 0);
    shown = true;
  } else if (hiddenChanged || borderChanged) {
    o->flags |= objflag::kReformat;
    SSFormatGrObjs(ctx);
    SSDrawGraphicObjAllWin(ctx, o);
    ssRedispDamagedObjs(ctx, o, 0);
    ssResetGraphicObjRgns(ctx);
    shown = !java || moved;
  }
  if (!shown && (placementChanged || hiddenChanged)) {
    SSFormatGrObjs(ctx);
    shown = java && moved;
  }
  if (!shown) {
    if (java) {
      SSJavaUpdateObjectInfo(ctx, o->name, o, 1);
    } else {
      SSUnMarkObj(ctx, o);
      SSDrawGraphicObjAllWin(ctx, o);
      ssRedispDamagedObjs(ctx, o, 0);
    }
  }
  aside.Restore(hidden || (o->flags & objflag::kLocked) ? o : nullptr);
  ssMoxObjUndoClose(ctx);
}

namespace cmdentry {
MoxData SSMoxSetObjInfo(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  gridwork::SSMoxSetObjInfo(ctx, args[1], args[2]);
  return 0;
}
}  // namespace cmdentry

}  // namespace gridwork
