// Builtins of one control of a box (DB_CTRL_...): what typing may put in
// it, how it scrolls, its range, font and colours, the group of a toggle,
// whether the focus stops at it, its right-click menu and its size on the
// screen. The clipboard's (DB_CTRL_COPY@, _CUT@, _PASTE@) are in
// control_clipboard.cpp.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "../internal/builtin_args.h"
#include "../internal/host_builtins.h"
#include "control_args.h"
#include "dialog_model.h"
#include "dialog_paint.h"
#include "edit_box.h"
#include "host/prefs.h"
#include "host/x11.h"
#include "tree_control.h"

namespace host::dialogs {
namespace {

using host::interp::Arg;
using host::interp::IntArg;
using host::interp::TextArg;

bool On(int32_t n, const MoxData* a) { return IntArg(n, a, 2, 1) != 0; }

// DB_CTRL_LENGTH@(DBOX, NAME, N): a field or edit box takes at most N
// characters by typing (0: any number); the text it has stays.
MoxData DbCtrlLength(int32_t n, const MoxData* a) {
  const int32_t most = std::max(0, IntArg(n, a, 2));
  WithControl(n, a, "DB_CTRL_LENGTH@", [&](Control& c) { c.maxLength = most; });
  return 0;
}

// DB_CTRL_VALID_CHARS@(DBOX, NAME, CHARS): typing puts only these
// characters in it ("" or null: any).
MoxData DbCtrlValidChars(int32_t n, const MoxData* a) {
  const std::string chars = TextArg(n, a, 2);
  WithControl(n, a, "DB_CTRL_VALID_CHARS@", [&](Control& c) { c.validChars = chars; });
  return 0;
}

// DB_CTRL_MAX_VALUE@(DBOX, NAME, N): a scale's highest value (its value and
// lowest kept within it).
MoxData DbCtrlMaxValue(int32_t n, const MoxData* a) {
  const int32_t high = IntArg(n, a, 2);
  bool scale = true;
  WithControl(n, a, "DB_CTRL_MAX_VALUE@", [&](Control& c) {
    scale = c.kind == ControlKind::kScale;
    if (!scale) return;
    c.high = high;
    c.low = std::min(c.low, high);
    const int32_t v = static_cast<int32_t>(std::strtol(c.value.c_str(), nullptr, 10));
    c.value = std::to_string(std::clamp(v, c.low, c.high));
  });
  if (!scale) MoxStrAbort(kDialogError, "The control holds no range", "DB_CTRL_MAX_VALUE@");
  return 0;
}

// DB_CTRL_MONOSPACE@(DBOX, NAME [, ON]): its texts in the fixed-width font.
MoxData DbCtrlMonospace(int32_t n, const MoxData* a) {
  const bool on = On(n, a);
  WithControl(n, a, "DB_CTRL_MONOSPACE@", [&](Control& c) { c.monospace = on; });
  return 0;
}

// DB_CTRL_WIDGET_COLOR@(DBOX, NAME, COLOUR): its own area's colour (null:
// the paper's).
MoxData DbCtrlWidgetColor(int32_t n, const MoxData* a) {
  const std::string colour = ColourArg(n, a, 2, "DB_CTRL_WIDGET_COLOR@");
  WithControl(n, a, "DB_CTRL_WIDGET_COLOR@", [&](Control& c) { c.widgetColour = colour; });
  return 0;
}

// DB_CTRL_WORK_COLORS@(DBOX, NAME [, ON]): its area in the colour of the
// work area (the preferences "wqColorWorkBackRed", "...Green" and
// "...Blue", 0 to 255; unset: the paper's).
MoxData DbCtrlWorkColors(int32_t n, const MoxData* a) {
  std::string colour;
  if (On(n, a)) {
    int rgb[3] = {255, 255, 255};
    bool any = false;
    const char* keys[] = {"wqColorWorkBackRed", "wqColorWorkBackGreen", "wqColorWorkBackBlue"};
    for (int k = 0; k < 3; ++k) {
      const char* text = GetProfileByStr(keys[k]);
      if (text && *text) {
        rgb[k] = std::clamp(std::atoi(text), 0, 255);
        any = true;
      }
    }
    if (any) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "#%02x%02x%02x", rgb[0], rgb[1], rgb[2]);
      colour = hex;
    }
  }
  WithControl(n, a, "DB_CTRL_WORK_COLORS@", [&](Control& c) { c.widgetColour = colour; });
  return 0;
}

// DB_CTRL_MUX_TOGGLE@(DBOX, NAME, GROUP): the toggle is one of a group of
// which at most one is on: turning it on turns the others off ("" or null:
// no group).
MoxData DbCtrlMuxToggle(int32_t n, const MoxData* a) {
  const int32_t id = BoxArg(n, a, "DB_CTRL_MUX_TOGGLE@");
  const std::string name = TextArg(n, a, 1), group = TextArg(n, a, 2);
  bool toggle = true;
  WithControl(n, a, "DB_CTRL_MUX_TOGGLE@", [&](Control& c) {
    toggle = c.kind == ControlKind::kToggle;
    if (toggle) c.muxGroup = group;
  });
  if (!toggle) MoxStrAbort(kDialogError, "The control is not a toggle", name.c_str());
  WithDialog(id, [&](Dialog& d) { KeepOneOn(d, name); });
  return 0;
}

// DB_CTRL_PICKABLE@(DBOX, NAME [, ON]): off, the focus and the pointer pass
// it by (it is drawn as it is, not grayed).
MoxData DbCtrlPickable(int32_t n, const MoxData* a) {
  const bool on = On(n, a);
  WithControl(n, a, "DB_CTRL_PICKABLE@", [&](Control& c) { c.pickable = on; });
  return 0;
}

// DB_CTRL_RIGHT_MOUSE_MENU@(DBOX, NAME, ITEMS): the menu a right click on
// the control (or Shift+F10 while it has the focus) pops up, ITEMS
// [[LABEL, MACRO], ...]; choosing an item runs its macro with the box as
// the current one. Null or [] takes the menu away.
MoxData DbCtrlRightMouseMenu(int32_t n, const MoxData* a) {
  std::vector<std::pair<std::string, std::string>> items;
  const MoxData v = Arg(n, a, 2);
  for (int32_t k = 0; WqIsArray(v) && k < WqArraySize(v); ++k) {
    const MoxData item = WqArrayElement(v, k);
    if (!WqIsArray(item) || WqArraySize(item) < 2 || !WqIsString(WqArrayElement(item, 0)) ||
        !WqIsString(WqArrayElement(item, 1)))
      MoxStrAbort(kDialogError, "A menu item is a label and a macro", "DB_CTRL_RIGHT_MOUSE_MENU@");
    items.emplace_back(WqStrFromArray(item, 0), WqStrFromArray(item, 1));
  }
  if (v != 0 && !WqIsArray(v))
    MoxStrAbort(kDialogError, "A menu item is a label and a macro", "DB_CTRL_RIGHT_MOUSE_MENU@");
  WithControl(n, a, "DB_CTRL_RIGHT_MOUSE_MENU@", [&](Control& c) { c.rightMenu = items; });
  return 0;
}

// DB_CTRL_HORIZ_SCROLL@(DBOX, NAME [, ON]): a field whose text is wider
// than its box shows the text's end (where typing goes) instead of its
// start.
MoxData DbCtrlHorizScroll(int32_t n, const MoxData* a) {
  const bool on = On(n, a);
  WithControl(n, a, "DB_CTRL_HORIZ_SCROLL@", [&](Control& c) { c.keepEndInView = on; });
  return 0;
}

// DB_CTRL_HSCROLL@(DBOX, NAME, N): the first character shown of a field's
// text or of each line of an edit box; a table's first column shown.
MoxData DbCtrlHscroll(int32_t n, const MoxData* a) {
  const int32_t first = std::max(0, IntArg(n, a, 2));
  WithControl(n, a, "DB_CTRL_HSCROLL@", [&](Control& c) { c.firstColumn = first; });
  return 0;
}

// DB_CTRL_VERT_SCROLL@(DBOX, NAME, N): a table's or tree's first row in
// view; an edit box's cursor to the start of line N, the lines in view
// following it.
MoxData DbCtrlVertScroll(int32_t n, const MoxData* a) {
  const int32_t line = std::max(0, IntArg(n, a, 2));
  bool scrolls = true;
  WithControl(n, a, "DB_CTRL_VERT_SCROLL@", [&](Control& c) {
    switch (c.kind) {
      case ControlKind::kTable:
        c.topRow = std::min(line, std::max(0, static_cast<int32_t>(c.rows.size()) - 1));
        break;
      case ControlKind::kTree:
        c.topRow =
            std::min(line, std::max(0, static_cast<int32_t>(ShownTreeRows(c).size()) - kTreeRows));
        break;
      case ControlKind::kEditBox: {
        size_t at = 0;
        for (int32_t k = 0; k < line; ++k) {
          const size_t next = c.value.find('\n', at);
          if (next == std::string::npos) break;
          at = next + 1;
        }
        c.cursor = static_cast<int32_t>(at);
        c.selStart = c.selEnd = 0;
        break;
      }
      default:
        scrolls = false;
    }
  });
  if (!scrolls) MoxStrAbort(kDialogError, "The control does not scroll", "DB_CTRL_VERT_SCROLL@");
  return 0;
}

// DB_CTRL_GET_PIXEL_SIZE@(DBOX, NAME): [WIDTH, HEIGHT] of the control's
// place in the box as the dialog font lays it out; null without a display.
MoxData DbCtrlGetPixelSize(int32_t n, const MoxData* a) {
  const int32_t id = BoxArg(n, a, "DB_CTRL_GET_PIXEL_SIZE@");
  const std::string name = TextArg(n, a, 1);
  WithControl(n, a, "DB_CTRL_GET_PIXEL_SIZE@", [](Control&) {});
  if (!WqXOpenDisplay() || !WqDlgMainFont) return 0;
  auto box = CopyOfDialog(id);
  if (!box) return 0;
  const BoxLayout layout = LayOut(*box, WqDlgMainFont);
  for (const Slot& s : layout.slots)
    if (box->controls[s.control].name == name)
      return WqAddIntToArray(WqAddIntToArray(0, 0, s.r.width), 1, s.r.height);
  return WqAddIntToArray(WqAddIntToArray(0, 0, 0), 1, 0);  // not shown (a poke control)
}

constexpr host::interp::HostBuiltin kBuiltins[] = {
    {"DB_CTRL_LENGTH@", &DbCtrlLength},
    {"DB_CTRL_VALID_CHARS@", &DbCtrlValidChars},
    {"DB_CTRL_MAX_VALUE@", &DbCtrlMaxValue},
    {"DB_CTRL_MONOSPACE@", &DbCtrlMonospace},
    {"DB_CTRL_WIDGET_COLOR@", &DbCtrlWidgetColor},
    {"DB_CTRL_WORK_COLORS@", &DbCtrlWorkColors},
    {"DB_CTRL_MUX_TOGGLE@", &DbCtrlMuxToggle},
    {"DB_CTRL_PICKABLE@", &DbCtrlPickable},
    {"DB_CTRL_RIGHT_MOUSE_MENU@", &DbCtrlRightMouseMenu},
    {"DB_CTRL_HORIZ_SCROLL@", &DbCtrlHorizScroll},
    {"DB_CTRL_HSCROLL@", &DbCtrlHscroll},
    {"DB_CTRL_VERT_SCROLL@", &DbCtrlVertScroll},
    {"DB_CTRL_GET_PIXEL_SIZE@", &DbCtrlGetPixelSize},
};

}  // namespace

std::span<const host::interp::HostBuiltin> ControlBuiltins() { return kBuiltins; }

}  // namespace host::dialogs
