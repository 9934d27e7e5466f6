// Typed cell input as the user sees it: what a typed text becomes, which
// cells refuse it and with what message, and the recorded macro line.
#include <gtest/gtest.h>

#include <string>

#include "../formula/eval_fixture.h"
#include "formula/typed_input.h"
#include "host/testing/interpreter_testing.h"
#include "host/testing/texts_testing.h"
#include "model/attr_accessors.h"
#include "model/attr_pool.h"
#include "model/plate_record.h"
#include "model/window_record.h"
#include "state/macro_state.h"

namespace gridwork::testing {
namespace {

// Drives LoadCell as typing would: each entry goes to the window's current cell, and the result is
// read back from that cell's kind, value, text and alignment. Refusals are found in the host's
// list of shown messages, and macro lines in its list of recorded lines. Both lists, the learn
// mode and the symbol names are kept by the host rather than the test's context, so set-up clears
// the lists, and tear-down switches learning off and drops the symbols and recorded lines.
class TypedInputTest : public EvalTest {
 protected:
  void SetUp() override {
    EvalTest::SetUp();
    hosttest::ClearShownMessages();
    hosttest::ClearRecordedLines();
    hosttest::DefineMoxSymbol(48, "PutCell");
  }
  void TearDown() override {
    hosttest::SetLearnMode(false);
    hosttest::ClearRecordedLines();
    hosttest::ClearMoxSymbols();
    EvalTest::TearDown();
  }

  // LoadCell takes no address, so the current cell is moved first. The result is the stored cell's
  // id, or 0 when the entry was refused or cleared the cell.
  uint32_t Type(int column, int row, const char* text) {
    ctx()->curWin->currentCell = At(column, row);
    return static_cast<uint32_t>(LoadCell(ctx(), text));
  }
  // Takes objId as a string id without looking at the kind, so call it only for an existing text
  // cell.
  std::string Text(int column, int row) {
    return SharedText(ctx(), static_cast<uint32_t>(Cell(CellAt(column, row))->objId));
  }
  int HAlign(int column, int row) {
    return SS_GET_CELL_HALIGN_CP(ctx(), Cell(CellAt(column, row)));
  }
};

TEST_F(TypedInputTest, FormulasNumbersAndTexts) {
  ASSERT_NE(Type(0, 0, "=1+2"), 0u);
  // Kind 100 is a formula, 200 a number and 201 a text; a leading plus starts a formula just as an
  // equals sign does.
  EXPECT_EQ(KindAt(0, 0), 100);
  EXPECT_EQ(ValueAt(0, 0), 3.0);
  ASSERT_NE(Type(0, 1, "+4*2"), 0u);
  EXPECT_EQ(ValueAt(0, 1), 8.0);
  ASSERT_NE(Type(0, 2, "12"), 0u);
  EXPECT_EQ(KindAt(0, 2), 200);
  EXPECT_EQ(ValueAt(0, 2), 12.0);
  ASSERT_NE(Type(0, 3, "word"), 0u);
  EXPECT_EQ(KindAt(0, 3), 201);
  EXPECT_EQ(Text(0, 3), "word");
  // Nothing of the current cell moves.
  EXPECT_EQ(ctx()->curWin->currentCell.row, 3);
}

TEST_F(TypedInputTest, TruthValuesAndTimesAreNumbers) {
  const struct {
    const char* text;
    // Times are fractions of a day: 6:00 PM is 18 / 24 = 0.75.
    double value;
  } cases[] = {{"TRUE", 1.0},  {"false", 0.0},    {"True", 1.0},
               {"12:00", 0.5}, {"6:00 PM", 0.75}, {"1:30:36", (3600.0 + 1800.0 + 36.0) / 86400.0}};
  int row = 0;
  for (const auto& c : cases) {
    ASSERT_NE(Type(1, row, c.text), 0u) << c.text;
    EXPECT_EQ(KindAt(1, row), 200) << c.text;
    EXPECT_DOUBLE_EQ(ValueAt(1, row), c.value) << c.text;
    ++row;
  }
  // Near misses stay texts.
  for (const char* text : {"TRUEX", "25:99x", "noon"}) {
    // The same cell is typed over each time, so every text also replaces the one before.
    ASSERT_NE(Type(2, 0, text), 0u) << text;
    EXPECT_EQ(KindAt(2, 0), 201) << text;
  }
}

TEST_F(TypedInputTest, AlignmentPrefixes) {
  ASSERT_NE(Type(0, 0, "^word"), 0u);
  EXPECT_EQ(Text(0, 0), "word");
  EXPECT_EQ(HAlign(0, 0), 3);
  ASSERT_NE(Type(0, 1, "\"right"), 0u);
  EXPECT_EQ(Text(0, 1), "right");
  EXPECT_EQ(HAlign(0, 1), 2);
  ASSERT_NE(Type(0, 2, "'12"), 0u);
  // Without the apostrophe 12 would be stored as a number, kind 200.
  EXPECT_EQ(KindAt(0, 2), 201);
  EXPECT_EQ(Text(0, 2), "12");
  EXPECT_EQ(HAlign(0, 2), 1);
  ASSERT_NE(Type(0, 3, "\\-"), 0u);
  EXPECT_EQ(Text(0, 3), "-");
  EXPECT_EQ(HAlign(0, 3), 4);
  // The repeat prefix alone: an empty text, alignment untouched.
  const int before = SS_GET_DEF_HALIGN(ctx());
  ASSERT_NE(Type(0, 4, "\\"), 0u);
  EXPECT_EQ(KindAt(0, 4), 201);
  EXPECT_EQ(Text(0, 4), "");
  EXPECT_EQ(HAlign(0, 4), before);
  // An empty text clears the cell; a formatted one stays empty with its
  // format.
  PutNumber(0, 5, 0, 1.0);
  EXPECT_EQ(Type(0, 5, ""), 0u);
  // Either outcome is accepted: the cell is gone, or it remains as an empty cell of kind 204.
  EXPECT_TRUE(CellAt(0, 5) == 0 || KindAt(0, 5) == 204);
  EXPECT_EQ(Type(0, 0, ""), 0u);
  // A1 still carries the centring from "^word", so it must remain as an empty cell rather than
  // vanish.
  EXPECT_EQ(KindAt(0, 0), 204);
  EXPECT_EQ(HAlign(0, 0), 3);
}

TEST_F(TypedInputTest, RefusalsKeepTheCellAndSayWhy) {
  PutNumber(0, 0, 0, 5.0);
  ssSetCellProt(ctx(), Cell(CellAt(0, 0)), 1);
  // Protection is set on the cell directly, after its number is in place. The refusal returns 0,
  // keeps 5 and shows one message naming the cell with its sheet letter.
  EXPECT_EQ(Type(0, 0, "7"), 0u);
  EXPECT_EQ(ValueAt(0, 0), 5.0);
  auto shown = hosttest::ShownMessages();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].code, 20543);
  EXPECT_EQ(shown[0].argument, "A:A1");
  EXPECT_EQ(shown[0].text, "");

  // Macro puts set the ignore-protection flag.
  ctx()->macro.docFlags |= docflag::kProtectOverride;
  EXPECT_NE(Type(0, 0, "7"), 0u);
  EXPECT_EQ(ValueAt(0, 0), 7.0);
  // Cleared again so that the array refusal below is tested without the override.
  ctx()->macro.docFlags &= ~docflag::kProtectOverride;

  // An output cell of an array formula.
  const uint32_t out = PutNumber(0, 1, 0, 0.0);
  // The output cell is made by hand, with no array formula behind it. Its refusal uses the same
  // code as protection and differs in carrying a text.
  Cell(out)->kind = 205;
  Cell(out)->arrayForm = 1;
  hosttest::ClearShownMessages();
  EXPECT_EQ(Type(0, 1, "1"), 0u);
  EXPECT_EQ(KindAt(0, 1), 205);
  shown = hosttest::ShownMessages();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].code, 20543);
  EXPECT_EQ(shown[0].argument, "A:A2");
  EXPECT_EQ(shown[0].text, "Cannot edit, cell is output from an array formula");
  Cell(out)->arrayForm = 0;

  // A formula that does not compile stores nothing.
  hosttest::ClearShownMessages();
  EXPECT_EQ(Type(0, 2, "=1+"), 0u);
  // The failed entry must not leave even an empty cell behind.
  EXPECT_EQ(CellAt(0, 2), 0u);
  EXPECT_EQ(hosttest::ShownMessages().size(), 1u);
}

TEST_F(TypedInputTest, RecordsOnlyWhileEditingWithRecorderOn) {
  hosttest::SetLearnMode(true);
  Type(0, 0, "plain");
  EXPECT_TRUE(hosttest::RecordedLines().empty());  // not typed on the edit line
  // Learn mode alone records nothing; a nonzero window number in the edit state is needed as well.
  ctx()->edit.winNumber = 1;
  Type(0, 0, "say \"hi\"");
  ctx()->edit.winNumber = 0;
  const auto lines = hosttest::RecordedLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].kind, 5);
  // Without the C++ escapes the line reads PutCell("A:A1","say \"hi\""), so the typed quotes stay
  // inside the macro's literal.
  EXPECT_EQ(lines[0].line, "PutCell(\"A:A1\",\"say \\\"hi\\\"\")");
}

TEST_F(TypedInputTest, RecordedLiteralCannotEndEarly) {
  const struct {
    const char* text;
    const char* escaped;
  } cases[] = {{"a\"b", "a\\\"b"},
               {"back\\", "back\\\\"},
               {"\\\"", "\\\\\\\""},
               {"two\nlines\ttab\r", "two\\nlines\\ttab\\r"},
               {"\x01\x1f\x7f", "\\x01\\x1f\\x7f"},
               {"caf\xc3\xa9", "caf\xc3\xa9"}};
  // A trailing backslash has to be doubled, or it would escape the literal's closing quote.
  // Control bytes without a short form become \x and two hex digits, 0x7f included, while the
  // UTF-8 bytes of é pass unchanged.
  for (const auto& c : cases) EXPECT_EQ(ssFixString(ctx(), c.text), c.escaped) << c.text;
  // A long text is escaped whole: no fixed buffer cuts it.
  const std::string many(3000, '"');
  // Each of the 3000 quotes gains a backslash, which makes 6000 characters.
  EXPECT_EQ(ssFixString(ctx(), many.c_str()).size(), 6000u);
}

}  // namespace
}  // namespace gridwork::testing
