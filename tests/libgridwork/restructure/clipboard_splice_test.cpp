// A sheet file on the clipboard pasted into the sheet: the cells land at the
// insertion point with their references following them, a reference pushed
// off the grid turns invalid, a locked or protected target refuses the paste
// whole, and the undo key takes the paste back.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "files/clipboard_file.h"
#include "host/files.h"
#include "model/cell_store.h"
#include "model/plate_record.h"
#include "model/preferences.h"
#include "model/sheet_cells.h"
#include "model/undo/undo_journal.h"
#include "restructure/copy_paste.h"
#include "restructure_fixture.h"

namespace gridwork::testing {
namespace {

class ClipboardSpliceTest : public RestructureTest {
 protected:
  void TearDown() override {
    if (!clip_.empty()) ::unlink(clip_.c_str());
    RestructureTest::TearDown();
  }
  // A2 1, A3 2, B2 =A1+1, B3 =A2+A3+$A$2 written as a clipboard file of a copy.
  void CopyBlock() {
    Enter({{"A2", "1"}, {"A3", "2"}, {"B2", "=A1+1"}, {"B3", "=A2+A3+$A$2"}});
    g()->clipState = 1;
    const SSRange source = Rng("A2..B3");
    char path[WQ_PATH_MAX + 1] = "";
    ASSERT_EQ(SSWriteToClipBoard(ctx(), kClipTargetPath, path, &source), 0);
    clip_ = path;
  }
  // Pastes the file at the cell as the paste command does, in its own journal.
  SSRange PasteAt(const char* cell) {
    SSRange at = Rng(cell);
    UndoStart(ctx(), 2);
    EXPECT_EQ(LoadFromClipBoard(ctx(), clip_.c_str(), &at, 0, 0, SSUseCopiedAttrs, 0, 0, 0), 0);
    UndoEnd(ctx());
    return at;
  }
  std::string clip_;
};

TEST_F(ClipboardSpliceTest, CellsLandWithTheirReferencesAndUndoTakesThemBack) {
  CopyBlock();
  Enter({{"E1", "9"}, {"F1", "=E1*2"}});
  const SSRange got = PasteAt("E1");
  EXPECT_EQ(got.firstRow, 0);
  EXPECT_EQ(got.lastRow, 1);
  EXPECT_EQ(got.firstColumn, 4);
  EXPECT_EQ(got.lastColumn, 5);
  EXPECT_EQ(Shown("E1"), "1");
  EXPECT_EQ(Shown("E2"), "2");
  EXPECT_EQ(Formula("F1"), "=ERR+1") << "one row up from row 1 is off the grid";
  EXPECT_EQ(Formula("F2"), "=E1+E2+$A$2");
  EXPECT_EQ(Shown("F2"), "4");
  EXPECT_EQ(Formula("B3"), "=A2+A3+$A$2") << "the source stays";

  ASSERT_EQ(Undo(ctx()), 1);
  ReCalc(ctx());
  EXPECT_EQ(Shown("E1"), "9");
  EXPECT_EQ(Formula("F1"), "=E1*2");
  EXPECT_EQ(Shown("F1"), "18");
  EXPECT_EQ(CellOf("E2"), 0u);
  EXPECT_EQ(CellOf("F2"), 0u);
}

TEST_F(ClipboardSpliceTest, ALockedSheetOrProtectedTargetRefusesThePasteWhole) {
  struct Case {
    const char* what;
    bool lock;
    int32_t message;
  };
  for (const Case& c : {Case{"locked sheet", true, 0}, Case{"protected cell", false, 27680}}) {
    SCOPED_TRACE(c.what);
    CopyBlock();
    Enter("F2", "5");
    const SSCoord f2 = Addr("F2");
    if (c.lock)
      g()->sheets[0].flags |= kPlateLocked;
    else
      CellProtect(ctx(), &f2);
    PasteAt("E1");
    EXPECT_EQ(CellOf("E1"), 0u);
    EXPECT_EQ(CellOf("E2"), 0u);
    EXPECT_EQ(Shown("F2"), "5");
    const int32_t message = Message();
    if (c.message != 0)
      EXPECT_EQ(message, c.message);
    else
      EXPECT_NE(message, 0);
    g()->sheets[0].flags &= ~kPlateLocked;
    ::unlink(clip_.c_str());
  }
}

}  // namespace
}  // namespace gridwork::testing
