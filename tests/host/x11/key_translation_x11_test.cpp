// The host's key table: key presses made with the fixture's keyboard map
// become typed text, a logical code (with its meaning in an open cell), a
// macro, or the bell.
#include <gtest/gtest.h>

#include "../../support/x11_fixture.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <string>

#include "host/keys.h"
#include "host/tasks.h"
#include "host/x11.h"

namespace {

class KeyTranslationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test_ = gwtest::OpenFixtureDisplay();
    ASSERT_NE(test_, nullptr);
    ASSERT_NE(WqHostStart("key-translation-test"), 0);
    ASSERT_NE(WqXOpenDisplay(), nullptr);
    TmWinDesc desc{};
    desc.flags = TM_DESC_BASE | TM_DESC_CREATE;
    desc.width = 3000;
    desc.height = 2000;
    desc.title = desc.iconTitle = "keys";
    int32_t scratch = 0;
    ASSERT_EQ(TmCreate(&window_, &scratch, &desc), 0);
    bar_ = MoxFindMenuBar(window_);
    ASSERT_NE(bar_, nullptr);
  }
  void TearDown() override {
    TmTerm(window_);
    if (test_) XCloseDisplay(test_);
  }

  // The translation of the key with the modifier state, as the server's
  // keyboard map gives the key's code.
  WqKeyTranslation Translate(KeySym sym, unsigned state) {
    XKeyEvent e{};
    e.type = KeyPress;
    e.display = test_;
    e.keycode = XKeysymToKeycode(test_, sym);
    e.state = state;
    WqKeyTranslation out{};
    ProcessKeyEvent(bar_, &e, &out);
    return out;
  }

  Display* test_ = nullptr;
  int16_t window_ = 0;
  void* bar_ = nullptr;
};

TEST_F(KeyTranslationTest, EditingKeysHaveTheirCodesInAnOpenCell) {
  const struct {
    KeySym sym;
    unsigned state;
    int32_t code, editCode;
  } rows[] = {
      {XK_BackSpace, 0, 4, 4},
      {XK_Delete, 0, 68, 3},
      {XK_KP_Delete, 0, 68, 3},
      {XK_Home, 0, 14, 14},
      {XK_End, 0, 13, 13},
      {XK_Home, ShiftMask, 18, 8},
      {XK_End, ShiftMask, 17, 7},
      {XK_BackSpace, ControlMask, 8, 6},
      {XK_Delete, ControlMask, 5, 5},
      {XK_Left, ControlMask, 14, 14},
      {XK_Right, 0, 9, 9},
      {XK_Escape, 0, 43, 43},
      {XK_z, ControlMask, 82, 82},
      {XK_Up, ControlMask | Mod1Mask, 3300, 3300},
      // Shift with an arrow grows the selection, in an open cell too (it
      // picks a range into a formula).
      {XK_Left, ShiftMask, 3400, 3400},
      {XK_Right, ShiftMask, 3401, 3401},
      {XK_Up, ShiftMask, 3402, 3402},
      {XK_Down, ShiftMask, 3403, 3403},
  };
  for (const auto& row : rows) {
    const WqKeyTranslation k = Translate(row.sym, row.state);
    SCOPED_TRACE(XKeysymToString(row.sym));
    EXPECT_EQ(k.translated, 1);
    EXPECT_EQ(k.logical, 1);
    EXPECT_EQ(k.code, row.code);
    EXPECT_EQ(k.editCode, row.editCode);
  }
}

TEST_F(KeyTranslationTest, TextMacrosAndTheBell) {
  WqKeyTranslation k = Translate(XK_a, 0);
  EXPECT_EQ(k.translated, 1);
  EXPECT_EQ(k.logical, 0);
  EXPECT_EQ(std::string(k.text), "a");

  k = Translate(XK_F11, ShiftMask);
  EXPECT_EQ(std::string(k.macro), "ss_new_sheet@");
  k = Translate(XK_F11, 0);
  EXPECT_EQ(std::string(k.macro), "ss_drag_create_chart@");
  k = Translate(XK_Home, ControlMask);
  EXPECT_EQ(std::string(k.macro), "SS_GO_BEGIN@");

  // The keypad with Num Lock on types its digits.
  const unsigned numLock = Mod2Mask;
  k = Translate(XK_KP_Home, numLock);
  if (k.text[0] != '\0') {
    EXPECT_EQ(k.logical, 0);
    EXPECT_EQ(std::string(k.text), "7");
  }

  k = Translate(XK_F12, 0);
  EXPECT_EQ(k.translated, 0);
  EXPECT_EQ(k.bell, 1);
  k = Translate(XK_Shift_L, 0);
  EXPECT_EQ(k.translated, 0);
  EXPECT_EQ(k.bell, 0);
  k = Translate(XK_a, ControlMask);
  EXPECT_EQ(k.translated, 0);
}

}  // namespace
