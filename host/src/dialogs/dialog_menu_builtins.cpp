// The builtins of a box's frame: its menu bar (DB_MENU_BAR@, MENU_BAR_DLG@,
// DB_MENU_BAR_WORD@, DB_MENU_STATUS@) and its express line
// (DB_VIEW_EXPRESSLINE@, DB_EXPRESSLINE_STATUS@). A menu bar is given as
// [[TITLE, [[LABEL, MACRO]...]]...]; an item chosen ends DB_DISPLAY@ with its
// MACRO as the exit, so that the box's loop runs it.
#include <cctype>
#include <string>
#include <vector>

#include "../internal/builtin_args.h"
#include "../internal/host_builtins.h"
#include "control_args.h"
#include "dialog_display.h"
#include "dialog_model.h"
#include "host/interpreter.h"

namespace host::dialogs {
namespace {

using host::interp::Arg;
using host::interp::IntArg;
using host::interp::Text;
using host::interp::TextArg;

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The menus of the data; false when it is not [[TITLE, [[LABEL, MACRO]...]]...]
// (an item may carry its status third).
bool ReadMenus(MoxData v, std::vector<Menu>* out) {
  if (v == 0) return true;
  if (!WqIsArray(v)) return false;
  for (int32_t m = 0; m < WqArraySize(v); ++m) {
    const MoxData menu = WqArrayElement(v, m);
    if (!WqIsArray(menu) || WqArraySize(menu) < 2 || !WqIsString(WqArrayElement(menu, 0)))
      return false;
    const MoxData items = WqArrayElement(menu, 1);
    if (!WqIsArray(items)) return false;
    Menu read{WqStrPtrFromDataPtr(WqArrayElement(menu, 0)), {}};
    for (int32_t i = 0; i < WqArraySize(items); ++i) {
      const MoxData item = WqArrayElement(items, i);
      MenuItem entry;
      if (WqIsString(item)) {
        entry.label = WqStrPtrFromDataPtr(item);  // "-", a separator
        if (entry.label != "-") return false;
      } else if (WqIsArray(item) && WqArraySize(item) >= 2 && WqIsString(WqArrayElement(item, 0)) &&
                 WqIsString(WqArrayElement(item, 1))) {
        entry.label = WqStrPtrFromDataPtr(WqArrayElement(item, 0));
        entry.macro = WqStrPtrFromDataPtr(WqArrayElement(item, 1));
        if (WqArraySize(item) > 2 && WqIsNumber(WqArrayElement(item, 2)))
          entry.status = WqIntFromArray(item, 2);
      } else {
        return false;
      }
      read.items.push_back(std::move(entry));
    }
    out->push_back(std::move(read));
  }
  return true;
}

void SetMenus(int32_t id, MoxData data, const char* builtin) {
  std::vector<Menu> menus;
  if (!ReadMenus(data, &menus))
    MoxStrAbort(kDialogError, "A menu bar is a list of [title, [[label, macro]...]]", builtin);
  WithDialog(id, [&](Dialog& d) { d.menuBar = std::move(menus); });
}

// DB_MENU_BAR@(DBOX, MENUS): the box's menu bar; null takes it away.
MoxData DbMenuBar(int32_t n, const MoxData* a) {
  SetMenus(BoxArg(n, a, "DB_MENU_BAR@"), Arg(n, a, 1), "DB_MENU_BAR@");
  return 0;
}

// MENU_BAR_DLG@(DBOX, MACRO): the menu bar from the data the macro answers
// (called without arguments); that data.
MoxData MenuBarDlg(int32_t n, const MoxData* a) {
  const int32_t id = BoxArg(n, a, "MENU_BAR_DLG@");
  const std::string macro = TextArg(n, a, 1);
  MoxData data = 0;
  if (macro.empty() || MoxCallByName(macro.c_str(), &data, 0) != 0) {
    WqFreeData(data);
    MoxStrAbort(kDialogError, "The menu bar's macro failed", macro.c_str());
  }
  std::vector<Menu> menus;
  if (!ReadMenus(data, &menus)) {
    WqFreeData(data);
    MoxStrAbort(kDialogError, "A menu bar is a list of [title, [[label, macro]...]]",
                macro.c_str());
  }
  WithDialog(id, [&](Dialog& d) { d.menuBar = std::move(menus); });
  return data;
}

// DB_MENU_BAR_WORD@(DBOX): [TITLE, LABEL] of the menu item that ended the
// box's last display; null when a control, a key or a cancel ended it.
MoxData DbMenuBarWord(int32_t n, const MoxData* a) {
  auto d = CopyOfDialog(BoxArg(n, a, "DB_MENU_BAR_WORD@"));
  if (!d || d->exitHow != "menu" || d->menuChoice.size() != 2) return 0;
  return WqAddStrToArray(WqAddStrToArray(0, 0, d->menuChoice[0].c_str()), 1,
                         d->menuChoice[1].c_str());
}

// DB_MENU_STATUS@(DBOX, MACRO [, STATUS]): the status of the items that
// stand for the macro (0 grayed, 1 active, 2 active and checked), set when
// STATUS is given; the status before. Raises when no item stands for it.
MoxData DbMenuStatus(int32_t n, const MoxData* a) {
  const int32_t id = BoxArg(n, a, "DB_MENU_STATUS@");
  const std::string macro = Upper(TextArg(n, a, 1));
  const MoxData status = Arg(n, a, 2);
  if (status != 0 && (!WqIsNumber(status) || IntArg(n, a, 2) < 0 || IntArg(n, a, 2) > 2))
    MoxStrAbort(kDialogError, "A menu item's status is 0, 1 or 2", "DB_MENU_STATUS@");
  int32_t before = -1;
  WithDialog(id, [&](Dialog& d) {
    for (Menu& m : d.menuBar)
      for (MenuItem& item : m.items)
        if (item.label != "-" && Upper(item.macro) == macro) {
          if (before < 0) before = item.status;
          if (status != 0) item.status = IntArg(n, a, 2);
        }
  });
  if (before < 0)
    MoxStrAbort(kDialogError, "The menu bar has no such item", TextArg(n, a, 1).c_str());
  return WqMakeIntData(before);
}

// DB_VIEW_EXPRESSLINE@(DBOX [, ON]): shows (1, the default) or hides (0)
// the box's express line; whether it was shown.
MoxData DbViewExpressline(int32_t n, const MoxData* a) {
  const bool on = IntArg(n, a, 1, 1) != 0;
  bool before = false;
  WithDialog(BoxArg(n, a, "DB_VIEW_EXPRESSLINE@"), [&](Dialog& d) {
    before = d.expressLine;
    d.expressLine = on;
  });
  return WqMakeIntData(before ? 1 : 0);
}

// DB_EXPRESSLINE_STATUS@(DBOX [, TEXT]): the express line's text, replaced
// by TEXT when it is given; the text before.
MoxData DbExpresslineStatus(int32_t n, const MoxData* a) {
  const bool set = n > 1;
  const std::string text = TextArg(n, a, 1);
  std::string before;
  WithDialog(BoxArg(n, a, "DB_EXPRESSLINE_STATUS@"), [&](Dialog& d) {
    before = d.expressText;
    if (set) d.expressText = text;
  });
  return Text(before);
}

constexpr host::interp::HostBuiltin kBuiltins[] = {
    {"DB_MENU_BAR@", &DbMenuBar},
    {"MENU_BAR_DLG@", &MenuBarDlg},
    {"DB_MENU_BAR_WORD@", &DbMenuBarWord},
    {"DB_MENU_STATUS@", &DbMenuStatus},
    {"DB_VIEW_EXPRESSLINE@", &DbViewExpressline},
    {"DB_EXPRESSLINE_STATUS@", &DbExpresslineStatus},
};

}  // namespace

std::span<const host::interp::HostBuiltin> DialogMenuBuiltins() { return kBuiltins; }

}  // namespace host::dialogs
