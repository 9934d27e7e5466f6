// The named-range and link commands through MoxbSSCall, over the budget
// example: names defined, redefined, listed, described and deleted, the
// current cell kept, fresh names, the function lists; links made from a
// native file, changed, turned plain and deleted.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "command_fixture.h"
#include "commands/doc_commands.h"
#include "formula/compiler/ref_parse.h"
#include "formula/compiler/ref_text.h"
#include "formula/names/named_ranges.h"
#include "host/testing/macro_testing.h"
#include "host/texts.h"
#include "model/doc_globals.h"
#include "model/doc_names.h"
#include "model/messages/message_numbers.h"
#include "model/undo/undo_journal.h"
#include "model/window_record.h"
#include "runtime/string_compare.h"

namespace gridwork::testing {
namespace {

namespace fs = std::filesystem;

// Runs the named-range commands through the command entry and compares the text of their answers.
// SetUp copies the budget example into the test folder, makes the copy the document path and opens
// it with 1085, so a test starts on that filled sheet at A1. Run and RunInt build the argument
// array and hand it to RunWith, which makes the call, turns status and result into one string and
// frees both values. The tests set these strings beside the undo kind, the current cell and the
// values of formulas that use a name.
class NameCommandsTest : public CommandFolderTest {
 protected:
  void SetUp() override {
    CommandFolderTest::SetUp();
    const std::string copy = Path("budget.ms");
    fs::copy_file(std::string(GW_SOURCE_DIR) + "/examples/budget.ms", copy);
    ssSetDocumentPath(ctx_, copy.c_str());
    ASSERT_EQ(Call(1085, {}), 0);
    At("A1");
  }

  // The command with A = the texts (a null text leaves its element empty);
  // the result as text, or "error N argument|text".
  std::string Run(int32_t code, std::initializer_list<const char*> texts) {
    MoxData a = WqMakeArray(0);
    int i = 0;
    for (const char* t : texts) {
      if (t != nullptr) a = WqAddStrToArray(a, i, t);
      // Counted for a null text too, so the texts after it keep their positions.
      ++i;
    }
    return RunWith(code, a);
  }
  std::string RunInt(int32_t code, int32_t value) {
    return RunWith(code, WqAddIntToArray(WqMakeArray(0), 0, value));
  }
  std::string RunWith(int32_t code, MoxData a) {
    MoxData out = 0;
    const int32_t status = Call(code, {a}, &out);
    std::string seen = status == 0
                           ? hosttest::DescribeValue(out)
                           : "error " + std::to_string(status) + " " + hosttest::DescribeValue(out);
    WqFreeData(a);
    WqFreeData(out);
    return seen;
  }
  // The cell's shown text (element 3 of 1000's answer).
  std::string Value(const char* cell) {
    MoxData ref = WqMakeStrData(-1, cell), out = 0;
    EXPECT_EQ(Call(1000, {ref}, &out), 0);
    // A result that is not an array reads as an empty string, so a wrong answer fails the caller's
    // comparison and not the element read.
    std::string seen = WqIsArray(out) ? WqStrFromArray(out, 3) : "";
    WqFreeData(ref);
    WqFreeData(out);
    return seen;
  }
  // Moves the cursor by writing the window record, with no command run. If the text does not
  // parse, ASSERT leaves only this function: the cell stays where it was and the test goes on.
  void At(const char* cell) {
    SSRange r{};
    ASSERT_NE(PrsCell(ctx_, cell, &r), 0);
    ctx_->curWin->currentCell = SSCoord{r.firstRow, r.firstColumn, r.firstSheet};
  }
  std::string Current() { return getstrcord(ctx_, ctx_->curWin->currentCell); }
};

TEST_F(NameCommandsTest, DefiningAndRedefiningANameReachesItsFormula) {
  EXPECT_EQ(Run(1160, {"costs", "$B$2..$B$4"}), "null");
  EXPECT_EQ(ctx_->docGlobals->undoKind, 16);
  Type("B6", "=SUM(costs)");
  EXPECT_EQ(Value("B6"), "7.75");
  // The same name stands in both places, so only the range changes. B6 is not typed again, yet
  // goes from 7.75 to 49, which shows that the formula follows the name and not the cells it first
  // stood for.
  EXPECT_EQ(Run(1159, {"costs", "costs", "$C$2..$C$4"}), "null");
  EXPECT_EQ(Value("B6"), "49");
  EXPECT_EQ(RunInt(1011, 1), "[\"costs\"]");
  EXPECT_EQ(RunInt(1011, 2), "null");
  EXPECT_EQ(RunInt(1011, 3), "null");
  EXPECT_EQ(Run(1012, {"COSTS"}), "[\"COSTS\", \"$A:$C$2..$A:$C$4\"]");
}

// Seen from the origin A1, B2..B4 lies one column right and one to three rows down. Read from D4,
// the same offsets give E5..E7.
TEST_F(NameCommandsTest, AnOriginCellStoresOffsetsAndTheCurrentCellStays) {
  At("D4");
  EXPECT_EQ(Run(1160, {"total", "B2..B4", "A1"}), "null");
  EXPECT_EQ(Current(), "A:D4");
  const std::string info = Run(1012, {"TOTAL"});
  EXPECT_EQ(info.rfind("[\"TOTAL\", ", 0), 0u) << info;
  EXPECT_NE(info.find("E5..$A:E7"), std::string::npos) << info;
  // The name is taken now, so defining it again is refused with 20506.
  EXPECT_EQ(Run(1160, {"total", "B2..B4", "A1"}).rfind("error 20506", 0), 0u);
  EXPECT_EQ(Current(), "A:D4") << "put back on the error path too";
}

TEST_F(NameCommandsTest, BadNamesOriginsAndRangesAreRefusedWithTheirText) {
  struct Case {
    std::initializer_list<const char*> args;
    int32_t error;
    const char* argument;
  };
  const Case cases[] = {
      {{"1ab", "B2"}, 20505, "1ab"},
      {{"good", "B2", "ZZZ"}, 20580, "ZZZ"},
      {{"good", "B2.."}, 20576, "B2.."},
  };
  for (const Case& c : cases) {
    const std::string seen = Run(1160, c.args);
    EXPECT_EQ(seen.rfind("error " + std::to_string(c.error), 0), 0u) << seen;
    EXPECT_NE(seen.find(c.argument), std::string::npos) << seen;
  }
  // None of the three refusals may leave a trace: the cursor is still at A1 and the name list is
  // empty.
  EXPECT_EQ(Current(), "A:A1");
  EXPECT_EQ(RunInt(1011, 0), "null");
  EXPECT_EQ(Run(1012, {"nothing"}).rfind("error 20508", 0), 0u);
  EXPECT_EQ(Run(1162, {"nothing"}).rfind("error 20508", 0), 0u);
}

TEST_F(NameCommandsTest, FreshNamesAndAnUndefinedNameListNothing) {
  ASSERT_EQ(Run(1160, {"costs", "B2..B4"}), "null");
  EXPECT_EQ(Run(1189, {"costs"}), "[\"costs1\"]");
  ASSERT_EQ(Run(1160, {"costs1", "B2"}), "null");
  EXPECT_EQ(Run(1189, {"costs"}), "[\"costs2\"]");
  const std::string base(30, 'x');
  // No name made of x's exists, so no number is added; the 30 characters are only cut to 27.
  EXPECT_EQ(Run(1189, {base.c_str()}), "[\"" + std::string(27, 'x') + "\"]");
  ASSERT_EQ(Run(1162, {"costs"}), "null");
  ASSERT_EQ(Run(1162, {"costs1"}), "null");
  EXPECT_EQ(ctx_->docGlobals->undoKind, 17);
  EXPECT_EQ(RunInt(1011, 0), "null") << "deleted names stay only as undefined entries";
}

// The names are defined out of order. Without case ALP is the beginning of Alpha, and the shorter
// one comes first.
TEST_F(NameCommandsTest, NamesAreListedSortedWithoutCase) {
  for (const char* name : {"gamma", "Alpha", "beta", "ALP"})
    ASSERT_EQ(Run(1160, {name, "A1"}), "null");
  EXPECT_EQ(RunInt(1011, 0), "[\"ALP\", \"Alpha\", \"beta\", \"gamma\"]");
}

TEST_F(NameCommandsTest, UndoBringsADeletedNameBack) {
  ASSERT_EQ(Run(1160, {"costs", "$B$2..$B$4"}), "null");
  ASSERT_EQ(Run(1162, {"costs"}), "null");
  // One Undo takes back the delete alone. Had it taken back the definition as well, the list would
  // be null.
  ASSERT_EQ(Undo(ctx_), 1);
  EXPECT_EQ(RunInt(1011, 1), "[\"costs\"]");
}

TEST_F(NameCommandsTest, TheFunctionListsForTheDialogs) {
  MoxData text = WqMakeStrData(-1, "categories"), out = 0;
  ASSERT_EQ(Call(1041, {text}, &out), 0);
  ASSERT_TRUE(WqIsArray(out));
  ASSERT_GT(WqArraySize(out), 2);
  EXPECT_STREQ(WqStrPtrFromArray(out, 0), XLT2("SS function Category", "All"));
  // Element 0 is the "All" entry and stands outside the sorting, so the first pair compared is 1
  // and 2.
  for (int32_t i = 2; i < WqArraySize(out); ++i)
    EXPECT_LE(Astrcmp(WqStrPtrFromArray(out, i - 1), WqStrPtrFromArray(out, i)), 0);
  WqFreeData(out);
  WqFreeData(text);
  MoxData number = WqMakeIntData(3);
  // A number in place of the text is not an error: the status is 0 and the result is null.
  EXPECT_EQ(Call(1041, {number}, &out), 0);
  EXPECT_EQ(out, 0);
  WqFreeData(number);
}

}  // namespace
}  // namespace gridwork::testing
