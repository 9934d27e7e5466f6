// The dialog task of the dialog window tests: each call the tests name
// shows its box, and what the box's display answered is kept.
#include "dialog_window_task.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "../../support/mox_call_text.h"
#include "host/interpreter.h"
#include "host/notices.h"
#include "host/testing/prefs_testing.h"

namespace dialogwindowtest {

MoxData Text(const char* s) { return WqMakeStrData(static_cast<int32_t>(std::strlen(s)), s); }

// What the dialog task ran and what it got.
std::string gCall;
std::string gResult;
std::atomic<int32_t> gBox = 0;
std::atomic<int32_t> gNotice = 0;
std::atomic<int> gApplies = 0;
// The "between" box's task waits elsewhere after its first display until released, counting
// its waits there.
std::atomic<bool> gBetween = false, gRelease = false;
std::atomic<int> gBetweenWaits = 0;

MoxData Call(const char* name, std::initializer_list<MoxData> args) {
  MoxData list = WqMakeArray(0);
  int32_t k = 0;
  for (MoxData a : args) list = WqWriteArray(list, k++, a);
  MoxData result = 0;
  MoxCallByNameMoxArgArray(name, &result, list);
  WqFreeData(list);
  return result;
}

MoxData Texts(std::initializer_list<const char*> texts) {
  MoxData list = WqMakeArray(0);
  for (const char* t : texts) list = WqAddStrToArray(list, WqArraySize(list), t);
  return list;
}

void DialogTask(int, char**) {
  if (gCall == "font") {
    MoxData box = Call("STD_DIALOG$", {Text("omtext"), Texts({"Save Message", "File:"})});
    gResult = gwtest::CallByNameText("DB_DISPLAY@", {WqCopyData(box)});
    WqFreeData(Call("DB_CLOSE@", {box}));
  } else if (gCall == "yesno") {
    gResult = gwtest::CallByNameText("YES_NO_BOX$", {Text("Connect now?")});
  } else if (gCall == "resource") {
    MoxData texts = WqMakeArray(0);
    for (const char* t :
         {"Real Time Connect", "This document contains Real Time Cells",
          "Do you want to connect to the Real Time Engine now ?", "Connect", "help.d"})
      texts = WqAddStrToArray(texts, WqArraySize(texts), t);
    MoxData box = 0;
    MoxData name = Text("wqdeldoc");
    MoxCallByName("STD_DIALOG$", &box, 2, name, texts);
    WqFreeData(name);
    WqFreeData(texts);
    gResult = gwtest::CallByNameText("DB_DISPLAY@", {box});
  } else if (gCall == "modeless") {
    // Shown again after each press of its action until it is cancelled.
    MoxData box = Call("STD_DIALOG$", {Text("wqdeldoc"),
                                       Texts({"Range Box", "Pick a range", "", "Apply", "r.d"})});
    gBox = WqIntFromArray(box, 0);
    WqFreeData(
        Call("DB_CREATE_CTRL@", {WqCopyData(box), Text("field"), Text("range"), Text("Range:")}));
    WqFreeData(Call("DB_CREATE_CTRL@", {WqCopyData(box), Text("field"), Text("poke_selection"),
                                        Text(""), Text(""), Text("copy_selection$")}));
    WqFreeData(Call("DB_WINDOW_REMAIN@", {WqCopyData(box), WqMakeIntData(1)}));
    WqFreeData(Call("DB_ACCEPT_POKES@", {WqCopyData(box), WqMakeIntData(1)}));
    for (;;) {
      MoxData exit = Call("DB_DISPLAY@", {WqCopyData(box)});
      if (exit == 0) break;
      WqFreeData(exit);
      ++gApplies;
    }
    MoxData poke = Call("DB_GET_POKE@", {WqCopyData(box)});
    gResult = hosttest::DescribeValue(poke);
    WqFreeData(poke);
    WqFreeData(Call("DB_CLOSE@", {box}));
  } else if (gCall == "between") {
    // After the first Apply the task waits in a loop of its own, as a sheet's would, which takes
    // every message it gets; then the box is shown again until it is cancelled.
    MoxData box = Call("STD_DIALOG$", {Text("wqdeldoc"),
                                       Texts({"Range Box", "Pick a range", "", "Apply", "r.d"})});
    gBox = WqIntFromArray(box, 0);
    WqFreeData(
        Call("DB_CREATE_CTRL@", {WqCopyData(box), Text("field"), Text("range"), Text("Range:")}));
    WqFreeData(Call("DB_CREATE_CTRL@", {WqCopyData(box), Text("field"), Text("poke_selection"),
                                        Text(""), Text(""), Text("copy_selection$")}));
    WqFreeData(Call("DB_WINDOW_REMAIN@", {WqCopyData(box), WqMakeIntData(1)}));
    WqFreeData(Call("DB_ACCEPT_POKES@", {WqCopyData(box), WqMakeIntData(1)}));
    for (;;) {
      MoxData exit = Call("DB_DISPLAY@", {WqCopyData(box)});
      if (exit == 0) break;
      WqFreeData(exit);
      if (++gApplies > 1) continue;
      gBetween = true;
      while (!gRelease) {
        WqTimedGetMessage(20, nullptr, nullptr, nullptr, nullptr, nullptr);
        WqMessageAbsorbed();
        ++gBetweenWaits;
      }
    }
    MoxData poke = Call("DB_GET_POKE@", {WqCopyData(box)});
    gResult = hosttest::DescribeValue(poke);
    WqFreeData(poke);
    WqFreeData(Call("DB_CLOSE@", {box}));
  } else if (gCall == "pixmaps") {
    MoxData box = Call("STD_DIALOG$", {Text("pixbox")});
    WqFreeData(Call("DB_CTRL_BG_COLOR@", {WqCopyData(box), Text("name"), Text("#ff0000")}));
    MoxData blue = WqAddIntToArray(WqAddIntToArray(WqAddIntToArray(0, 0, 0), 1, 0), 2, 255);
    WqFreeData(Call("DB_CTRL_COLOR@", {WqCopyData(box), Text("name"), blue}));
    WqFreeData(Call("DB_CTRL_VALUE@", {WqCopyData(box), Text("name"), Text("Bars")}));
    WqFreeData(Call("DB_ICON@", {WqCopyData(box), Text("bars")}));
    WqFreeData(Call("DB_ICON_TITLE@", {WqCopyData(box), Text("Charts")}));
    WqFreeData(Call("DB_DISPLAY@", {WqCopyData(box)}));
    MoxData chosen = Call("DB_CTRL_GET_VALUE@", {WqCopyData(box), Text("kind")});
    gResult = hosttest::DescribeValue(chosen);
    WqFreeData(chosen);
    WqFreeData(Call("DB_CLOSE@", {box}));
  } else if (gCall == "editbox") {
    // Two lines with "Dear" selected; what was typed, and where the cursor
    // ended, once OK ended the box.
    MoxData box = Call("STD_DIALOG$", {Text("notebox")});
    WqFreeData(Call("DB_EDITBOX_SET_DATA@",
                    {WqCopyData(box), Text("body"), Texts({"Dear Ben,", "the budget"})}));
    WqFreeData(Call("DB_EDITBOX_SELECTION@",
                    {WqCopyData(box), Text("body"), WqMakeIntData(4), WqMakeIntData(0)}));
    gResult = gwtest::CallByNameText("DB_DISPLAY@", {WqCopyData(box)});
    MoxData text = Call("DB_EDITBOX_GET_DATA@", {WqCopyData(box), Text("body")});
    gResult += "|" + std::string(WqStrPtrFromDataPtr(text)) + "|" +
               gwtest::CallByNameText("DB_EDITBOX_GET_SELECTION@", {WqCopyData(box), Text("body")});
    WqFreeData(text);
    WqFreeData(Call("DB_EDITBOX_CLEAR@", {WqCopyData(box), Text("body")}));
    gResult +=
        "|" + gwtest::CallByNameText("DB_EDITBOX_GET_DATA@", {WqCopyData(box), Text("body")});
    WqFreeData(Call("DB_CLOSE@", {box}));
  } else if (gCall == "table") {
    // Eight rows, the second and fourth selected; what is selected, the
    // first row in view and the current row once OK ended the box.
    MoxData box = Call("STD_DIALOG$", {Text("tablebox")});
    MoxData rows = WqMakeArray(0);
    for (int k = 0; k < 8; ++k)
      rows = WqWriteArray(rows, k, Texts({"anna", ("Budget " + std::to_string(k)).c_str()}));
    WqFreeData(Call("DB_TABLE_SET_DATA@", {WqCopyData(box), Text("messages"), rows}));
    WqFreeData(Call("DB_TABLE_HIDE_HORIZONTAL_GRID@", {WqCopyData(box), Text("messages")}));
    MoxData picked = WqAddIntToArray(WqAddIntToArray(0, 0, 3), 1, 1);
    WqFreeData(Call("DB_TABLE_SET_SELECTIONS@", {WqCopyData(box), Text("messages"), picked}));
    gResult =
        gwtest::CallByNameText("DB_TABLE_GET_SELECTIONS@", {WqCopyData(box), Text("messages")});
    gResult += "|" + gwtest::CallByNameText("DB_DISPLAY@", {WqCopyData(box)});
    for (const char* read :
         {"DB_TABLE_GET_SELECTIONS@", "DB_TABLE_GET_TOP_ROW@", "DB_CTRL_GET_VALUE@"})
      gResult += "|" + gwtest::CallByNameText(read, {WqCopyData(box), Text("messages")});
    WqFreeData(Call("DB_CLOSE@", {box}));
  } else if (gCall == "multitable") {
    // The same rows in a table of several selections, row 1 selected.
    MoxData box = Call("STD_DIALOG$", {Text("tablebox")});
    MoxData rows = WqMakeArray(0);
    for (int k = 0; k < 8; ++k)
      rows = WqWriteArray(rows, k, Texts({"anna", ("Budget " + std::to_string(k)).c_str()}));
    WqFreeData(Call("DB_TABLE_SET_DATA@", {WqCopyData(box), Text("messages"), rows}));
    WqFreeData(Call("DB_CTRL_MULTI_SELECT@", {WqCopyData(box), Text("messages")}));
    WqFreeData(
        Call("DB_TABLE_SET_SELECTIONS@", {WqCopyData(box), Text("messages"), WqMakeIntData(1)}));
    gResult = gwtest::CallByNameText("DB_DISPLAY@", {WqCopyData(box)});
    for (const char* read : {"DB_TABLE_GET_SELECTIONS@", "DB_CTRL_GET_VALUE@"})
      gResult += "|" + gwtest::CallByNameText(read, {WqCopyData(box), Text("messages")});
    WqFreeData(Call("DB_CLOSE@", {box}));
  } else if (gCall == "menubar") {
    // A box with a menu bar (Print grayed) and an express line, shown
    // until it is cancelled: each menu item that ends a display is run by
    // its macro, as the mail windows' loops do.
    MoxData box = Call("STD_DIALOG$",
                       {Text("wqdeldoc"), Texts({"Mail Box", "Messages", "", "Apply", "m.d"})});
    gBox = WqIntFromArray(box, 0);
    MoxData file = WqMakeArray(0);
    for (const auto& [label, macro] :
         {std::pair{"Compose...", "compose_test@"}, {"Print", "print_test@"}})
      file = WqWriteArray(file, WqArraySize(file), Texts({label, macro}));
    file = WqAddStrToArray(file, WqArraySize(file), "-");
    file = WqWriteArray(file, WqArraySize(file), Texts({"Close", "close_test@"}));
    MoxData view = WqWriteArray(WqMakeArray(0), 0, Texts({"Express Line", "toggle_line_test@"}));
    MoxData bar = WqWriteArray(
        WqWriteArray(WqMakeArray(0), 0, WqWriteArray(WqAddStrToArray(0, 0, "File"), 1, file)), 1,
        WqWriteArray(WqAddStrToArray(0, 0, "View"), 1, view));
    WqFreeData(Call("DB_MENU_BAR@", {WqCopyData(box), bar}));
    WqFreeData(Call("DB_MENU_STATUS@", {WqCopyData(box), Text("print_test@"), WqMakeIntData(0)}));
    WqFreeData(Call("DB_VIEW_EXPRESSLINE@", {WqCopyData(box), WqMakeIntData(1)}));
    WqFreeData(Call("DB_EXPRESSLINE_STATUS@", {WqCopyData(box), Text("In tray: 2 messages")}));
    WqFreeData(Call("DB_WINDOW_REMAIN@", {WqCopyData(box), WqMakeIntData(1)}));
    for (;;) {
      MoxData exit = Call("DB_DISPLAY@", {WqCopyData(box)});
      MoxData word = Call("DB_MENU_BAR_WORD@", {WqCopyData(box)});
      gResult += hosttest::DescribeValue(exit) + " " + hosttest::DescribeValue(word) + "|";
      if (exit == 0 || word == 0) {
        WqFreeData(exit);
        WqFreeData(word);
        break;
      }
      WqFreeData(Call(WqStrPtrFromDataPtr(exit), {}));
      WqFreeData(exit);
      WqFreeData(word);
    }
    WqFreeData(Call("DB_CLOSE@", {box}));
  } else if (gCall == "boxwindow") {
    // A notice shown without a wait, then a box made by the macro over it,
    // of variable size, its focus on its second field; ended by Escape.
    MoxData notice = Call("DB_CREATE_DIALOG@", {Text("Searching")});
    WqFreeData(Call("DB_CREATE_CTRL@",
                    {WqCopyData(notice), Text("label"), Text("what"), Text("Searching...")}));
    gNotice = WqIntFromArray(notice, 0);
    gResult = gwtest::CallByNameText("DB_DISPLAY_ONLY@", {WqCopyData(notice)});
    MoxData box = Call("DB_CREATE_DIALOG@", {Text("Find Messages")});
    for (const char* field : {"sender", "subject"})
      WqFreeData(
          Call("DB_CREATE_CTRL@", {WqCopyData(box), Text("field"), Text(field), Text(field)}));
    WqFreeData(Call("DB_SET_PARENT_DLG_ID@", {WqCopyData(box), WqCopyData(notice)}));
    WqFreeData(Call("DB_VAR_SIZE@", {WqCopyData(box), WqMakeIntData(600), WqMakeIntData(400)}));
    WqFreeData(Call("DB_RESIZE_INFO@", {WqCopyData(box), Text("resized_test$")}));
    WqFreeData(Call("DB_SET_KEYFOCUS@", {WqCopyData(box), Text("subject")}));
    gBox = WqIntFromArray(box, 0);
    gResult += "|" + gwtest::CallByNameText("DB_DISPLAY@", {WqCopyData(box)});
    gResult +=
        "|" + gwtest::CallByNameText("DB_CTRL_GET_VALUE@", {WqCopyData(box), Text("subject")});
    WqFreeData(Call("DB_CLOSE@", {box}));
    WqFreeData(Call("DB_CLOSE@", {notice}));
  } else if (gCall == "tableextras") {
    // Three rows typed into, their columns dragged wider, with pictures in
    // the marker column for the first and third rows and the corner.
    MoxData box = Call("STD_DIALOG$", {Text("tablebox")});
    MoxData rows = WqMakeArray(0);
    for (int k = 0; k < 3; ++k)
      rows = WqWriteArray(rows, k, Texts({"anna", ("Budget " + std::to_string(k)).c_str()}));
    WqFreeData(Call("DB_TABLE_SET_DATA@", {WqCopyData(box), Text("messages"), rows}));
    WqFreeData(Call("DB_TABLE_ALLOW_EDITING@", {WqCopyData(box), Text("messages")}));
    // The first column starts 40 pixels wide; the widths are read back after the drag.
    MoxData widths = WqWriteArray(WqMakeArray(0), 0, WqMakeIntData(40));
    WqFreeData(Call("DB_TABLE_ALLOW_COLUMN_RESIZING@",
                    {WqCopyData(box), Text("messages"), WqMakeIntData(1), widths}));
    WqFreeData(Call("DB_TABLE_MARKER_PIXMAPS@",
                    {WqCopyData(box), Text("messages"), Texts({"bars", "", "bars"})}));
    WqFreeData(Call("DB_TABLE_CORNER_PIXMAPS@", {WqCopyData(box), Text("messages"), Text("bars")}));
    WqFreeData(
        Call("DB_TABLE_SET_MARKER_WIDTH@", {WqCopyData(box), Text("messages"), WqMakeIntData(24)}));
    gResult = gwtest::CallByNameText("DB_DISPLAY@", {WqCopyData(box)});
    gResult +=
        "|" + gwtest::CallByNameText("DB_TABLE_GET_DATA@", {WqCopyData(box), Text("messages")});
    gResult += "|" + gwtest::CallByNameText("DB_TABLE_ALLOW_COLUMN_RESIZING@",
                                            {WqCopyData(box), Text("messages")});
    WqFreeData(Call("DB_CLOSE@", {box}));
  } else if (gCall == "controls") {
    // A code field of four digits in a red box and the fixed-width font
    // with a menu, a field the focus passes by, two toggles of a group.
    MoxData box = Call("STD_DIALOG$", {Text("ctrlbox")});
    gBox = WqIntFromArray(box, 0);
    WqFreeData(Call("DB_CTRL_VALID_CHARS@", {WqCopyData(box), Text("code"), Text("0123456789")}));
    WqFreeData(Call("DB_CTRL_LENGTH@", {WqCopyData(box), Text("code"), WqMakeIntData(4)}));
    WqFreeData(Call("DB_CTRL_WIDGET_COLOR@", {WqCopyData(box), Text("code"), Text("#ff0000")}));
    WqFreeData(Call("DB_CTRL_MONOSPACE@", {WqCopyData(box), Text("code")}));
    MoxData items = WqWriteArray(WqMakeArray(0), 0, Texts({"Clear", "clear_code$"}));
    items = WqWriteArray(items, 1, Texts({"Fill", "fill_code$"}));
    WqFreeData(Call("DB_CTRL_RIGHT_MOUSE_MENU@", {WqCopyData(box), Text("code"), items}));
    WqFreeData(Call("DB_CTRL_PICKABLE@", {WqCopyData(box), Text("skip"), WqMakeIntData(0)}));
    for (const char* toggle : {"a", "b"})
      WqFreeData(Call("DB_CTRL_MUX_TOGGLE@", {WqCopyData(box), Text(toggle), Text("pair")}));
    gResult = gwtest::CallByNameText("DB_DISPLAY@", {WqCopyData(box)});
    for (const char* name : {"code", "skip", "a", "b"})
      gResult += "|" + gwtest::CallByNameText("DB_CTRL_GET_VALUE@", {WqCopyData(box), Text(name)});
    WqFreeData(Call("DB_CLOSE@", {box}));
  } else if (gCall == "tree") {
    // In tray; Cabinet (open) with Work and Home (closed, with Bills);
    // Boards (open) with News. The nodes selected and the keys' node once
    // OK ended the box.
    MoxData cabinet = Call("CRT_TREE_TOP$", {Text("Cabinet"), Text("cabinet")});
    for (const char* folder : {"Work", "Home"})
      cabinet = Call("CRT_TREE_NODE$", {cabinet, WqMakeArray(0), Text(folder), Text("folder")});
    cabinet = Call("CRT_TREE_NODE$", {cabinet, WqAddIntToArray(0, 0, 1), Text("Bills"), 0});
    MoxData boards = Call("CRT_TREE_TOP$", {Text("Boards"), 0});
    boards = Call("CRT_TREE_NODE$", {boards, WqMakeArray(0), Text("News"), 0});
    MoxData trees = WqWriteArray(WqMakeArray(0), 0, Call("CRT_TREE_TOP$", {Text("In tray"), 0}));
    trees = WqWriteArray(WqWriteArray(trees, 1, cabinet), 2, boards);
    MoxData box = Call("STD_DIALOG$", {Text("treebox")});
    gBox = WqIntFromArray(box, 0);
    WqFreeData(Call("DB_TRAY_SET_DATA@", {WqCopyData(box), Text("t"), trees}));
    gResult = gwtest::CallByNameText("DB_DISPLAY@", {WqCopyData(box)});
    for (const char* read : {"DB_TRAY_GET_SELECTIONS@", "DB_CTRL_GET_VALUE@"})
      gResult += "|" + gwtest::CallByNameText(read, {WqCopyData(box), Text("t")});
    WqFreeData(Call("DB_CLOSE@", {box}));
  } else if (gCall == "widebuttons") {
    // A row of nine buttons, three with labels wider than a button's usual width.
    MoxData box = Call("DB_CREATE_DIALOG@", {Text("Buttons")});
    for (const char* label : {"Open", "Compose...", "Read", "Reply...", "Forward...", "Delete",
                              "Empty Waste Basket", "Send and Remain", "Paste Reply Text"})
      WqFreeData(
          Call("DB_CREATE_CTRL@", {WqCopyData(box), Text("button"), Text(label), Text(label)}));
    gResult = gwtest::CallByNameText("DB_DISPLAY@", {WqCopyData(box)});
    WqFreeData(Call("DB_CLOSE@", {box}));
  } else if (gCall == "placed") {
    // A hidden field, a field that keeps the focus, and a default button
    // the macro chose; the box as wide as it asked.
    MoxData box = Call("DB_CREATE_DIALOG@", {Text("Placed")});
    const char* controls[][3] = {{"field", "f", "Hidden:"},
                                 {"field", "g", "Name:"},
                                 {"button", "ok", "OK"},
                                 {"button", "go", "Go"}};
    for (const auto& c : controls)
      WqFreeData(Call("DB_CREATE_CTRL@", {WqCopyData(box), Text(c[0]), Text(c[1]), Text(c[2])}));
    WqFreeData(Call("DB_CTRL_DISPLAY@", {WqCopyData(box), Text("f"), WqMakeIntData(0)}));
    WqFreeData(Call("DB_CTRL_DEFAULT_BUTTON@", {WqCopyData(box), Text("go"), WqMakeIntData(1)}));
    WqFreeData(Call("DB_WIDTH@", {WqCopyData(box), WqMakeIntData(600)}));
    gResult = gwtest::CallByNameText("DB_DISPLAY@", {WqCopyData(box)});
    for (const char* read : {"DB_EXIT_CTRL@", "DB_EXIT_CODE@"})
      gResult += "|" + gwtest::CallByNameText(read, {WqCopyData(box)});
    WqFreeData(Call("DB_CLOSE@", {box}));
  } else if (gCall == "longlabels") {
    // Fields under a short label, a long one and one longer than the label
    // column may grow.
    MoxData box = Call("DB_CREATE_DIALOG@", {Text("Labels")});
    const char* fields[][2] = {
        {"name", "Name:"},
        {"wp", "Preferred word processor format:"},
        {"gr",
         "The document format this recipient would rather receive for graphics and "
         "pictures of all kinds:"}};
    for (const auto& f : fields)
      WqFreeData(Call("DB_CREATE_CTRL@", {WqCopyData(box), Text("field"), Text(f[0]), Text(f[1])}));
    WqFreeData(Call("DB_CREATE_CTRL@", {WqCopyData(box), Text("button"), Text("ok"), Text("OK")}));
    gResult = gwtest::CallByNameText("DB_DISPLAY@", {WqCopyData(box)});
    WqFreeData(Call("DB_CLOSE@", {box}));
  } else if (gCall == "open") {
    MoxData types = WqWriteArray(
        WqMakeArray(0), 0,
        WqAddStrToArray(WqAddStrToArray(0, 0, "Morvex Spreadsheets [*.ms]"), 1, ".ms"));
    gResult =
        gwtest::CallByNameText("NEW_OPEN$", {Text("opendlg"), Text("Open"), Text(""), types,
                                             Text("*"), Text("opened$"), Text(""), Text("/data")});
  }
}

}  // namespace dialogwindowtest
