// Making a chart from the area the user dragged: the object and its chart
// record (1084), completing it (1266), and the chart queries by name that
// the chart dialogs make while they work on it (1007, 1234, 1272).
#include <string>

#include "commands/charts/chart_commands.h"
#include "commands/charts/chart_object_commands.h"
#include "commands/command_table.h"
#include "commands/objects/inset_args.h"
#include "commands/objects/inset_commands.h"
#include "display/paint/display_pass.h"
#include "display/sheet_locks.h"
#include "formula/names/named_ranges.h"
#include "host/tasks.h"
#include "host/texts.h"
#include "interaction/dialog_pokes.h"
#include "model/messages/macro_errors.h"
#include "model/messages/message_numbers.h"
#include "model/ss_context.h"
#include "model/undo/undo_journal.h"
#include "model/units.h"
#include "model/window_record.h"
#include "objects/chart_defs.h"
#include "objects/chart_series.h"
#include "objects/inset_calls.h"
#include "objects/object_life.h"
#include "objects/object_lists.h"
#include "objects/object_services.h"
#include "objects/sheet_object.h"
#include "siblings/sibling_stubs.h"

namespace gridwork {
namespace {

using insetargs::At;
using insetargs::IsText;
using insetargs::Text;
using insetargs::TextAt;

constexpr int32_t kGraphicsDocType = 201;

// The object a name argument names: not a string, "Unknown Object"
// without argument; no such object, with the name.
SSObject* namedOrAbort(SSContext* ctx, MoxData name) {
  if (!IsText(name)) SSMoxAbort(ctx, kMsgMacroFailed, nullptr, XLT("Unknown Object"));
  const std::string text = Text(name);
  SSObject* o = GetNamedObj(ctx, text.c_str());
  if (o == nullptr) ssMoxAbortOnUnknownObject(ctx, text.c_str());
  return o;
}

// The graphics engine's task-data functions, reached through its import
// pointers so that a late binding is followed.
void freeGraphics(TaskId task) { GEEXPORT_WqFreeGFXbyPID(task); }
TaskId graphicsOwner(int32_t id) { return GEEXPORT_WqGetPIDfromGFX(id); }

}  // namespace

void SSMoxGraphInfo(SSContext* ctx, MoxData args) {
  const std::string name = TextAt(args, 0);
  if (SSGetChartId(ctx, name.c_str()) == 0)
    SSMoxAbort(ctx, kMsgMacroFailed, name.c_str(), XLT("Can't find Chart"));
}

void SSMoxInitChartObj(SSContext* ctx, MoxData args, MoxData chartType) {
  SSWindowRec* w = ctx->curWin;
  if (w != nullptr && isSheetLocked(ctx, w->currentCell.sheet)) ssMoxThrowSheetLockError(ctx, -1);
  const std::string name = TextAt(args, 0);
  if (VfyChartName(ctx, name.c_str()) == 0)
    SSMoxAbort(ctx, kMsgMacroFailed, name.c_str(), XLT("Illegal name for chart"));
  std::string path = TextAt(args, 7);
  const std::string type = Text(chartType);
  SSObject* pending = ssPendingObject(ctx);
  const SSRect rect = pending != nullptr ? pending->rect : SSRect{-1, -1, 1, 1};
  const SSCoord at = w != nullptr ? w->currentCell : SSCoord{};
  SSObject* o = SSCreateObj(ctx, name.c_str(), objtype::kChart, path.c_str(), 0, nullptr, nullptr,
                            &rect, nullptr, 0, -1, &at, 0, kGraphicsDocType, 0);
  // Without its object a chart record would be kept by the file and shown
  // by nothing: none is made.
  if (o == nullptr) SSMoxAbort(ctx, kMsgMacroFailed, name.c_str(), XLT("Failed to create object"));
  if (o->path[0] != '\0') path = o->path;
  SSInitBG(ctx, name.c_str(), path.c_str(), type.c_str(), &rect);
  ssPokeDialogs(ctx, kPokeObjectList, ctx->textBufs[textbuf::kFullPath]);
  o->flags |= objflag::kIncomplete;
  if (pending != nullptr) pending->name[0] = '\0';
  UndoStart(ctx, 0);
  UndoEnd(ctx);
}

void SSMoxChartComplete(SSContext* ctx, MoxData name) {
  SSObject* o = namedOrAbort(ctx, name);
  o->flags &= ~objflag::kIncomplete;
  ssObjSrcSizeFromDstSize(ctx, o, ssGetViewP(ctx, "", o->anchor.firstSheet));
  // Listed from now on, it shows at the next display pass.
  ssObjectsChanged(ctx);
  SetFlag(ctx, ctxflag::kDisplayWanted);
}

void SSMoxSetChartGfx(SSContext* ctx, MoxData name) {
  if (!IsText(name)) SSMoxAbort(ctx, kMsgMacroFailed, nullptr, XLT("Invalid chart name"));
  const SSObject* o = namedOrAbort(ctx, name);
  WqSetTaskData(THIMpid, o->childTaskId, &freeGraphics, &graphicsOwner);
}

MoxData SSMoxObjGetNewChartSize(SSContext* ctx, MoxData name) {
  const SSObject* o = IsText(name) ? GetNamedObj(ctx, Text(name).c_str()) : nullptr;
  if (o == nullptr) SSMoxAbort(ctx, kMsgMacroFailed, nullptr, XLT("Unknown Object"));
  MoxData out = WqAddIntToArray(WqMakeArray(0), 0, SSxpixtomil(ctx, o->rect.width));
  return WqAddIntToArray(out, 1, SSypixtomil(ctx, o->rect.height));
}

namespace cmdentry {
MoxData SSMoxGraphInfo(SSContext* ctx, int32_t, const SSMoxArgs& a) {
  gridwork::SSMoxGraphInfo(ctx, a[1]);
  return 0;
}
MoxData SSMoxInitChartObj(SSContext* ctx, int32_t, const SSMoxArgs& a) {
  gridwork::SSMoxInitChartObj(ctx, a[1], a[2]);
  return 0;
}
MoxData SSMoxChartComplete(SSContext* ctx, int32_t, const SSMoxArgs& a) {
  gridwork::SSMoxChartComplete(ctx, a[1]);
  return 0;
}
MoxData SSMoxSetChartGfx(SSContext* ctx, int32_t, const SSMoxArgs& a) {
  gridwork::SSMoxSetChartGfx(ctx, a[1]);
  return 0;
}
MoxData SSMoxObjGetNewChartSize(SSContext* ctx, int32_t, const SSMoxArgs& a) {
  return gridwork::SSMoxObjGetNewChartSize(ctx, a[1]);
}
}  // namespace cmdentry

}  // namespace gridwork
