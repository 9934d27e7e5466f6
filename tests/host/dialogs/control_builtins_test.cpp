// One control's builtins as macros call them, without a window: copy, cut
// and paste through the clipboard (within what the control takes), a
// scale's highest value, a group of toggles, scrolling, and the errors of
// a control of the wrong kind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../support/mox_test_modules.h"
#include "dialog_folder_fixture.h"

namespace {

struct Case {
  std::string steps;  // macro lines on the box B; the last returns
  std::string result;
};

class ControlBuiltinsTest : public DialogFolderTest {
 protected:
  void SetUp() override {
    DialogFolderTest::SetUp();
    WriteDialog("ctrls",
                "title \"Controls\"\n"
                "field f \"Name:\" \"abc123\"\n"
                "field g \"Code:\"\n"
                "noecho p \"Password:\" \"secret\"\n"
                "editbox e \"Body:\"\n"
                "scale s \"Zoom:\" 10 400 300\n"
                "toggle t1 \"One\" 1\n"
                "toggle t2 \"Two\" 1\n"
                "toggle t3 \"Three\" 1\n"
                "table tb \"Rows:\" \"A|B\"\n"
                "label l \"Note\"\n"
                "button ok \"OK\" default\n");
  }

  void Expect(const std::vector<Case>& cases) {
    std::string source = "module t \"t\"\n";
    for (size_t k = 0; k < cases.size(); ++k)
      source += "function C" + std::to_string(k) +
                "$()\n  local B, R\n  B = STD_DIALOG$(\"ctrls\")\n"
                "  DB_EDITBOX_SET_DATA@(B, \"e\", [\"Dear Ben,\", \"the budget\"])\n"
                "  DB_TABLE_SET_DATA@(B, \"tb\", [[\"a1\", \"b1\"], [\"a2\", \"b2\"], [\"a3\", "
                "\"b3\"]])\n" +
                cases[k].steps + "\n  DB_CLOSE@(B)\n  return R\nend\n";
    modules_.Install(source);
    for (size_t k = 0; k < cases.size(); ++k)
      EXPECT_EQ(gwtest::CallText(("C" + std::to_string(k) + "$").c_str()), cases[k].result)
          << cases[k].steps;
  }

  gwtest::TestModules modules_;
};

TEST_F(ControlBuiltinsTest, CopyCutAndPasteGoThroughTheClipboard) {
  Expect({
      // A field's text into the middle of the edit box, in place of its
      // selection ("Dear").
      {"  DB_CTRL_COPY@(B, \"f\")\n  DB_EDITBOX_SELECTION@(B, \"e\", 0, 4)\n"
       "  R = [DB_CTRL_PASTE@(B, \"e\"), DB_EDITBOX_GET_DATA@(B, \"e\")]",
       "0 [1, \"abc123 Ben,\nthe budget\"]"},
      // Only the digits, and no more than the length.
      {"  DB_CTRL_COPY@(B, \"f\")\n  DB_CTRL_VALID_CHARS@(B, \"g\", \"0123456789\")\n"
       "  DB_CTRL_LENGTH@(B, \"g\", 2)\n"
       "  R = [DB_CTRL_PASTE@(B, \"g\"), DB_CTRL_GET_VALUE@(B, \"g\")]",
       "0 [1, \"12\"]"},
      // Cut takes the edit box's selection out; the password is never copied
      // and leaves the clipboard as it was.
      {"  DB_EDITBOX_SELECTION@(B, \"e\", 5, 9)\n  R = [DB_CTRL_CUT@(B, \"e\"), "
       "DB_CTRL_COPY@(B, \"p\"), DB_EDITBOX_GET_DATA@(B, \"e\")]\n"
       "  DB_CTRL_PASTE@(B, \"g\")\n  R = APPEND_ARRAY@(R, DB_CTRL_GET_VALUE@(B, \"g\"))",
       "0 [1, 0, \"Dear \nthe budget\", \"Ben,\"]"},
      // A table's selected rows, cells between tabs; a field cut empties it.
      {"  DB_CTRL_MULTI_SELECT@(B, \"tb\")\n  DB_TABLE_SET_SELECTIONS@(B, \"tb\", [2, 0])\n"
       "  DB_CTRL_COPY@(B, \"tb\")\n  DB_EDITBOX_CLEAR@(B, \"e\")\n  DB_CTRL_PASTE@(B, \"e\")\n"
       "  R = [DB_EDITBOX_GET_DATA@(B, \"e\"), DB_CTRL_CUT@(B, \"f\"), DB_CTRL_GET_VALUE@(B, "
       "\"f\"), DB_CTRL_CUT@(B, \"f\")]",
       "0 [\"a1\tb1\na3\tb3\", 1, \"\", 0]"},
  });
}

TEST_F(ControlBuiltinsTest, RangesGroupsAndScrolling) {
  Expect({
      {"  DB_CTRL_MAX_VALUE@(B, \"s\", 200)\n  R = DB_CTRL_GET_VALUE@(B, \"s\")", "0 200"},
      // Of the group's toggles the one named last stays on; t3 is of none.
      {"  DB_CTRL_MUX_TOGGLE@(B, \"t1\", \"g\")\n  DB_CTRL_MUX_TOGGLE@(B, \"t2\", \"g\")\n"
       "  R = [DB_CTRL_GET_VALUE@(B, \"t1\"), DB_CTRL_GET_VALUE@(B, \"t2\"), "
       "DB_CTRL_GET_VALUE@(B, \"t3\")]",
       "0 [0, 1, 1]"},
      {"  DB_CTRL_VERT_SCROLL@(B, \"tb\", 2)\n  DB_CTRL_VERT_SCROLL@(B, \"e\", 1)\n"
       "  R = [DB_TABLE_GET_TOP_ROW@(B, \"tb\"), DB_EDITBOX_GET_SELECTION@(B, \"e\")]",
       "0 [2, [10, 10]]"},
      {"  DB_CTRL_VERT_SCROLL@(B, \"tb\", 99)\n  DB_CTRL_VERT_SCROLL@(B, \"e\", 99)\n"
       "  R = [DB_TABLE_GET_TOP_ROW@(B, \"tb\"), DB_EDITBOX_GET_SELECTION@(B, \"e\")]",
       "0 [2, [10, 10]]"},
  });
}

TEST_F(ControlBuiltinsTest, AControlOfAnotherKindIsAnError) {
  Expect({
      {"  try\n    DB_CTRL_MAX_VALUE@(B, \"f\", 5)\n  catch\n    R = ERROR_STRING@()\n  end",
       "0 \"The control holds no range\""},
      {"  try\n    DB_CTRL_MUX_TOGGLE@(B, \"f\", \"g\")\n  catch\n    R = ERROR_STRING@()\n  end",
       "0 \"The control is not a toggle\""},
      {"  try\n    DB_CTRL_VERT_SCROLL@(B, \"l\", 1)\n  catch\n    R = ERROR_STRING@()\n  end",
       "0 \"The control does not scroll\""},
      {"  try\n    DB_CTRL_RIGHT_MOUSE_MENU@(B, \"f\", [\"Cut\"])\n  catch\n"
       "    R = ERROR_STRING@()\n  end",
       "0 \"A menu item is a label and a macro\""},
      {"  try\n    DB_TABLE_ALLOW_EDITING@(B, \"f\")\n  catch\n    R = ERROR_STRING@()\n  end",
       "0 \"The control is not a table\""},
  });
}

}  // namespace
