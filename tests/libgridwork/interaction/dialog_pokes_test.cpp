// Dialog pokes from a sheet: to the dialogs of its window, to the parasite
// dialogs of its task when a Java client serves the window (with the
// client's selection, object and path notices), to every dialog without a
// context; the express line and the default texts of dialog fields.
#include "interaction/dialog_pokes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../../support/dialog_poke_reader.h"
#include "../restructure/restructure_fixture.h"
#include "host/notices.h"
#include "host/tasks.h"
#include "host/testing/notices_testing.h"
#include "model/selection_marks.h"

namespace gridwork::testing {
namespace {

class DialogPokesTest : public RestructureTest {
 protected:
  void SetUp() override {
    RestructureTest::SetUp();
    hosttest::ClearJavaNotices();
    Drain();
  }
  void TearDown() override {
    TmUnregisterDialog();
    Serve(false);
    Drain();
    RestructureTest::TearDown();
  }
  // The window is served by a Java client (a bound task and a client id).
  void Serve(bool on) {
    const TaskId task = OwnerTask(ctx());
    if (on)
      TaskInfo[task].flags |= WQ_TASK_BOUND;
    else
      TaskInfo[task].flags &= ~WQ_TASK_BOUND;
    ctx()->curWin->javaClientId = on ? 1 : 0;
    ctx()->macro.javaSelectionNotify = on ? 1 : 0;  // as a client record sets it
  }
  static std::vector<std::string> Drain() { return gwtest::TakeDialogPokeTexts(); }
  std::vector<std::string> Notices() {
    std::vector<std::string> out;
    for (const auto& n : hosttest::JavaNotices())
      out.push_back(std::to_string(n.code) + " " + n.value);
    return out;
  }
  void Select(const char* range) {
    MarksKill(ctx());
    const SSRange r = Rng(range);
    PutMark(ctx(), &r);
  }
  using Texts = std::vector<std::string>;
};

TEST_F(DialogPokesTest, AWindowlessSheetPokesNoDialogButAllWindowsDoWithoutAContext) {
  ASSERT_EQ(TmRegisterDialog(0), 0);
  ssPokeDialogs(ctx(), 10306, "/tmp/a.ms");
  EXPECT_EQ(Drain(), Texts{});  // no host window: no widget, no dialogs of it
  ssPokeDialogs(nullptr, 10306, "/tmp/a.ms");
  EXPECT_EQ(Drain(), Texts{"10306 /tmp/a.ms"});
  EXPECT_EQ(Notices(), Texts{});  // no client
}

TEST_F(DialogPokesTest, AServedWindowPokesItsParasitesAndTellsTheClient) {
  Serve(true);
  ASSERT_EQ(TmRegisterParasiteDialog(OwnerTask(ctx())), 0);
  Select("B2..C3");
  ctx()->curWin->currentCell = Addr("B2");
  ctx()->curWin->topLeft = SSCoord{0, 0, 0};
  ssPokeDialogs(ctx(), kPokeSelection, "B2..C3");
  ssPokeDialogs(ctx(), kPokeJavaPath, "/tmp/q3.ms");
  ssPokeDialogs(ctx(), kPokeObjectStatus, "Chart 1");
  EXPECT_EQ(Drain(), (Texts{"10301 B2..C3", "10321 /tmp/q3.ms", "10313 Chart 1"}));
  const std::string selection = "211 [1, 1, 0, null, -1, -1, [[1, 1, 0, 2, 2, 0]], 0, 0]";
  EXPECT_EQ(Notices(), (Texts{selection, "214 \"/tmp/q3.ms\"", "217 [\"Chart 1\", 1]", selection}));
}

TEST_F(DialogPokesTest, TheSelectionNoticeCarriesTheEditedTextAndItsMark) {
  Serve(true);
  MarksKill(ctx());
  ctx()->curWin->currentCell = Addr("A3");
  ctx()->edit.winNumber = 1;  // a cell is open
  SSEditLineRec* line = EditLineOf(ctx()->curWin);
  std::strcpy(line->text, "=SUM(A1:A2)");
  line->cursor = 4;
  ssJavaSelectionNotify(ctx());
  line->marked = 1;
  line->markStart = 5;
  line->markEnd = 9;
  ssJavaSelectionNotify(ctx());
  ctx()->edit.winNumber = 0;
  line->marked = 0;
  EXPECT_EQ(Notices(), (Texts{"211 [0, 2, 0, \"=SUM(A1:A2)\", 4, 4, null, 0, 0]",
                              "211 [0, 2, 0, \"=SUM(A1:A2)\", 5, 10, null, 0, 0]"}));
}

TEST_F(DialogPokesTest, DefaultTextsOfDialogFields) {
  MarksKill(ctx());
  for (const char* r : {"A1..B2", "D4"}) {
    const SSRange range = Rng(r);
    PutMark(ctx(), &range);
  }
  ctx()->curWin->currentCell = Addr("A1");
  char text[64];
  const auto field = [&](int code) {
    LoadOneDefault(ctx(), code, text, sizeof text);
    return std::string(text);
  };
  EXPECT_EQ(field(1), "A:A1..A:B2,A:D4");
  EXPECT_EQ(field(3), "A:D4");
  EXPECT_EQ(field(4), "A:A1..A:B2");  // each call the next mark
  EXPECT_EQ(field(4), "A:D4");
  EXPECT_EQ(field(9), "A:A1");
  EXPECT_EQ(field(21), "");
  EXPECT_EQ(field(6), "");  // two marks
  LoadOneDefault(ctx(), 1, text, 4);
  EXPECT_LT(std::strlen(text), 4u);
}

TEST_F(DialogPokesTest, APendingMacroErrorGoesToTheStatusLineOnce) {
  SSPendingMacroError& e = ctx()->display.pendingError;
  const auto copy = [&](const char* text) {
    char* block = static_cast<char*>(TaskAlloc(OwnerTask(ctx()), std::strlen(text) + 1));
    std::strcpy(block, text);
    return block;
  };
  ctx()->curWin->statusMemory = 0;
  ssPostErrorMessage(ctx());
  EXPECT_EQ(ctx()->curWin->statusMemory, 0);  // nothing pending: nothing shown
  e.number = 20580;
  e.text = copy("Invalid cell reference");
  e.argument = copy("ZZ0");
  ssPostErrorMessage(ctx());
  EXPECT_EQ(ctx()->curWin->statusMemory, -1);
  EXPECT_EQ(e.number, 0);
  EXPECT_EQ(e.text, nullptr);
  EXPECT_EQ(e.argument, nullptr);
}

}  // namespace
}  // namespace gridwork::testing
