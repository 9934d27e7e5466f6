// The bodies of the window transfers the message loop runs (transfers.h's
// ssDoWinXferIn and ssDoWinXferPaste): they are the clipboard commands',
// above this floor, so the shell's wiring installs them here at load.
#pragma once

namespace gridwork {

struct SSContext;

struct SSTransferHooks {
  void (*winXferIn)(SSContext* ctx, const void* body, int option);
  void (*winXferPaste)(SSContext* ctx);
};

// The installed bodies (all null before the wiring ran).
SSTransferHooks& ssTransferHooks();

}  // namespace gridwork
