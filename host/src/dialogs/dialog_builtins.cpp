// The dialog builtins: STD_DIALOG$ builds a box from a named resource, the
// DB_ builtins read and change a box's controls, show it and tell how it
// ended. A box is named by its DIALOG_BOX_ record (or its id); null names
// the box whose callback is running.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "../internal/builtin_args.h"
#include "../internal/host_builtins.h"
#include "control_args.h"
#include "dialog_display.h"
#include "dialog_model.h"
#include "dialog_resources.h"
#include "dialog_window.h"
#include "host/interpreter.h"
#include "host/notices.h"
#include "host/tasks.h"
#include "table_control.h"

namespace host::dialogs {
namespace {

using host::interp::Arg;
using host::interp::IntArg;
using host::interp::Text;
using host::interp::TextArg;

std::vector<std::string> Texts(MoxData v) {
  std::vector<std::string> out;
  if (WqIsArray(v)) {
    for (int32_t k = 0; k < WqArraySize(v); ++k) out.push_back(WqStrFromArray(v, k));
  } else if (v != 0) {
    out.push_back(WqStrPtrFromDataPtr(v));
  }
  return out;
}

// Changes the named control; raises when the box has none of that name.
template <typename F>
void Change(int32_t n, const MoxData* a, const char* builtin, F f) {
  const int32_t id = BoxArg(n, a, builtin);
  const std::string name = TextArg(n, a, 1);
  bool found = false;
  WithDialog(id, [&](Dialog& d) {
    if (Control* c = FindControl(d, name)) {
      f(*c);
      found = true;
    }
  });
  if (!found) MoxStrAbort(kDialogError, "The dialog box has no such control", name.c_str());
}

MoxData Record(int32_t id) {
  auto d = CopyOfDialog(id);
  return d ? DialogRecord(*d) : 0;
}

// STD_DIALOG$(RESOURCE [, TEXTS]): the box, not shown yet.
MoxData StdDialog(int32_t n, const MoxData* a) {
  Dialog d;
  std::string error;
  if (!LoadResource(TextArg(n, a, 0), Texts(Arg(n, a, 1)), &d, &error))
    MoxStrAbort(kDialogError, "The dialog cannot be built", error.c_str());
  d.owner = DezoMyPid();
  return Record(AddDialog(std::move(d)));
}

// DB_DISPLAY@(DBOX): shows the box and waits; the exit control's name, null
// when cancelled. A box that does not remain is closed afterwards.
MoxData DbDisplay(int32_t n, const MoxData* a) {
  const int32_t id = BoxArg(n, a, "DB_DISPLAY@");
  const bool ok = ShowDialog(id, "dialog");
  auto d = CopyOfDialog(id);
  const std::string exit = d ? d->exitControl : "";
  return ok ? Text(exit) : 0;
}

MoxData DbCancelled(int32_t n, const MoxData* a) {
  auto d = CopyOfDialog(BoxArg(n, a, "DB_CANCELLED@"));
  return WqMakeIntData(d && d->cancelled ? 1 : 0);
}

MoxData DbExitCtrl(int32_t n, const MoxData* a) {
  auto d = CopyOfDialog(BoxArg(n, a, "DB_EXIT_CTRL@"));
  return d && !d->exitControl.empty() ? Text(d->exitControl) : 0;
}

MoxData DbClose(int32_t n, const MoxData* a) {
  const int32_t id = BoxArg(n, a, "DB_CLOSE@");
  CloseDialogWindow(id);
  RemoveDialog(id);
  return 0;
}

MoxData DbTitle(int32_t n, const MoxData* a) {
  const int32_t id = BoxArg(n, a, "DB_TITLE@");
  const std::string title = TextArg(n, a, 1);
  WithDialog(id, [&](Dialog& d) { d.title = title; });
  return 0;
}

// DB_ICON@(DBOX, NAME): the window's icon, the X bitmap NAME of the
// dialog folder; DB_ICON_TITLE@(DBOX, TEXT): the icon's title.
MoxData DbIcon(int32_t n, const MoxData* a) {
  const int32_t id = BoxArg(n, a, "DB_ICON@");
  const std::string name = TextArg(n, a, 1);
  if (!name.empty() && ResourceFile(name, ".xbm").empty())
    MoxStrAbort(kDialogError, "An icon is named by a plain name", name.c_str());
  WithDialog(id, [&](Dialog& d) { d.icon = name; });
  return 0;
}

MoxData DbIconTitle(int32_t n, const MoxData* a) {
  const int32_t id = BoxArg(n, a, "DB_ICON_TITLE@");
  const std::string title = TextArg(n, a, 1);
  WithDialog(id, [&](Dialog& d) { d.iconTitle = title; });
  return 0;
}

MoxData DbCtrlValue(int32_t n, const MoxData* a) {
  const MoxData v = Arg(n, a, 2);
  const std::string text = WqIsNumber(v) ? std::to_string(WqIntFromDataPtr(v)) : TextArg(n, a, 2);
  Change(n, a, "DB_CTRL_VALUE@", [&](Control& c) { c.value = text; });
  return 0;
}

MoxData DbCtrlGetValue(int32_t n, const MoxData* a) {
  MoxData out = 0;
  Change(n, a, "DB_CTRL_GET_VALUE@", [&](Control& c) { out = ControlValue(c); });
  return out;
}

MoxData DbCtrlStrings(int32_t n, const MoxData* a) {
  const std::vector<std::string> strings = Texts(Arg(n, a, 2));
  Change(n, a, "DB_CTRL_STRINGS@", [&](Control& c) { c.strings = strings; });
  return 0;
}

MoxData DbCtrlGetStrings(int32_t n, const MoxData* a) {
  std::vector<std::string> strings;
  Change(n, a, "DB_CTRL_GET_STRINGS@", [&](Control& c) { strings = c.strings; });
  MoxData list = WqMakeArray(0);
  for (size_t k = 0; k < strings.size(); ++k)
    list = WqAddStrToArray(list, static_cast<int32_t>(k), strings[k].c_str());
  return list;
}

// DB_CTRL_TITLE@(DBOX, NAME, TEXT): the control's label.
MoxData DbCtrlTitle(int32_t n, const MoxData* a) {
  const std::string label = TextArg(n, a, 2);
  Change(n, a, "DB_CTRL_TITLE@", [&](Control& c) { c.label = label; });
  return 0;
}

MoxData DbCtrlGrayed(int32_t n, const MoxData* a) {
  const bool grayed = IntArg(n, a, 2, 1) != 0;
  Change(n, a, "DB_CTRL_GRAYED@", [&](Control& c) { c.grayed = grayed; });
  return 0;
}

MoxData DbCtrlNoEcho(int32_t n, const MoxData* a) {
  const bool on = IntArg(n, a, 2, 1) != 0;
  Change(n, a, "DB_CTRL_NO_ECHO@",
         [&](Control& c) { c.kind = on ? ControlKind::kNoEcho : ControlKind::kField; });
  return 0;
}

// The pixmap names are a pixmap row's choices.
MoxData DbCtrlPixmaps(int32_t n, const MoxData* a) { return DbCtrlStrings(n, a); }

// DB_CTRL_COLOR@(DBOX, NAME, COLOUR) and DB_CTRL_BG_COLOR@(DBOX, NAME, COLOUR).
MoxData DbCtrlColor(int32_t n, const MoxData* a) {
  const std::string colour = ColourArg(n, a, 2, "DB_CTRL_COLOR@");
  Change(n, a, "DB_CTRL_COLOR@", [&](Control& c) { c.foreground = colour; });
  return 0;
}
MoxData DbCtrlBgColor(int32_t n, const MoxData* a) {
  const std::string colour = ColourArg(n, a, 2, "DB_CTRL_BG_COLOR@");
  Change(n, a, "DB_CTRL_BG_COLOR@", [&](Control& c) { c.background = colour; });
  return 0;
}

// DB_CREATE_CTRL@(DBOX, KIND, NAME, LABEL [, VALUE [, CALLBACK [, PANEL]]]).
MoxData DbCreateCtrl(int32_t n, const MoxData* a) {
  const int32_t id = BoxArg(n, a, "DB_CREATE_CTRL@");
  const auto kind = KindOfWord(TextArg(n, a, 1));
  if (!kind) MoxStrAbort(kDialogError, "Not a kind of control", TextArg(n, a, 1).c_str());
  Control c;
  c.kind = *kind;
  c.name = TextArg(n, a, 2);
  c.label = TextArg(n, a, 3);
  const MoxData v = Arg(n, a, 4);
  c.value = WqIsNumber(v) ? std::to_string(WqIntFromDataPtr(v)) : TextArg(n, a, 4);
  if (HoldsNumber(c.kind) && c.value.empty()) c.value.assign(1, '0');
  c.callback = TextArg(n, a, 5);
  c.panel = TextArg(n, a, 6);
  if (c.name.empty()) MoxStrAbort(kDialogError, "A control is named", "DB_CREATE_CTRL@");
  WithDialog(id, [&](Dialog& d) {
    if (Control* old = FindControl(d, c.name))
      *old = c;
    else
      d.controls.push_back(c);
  });
  return 0;
}

MoxData DbDestroyCtrl(int32_t n, const MoxData* a) {
  const int32_t id = BoxArg(n, a, "DB_DESTROY_CTRL@");
  const std::string name = TextArg(n, a, 1);
  WithDialog(id, [&](Dialog& d) {
    std::erase_if(d.controls, [&](const Control& c) { return c.name == name; });
  });
  return 0;
}

MoxData DbAcceptPokes(int32_t n, const MoxData* a) {
  const bool on = IntArg(n, a, 1, 1) != 0;
  WithDialog(BoxArg(n, a, "DB_ACCEPT_POKES@"), [&](Dialog& d) { d.acceptPokes = on; });
  return 0;
}

MoxData DbWindowRemain(int32_t n, const MoxData* a) {
  const bool on = IntArg(n, a, 1, 1) != 0;
  WithDialog(BoxArg(n, a, "DB_WINDOW_REMAIN@"), [&](Dialog& d) { d.modeless = on; });
  return 0;
}

// DB_GET_POKE@(DBOX): the oldest poke the box took and nobody read,
// [CODE, TEXT]; null when there is none.
MoxData DbGetPoke(int32_t n, const MoxData* a) {
  Poke poke;
  bool any = false;
  WithDialog(BoxArg(n, a, "DB_GET_POKE@"), [&](Dialog& d) {
    if (!d.pokes.empty()) {
      poke = d.pokes.front();
      d.pokes.erase(d.pokes.begin());
      any = true;
    }
  });
  return any ? WqAddStrToArray(WqAddIntToArray(0, 0, poke.code), 1, poke.text.c_str()) : 0;
}

// An edit box's text: one text, or lines joined by line breaks.
std::string EditText(int32_t n, const MoxData* a, int32_t i) {
  const MoxData v = Arg(n, a, i);
  if (!WqIsArray(v)) return TextArg(n, a, i);
  std::string text;
  for (int32_t k = 0; k < WqArraySize(v); ++k) {
    if (k > 0) text += '\n';
    text += WqStrFromArray(v, k);
  }
  return text;
}

// DB_EDITBOX_SET_DATA@(DBOX, NAME, TEXT or LINES): the whole text, the
// cursor at its end.
MoxData DbEditboxSetData(int32_t n, const MoxData* a) {
  const std::string text = EditText(n, a, 2);
  Change(n, a, "DB_EDITBOX_SET_DATA@", [&](Control& c) {
    c.value = text;
    c.cursor = -1;
    c.selStart = c.selEnd = 0;
  });
  return 0;
}

MoxData DbEditboxGetData(int32_t n, const MoxData* a) {
  std::string text;
  Change(n, a, "DB_EDITBOX_GET_DATA@", [&](Control& c) { text = c.value; });
  return Text(text);
}

MoxData DbEditboxClear(int32_t n, const MoxData* a) {
  Change(n, a, "DB_EDITBOX_CLEAR@", [&](Control& c) {
    c.value.clear();
    c.cursor = -1;
    c.selStart = c.selEnd = 0;
  });
  return 0;
}

// DB_EDITBOX_SELECTION@(DBOX, NAME, START, END): selects the characters
// from START up to END (kept within the text); the cursor goes to END.
MoxData DbEditboxSelection(int32_t n, const MoxData* a) {
  const int32_t start = IntArg(n, a, 2), end = IntArg(n, a, 3);
  Change(n, a, "DB_EDITBOX_SELECTION@", [&](Control& c) {
    const int32_t size = static_cast<int32_t>(c.value.size());
    c.selStart = std::clamp(std::min(start, end), 0, size);
    c.selEnd = std::clamp(std::max(start, end), 0, size);
    c.cursor = c.selEnd;
  });
  return 0;
}

// DB_EDITBOX_GET_SELECTION@(DBOX, NAME): [START, END]; both the cursor's
// place when nothing is selected.
MoxData DbEditboxGetSelection(int32_t n, const MoxData* a) {
  int32_t start = 0, end = 0;
  Change(n, a, "DB_EDITBOX_GET_SELECTION@", [&](Control& c) {
    const int32_t size = static_cast<int32_t>(c.value.size());
    start = std::clamp(c.selStart, 0, size);
    end = std::clamp(c.selEnd, 0, size);
    if (start >= end) start = end = c.cursor < 0 ? size : std::min(c.cursor, size);
  });
  return WqAddIntToArray(WqAddIntToArray(0, 0, start), 1, end);
}

// A table's rows: an array of rows, each an array of cells (or one cell).
std::vector<std::vector<std::string>> RowsArg(int32_t n, const MoxData* a, int32_t i) {
  std::vector<std::vector<std::string>> rows;
  const MoxData v = Arg(n, a, i);
  for (int32_t r = 0; WqIsArray(v) && r < WqArraySize(v); ++r) {
    const MoxData row = WqArrayElement(v, r);
    std::vector<std::string> cells;
    if (WqIsArray(row)) {
      for (int32_t k = 0; k < WqArraySize(row); ++k)
        cells.push_back(CellText(WqArrayElement(row, k)));
    } else {
      cells.push_back(CellText(row));
    }
    rows.push_back(std::move(cells));
  }
  return rows;
}

void KeepRowsInRange(Control& c) {
  const int32_t count = static_cast<int32_t>(c.rows.size());
  std::erase_if(c.selections, [&](int32_t r) { return r < 0 || r >= count; });
  if (std::atoi(c.value.c_str()) >= count) c.value = std::to_string(std::max(0, count - 1));
  c.topRow = std::clamp(c.topRow, 0, std::max(0, count - 1));
}

// DB_TABLE_SET_DATA@(DBOX, NAME, ROWS): the table's rows; the current row,
// the selection and the view stay where they can.
MoxData DbTableSetData(int32_t n, const MoxData* a) {
  auto rows = RowsArg(n, a, 2);
  Change(n, a, "DB_TABLE_SET_DATA@", [&](Control& c) {
    c.rows = std::move(rows);
    KeepRowsInRange(c);
  });
  return 0;
}

// DB_TABLE_SET_NEW_DATA@(DBOX, NAME, ROWS): new rows, shown from the first,
// nothing selected.
MoxData DbTableSetNewData(int32_t n, const MoxData* a) {
  auto rows = RowsArg(n, a, 2);
  Change(n, a, "DB_TABLE_SET_NEW_DATA@", [&](Control& c) {
    c.rows = std::move(rows);
    c.selections.clear();
    c.value.assign(1, '0');
    c.topRow = 0;
  });
  return 0;
}

MoxData DbTableClearData(int32_t n, const MoxData* a) {
  Change(n, a, "DB_TABLE_CLEAR_DATA@", [&](Control& c) {
    c.rows.clear();
    c.selections.clear();
    c.value.assign(1, '0');
    c.topRow = 0;
  });
  return 0;
}

MoxData DbTableGetData(int32_t n, const MoxData* a) {
  std::vector<std::vector<std::string>> rows;
  Change(n, a, "DB_TABLE_GET_DATA@", [&](Control& c) { rows = c.rows; });
  MoxData list = WqMakeArray(0);
  for (size_t r = 0; r < rows.size(); ++r) {
    MoxData row = WqMakeArray(0);
    for (size_t k = 0; k < rows[r].size(); ++k)
      row = WqAddStrToArray(row, static_cast<int32_t>(k), rows[r][k].c_str());
    list = WqWriteArray(list, static_cast<int32_t>(r), row);
  }
  return list;
}

// DB_TABLE_GET_SELECTIONS@(DBOX, NAME): the rows selected, in order.
MoxData DbTableGetSelections(int32_t n, const MoxData* a) {
  std::vector<int32_t> rows;
  Change(n, a, "DB_TABLE_GET_SELECTIONS@", [&](Control& c) { rows = TableSelections(c); });
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  MoxData list = WqMakeArray(0);
  for (size_t k = 0; k < rows.size(); ++k)
    list = WqAddIntToArray(list, static_cast<int32_t>(k), rows[k]);
  return list;
}

// DB_TABLE_SET_SELECTIONS@(DBOX, NAME, ROWS or ROW): selects them (those
// the table has); the first becomes the current row, in view.
MoxData DbTableSetSelections(int32_t n, const MoxData* a) {
  std::vector<int32_t> rows;
  const MoxData v = Arg(n, a, 2);
  if (WqIsArray(v)) {
    for (int32_t k = 0; k < WqArraySize(v); ++k) rows.push_back(WqIntFromArray(v, k));
  } else if (v != 0) {
    rows.push_back(IntArg(n, a, 2));
  }
  Change(n, a, "DB_TABLE_SET_SELECTIONS@", [&](Control& c) {
    const int32_t count = static_cast<int32_t>(c.rows.size());
    std::erase_if(rows, [&](int32_t r) { return r < 0 || r >= count; });
    if (!rows.empty()) ChooseTableRow(c, rows.front());
    c.selections = rows;
  });
  return 0;
}

MoxData DbTableGetTopRow(int32_t n, const MoxData* a) {
  int32_t top = 0;
  Change(n, a, "DB_TABLE_GET_TOP_ROW@", [&](Control& c) { top = c.topRow; });
  return WqMakeIntData(top);
}

MoxData DbTableSetNewTopRow(int32_t n, const MoxData* a) {
  const int32_t top = IntArg(n, a, 2);
  Change(n, a, "DB_TABLE_SET_NEW_TOP_ROW@", [&](Control& c) {
    c.topRow = std::clamp(top, 0, std::max(0, static_cast<int32_t>(c.rows.size()) - 1));
  });
  return 0;
}

// DB_TABLE_GET_DISP_LINES@(DBOX, NAME): the rows in view at once.
MoxData DbTableGetDispLines(int32_t n, const MoxData* a) {
  Change(n, a, "DB_TABLE_GET_DISP_LINES@", [](Control&) {});
  return WqMakeIntData(kTableRows);
}

// DB_CTRL_MULTI_SELECT@(DBOX, NAME [, ON]): a table (or list) whose rows
// are selected one by one, several at once.
MoxData DbCtrlMultiSelect(int32_t n, const MoxData* a) {
  const bool on = IntArg(n, a, 2, 1) != 0;
  Change(n, a, "DB_CTRL_MULTI_SELECT@", [&](Control& c) { c.multiSelect = on; });
  return 0;
}

MoxData DbTableHideHorizontalGrid(int32_t n, const MoxData* a) {
  const bool on = IntArg(n, a, 2, 1) != 0;
  Change(n, a, "DB_TABLE_HIDE_HORIZONTAL_GRID@", [&](Control& c) { c.hideHorizontalGrid = on; });
  return 0;
}

MoxData DbTableHideVerticalGrid(int32_t n, const MoxData* a) {
  const bool on = IntArg(n, a, 2, 1) != 0;
  Change(n, a, "DB_TABLE_HIDE_VERTICAL_GRID@", [&](Control& c) { c.hideVerticalGrid = on; });
  return 0;
}

// DB_SEND_POKE@(DBOX, TEXT [, CODE]): pokes a box of another task (or of
// this one): its window takes the poke as one of the sheet's (its poke
// controls get the text and run their callbacks; DB_GET_POKE@ reads it). 1
// when it was sent, 0 when the box takes no pokes.
MoxData DbSendPoke(int32_t n, const MoxData* a) {
  auto d = CopyOfDialog(BoxArg(n, a, "DB_SEND_POKE@"));
  if (!d || !d->acceptPokes) return WqMakeIntData(0);
  const std::string text = TextArg(n, a, 1);
  TmDialogPoke head{};
  head.code = IntArg(n, a, 2);
  head.from = DezoMyPid();
  head.textLength = static_cast<int32_t>(text.size());
  std::string body(reinterpret_cast<const char*>(&head), sizeof head);
  body += text;
  body.push_back('\0');
  const bool sent =
      WqSendMes(d->owner, body.data(), static_cast<int32_t>(body.size()), WQ_MSG_DIALOG_POKE) == 0;
  return WqMakeIntData(sent ? 1 : 0);
}

// DB_GET_POKE_DATA@(DBOX): the text of the oldest poke nobody read, null
// when there is none.
MoxData DbGetPokeData(int32_t n, const MoxData* a) {
  std::string text;
  bool any = false;
  WithDialog(BoxArg(n, a, "DB_GET_POKE_DATA@"), [&](Dialog& d) {
    if (!d.pokes.empty()) {
      text = d.pokes.front().text;
      d.pokes.erase(d.pokes.begin());
      any = true;
    }
  });
  return any ? Text(text) : 0;
}

constexpr host::interp::HostBuiltin kBuiltins[] = {
    {"STD_DIALOG$", &StdDialog},
    {"DB_DISPLAY@", &DbDisplay},
    {"DB_CANCELLED@", &DbCancelled},
    {"DB_EXIT_CTRL@", &DbExitCtrl},
    {"DB_CLOSE@", &DbClose},
    {"DB_TITLE@", &DbTitle},
    {"DB_ICON@", &DbIcon},
    {"DB_ICON_TITLE@", &DbIconTitle},
    {"DB_CTRL_VALUE@", &DbCtrlValue},
    {"DB_CTRL_GET_VALUE@", &DbCtrlGetValue},
    {"DB_CTRL_STRINGS@", &DbCtrlStrings},
    {"DB_CTRL_GET_STRINGS@", &DbCtrlGetStrings},
    {"DB_CTRL_TITLE@", &DbCtrlTitle},
    {"DB_CTRL_GRAYED@", &DbCtrlGrayed},
    {"DB_CTRL_NO_ECHO@", &DbCtrlNoEcho},
    {"DB_CTRL_PIXMAPS@", &DbCtrlPixmaps},
    {"DB_CTRL_COLOR@", &DbCtrlColor},
    {"DB_CTRL_BG_COLOR@", &DbCtrlBgColor},
    {"DB_CREATE_CTRL@", &DbCreateCtrl},
    {"DB_DESTROY_CTRL@", &DbDestroyCtrl},
    {"DB_ACCEPT_POKES@", &DbAcceptPokes},
    {"DB_WINDOW_REMAIN@", &DbWindowRemain},
    {"DB_GET_POKE@", &DbGetPoke},
    {"DB_SEND_POKE@", &DbSendPoke},
    {"DB_GET_POKE_DATA@", &DbGetPokeData},
    {"DB_EDITBOX_SET_DATA@", &DbEditboxSetData},
    {"DB_EDITBOX_GET_DATA@", &DbEditboxGetData},
    {"DB_EDITBOX_CLEAR@", &DbEditboxClear},
    {"DB_EDITBOX_SELECTION@", &DbEditboxSelection},
    {"DB_EDITBOX_GET_SELECTION@", &DbEditboxGetSelection},
    {"DB_TABLE_SET_DATA@", &DbTableSetData},
    {"DB_TABLE_SET_NEW_DATA@", &DbTableSetNewData},
    {"DB_TABLE_CLEAR_DATA@", &DbTableClearData},
    {"DB_TABLE_GET_DATA@", &DbTableGetData},
    {"DB_TABLE_GET_SELECTIONS@", &DbTableGetSelections},
    {"DB_TABLE_SET_SELECTIONS@", &DbTableSetSelections},
    {"DB_TABLE_GET_TOP_ROW@", &DbTableGetTopRow},
    {"DB_TABLE_SET_NEW_TOP_ROW@", &DbTableSetNewTopRow},
    {"DB_TABLE_GET_DISP_LINES@", &DbTableGetDispLines},
    {"DB_TABLE_HIDE_HORIZONTAL_GRID@", &DbTableHideHorizontalGrid},
    {"DB_TABLE_HIDE_VERTICAL_GRID@", &DbTableHideVerticalGrid},
    {"DB_CTRL_MULTI_SELECT@", &DbCtrlMultiSelect},
};

}  // namespace

std::span<const host::interp::HostBuiltin> DialogBuiltins() { return kBuiltins; }

}  // namespace host::dialogs
