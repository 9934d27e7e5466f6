// ssXUtil. Values handed in stay the caller's; results are new values of
// the calling task.
#include "shell/instance_ops.h"

#include "commands/doc_commands.h"
#include "commands/range_commands.h"
#include "files/dump_file.h"
#include "host/files.h"
#include "host/interpreter.h"
#include "host/tasks.h"
#include "host/texts.h"
#include "model/instance_registry.h"
#include "model/messages/message_numbers.h"
#include "model/ss_context.h"
#include "shell/instance_life.h"
#include "shell/instances.h"

namespace gridwork {
namespace {

// Carries out the operation a macro names by the code in element 0 of its argument array. Codes 1,
// 10 and 6 are settled before the common uid lookup: 1 has no instance yet, 10 aborts on an
// unknown uid and 6 does nothing. The other codes share one lookup, which turns an unknown uid
// into a null result.
SSContext* ContextOf(MoxData args) {
  SSContext* ctx = nullptr;
  return ::SSGetSSXFromUid(WqIntFromArray(args, 1), &ctx) == 0 ? ctx : nullptr;
}

const char* OptionalText(MoxData args, int32_t index) {
  MoxData value = WqArrayElement(args, index);
  return value && WqIsString(value) ? WqStrPtrFromDataPtr(value) : nullptr;
}

// The owner comes from the id in element 1; when that is absent or yields task 0, the caller's top
// task owns the instance.
MoxData NewInstance(MoxData args) {
  TaskId task = 0;
  if (WqArraySize(args) > 1 && WqArrayElement(args, 1))
    task = DezoPidFromUID(WqIntFromArray(args, 1));
  if (task == 0) task = DezoTopPidFromPid(DezoMyPid());
  // Main 0 makes the instance windowless; a failed creation gives the integer 0, not null.
  return WqMakeIntData(::SSCreateSSX(task, 0));
}

// Writes the document into the context's write buffer and hands it out.
MoxData WriteToMemory(SSContext* ctx) {
  SetFlag(ctx, ctxflag::kWritingBuffer);
  const int result = DumpWimbel(ctx, ssCurrentRevision(), ctx->textBufs[textbuf::kFullPath],
                                kDumpShareFormulas, kDumpLineLength);
  MoxData text = 0;
  // The text takes writeFill bytes and must be made before the buffer is freed; a failed write
  // gives null.
  if (result == 0 && ctx->file.writeBuf)
    text = WqMakeStrData(ctx->file.writeFill, ctx->file.writeBuf);
  ssFreeWriteBuf(ctx);
  SetFlag(ctx, ctxflag::kWritingBuffer, false);
  return text;
}

MoxData ReadFromMemory(MoxData args) {
  SSContext* ctx = ContextOf(args);
  // Relies on the abort not returning, since ctx is used unchecked below.
  if (!ctx) MoxStrAbort(-1, nullptr, nullptr);
  MoxData data = WqArrayElement(args, 2);
  if (!data || !(WqIsString(data) || WqIsBinary(data)))
    MoxStrAbort(kMsgMacroFailed, XLT("Invalid data for buffer to read"), "ssx_read_buffer$");
  // The loader reads from its own copy, so the caller's data can go afterwards.
  ssLoadMorvexBuffer(ctx, OptionalText(args, 3), WqStrPtrFromDataPtr(data), WqDataLength(data));
  return 0;
}

}  // namespace
}  // namespace gridwork

extern "C" MoxData ssXUtil(MoxData args) {
  using namespace gridwork;
  const int32_t code = WqIntFromArray(args, 0);
  if (code == 1) return NewInstance(args);
  if (code == 10) return ReadFromMemory(args);
  if (code == 6) return 0;
  SSContext* ctx = ContextOf(args);
  if (!ctx) return 0;
  switch (code) {
    case 2:
      // ctx is destroyed here and must not be used after this call.
      WqFreeSSXbyUID(ctx->instanceUid);
      return 0;
    case 3: {
      const char* path = OptionalText(args, 2);
      if (path) ssLoadMorvexFile(ctx, path, OptionalText(args, 3));
      return 0;
    }
    case 4: {
      // Written as a copy is (1037): under a write lock of the instance's
      // task, never over a document held only for reading.
      const char* path = OptionalText(args, 2);
      if (path == nullptr || IsOwnReadOnlyFile(ctx, path)) return 0;
      // Without the lock nothing is written, and there is nothing to unlock.
      if (AFTaskLockFile(path, OwnerTask(ctx), nullptr, 0) != 0) return 0;
      DumpWimbel(ctx, ssCurrentRevision(), path, kDumpShareFormulas, kDumpLineLength);
      AFTaskUnlockFile(path, OwnerTask(ctx), 0);
      return 0;
    }
    // Ties the instance to the calling task and hands the host WqFreeSSXbyPID as the callback that
    // frees a task's instances.
    case 5:
      WqSetTaskSSXData(DezoMyPid(), ctx->instanceUid, &::WqFreeSSXbyPID, &::WqGetPIDfromSSX);
      return 0;
    case 7: {
      // The summary with views, objects and names all asked for.
      MoxData wants = WqMakeArray(3);
      // Fills wants with 1, 1, 1, which then goes into element 1 of the request.
      for (int i = 0; i < 3; ++i) wants = WqAddIntToArray(wants, i, 1);
      MoxData request = WqWriteArray(WqMakeArray(2), 1, wants);
      const MoxData summary = SSMoxExtDocInfo(ctx, request);
      WqFreeData(request);
      return summary;
    }
    case 8:
      return SSMoxPrsRngFuncs(ctx, WqIntFromArray(args, 2), WqArrayElement(args, 3));
    case 9:
      return WriteToMemory(ctx);
    default:
      return 0;
  }
}
