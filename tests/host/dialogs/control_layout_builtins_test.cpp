// The builtins of a control's place, shown state and ending, and of a box's
// size, exit code, repaint and owner, as macros call them without a window:
// each sets when given a value and answers the value in force; the errors
// of a missing box or control and of values out of range.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../support/mox_test_modules.h"
#include "dialog_folder_fixture.h"

namespace {

struct Case {
  std::string steps;  // macro lines on the box B; the last sets R
  std::string result;
};

class ControlLayoutBuiltinsTest : public DialogFolderTest {
 protected:
  void SetUp() override {
    DialogFolderTest::SetUp();
    WriteDialog("places",
                "title \"Places\"\n"
                "field f \"Name:\" \"abc\"\n"
                "list l \"Kind:\" \"a|b|c\"\n"
                "button ok \"OK\" default\n"
                "button go \"Go\"\n"
                "button no \"Cancel\" cancel\n");
  }

  void Expect(const std::vector<Case>& cases) {
    std::string source = "module t \"t\"\n";
    for (size_t k = 0; k < cases.size(); ++k)
      source += "function C" + std::to_string(k) +
                "$()\n  local B, R\n  B = STD_DIALOG$(\"places\")\n" + cases[k].steps +
                "\n  DB_CLOSE@(B)\n  return R\nend\n";
    modules_.Install(source);
    for (size_t k = 0; k < cases.size(); ++k)
      EXPECT_EQ(gwtest::CallText(("C" + std::to_string(k) + "$").c_str()), cases[k].result)
          << cases[k].steps;
  }

  gwtest::TestModules modules_;
};

TEST_F(ControlLayoutBuiltinsTest, EachSetsWhenGivenAValueAndAnswersItOtherwise) {
  Expect({
      // Unset: laid out where and as large as the layout makes it.
      {"  R = [DB_CTRL_XPOS@(B, \"f\"), DB_CTRL_YPOS@(B, \"f\"), DB_CTRL_WIDTH@(B, \"f\"), "
       "DB_CTRL_HEIGHT@(B, \"f\"), DB_CTRL_LINE_THICKNESS@(B, \"f\")]",
       "0 [-1, -1, 0, 0, 1]"},
      {"  DB_CTRL_XPOS@(B, \"f\", 20)\n  DB_CTRL_YPOS@(B, \"f\", 0)\n"
       "  DB_CTRL_WIDTH@(B, \"f\", 180)\n  DB_CTRL_LINE_THICKNESS@(B, \"f\", 3)\n"
       "  R = [DB_CTRL_XPOS@(B, \"f\"), DB_CTRL_YPOS@(B, \"f\"), DB_CTRL_WIDTH@(B, \"f\"), "
       "DB_CTRL_HEIGHT@(B, \"f\", 40), DB_CTRL_LINE_THICKNESS@(B, \"f\")]",
       "0 [20, 0, 180, 40, 3]"},
      {"  R = [DB_CTRL_DISPLAY@(B, \"l\"), DB_CTRL_DISPLAY@(B, \"l\", 0), "
       "DB_CTRL_DISPLAY@(B, \"l\"), DB_CTRL_RETURN_ON_CHANGE@(B, \"l\"), "
       "DB_CTRL_RETURN_ON_CHANGE@(B, \"l\", 1), DB_CTRL_PICK_DEFAULT@(B, \"l\", 1), "
       "DB_CTRL_TYPING_RETURN@(B, \"f\"), DB_CTRL_TYPING_RETURN@(B, \"f\", 1)]",
       "0 [1, 0, 0, 0, 1, 1, 0, 1]"},
      // A new default button is the box's only one.
      {"  R = [DB_CTRL_DEFAULT_BUTTON@(B, \"ok\"), DB_CTRL_DEFAULT_BUTTON@(B, \"go\", 1), "
       "DB_CTRL_DEFAULT_BUTTON@(B, \"ok\"), DB_CTRL_DEFAULT_BUTTON@(B, \"go\", 0), "
       "DB_CTRL_DEFAULT_BUTTON@(B, \"go\")]",
       "0 [1, 1, 0, 0, 0]"},
      // A box not shown: the size set, no exit yet, nothing to paint, owned.
      {"  R = [DB_WIDTH@(B), DB_WIDTH@(B, 500), DB_HEIGHT@(B, 300), DB_WIDTH@(B), "
       "DB_EXIT_CODE@(B), DB_PAINT@(B), DB_OWNERLESS@(B), DB_OWNERLESS@(B, 1), "
       "DB_OWNERLESS@(B)]",
       "0 [0, 500, 300, 500, 0, 0, 0, 1, 1]"},
  });
}

TEST_F(ControlLayoutBuiltinsTest, AMissingBoxOrControlOrAValueOutOfRangeIsAnError) {
  const auto raise = [](const std::string& call) {
    return "  try\n    " + call + "\n  catch\n    R = ERROR_STRING@()\n  end";
  };
  Expect({
      {raise("DB_PAINT@(99999)"), "0 \"No such dialog box\""},
      {raise("DB_EXIT_CODE@(99999)"), "0 \"No such dialog box\""},
      {raise("DB_CTRL_WIDTH@(B, \"nope\", 10)"), "0 \"The dialog box has no such control\""},
      {raise("DB_CTRL_GET_WIDTH@(B, \"nope\")"), "0 \"The dialog box has no such control\""},
      {raise("DB_CTRL_DEFAULT_BUTTON@(B, \"f\", 1)"), "0 \"The control is not a button\""},
      {raise("DB_CTRL_WIDTH@(B, \"f\", -5)"), "0 \"Not a control size\""},
      {raise("DB_CTRL_XPOS@(B, \"f\", -2)"), "0 \"Not a control position\""},
      {raise("DB_CTRL_LINE_THICKNESS@(B, \"f\", 17)"), "0 \"Not a line thickness\""},
      {raise("DB_HEIGHT@(B, -1)"), "0 \"Not a window size\""},
  });
}

}  // namespace
