// The macro channel's requests, the paste key and the protection test of a
// cell, with the loop's two empty routines.
#include "host/interpreter.h"
#include "host/tasks.h"
#include "interaction/message_loop.h"
#include "interaction/shell_hooks.h"
#include "model/attr_accessors.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/formats/cell_formats.h"
#include "model/java_client/java_notes.h"
#include "model/messages/macro_errors.h"
#include "model/messages/message_numbers.h"
#include "model/messages/messages.h"
#include "model/selection_marks.h"
#include "model/ss_context.h"
#include "restructure/copy_paste.h"

namespace gridwork {

namespace {
constexpr int32_t kRequestClose = 1106;
constexpr int32_t kRequestJavaFlush = 3002;
}  // namespace

int32_t SSTalkToMox(SSContext* ctx) {
  const int32_t code = MoxReadIpc(1);
  ssSetMoxMacroWin(ctx);
  switch (code) {
    case kRequestClose:
      if (ShellExit(ctx) != 0) {
        MoxRet(0);
        THIMexit(0);
      }
      MoxRespond("");
      break;
    case kRequestJavaFlush:
      SSJVFlush(ctx, 0);
      MoxRet(0);
      break;
    default:
      // Nothing to do here, but the requester waits for an answer.
      MoxRespond("");
      break;
  }
  ssResetCurWin(ctx);
  if (TestFlag(ctx, ctxflag::kDisplayWanted)) WqAllowReschedule(THIMpid);
  return code;
}

int PasteMgr(SSContext* ctx, int32_t) {
  if (InfoMarks(ctx, 1) > 0) {
    PasteAtMark(ctx, pastemode::kAll, transposition::kNone);
    return 1;
  }
  const int copyMode = ctx->docGlobals ? ctx->docGlobals->clipState : 0;
  if (copyMode != 1 && copyMode != 2) bellmsg(ctx, kMsgNothingToPaste);
  return 0;
}

int DispVersion(SSContext*, int32_t) { return 0; }

void WarnReadOnly(SSContext*) {}

}  // namespace gridwork
