// Dialog boxes as X windows under the fixture's server: a task shows the box
// and waits in its message wait while the test types through XTest; Tab
// moves the focus, Return presses the default (or the focused) button,
// Escape cancels, typed keys go into the focused field. A box that remains
// keeps its window between displays and takes pokes; a pixmap row shows its
// pictures and colours given to a control are drawn.
#include <gtest/gtest.h>

#include "dialog_task_fixture.h"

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

namespace {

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

class DialogWindowTest : public gwtest::DialogTaskTest {
 protected:
  DialogWindowTest() : DialogTaskTest("dialog-window-test") {}

  void SetUp() override {
    DialogTaskTest::SetUp();
    hosttest::ClearShownDialogs();
  }

  // Starts the dialog task and waits until its box is painted.
  TaskId Show(const char* call) {
    gCall = call;
    gResult.clear();
    return StartDialogTask(&DialogTask);
  }
};

// The dialog font preferences: a box in a larger bold face grows with it;
// a face that no font matches leaves the host's.
TEST_F(DialogWindowTest, TheDialogFontFollowsThePreferences) {
  const auto height = [this](const char* size, const char* weight, const char* family) {
    hosttest::SetPreferenceByName("wqDialogMainFontSize", size);
    hosttest::SetPreferenceByName("wqDialogMainFontWeight", weight);
    hosttest::SetPreferenceByName("wqDialogMainFont", family);
    const TaskId task = Show("font");
    EXPECT_NE(window_, 0u);
    XWindowAttributes a{};
    EXPECT_TRUE(XGetWindowAttributes(test_, window_, &a));
    Shot(std::string("dialog_font_") + (*size ? size : "host") + (*family ? family : ""));
    gwtest::PressKey(test_, XK_Escape);
    End(task);
    EXPECT_EQ(gResult, "0 null");
    return a.height;
  };
  const int host = height("", "", "");
  const int large = height("24", "bold", "helvetica");
  const int none = height("24", "", "nosuchface");
  hosttest::SetPreferenceByName("wqDialogMainFontSize", "");
  hosttest::SetPreferenceByName("wqDialogMainFont", "");
  EXPECT_GT(large, host + 20);
  EXPECT_EQ(none, host);
}

TEST_F(DialogWindowTest, AYesNoBoxAnswersByItsKeys) {
  TaskId task = Show("yesno");
  ASSERT_NE(window_, 0u);
  gwtest::PressKey(test_, XK_Return);
  End(task);
  EXPECT_EQ(gResult, "0 1");
  task = Show("yesno");
  ASSERT_NE(window_, 0u);
  Key(XK_Tab);
  gwtest::PressKey(test_, XK_Return);
  End(task);
  EXPECT_EQ(gResult, "0 0");
  task = Show("yesno");
  ASSERT_NE(window_, 0u);
  gwtest::PressKey(test_, XK_Escape);
  End(task);
  EXPECT_EQ(gResult, "0 0");
}

TEST_F(DialogWindowTest, AResourceBoxShowsItsLinesAndTheDefaultButtonEndsIt) {
  const TaskId task = Show("resource");
  ASSERT_NE(window_, 0u);
  XWindowAttributes a{};
  ASSERT_TRUE(XGetWindowAttributes(test_, window_, &a));
  const gwtest::Shot shot = gwtest::Grab(test_, window_, 0, 0, static_cast<unsigned>(a.width),
                                         static_cast<unsigned>(a.height));
  gwtest::WritePng(shot, gwtest::ShotPath("dialog_real_time_connect"));
  EXPECT_GT(shot.count(0, 0, a.width, a.height, 0x000000), 200) << "nothing drawn";
  gwtest::PressKey(test_, XK_Return);
  End(task);
  EXPECT_EQ(gResult, "0 \"do\"");
  ASSERT_FALSE(hosttest::ShownDialogs().empty());
  EXPECT_EQ(hosttest::ShownDialogs().back().title, "Real Time Connect");
}

TEST_F(DialogWindowTest, TheOpenDialogTakesATypedNameAndReturn) {
  std::string opened;
  hosttest::RegisterMoxFunction("opened$", [&opened](std::span<const MoxData> args) {
    opened = WqStrFromArray(args[0], 0);
    return WqMakeIntData(1);
  });
  TaskId task = Show("open");
  ASSERT_NE(window_, 0u);
  Key(XK_Tab);
  Key(XK_Tab);
  for (char c : std::string("budget.ms")) Key(c == '.' ? XK_period : static_cast<unsigned long>(c));
  gwtest::PressKey(test_, XK_Return);
  End(task);
  EXPECT_EQ(gResult, "0 1");
  EXPECT_EQ(opened, "/data/budget.ms");
  // Escape opens nothing.
  opened.clear();
  task = Show("open");
  ASSERT_NE(window_, 0u);
  gwtest::PressKey(test_, XK_Escape);
  End(task);
  EXPECT_EQ(gResult, "0 null");
  EXPECT_TRUE(opened.empty());
}

// A poke (the sheet's, or one another task sends the box) becomes the
// value of the box's poke control, whose callback puts it into the range
// field; Apply leaves the same window up for the next
// display, and Escape ends the box, after which nobody hears pokes.
TEST_F(DialogWindowTest, ARemainingBoxKeepsItsWindowAndTakesPokes) {
  hosttest::RegisterMoxFunction("copy_selection$", [](std::span<const MoxData>) -> MoxData {
    MoxData value = Call("DB_CTRL_GET_VALUE@", {0, Text("poke_selection")});
    WqFreeData(Call("DB_CTRL_VALUE@", {0, Text("range"), value}));
    return 0;
  });
  gApplies = 0;
  const TaskId task = Show("modeless");
  ASSERT_NE(window_, 0u);
  EXPECT_EQ(TmPokeDialogs(nullptr, 10301, "A:B2..A:C4"), 1);
  // The box's task takes the poke and paints in one turn.
  EXPECT_TRUE(Until([] {
    return gwtest::CallByNameText("DB_CTRL_GET_VALUE@", {WqMakeIntData(gBox), Text("range")}) ==
           "0 \"A:B2..A:C4\"";
  }));
  const gwtest::Shot poked = Shot("dialog_modeless_poked");
  EXPECT_GT(poked.count(0, 0, poked.width, poked.height, 0x000000), 200);
  // Another task's macro pokes the box itself, as a poke of the sheet's.
  EXPECT_EQ(gwtest::CallByNameText("DB_SEND_POKE@",
                                   {WqMakeIntData(gBox), Text("A:D5"), WqMakeIntData(10301)}),
            "0 1");
  EXPECT_TRUE(Until([] {
    return gwtest::CallByNameText("DB_CTRL_GET_VALUE@", {WqMakeIntData(gBox), Text("range")}) ==
           "0 \"A:D5\"";
  }));
  // A macro sent to the box's task runs there while the box waits, and the
  // window shows what it changed.
  hosttest::RegisterMoxFunction("set_range_test$", [](std::span<const MoxData>) -> MoxData {
    WqFreeData(Call("DB_CTRL_VALUE@", {WqMakeIntData(gBox), Text("range"), Text("A:Z9")}));
    return 0;
  });
  const uint64_t painted = hosttest::DialogPaints();
  EXPECT_EQ(gwtest::CallByNameText("SEND_MESSAGE@",
                                   {WqMakeIntData(DezoUIDPid(task)), Text("set_range_test$")}),
            "0 1");
  EXPECT_EQ(hosttest::WaitForDialogPaint(painted, 5000), window_);
  EXPECT_EQ(gwtest::CallByNameText("DB_CTRL_GET_VALUE@", {WqMakeIntData(gBox), Text("range")}),
            "0 \"A:Z9\"");
  const uint64_t before = hosttest::DialogPaints();
  gwtest::PressKey(test_, XK_Return);
  EXPECT_TRUE(Until([] { return gApplies == 1; }));
  EXPECT_EQ(hosttest::WaitForDialogPaint(before, 5000), window_) << "the window went";
  gwtest::PressKey(test_, XK_Escape);
  End(task);
  EXPECT_EQ(gApplies, 1);
  EXPECT_EQ(gResult, "[10301, \"A:B2..A:C4\"]");
  EXPECT_EQ(TmPokeDialogs(nullptr, 10301, "A:A1"), 0);
}

// A poke that comes while the box's task waits elsewhere between two displays is not lost to
// that wait: the next display takes it (its callback fills the range) and DB_GET_POKE@ has it.
TEST_F(DialogWindowTest, APokeBetweenDisplaysWaitsForTheNextDisplay) {
  hosttest::RegisterMoxFunction("copy_selection$", [](std::span<const MoxData>) -> MoxData {
    MoxData value = Call("DB_CTRL_GET_VALUE@", {0, Text("poke_selection")});
    WqFreeData(Call("DB_CTRL_VALUE@", {0, Text("range"), value}));
    return 0;
  });
  gApplies = 0;
  gBetween = gRelease = false;
  const TaskId task = Show("between");
  ASSERT_NE(window_, 0u);
  gwtest::PressKey(test_, XK_Return);
  ASSERT_TRUE(Until([] { return gBetween.load(); })) << "the first display did not end";
  EXPECT_EQ(TmPokeDialogs(nullptr, 10301, "A:E6"), 1);
  // Two whole waits of the other loop after the poke was sent: it has had the poke's message.
  const int waits = gBetweenWaits;
  ASSERT_TRUE(Until([&] { return gBetweenWaits >= waits + 2; })) << "the task's own loop stopped";
  gRelease = true;
  EXPECT_TRUE(Until([] {
    return gwtest::CallByNameText("DB_CTRL_GET_VALUE@", {WqMakeIntData(gBox), Text("range")}) ==
           "0 \"A:E6\"";
  })) << "the next display did not take the poke";
  gwtest::PressKey(test_, XK_Escape);
  End(task);
  EXPECT_EQ(gResult, "[10301, \"A:E6\"]");
}

// An edit box holds several lines: typed text replaces the selection, Return
// starts a new line, the arrows, End and BackSpace edit where the cursor
// is, and Tab leaves the box for the default button.
TEST_F(DialogWindowTest, AnEditBoxTakesLinesWhereItsCursorIs) {
  const std::string dir = testing::TempDir() + "/notebox_dialogs";
  std::filesystem::create_directories(dir);
  std::ofstream(dir + "/notebox.dlg") << "title \"Note\"\n"
                                         "field subject \"Subject:\"\n"
                                         "editbox body \"Message:\"\n"
                                         "button ok \"OK\" default\n"
                                         "button cancel \"Cancel\" cancel\n";
  setenv("WQ_DIALOG_DIR", dir.c_str(), 1);
  const TaskId task = Show("editbox");
  unsetenv("WQ_DIALOG_DIR");
  ASSERT_NE(window_, 0u);
  auto type = [&](const std::string& s) {
    for (char c : s) {
      const uint64_t before = hosttest::DialogPaints();
      gwtest::TypeText(test_, std::string(1, c));
      hosttest::WaitForDialogPaint(before, 5000);
    }
  };
  Key(XK_Tab);
  type("Hello");
  Key(XK_End);
  Key(XK_BackSpace);
  Key(XK_Down);
  Key(XK_End);
  Key(XK_Return);
  type("is ready.");
  const gwtest::Shot shot = Shot("dialog_editbox_lines");
  // Three rows of text in the box: ink on each row's band right of the label column.
  int rows = 0;
  for (int y = 40; y < shot.height - 40; y += 2)
    if (shot.count(160, y, shot.width - 180, 2, 0x000000) > 3) ++rows;
  EXPECT_GE(rows, 9);
  Key(XK_Tab);
  gwtest::PressKey(test_, XK_Return);
  End(task);
  EXPECT_EQ(gResult, "0 \"ok\"|Hello Ben\nthe budget\nis ready.|0 [30, 30]|0 \"\"");
}

// A table shows six of its rows below the titles: Down moves the current
// row (shown inverted, the view following it) and a click chooses the row
// under the pointer.
TEST_F(DialogWindowTest, ATableFollowsItsCurrentRowAndAClick) {
  const std::string dir = testing::TempDir() + "/tablebox_dialogs";
  std::filesystem::create_directories(dir);
  std::ofstream(dir + "/tablebox.dlg") << "title \"Messages\"\n"
                                          "table messages \"Messages:\" \"Sender|Subject\"\n"
                                          "button ok \"OK\" default\n"
                                          "button cancel \"Cancel\" cancel\n";
  setenv("WQ_DIALOG_DIR", dir.c_str(), 1);
  const TaskId task = Show("table");
  unsetenv("WQ_DIALOG_DIR");
  ASSERT_NE(window_, 0u);
  // From the current row (3) down past the last (7).
  for (int k = 0; k < 6; ++k) Key(XK_Down);
  const gwtest::Shot shot = Shot("dialog_table_rows");
  // The current row's band: the longest run of black lines at the table's
  // right end, past the texts (the rows' grid lines are hidden, the
  // titles' line is one long).
  int top = -1, row = 0;
  for (int y = 0, run = 0; y < shot.height; ++y) {
    run = shot.count(shot.width - 40, y, 24, 1, 0x000000) == 24 ? run + 1 : 0;
    if (run > row) {
      row = run;
      top = y - run + 1;
    }
  }
  ASSERT_GT(row, 8);
  // Four rows above the last in view: the second row in view.
  int x = 0, y = 0;
  Window child = 0;
  XTranslateCoordinates(test_, window_, DefaultRootWindow(test_), 200, top - 4 * row + row / 2, &x,
                        &y, &child);
  const uint64_t before = hosttest::DialogPaints();
  gwtest::MovePointer(test_, x, y);
  gwtest::Click(test_, 1);
  hosttest::WaitForDialogPaint(before, 5000);
  gwtest::PressKey(test_, XK_Return);
  End(task);
  EXPECT_EQ(gResult, "0 [1, 3]|0 \"ok\"|0 [3]|0 2|0 3");
}

// In a table of several selections the keys move the current row alone and
// Space adds it to the selection (or drops it).
TEST_F(DialogWindowTest, ATableOfSeveralSelectionsAddsRowsBySpace) {
  const std::string dir = testing::TempDir() + "/tablebox_dialogs";
  std::filesystem::create_directories(dir);
  std::ofstream(dir + "/tablebox.dlg") << "title \"Messages\"\n"
                                          "table messages \"Messages:\" \"Sender|Subject\"\n"
                                          "button ok \"OK\" default\n"
                                          "button cancel \"Cancel\" cancel\n";
  setenv("WQ_DIALOG_DIR", dir.c_str(), 1);
  const TaskId task = Show("multitable");
  unsetenv("WQ_DIALOG_DIR");
  ASSERT_NE(window_, 0u);
  Key(XK_Down);
  Key(XK_Down);
  Key(XK_space);
  Key(XK_Down);
  Key(XK_space);
  Key(XK_Up);
  Key(XK_space);
  Shot("dialog_table_several");
  gwtest::PressKey(test_, XK_Return);
  End(task);
  // Rows 1 and 4 stay selected: 3 went in and out again.
  EXPECT_EQ(gResult, "0 \"ok\"|0 [1, 4]|0 3");
}

// A menu bar: F10 opens the first menu, Down and Up pass over the grayed
// item and the separator, Return chooses and the box's loop runs the item's
// macro; a click on a title opens its menu and a click on an item chooses
// it. The express line along the foot goes when its item hides it.
TEST_F(DialogWindowTest, AMenuItemChosenByKeysOrPointerRunsItsMacro) {
  std::vector<std::string> ran;
  hosttest::RegisterMoxFunction("compose_test@", [&ran](std::span<const MoxData>) -> MoxData {
    ran.push_back("compose " + gwtest::CallByNameText("DB_EXIT_INFO@", {WqMakeIntData(gBox)}));
    return 0;
  });
  hosttest::RegisterMoxFunction("toggle_line_test@", [&ran](std::span<const MoxData>) -> MoxData {
    ran.push_back("toggle " + gwtest::CallByNameText("DB_VIEW_EXPRESSLINE@",
                                                     {WqMakeIntData(gBox), WqMakeIntData(0)}));
    return 0;
  });
  const TaskId task = Show("menubar");
  ASSERT_NE(window_, 0u);
  const gwtest::Shot closed = Shot("dialog_menu_bar");
  // The strip ends in a line across the window; the express line's text
  // sits below the line along the foot.
  int bar = 0;
  for (int y = 0; y < closed.height && bar == 0; ++y)
    if (closed.count(0, y, closed.width, 1, 0x000000) == closed.width) bar = y + 1;
  ASSERT_GT(bar, 10);
  int foot = 0;
  for (int y = closed.height - 1; y > bar && foot == 0; --y)
    if (closed.count(0, y, closed.width, 1, 0x000000) == closed.width) foot = y;
  ASSERT_GT(foot, bar);
  EXPECT_GT(closed.count(0, foot + 1, closed.width / 2, closed.height - foot - 1, 0x000000), 30)
      << "the express line's text";

  Key(XK_F10);
  // The first item is lit: a band of black under the strip, at its left.
  const gwtest::Shot open = Shot("dialog_menu_open");
  EXPECT_GT(open.count(8, bar + 2, 40, 10, 0x000000), 300) << "Compose... is not lit";
  Key(XK_Down);
  const gwtest::Shot down = Shot("dialog_menu_down");
  EXPECT_LT(down.count(8, bar + 2, 40, 10, 0x000000), 100) << "Compose... is still lit";
  Key(XK_Up);
  Key(XK_Return);
  ASSERT_TRUE(Until([&ran] { return !ran.empty(); }));
  EXPECT_EQ(ran[0], "compose 0 [\"compose_test@\", \"menu\"]");

  // The titles: runs of ink on the strip, apart by their gaps; View is the
  // second.
  const gwtest::Shot strip = Shot("dialog_menu_again");
  std::vector<std::pair<int, int>> titles;
  for (int x = 0, gap = 99; x < strip.width; ++x) {
    const bool ink = strip.count(x, 2, 1, bar - 4, 0x000000) > 0;
    if (ink && gap >= 8) titles.push_back({x, x});
    if (ink) titles.back().second = x;
    gap = ink ? 0 : gap + 1;
  }
  ASSERT_GE(titles.size(), 2u);
  int x = 0, y = 0;
  Window child = 0;
  const int viewX = (titles[1].first + titles[1].second) / 2;
  XTranslateCoordinates(test_, window_, DefaultRootWindow(test_), viewX, bar / 2, &x, &y, &child);
  uint64_t before = hosttest::DialogPaints();
  gwtest::MovePointer(test_, x, y);
  gwtest::Click(test_, 1);
  hosttest::WaitForDialogPaint(before, 5000);
  Shot("dialog_menu_view");
  XWindowAttributes a{};
  ASSERT_TRUE(XGetWindowAttributes(test_, window_, &a));
  const int tall = a.height;
  XTranslateCoordinates(test_, window_, DefaultRootWindow(test_), viewX + 10, bar + 10, &x, &y,
                        &child);
  before = hosttest::DialogPaints();
  gwtest::MovePointer(test_, x, y);
  gwtest::Click(test_, 1);
  ASSERT_TRUE(Until([&ran] { return ran.size() == 2; }));
  EXPECT_EQ(ran[1], "toggle 0 1");
  ASSERT_TRUE(Until([&] {
    XWindowAttributes now{};
    return XGetWindowAttributes(test_, window_, &now) && now.height < tall;
  }));
  hosttest::WaitForDialogPaint(before, 5000);
  Shot("dialog_menu_no_express_line");
  gwtest::PressKey(test_, XK_Escape);
  End(task);
  EXPECT_EQ(gResult,
            "\"compose_test@\" [\"File\", \"Compose...\"]|"
            "\"toggle_line_test@\" [\"View\", \"Express Line\"]|null null|");
}

// A box's window as the builtins reach it: a notice shown without a wait
// stays (and repaints) while its task waits in a box over it; that box opens
// transient for it at the size asked for, with the focus where it was put,
// tells its resize macro the size the user gives it; the notice set aside
// (unmapped) is brought back by PROMOTE_DIALOG@.
TEST_F(DialogWindowTest, ABoxWindowIsReachedByItsBuiltins) {
  std::vector<std::string> sizes;
  hosttest::RegisterMoxFunction("resized_test$", [&sizes](std::span<const MoxData> args) {
    sizes.push_back(hosttest::DescribeValue(args[0]) + "x" + hosttest::DescribeValue(args[1]));
    return MoxData{0};
  });
  gBox = 0;
  const TaskId task = Show("boxwindow");
  ASSERT_NE(window_, 0u);
  const auto builtin = [](const char* name, int32_t box) {
    return gwtest::CallByNameText(name, {WqMakeIntData(box)});
  };
  // The paint Show saw may be either window's; the box has its focus on
  // the field once it is painted.
  ASSERT_TRUE(
      Until([&] { return gBox != 0 && builtin("DB_CURSOR_IN_ENTRY@", gBox) == "0 \"subject\""; }));
  window_ = std::stoul(builtin("DIALOG_WINDOW_ID@", gNotice).substr(2));
  const Window box = std::stoul(builtin("DIALOG_WINDOW_ID@", gBox).substr(2));
  ASSERT_NE(window_, 0u);
  ASSERT_NE(box, 0u);
  Window parent = 0;
  ASSERT_TRUE(XGetTransientForHint(test_, box, &parent));
  EXPECT_EQ(parent, window_);
  XWindowAttributes a{};
  ASSERT_TRUE(XGetWindowAttributes(test_, box, &a));
  EXPECT_EQ(a.width, 600);
  EXPECT_EQ(a.height, 400);
  for (char c : std::string("Budget")) {
    const uint64_t before = hosttest::DialogPaints();
    gwtest::TypeText(test_, std::string(1, c));
    hosttest::WaitForDialogPaint(before, 5000);
  }
  // The user's resize reaches the macro and the box's size.
  XResizeWindow(test_, box, 700, 450);
  XFlush(test_);
  ASSERT_TRUE(Until([&sizes] { return !sizes.empty(); }));
  EXPECT_EQ(sizes.back(), "700x450");
  EXPECT_EQ(builtin("DB_RESIZE_INFO@", gBox), "0 [700, 450]");
  // Set aside and brought back; the notice repaints while the box waits.
  EXPECT_EQ(builtin("DB_IS_SETASIDE@", gNotice), "0 0");
  XUnmapWindow(test_, window_);
  XSync(test_, False);
  ASSERT_TRUE(Until([&] { return builtin("DB_IS_SETASIDE@", gNotice) == "0 1"; }));
  // The box may repaint too as the notice comes back over it.
  const uint64_t before = hosttest::DialogPaintsOf(window_);
  EXPECT_EQ(builtin("PROMOTE_DIALOG@", gNotice), "0 1");
  EXPECT_EQ(builtin("DB_IS_SETASIDE@", gNotice), "0 0");
  EXPECT_TRUE(Until([&] { return hosttest::DialogPaintsOf(window_) > before; }));
  const gwtest::Shot notice = Shot("dialog_notice_promoted");
  EXPECT_GT(notice.count(0, 0, notice.width, notice.height, 0x000000), 50) << "Searching...";
  XSetInputFocus(test_, box, RevertToParent, CurrentTime);
  XSync(test_, False);
  gwtest::PressKey(test_, XK_Escape);
  End(task);
  EXPECT_EQ(gResult, "0 1|0 null|0 \"Budget\"");
}

// A table that takes typing: Right and Left move the cell the keys are in,
// typed keys and BackSpace change its text. A drag of the column border in
// the titles row moves it by as much (from the width the macro gave it,
// which it reads back); the marker column shows the pictures given for the
// corner and the first and third rows.
TEST_F(DialogWindowTest, ATableTakesTypingDraggedColumnsAndMarkers) {
  const std::string dir = testing::TempDir() + "/tableextras_dialogs";
  std::filesystem::create_directories(dir);
  std::ofstream(dir + "/tablebox.dlg") << "title \"Messages\"\n"
                                          "table messages \"Messages:\" \"Sender|Subject\"\n"
                                          "button ok \"OK\" default\n";
  std::ofstream bits(dir + "/bars.xbm");
  bits << "#define bars_width 16\n#define bars_height 16\nstatic unsigned char bars_bits[] = {\n";
  for (int k = 0; k < 32; ++k) bits << "0xff" << (k == 31 ? "};\n" : ", ");
  bits.close();
  setenv("WQ_DIALOG_DIR", dir.c_str(), 1);
  const TaskId task = Show("tableextras");
  ASSERT_NE(window_, 0u);
  Key(XK_Right);
  Key(XK_x);
  Key(XK_Down);
  Key(XK_Left);
  Key(XK_BackSpace);
  gwtest::Shot shot = Shot("dialog_table_extras");
  unsetenv("WQ_DIALOG_DIR");
  // The pictures: runs of black down the marker column's middle (the
  // table's frame starts at 162, the 16-pixel pictures are centred in 24).
  int pictures = 0;
  for (int y = 0, run = 0; y < shot.height; ++y) {
    run = shot.at(173, y) == 0x000000u ? run + 1 : 0;
    if (run == 14) ++pictures;
  }
  EXPECT_EQ(pictures, 3);
  // The border between the two columns: the first full black line right
  // of the marker column, through the titles and the rows.
  const auto border = [](const gwtest::Shot& s) {
    for (int x = 190; x < s.width - 20; ++x)
      if (s.count(x, 20, 1, 60, 0x000000) == 60) return x;
    return -1;
  };
  const int from = border(shot);
  ASSERT_GT(from, 0);
  // 40 pixels right of the value column, which starts past the marker column.
  EXPECT_LT(std::abs(from - (162 + 24 + 40)), 4) << from;
  int x = 0, y = 0;
  Window child = 0;
  XTranslateCoordinates(test_, window_, DefaultRootWindow(test_), from, 19, &x, &y, &child);
  gwtest::MovePointer(test_, x, y);
  uint64_t before = hosttest::DialogPaints();
  gwtest::PressButton(test_, 1);
  hosttest::WaitForDialogPaint(before, 5000);
  gwtest::MovePointer(test_, x + 40, y);
  before = hosttest::DialogPaints();
  gwtest::ReleaseButton(test_, 1);
  hosttest::WaitForDialogPaint(before, 5000);
  shot = Shot("dialog_table_dragged");
  EXPECT_EQ(border(shot), from + 40);
  gwtest::PressKey(test_, XK_Return);
  End(task);
  // The first column was 40 pixels wide and dragged 40 wider; the last takes what is left.
  EXPECT_EQ(gResult,
            "0 \"ok\"|0 [[\"anna\", \"Budget 0x\"], [\"ann\", \"Budget 1\"], [\"anna\", "
            "\"Budget 2\"]]|0 [80, 0]");
}

// Typing keeps to a field's characters and length; the focus passes a
// field that is not pickable; of two toggles of a group one is on at a
// time; a right click (or Shift+F10) pops the field's menu up, whose item
// runs its macro.
TEST_F(DialogWindowTest, AControlKeepsItsCharactersGroupAndMenu) {
  const std::string dir = testing::TempDir() + "/ctrlbox_dialogs";
  std::filesystem::create_directories(dir);
  std::ofstream(dir + "/ctrlbox.dlg") << "title \"Code\"\n"
                                         "field code \"Code:\"\n"
                                         "field skip \"Note:\" \"fixed\"\n"
                                         "toggle a \"First\"\n"
                                         "toggle b \"Second\"\n"
                                         "button ok \"OK\" default\n";
  std::string ran;
  hosttest::RegisterMoxFunction("fill_code$", [&ran](std::span<const MoxData>) -> MoxData {
    ran += "fill ";
    WqFreeData(Call("DB_CTRL_VALUE@", {0, Text("code"), Text("9999")}));
    return 0;
  });
  hosttest::RegisterMoxFunction("clear_code$", [&ran](std::span<const MoxData>) -> MoxData {
    ran += "clear ";
    return 0;
  });
  setenv("WQ_DIALOG_DIR", dir.c_str(), 1);
  const TaskId task = Show("controls");
  unsetenv("WQ_DIALOG_DIR");
  ASSERT_NE(window_, 0u);
  for (unsigned long sym : {XK_1, XK_2, XK_a, XK_3, XK_4, XK_5}) Key(sym);
  EXPECT_EQ(gwtest::CallByNameText("DB_CTRL_GET_VALUE@", {WqMakeIntData(gBox), Text("code")}),
            "0 \"1234\"");
  const gwtest::Shot shot = Shot("dialog_controls");
  EXPECT_GT(shot.count(0, 0, shot.width, 40, 0xff0000), 500) << "the code's red box";
  // Tab passes the note by to the first toggle; Space turns it on, then
  // the second one's Space turns it off.
  Key(XK_Tab);
  Key(XK_space);
  Key(XK_Tab);
  Key(XK_space);
  // The menu of the code field, by a right click on it: its second item.
  int x = 0, y = 0;
  Window child = 0;
  XTranslateCoordinates(test_, window_, DefaultRootWindow(test_), 200, 20, &x, &y, &child);
  gwtest::MovePointer(test_, x, y);
  // The box repaints too (the focus moved): the wait is for a paint of
  // another window.
  const auto menuPaint = [&](uint64_t before) {
    for (int k = 0; k < 100; ++k) {
      const unsigned long w = hosttest::WaitForDialogPaint(before, 50);
      before = hosttest::DialogPaints();
      if (w != 0 && w != window_) return w;
    }
    return 0ul;
  };
  uint64_t before = hosttest::DialogPaints();
  gwtest::PressButton(test_, 3);
  const unsigned long menu = menuPaint(before);
  gwtest::ReleaseButton(test_, 3);
  ASSERT_NE(menu, 0u);
  ASSERT_NE(menu, window_) << "the menu is a window of its own";
  XWindowAttributes a{};
  ASSERT_TRUE(XGetWindowAttributes(test_, menu, &a));
  gwtest::WritePng(gwtest::Grab(test_, menu, 0, 0, static_cast<unsigned>(a.width),
                                static_cast<unsigned>(a.height)),
                   gwtest::ShotPath("dialog_control_menu"));
  XTranslateCoordinates(test_, menu, DefaultRootWindow(test_), 10, a.height * 3 / 4, &x, &y,
                        &child);
  gwtest::MovePointer(test_, x, y);
  before = hosttest::DialogPaints();
  gwtest::Click(test_, 1);
  EXPECT_TRUE(Until([&ran] { return ran == "fill "; })) << ran;
  // Shift+F10 on the first toggle pops nothing up (it has no menu); on the
  // code field, three Tabs on, it pops the menu up, and Escape puts it away
  // without running an item.
  Key(XK_Tab);
  before = hosttest::DialogPaints();
  gwtest::PressKey(test_, XK_F10, XK_Shift_L);
  EXPECT_EQ(hosttest::WaitForDialogPaint(before, 5000), window_);
  for (int k = 0; k < 3; ++k) Key(XK_Tab);
  before = hosttest::DialogPaints();
  gwtest::PressKey(test_, XK_F10, XK_Shift_L);
  EXPECT_NE(menuPaint(before), 0u);
  Key(XK_Escape);
  EXPECT_EQ(ran, "fill ");
  gwtest::PressKey(test_, XK_Return);
  End(task);
  EXPECT_EQ(gResult, "0 \"ok\"|0 \"9999\"|0 \"fixed\"|0 0|0 1");
}

// A tree opens and closes its nodes by the arrows and by a click on a
// node's box, and a click on a title chooses that node.
TEST_F(DialogWindowTest, ATreeOpensItsNodesByKeysAndClicks) {
  const std::string dir = testing::TempDir() + "/treebox_dialogs";
  std::filesystem::create_directories(dir);
  std::ofstream(dir + "/treebox.dlg") << "title \"Containers\"\n"
                                         "tree t \"Containers:\"\n"
                                         "button ok \"OK\" default\n";
  setenv("WQ_DIALOG_DIR", dir.c_str(), 1);
  const TaskId task = Show("tree");
  unsetenv("WQ_DIALOG_DIR");
  ASSERT_NE(window_, 0u);
  const auto rows = [] {
    std::string out;
    for (const std::string& row : hosttest::ShownTreeRows(gBox, "t"))
      out += (out.empty() ? "" : "|") + row;
    return out;
  };
  // Down to Cabinet, Left closes it and Right opens it again.
  Key(XK_Down);
  Key(XK_Left);
  EXPECT_EQ(rows(), "In tray|+ Cabinet|- Boards|  News");
  Key(XK_Right);
  // Down twice to Home, Right opens it, Right again goes to Bills, Left
  // back up to Home, Left closes it.
  Key(XK_Down);
  Key(XK_Down);
  Key(XK_Right);
  EXPECT_EQ(rows(), "In tray|- Cabinet|  Work|  - Home|    Bills|- Boards|  News");
  Key(XK_Right);
  EXPECT_EQ(gwtest::CallByNameText("DB_CTRL_GET_VALUE@", {WqMakeIntData(gBox), Text("t")}),
            "0 [1, 1, 0]");
  Key(XK_Left);
  Key(XK_Left);
  EXPECT_EQ(rows(), "In tray|- Cabinet|  Work|  + Home|- Boards|  News");
  const gwtest::Shot shot = Shot("dialog_tree_nodes");
  // The top nodes' boxes: 9-pixel squares at the tree's left edge (the
  // margin, the label column and a gap); their tops are the black runs.
  std::vector<int> tops;
  for (int y = 0; y + 8 < shot.height; ++y)
    if (shot.count(166, y, 9, 1, 0x000000) == 9 && shot.count(166, y + 8, 9, 1, 0x000000) == 9 &&
        shot.count(167, y + 2, 7, 5, 0x000000) < 35)
      tops.push_back(y);
  ASSERT_EQ(tops.size(), 2u) << "Cabinet's and Boards' boxes";
  const int row = (tops[1] - tops[0]) / 3;
  // A click on Boards' box closes it; one on Work's title chooses Work.
  const auto click = [&](int x, int y) {
    int rx = 0, ry = 0;
    Window child = 0;
    XTranslateCoordinates(test_, window_, DefaultRootWindow(test_), x, y, &rx, &ry, &child);
    const uint64_t before = hosttest::DialogPaints();
    gwtest::MovePointer(test_, rx, ry);
    gwtest::Click(test_, 1);
    hosttest::WaitForDialogPaint(before, 5000);
  };
  click(170, tops[1] + 4);
  EXPECT_EQ(rows(), "In tray|- Cabinet|  Work|  + Home|+ Boards");
  click(205, tops[0] + row + 4);
  Shot("dialog_tree_chosen");
  gwtest::PressKey(test_, XK_Return);
  End(task);
  EXPECT_EQ(gResult, "0 \"ok\"|0 [[1, 0]]|0 [1, 0]");
}

// Nine buttons of the usual width make a box 906 pixels wide; the three long
// labels widen their buttons, and so the box, rather than run over them.
TEST_F(DialogWindowTest, AButtonIsAsWideAsItsLabel) {
  const TaskId task = Show("widebuttons");
  ASSERT_NE(window_, 0u);
  XWindowAttributes a{};
  ASSERT_TRUE(XGetWindowAttributes(test_, window_, &a));
  EXPECT_GT(a.width, 906);
  Shot("dialog_wide_buttons");
  gwtest::PressKey(test_, XK_Escape);
  End(task);
}

// Return in the field presses the button the macro made the default; the
// hidden field takes no focus, and the box opens as wide as the macro asked.
TEST_F(DialogWindowTest, ReturnPressesTheDefaultTheMacroChose) {
  const TaskId task = Show("placed");
  ASSERT_NE(window_, 0u);
  XWindowAttributes a{};
  ASSERT_TRUE(XGetWindowAttributes(test_, window_, &a));
  EXPECT_EQ(a.width, 600);
  Shot("dialog_placed");
  gwtest::PressKey(test_, XK_Return);
  End(task);
  EXPECT_EQ(gResult, "0 \"go\"|0 \"go\"|0 2");
}

// The label column is as wide as the box's widest label: no label runs into
// its field, the fields start in one column, and a label wider than the
// column may grow wraps and makes its row taller.
TEST_F(DialogWindowTest, ALongLabelKeepsClearOfItsField) {
  const TaskId task = Show("longlabels");
  ASSERT_NE(window_, 0u);
  const gwtest::Shot shot = Shot("dialog_long_labels");
  // The fields' left edges: the first column with a long vertical line.
  const auto runs = [&](int x) {
    std::vector<std::pair<int, int>> out;  // [top, length]
    for (int y = 0; y < static_cast<int>(shot.height); ++y) {
      if (shot.at(x, y) != 0x000000u) continue;
      if (!out.empty() && out.back().first + out.back().second == y)
        ++out.back().second;
      else
        out.push_back({y, 1});
    }
    std::erase_if(out, [](const auto& r) { return r.second < 12; });
    return out;
  };
  int edge = -1;
  for (int x = 0; x < static_cast<int>(shot.width) && edge < 0; ++x)
    if (runs(x).size() >= 3) edge = x;
  ASSERT_GT(edge, 12 + 150) << "the column is wider than the least";
  ASSERT_LT(edge, 12 + 340) << "and no wider than the most";
  const auto fields = runs(edge);
  ASSERT_GE(fields.size(), 3u);
  const int top = fields[0].first, bottom = fields[2].first + fields[2].second;
  // Nothing drawn just before the column, and inside the empty fields only
  // their top and bottom lines, as far right of the labels.
  for (const auto& [from, length] : fields)
    EXPECT_EQ(shot.count(edge - 6, from, 6, length, 0x000000), 0) << "row at " << from;
  EXPECT_EQ(shot.count(edge + 2, top, 4, bottom - top, 0x000000),
            shot.count(edge + 120, top, 4, bottom - top, 0x000000));
  EXPECT_GT(shot.count(12, fields[1].first, edge - 18, fields[1].second, 0x000000), 40)
      << "the long label is drawn";
  // The wrapped label's row holds two lines of it.
  EXPECT_GT(fields[2].second, fields[0].second + 10);
  EXPECT_GT(shot.count(12, fields[2].first + fields[0].second, edge - 18,
                       fields[2].second - fields[0].second, 0x000000),
            20)
      << "its second line";
  gwtest::PressKey(test_, XK_Escape);
  End(task);
  EXPECT_EQ(gResult, "0 null");
}

// The first picture of the row is an X bitmap beside the resource, the
// second has none and shows its name; Right picks the second. The field's
// colours are those given, and the window's icon is the bitmap.
TEST_F(DialogWindowTest, APixmapRowShowsItsPicturesAndControlsTheirColours) {
  const std::string dir = testing::TempDir() + "/pixbox_dialogs";
  std::filesystem::create_directories(dir);
  std::ofstream(dir + "/pixbox.dlg") << "title \"Chart Type\"\n"
                                        "pixmaps kind \"Type:\" \"bars|missing\"\n"
                                        "field name \"Name:\"\n"
                                        "button ok \"OK\" default\n"
                                        "button cancel \"Cancel\" cancel\n";
  std::ofstream bits(dir + "/bars.xbm");
  bits << "#define bars_width 16\n#define bars_height 16\nstatic unsigned char bars_bits[] = {\n";
  for (int k = 0; k < 32; ++k) bits << "0xff" << (k == 31 ? "};\n" : k % 8 == 7 ? ",\n" : ", ");
  bits.close();
  setenv("WQ_DIALOG_DIR", dir.c_str(), 1);
  const TaskId task = Show("pixmaps");
  unsetenv("WQ_DIALOG_DIR");
  ASSERT_NE(window_, 0u);
  // The row's first cell starts at 166, 12 (margin and value column), 36
  // pixels square; the 16-pixel bitmap is centred in it.
  // The window's icon is the bitmap, with its own title.
  char* iconName = nullptr;
  ASSERT_NE(XGetIconName(test_, window_, &iconName), 0);
  EXPECT_STREQ(iconName, "Charts");
  XFree(iconName);
  XWMHints* hints = XGetWMHints(test_, window_);
  ASSERT_NE(hints, nullptr);
  EXPECT_TRUE(hints->flags & IconPixmapHint);
  XFree(hints);
  gwtest::Shot shot = Shot("dialog_pixmap_row");
  EXPECT_EQ(shot.count(176, 22, 16, 16, 0x000000), 256);
  EXPECT_EQ(shot.at(164, 30), 0x000000u) << "the chosen picture is framed";
  EXPECT_EQ(shot.at(204, 30), 0xffffffu);
  EXPECT_GT(shot.count(207, 13, 34, 34, 0x000000), 30) << "the missing picture's name";
  EXPECT_GT(shot.count(0, 0, shot.width, shot.height, 0xff0000), 300) << "the red field";
  EXPECT_GT(shot.count(0, 0, shot.width, shot.height, 0x0000ff), 20) << "its blue text";
  Key(XK_Right);
  shot = Shot("dialog_pixmap_row_second");
  EXPECT_EQ(shot.at(164, 30), 0xffffffu);
  EXPECT_EQ(shot.at(204, 30), 0x000000u);
  gwtest::PressKey(test_, XK_Return);
  End(task);
  EXPECT_EQ(gResult, "1");
}

}  // namespace
