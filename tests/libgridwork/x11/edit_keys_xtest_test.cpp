// The editing keys of an open cell as a person types them: keys go through
// the X server to the sheet task of a real window, the host's key table
// turns them into the edit line's codes, and the cell holds what the keys
// left. Outside an open cell the same keys keep their own meaning, and
// Shift with an arrow grows the selection.
#include <gtest/gtest.h>

#include "../../support/x11_fixture.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <string>
#include <utility>
#include <vector>

#include "display/formats/display_text.h"
#include "display/paint/painter_services.h"
#include "host/testing/x11_testing.h"
#include "loop_task_fixture.h"
#include "model/cell_store.h"
#include "model/selection_marks.h"
#include "model/window_record.h"
#include "state/edit_state.h"

namespace gridwork {
namespace {

class EditKeysTest : public testing::LoopTaskTest {
 protected:
  void SetUp() override {
    LoopTaskTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(Open(Example()));
    Focus(window_);
  }

  // The cell as the sheet shows it, blanks trimmed ("" for no cell).
  std::string Shown(int32_t column, int32_t row) {
    std::string shown;
    InTask(run_, [&](SSContext* ctx) {
      const uint32_t id = GetCell(ctx, column, row, 0);
      if (id == 0) return;
      char text[kDspTextSize] = {};
      NewDspStr(ctx, id, CellPtr(ctx, id), -1, text, 0);
      shown = text;
    });
    const size_t first = shown.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return shown.substr(first, shown.find_last_not_of(' ') - first + 1);
  }

  // The edit line's text once every key sent so far is handled.
  std::string EditText() {
    EXPECT_TRUE(Settle(run_));
    std::string text;
    InTask(run_, [&](SSContext* ctx) { text = EditLineOf(ctx->curWin)->text; });
    return text;
  }

  bool Editing() {
    EXPECT_TRUE(Settle(run_));
    bool open = false;
    InTask(run_, [&](SSContext* ctx) { open = EditIsOpen(ctx->edit); });
    return open;
  }

  // From A1, where the document opens, by the arrow keys.
  void GoTo(int32_t column, int32_t row) {
    for (int32_t c = 0; c < column; ++c) gwtest::PressKey(test_, XK_Right);
    for (int32_t r = 0; r < row; ++r) gwtest::PressKey(test_, XK_Down);
    ASSERT_TRUE(Settle(run_));
    InTask(run_, [&](SSContext* ctx) {
      ASSERT_EQ(ctx->curWin->currentCell.column, column);
      ASSERT_EQ(ctx->curWin->currentCell.row, row);
    });
  }
};

struct Key {
  unsigned long sym;
  unsigned long modifier;
};

TEST_F(EditKeysTest, BackSpaceHomeAndDeleteEditTheTypedText) {
  GoTo(4, 1);  // E2, empty
  const size_t bells = hosttest::Bells();
  gwtest::TypeText(test_, "abcd");
  gwtest::PressKey(test_, XK_BackSpace);
  gwtest::PressKey(test_, XK_Home);
  gwtest::PressKey(test_, XK_Delete);
  EXPECT_EQ(EditText(), "bc");
  WorkArea(window_, "edit_keys_typed");
  gwtest::PressKey(test_, XK_Return);
  EXPECT_FALSE(Editing());
  EXPECT_EQ(Shown(4, 1), "bc");
  EXPECT_EQ(hosttest::Bells(), bells);
}

// Each row: what is typed, then the keys, then the edit line's text. The
// word keys take the word at the text cursor; Shift+End and Shift+Home
// delete to the end and from the start.
TEST_F(EditKeysTest, EachEditingKeyChangesTheOpenCellsText) {
  const struct {
    const char* typed;
    std::vector<Key> keys;
    const char* left;
  } rows[] = {
      {"abcd", {{XK_BackSpace, 0}, {XK_BackSpace, 0}}, "ab"},
      {"abcd", {{XK_Home, 0}, {XK_Delete, 0}, {XK_Delete, 0}}, "cd"},
      {"abcd", {{XK_Home, 0}, {XK_End, 0}, {XK_BackSpace, 0}}, "abc"},
      {"abcd", {{XK_Home, 0}, {XK_BackSpace, 0}}, "abcd"},  // nothing before the start
      {"abcd", {{XK_Delete, 0}}, "abcd"},                   // nothing after the end
      {"ab cd", {{XK_Home, 0}, {XK_End, XK_Shift_L}}, ""},
      {"ab cd", {{XK_Home, XK_Shift_L}}, ""},
      {"ab cd", {{XK_Home, 0}, {XK_Delete, XK_Control_L}}, " cd"},
      {"ab cd", {{XK_Home, 0}, {XK_BackSpace, XK_Control_L}}, " cd"},
      {"ab cd", {{XK_Left, XK_Control_L}, {XK_KP_Delete, 0}}, "b cd"},
  };
  GoTo(5, 1);  // F2, empty
  for (const auto& row : rows) {
    gwtest::TypeText(test_, row.typed);
    for (const Key& k : row.keys) gwtest::PressKey(test_, k.sym, k.modifier);
    EXPECT_EQ(EditText(), row.left) << "typed \"" << row.typed << "\"";
    EXPECT_TRUE(Editing());
    gwtest::PressKey(test_, XK_Escape);
    EXPECT_FALSE(Editing());
  }
  EXPECT_EQ(Shown(5, 1), "");
}

// BackSpace on a cell that is not open opens it with the text cursor at the
// end of its text; Delete removes the selected cells.
TEST_F(EditKeysTest, OutsideAnOpenCellBackSpaceOpensItAndDeleteRemovesTheSelection) {
  GoTo(0, 0);  // A1 "Item"
  gwtest::PressKey(test_, XK_BackSpace);
  EXPECT_TRUE(Editing());
  gwtest::PressKey(test_, XK_BackSpace);
  EXPECT_EQ(EditText(), "Ite");
  gwtest::PressKey(test_, XK_Return);
  EXPECT_FALSE(Editing());
  EXPECT_EQ(Shown(0, 0), "Ite");

  // A drag from A3 to A4 selects them; Delete takes the cells away.
  int x = 0, y = 0, down = 0;
  InTask(run_, [&](SSContext* ctx) {
    x = ScrColX(ctx, 0) + 10;
    y = ScrRowY(ctx, 2) + 5;
    down = ScrRowY(ctx, 3) - y + 5;
  });
  const auto info = hosttest::HostWindowOf(window_);
  int rx = 0, ry = 0;
  Window child = 0;
  XTranslateCoordinates(test_, info->work, DefaultRootWindow(test_), x, y, &rx, &ry, &child);
  gwtest::MovePointer(test_, rx, ry);
  gwtest::PressButton(test_, 1);
  gwtest::MovePointer(test_, rx + 2, ry + down / 2);
  gwtest::MovePointer(test_, rx + 4, ry + down);
  gwtest::ReleaseButton(test_, 1);
  ASSERT_TRUE(Settle(run_));
  EXPECT_EQ(Shown(0, 2), "Pens");
  gwtest::PressKey(test_, XK_Delete);
  ASSERT_TRUE(Settle(run_));
  EXPECT_EQ(Shown(0, 2), "");
  EXPECT_EQ(Shown(0, 3), "");
  EXPECT_EQ(Shown(0, 4), "");  // A5 was empty
  EXPECT_EQ(Shown(0, 5), "Sum");
  EXPECT_FALSE(Editing());
}

// Home or End places the text cursor in a fresh entry: Right then moves it
// and leaves the entry open (it used to accept it and move the cell cursor).
TEST_F(EditKeysTest, HomeThenRightMovesTheTextCursorInAFreshEntry) {
  GoTo(4, 2);  // E3, empty
  gwtest::TypeText(test_, "abc");
  gwtest::PressKey(test_, XK_Home);
  gwtest::PressKey(test_, XK_Right);
  gwtest::TypeText(test_, "X");
  EXPECT_TRUE(Editing());
  EXPECT_EQ(EditText(), "aXbc");
  InTask(run_, [&](SSContext* ctx) {
    EXPECT_EQ(ctx->curWin->currentCell.column, 4) << "the cell cursor stayed";
    EXPECT_EQ(EditLineOf(ctx->curWin)->cursor, 2);
  });
  gwtest::PressKey(test_, XK_End);
  gwtest::PressKey(test_, XK_Left);
  gwtest::TypeText(test_, "Y");
  EXPECT_EQ(EditText(), "aXbYc");
  gwtest::PressKey(test_, XK_Return);
  EXPECT_FALSE(Editing());
  EXPECT_EQ(Shown(4, 2), "aXbYc");
}

TEST_F(EditKeysTest, ShiftArrowsGrowTheSelectionFromTheCursor) {
  const auto selection = [&] {
    EXPECT_TRUE(Settle(run_));
    SSRange r{-1, -1, -1, -1, -1, -1};
    InTask(run_, [&](SSContext* ctx) {
      if (InfoMarks(ctx, 1) == 1) GetMark(ctx, 0, 0, &r);
    });
    return r;
  };
  gwtest::PressKey(test_, XK_Right, XK_Shift_L);
  gwtest::PressKey(test_, XK_Right, XK_Shift_L);
  SSRange r = selection();
  EXPECT_EQ(r.firstColumn, 0);
  EXPECT_EQ(r.lastColumn, 2) << "A1..C1";
  EXPECT_EQ(r.firstRow, 0);
  EXPECT_EQ(r.lastRow, 0);
  gwtest::PressKey(test_, XK_Down, XK_Shift_L);
  gwtest::PressKey(test_, XK_Left, XK_Shift_L);
  r = selection();
  EXPECT_EQ(r.lastColumn, 1) << "A1..B2";
  EXPECT_EQ(r.lastRow, 1);
  InTask(run_, [&](SSContext* ctx) {
    EXPECT_EQ(ctx->curWin->currentCell.column, 0) << "the cursor stays at the anchor";
    EXPECT_EQ(ctx->curWin->currentCell.row, 0);
  });
  WorkArea(window_, "shift_arrows_selection");
}

}  // namespace
}  // namespace gridwork
