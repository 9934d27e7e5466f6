// Loaders of windowless instances and the entries for embedded sheets. The
// memory buffer of ssLoadMorvexBuffer is a task block the reader frees; the
// reading-from-buffer flag is cleared on every path.
#include "shell/instances.h"

#include <cstdint>
#include <cstring>

#include "files/dump_file.h"
#include "host/files.h"
#include "host/interpreter.h"
#include "host/memory.h"
#include "model/doc_globals.h"
#include "model/doc_names.h"
#include "model/instance_registry.h"
#include "model/ss_context.h"
#include "printing/inset.h"
#include "shell/context_init.h"
#include "shell/doc_release.h"
#include "shell/task_entry.h"

namespace gridwork {
namespace {

// A document in automatic calculation is computed before it is first used
// (its stored values may be stale): a windowless instance has no loop that
// would do it, so the print job does it.
void MarkLoadForRecalc(SSContext* ctx, int result) {
  if (result == 0 && ctx->docGlobals && ctx->docGlobals->calcMode == 1)
    SetFlag(ctx, ctxflag::kLoadNeedsRecalc);
}

}  // namespace

int ssVfyLoadingNewDoc(SSContext* ctx) {
  if (ssDocText(ctx, textbuf::kFullPath)[0] != '\0') {
    SSFreeDocSpecificStuff(ctx);
    ssReInitDocStuff(ctx);
  }
  return 0;
}

int ssLoadMorvexFile(SSContext* ctx, const char* path, const char* displayName) {
  ssVfyLoadingNewDoc(ctx);
  ssSetDocText(ctx, textbuf::kFullPath, path);
  ssSetDocText(ctx, textbuf::kDisplayName, displayName && *displayName ? displayName : path);
  // A header's file-name code prints it, as for a document opened in a window.
  ssSetDocNameFromPath(ctx, path);
  const int result = LoadWimbel(ctx, path, 0, -1, 0);
  MarkLoadForRecalc(ctx, result);
  ssInitLoadStuff(ctx, 0, 0, 1, "", "", 0);
  return result;
}

int ssLoadMorvexBuffer(SSContext* ctx, const char* displayName, const char* data, int32_t length) {
  ssVfyLoadingNewDoc(ctx);
  if (displayName) ssSetDocText(ctx, textbuf::kDisplayName, displayName);
  if (length < 0) length = 0;
  char* copy = static_cast<char*>(TaskAlloc(OwnerTask(ctx), static_cast<size_t>(length) + 1));
  if (!copy) return -1;
  if (length > 0) std::memcpy(copy, data, static_cast<size_t>(length));
  copy[length] = '\0';
  SSFileState& f = ctx->file;
  TaskFree(OwnerTask(ctx), f.readBuf);
  f.readBuf = copy;
  f.readPos = 0;
  f.readLength = length;
  SetFlag(ctx, ctxflag::kReadingBuffer);
  const int result = LoadWimbel(ctx, nullptr, 0, -1, 0);
  MarkLoadForRecalc(ctx, result);
  ssInitLoadStuff(ctx, 0, 0, 1, "", "", 0);
  SetFlag(ctx, ctxflag::kReadingBuffer, false);
  return result;
}

}  // namespace gridwork

using gridwork::SSContext;

extern "C" {

int SSXReadFile(int32_t uid, const char* path, const char* displayName) {
  SSContext* ctx = nullptr;
  if (::SSGetSSXFromUid(uid, &ctx) != 0 || !path) return -1;
  return gridwork::ssLoadMorvexFile(ctx, path, displayName);
}

int SSXWriteFile(int32_t uid, const char* path) {
  SSContext* ctx = nullptr;
  if (::SSGetSSXFromUid(uid, &ctx) != 0 || !path) return -1;
  int readOnly = 0, group = 0, others = 0, exists = 0;
  const int info = AFGetAccessInfo(path, &readOnly, &group, &others, &exists);
  if (readOnly && info != 0) MoxStrAbort(info, nullptr, path);
  // A missing file needs no empty placeholder here: the writer creates the
  // file beside its folder atomically.
  const TaskId owner = gridwork::OwnerTask(ctx);
  int lockReadOnly = 0;
  const int locked = AFTaskLockFile(path, owner, &lockReadOnly, 0);
  if (locked != 0 || lockReadOnly) {
    if (locked == 0) AFTaskUnlockFile(path, owner, 1);
    MoxStrAbort(locked != 0 ? locked : WQ_ERR_FILE_LOCKED, nullptr, path);
  }
  const int result = gridwork::DumpWimbel(ctx, gridwork::ssCurrentRevision(), path,
                                          gridwork::kDumpShareFormulas, gridwork::kDumpLineLength);
  AFTaskUnlockFile(path, owner, 0);
  if (result != 0) MoxStrAbort(result, path, nullptr);
  return 0;
}

int ssRenderAssociatedGraphic(void* target, MoxData args, void* extra) {
  SSContext* ctx = nullptr;
  if (::SSGetSSXFromUid(WqIntFromArray(args, 1), &ctx) != 0) return -1;
  // The inset description comes as its value handle in the pointer.
  return gridwork::ssPrintInset(ctx, target, args,
                                static_cast<MoxData>(reinterpret_cast<uintptr_t>(extra)));
}

int ssMeasureInsetObject(MoxData args, MoxData* units, MoxData* size) {
  SSContext* ctx = nullptr;
  if (::SSGetSSXFromUid(WqIntFromArray(args, 1), &ctx) != 0) {
    if (units) *units = 0;
    if (size) *size = 0;
    return 0;
  }
  int32_t width = 1, height = 1;
  const MoxData source = WqArraySize(args) > 2 ? WqArrayElement(args, 2) : 0;
  gridwork::ssGetDocSourceArea(ctx, 0, source, &width, &height);
  if (units) {
    MoxData u = WqMakeArray(4);
    WqAddIntToArray(u, 0, 1000);
    WqAddIntToArray(u, 1, 1);
    WqAddIntToArray(u, 2, 0);
    WqAddStrToArray(u, 3, "mils");
    *units = u;
  }
  if (size) {
    MoxData s = WqMakeArray(2);
    WqAddIntToArray(s, 0, width);
    WqAddIntToArray(s, 1, height);
    *size = s;
  }
  return 1;
}

MoxData ssPackageInsetObject(MoxData first, MoxData second, MoxData third) {
  MoxData package = WqMakeArray(5);
  WqAddIntToArray(package, 0, 3);
  if (first) WqAddDataToArray(package, 1, first);
  if (second) WqAddDataToArray(package, 2, second);
  if (third) WqAddDataToArray(package, 3, third);
  return package;
}

}  // extern "C"
