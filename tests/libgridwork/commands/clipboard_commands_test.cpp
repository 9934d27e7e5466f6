// The clipboard commands through MoxbSSCall on a windowless instance: copy
// and cut note their source and refuse what may not be cut; a macro's paste
// waits for the message loop, which the test stands in for, and leaves its
// outcome for the range function 14; names pasted into a formula being
// typed; the move preference taken only from an integer.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "command_fixture.h"
#include "commands/clipboard_commands.h"
#include "display/formats/range_attrs.h"
#include "formula/compiler/ref_parse.h"
#include "formula/typed_input.h"
#include "host/memory.h"
#include "host/selection.h"
#include "host/tasks.h"
#include "interaction/edit_line/edit_session.h"
#include "model/doc_globals.h"
#include "model/preferences.h"
#include "model/window_record.h"
#include "restructure/transfers.h"
#include "state/edit_state.h"

namespace gridwork::testing {
namespace {

MoxData S(const char* s) { return WqMakeStrData(-1, s); }
MoxData I(int32_t v) { return WqMakeIntData(v); }
MoxData Texts(std::initializer_list<const char*> texts) {
  MoxData a = WqMakeArray(0);
  int i = 0;
  for (const char* t : texts) a = WqAddStrToArray(a, i++, t);
  return a;
}

class ClipboardCommandTest : public CommandTest {
 protected:
  int32_t Run(int code, std::initializer_list<MoxData> args, MoxData* out = nullptr) {
    MoxData result = 0;
    const int32_t status = Call(code, args, &result);
    for (MoxData a : args) WqFreeData(a);
    if (out != nullptr)
      *out = result;
    else
      WqFreeData(result);
    return status;
  }
  // The message loop's part: the queued paste messages taken, the waiting
  // request run.
  int LoopRunsPastes() {
    int messages = 0;
    void* data = nullptr;
    int32_t length = 0, type = 0;
    while (WqTimedGetMessage(0, &data, &length, &type, nullptr, nullptr) == 0) {
      if (type == WQ_MSG_TRANSFER) ++messages;
      WqMessageAbsorbed();
    }
    ssDoWinXferPaste(ctx_);
    return messages;
  }
  // Function 14 of the range command: the outcome's elements as ints.
  std::vector<int> Outcome() {
    MoxData out = 0;
    EXPECT_EQ(Run(1267, {I(14), 0}, &out), 0);
    std::vector<int> ids;
    for (int32_t i = 0; out != 0 && i < WqArraySize(out); ++i)
      ids.push_back(WqIntFromArray(out, i));
    WqFreeData(out);
    return ids;
  }
};

TEST_F(ClipboardCommandTest, NoClipboardCodeIsAnInvalidCode) {
  Type("A1", "1");
  const int16_t moveSides = SSMoveUsingRangeSides, drag = SSdragCopyPaste;
  struct Case {
    int code;
    std::initializer_list<MoxData> args;
  };
  const Case cases[] = {
      {1121, {Texts({"A1..B2"})}},
      {1122, {Texts({"A1"})}},
      {1123, {Texts({"D5"})}},
      {1164, {Texts({"D5"})}},
      {1124, {}},
      {1125, {}},
      {1182, {Texts({"total"})}},
      {1211, {}},
      {1251, {I(1)}},
      {1099, {Texts({})}},
  };
  // A window's editors have a length; the windowless instance's get one.
  EditLineOf(ctx_->curWin)->lengthLimit = ctx_->curWin->inCellEditor.lengthLimit = kEditTextMax;
  for (const Case& c : cases) {
    MoxData out = 0;
    const int32_t status = Run(c.code, c.args, &out);
    const std::string text = status != 0 ? ErrorText(out) : "";
    EXPECT_NE(text, "Invalid command code") << c.code;
    // An empty go-to history has nothing to step back or forth to.
    if (c.code != 1124 && c.code != 1125) {
      EXPECT_EQ(status, 0) << c.code << " " << text;
    }
    WqFreeData(out);
  }
  LoopRunsPastes();
  EXPECT_EQ(SSMoveUsingRangeSides, 1);
  for (MoxData v : {S("0"), WqMakeFloatData(0.0)}) {
    ASSERT_EQ(Run(1251, {v}), 0);
    EXPECT_EQ(SSMoveUsingRangeSides, 1) << "only an integer changes it";
  }
  SSMoveUsingRangeSides = moveSides;
  SSdragCopyPaste = drag;
}

TEST_F(ClipboardCommandTest, CopyNotesTheRangeAndCutRefusesArraysAndProtection) {
  ASSERT_EQ(Run(1121, {Texts({"B2..C3"})}), 0);
  EXPECT_EQ(ctx_->docGlobals->clipState, 1);
  EXPECT_EQ(ctx_->docGlobals->clipRange.firstRow, 1);
  EXPECT_EQ(ctx_->docGlobals->clipRange.lastColumn, 2);
  MoxData error = 0;
  EXPECT_EQ(Run(1121, {Texts({"A1,B2"})}, &error), 20575);
  EXPECT_EQ(ErrorArgument(error), "A1,B2");
  WqFreeData(error);

  ctx_->arrayFormulas.entryRange = SSRange{0, 1, 2, 0, 2, 0};  // C1..C2
  ctx_->macro.docFlags |= docflag::kArrayEntry;
  ctx_->curWin->currentCell = SSCoord{0, 2, 0};
  LoadCell(ctx_, "=A1..A2*2");
  ctx_->macro.docFlags &= ~docflag::kArrayEntry;
  ctx_->docGlobals->clipState = 0;
  EXPECT_EQ(Run(1122, {Texts({"C2..D4"})}, &error), 1);
  EXPECT_EQ(ErrorText(error), "Did not cut, range to cut contains array output");
  EXPECT_EQ(ErrorArgument(error), "A:C1..A:C2");
  WqFreeData(error);
  EXPECT_EQ(ctx_->docGlobals->clipState, 0) << "a refused cut notes nothing";
  EXPECT_EQ(Run(1122, {Texts({"C1..C4"})}), 0) << "the whole output may be cut";
  EXPECT_EQ(ctx_->docGlobals->clipState, 2);

  Type("F1", "5");
  const SSRange f1{0, 0, 5, 0, 5, 0};
  ProtectRange(ctx_, &f1, 1);
  EXPECT_EQ(Run(1122, {Texts({"F1..F2"})}, &error), 1);
  EXPECT_EQ(ErrorText(error), "Range is protected ,did not cut");
  EXPECT_EQ(ErrorArgument(error), "F1..F2");
  WqFreeData(error);

  MoxData range = 0;
  ASSERT_EQ(Run(1211, {}, &range), 0);
  EXPECT_EQ(range, 0u) << "after a cut, and without the clipboard";
}

TEST_F(ClipboardCommandTest, APasteWaitsForTheLoopAndOnlyTheLastRequestRuns) {
  ASSERT_EQ(Run(1123, {Texts({"D5"})}), 0);
  ASSERT_NE(ctx_->transfer.pendingPaste, 0u);
  EXPECT_EQ(Outcome(), std::vector<int>{}) << "nothing before the loop runs it";
  ASSERT_EQ(Run(1123, {Texts({"%%"})}), 0);
  EXPECT_EQ(LoopRunsPastes(), 2);
  EXPECT_EQ(Outcome(), std::vector<int>{20575}) << "only the second request ran";
  EXPECT_EQ(Outcome(), std::vector<int>{});
  EXPECT_EQ(ctx_->transfer.pendingPaste, 0u);

  ASSERT_EQ(Run(1164, {Texts({"A1,B2"})}), 0);  // a paste special takes one reference
  LoopRunsPastes();
  EXPECT_EQ(Outcome(), std::vector<int>{20575});
}

TEST_F(ClipboardCommandTest, ANamePastedIntoAFormulaFollowsAnOperatorOrAPlus) {
  struct Case {
    const char* typed;
    const char* after;
  };
  for (const Case& c :
       {Case{"=SUM(", "=SUM(total"}, Case{"=A1", "=A1+total"}, Case{"plain", "plain"}}) {
    SSWindowRec* w = ctx_->curWin;
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(EditOn(ctx_, 0), 1);
    SSEditLineRec* line = EditLineOf(w);
    // A windowless instance never lays its editors out: give them the
    // length a window's editors get.
    line->lengthLimit = w->inCellEditor.lengthLimit = kEditTextMax;
    LoadEditLine(ctx_, line, c.typed);
    ASSERT_STREQ(line->text, c.typed);
    ASSERT_EQ(Run(1182, {Texts({"total"})}), 0);
    EXPECT_STREQ(line->text, c.after) << c.typed;
    EditOff(ctx_);
  }
}

}  // namespace
}  // namespace gridwork::testing
