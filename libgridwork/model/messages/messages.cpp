// Catalogue messages, the deferral into the pending macro error and the
// bell, shown through the host's message box (the stand-in's WqErrorMessage
// records them; a text "!" is the beep).
#include "model/messages/messages.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "host/memory.h"
#include "host/texts.h"
#include "model/fault_hook.h"
#include "model/ss_context.h"
#include "model/window_record.h"

namespace gridwork {
namespace {

// Whether the format takes exactly one unsigned (or int) argument, so that
// a catalogue or translated text cannot read arguments that are not there.
bool OneNumberFormat(const char* format) {
  int conversions = 0;
  for (const char* p = format; *p != '\0'; ++p) {
    if (*p != '%') continue;
    if (p[1] == '%') {
      ++p;
      continue;
    }
    ++p;
    while (*p == '-' || *p == '0' || *p == ' ' || *p == '+' || (*p >= '1' && *p <= '9')) ++p;
    if (*p != 'u' && *p != 'd' && *p != 'i') return false;
    ++conversions;
  }
  return conversions == 1;
}

// The missing-message text naming the number.
void MissingText(unsigned number, char* out, int size, bool translate) {
  char format[WQ_MSG_TEXT_MAX + 1];
  const char* use = kMissingMsgFormat;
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
  char marked[kMsgTextSize + 1];
  std::snprintf(marked, sizeof marked, "!%s", text);
  do_msg(ctx, marked);
}

// Replaces *slot with a task block holding the text cut to the limit; when
// no block can be had the slot is emptied, so that no stale text stands
// under the new number.
void KeepText(SSContext* ctx, char** slot, const char* text) {
  size_t length = std::strlen(text);
  if (length > static_cast<size_t>(kMoxErrTextMax)) length = kMoxErrTextMax;
  auto* block = static_cast<char*>(TaskRealloc(OwnerTask(ctx), *slot, length + 1));
  if (block == nullptr) {
    TaskFree(OwnerTask(ctx), *slot);
    *slot = nullptr;
    return;
  }
  std::memcpy(block, text, length);
  block[length] = '\0';
  *slot = block;
}

}  // namespace

int Get_String(int32_t id, char* buffer) { return getStr(id, buffer); }

void strget(SSContext* ctx, char* buffer, int32_t id) {
  if (Get_String(id, buffer) != 0) SS_FAULT(ctx);
}

bool DeferMessage(SSContext* ctx, int32_t number, const char* argument, const char* text) {
  if (ctx == nullptr) return false;
  SSPendingMacroError& e = ctx->display.pendingError;
  if (e.commandRunning == 0) return false;
  e.number = number;
  if (argument != nullptr) KeepText(ctx, &e.argument, argument);
  if (text != nullptr) KeepText(ctx, &e.text, text);
  return true;
}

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
  if (DeferMessage(ctx, static_cast<int32_t>(number), nullptr, text)) return;
  ShowWithBeep(ctx, text);
}

void tbellmsg(SSContext* ctx, const char* format, ...) {
  char text[1 + kTbellTextSize + 1];
  text[0] = '!';
  va_list args;
  va_start(args, format);
  std::vsnprintf(text + 1, kTbellTextSize + 1, format, args);
  va_end(args);
  do_msg(ctx, format[0] == '!' ? text + 1 : text);
}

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
  const int32_t window = (ctx != nullptr && ctx->curWin != nullptr) ? ctx->curWin->hostWindow : 0;
  WqErrorMessage(window, 0, nullptr, "!");
}

void do_msg(SSContext*, const char* text) { WqErrorMessage(0, 0, nullptr, XLT(text)); }

void ssSetDeferredTexts(SSContext* ctx, const char* text, const char* argument) {
  SSPendingMacroError& e = ctx->display.pendingError;
  if (text != nullptr) KeepText(ctx, &e.text, text);
  if (argument != nullptr) KeepText(ctx, &e.argument, argument);
}

void ssFreePendingMacroError(SSContext* ctx) {
  SSPendingMacroError& e = ctx->display.pendingError;
  TaskFree(OwnerTask(ctx), e.text);
  TaskFree(OwnerTask(ctx), e.argument);
  e.text = nullptr;
  e.argument = nullptr;
  e.number = 0;
}

}  // namespace gridwork
