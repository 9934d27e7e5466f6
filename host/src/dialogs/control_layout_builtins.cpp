// Builtins of where and how a box and its controls show and end: a
// control's place and size, whether it is shown, its lines, the default
// button, the controls that end the display by a change or by Return; the
// box's size, how its last display ended, a repaint and whether a task owns
// its window. Each control builtin (DBOX, NAME [, VALUE]) sets the value
// when given and answers the value in force.
#include <algorithm>
#include <string>

#include "../internal/builtin_args.h"
#include "../internal/host_builtins.h"
#include "control_args.h"
#include "dialog_model.h"
#include "dialog_paint.h"
#include "dialog_window.h"
#include "host/x11.h"

namespace host::dialogs {
namespace {

using host::interp::IntArg;
using host::interp::TextArg;

constexpr int32_t kMostPixels = 32767;

// The control's number field: set to VALUE (within [low, high], else the
// error `bad`) when given; its value answered.
MoxData Number(int32_t n, const MoxData* a, const char* builtin, int32_t Control::*field,
               int32_t low, const char* bad) {
  const bool set = n > 2;
  const int32_t value = IntArg(n, a, 2);
  if (set && (value < low || value > kMostPixels)) MoxStrAbort(kDialogError, bad, builtin);
  int32_t now = 0;
  WithControl(n, a, builtin, [&](Control& c) {
    if (set) c.*field = value;
    now = c.*field;
  });
  return WqMakeIntData(now);
}

// The same for an on/off field (any number but 0 is on).
MoxData Flag(int32_t n, const MoxData* a, const char* builtin, bool Control::*field) {
  const bool set = n > 2;
  const bool on = IntArg(n, a, 2) != 0;
  bool now = false;
  WithControl(n, a, builtin, [&](Control& c) {
    if (set) c.*field = on;
    now = c.*field;
  });
  return WqMakeIntData(now ? 1 : 0);
}

// DB_CTRL_XPOS@ and DB_CTRL_YPOS@(DBOX, NAME [, PIXELS]): where in the box
// its place starts (-1: where the layout puts it).
MoxData DbCtrlXpos(int32_t n, const MoxData* a) {
  return Number(n, a, "DB_CTRL_XPOS@", &Control::xpos, -1, "Not a control position");
}
MoxData DbCtrlYpos(int32_t n, const MoxData* a) {
  return Number(n, a, "DB_CTRL_YPOS@", &Control::ypos, -1, "Not a control position");
}

// DB_CTRL_WIDTH@ and DB_CTRL_HEIGHT@(DBOX, NAME [, PIXELS]): its place's
// size (0: as large as the layout makes it).
MoxData DbCtrlWidth(int32_t n, const MoxData* a) {
  return Number(n, a, "DB_CTRL_WIDTH@", &Control::width, 0, "Not a control size");
}
MoxData DbCtrlHeight(int32_t n, const MoxData* a) {
  return Number(n, a, "DB_CTRL_HEIGHT@", &Control::height, 0, "Not a control size");
}

// DB_CTRL_LINE_THICKNESS@(DBOX, NAME [, PIXELS]): the width of the lines it
// is drawn with (0 and 1: the thin line), at most 16.
MoxData DbCtrlLineThickness(int32_t n, const MoxData* a) {
  if (n > 2 && IntArg(n, a, 2) > 16)
    MoxStrAbort(kDialogError, "Not a line thickness", "DB_CTRL_LINE_THICKNESS@");
  return Number(n, a, "DB_CTRL_LINE_THICKNESS@", &Control::lineThickness, 0,
                "Not a line thickness");
}

// DB_CTRL_DISPLAY@(DBOX, NAME [, ON]): whether it is shown; a hidden
// control takes no place, no focus and no click.
MoxData DbCtrlDisplay(int32_t n, const MoxData* a) {
  return Flag(n, a, "DB_CTRL_DISPLAY@", &Control::displayed);
}

// DB_CTRL_RETURN_ON_CHANGE@(DBOX, NAME [, ON]): a change the user makes in
// it ends the display, the control its exit (how it ended: "change").
MoxData DbCtrlReturnOnChange(int32_t n, const MoxData* a) {
  return Flag(n, a, "DB_CTRL_RETURN_ON_CHANGE@", &Control::returnOnChange);
}

// DB_CTRL_PICK_DEFAULT@(DBOX, NAME [, ON]): picking in it (a change the
// user makes) presses the box's default button.
MoxData DbCtrlPickDefault(int32_t n, const MoxData* a) {
  return Flag(n, a, "DB_CTRL_PICK_DEFAULT@", &Control::pickDefault);
}

// DB_CTRL_TYPING_RETURN@(DBOX, NAME [, ON]): Return typed in it ends the
// display with it as the exit ("return"), not by the default button.
MoxData DbCtrlTypingReturn(int32_t n, const MoxData* a) {
  return Flag(n, a, "DB_CTRL_TYPING_RETURN@", &Control::typingReturn);
}

// DB_CTRL_DEFAULT_BUTTON@(DBOX, NAME [, ON]): whether the button is the one
// Return presses; made so, it is the box's only one.
MoxData DbCtrlDefaultButton(int32_t n, const MoxData* a) {
  const int32_t id = BoxArg(n, a, "DB_CTRL_DEFAULT_BUTTON@");
  const std::string name = TextArg(n, a, 1);
  const bool set = n > 2;
  const bool on = IntArg(n, a, 2) != 0;
  bool button = true, now = false;
  WithControl(n, a, "DB_CTRL_DEFAULT_BUTTON@", [&](Control& c) {
    button = c.kind == ControlKind::kButton;
    now = c.isDefault;
  });
  if (!button) MoxStrAbort(kDialogError, "The control is not a button", name.c_str());
  if (set) {
    WithDialog(id, [&](Dialog& d) {
      for (Control& c : d.controls)
        if (c.name == name)
          c.isDefault = on;
        else if (on && c.kind == ControlKind::kButton)
          c.isDefault = false;
    });
    now = on;
  }
  return WqMakeIntData(now ? 1 : 0);
}

// DB_CTRL_GET_WIDTH@(DBOX, NAME): the width of its place in the box as laid
// out (0 when hidden); without a display the width set, 0 for none.
MoxData DbCtrlGetWidth(int32_t n, const MoxData* a) {
  const int32_t id = BoxArg(n, a, "DB_CTRL_GET_WIDTH@");
  const std::string name = TextArg(n, a, 1);
  int32_t set = 0;
  WithControl(n, a, "DB_CTRL_GET_WIDTH@", [&](Control& c) { set = c.width; });
  auto box = CopyOfDialog(id);
  if (!box || !WqXOpenDisplay() || !WqDlgMainFont) return WqMakeIntData(set);
  const BoxLayout layout = LayOut(*box, WqDlgMainFont);
  for (const Slot& s : layout.slots)
    if (box->controls[s.control].name == name) return WqMakeIntData(s.r.width);
  return WqMakeIntData(0);
}

// DB_WIDTH@ and DB_HEIGHT@(DBOX [, PIXELS]): the size its window opens at
// (never smaller than its controls need; 0 for that least size); the size
// of its window while shown, the size set otherwise.
MoxData BoxSize(int32_t n, const MoxData* a, const char* builtin, bool wide) {
  const int32_t id = BoxArg(n, a, builtin);
  const bool set = n > 1;
  const int32_t value = IntArg(n, a, 1);
  if (set && (value < 0 || value > kMostPixels))
    MoxStrAbort(kDialogError, "Not a window size", builtin);
  const bool shown = DialogXWindow(id) != 0;
  int32_t now = 0;
  WithDialog(id, [&](Dialog& d) {
    int32_t& asked = wide ? d.setWidth : d.setHeight;
    if (set) asked = value;
    now = shown ? (wide ? d.width : d.height) : asked;
  });
  if (set) RefreshShownDialog(id);
  return WqMakeIntData(now);
}
MoxData DbWidth(int32_t n, const MoxData* a) { return BoxSize(n, a, "DB_WIDTH@", true); }
MoxData DbHeight(int32_t n, const MoxData* a) { return BoxSize(n, a, "DB_HEIGHT@", false); }

// DB_EXIT_CODE@(DBOX): how its last display ended: 0 not yet, 1 a button,
// 2 Return (the default button or a control that returns on typing), 3 an
// item of its menu bar, 4 Escape or a cancel button, 5 closed by the window
// manager, 6 a change in a control that returns on a change.
MoxData DbExitCode(int32_t n, const MoxData* a) {
  auto d = CopyOfDialog(BoxArg(n, a, "DB_EXIT_CODE@"));
  static const char* const kHows[] = {"", "button", "return", "menu", "escape", "close", "change"};
  const auto* at = d ? std::find(std::begin(kHows), std::end(kHows), d->exitHow) : std::end(kHows);
  return WqMakeIntData(at == std::end(kHows) ? 0 : static_cast<int32_t>(at - std::begin(kHows)));
}

// DB_PAINT@(DBOX): draws the shown box again as its controls are now; 1
// when this task shows it, 0 when it is not shown.
MoxData DbPaint(int32_t n, const MoxData* a) {
  return WqMakeIntData(PaintDialogWindow(BoxArg(n, a, "DB_PAINT@")) ? 1 : 0);
}

// DB_OWNERLESS@(DBOX [, ON]): a box no task owns: its window (shown without
// a wait or remaining) stays when the task that showed it ends, until it is
// closed. Answers whether it is.
MoxData DbOwnerless(int32_t n, const MoxData* a) {
  const int32_t id = BoxArg(n, a, "DB_OWNERLESS@");
  const bool set = n > 1;
  const bool on = IntArg(n, a, 1) != 0;
  bool now = false;
  WithDialog(id, [&](Dialog& d) {
    if (set) d.ownerless = on;
    now = d.ownerless;
  });
  return WqMakeIntData(now ? 1 : 0);
}

constexpr host::interp::HostBuiltin kBuiltins[] = {
    {"DB_CTRL_XPOS@", &DbCtrlXpos},
    {"DB_CTRL_YPOS@", &DbCtrlYpos},
    {"DB_CTRL_WIDTH@", &DbCtrlWidth},
    {"DB_CTRL_HEIGHT@", &DbCtrlHeight},
    {"DB_CTRL_GET_WIDTH@", &DbCtrlGetWidth},
    {"DB_CTRL_LINE_THICKNESS@", &DbCtrlLineThickness},
    {"DB_CTRL_DISPLAY@", &DbCtrlDisplay},
    {"DB_CTRL_DEFAULT_BUTTON@", &DbCtrlDefaultButton},
    {"DB_CTRL_RETURN_ON_CHANGE@", &DbCtrlReturnOnChange},
    {"DB_CTRL_PICK_DEFAULT@", &DbCtrlPickDefault},
    {"DB_CTRL_TYPING_RETURN@", &DbCtrlTypingReturn},
    {"DB_WIDTH@", &DbWidth},
    {"DB_HEIGHT@", &DbHeight},
    {"DB_EXIT_CODE@", &DbExitCode},
    {"DB_PAINT@", &DbPaint},
    {"DB_OWNERLESS@", &DbOwnerless},
};

}  // namespace

std::span<const host::interp::HostBuiltin> ControlLayoutBuiltins() { return kBuiltins; }

}  // namespace host::dialogs
