// Where a box's controls show and how its display ends, under the fixture's
// server: a change in a control that returns on a change, Return in one that
// returns on typing and a pick in one that picks the default end the display;
// placed controls are drawn and hit where the macro put them, with the lines
// as thick as it asked; DB_PAINT@ draws a shown box as it is now; and an
// ownerless box goes on after its task ended, repainted and taking input,
// until a button or DB_CLOSE@ takes it down.
#include <gtest/gtest.h>

#include "dialog_task_fixture.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <atomic>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "../../support/mox_call_text.h"
#include "host/interpreter.h"

namespace {

MoxData Text(const char* s) { return WqMakeStrData(static_cast<int32_t>(std::strlen(s)), s); }

// Calls the builtin with the box (an id) first; the answer as "status value".
std::string OnBox(const char* builtin, int32_t box, std::vector<MoxData> rest = {}) {
  rest.insert(rest.begin(), WqMakeIntData(box));
  return gwtest::CallByNameText(builtin, rest);
}

// The box's display, then how it ended (in that order).
std::string Displayed(int32_t box) {
  const std::string exit = OnBox("DB_DISPLAY@", box);
  return exit + " " + OnBox("DB_EXIT_CODE@", box);
}

// What the dialog task does, and what it tells the test.
std::string gCall;
std::string gResult;
std::atomic<int32_t> gBox = 0;
std::atomic<unsigned long> gOtherWindow = 0;
std::atomic<int> gStep = 0;

// Adds a control to the box.
void Add(int32_t box, const char* kind, const char* name, const char* label,
         const char* callback = "") {
  gwtest::CallByNameText("DB_CREATE_CTRL@", {WqMakeIntData(box), Text(kind), Text(name),
                                             Text(label), Text(""), Text(callback)});
}

// Sets one of the control's numbers (a flag, a place, a size).
void Set(int32_t box, const char* builtin, const char* name, int32_t value) {
  gwtest::CallByNameText(builtin, {WqMakeIntData(box), Text(name), WqMakeIntData(value)});
}

int32_t NewBox(const char* title) {
  MoxData box = 0;
  MoxData t = Text(title);
  MoxCallByName("DB_CREATE_DIALOG@", &box, 1, t);
  WqFreeData(t);
  const int32_t id = WqIntFromArray(box, 0);
  WqFreeData(box);
  return id;
}

void WaitForStep(int step) {
  while (gStep < step) WqDelay(5);
}

void DialogTask(int, char**) {
  if (gCall == "endings") {
    // A toggle that returns on a change, a field that returns on typing, a
    // scale whose pick presses the default, and a plain field and toggle;
    // shown four times, the focus first on each marked control, then on
    // the plain ones.
    const int32_t box = NewBox("Endings");
    gBox = box;
    Add(box, "toggle", "urgent", "Urgent");
    Add(box, "field", "name", "Name:");
    Add(box, "scale", "level", "Level:");
    Add(box, "toggle", "plain", "Plain");
    Add(box, "field", "note", "Note:");
    Add(box, "button", "ok", "OK");
    Add(box, "button", "go", "Go");
    Set(box, "DB_CTRL_RETURN_ON_CHANGE@", "urgent", 1);
    Set(box, "DB_CTRL_TYPING_RETURN@", "name", 1);
    Set(box, "DB_CTRL_PICK_DEFAULT@", "level", 1);
    Set(box, "DB_CTRL_DEFAULT_BUTTON@", "ok", 1);
    for (const char* focus : {"urgent", "name", "level", "plain"}) {
      gwtest::CallByNameText("DB_SET_KEYFOCUS@", {WqMakeIntData(box), Text(focus)});
      gResult += Displayed(box) + "|";
    }
    for (const char* name : {"urgent", "name", "level", "plain", "note"})
      gResult += OnBox("DB_CTRL_GET_VALUE@", box, {Text(name)}) + "|";
    OnBox("DB_CLOSE@", box);
  } else if (gCall == "placed") {
    // A field placed and sized by the macro with lines 5 pixels wide, and
    // a button placed below it.
    const int32_t box = NewBox("Placed");
    gBox = box;
    Add(box, "field", "code", "Code:");
    Add(box, "button", "ok", "OK");
    for (const auto& [builtin, value] : {std::pair{"DB_CTRL_XPOS@", 40},
                                         {"DB_CTRL_YPOS@", 60},
                                         {"DB_CTRL_WIDTH@", 300},
                                         {"DB_CTRL_HEIGHT@", 40},
                                         {"DB_CTRL_LINE_THICKNESS@", 5}})
      Set(box, builtin, "code", value);
    for (const auto& [builtin, value] : {std::pair{"DB_CTRL_XPOS@", 20},
                                         {"DB_CTRL_YPOS@", 150},
                                         {"DB_CTRL_WIDTH@", 120},
                                         {"DB_CTRL_HEIGHT@", 30}})
      Set(box, builtin, "ok", value);
    gResult = Displayed(box);
    OnBox("DB_CLOSE@", box);
  } else if (gCall == "paint") {
    // A notice shown without a wait; its field changed, then drawn again
    // by DB_PAINT@ once the test has looked.
    const int32_t box = NewBox("Progress");
    Add(box, "field", "done", "Done:");
    const int32_t unshown = NewBox("Unshown");
    gBox = box;
    gResult = OnBox("DB_DISPLAY_ONLY@", box);
    OnBox("DB_CTRL_VALUE@", box, {Text("done"), Text("WWWWWWWW")});
    gStep = 1;
    WaitForStep(2);
    gResult += "|" + OnBox("DB_PAINT@", box);
    gResult += "|" + OnBox("DB_PAINT@", unshown);
    gStep = 3;
    WaitForStep(4);
    OnBox("DB_CLOSE@", box);
    OnBox("DB_CLOSE@", unshown);
  } else if (gCall == "ownerless") {
    // An ownerless box with a field, a toggle that returns on a change and
    // whose callback counts, and OK as the default; beside it a box shown
    // the same way that has an owner. The task ends at once.
    const int32_t box = NewBox("Notice");
    Add(box, "field", "note", "Note:");
    Add(box, "toggle", "seen", "Seen", "seen_test$");
    Add(box, "button", "ok", "OK");
    Set(box, "DB_CTRL_RETURN_ON_CHANGE@", "seen", 1);
    Set(box, "DB_CTRL_DEFAULT_BUTTON@", "ok", 1);
    gwtest::CallByNameText("DB_OWNERLESS@", {WqMakeIntData(box), WqMakeIntData(1)});
    const int32_t owned = NewBox("Owned");
    Add(owned, "label", "text", "Owned by its task");
    gResult = OnBox("DB_DISPLAY_ONLY@", owned);
    gOtherWindow = std::stoul(OnBox("DIALOG_WINDOW_ID@", owned).substr(2));
    gBox = box;
    gResult += "|" + OnBox("DB_DISPLAY_ONLY@", box);
  }
}

class DialogLayoutTest : public gwtest::DialogTaskTest {
 protected:
  DialogLayoutTest() : DialogTaskTest("dialog-layout-test") {}

  void SetUp() override {
    DialogTaskTest::SetUp();
    gBox = 0;
    gOtherWindow = 0;
    gStep = 0;
  }

  // Starts the dialog task and waits until a box of it is painted.
  TaskId Show(const char* call) {
    gCall = call;
    gResult.clear();
    return StartDialogTask(&DialogTask);
  }

  // The box's window once it is painted: the next display's window is a
  // new one, painted after the last one went.
  unsigned long WindowOf(int32_t box) {
    unsigned long w = 0;
    EXPECT_TRUE(Until([&] {
      const std::string id = OnBox("DIALOG_WINDOW_ID@", box);
      w = id.rfind("0 ", 0) == 0 ? std::stoul(id.substr(2)) : 0;
      return w != 0 && hosttest::DialogPaintsOf(w) > 0;
    }));
    return w;
  }

  // Whether the server still has the window.
  bool Exists(unsigned long window) {
    XSync(test_, False);
    XErrorHandler old = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    XWindowAttributes a{};
    const bool found = XGetWindowAttributes(test_, window, &a) != 0;
    XSync(test_, False);
    XSetErrorHandler(old);
    return found;
  }
};

// Space on the toggle that returns on a change ends the display with it
// ("change", 6); Return in the field that returns on typing ends it with
// the field, not the default button (2); Right on the scale that picks the
// default presses OK; the plain toggle and field change and end nothing
// until Return presses the default.
TEST_F(DialogLayoutTest, AMarkedControlEndsTheDisplayByAChangeOrReturn) {
  const TaskId task = Show("endings");
  ASSERT_TRUE(Until([] { return gBox != 0; }));
  unsigned long w = WindowOf(gBox);
  ASSERT_NE(w, 0u);
  Shot(w, "dialog_endings");
  gwtest::PressKey(test_, XK_space);
  const auto next = [&](unsigned long old) {
    unsigned long now = 0;
    EXPECT_TRUE(Until([&] {
      now = WindowOf(gBox);
      return now != old;
    }));
    return now;
  };
  w = next(w);
  Key(XK_a);
  Key(XK_b);
  gwtest::PressKey(test_, XK_Return);
  w = next(w);
  gwtest::PressKey(test_, XK_Right);
  w = next(w);
  Key(XK_space);
  Key(XK_Tab);
  Key(XK_x);
  EXPECT_EQ(OnBox("DIALOG_WINDOW_ID@", gBox), "0 " + std::to_string(w)) << "nothing ended it";
  gwtest::PressKey(test_, XK_Return);
  End(task);
  EXPECT_EQ(gResult,
            "0 \"urgent\" 0 6|0 \"name\" 0 2|0 \"ok\" 0 2|0 \"ok\" 0 2|"
            "0 1|0 \"ab\"|0 1|0 1|0 \"x\"|");
}

// The field's value box starts 150 pixels into its place at (40, 60) and is
// 300 - 150 wide and 40 - 2 high, drawn 5 pixels wide about its edges; the
// box is as large as the placed controls need, and a click at the placed
// button's place presses it.
TEST_F(DialogLayoutTest, PlacedControlsAreDrawnAndHitWhereTheMacroPutThem) {
  const TaskId task = Show("placed");
  ASSERT_NE(window_, 0u);
  XWindowAttributes a{};
  ASSERT_TRUE(XGetWindowAttributes(test_, window_, &a));
  EXPECT_EQ(a.width, 40 + 300 + 12);
  EXPECT_EQ(a.height, 150 + 30 + 12);
  EXPECT_EQ(OnBox("DB_CTRL_GET_WIDTH@", gBox, {Text("code")}), "0 300");
  const gwtest::Shot shot = Shot(window_, "dialog_placed_thick");
  const int mid = 60 + 19;
  // (The focus frame runs 3 pixels outside the field's place.)
  for (const auto& [edge, what] : {std::pair{190, "left"}, {340, "right"}}) {
    EXPECT_EQ(shot.count(edge - 2, mid, 5, 1, 0x000000), 5) << what;
    EXPECT_EQ(shot.at(edge - 3, mid), 0xffffffu) << what;
  }
  EXPECT_EQ(shot.at(193, mid), 0xffffffu);
  EXPECT_EQ(shot.count(250, 58, 1, 5, 0x000000), 5) << "the top edge";
  EXPECT_EQ(shot.count(150 + 12, 0, 20, 58, 0x000000), 0) << "nothing at the usual place";
  EXPECT_EQ(shot.at(20, 165), 0x000000u) << "the button's thin left edge";
  EXPECT_EQ(shot.at(19, 165), 0xffffffu);
  EXPECT_EQ(shot.at(21, 165), 0xffffffu);
  int x = 0, y = 0;
  Window child = 0;
  XTranslateCoordinates(test_, window_, DefaultRootWindow(test_), 80, 165, &x, &y, &child);
  gwtest::MovePointer(test_, x, y);
  gwtest::Click(test_, 1);
  End(task);
  EXPECT_EQ(gResult, "0 \"ok\" 0 1");
}

// The notice shows the field as it was when shown until DB_PAINT@ draws it
// again; DB_PAINT@ of a box that is not shown, or from a task that does not
// show it, draws nothing.
TEST_F(DialogLayoutTest, PaintDrawsAShownBoxAsItIsNow) {
  const TaskId task = Show("paint");
  ASSERT_NE(window_, 0u);
  ASSERT_TRUE(Until([] { return gStep == 1; }));
  // The field's text starts 6 pixels into its value box at (162, 12).
  const auto ink = [&](const std::string& name) {
    const gwtest::Shot shot = Shot(window_, name);
    return shot.count(166, 14, 120, 14, 0x000000);
  };
  EXPECT_EQ(ink("dialog_paint_before"), 0);
  EXPECT_EQ(OnBox("DB_PAINT@", gBox), "0 0") << "not this task's";
  const uint64_t before = hosttest::DialogPaintsOf(window_);
  gStep = 2;
  ASSERT_TRUE(Until([] { return gStep == 3; }));
  EXPECT_GT(hosttest::DialogPaintsOf(window_), before);
  EXPECT_GT(ink("dialog_paint_after"), 40) << "WWWWWWWW";
  EXPECT_EQ(gResult, "0 1|0 1|0 0");
  gStep = 4;
  End(task);
}

// Once its task ended the ownerless box repaints when exposed and takes
// typing and a toggle's change (its callback runs, the box stays); Return
// then presses OK, which takes the window down and leaves the box with how
// it ended. The box that had an owner went with its task. A second
// ownerless box goes by DB_CLOSE@ from another task.
TEST_F(DialogLayoutTest, AnOwnerlessBoxOutlivesItsTask) {
  int seen = 0;
  hosttest::RegisterMoxFunction("seen_test$", [&seen](std::span<const MoxData>) -> MoxData {
    ++seen;
    return 0;
  });
  TaskId task = Show("ownerless");
  ASSERT_TRUE(Until([] { return gBox != 0; }));
  const unsigned long w = WindowOf(gBox);
  const unsigned long owned = gOtherWindow;
  ASSERT_NE(w, 0u);
  ASSERT_NE(owned, 0u);
  End(task);
  EXPECT_EQ(gResult, "0 1|0 1");
  EXPECT_FALSE(Exists(owned)) << "the owned box goes with its task";
  ASSERT_TRUE(Exists(w));
  EXPECT_EQ(OnBox("DIALOG_WINDOW_ID@", gBox), "0 " + std::to_string(w));
  // The keeper paints the box once as it takes it over, then on each
  // Expose: the second paint is an Expose's.
  const auto exposed = [&] {
    const uint64_t before = hosttest::DialogPaintsOf(w);
    XClearArea(test_, w, 0, 0, 0, 0, True);
    XFlush(test_);
    return Until([&] { return hosttest::DialogPaintsOf(w) > before; });
  };
  ASSERT_TRUE(exposed());
  ASSERT_TRUE(exposed()) << "not repainted";
  // A paint counted may be the one of the earlier Expose, drawn before this clear: the shot
  // waits for the controls themselves.
  EXPECT_TRUE(Until([&] {
    const gwtest::Shot shot = Shot(w, "dialog_ownerless_exposed");
    return shot.count(0, 0, shot.width, shot.height, 0x000000) > 200;
  })) << "its controls drawn";
  XSetInputFocus(test_, w, RevertToParent, CurrentTime);
  XSync(test_, False);
  Key(XK_h);
  Key(XK_i);
  EXPECT_EQ(OnBox("DB_CTRL_GET_VALUE@", gBox, {Text("note")}), "0 \"hi\"");
  Key(XK_Tab);
  Key(XK_space);
  EXPECT_TRUE(Until([&seen] { return seen == 1; }));
  EXPECT_EQ(OnBox("DB_CTRL_GET_VALUE@", gBox, {Text("seen")}), "0 1");
  EXPECT_TRUE(Exists(w)) << "a change ends nothing";
  gwtest::PressKey(test_, XK_Return);
  EXPECT_TRUE(Until([&] { return !Exists(w); }));
  EXPECT_EQ(OnBox("DIALOG_WINDOW_ID@", gBox), "0 0");
  EXPECT_EQ(OnBox("DB_EXIT_CTRL@", gBox) + " " + OnBox("DB_EXIT_CODE@", gBox), "0 \"ok\" 0 2");
  EXPECT_EQ(OnBox("DB_CLOSE@", gBox), "0 null");

  gBox = 0;
  task = Show("ownerless");
  ASSERT_TRUE(Until([] { return gBox != 0; }));
  const unsigned long second = WindowOf(gBox);
  ASSERT_NE(second, 0u);
  End(task);
  ASSERT_TRUE(Exists(second));
  EXPECT_EQ(OnBox("DB_CLOSE@", gBox), "0 null");
  EXPECT_TRUE(Until([&] { return !Exists(second); }));
}

}  // namespace
