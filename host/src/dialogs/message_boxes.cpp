// Message boxes and the display's measures: errors, information, yes/no
// questions, the save question on quitting, the status line and the bell,
// the size of a text and of the screen. Without a display a box writes its
// text to standard error and the tracer, and a question answers no.
#include <string>
#include <vector>

#include "../internal/builtin_args.h"
#include "../internal/host_builtins.h"
#include "../internal/host_status.h"
#include "../interpreter/macro_sheets.h"
#include "dialog_display.h"
#include "host/host_text.h"
#include "host/interpreter.h"
#include "host/tasks.h"
#include "host/texts.h"
#include "host/x11.h"
#include "runtime/font_cache.h"

namespace host::dialogs {
namespace {

using host::interp::Arg;
using host::interp::IntArg;
using host::interp::TextArg;

// A message argument: a text, or the number of a host message.
std::string MessageText(int32_t n, const MoxData* a, int32_t i) {
  const MoxData v = Arg(n, a, i);
  if (WqIsNumber(v)) {
    char text[1100] = "";
    if (getStr(WqIntFromDataPtr(v), text) == 0 && text[0]) return text;
    return "Message " + std::to_string(WqIntFromDataPtr(v));
  }
  return TextArg(n, a, i);
}

std::vector<std::string> Lines(int32_t n, const MoxData* a) {
  std::vector<std::string> lines{MessageText(n, a, 0)};
  if (Arg(n, a, 1) != 0) lines.push_back(MessageText(n, a, 1));
  return lines;
}

MoxData ErrorBox(int32_t n, const MoxData* a) {
  ShowMessage("error", "Error", Lines(n, a), {"OK"});
  return 0;
}

MoxData InfoMessage(int32_t n, const MoxData* a) {
  ShowMessage("info", "Information", Lines(n, a), {"OK"});
  return 0;
}

MoxData YesNo(int32_t n, const MoxData* a) {
  return WqMakeIntData(ShowMessage("yesno", "Question", Lines(n, a), {"yes", "no"}) == "yes" ? 1
                                                                                             : 0);
}

// 1 yes, 0 no, -1 cancel (also without a display: a question left
// unanswered changes nothing).
MoxData YesNoCancel(int32_t n, const MoxData* a) {
  const std::string pressed =
      ShowMessage("yesnocancel", "Question", Lines(n, a), {"yes", "no", "cancel"});
  return WqMakeIntData(pressed == "yes" ? 1 : pressed == "no" ? 0 : -1);
}

// QUIT_BOX_([DOCUMENT]): whether to save the changes first: 1 save, 0 do not,
// -1 stay.
MoxData QuitBox(int32_t n, const MoxData* a) {
  std::string doc = TextArg(n, a, 0);
  const std::string text = "Save the changes" + (doc.empty() ? std::string() : " to " + doc) + "?";
  const std::string pressed = ShowMessage("quit", "Quit", {text}, {"yes", "no", "cancel"});
  return WqMakeIntData(pressed == "yes" ? 1 : pressed == "no" ? 0 : -1);
}

MoxData StatusMessage(int32_t n, const MoxData* a) {
  const std::string text = MessageText(n, a, 0);
  WQTracer("status: %s\n", text.c_str());
  ShowMessage("status", "", {text}, {});
  // Where the user looks: the status line of the sheet the macro works on,
  // else of the calling task's own window.
  const int32_t sheet = host::interp::MacroSheetOf(DezoMyPid());
  const TaskId owner = sheet != 0 ? DezoPidFromUID(sheet) : DezoMyPid();
  host::ShowStatusMessage(0, owner != 0 ? owner : DezoMyPid(), text.c_str());
  return 0;
}

MoxData Beep(int32_t, const MoxData*) {
  if (Display* d = WqXOpenDisplay()) {
    XBell(d, 0);
    XFlush(d);
  }
  return 0;
}

// TEXT_SIZE@(TEXT): [width, height] in pixels of the text in the dialogs'
// 12-point Helvetica at the screen's resolution.
MoxData TextSize(int32_t n, const MoxData* a) {
  const std::string text = TextArg(n, a, 0);
  const int mils = ImgTextWidth("Helvetica", 12, 0, 0, text.c_str(), static_cast<int>(text.size()));
  const int res = ScreenRes > 0 ? ScreenRes : 75;
  MoxData r = WqAddIntToArray(0, 0, (mils * res + 999) / 1000);
  return WqAddIntToArray(r, 1, (12 * res + 71) / 72 + 2);
}

// DISPLAY_SIZE@(): [width, height] of the screen in pixels.
MoxData DisplaySize(int32_t, const MoxData*) {
  int32_t w = 1280, h = 1024;
  if (Display* d = WqXOpenDisplay()) {
    w = DisplayWidth(d, DefaultScreen(d));
    h = DisplayHeight(d, DefaultScreen(d));
  }
  return WqAddIntToArray(WqAddIntToArray(0, 0, w), 1, h);
}

constexpr host::interp::HostBuiltin kBuiltins[] = {
    {"ERROR_BOX@", &ErrorBox},
    {"INFO_MESSAGE@", &InfoMessage},
    {"YES_NO_BOX$", &YesNo},
    {"YES_NO_PROMPT@", &YesNo},
    {"YES_NO_CANCEL_PROMPT@", &YesNoCancel},
    {"QUIT_BOX_", &QuitBox},
    {"STATUS_MESSAGE@", &StatusMessage},
    {"BEEP@", &Beep},
    {"TEXT_SIZE@", &TextSize},
    {"DISPLAY_SIZE@", &DisplaySize},
};

}  // namespace

std::span<const host::interp::HostBuiltin> MessageBuiltins() { return kBuiltins; }

}  // namespace host::dialogs
