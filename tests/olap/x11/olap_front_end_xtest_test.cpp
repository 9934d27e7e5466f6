// The OLAP front end on a live sheet window, through the X server, against the server stand-in
// entered as "Sales server" in the admin file (Sales by Year and Region, 2024 East 125): KD5 >
// Connect... lists the server, the user name and password typed, OK logs in; KD5 > Edit
// Formula... with DB Ref, the cube Sales and the elements 2024 and East chosen in the subset
// editor's lists writes a KD_DBR formula that shows 125; a cell =KD_DIMNM("Region",1) typed in
// shows East, and its double click opens the subset editor, where North rewrites it to index 3.
// 200 typed over the KD_DBR cell reaches the cube, and the cell keeps its formula; so does 130
// typed over a KD_DBR cell typed by hand.
#include "../../libgridwork/x11/macro_window_fixture.h"
// The fixture comes first: it brings gtest in before any X11 header.
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "../../support/kd5_server_fixture.h"
#include "../../support/mox_call_text.h"
#include "display/paint/painter_services.h"
#include "host/interpreter.h"
#include "host/menus.h"
#include "host/suite_libs.h"
#include "host/tasks.h"
#include "host/testing/dialogs_testing.h"
#include "host/testing/interpreter_testing.h"
#include "host/testing/macro_testing.h"
#include "host/testing/prefs_testing.h"
#include "host/testing/x11_testing.h"
#include "macros/mox_install.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "shell/export_table.h"

namespace gridwork {
namespace {

bool WaitUntil(const std::function<bool()>& done) {
  for (int waited = 0; waited < 20000; waited += 10) {
    if (done()) return true;
    WqDelay(10);
  }
  return false;
}

std::string SysVar(const char* name) { return hosttest::DescribeValue(MoxGetSysVar(name)); }

class OlapFrontEndTest : public testing::MacroWindowTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(MacroWindowTest::SetUp());
    ASSERT_NE(server_.port(), 0) << server_.error();
    hosttest::ResetInterpreter();
    MoxRegisterFunction(kVia, &gwtest::SheetCallEntry);
    hosttest::ClearDialogAnswers();
    hosttest::ClearShownDialogs();
    hosttest::SetPreferenceByName("kd5_admin_dir@", admin_);
    hosttest::SetPreferenceByName("kd5_data_dir@", data_);
    // The hooks the front end sets are its own: the document-macro setting stays "ask", and
    // no question comes.
    // The OLAP add-in, installed as the suite installs it.
    WqAddSuiteLibrary("libgridwork", SSGetExportTable());
    MoxData path = WqMakeStrData(-1, CUBEFUNCS_LIBRARY), count = 0;
    ASSERT_EQ(MoxCallByName("INSTALL_C_LIBRARY@", &count, 1, path), 0)
        << hosttest::DescribeValue(count);
    WqFreeData(count);
    WqFreeData(path);
    ASSERT_EQ(SSMoxInstall(), 0);
  }
  void TearDown() override {
    // A box left open keeps its macro waiting, and the sheet with it: Escape ends it.
    if (HasFailure() && last_ != 0) {
      XSetInputFocus(test_, last_, RevertToParent, CurrentTime);
      XSync(test_, False);
      Keys(XK_Escape, 3);
    }
    gwtest::CallByNameText("RT_STOP_ENGINE@", {WqMakeStrData(-1, "kd5gtwy")});
    MacroWindowTest::TearDown();
    for (const char* key : {"kd5_admin_dir@", "kd5_data_dir@"})
      hosttest::SetPreferenceByName(key, "");
    hosttest::ResetInterpreter();
    std::error_code ignored;
    std::filesystem::remove_all(admin_, ignored);
    std::filesystem::remove_all(data_, ignored);
  }

  static std::string NewFolder() {
    char pattern[] = "/tmp/gw-olap-x11-XXXXXX";
    return mkdtemp(pattern) ? pattern : "";
  }

  // Clicks the title of the window's menu bar, then the row of the item.
  void Choose(const std::string& title, const std::string& label) {
    const auto info = hosttest::HostWindowOf(window_);
    bool found = false;
    for (const hosttest::MenuTitle& t : hosttest::MenuBarTitles(window_)) {
      if (t.title != title) continue;
      int x = 0, y = 0;
      Window child = 0;
      XTranslateCoordinates(test_, info->menuBar, DefaultRootWindow(test_), t.x + t.width / 2,
                            TM_MENUBAR_HEIGHT / 2, &x, &y, &child);
      gwtest::MovePointer(test_, x, y);
      gwtest::Click(test_, 1);
      found = true;
    }
    ASSERT_TRUE(found) << title;
    ASSERT_TRUE(WaitUntil([&] {
      const hosttest::MenuBarInfo m = hosttest::LastMenuBar();
      return m.shown && m.paints > 0 &&
             hosttest::MenuBarTitles(window_)[static_cast<size_t>(m.menu)].title == title;
    }));
    const hosttest::MenuBarInfo m = hosttest::LastMenuBar();
    int top = 3;
    for (size_t i = 0; i < m.labels.size(); ++i) {
      const int height = m.macros[i].empty() ? 8 : 20;
      if (m.labels[i] == label) {
        int x = 0, y = 0;
        Window child = 0;
        XTranslateCoordinates(test_, m.xWindow, DefaultRootWindow(test_), 20, top + height / 2, &x,
                              &y, &child);
        gwtest::MovePointer(test_, x, y);
        gwtest::Click(test_, 1);
        return;
      }
      top += height;
    }
    FAIL() << "no item " << label;
  }

  // The next box a task paints that was not painted before, with the keyboard given to it; or
  // the box `again` painted anew.
  unsigned long NextBox(unsigned long again = 0) {
    unsigned long box = 0;
    WaitUntil([&] {
      const unsigned long w = hosttest::WaitForDialogPaint(seen_, 100);
      if (w == 0) return false;
      seen_ = hosttest::DialogPaints();
      if (again ? w != again : boxes_.count(w) != 0) return false;
      box = w;
      return true;
    });
    if (box == 0) return 0;
    boxes_.insert(box);
    last_ = box;
    XSetInputFocus(test_, box, RevertToParent, CurrentTime);
    XSync(test_, False);
    return box;
  }

  void Shoot(unsigned long box, const std::string& name) {
    XWindowAttributes a{};
    if (!XGetWindowAttributes(test_, box, &a)) return;
    gwtest::WritePng(gwtest::Grab(test_, box, 0, 0, static_cast<unsigned>(a.width),
                                  static_cast<unsigned>(a.height)),
                     gwtest::ShotPath(name));
  }

  void Keys(unsigned long keysym, int times = 1) {
    for (int i = 0; i < times; ++i) gwtest::PressKey(test_, keysym);
  }
  // Keys that change what a box shows, and the box's repaint for each.
  void KeysShown(unsigned long keysym, int times) {
    const uint64_t before = hosttest::DialogPaints();
    Keys(keysym, times);
    EXPECT_TRUE(WaitUntil(
        [&] { return hosttest::DialogPaints() >= before + static_cast<uint64_t>(times); }));
    seen_ = hosttest::DialogPaints();
  }

  std::string Cell(const char* cell, int valueOnly = 1) {
    MoxData out = 0;
    const int32_t status = Call(1000, {WqMakeStrData(-1, cell), WqMakeIntData(valueOnly)}, &out);
    std::string text = std::to_string(status) + " ";
    if (valueOnly == 0 && WqIsArray(out))
      text += WqStrFromArray(out, 4);
    else
      text += hosttest::DescribeValue(out);
    WqFreeData(out);
    return text;
  }

  // Where a cell of the first sheet lies on the screen.
  void CellOnScreen(int column, int row, int* rootX, int* rootY) {
    int x = 0, y = 0;
    InTask(run_, [&](SSContext* ctx) {
      x = ScrColX(ctx, column) + 10;
      y = ScrRowY(ctx, row) + 5;
    });
    Window child = 0;
    XTranslateCoordinates(test_, hosttest::HostWindowOf(window_)->work, DefaultRootWindow(test_), x,
                          y, rootX, rootY, &child);
  }

  std::string admin_ = NewFolder(), data_ = NewFolder();
  gwtest::Kd5Server server_{gwtest::Kd5CubeFile(), admin_, "Sales server"};
  uint64_t seen_ = 0;
  std::set<unsigned long> boxes_;
  unsigned long last_ = 0;
};

TEST_F(OlapFrontEndTest, ConnectEditAFormulaAndPickAnElementByDoubleClick) {
  ASSERT_NO_FATAL_FAILURE(Open(Write("olap.ms", testing::kSmallDoc)));
  seen_ = hosttest::DialogPaints();

  // KD5 > Connect...: the server is listed and chosen; the user and password typed.
  ASSERT_NO_FATAL_FAILURE(Choose("KD5", "Connect..."));
  unsigned long box = NextBox();
  ASSERT_NE(box, 0u) << "no connect box";
  Shoot(box, "olap_connect");
  Keys(XK_Tab);
  gwtest::TypeText(test_, "anna");
  Keys(XK_Tab);
  gwtest::TypeText(test_, "apple");
  Keys(XK_Return);
  ASSERT_TRUE(WaitUntil([] { return SysVar("KD5ConnString@") == "\"KD5 on Sales server\""; }))
      << SysVar("KD5ConnString@");
  const auto shown = hosttest::ShownDialogs();
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back().resource, "kd5_conn");
  EXPECT_NE(std::find(shown.back().texts.begin(), shown.back().texts.end(), "Sales server"),
            shown.back().texts.end());
  EXPECT_EQ(SysVar("KD5Password@"), "\"\"");

  // KD5 > Edit Formula... on A1: DB Ref, the cube, each dimension's element from its list.
  // The cube list's place of Sales, as the server lists its cubes.
  const std::string cubes = gwtest::CallByNameText("KD5_GET_SERVER_CUBE_LIST$", {});
  int salesAt = 0;
  for (size_t at = cubes.find('"'); at < cubes.find("\"Sales server:Sales\"");
       at = cubes.find('"', cubes.find('"', at + 1) + 1))
    ++salesAt;
  ASSERT_NO_FATAL_FAILURE(Choose("KD5", "Edit Formula..."));
  const unsigned long editor = NextBox();
  ASSERT_NE(editor, 0u) << "no formula editor";
  Keys(XK_Tab);  // DB Ref...
  Keys(XK_space);
  box = NextBox();
  ASSERT_NE(box, 0u) << "no cube box";
  KeysShown(XK_Right, salesAt);
  Shoot(box, "olap_formula_cube");
  Keys(XK_Return);
  const unsigned long reference = NextBox();
  ASSERT_NE(reference, 0u) << "no reference box";
  Shoot(reference, "olap_formula_reference");
  // Fields Year and Region, then OK, Cancel and the two list buttons.
  Keys(XK_Tab, 4);  // Year...
  Keys(XK_space);
  box = NextBox();
  ASSERT_NE(box, 0u) << "no subset editor for Year";
  KeysShown(XK_Right, 1);  // 2023, 2024
  Shoot(box, "olap_subset_year");
  Keys(XK_Return);
  ASSERT_EQ(NextBox(reference), reference);
  Keys(XK_Tab);  // Region...
  Keys(XK_space);
  box = NextBox();
  ASSERT_NE(box, 0u) << "no subset editor for Region";
  Keys(XK_Return);  // East, offered first
  ASSERT_EQ(NextBox(reference), reference);
  Shoot(reference, "olap_formula_reference_done");
  Keys(XK_Tab, 3);  // OK
  Keys(XK_Return);
  ASSERT_EQ(NextBox(editor), editor);
  Shoot(editor, "olap_formula_editor");
  Keys(XK_Tab, 4);  // OK
  Keys(XK_Return);
  ASSERT_TRUE(WaitUntil([&] { return Cell("A1") == "0 125.0"; })) << Cell("A1");
  const std::string formula = "0 =KD_DBR(\"Sales server:Sales\",\"2024\",\"East\")";
  EXPECT_EQ(Cell("A1", 0), formula);

  // 200 typed over A1 goes to the cube; A1 keeps its formula and shows 200.
  Focus(window_);
  gwtest::TypeText(test_, "200\n");
  ASSERT_TRUE(WaitUntil([&] { return Cell("A1") == "0 200.0"; })) << Cell("A1");
  EXPECT_EQ(Cell("A1", 0), formula);
  EXPECT_EQ(
      gwtest::CallByNameText("KD_DBR@", {WqMakeStrData(-1, "Sales server:Sales"),
                                         WqMakeStrData(-1, "2024"), WqMakeStrData(-1, "East")}),
      "0 200.0");

  // A3 =KD_DIMNM("Region",1), typed: East. Its double click, North: index 3.
  Keys(XK_Down);
  gwtest::TypeText(test_, "=KD_DIMNM(\"Region\",1)\n");
  ASSERT_TRUE(WaitUntil([&] { return Cell("A3") == "0 \"East\""; })) << Cell("A3");
  ASSERT_TRUE(Settle(run_));
  int x = 0, y = 0;
  CellOnScreen(0, 2, &x, &y);
  gwtest::MovePointer(test_, x, y);
  gwtest::Click(test_, 1);
  gwtest::Click(test_, 1);
  box = NextBox();
  ASSERT_NE(box, 0u) << "no subset editor on the double click";
  // The sheet takes the keyboard back when it has done with the click: the box gets it then.
  ASSERT_TRUE(Settle(run_));
  XSetInputFocus(test_, box, RevertToParent, CurrentTime);
  XSync(test_, False);
  KeysShown(XK_Right, 2);  // East, West, North
  Shoot(box, "olap_subset_region");
  Keys(XK_Return);
  ASSERT_TRUE(WaitUntil([&] { return Cell("A3") == "0 \"North\""; })) << Cell("A3");
  EXPECT_EQ(Cell("A3", 0), "0 =KD_DIMNM(\"Region\",3)");

  // A5, a KD_DBR typed by hand, behaves as the editor's: 130 typed over it reaches the cube.
  ASSERT_TRUE(Settle(run_));
  Focus(window_);
  Keys(XK_Down, 2);
  const std::string typed = "=KD_DBR(\"Sales server:Sales\",\"2023\",\"East\")";
  gwtest::TypeText(test_, typed + "\n");
  ASSERT_TRUE(WaitUntil([&] { return Cell("A5") == "0 100.0"; })) << Cell("A5");
  Keys(XK_Up);
  gwtest::TypeText(test_, "130\n");
  ASSERT_TRUE(WaitUntil([&] { return Cell("A5") == "0 130.0"; })) << Cell("A5");
  EXPECT_EQ(Cell("A5", 0), "0 " + typed);
  EXPECT_EQ(
      gwtest::CallByNameText("KD_DBR@", {WqMakeStrData(-1, "Sales server:Sales"),
                                         WqMakeStrData(-1, "2023"), WqMakeStrData(-1, "East")}),
      "0 130.0");
  ASSERT_TRUE(Settle(run_));
  WorkArea(window_, "olap_sheet");
}

// The stop button of a view's retrieval is a box of a task of its own: KILL_TASK@ takes it down
// when the retrieval is done; Stop sets the retrieval's system variable through its callback.
TEST_F(OlapFrontEndTest, TheStopButtonStopsTheRetrievalOrGoesWithIt) {
  auto text = [](const char* t) { return WqMakeStrData(-1, t); };
  auto start = [&] {
    const std::string uid = gwtest::CallByNameText(
        "DBASE_KILL_BUTTON$", {text("KD5KillButton"), text("kd5_browser_retrieve_interrupted$"),
                               text("Retrieving 8 Data Points...")});
    EXPECT_EQ(uid.rfind("0 ", 0), 0u) << uid;
    return std::atoi(uid.c_str() + 2);
  };
  auto running = [](int uid) {
    return gwtest::CallByNameText("IS_APPLICATION_RUNNING@", {WqMakeIntData(uid)}) == "0 1";
  };
  gwtest::CallByNameText("SET_SYSTEM_VAR@", {text("KD5KillButton"), WqMakeIntData(0)});
  seen_ = hosttest::DialogPaints();
  int uid = start();
  ASSERT_GT(uid, 0);
  unsigned long box = NextBox();
  ASSERT_NE(box, 0u) << "no stop button";
  Shoot(box, "olap_stop_button");
  EXPECT_EQ(gwtest::CallByNameText("KILL_TASK@", {WqMakeIntData(uid)}), "0 1");
  EXPECT_TRUE(WaitUntil([&] { return !running(uid); })) << "the box stays";
  EXPECT_EQ(SysVar("KD5KillButton"), "0");

  uid = start();
  ASSERT_GT(uid, 0);
  box = NextBox();
  ASSERT_NE(box, 0u) << "no stop button the second time";
  Keys(XK_Return);  // Stop
  EXPECT_TRUE(WaitUntil([] { return SysVar("KD5KillButton") == "1"; })) << SysVar("KD5KillButton");
  EXPECT_TRUE(WaitUntil([&] { return !running(uid); }));
}

}  // namespace
}  // namespace gridwork
