// Linking a document file to the sheet as a new object (1300), embedding
// one (1301), and opening an object for editing (1281). The object's type
// follows from the document type; it is made at the current cell and
// sized by its document.
#include <string>

#include "commands/charts/chart_commands.h"
#include "commands/command_table.h"
#include "commands/objects/inset_args.h"
#include "commands/objects/inset_commands.h"
#include "display/sheet_locks.h"
#include "host/texts.h"
#include "model/java_client/java_followups.h"
#include "model/java_client/java_notes.h"
#include "model/messages/macro_errors.h"
#include "model/messages/message_numbers.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "objects/inset_calls.h"
#include "objects/object_geometry.h"
#include "objects/object_lists.h"
#include "objects/object_services.h"
#include "objects/sheet_object.h"

namespace gridwork {
namespace {

using insetargs::At;
using insetargs::IntAt;
using insetargs::IsText;
using insetargs::TextAt;

// Makes a new object from a document file, linked or embedded, and opens objects for editing.
// Linking and embedding share makeFromFile, whose embed flag shifts the argument positions and
// tells SSCreateObj which of the two is wanted. The answer is the new object's child task, or 0
// when there is no window or no object could be made. Opening passes the address of the object
// pointer, so the code goes on with the pointer the call leaves behind.
bool sheetLocked(SSContext* ctx) {
  return ctx->curWin != nullptr && isSheetLocked(ctx, ctx->curWin->currentCell.sheet) != 0;
}

// [file, document type, macro, filter macro, (open flag,) source info]: the
// new object's child task, or none when it could not be made.
MoxData makeFromFile(SSContext* ctx, MoxData args, bool embed) {
  if (sheetLocked(ctx)) ssMoxThrowSheetLockError(ctx, -1);
  if (!IsText(At(args, 0))) SSMoxAbort(ctx, kMsgMacroFailed, nullptr, XLT("Invalid filename"));
  SSWindowRec* w = ctx->curWin;
  if (w == nullptr) return 0;
  const std::string file = TextAt(args, 0);
  const int32_t docType = IntAt(args, 1);
  const std::string macro = TextAt(args, 2), filter = TextAt(args, 3);
  // The open flag exists only when embedding and pushes the source info from element 4 to element
  // 5.
  const int open = embed ? IntAt(args, 4) : 0;
  const MoxData source = At(args, embed ? 5 : 4);
  const int32_t type = ssObjTypeFromDocType(docType);
  // The arguments carry no object name, so one is generated for the type.
  char name[kObjTextMax + 1] = "";
  SSGenObjName(ctx, type, name);
  SSRect at;
  SSCvtCellToDocLoc(ctx, &w->currentCell, &at);
  // Only the position comes from the cell; the extent is passed as zero.
  at.width = at.height = 0;
  const SSCoord cell = w->currentCell;
  // A macro or filter that is no text goes in as null, which keeps it apart from one given as an
  // empty text.
  SSObject* o = SSCreateObj(ctx, name, type, file.c_str(), embed ? 0 : 1,
                            IsText(At(args, 2)) ? macro.c_str() : nullptr,
                            IsText(At(args, 3)) ? filter.c_str() : nullptr, &at, nullptr, 0, -1,
                            &cell, source, docType, open);
  if (o == nullptr) return 0;
  SetFlag(ctx, ctxflag::kDisplayWanted);
  if (embed && open != 0) {
    SSObject* opened = o;
    const int id = ssDoOpenInsetObject(ctx, &opened, 1);
    o = opened;
    // An id of -1 is not stored, so openState keeps its earlier value; the new object is still
    // reported.
    if (id != -1) o->openState = id;
  }
  if (ssInJavaMode(ctx)) SSJavaUpdateObjectInfo(ctx, nullptr, o, 1);
  return WqMakeIntData(o->childTaskId);
}

}  // namespace

MoxData SSMoxLinkToInset(SSContext* ctx, MoxData args) { return makeFromFile(ctx, args, false); }
MoxData SSMoxEmbedInsetObject(SSContext* ctx, MoxData args) {
  return makeFromFile(ctx, args, true);
}

MoxData SSMoxOpenInsetObject(SSContext* ctx, MoxData name) {
  if (!IsText(name)) SSMoxAbort(ctx, kMsgMacroFailed, nullptr, XLT("Object Name Required"));
  const std::string text = insetargs::Text(name);
  SSObject* o = GetNamedObj(ctx, text.c_str());
  if (o == nullptr) ssMoxAbortOnUnknownObject(ctx, text.c_str());
  // The macro receives the id even when it is -1, though the object's openState is then left as it
  // was.
  const int id = ssDoOpenInsetObject(ctx, &o, 1);
  if (id != -1) o->openState = id;
  return WqMakeIntData(id);
}

namespace cmdentry {
MoxData SSMoxLinkToInset(SSContext* ctx, int32_t, const SSMoxArgs& a) {
  return gridwork::SSMoxLinkToInset(ctx, a[1]);
}
MoxData SSMoxEmbedInsetObject(SSContext* ctx, int32_t, const SSMoxArgs& a) {
  return gridwork::SSMoxEmbedInsetObject(ctx, a[1]);
}
MoxData SSMoxOpenInsetObject(SSContext* ctx, int32_t, const SSMoxArgs& a) {
  return gridwork::SSMoxOpenInsetObject(ctx, a[1]);
}
}  // namespace cmdentry

}  // namespace gridwork
