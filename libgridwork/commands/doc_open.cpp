// Opening another document into the sheet and reloading the document from
// its file. The loading flag brackets both; a second open or revert while
// it is set does nothing.
#include <cstring>
#include <string>

#include "commands/command_table.h"
#include "commands/doc_commands.h"
#include "commands/support_services.h"
#include "host/files.h"
#include "host/tasks.h"
#include "host/texts.h"
#include "interaction/dialog_pokes.h"
#include "interaction/edit_line/edit_session.h"
#include "interaction/host_windows.h"
#include "interaction/shell_hooks.h"
#include "model/current_window.h"
#include "model/doc_names.h"
#include "model/doc_open.h"
#include "model/messages/macro_errors.h"
#include "model/ss_context.h"
#include "model/undo/undo_journal.h"
#include "model/window_record.h"
#include "objects/object_release.h"
#include "printing/print_preview.h"
#include "restructure/transfers.h"
#include "state/macro_state.h"

namespace gridwork {
namespace {

// Holds the loading flag for the length of a scope, so every way out clears it. It clears the flag
// and does not restore an earlier state, so callers test the flag before making one.
struct LoadingBracket {
  SSContext* ctx;
  explicit LoadingBracket(SSContext* c) : ctx(c) { SetDocFlag(ctx, docflag::kLoading); }
  ~LoadingBracket() { SetDocFlag(ctx, docflag::kLoading, false); }
};

// Goes from the last window down, so a removal does not shift the indexes still to come: with
// three windows it removes 2, then 1, then selects 0. SSRemoveWindow takes no index, hence the
// selection before each call.
void CloseAllButFirstWindow(SSContext* ctx) {
  for (int i = ctx->winCount - 1; i >= 1; --i) {
    SSSetCurWin(ctx, i);
    SSRemoveWindow(ctx);
  }
  SSSetCurWin(ctx, 0);
}

std::string Absolute(const char* path) {
  char out[kMoxPathMax + 2] = {};
  return MakeAbsolutePathname(out, path, 1) == 0 ? std::string(out) : std::string(path);
}

}  // namespace

// The new path becomes the document path, display name, link path and,
// without its folder, the file name.
void ssSetDocumentPath(SSContext* ctx, const char* path) {
  ssSetDocText(ctx, textbuf::kFullPath, path);
  ssSetDocText(ctx, textbuf::kDisplayName, path);
  std::strncpy(ctx->macro.linkPath, path, kMoxPathMax);
  // strncpy writes no terminator when the path fills the whole count, so the end is set by hand.
  ctx->macro.linkPath[kMoxPathMax] = '\0';
  ssSetDocNameFromPath(ctx, path);
}

// The new file is checked, locked and opened first. Only when that succeeds is the old file
// unlocked and the new path recorded.
void SSMoxOpenFile(SSContext* ctx, MoxData pathArgs, MoxData readOnlyArg, MoxData keepCalcOffArg) {
  if (DocFlag(ctx, docflag::kLoading)) return;
  // Kept from before the flag is overwritten below, since the old file must be unlocked in the
  // mode it was held in.
  const bool oldReadOnly = TestFlag(ctx, ctxflag::kReadOnly);
  // A missing read-only argument means an interactive lock request for writing; any value given,
  // even a zero number, makes it non-interactive.
  const int interactive = readOnlyArg == 0 ? 1 : 0;
  int readOnly = readOnlyArg != 0 && WqIntFromDataPtr(readOnlyArg) != 0 ? 1 : 0;
  const int keepCalcOff = WqIsNumber(keepCalcOffArg) && WqIntFromDataPtr(keepCalcOffArg) != 0;
  const char* given = WqStrPtrFromArray(pathArgs, 0);
  if (given == nullptr || given[0] == '\0' || std::strlen(given) > kMoxPathMax + 1)
    SSMoxAbort(ctx, kMsgNoSuchFile, given, nullptr);
  const std::string path = given;
  const TaskId task = OwnerTask(ctx);

  int exists = 0;
  const int status = AFGetAccessInfo(path.c_str(), &readOnly, nullptr, nullptr, &exists);
  // As in a rename, the failure counts only for read-only use; a path without a file can still be
  // opened for writing.
  if (readOnly != 0 && status != 0) SSMoxAbort(ctx, status, path.c_str(), nullptr);
  SetFlag(ctx, ctxflag::kHasFile, exists != 0);
  if (exists != 0) {
    if (const int locked = AFTaskLockFile(path.c_str(), task, &readOnly, interactive); locked != 0)
      SSMoxAbort(ctx, locked, path.c_str(), nullptr);
    // Set after the lock call, which gets readOnly by pointer and may have changed it.
    SetFlag(ctx, ctxflag::kReadOnly, readOnly != 0);
  }
  CloseAllButFirstWindow(ctx);
  const std::string oldPath = ssDocText(ctx, textbuf::kFullPath);
  int kind = 0;
  if (const int opened = SSOpenDoc(ctx, path.c_str(), &kind); opened != 0) {
    // Gives back the lock taken above, which exists only if the file did.
    if (exists != 0) AFTaskUnlockFile(path.c_str(), task, readOnly);
    SSMoxAbort(ctx, opened, path.c_str(), nullptr);
  }
  {
    LoadingBracket loading(ctx);
    // When the same file is opened again, unlocking the old path would drop the lock just taken,
    // so the absolute paths are compared.
    if (!oldPath.empty() && Absolute(oldPath.c_str()) != Absolute(path.c_str()))
      AFTaskUnlockFile(oldPath.c_str(), task, oldReadOnly ? 1 : 0);
    FSPokeAll(oldPath.c_str(), 6);
    // ShellRevert is given no path, so the document's path has to be in place before it runs.
    ssSetDocumentPath(ctx, path.c_str());
    if (!TestFlag(ctx, ctxflag::kEmbedded)) UpdateWinTitle(ctx, 0, 1);
    ssPokeDialogs(ctx, 10306, path.c_str());
    ShellRevert(ctx, keepCalcOff);
  }
  // Runs after the inner block, when the loading flag is already clear.
  UndoStart(ctx, SSUndoKind::kNone);
  UndoEnd(ctx);
  SetDocFlag(ctx, docflag::kRedisplayPending);
}

// Reloads from the document's present path, so neither the locks nor the path change.
void SSMoxRevert(SSContext* ctx) {
  if (DocFlag(ctx, docflag::kLoading)) return;
  LoadingBracket loading(ctx);
  CloseAllButFirstWindow(ctx);
  const std::string path = ssDocText(ctx, textbuf::kFullPath);
  ssPokeDialogs(ctx, 10317, path.c_str());
  if (!DocFlag(ctx, docflag::kNoNotice) && !TestFlag(ctx, ctxflag::kEmbedded))
    FSPokeAll(path.c_str(), 6);
  ShellRevert(ctx, 0);
  // The backup goes only after the reload, and a document held for reading leaves it in place.
  if (!TestFlag(ctx, ctxflag::kReadOnly)) WqRmBackupFile(path.c_str());
}

namespace cmdentry {
// The path array, the read-only value and the calculation value are passed on as they came; their
// types are checked in the function itself.
MoxData SSMoxOpenFile(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  gridwork::SSMoxOpenFile(ctx, args[1], args[2], args[3]);
  return 0;
}
MoxData SSMoxRevert(SSContext* ctx, int32_t, const SSMoxArgs&) {
  gridwork::SSMoxRevert(ctx);
  return 0;
}
}  // namespace cmdentry

}  // namespace gridwork
