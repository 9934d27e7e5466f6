// The builtins of a box as a whole: a box made by a macro
// (DB_CREATE_DIALOG@), shown without a wait (DB_DISPLAY_ONLY@), how it ended
// (DB_EXIT_INFO@, DB_EXIT_DATA@), its window (DIALOG_WINDOW_ID@,
// PROMOTE_DIALOG@, DB_IS_SETASIDE@, DB_SET_PARENT_DLG_ID@), its size
// (DB_VAR_SIZE@, DB_RESIZE_INFO@) and its keyboard focus (DB_SET_KEYFOCUS@,
// DB_CURSOR_IN_ENTRY@); and the yes/no question with a Help button
// (YES_NO_HELP_PROMPT@).
#include <string>
#include <vector>

#include "../internal/builtin_args.h"
#include "../internal/host_builtins.h"
#include "control_args.h"
#include "dialog_display.h"
#include "dialog_model.h"
#include "dialog_paint.h"
#include "dialog_window.h"
#include "host/interpreter.h"
#include "host/tasks.h"

namespace host::dialogs {
namespace {

using host::interp::Arg;
using host::interp::IntArg;
using host::interp::Text;
using host::interp::TextArg;

MoxData Pair(int32_t x, int32_t y) { return WqAddIntToArray(WqAddIntToArray(0, 0, x), 1, y); }

// DB_CREATE_DIALOG@(TITLE [, NAME]): a box without controls, for the macro
// to fill with DB_CREATE_CTRL@; its DIALOG_BOX_ record.
MoxData DbCreateDialog(int32_t n, const MoxData* a) {
  Dialog d;
  d.title = TextArg(n, a, 0);
  d.resource = TextArg(n, a, 1);
  d.owner = DezoMyPid();
  const int32_t id = AddDialog(std::move(d));
  auto made = CopyOfDialog(id);
  return made ? DialogRecord(*made) : 0;
}

// DB_DISPLAY_ONLY@(DBOX): shows the box and goes on at once; the window
// stays until the box is displayed (which goes on in it) or closed. 1 when
// it is shown, 0 without a display.
MoxData DbDisplayOnly(int32_t n, const MoxData* a) {
  return WqMakeIntData(ShowDialogWindowOnly(BoxArg(n, a, "DB_DISPLAY_ONLY@")) ? 1 : 0);
}

// DB_EXIT_INFO@(DBOX): [EXIT, HOW] of the last display: the exit control
// (or menu item's macro), null when cancelled, and how it ended: "button",
// "return" (the default button by Return), "menu", "escape", "close" (the
// window manager) or "" while it has not ended.
MoxData DbExitInfo(int32_t n, const MoxData* a) {
  auto d = CopyOfDialog(BoxArg(n, a, "DB_EXIT_INFO@"));
  if (!d) return 0;
  MoxData exit = d->exitControl.empty() ? 0 : Text(d->exitControl);
  return WqAddStrToArray(WqWriteArray(WqMakeArray(0), 0, exit), 1, d->exitHow.c_str());
}

// DB_EXIT_DATA@(DBOX): the values of the box's controls as it ended,
// [[NAME, VALUE]...] for each control that holds one (a no-echo field's
// text is left out, as in the box's record); null when it was cancelled or
// has not ended.
MoxData DbExitData(int32_t n, const MoxData* a) {
  auto d = CopyOfDialog(BoxArg(n, a, "DB_EXIT_DATA@"));
  if (!d || d->cancelled || d->exitHow.empty()) return 0;
  MoxData list = WqMakeArray(0);
  for (const Control& c : d->controls) {
    if (c.kind == ControlKind::kLabel || c.kind == ControlKind::kButton ||
        c.kind == ControlKind::kPanel || c.kind == ControlKind::kNoEcho || IsPokeControl(c))
      continue;
    MoxData pair = WqWriteArray(WqAddStrToArray(0, 0, c.name.c_str()), 1, ControlValue(c));
    list = WqWriteArray(list, WqArraySize(list), pair);
  }
  return list;
}

// DIALOG_WINDOW_ID@(DBOX): the X window of the box while it is shown, 0
// when it has none.
MoxData DialogWindowId(int32_t n, const MoxData* a) {
  return WqMakeIntData(static_cast<int32_t>(DialogXWindow(BoxArg(n, a, "DIALOG_WINDOW_ID@"))));
}

// PROMOTE_DIALOG@(DBOX): brings the box's window back into view, on top,
// with the keyboard; 1 when it has a window, 0 when it is not shown.
MoxData PromoteDialog(int32_t n, const MoxData* a) {
  return WqMakeIntData(PromoteDialogWindow(BoxArg(n, a, "PROMOTE_DIALOG@")) ? 1 : 0);
}

// DB_IS_SETASIDE@(DBOX): 1 when the box's window is set aside (iconified
// or unmapped), 0 when it is in view or the box is not shown.
MoxData DbIsSetaside(int32_t n, const MoxData* a) {
  return WqMakeIntData(DialogWindowSetAside(BoxArg(n, a, "DB_IS_SETASIDE@")) == 1 ? 1 : 0);
}

// DB_SET_PARENT_DLG_ID@(DBOX, PARENT): the box opens over the parent box's
// window, transient for it (null: no parent). The parent before, 0 for none.
MoxData DbSetParentDlgId(int32_t n, const MoxData* a) {
  const int32_t id = BoxArg(n, a, "DB_SET_PARENT_DLG_ID@");
  const int32_t parent = DialogIdOf(Arg(n, a, 1));
  if (parent == id || (parent != 0 && !CopyOfDialog(parent)))
    MoxStrAbort(kDialogError, "No such parent dialog box", "DB_SET_PARENT_DLG_ID@");
  int32_t before = 0;
  WithDialog(id, [&](Dialog& d) {
    before = d.parent;
    d.parent = parent;
  });
  return WqMakeIntData(before);
}

// DB_VAR_SIZE@(DBOX [, WIDTH, HEIGHT]): the box's window may be resized by
// the user, and opens at the size given (never smaller than its controls
// need; 0 or null for that least size).
MoxData DbVarSize(int32_t n, const MoxData* a) {
  const int32_t width = IntArg(n, a, 1), height = IntArg(n, a, 2);
  if (width < 0 || height < 0 || width > 32767 || height > 32767)
    MoxStrAbort(kDialogError, "Not a window size", "DB_VAR_SIZE@");
  WithDialog(BoxArg(n, a, "DB_VAR_SIZE@"), [&](Dialog& d) {
    d.resizable = true;
    d.varWidth = width;
    d.varHeight = height;
  });
  return 0;
}

// DB_RESIZE_INFO@(DBOX [, MACRO]): [WIDTH, HEIGHT] of the box's window (the
// size asked for while it is not shown); MACRO, when given, is called with
// the new width and height each time the user resizes it ("" none).
MoxData DbResizeInfo(int32_t n, const MoxData* a) {
  const int32_t id = BoxArg(n, a, "DB_RESIZE_INFO@");
  const bool set = n > 1;
  const std::string macro = TextArg(n, a, 1);
  int32_t width = 0, height = 0;
  const bool shown = DialogXWindow(id) != 0;
  WithDialog(id, [&](Dialog& d) {
    if (set) d.resizeMacro = macro;
    width = shown ? d.width : d.varWidth;
    height = shown ? d.height : d.varHeight;
  });
  return Pair(width, height);
}

// DB_SET_KEYFOCUS@(DBOX, NAME): the control that takes the keyboard focus,
// at once while the box is shown, else when it is shown next.
MoxData DbSetKeyfocus(int32_t n, const MoxData* a) {
  const int32_t id = BoxArg(n, a, "DB_SET_KEYFOCUS@");
  const std::string name = TextArg(n, a, 1);
  bool takes = false;
  WithDialog(id, [&](Dialog& d) {
    const Control* c = FindControl(d, name);
    takes = c && Focusable(*c);
    if (!takes) return;
    d.keyFocus = name;
    ++d.focusRequests;
  });
  if (!takes)
    MoxStrAbort(kDialogError, "The dialog box has no such control to take the focus", name.c_str());
  return 0;
}

// DB_CURSOR_IN_ENTRY@(DBOX): the name of the text entry (a field or an edit
// box) that has the keyboard focus while the box is shown; null when the
// focus is on another control or the box is not shown.
MoxData DbCursorInEntry(int32_t n, const MoxData* a) {
  auto d = CopyOfDialog(BoxArg(n, a, "DB_CURSOR_IN_ENTRY@"));
  if (!d) return 0;
  const Control* c = d->focused.empty() ? nullptr : FindControl(*d, d->focused);
  if (!c || (c->kind != ControlKind::kField && c->kind != ControlKind::kNoEcho &&
             c->kind != ControlKind::kEditBox))
    return 0;
  return Text(c->name);
}

// YES_NO_HELP_PROMPT@(TEXT [, HELP]): a yes/no question with a Help button,
// which shows HELP and asks again; 1 yes, 0 no (also when cancelled or
// without a display).
MoxData YesNoHelpPrompt(int32_t n, const MoxData* a) {
  const std::string text = TextArg(n, a, 0);
  std::string help = TextArg(n, a, 1);
  if (help.empty()) help = "No help is given for this question.";
  for (;;) {
    const std::string pressed = ShowMessage("yesnohelp", "Question", {text}, {"yes", "no", "help"});
    if (pressed != "help") return WqMakeIntData(pressed == "yes" ? 1 : 0);
    ShowMessage("info", "Help", {help}, {"OK"});
  }
}

constexpr host::interp::HostBuiltin kBuiltins[] = {
    {"DB_CREATE_DIALOG@", &DbCreateDialog},
    {"DB_DISPLAY_ONLY@", &DbDisplayOnly},
    {"DB_EXIT_INFO@", &DbExitInfo},
    {"DB_EXIT_DATA@", &DbExitData},
    {"DIALOG_WINDOW_ID@", &DialogWindowId},
    {"PROMOTE_DIALOG@", &PromoteDialog},
    {"DB_IS_SETASIDE@", &DbIsSetaside},
    {"DB_SET_PARENT_DLG_ID@", &DbSetParentDlgId},
    {"DB_VAR_SIZE@", &DbVarSize},
    {"DB_RESIZE_INFO@", &DbResizeInfo},
    {"DB_SET_KEYFOCUS@", &DbSetKeyfocus},
    {"DB_CURSOR_IN_ENTRY@", &DbCursorInEntry},
    {"YES_NO_HELP_PROMPT@", &YesNoHelpPrompt},
};

}  // namespace

std::span<const host::interp::HostBuiltin> DialogBoxBuiltins() { return kBuiltins; }

}  // namespace host::dialogs
