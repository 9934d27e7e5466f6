// SSMoxDoIt: one table lookup, the command's adapter, the result column and
// the Java client's follow-up; and the three codes answered inline.
#include "commands/mox_dispatch.h"

#include "commands/command_table.h"
#include "commands/java/java_bridge.h"
#include "host/tasks.h"
#include "host/texts.h"
#include "interaction/dialog_pokes.h"
#include "model/doc_globals.h"
#include "model/java_client/java_followups.h"
#include "model/messages/macro_errors.h"
#include "model/ss_context.h"

namespace gridwork {

MoxData SSMoxDoIt(SSContext* ctx, int32_t code, MoxData a1, MoxData a2, MoxData a3, MoxData a4,
                  MoxData a5) {
  const SSMoxCommand* command = ssMoxCommand(code);
  if (command == nullptr) return 0;
  if (command->handler == nullptr)
    SSMoxAbort(ctx, kMsgMacroFailed, command->name, XLT("Invalid command code"));
  const SSMoxArgs args{{a1, a2, a3, a4, a5}};
  MoxData result = command->handler(ctx, code, args);
  if (command->result == SSMoxResult::kNone && result != 0) {
    WqFreeData(result);
    result = 0;
  }
  switch (command->then) {
    case SSMoxThen::kNone:
      break;
    case SSMoxThen::kSmallHammer:
      SSJVSmallHammer(ctx);
      break;
    case SSMoxThen::kBigHammer:
      SSJVBigHammer(ctx, 1, command->thenText);
      break;
    case SSMoxThen::kReportObjects:
      SSJVReportObjects(ctx);
      break;
    case SSMoxThen::kSetCurview:
      SSJVSetCurview(ctx);
      break;
    case SSMoxThen::kSelectionNotify:
      ssJavaSelectionNotify(ctx);
      break;
  }
  return result;
}

MoxData SSMoxIsSafeCallingMacros(SSContext* /*ctx*/, MoxData request) {
  if (!WqIsArray(request)) return WqMakeIntData(1);
  const TaskId task = DezoPidFromUID(WqIntFromArray(request, 0));
  if (WqSSFuncCallCounter(task) > 0)
    return WqMakeIntData(ssMacroIsSafe(WqIntFromArray(request, 1)));
  return WqMakeIntData(1);
}

namespace cmdentry {

MoxData InlineUndoKind(SSContext* ctx, int32_t, const SSMoxArgs&) {
  return WqMakeIntData(ctx->docGlobals != nullptr ? ctx->docGlobals->undoKind : 0);
}

// The document's read-only state is the one its lock was granted with, at
// start-up or by the open and rename commands; an inset document is the
// embedded one of the start-up switches.
MoxData InlineReadOnly(SSContext* ctx, int32_t, const SSMoxArgs&) {
  return WqMakeIntData(TestFlag(ctx, ctxflag::kReadOnly) ? -1 : 0);
}

MoxData InlineInsetDoc(SSContext* ctx, int32_t, const SSMoxArgs&) {
  return WqMakeIntData(TestFlag(ctx, ctxflag::kEmbedded) ? -1 : 0);
}

MoxData NoOperation(SSContext*, int32_t, const SSMoxArgs&) { return 0; }

}  // namespace cmdentry
}  // namespace gridwork
