// User messages raised by their number in the host's message catalogue, and
// the bell. Catalogue texts are printf formats that their callers fill;
// every text is formatted into a bounded buffer, and finished texts (the
// pending error, the extra of moreinfomsg) are never used as formats.
//
// A text handed to the host that starts with "!" is shown with a beep; "!"
// alone only beeps. While a macro command runs (the context's pending macro
// error has commandRunning set), bellmsg keeps a known message as the
// pending error instead of showing it. A number missing from the catalogue
// beeps and shows message 20712 ("** MSG %u ERROR **") naming it.
#pragma once

namespace gridwork {

struct SSContext;

inline constexpr int kMsgTextSize = 1024;    // bellmsg's text and result
inline constexpr int kTbellTextSize = 1028;  // tbellmsg, after its "!"
inline constexpr int kInfoTextSize = 256;    // infomsg and moreinfomsg
inline constexpr unsigned kMissingMsgNumber = 20712;
inline constexpr const char* kMissingMsgFormat = "** MSG %u ERROR **";

// Reports an error message with a beep, or keeps it as the pending macro
// error while a macro command runs.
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
// kPendingTextMax characters.
inline constexpr int kPendingTextMax = 1025;
void ssSetDeferredTexts(SSContext* ctx, const char* text, const char* argument);

}  // namespace gridwork
