// Construction of a context and its document, plates, and the reset and free
// paths.
#include <gtest/gtest.h>

#include "host/testing/memory_testing.h"
#include "model/preferences.h"
#include "model/row_table.h"
#include "model/view_record.h"
#include "model/window_record.h"
#include "model/zarray.h"
#include "sheet_fixture.h"
#include "shell/doc_release.h"
#include "views/named_views.h"

namespace gridwork::testing {
namespace {

using ContextTest = SheetTest;

// Reads element i of the document's view list. With no output buffer zReadArray hands the int
// element back as its result, and the cast turns the stored signed value into the unsigned id that
// the object calls take.
uint32_t ViewOf(SSContext* ctx, int i) {
  return static_cast<uint32_t>(zReadArray(
      ctx, static_cast<uint32_t>(ctx->docGlobals->handles[handle::kViews]), nullptr, i, nullptr));
}

// Slot 0 must be filled and slot 1 empty, which together with the count of 1 shows that just one
// sheet was made. The special plates 256 to 259 exist from the start and are not counted as
// sheets.
TEST_F(ContextTest, FreshContextHasOneSheetAndTheCreationDefaults) {
  EXPECT_EQ(g()->sheetCount, 1);
  EXPECT_NE(g()->handles[0], 0);
  EXPECT_EQ(g()->handles[1], 0);
  for (int plate = 256; plate <= 259; ++plate) EXPECT_NE(g()->handles[plate], 0) << plate;
  EXPECT_EQ(g()->interval, 5000);
  EXPECT_EQ(g()->zoom, 100);
  EXPECT_EQ(g()->defFgColor, 253);
  EXPECT_EQ(g()->defBgColor, 254);
  EXPECT_EQ(g()->defPointSize, 14);
  EXPECT_EQ(g()->calcMode, 1);
  EXPECT_EQ(g()->calcOrder, 0);
  EXPECT_EQ(g()->calcStackTop, -1);
  EXPECT_EQ(g()->sheetCountWord, 1);
  EXPECT_EQ(g()->reservedCount, 10000);
  EXPECT_EQ(g()->defNumAlign, 2);
  EXPECT_EQ(g()->defTextAlign, 1);
  EXPECT_EQ(ctx()->docColWidth, 10);
  // These nine bits do not depend on the user's settings. Comparing the masked word with three of
  // them checks both sides at once: those three must be set and the other six clear.
  const uint32_t fixedBits = docopt::kAutoChartUpdate | docopt::kMinimalRecalc |
                             docopt::kCalcBeforeSave | docopt::kRedrawAllCharts | docopt::kBit3 |
                             docopt::kShowPageBreaks | docopt::kNoAutoLinkUpdate |
                             docopt::kNoRtOnDemandOnOpen | docopt::kNoAutoStartRtInsert;
  EXPECT_EQ(g()->options & fixedBits,
            docopt::kAutoChartUpdate | docopt::kMinimalRecalc | docopt::kCalcBeforeSave);
  struct PrefBit {
    int16_t setting;
    uint32_t bit;
  };
  // These bits follow the process settings, so each is compared with the setting in force rather
  // than with a constant, and the test holds under any profile. Both sides are reduced to a truth
  // value because the bit sits at a different position from the setting's.
  for (const PrefBit& p : {PrefBit{SSBackCalcEnabled, docopt::kBackCalc},
                           PrefBit{SSCalcOnDisplay, docopt::kCalcOnDisplay},
                           PrefBit{SSRtInsertOnDisplay, docopt::kRtInsertOnDisplay},
                           PrefBit{SSCalcTypeConversion, docopt::kCalcTypeConversion},
                           PrefBit{SSRtNoAutoSubscribe, docopt::kRtNoAutoSubscribe},
                           PrefBit{SSCalcVisibleCellsOnly, docopt::kCalcVisibleOnly},
                           PrefBit{SSCalcOptimal, docopt::kOptimalRecalc}})
    EXPECT_EQ((g()->options & p.bit) != 0, p.setting != 0) << std::hex << p.bit;
  // The tolerance absorbs double rounding only; 4.41 passed through a float would be off by about
  // 1e-7 and fail.
  EXPECT_NEAR(g()->revision, 4.41, 1e-12);
  EXPECT_TRUE(g()->pageSetup.gridFlags & kPrintGridLines);
  ASSERT_EQ(g()->faceTable.count, 1);
  EXPECT_STREQ(g()->faceTable.names[0], "Helvetica");
}

TEST_F(ContextTest, FreshContextHasItsWindowViewAndLists) {
  ASSERT_EQ(ctx()->winCount, 1);
  // curWin points into the windows array and editor into the window itself, so code that moves or
  // copies a window has to set these pointers again.
  ASSERT_EQ(ctx()->curWin, ctx()->windows);
  EXPECT_EQ(ctx()->curWin->editor, &ctx()->curWin->lineEditor);
  EXPECT_EQ(ctx()->curWin->live, 1);
  EXPECT_NE(ctx()->curWin->visRowBits, nullptr);
  EXPECT_NE(ctx()->curWin->visColBits, nullptr);
  EXPECT_EQ(ObjType(ctx(), static_cast<uint32_t>(ctx()->curWin->selection)), 4);

  ASSERT_EQ(zSizeArray(ctx(), static_cast<uint32_t>(g()->handles[handle::kViews])), 1);
  const uint32_t view = ViewOf(ctx(), 0);
  // The window and the document's view list name the same object by id; the window has no separate
  // view of its own.
  EXPECT_EQ(static_cast<uint32_t>(ctx()->curWin->view), view);
  EXPECT_EQ(ObjType(ctx(), view), 8);
  auto* v = static_cast<SSView*>(ObjPtr(ctx(), view));
  EXPECT_EQ(v->sheet, 0);
  EXPECT_STREQ(SharedText(ctx(), static_cast<uint32_t>(v->name)), "");

  for (int slot : {262, 267, 269, 270, 271, 272, 280, 285, 288})
    EXPECT_EQ(ObjType(ctx(), static_cast<uint32_t>(g()->handles[slot])), 4) << slot;
  EXPECT_EQ(zSizeArray(ctx(), static_cast<uint32_t>(g()->handles[handle::kStringHash])), 32);
  EXPECT_EQ(zSizeArray(ctx(), static_cast<uint32_t>(g()->handles[handle::kFormulaHash])), 128);
  EXPECT_EQ(zSizeArray(ctx(), static_cast<uint32_t>(g()->handles[handle::kRtKeyHash])), 128);
  EXPECT_EQ(zSizeArray(ctx(), static_cast<uint32_t>(g()->handles[handle::kArrayFormulas])), 1);
  EXPECT_EQ(getObjSize(ctx(), static_cast<uint32_t>(g()->handles[handle::kLocaleSymbols])), 32);
  // The context keeps a direct pointer to the symbols beside the handle in the document. Whoever
  // replaces or moves that object must refresh this pointer too.
  EXPECT_EQ(ctx()->locale,
            ObjPtr(ctx(), static_cast<uint32_t>(g()->handles[handle::kLocaleSymbols])));
  EXPECT_EQ(ctx()->argSeparator, ',');
  EXPECT_NE(ctx()->scratch, nullptr);
  EXPECT_STREQ(ctx()->textBufs[textbuf::kUndoTemplate], "zzSSXXXXXX");
  EXPECT_EQ(ctx()->trueValue, 1.0);
  EXPECT_EQ(ctx()->whatIf.currentSlot, -1);
  EXPECT_NE(ctx()->rngHash.ranges, nullptr);
  EXPECT_EQ(ctx()->defAttrDex, 0);
}

// Sheets count from 0, so asking for sheet 5 also makes sheets 1 to 4 and leaves six. A second
// request returns the same id and adds nothing.
TEST_F(ContextTest, MkplateMakesEverySheetUpToItWithItsOwnView) {
  const uint32_t rows5 = mkplate(ctx(), 5);
  EXPECT_NE(rows5, 0u);
  EXPECT_EQ(g()->sheetCount, 6);
  EXPECT_EQ(mkplate(ctx(), 5), rows5);
  ASSERT_EQ(zSizeArray(ctx(), static_cast<uint32_t>(g()->handles[handle::kViews])), 6);
  for (int sheet = 0; sheet < 6; ++sheet) {
    EXPECT_NE(g()->handles[sheet], 0) << sheet;
    // Views stand in sheet order: the view at index i belongs to sheet i.
    auto* v = static_cast<SSView*>(ObjPtr(ctx(), ViewOf(ctx(), sheet)));
    EXPECT_EQ(v->sheet, sheet);
  }
  // Special plates and plates outside the grid do not add sheets.
  EXPECT_NE(mkplate(ctx(), 257), 0u);
  // Plate 260 is the first number past the special plates; it and -1 give 0, and the sheet count
  // stays at 6.
  EXPECT_EQ(mkplate(ctx(), 260), 0u);
  EXPECT_EQ(mkplate(ctx(), -1), 0u);
  EXPECT_EQ(g()->sheetCount, 6);
  EXPECT_TRUE(TestFlag(ctx(), ctxflag::kSheetsChanged));
}

TEST_F(ContextTest, ReplacingTheDocumentInPlaceStartsEmptyAndLeaksNothing) {
  PutText(1, 1, 2, "kept?");
  mkplate(ctx(), 4);
  // Counted while a text cell and five sheets are in place, so the one-sheet replacement at the
  // end must hold fewer blocks. An equal count already fails.
  const size_t blocks = hosttest::LiveTaskBlocks(task_);
  // Release comes first and leaves docGlobals null. Nothing may read the document until
  // ssReInitDocStuff has built the new one.
  SSFreeDocSpecificStuff(ctx());
  EXPECT_EQ(ctx()->docGlobals, nullptr);
  ssReInitDocStuff(ctx());
  ASSERT_NE(ctx()->docGlobals, nullptr);
  EXPECT_EQ(g()->sheetCount, 1);
  EXPECT_EQ(GetCell(ctx(), 1, 1, 2), 0u);
  EXPECT_EQ(zSizeArray(ctx(), static_cast<uint32_t>(g()->handles[handle::kViews])), 1);
  EXPECT_LT(hosttest::LiveTaskBlocks(task_), blocks);
}

TEST_F(ContextTest, SecondWindowKeepsTheFirstCurrentAndCopiesItsEditors) {
  // The two editors of the first window get opposite flags, so the checks below can tell copied
  // flags from defaults and from swapped editors.
  ctx()->windows[0].lineEditor.flags |= kEditorShown;
  ctx()->windows[0].inCellEditor.flags &= ~kEditorShown;
  ssInitWindow(ctx(), 1);
  ASSERT_EQ(ctx()->winCount, 2);
  EXPECT_EQ(ctx()->curWin, &ctx()->windows[0]);
  EXPECT_EQ(ctx()->windows[0].editor, &ctx()->windows[0].lineEditor);
  // A plain copy of the first window would leave this pointer on window 0's line editor; each
  // window must point at its own.
  EXPECT_EQ(ctx()->windows[1].editor, &ctx()->windows[1].lineEditor);
  EXPECT_TRUE(ctx()->windows[1].lineEditor.flags & kEditorShown);
  EXPECT_FALSE(ctx()->windows[1].inCellEditor.flags & kEditorShown);
  EXPECT_EQ(ObjType(ctx(), static_cast<uint32_t>(ctx()->windows[1].selection)), 4);
}

// The predicates read the kind alone, so a null context will do, and they answer exactly 0 or 1.
// CellIsTextNormal differs from CellIsText at kind 101, which is also a formula. Kinds 103 and 116
// are both formula and error, while 118 is neither.
TEST(ContextKinds, Predicates) {
  struct Case {
    int kind, formula, text, textNormal, error;
  };
  for (const Case& c :
       {Case{100, 1, 0, 0, 0}, Case{101, 1, 0, 1, 0}, Case{103, 1, 0, 0, 1}, Case{116, 1, 0, 0, 1},
        Case{117, 1, 0, 0, 0}, Case{118, 0, 0, 0, 0}, Case{200, 0, 0, 0, 0}, Case{201, 0, 1, 1, 0},
        Case{203, 0, 1, 1, 0}, Case{204, 0, 0, 0, 0}}) {
    EXPECT_EQ(CellIsFormula(nullptr, c.kind), c.formula) << c.kind;
    EXPECT_EQ(CellIsText(nullptr, c.kind), c.text) << c.kind;
    EXPECT_EQ(CellIsTextNormal(nullptr, c.kind), c.textNormal) << c.kind;
    EXPECT_EQ(CellIsError(nullptr, c.kind), c.error) << c.kind;
  }
}

}  // namespace
}  // namespace gridwork::testing
