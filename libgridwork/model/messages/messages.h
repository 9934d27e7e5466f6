// The one way the sheet raises a message: user messages by their number in
// the host's message catalogue (message_numbers.def names them), the bell,
// and the deferral rule every raiser keeps. Catalogue texts are printf
// formats that their callers fill; every text is formatted into a bounded
// buffer, and finished texts (the pending error, the extra of moreinfomsg)
// are never used as formats.
//
// A text handed to the host that starts with "!" is shown with a beep; "!"
// alone only beeps. While a macro command runs (the context's pending macro
// error has commandRunning set), an error message is not shown: it becomes
// the pending error, which the command raises to its macro when it ends
// (bellmsg here, SSBellMsg in macro_errors.h). A number missing from the
// catalogue beeps and shows message 20712 ("** MSG %u ERROR **") naming it.
#pragma once

#include <cstdint>

#include "model/messages/message_numbers.h"

namespace gridwork {

struct SSContext;

// The longest text or argument the pending error keeps.
inline constexpr int kMoxErrTextMax = 1025;

inline constexpr int kMsgTextSize = 1024;    // bellmsg's text and result
inline constexpr int kTbellTextSize = 1028;  // tbellmsg, after its "!"
inline constexpr int kInfoTextSize = 256;    // infomsg and moreinfomsg
inline constexpr unsigned kMissingMsgNumber = 20712;
inline constexpr const char* kMissingMsgFormat = "** MSG %u ERROR **";

// The catalogue text of the message into a buffer of at least
// WQ_MSG_TEXT_MAX + 1 bytes; 0 when it was found.
int Get_String(int32_t id, char* buffer);
// Get_String, reporting a missing text to the fault hook.
void strget(SSContext* ctx, char* buffer, int32_t id);

// The deferral rule: while a macro command runs, the message becomes the
// pending error (its number; its argument and text when given, each cut at
// kMoxErrTextMax characters; an omitted one keeps the pending one) and true
// is returned; otherwise nothing is kept and false is returned.
bool DeferMessage(SSContext* ctx, int32_t number, const char* argument, const char* text);

// Reports an error message with a beep, or defers it while a macro command
// runs.
void bellmsg(SSContext* ctx, unsigned number, ...);
// Shows an already chosen text, formatted with the arguments, with a beep.
void tbellmsg(SSContext* ctx, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Shows an informational message without a beep.
void infomsg(SSContext* ctx, unsigned number, ...);
// Shows a message followed by two blanks and extra, without a beep.
void moreinfomsg(SSContext* ctx, unsigned number, const char* extra);
// Beeps for the current window.
void bell(SSContext* ctx);
// Hands a finished text to the host's message display.
void do_msg(SSContext* ctx, const char* text);

// Frees the pending macro error's texts and clears it.
void ssFreePendingMacroError(SSContext* ctx);
// Replaces the pending error's text and argument (a message's title and
// detail), its number kept; null leaves a text as it is. Texts are cut at
// kMoxErrTextMax characters, as the deferral rule cuts them.
void ssSetDeferredTexts(SSContext* ctx, const char* text, const char* argument);

}  // namespace gridwork
