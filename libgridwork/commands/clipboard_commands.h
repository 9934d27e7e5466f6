// The clipboard and go-to history commands of macros: copy and cut note a
// range, the selected object or the marked edit-line span; a paste is
// deferred to the sheet task's message loop and its outcome kept for the
// macro side; a range name pasted into the edit line; the copy source; the
// go-to history stepped back and forth; the drag and move preferences.
#pragma once

#include <cstdint>

#include "host/macro_values.h"

namespace gridwork {

struct SSContext;

// Commands 1121 and 1122; A[0] a reference text, else the selection (for a
// copy the marked edit-line span or a selected object come first).
void SSMoxCopy(SSContext* ctx, MoxData args);
void SSMoxCut(SSContext* ctx, MoxData args);
// Commands 1123 and 1164: the request (code, a copy of the arguments)
// replaces any pending one and a paste message goes to the sheet's task.
void ssMoxDeferredPaste(SSContext* ctx, MoxData args, int32_t code);
// The range function 14: the outcome of the last deferred paste, taken (a
// copy for the caller); null while none is kept.
MoxData ssTakePasteOutcome(SSContext* ctx);
// Command 1182: the name into the edit line, after "+" unless the formula's
// character before the cursor is an operator or opening bracket.
void SSMoxPasteName(SSContext* ctx, MoxData args);
// Commands 1124 and 1125.
void SSMoxGoUndo(SSContext* ctx);
void SSMoxGoRedo(SSContext* ctx);
// Command 1211: [the copy source's text] while a paste special may run,
// else null.
MoxData SSMoxGetClipBoardRng(SSContext* ctx);

// The bodies of restructure/transfers.h's ssDoWinXferIn and ssDoWinXferPaste,
// which the message loop calls through their slots (restructure/transfer_hooks.h).
namespace clipboard {
void ssDoWinXferIn(SSContext* ctx, const void* body, int option);
void ssDoWinXferPaste(SSContext* ctx);
}  // namespace clipboard

}  // namespace gridwork
