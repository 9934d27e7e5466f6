// The attribute pools and print defaults of a document made by the context
// constructor: new cells read the document's defaults, and the page setup
// takes the print preferences of the time the document was made.
#include <gtest/gtest.h>

#include "host/testing/prefs_testing.h"
#include "model/attr_accessors.h"
#include "model/print_profile.h"
#include "sheet_fixture.h"
#include "shell/context_init.h"

namespace gridwork::testing {
namespace {

TEST_F(SheetTest, NewCellsReadTheDocumentDefaults) {
  const uint32_t id = PutNumber(1, 2, 0, 5.0);
  ASSERT_NE(id, 0u);
  EXPECT_EQ(Cell(id)->attr, ctx()->defAttrDex);
  EXPECT_EQ(SS_GET_CELL_FSIZE(ctx(), id), 14);
  EXPECT_EQ(SS_GET_CELL_FACE(ctx(), id), 0);
  EXPECT_EQ(SS_GET_CELL_STYLE(ctx(), id), 16);
  EXPECT_EQ(SS_GET_CELL_PREC(ctx(), id), 15);
  EXPECT_EQ(SS_GET_CELL_COLOR(ctx(), id), 253);
  EXPECT_EQ(SS_GET_CELL_DISP_HALIGN_CP(ctx(), Cell(id)), 2);
  EXPECT_EQ(SS_GET_DEF_FG_COLOR(ctx()), 253);
  EXPECT_EQ(SS_GET_DEF_BG_COLOR(ctx()), 254);

  ssSetCellColor(ctx(), Cell(id), 7);
  EXPECT_EQ(SS_GET_CELL_COLOR(ctx(), id), 7);
  EXPECT_EQ(SS_GET_CELL_FSIZE(ctx(), id), 14);
}

TEST_F(SheetTest, DocumentsKeepThePrintDefaultsOfTheirTime) {
  hosttest::SetPreference(kPrefTopMargin, "0.75");
  SSContext* later = initSS(task_);
  ASSERT_NE(later, nullptr);
  EXPECT_EQ(later->docGlobals->pageSetup.topMargin, 750);
  EXPECT_NE(g()->pageSetup.topMargin, 750);
  const uint32_t paper = (later->docGlobals->pageSetup.printFlags & pageflag::kPaperTypeMask) >>
                         pageflag::kPaperTypeShift;
  EXPECT_EQ(paper, SSLangIsEnglish != 0 ? kPaperTypeEnglish : kPaperTypeOther);
  for (const SSHdrFtrPage& p : later->docGlobals->hdrsFtrs.pages) EXPECT_EQ(p.headerMargin, 250);
  ssFreeSSXObj(later);
  hosttest::ClearPreferences();
  ssSetPrintProfiles();
}

}  // namespace
}  // namespace gridwork::testing
