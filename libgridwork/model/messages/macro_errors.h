// How commands report numbered messages: at once (SSMoxAbort, which unwinds
// the command to the entry's trap) or deferred until the command ends
// (SSBellMsg while a command runs, raised by ssThrowMoxError). Also the
// macro window that commands address, the document flags of the command
// interface and the ids of the module's own macros.
//
// The deferred error is ctx->display.pendingError: its texts are task blocks
// of the sheet task, empty (null) when unset, at most kMoxErrTextMax
// characters.
#pragma once

#include <cstdint>

#include "model/messages/messages.h"
#include "state/macro_state.h"

namespace gridwork {

struct SSContext;

// Set when an error was raised through SSMoxAbort; the entry then hands it
// on to the calling macro.
extern int SSrethrowMoxError;

// Sets SSrethrowMoxError, restores the current window and raises the macro
// error (number, text, argument); never returns.
[[noreturn]] void SSMoxAbort(SSContext* ctx, int32_t number, const char* argument,
                             const char* text);
// Shows the message now, or defers it while a command runs; an omitted
// argument or text keeps the deferred one.
void SSBellMsg(SSContext* ctx, int32_t id, const char* argument, const char* text);
void ssInitMoxErrorVars(SSContext* ctx);
// Raises the deferred error, when there is one, through SSMoxAbort.
void ssThrowMoxError(SSContext* ctx);
// Ends the task with the code and [catalogue text of the code, text].
[[noreturn]] void SSExitWithData(SSContext* ctx, int32_t code, const char* text);

// Makes the window of the macro window id current, saving the current index.
void ssSetMoxMacroWin(SSContext* ctx);
// Makes the saved index current again and keeps its host window id as the
// macro window id.
void ssResetCurWin(SSContext* ctx);

// The macro symbol id of a local macro of the module "ss_syms" (the host is
// asked for the module's start once).
int32_t SSMoxMacroId(SSContext* ctx, int32_t local);

inline bool DocFlag(const SSContext* ctx, uint32_t bit);
inline void SetDocFlag(SSContext* ctx, uint32_t bit, bool on = true);

}  // namespace gridwork

extern "C" {
// The abort handler a sheet task gives the host: prepares the sheet's state
// for the error (window restored, re-raise mark set) and returns, so that
// the host raises the error itself.
__attribute__((visibility("default"))) void SSMoxStrAbort(int32_t number, const char* text,
                                                          const char* argument);
}

#include "model/ss_context.h"

namespace gridwork {
inline bool DocFlag(const SSContext* ctx, uint32_t bit) { return (ctx->macro.docFlags & bit) != 0; }
inline void SetDocFlag(SSContext* ctx, uint32_t bit, bool on) {
  if (on)
    ctx->macro.docFlags |= bit;
  else
    ctx->macro.docFlags &= ~bit;
}
}  // namespace gridwork
