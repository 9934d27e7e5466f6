// Dialog box controls as X windows under the fixture's server: tables take
// typing, dragged columns and markers, a control keeps its characters, group
// and menu, a tree opens its nodes, labels and buttons size to their texts
// and a pixmap row shows its pictures and colours.
#include <gtest/gtest.h>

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
namespace {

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
}  // namespace dialogwindowtest
