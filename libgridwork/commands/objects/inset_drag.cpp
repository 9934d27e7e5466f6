// Command 1081: an object described by the chart and object dialogs is made
// at once at the current cell (graphics, sheet, words documents and
// buttons), or waits in the pending-object record for the user to drag its
// area (every other type, charts among them): the pointer's new-object
// stroke then takes over.
#include <algorithm>
#include <string>

#include "commands/command_table.h"
#include "commands/java/java_bridge.h"
#include "commands/objects/inset_args.h"
#include "commands/objects/inset_commands.h"
#include "display/pointer_shapes.h"
#include "display/sheet_locks.h"
#include "host/files.h"
#include "host/texts.h"
#include "host/x11.h"
#include "model/current_window.h"
#include "model/java_client/java_followups.h"
#include "model/java_client/java_notes.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "objects/object_life.h"
#include "objects/object_lists.h"
#include "objects/object_services.h"
#include "objects/sheet_object.h"
#include "state/stroke_state.h"

namespace gridwork {
namespace {

using insetargs::At;
using insetargs::IntAt;
using insetargs::IsText;
using insetargs::Present;
using insetargs::TextAt;

// Fills the context's pending-object record from a macro's description, then either makes the
// object at once or sets the stroke mode in which a drag gives it its area. The steps build on
// each other: the type and the linked flag decide whether a path is taken, the path decides the
// document type and the button kind, and the name must be settled before it can serve as a
// button's title. The record outlives the command, so it is cleared before it is filled.
constexpr int32_t kGraphicsDocType = 201;
constexpr int32_t kBitmapDocType = 206;
constexpr int32_t kDefaultDocType = 166;
constexpr int kChartPointerShape = 14;
constexpr int kObjectPointerShape = 7;

// Writes the terminator at the text's end or at kObjTextMax, whichever comes first, so the target
// needs kObjTextMax + 1 bytes.
void copyText(char* out, const std::string& text) {
  text.copy(out, kObjTextMax);
  out[std::min(text.size(), static_cast<size_t>(kObjTextMax))] = '\0';
}

void setFlag(SSObject* o, uint32_t bit, bool on) {
  o->flags = on ? o->flags | bit : o->flags & ~bit;
}

bool madeAtOnce(int32_t type) {
  return type == objtype::kGraphics || type == objtype::kSheet || type == objtype::kWords ||
         type == objtype::kButton;
}

}  // namespace

void SSMoxDragInsetObj(SSContext* ctx, MoxData d, MoxData chartPath, MoxData childTask) {
  SSWindowRec* w = ctx->curWin;
  // Comes before the record is touched, so a refusal on a locked sheet leaves an earlier pending
  // object as it was.
  if (w != nullptr && isSheetLocked(ctx, w->currentCell.sheet)) ssMoxThrowSheetLockError(ctx, -1);
  SSObject* p = ssPendingObject(ctx);
  if (p == nullptr) return;
  ssClearPendingObject(p);

  if (Present(d, 0)) copyText(p->name, TextAt(d, 0));
  if (Present(d, 1)) p->type = IntAt(d, 1);
  if (IsText(At(d, 2))) {
    const int mode = getObjPropertyFromToken(ctx, TextAt(d, 2).c_str());
    // Masked after the shift so that an unexpected mode cannot spill into the neighbouring flag
    // bits.
    p->flags =
        (p->flags & ~objflag::kPlacementMask) |
        ((static_cast<uint32_t>(mode) << objflag::kPlacementShift) & objflag::kPlacementMask);
  }
  // The order must match elements 3 to 6 of the description: element 5, for instance, sets or
  // clears kLinked.
  const uint32_t bits[] = {objflag::kHidden, objflag::kLocked, objflag::kLinked, objflag::kPrint};
  for (int i = 0; i < 4; ++i)
    if (Present(d, 3 + i)) setFlag(p, bits[i], IntAt(d, 3 + i) != 0);
  const bool button = p->type == objtype::kButton;
  const bool linked = (p->flags & objflag::kLinked) != 0;
  if ((linked || button) && Present(d, 7)) copyText(p->path, TextAt(d, 7));
  const int32_t recognised = p->path[0] != '\0' ? RecognizeFile(p->path) : 0;
  // A linked button does not take the recognised type; it falls through to the default one, and
  // its file shows in the button kind instead.
  if (linked && !button)
    p->docType = static_cast<uint16_t>(recognised);
  else if (p->type == objtype::kGraphics && childTask != 0)
    p->docType = kGraphicsDocType;
  else
    p->docType = kDefaultDocType;
  if (Present(d, 8)) copyText(p->macro, TextAt(d, 8));
  if (p->name[0] == '\0') SSGenObjName(ctx, p->type, p->name);
  if (button) {
    copyText(p->buttonText, Present(d, 10) ? TextAt(d, 10) : std::string(p->name));
    // A path recognised as type 206 gives kind 1, type 201 gives kind 2, and no path or any other
    // type gives kind 0.
    const uint32_t kind = recognised == kGraphicsDocType ? 2 : recognised == kBitmapDocType ? 1 : 0;
    p->flags = (p->flags & ~objflag::kButtonKindMask) | (kind << objflag::kButtonKindShift);
  }
  const bool chart = p->type == objtype::kChart;
  // Replaces whatever element 7 put there, and comes after the document type was chosen, so the
  // chart path has no part in that choice.
  if (chart) copyText(p->path, insetargs::Text(chartPath));
  p->childTaskId = childTask != 0 && WqIsNumber(childTask) ? WqIntFromDataPtr(childTask) : -1;
  p->rect = SSRect{-1, -1, 1, 1};

  if (madeAtOnce(p->type)) {
    if (ssCreateGraphicObjNow(ctx, p) != 0) SetFlag(ctx, ctxflag::kDisplayWanted);
    // Reset whether or not the object was made, so the record no longer refers to the child task.
    p->childTaskId = -1;
    return;
  }
  // Set before the Java branch, so both ways out leave the new-object stroke waiting.
  ctx->screen.strokeMode = strokemode::kNewObject;
  ctx->screen.pendingObjKind = p->type;
  if (ssInJavaMode(ctx)) {
    SSJavaNotifyStrokeSelectMode(ctx, p->type);
    return;
  }
  SSStatusMessage(
      ctx, XLT(chart ? "Click and drag to create chart" : "Click and drag to create object"));
  SSChangePointer(ctx, chart ? kChartPointerShape : kObjectPointerShape);
  WqFlush();
}

namespace cmdentry {
MoxData SSMoxDragInsetObj(SSContext* ctx, int32_t, const SSMoxArgs& a) {
  gridwork::SSMoxDragInsetObj(ctx, a[1], a[2], a[3]);
  return 0;
}
MoxData SSMoxInsetObjAtCell(SSContext*, int32_t, const SSMoxArgs&) { return 0; }
}  // namespace cmdentry

}  // namespace gridwork
