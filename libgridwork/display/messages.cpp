// Catalogue messages, the pending macro error and the bell, shown through
// the host's message box (the stand-in's WqErrorMessage records them; a
// text "!" is the beep).
#include "display/messages.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "formula/compiler/vocabulary.h"
#include "host/memory.h"
#include "host/texts.h"
#include "model/ss_context.h"
#include "model/window_record.h"

namespace gridwork {
namespace {

// Whether the format takes exactly one unsigned (or int) argument, so that
// a catalogue or translated text cannot read arguments that are not there.
bool OneNumberFormat(const char* format) {
  // "Message %5u" passes with one conversion, and "100%% of %d" passes because the doubled percent
  // sign is skipped. "%s", "%ld" and "%.2d" fail, as does a text with two numbers.
  int conversions = 0;
  for (const char* p = format; *p != '\0'; ++p) {
    if (*p != '%') continue;
    if (p[1] == '%') {
      ++p;
      continue;
    }
    ++p;
    while (*p == '-' || *p == '0' || *p == ' ' || *p == '+' || (*p >= '1' && *p <= '9')) ++p;
    // A percent sign at the very end also fails here, on the terminator, before the loop could
    // step past it.
    if (*p != 'u' && *p != 'd' && *p != 'i') return false;
    ++conversions;
  }
  return conversions == 1;
}

// The missing-message text naming the number.
void MissingText(unsigned number, char* out, int size, bool translate) {
  char format[WQ_MSG_TEXT_MAX + 1];
  const char* use = kMissingMsgFormat;
  // The catalogue's own text comes first, then the translation if wanted, then the built-in
  // format. Each candidate is checked, since it is formatted with exactly one number.
  if (Get_String(static_cast<int32_t>(kMissingMsgNumber), format) == 0 && OneNumberFormat(format)) {
    use = format;
  } else if (translate) {
    const char* translated = XLT(kMissingMsgFormat);
    if (translated != nullptr && OneNumberFormat(translated)) use = translated;
  }
  std::snprintf(out, static_cast<size_t>(size), use, number);
}

void ReportMissing(SSContext* ctx, unsigned number, bool translate) {
  bell(ctx);
  char text[kMsgTextSize];
  MissingText(number, text, sizeof text, translate);
  do_msg(ctx, text);
}

// Shows a finished text with a beep: a "!" in front unless it has one.
void ShowWithBeep(SSContext* ctx, const char* text) {
  if (text[0] == '!') {
    do_msg(ctx, text);
    return;
  }
  // One byte longer than the message size, so the mark does not cost the text its last character.
  char marked[kMsgTextSize + 1];
  std::snprintf(marked, sizeof marked, "!%s", text);
  do_msg(ctx, marked);
}

// Reuses the block of the earlier pending text. The copy includes the terminator, hence length +
// 1.
void KeepPending(SSContext* ctx, unsigned number, const char* text) {
  SSPendingMacroError& e = ctx->display.pendingError;
  e.number = static_cast<int32_t>(number);
  const size_t length = std::strlen(text);
  auto* block = static_cast<char*>(TaskRealloc(OwnerTask(ctx), e.text, length + 1));
  // The new number stays recorded even though its text is lost.
  if (block == nullptr) {  // no stale text under the new number
    TaskFree(OwnerTask(ctx), e.text);
    e.text = nullptr;
    return;
  }
  std::memcpy(block, text, length + 1);
  e.text = block;
}

}  // namespace

// Fills the catalogue text for the number with the arguments, then either keeps it as the pending
// macro error or shows it with a beep. A number without a catalogue text is reported as missing at
// once, even while a command runs.
void bellmsg(SSContext* ctx, unsigned number, ...) {
  char format[WQ_MSG_TEXT_MAX + 1];
  if (Get_String(static_cast<int32_t>(number), format) != 0) {
    ReportMissing(ctx, number, true);
    return;
  }
  char text[kMsgTextSize];
  va_list args;
  va_start(args, number);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  // While a command runs, the message is stored without a beep or a box. A null context always
  // shows it.
  if (ctx != nullptr && ctx->display.pendingError.commandRunning != 0) {
    KeepPending(ctx, number, text);
    return;
  }
  ShowWithBeep(ctx, text);
}

// The text is formatted behind a reserved "!". If the format brings its own mark, the reserved one
// is skipped, so that only one is sent.
void tbellmsg(SSContext* ctx, const char* format, ...) {
  char text[1 + kTbellTextSize + 1];
  text[0] = '!';
  va_list args;
  va_start(args, format);
  std::vsnprintf(text + 1, kTbellTextSize + 1, format, args);
  va_end(args);
  do_msg(ctx, format[0] == '!' ? text + 1 : text);
}

// Like bellmsg but without the beep, and never kept as pending: the text is shown even while a
// command runs.
void infomsg(SSContext* ctx, unsigned number, ...) {
  char format[WQ_MSG_TEXT_MAX + 1];
  if (Get_String(static_cast<int32_t>(number), format) != 0) {
    ReportMissing(ctx, number, true);
    return;
  }
  char text[kInfoTextSize];
  va_list args;
  va_start(args, number);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  do_msg(ctx, text);
}

// A null extra counts as empty. The extra text may contain percent signs, because it is never used
// as a format.
void moreinfomsg(SSContext* ctx, unsigned number, const char* extra) {
  char message[WQ_MSG_TEXT_MAX + 1];
  if (Get_String(static_cast<int32_t>(number), message) != 0) {
    ReportMissing(ctx, number, false);
    return;
  }
  // Cut to the buffer: the parts are joined, never formatted.
  std::string text = std::string(message) + "  " + (extra != nullptr ? extra : "");
  if (text.size() > kInfoTextSize - 1) text.resize(kInfoTextSize - 1);
  do_msg(ctx, text.c_str());
}

void bell(SSContext* ctx) {
  // Window 0 stands in when there is no context or no current window, so the bell works before a
  // window exists.
  const int32_t window = (ctx != nullptr && ctx->curWin != nullptr) ? ctx->curWin->hostWindow : 0;
  WqErrorMessage(window, 0, nullptr, "!");
}

// Translation happens here, on the finished text. The context is not used and may be null.
void do_msg(SSContext*, const char* text) { WqErrorMessage(0, 0, nullptr, XLT(text)); }

// Replaces the text, the argument or both; a null parameter leaves its slot as it was, and the
// error number is not touched.
void ssSetDeferredTexts(SSContext* ctx, const char* text, const char* argument) {
  SSPendingMacroError& e = ctx->display.pendingError;
  const auto keep = [ctx](char** slot, const char* from) {
    const size_t length = std::min(std::strlen(from), static_cast<size_t>(kPendingTextMax));
    auto* block = static_cast<char*>(TaskRealloc(OwnerTask(ctx), *slot, length + 1));
    if (block == nullptr) return;  // the earlier text stays
    // Copies without the terminator, since the text may have been cut at kPendingTextMax; the next
    // line adds it.
    std::memcpy(block, from, length);
    block[length] = '\0';
    *slot = block;
  };
  if (text != nullptr) keep(&e.text, text);
  if (argument != nullptr) keep(&e.argument, argument);
}

void ssFreePendingMacroError(SSContext* ctx) {
  SSPendingMacroError& e = ctx->display.pendingError;
  TaskFree(OwnerTask(ctx), e.text);
  TaskFree(OwnerTask(ctx), e.argument);
  // Clearing the pointers keeps a later message from handing a freed block to TaskRealloc. The
  // commandRunning state is left as it is.
  e.text = nullptr;
  e.argument = nullptr;
  e.number = 0;
}

}  // namespace gridwork
